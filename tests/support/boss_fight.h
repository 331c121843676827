// A scripted heroine for boss fights: she keeps level with the boss at a
// shooting distance on the side away from the nearer edge, faces it, shoots
// all the time and strikes a charging boss in reach with the cross. Kept
// alive by the caller, she beats a boss form by shooting alone.
#pragma once

class ScriptedKeys;

// The keys of one frame of the fight against the first boss of BossList, or
// without one the first object of the stage's boss list (stage 4's main body).
void BossFightKeys(ScriptedKeys& keys);

// Fells the stage's boss as its last form's fall does: the first boss of the
// stage's boss list dies (its 350-frame defeat sequence follows) and
// BossDefeated is raised. On stage 1 a boss that has not come yet is made
// from its template first. False when the list holds no boss.
bool FellTheStageBoss();
