// Placeholder until the staff roll exists: only its counters.
#include "story/staff_roll.h"

int StaffRollState = 0;
int StaffRollFrame = 0;
int CreditFrame = 0;
int ClosingPictureFade = 0;
