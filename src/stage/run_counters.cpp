/*
 * Defines the shared run counters with their values at program start.
 */
#include "stage/run_counters.h"

float MaxHealth = 100.0f;
int ScoreMilestone = 1;
int BeatMilestone = 0;
int RunBestBeat = 0;
int RunHitFlag = 0;
int ComboRank = 0;
