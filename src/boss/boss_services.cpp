// Placeholder until the third boss and the rocket punches exist: a ThirdBoss is
// always in its first phase and no rocket punch is made.
#include "boss/boss_services.h"

int BossDefeated = 0;
int FourthBossFormation = 1;

int ThirdBossPhaseOf(const Task* /*boss*/) { return 0; }

void RestartThirdBossAnimation(Task* /*boss*/) {}

void MakeRocketPunchChild(int /*n*/, const BulletStage* /*pair*/) {}
