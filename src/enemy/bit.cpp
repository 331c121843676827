/*
 * Flies, fires and draws one bit. The constructor fixes the whole course at once: the target, the
 * two control points of the curve and the two step sizes from the record's first phase. Fly then
 * walks curveT along that curve, keeps its last step as the velocity of the straight flight, and
 * rebuilds the sprite and hit quads before it tests the box and fires. Draw paints what Fly left
 * behind, so the afterimages advance with the flight and not with the drawing.
 */
#include "enemy/bit.h"

#include <cmath>

#include "assets/texture_slots.h"
#include "enemy/enemy_angles.h"
#include "enemy/charge_marks.h"
#include "enemy/enemy_draw.h"
#include "enemy/enemy_escape.h"
#include "enemy/enemy_motion.h"
#include "math/colour.h"
#include "math/geometry.h"
#include "player/player_record.h"
#include "save/environment_file.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr float kDrawHalf = 64.0f;
constexpr float kHitHalfWidth = 56.0f;
constexpr float kHitHalfHeight = 32.0f;
constexpr int kBitType = 2;
constexpr float kBack = 50.0f;
constexpr float kOut = 150.0f;
constexpr float kIn = 100.0f;
constexpr float kNoFireSquared = 10000.0f;
constexpr float kBoxRight = 739.0f, kBoxLeft = -100.0f, kBoxBottom = 579.0f, kBoxTop = -100.0f;
constexpr int kBlinkStrips = 4;
constexpr uint32_t kGlowRgb = 0x4D4D4Du;

// The heroine's place is read once, when the bit is made, so the curve does not follow her
// afterwards.
QuadPoint TargetOf(int kind) {
  switch (kind) {
    case 2: return {320.0f, 50.0f};
    case 3: return {320.0f, 430.0f};
    default: return *ThePlayer.position;
  }
}
}  // namespace

Bit::Bit(Enemy* bitRecord, int bendSide, float offset, int targetKind) : EnemyTask(BitList, bitRecord, offset) {
  side = bendSide;
  const float s = record != nullptr ? record->size : 1.0f;
  drawHalfWidth = drawHalfHeight = kDrawHalf * s;
  hitHalfWidth = kHitHalfWidth * s;
  hitHalfHeight = kHitHalfHeight * s;
  classMode = 0;
  if (record != nullptr) record->type = kBitType;
  target = TargetOf(targetKind);
  startPoint = {x, y};
  float ux = target.x - x;
  float uy = target.y - y;
  const float d = std::sqrt(ux * ux + uy * uy);
  if (d > 0.0f && std::isfinite(d)) {
    ux /= d;
    uy /= d;
  } else {
    // A target on the start point gives no direction: the curve opens to the right.
    ux = 1.0f;
    uy = 0.0f;
  }
  const float sign = side != 0 ? 1.0f : -1.0f;
  // (nx, ny) is the flight direction turned a quarter turn, to the side `sign` picks. From (320,
  // 100) to (320, 430) with side 1, u is (0, 1) and n is (-1, 0), which puts control1 at (170,
  // 50), behind the start, and control2 at (220, 200).
  const float nx = -uy * sign;
  const float ny = ux * sign;
  control1 = {x - kBack * ux + kOut * nx, y - kBack * uy + kOut * ny};
  control2 = {x + kIn * ux + kIn * nx, y + kIn * uy + kIn * ny};
  if (record != nullptr) {
    // Both steps are shares of the curve per frame: an acceleration of 0.1 gives 0.01, a speed of
    // 3 gives 0.03.
    curveStep = record->phases[0].acceleration / 10.0f;
    fastStep = record->phases[0].speed / 100.0f;
  }
  curvePoint = startPoint;
  prevPoint = startPoint;
  for (QuadStore& image : afterimages) {
    for (QuadPoint& p : image.points) p = startPoint;
  }
  spriteRadius = std::sqrt(drawHalfWidth * drawHalfWidth + drawHalfHeight * drawHalfHeight);
  hitRadius = std::sqrt(hitHalfWidth * hitHalfWidth + hitHalfHeight * hitHalfHeight);
  // From the square sprite, not the hit box: the turned hit box is a square too.
  hitHalfAngle = Atan2Tenths(drawHalfHeight, drawHalfWidth);
}

bool Bit::RecordSharedWithAnotherBit() const {
  for (Task* task = BitList->First(); task != nullptr; task = BitList->After(task)) {
    if (task != this && static_cast<const Bit*>(task)->record == record) return true;
  }
  return false;
}

int Bit::Fly() {
  if (record == nullptr) return 1;
  // Copied from the oldest end so that no image is overwritten before it has moved on; drawQuad
  // still holds last frame's sprite here.
  for (int k = kBitAfterimages - 1; k >= 1; --k) afterimages[k] = afterimages[k - 1];
  afterimages[0] = drawQuad;
  prevPoint = curvePoint;
  if (flightState == 1) {
    const float control[8] = {startPoint.x, startPoint.y, control1.x, control1.y,
                              control2.x,   control2.y,   target.x,   target.y};
    float point[2];
    BezierPoint(point, control, curveT);
    curvePoint = {point[0], point[1]};
    if (curveT >= 1.0f) {
      flightState = 2;
      velocityX = curvePoint.x - prevPoint.x;
      velocityY = curvePoint.y - prevPoint.y;
    } else {
      // Taken at most once, since both steps are equal afterwards. A bit whose fastStep is no
      // larger keeps its pace and gets no charge here.
      if (curveT >= 0.5f && fastStep > curveStep) {
        curveStep = fastStep;
        chargeActive = 1;
        CurrentPhase().charge = 1;
      }
      curveT += curveStep;
    }
    x = curvePoint.x;
    y = curvePoint.y;
  } else {
    x += velocityX;
    y += velocityY;
  }
  hitCentre = {x, y};
  // In straight flight prevPoint stays at the curve's end, which lies on the line of flight, so
  // the heading holds. Without movement, as on the first frame at curveT 0, the old heading is
  // kept.
  const float dx = x - prevPoint.x;
  const float dy = y - prevPoint.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d != 0.0f) {
    heading = Atan2Tenths(dy / d, dx / d);
    while (heading < 0.0f) heading += 3600.0f;
    while (heading > 3600.0f) heading -= 3600.0f;
  }
  SquareCornersAt(x, y, drawQuad.Get(), heading, 0.0f, spriteRadius);
  RectangleCornersAt(x, y, hitQuad.Get(), heading, 0.0f, hitRadius, hitHalfAngle);
  const QuadPoint* q = drawQuad.points;
  if (q[0].x >= kBoxRight || q[1].x <= kBoxLeft || q[0].y >= kBoxBottom || q[2].y <= kBoxTop) {
    ClearTerminatorFlag();
    // This bit is still in the list and the search skips it, so the last bit using the record
    // frees it.
    if (!RecordSharedWithAnotherBit()) record->inUse = 0;
    return 0;
  }
  if (SquaredDistanceToHeroine(x, y) > kNoFireSquared) FireEmitters(true);
  StepPhaseClock();
  return 1;
}

void Bit::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (record == nullptr) return;
  gfx::Texture* picture = StageEnemyTexturesB[0];
  EnemyPainter painter(device, quadBuffer);
  if (EffectLevel < 1) {
    // Ten of the twenty images are drawn. From i = 0 to 18 the normal pass fades from 0.3 to 0.03
    // and the glow from 0.8 to 0.08.
    for (int i = 0; i < kBitAfterimages; i += 2) {
      const float k = static_cast<float>(i);
      QuadStore image = afterimages[i];
      painter.Normal();
      painter.Quad(picture, image.Get(), FadedArgb(0.3f - 0.015f * k, 0), facing);
      painter.Additive();
      painter.Quad(picture, image.Get(), FadedArgb(0.8f - 0.04f * k, kGlowRgb), facing);
    }
    painter.Normal();
  }
  painter.Quad(picture, drawQuad.Get(), static_cast<uint32_t>(record->colour), facing);
  DrawSharedEnemyEffects(*this, painter, picture, kBlinkStrips, true);
}
