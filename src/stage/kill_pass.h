// Enemy kills, drops and bullet cancelling. ProcessEnemyKills is the one place
// where an ordinary enemy whose durability has fallen to 0 or below leaves the
// game: it explodes with its kill sound, drops its point and mana items, may
// fire back, clears bullets by its record's rule, keeps the Beat chain alive,
// counts for the stage timeline's kill waits and runs the stage's own kill
// rules (split crystals and illusory twins on stage 4; chained segments, wall
// keepers and clock jumps on stage 5; anchors and warps on stage 3; the eyes'
// lasers on stages 2 and 6). The bosses use the drop and cancel operations too.
#pragma once

#include <cstdint>

class EnemyBullet;
class EnemyTask;
class TaskList;

// Return-fire bullets carry this owner id, so no owner's clearing takes them.
constexpr int32_t kReturnFireOwner = 100000;

// How a kill whose rule clears its own bullets finds them. The pass keeps an
// index of the bullets by owner (enemy/bullet_owners.h); a test may give the
// walk of every list to compare the pass with.
using OwnBulletClearing = void (*)(int32_t ownerId);

// Every enemy task of `enemies` in chain order: the Ars Magna cooldown counts
// down; one at durability 0 or below is killed by the rules above. Each kill
// clears its bullets at its place in the pass: after its effects, drops and
// return fire, before the next kill.
void ProcessEnemyKills(TaskList* enemies, OwnBulletClearing clearing = nullptr);

// The point and mana items of a killed enemy, scattering from its hit centre.
void DropEnemyItems(const EnemyTask& enemy);

// One scattering point item worth 10 at (x, y); half size 20 while ComboRank
// is 2 or more, else 10.
void DropPointItem(float x, float y);

// Every bullet of `bullets` becomes a homing point item worth 10 at its place and is deleted.
void CancelBulletsToItems(TaskList* bullets);

// The same for the bullets whose current stage carries `ownerId`; the others stay.
void CancelOwnerBulletsToItems(TaskList* bullets, int32_t ownerId);

// One homing point item worth 10 at the bullet; the caller deletes the bullet.
void ConvertBulletToItem(const EnemyBullet& bullet);

// Return fire from (x, y): kind 0 one aimed bullet at speed 3, 1 one at speed
// 1, 2 five toward points near the heroine at speed 3, 3 the same at speed 1,
// 4 five at speed 3 of which the first is aimed; any other kind one default
// bullet. Attack 70, 80, 90, 100 by difficulty.
void FireBulletBurst(int kind, float x, float y, int32_t ownerId);

// A dying stage-4 crystal splits: above size 0.95 into three of 0.5 and five
// of 0.2 in one of three layouts, above 0.45 into two of 0.2, mirrored toward
// the heroine. An escort without a free runtime record is not made.
void SpawnEscorts(const EnemyTask& crystal);

// `count` cross glares within `radius` of (x, y); nothing for a count below 1
// or a radius below 1 px.
void SpawnCrossGlareBurst(int count, float x, float y, float radius);
