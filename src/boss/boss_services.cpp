/*
 * Lets code that holds a plain Task pointer read or restart a third boss. The downcast is
 * unchecked, so a non-null pointer must be a ThirdBoss.
 */
#include "boss/boss_services.h"

#include "boss/rocket_punch.h"
#include "boss/third_boss.h"

int BossDefeated = 0;
int FourthBossFormation = 1;

int ThirdBossPhaseOf(const Task* boss) {
  return boss != nullptr ? static_cast<const ThirdBoss*>(boss)->bossPhase : 0;
}

void RestartThirdBossAnimation(Task* boss) {
  if (boss == nullptr) return;
  auto* third = static_cast<ThirdBoss*>(boss);
  third->pose = ThirdBoss::kNormal;
  third->animFrame = 0;
}

void MakeRocketPunchChild(int n, const BulletStage* pair) { RocketPunch::ConstructChild(pair, n); }
