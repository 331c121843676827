// The boss state the enemy bullets read (BossDefeated is the boss flow's,
// boss_flow.h). Placeholder until the third boss and the rocket punches exist:
// a ThirdBoss's phase and the rocket punch that a bullet's class change makes;
// their issues replace these with the real fields and constructors.
//
// What the cross attack reads and writes of the bosses and their parts sits on
// the shells, each marked there: RocketPunch::launched and Reflect
// (boss_parts.h). The fifth boss's eclipse (FifthBoss::eclipseForm,
// eclipseSize), Missile::mainMissile and MissileTarget::markerState are the
// built classes' own, and so are the final boss's cloak and small copies
// (sixth_boss.h).
#pragma once

class Task;
struct BulletStage;

// 1 from the fall of the last boss form until its defeat sequence ends.
extern int BossDefeated;

// 1 while a bullet formation of the fourth boss is steered: 1 at program
// start; the fourth boss sets it when it launches a formation, and an Ars
// Magna that catches a formation bullet while the boss steers one clears it.
extern int FourthBossFormation;

// The boss phase (0 to 2) of a ThirdBoss object of ThirdBossList.
int ThirdBossPhaseOf(const Task* boss);

// Placeholder until the third boss exists: the anchors' release restarts the
// pose of a ThirdBoss of ThirdBossList (its animation state and frame back to
// 0). The shell has no pose, so nothing is written.
void RestartThirdBossAnimation(Task* boss);

// RocketPunch::ConstructChild from stage `n` of `pair`, at that stage's origin;
// nothing when RocketPunchList is full. The placeholder makes nothing.
void MakeRocketPunchChild(int n, const BulletStage* pair);
