// The heroine's contact tests: the walks over the enemy, boss and bullet lists
// of the current stage that hurt her, the wall push-out of stages 4 and 5, and
// the one damaging contact a frame they allow. A hit only sets hitFlag and
// lowers hp (or, with spirits around and no Ars Magna, starts the spirit
// guard); UpdatePlayerLifeState turns it into stun, guard or death.
#pragma once

class PlayerDate;
class TaskList;

// Screen shake caps of a damaging contact.
constexpr int kBodyShakeCap = 16;
constexpr int kBulletShakeCap = 30;
// What a wall that shoves the ship off the field costs, whatever her defence.
constexpr float kWallCrushDamage = 50.0f;

// One damaging contact of `attack`: damage = attack - defence (at least 0)
// off hp, hitFlag, and a shake of the damage in whole tens up to `shakeCap`;
// with spirits around and no Ars Magna running only the spirit guard.
// True when she was hurt, false when the spirits took it.
bool TakePlayerContact(PlayerDate& player, float attack, int shakeCap);

// Each walks its list in chain order and stops once hitFlag is set.
void HitPlayerByEnemies(TaskList* enemies);
void HitPlayerByBosses(TaskList* bosses);
void HitPlayerByLargeEnemies(TaskList* enemies);
void HitPlayerBySmallTypeD();
// Every pillar strike of LMDList; the strike stays.
void HitPlayerByLmds();
// The bullet that hurts is deleted.
void HitPlayerByBullets(TaskList* bullets);
// EBulletTypeE bullets stay after a hit.
void HitPlayerByTypeEBullets();
// The burning lasers (not the harmless kind): the ship's point against the
// laser's core; the laser stays.
void HitPlayerByLasers();
// The knights: the body as an enemy's, else a live sword's triangle by the
// knight's normal attack (the bullet shake cap).
void HitPlayerByKnights();
// The lances, by their touch rule (LanceTouches), each point set as a quad
// against the ship's point; the lance's stage attack (the bullet shake cap); the lance stays.
void HitPlayerByLances();
// The main missiles, as bullets, by their stage attack with their hit half-size
// (the explosion's while it explodes); the missile that hurts is deleted.
// Escorts never hurt.
void HitPlayerByMissiles();
// The feathers, as bullets, by the feather's attack; the feather that hurts is deleted.
void HitPlayerByFeathers();

// Pushes the ship out of every on-screen wall of `walls`; a push off the
// field puts it back where its last update left it and costs kWallCrushDamage
// (or starts the spirit guard) unless she is invincible.
void PushPlayerOutOfWalls(TaskList* walls);

// The damage tests of the current stage and scene (none while invincible,
// after the boss's fall, during the warp or a Correct Ars Magna of Veskara or
// Lapis), then the walls of stages 4 and 5.
void RunPlayerContactTests();
