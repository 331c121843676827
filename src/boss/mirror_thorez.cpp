/*
 * Sets up the body and sprite sizes of a mirror figure on an enemy record and draws it from a
 * repeating picture cycle, leaving its other behaviour to EnemyTask.
 */
#include "boss/mirror_thorez.h"

#include "assets/texture_slots.h"
#include "enemy/enemy_draw.h"
#include "stage/stage_state.h"

namespace {
constexpr int kCycle = 120;
constexpr int kFramesEach = 10;
constexpr int8_t kMirrorType = 10;
}  // namespace

MirrorThorez::MirrorThorez(Enemy* mirrorRecord, float offset) : EnemyTask(MirrorThorezList, mirrorRecord, offset) {
  drawHalfWidth = 64.0f;
  drawHalfHeight = 64.0f;
  hitHalfWidth = 25.0f;
  hitHalfHeight = 25.0f;
  classMode = 1;
  spriteRadius = 0.0f;
  hitRadius = 0.0f;
  hitHalfAngle = 0.0f;
  if (record != nullptr) record->type = kMirrorType;
}

void MirrorThorez::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  animFrame += ClockStep;
  // The cycle starts again at its end (and from any counter outside it).
  if (animFrame >= kCycle || animFrame < 0) animFrame = 0;
  EnemyPainter painter(device, quadBuffer);
  // Each table entry lasts ten frames: animFrame 47 gives entry 4, which selects picture 3.
  painter.Quad(BossPoseTexturesB[kMirrorThorezFrames[animFrame / kFramesEach]], drawQuad.Get(), kMirrorThorezColour,
               facing);
}
