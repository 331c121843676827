// LMD, the pillar strike: a warning marker stands on a point for 72 frames,
// then a tall pillar of light crashes down on it; from the strike's 18th
// frame to its 71st the square of half size 50 around the point hurts the
// heroine. While the first boss of BossList is in form 2 (the stage-1 boss's
// last form, the stage-6 mid-boss) each strike also fires that boss's
// phase-1 bullet pattern from the point. A spawning strike (the final boss's)
// leaves a small copy of the boss on the point at its 62nd frame.
#pragma once

#include <cstdint>

#include "render/quad.h"
#include "stage/task_lists.h"

constexpr int kStrikeWarningFrames = 72;  // the warning, and the strike after it
constexpr int kStrikeHurtsFrom = 18;      // the strike frame the hit box is placed at
constexpr float kStrikeHitHalf = 50.0f;
constexpr float kStrikeDrop = 246.0f;
constexpr int kStrikeCallsCopy = 62;      // the strike frame a spawning pillar leaves its copy at     // the pillar's point stands this far above the struck point

class LMD : public Move {
 public:
  LUME_POOLED_IN(LMDList)
  // A warning at (x, y); with `spawnFlag` the strike is to call a small
  // copy of the sixth boss into play. Its power by Difficulty (70 .. 100).
  LMD(float x, float y, int spawnFlag);
  // One frame; 0 when the strike is over or its point lies off the field.
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  QuadStore marker;          // the warning square (x +- 96, y +- 96); during the strike the pillar
  QuadPoint strikePoint{};   // the point struck
  QuadStore hitBox;          // all corners at (0, 0) until it is placed
  int32_t frame = 0;         // of the warning, restarted for the strike
  int32_t struck = 0;        // 0 warning, 1 strike
  int32_t volleyCooldown = 0;  // frames until the point may fire the boss's volley again
  float hitRadius = 50.0f;
  float power = 70.0f;
  int32_t spawnFlag = 0;

 private:
  void FireBossVolley();
  // A small copy of the final boss at the struck point, from a pool record.
  void CallSmallCopy();
};
