// The bits of the fifth boss: each flies a cubic Bezier curve from the boss
// to a target, swinging back and out to one side first, and speeds up (a
// charge phase) half-way; past the curve's end it flies straight on with its
// last step until it leaves the screen. It trails 20 afterimages and fires
// its emitters while the heroine is more than 100 px away. The bit list runs
// only the phase check and Bit::Fly, never the enemy step.
#pragma once

#include <cstdint>

#include "enemy/enemy_task.h"
#include "render/quad.h"

constexpr int kBitAfterimages = 20;

class Bit : public EnemyTask {
 public:
  LUME_POOLED_IN(BitList)
  // On `record` (its start point the boss's position), bending to `side`
  // (0 or not), toward target kind 1 the heroine, 2 (320, 50), 3 (320, 430);
  // any other kind aims at the heroine too.
  Bit(Enemy* record, int side, float angleOffset, int targetKind);
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  // One frame of flight, firing and the phase clock; 0 once it left the box
  // around the screen (its record is then free unless another bit still uses it).
  virtual int Fly();

  QuadPoint prevPoint{};
  QuadPoint curvePoint{};
  QuadPoint startPoint{};
  QuadPoint control1{};
  QuadPoint control2{};
  QuadPoint target{};
  float curveT = 0.0f;
  int32_t side = 0;
  float heading = 0.0f;  // tenths
  QuadStore afterimages[kBitAfterimages];  // entry 0 last frame's sprite, entry k k + 1 frames ago
  int8_t flightState = 1;  // 1 on the curve, 2 flying straight
  float curveStep = 0.0f;
  float velocityX = 0.0f;
  float velocityY = 0.0f;
  float fastStep = 0.0f;

 private:
  // The record is shared by the bits the boss launches together.
  bool RecordSharedWithAnotherBit() const;
};
