// Placeholder until the editor exists: see the header.
#include "stage/edit_play.h"

void ConvertEditRecord(Enemy& /*record*/) {}

void PackHeroParameters() {}
