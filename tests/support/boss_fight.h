// A scripted heroine for boss fights: she keeps level with the boss at a
// shooting distance on the side away from the nearer edge, faces it, shoots
// all the time and strikes a charging boss in reach with the cross. Kept
// alive by the caller, she beats a boss form by shooting alone.
#pragma once

class BossBase;
class EnemyTask;
class ScriptedKeys;

// The boss in play she fights: the first of BossList (the first boss, the
// stage-6 mid-boss), else the first of the stage's own boss list; null when
// no boss is in play.
BossBase* FoughtBoss();

// The keys of one frame against `target`: level with it at a shooting
// distance, facing it, shooting, the cross for a charging one in reach.
void FightKeys(const EnemyTask& target, ScriptedKeys& keys);

// The keys of one frame of the fight against FoughtBoss(); with no boss in
// play she only shoots.
void BossFightKeys(ScriptedKeys& keys);

// Fells the stage's boss as its last form's fall does: the first boss of the
// stage's boss list dies (its 350-frame defeat sequence follows) and
// BossDefeated is raised. On stage 1 a boss that has not come yet is made
// from its template first. False when the list holds no boss.
bool FellTheStageBoss();
