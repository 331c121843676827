// The cross attack's hits. While an attack runs (crossFrames above 0) the
// heroine's collision step strikes, once a frame after the contact tests,
// every enemy of the stage's lists inside the cross area (a wedge in front of
// the ship; for Lapis a circle of crossReach around her), each at most once
// per attack. An enemy struck in a charge phase is countered: the hit uses
// its charge defence, ends the charge, counts for the Beat combo and the
// stage tally and sets the cross gauge to 95, so counters can be chained.
// The same step cuts certain bullets, blows feathers away, reflects rocket
// punches and shatters lances. Hits only lower durability; the kill pass of
// the frame takes the dead.
#pragma once

class EnemyBullet;
class EnemyTask;
class Lance;
class PlayerDate;
class TaskList;

// The hits of one frame on the current stage, by its table.
void RunCrossHits(PlayerDate& player);

// 0 when the enemy touches the cross area, else 1.
int CrossAreaTest(const EnemyTask& enemy, const PlayerDate& player);
// 0 when a round object (its centre and hit half sizes) touches the cross area, else 1.
int CrossTouchesObject(const EnemyBullet& object, const PlayerDate& player);
// 0 when the cross area touches the lance by its one touch rule (LanceTouches), else 1.
int TestQuadsOverlap(const PlayerDate& player, const Lance& lance);

// The cross hit on every enemy of one list, and its variants.
void CrossHitEnemyList(PlayerDate& player, TaskList* list);
void CrossHitSmallTypeD(PlayerDate& player);
void CrossHitRealEnemies(PlayerDate& player, TaskList* list);
void CrossBreakTypeE(PlayerDate& player);
void CrossHitFourthBoss(PlayerDate& player);
void CrossHitFifthBoss(PlayerDate& player);
void CrossHitSixthBoss(PlayerDate& player);
void CrossHitCentipede(PlayerDate& player);
// Reflects every launched rocket punch the area touches, each a counter.
void CrossReflectPunches(PlayerDate& player);
// Cuts every changed EBulletTypeE the area touches (stage 3's boss scene).
void CrossCutTypeEBullet(PlayerDate& player);
// Breaks every lance the area touches into feathers.
void CrossShatterLances(PlayerDate& player);

// Feathers a shattered lance leaves on each side of its tip triangle and on
// each edge of its hit rectangle, by Difficulty (1 Page .. 4 King).
int LanceTipFeathersPerSide(int difficulty);
int LanceEdgeFeathersPerEdge(int difficulty);
