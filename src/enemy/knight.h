// The knight of stage 6: its record's phase machine in a copy of the enemy
// step of its own (re-aiming every 11th call, the position before the stop
// and round-trip tests, removal by its sprite box), four emitters, and a
// 40-frame sword swing. Bullet slot 8 of its phase is the swing's timer: the
// swing starts at the slot's fire frame and again every volley interval; from
// frame 15 the sword's triangle 170 px to the side the knight faces hurts the
// heroine. The knight faces the heroine except during a swing.
#pragma once

#include <cstdint>

#include "enemy/enemy_task.h"
#include "render/quad.h"

constexpr int kKnightSwingFrames = 40;
constexpr float kKnightSwordReach = 170.0f;  // px from the knight to the middle of its sword picture
constexpr float kKnightSwordRise = 10.0f;

// The body picture and the sword shape (4 to 8, -1 none) of swing frame index n = swingFrame / 5.
int KnightBodyPicture(int n);
int KnightSwordShape(int n);

class Knight : public EnemyTask {
 public:
  LUME_POOLED_IN(KnightList)
  // On `record`: a 256 x 128 sprite, a round body of radius 35 in a 70 x 116
  // box, upright quads, no swing.
  Knight(Enemy* record = nullptr);
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  // The knight list's one call a frame: the phase check, the step, the swing
  // and its timer. 0 when it left the screen.
  int Step();
  // The enemy step as the knight takes it.
  int Advance();
  // The position from the start point and offsets; the facing toward the
  // heroine unless swinging; upright quads.
  void UpdatePosition();
  // The four emitters (slot pairs 0/1 .. 6/7) of `firer`'s current phase;
  // slots 8 and 9 are never fired. The fifth boss fires through it too.
  static void FireEmitters(EnemyTask& firer, bool absolute);

  int32_t swingFrame = 0;  // 0..39 during a swing
  int32_t swinging = 0;
  int32_t swordLive = 0;   // the sword's area exists (frames 15 to 39)
  QuadStore effectPoints;  // the sprite box moved to the sword's side: where the sword picture goes
  QuadStore swordPoints;   // the sword's hit area (a triangle: the first and last point coincide)
};
