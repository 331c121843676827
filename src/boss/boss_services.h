// The boss state the enemies and their bullets read (BossDefeated is the
// boss flow's, boss_flow.h): a ThirdBoss's form, the restart of its pose by
// the anchors' release, and the rocket punch that a bullet's class change
// makes, so that the enemy code needs no boss class.
//
// What the cross attack reads and writes of the bosses and their parts is
// their own: RocketPunch::launched and Reflect (rocket_punch.h), the fifth
// boss's eclipse (FifthBoss::eclipseForm, eclipseSize), Missile::mainMissile
// and MissileTarget::markerState, and the final boss's cloak and small copies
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

// The anchors' release and the kill pass restart the pose of a ThirdBoss of
// ThirdBossList: its pose and its animation counter back to 0.
void RestartThirdBossAnimation(Task* boss);

// RocketPunch::ConstructChild from stage `n` of `pair`, at that stage's origin;
// nothing when RocketPunchList is full.
void MakeRocketPunchChild(int n, const BulletStage* pair);
