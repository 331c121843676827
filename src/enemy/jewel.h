// The jewels of the second boss (record type 6), thrown out in waves. Kinds 0
// and 1 come in pairs that spawn children (the second of a pair aims its own
// way and turns its children's template as it spawns them); kind 2 is a ring
// of up to eight flying out in fixed directions, each firing a laser from
// its slot 0 and then spiralling outward. The ordinary enemy step moves and
// fires them; Jewel::Step adds the children, the voices and the laser.
#pragma once

#include <cstdint>

#include "enemy/enemy_task.h"

constexpr int kJewelRingSize = 8;

class Jewel : public EnemyTask {
 public:
  LUME_POOLED_IN(JewelList)
  // Jewel `type` (its index in the wave) of a wave of `kind` on its own pool copy of the template.
  Jewel(Enemy* record, int type, int kind);
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  // After the list's update; acts only in phase 1. Always 1.
  int Step();
  // The laser of slot 0 of the current phase when its fire frame is the phase
  // frame, attached to the jewel; nothing when LaserTypeAList is full.
  void FireLaser();

  int32_t animFrame = 0;  // 0..29, picture animFrame / 5
  int32_t phaseOneStarted = 0;
  int32_t kind = 0;
  int32_t type = 0;
};

// A ring jewel's flight by its index: the direction out (degrees), the curve
// angle (tenths) and the direction back (degrees); false for an index past the ring.
struct JewelRingCourse {
  float out;
  float curve;
  float back;
};
bool JewelRingCourseOf(int type, JewelRingCourse& course);
