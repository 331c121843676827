// The final boss's fight for tests: stage 6 set up past its waves so that
// the warp to the final boss starts at once, and a scripted heroine against
// the boss's main form (never a small copy).
#pragma once

#include <vector>

#include "enemy/enemy_record.h"

class ScriptedKeys;
class SixthBoss;
class StageRunner;
struct StageRunSpec;

// Stage 6 at `spec`'s heroine, difficulty and seeds (the data set's stage
// file, or `table` when given), its clock where the cleared stage warps to
// the final boss.
void StartAtFinalBoss(StageRunner& runner, StageRunSpec spec, const std::vector<Enemy>* table = nullptr);

// The first object of SixthBossList that is not a small copy; null for none.
SixthBoss* FinalBoss();

// The keys of one frame against the final boss: level with it at a shooting
// distance on the side away from the nearer edge, facing it, shooting all
// the time, the cross on a charge in reach. Nothing but the shot without a boss.
void FinalBossFightKeys(ScriptedKeys& keys);
