// The heroine's main shots. A volley (PlayerTask::Fire) makes PlayerShots
// whose shape and flight depend on the heroine: Veskara's double helix,
// Lapis's fan of spinning squares, Thorez's straight shot with its widening
// waves. Each flies by a closed formula of its own frame counter, is tested
// once a frame against the current stage's enemy lists, and is used up by
// the first enemy or wall it touches: the enemy loses the shot's power minus
// its far defence (never less than nothing). The kill itself is the kill
// pass's, later in the frame.
//
// Every shot is chained in PlayerShotList, whatever pool its memory came
// from: Lapis's spirit shots (SpilitBullet) take theirs from SpilitBulletList.
#pragma once

#include <cstdint>

#include "render/quad.h"
#include "stage/task_lists.h"

class EnemyTask;
class PlayerDate;

class PlayerShot : public Move {
 public:
  LUME_POOLED_IN(PlayerShotList)
  // A shot of place `index` in its volley, from the ship's position and
  // facing and the heroine's shot power and speed; null `player` means ThePlayer.
  PlayerShot(const PlayerDate* player, int index);

  // One frame of flight; 0 once the shot has left the field.
  int Update() override;
  // The stage's hit tests; 0 once the shot has hit something.
  int Collide() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  // The hit on one list: 1 when the shot hit an object of it (the hit is applied).
  int HitEnemyList(TaskList* list);
  int HitEnemyTypeD();
  int HitStageFourList(TaskList* list);
  int HitStageFourEnemyTypeE();
  int HitStageFiveEnemyTypeF();
  int HitShotWall(TaskList* list);
  int HitCentipede();
  int HitAnchor();
  int HitFourthBoss();
  int HitSixthBoss();

  QuadStore quad;  // the drawn sprite
  float drawHalfWidth = 0;
  float drawHalfHeight = 0;
  int32_t frame = 0;  // frames flown
  float originX = 0;  // start point of the flight formula
  float originY = 0;
  float power = 0;
  float speed = 0;  // negative when flying left
  float angle = 0;  // Lapis: flight direction, tenths of a degree
  float hitHalfWidth = 0;
  float hitHalfHeight = 0;
  QuadPoint hitCentre{};
  QuadStore hitRect;  // axis-aligned
  int32_t kind = 0;   // the heroine: 1 Veskara, 2 Lapis, 3 Thorez
  int32_t facingRight = 1;
  float spin = 1.0f;  // Lapis: the sprite's turn; Thorez: its heading
  float spinStep = 0;
  int32_t index = 0;  // place in the volley
  float previousX = 0;
  float previousY = 0;
};

// Lapis's spirit shots: memory from SpilitBulletList, chained, flown, tested
// and drawn with the shots. A Lapis shot of place +1 or -1 (straight ahead,
// turning one way or the other), smaller, in the colours of its spirit.
class SpilitBullet : public PlayerShot {
 public:
  LUME_POOLED_IN(SpilitBulletList)
  // From the ship's position of `player` (null: ThePlayer), of spirit kind `spiritKind`.
  explicit SpilitBullet(const PlayerDate* player = nullptr, int index = 1, int spiritKind = 1);
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int32_t kind;  // the spirit's kind, 1..4 (PlayerShot::kind stays the heroine)
  float glowColour[4] = {};
  float baseColour[4] = {};
};

// The shot against one enemy: 0 touching, 1 apart.
int TestShotHit(PlayerShot& shot, const EnemyTask& enemy);

// One ShotEffect in front of the ship (four cosmetic draws from EffectRandom).
void SpawnMuzzleSpark(const PlayerDate& player);
