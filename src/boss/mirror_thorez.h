// MirrorThorez: the translucent figure of stage 4 built from a template of the
// stage-4 boss's block. It flies and fires by its record alone (the generic
// enemy step of record type 10), cannot be hit, and the stage-4 timeline
// bursts it at stage frame 8900. It is always drawn in translucent grey.
#pragma once

#include <cstdint>

#include "enemy/enemy_task.h"

// The pictures of its 120-frame cycle, ten frames each.
constexpr int kMirrorThorezFrames[12] = {0, 1, 2, 1, 3, 4, 5, 4, 0, 1, 2, 1};
constexpr uint32_t kMirrorThorezColour = 0x99999999u;

class MirrorThorez : public EnemyTask {
 public:
  LUME_POOLED_IN(MirrorThorezList)
  // Runs on `record` itself: 128 x 128 sprite, a round body of radius 25,
  // upright quads, record type 10.
  MirrorThorez(Enemy* record, float angleOffset = 0.0f);
  // The counter moves on by ClockStep before the picture is chosen, so the
  // first draw already shows frame 1 of the cycle.
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int32_t animFrame = 0;
};
