/*
 * Makes butterfly bullets, bursts them into rings and draws their halo and body. A butterfly
 * starts either from the two slots of an emitter or from the stage pair of another bullet; both
 * ways fill the stages first, since the sizes and the halo are read from the current stage. The
 * halo's pulse is advanced by DrawHalo itself, on frames where the world clock runs. DrawHalo and
 * Draw each refill SharedQuad just before using it, so nothing may rely on its contents between
 * them.
 */
#include "enemy/butterfly_bullet.h"

#include <cmath>

#include "assets/texture_slots.h"
#include "math/colour.h"
#include "math/geometry.h"
#include "platform/gfx.h"
#include "render/quad_draw.h"
#include "render/shared_quad.h"
#include "save/environment_file.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr float kDegreesPerRadian = 57.2957763671875f;
// These give steps of 45, 20, 15 and 10 degrees between neighbours.
constexpr int kBurstCounts[4] = {8, 18, 24, 36};
constexpr float kDrawHalf = 32.0f;
constexpr float kHitHalf = 8.0f;
constexpr float kHaloTop = 0.8f;
constexpr float kHaloBottom = 0.3f;
constexpr int kHaloStrips = 3;
constexpr int kBodyPasses = 2;
constexpr int kButterflyStage = 2;

// The halo as it starts: red (kind 1) while the stage can still split or
// change, else blue (kind 2).
void StartHalo(PatternBullet& b, bool splitsOrChanges) {
  // From alpha 0.5 a step of 0.01 reaches the top of 0.8 after about 30 clocked draws, then takes
  // about 50 to fall to 0.3.
  b.haloStep = 0.01f;
  b.haloKind = splitsOrChanges ? 1 : 2;
  b.haloRed = splitsOrChanges ? 1.0f : 0.0f;
  b.haloGreen = 0.0f;
  b.haloBlue = 0.5f;
  b.haloAlpha = 0.5f;
}

// One correction is enough for a direction already in 0..360 plus a burst step of at most 45
// degrees: 340 + 45 becomes 25.
float WrapDegreesOnce(float degrees) {
  if (degrees < 0.0f) return degrees + 360.0f;
  if (degrees >= 360.0f) return degrees - 360.0f;
  return degrees;
}

float WrapTenthsOnce(float tenths) {
  if (tenths < 0.0f) return tenths + 3600.0f;
  if (tenths >= 3600.0f) return tenths - 3600.0f;
  return tenths;
}
}  // namespace

int ButterflyBurstCount(int difficulty) {
  return kBurstCounts[difficulty >= 1 && difficulty <= 4 ? difficulty - 1 : 0];
}

ButterflyBullet::ButterflyBullet(const BulletSlot& fired, const BulletSlot& changed, float angle, int picture,
                                 int32_t ownerId)
    : PatternBullet(ButterflyBulletList, fired.originX, fired.originY) {
  TakeSlots(fired, changed, angle, ownerId);
  // Set after TakeSlots, which fills the stages from the slots.
  stages[0].bulletClass = 5;
  splitTimer = stages[0].splitInterval;
  SetSizes();
  variant = picture;
  InitHeading();
  if (EffectLevel < 2) StartHalo(*this, Current().splitMode != 0 || Current().changes != 0);
}

// Any `n` other than 1 means stage 0, both for the origin and in Burst.
ButterflyBullet::ButterflyBullet(const BulletStage* pair, int n, int picture)
    : PatternBullet(ButterflyBulletList, n, pair, pair[n == 1 ? 1 : 0].originX, pair[n == 1 ? 1 : 0].originY) {
  SetSizes();
  stages[0].bulletClass = 5;
  splitTimer = BaseStage().splitInterval;
  variant = picture;
  haloStep = 0.01f;
  if (EffectLevel < 2) StartHalo(*this, Current().splitMode != 0 || Current().changes != 0);
}

ButterflyBullet* ButterflyBullet::ConstructChild(const BulletStage* pair, int n, int picture) {
  return new ButterflyBullet(pair, n, picture);
}

void ButterflyBullet::SetSizes() {
  const float s = Current().bulletSize;
  drawHalfWidth = drawHalfHeight = kDrawHalf * s;
  hitHalfWidth = hitHalfHeight = kHitHalf * s;
}

void ButterflyBullet::Burst(BulletStage* pair, int n) {
  n = n == 1 ? 1 : 0;
  const int count = ButterflyBurstCount(Difficulty);
  const float step = 360.0f / static_cast<float>(count);
  // The turns are written into the caller's own pair, because each child is built from it. The
  // first child flies in the direction found there, and each later one in the direction left by
  // the turn before it.
  BulletStage& turned = pair[n];
  for (int i = 0; i < count; ++i) {
    switch (pair[n].bulletClass) {
      case 0: EBulletTypeA::ConstructChild(n, pair); break;
      case 1: EBulletTypeB::ConstructChild(n, pair); break;
      case 2: EBulletTypeC::ConstructChild(n, pair); break;
      case 3: EBulletTypeD::ConstructChild(n, pair); break;
      case 4: EBulletTypeE::ConstructChild(n, pair); break;
      // A class outside 0 to 4 makes no bullets.
      default: break;
    }
    // The next child's direction: both components turn it when both meander.
    for (int c = 0; c < 2; ++c) {
      if (turned.moveKind[c] == 1) {
        turned.targetX = WrapDegreesOnce(turned.targetX + step);
      } else if (turned.moveKind[c] == 0) {
        // moveP holds tenths of a degree and targetX whole degrees, hence the factor 10: a step of
        // 45 degrees adds 450 here.
        turned.moveP[c] = WrapTenthsOnce(turned.moveP[c] + 10.0f * step);
      }
    }
  }
}

void ButterflyBullet::DrawHalo(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (EffectLevel > 1) return;
  const bool pulse = ClockStep != 0;
  switch (haloKind) {
    case 1:
      if (pulse) {
        haloAlpha += haloStep;
        haloRed += haloStep;
        haloBlue += haloStep;
      }
      if (haloAlpha >= kHaloTop || haloAlpha < kHaloBottom) haloStep = -haloStep;
      // The change to blue goes one way: once kind is 2, nothing in this method makes it red
      // again.
      if (Current().splitTimes == 0 && Current().changes == 0) {
        haloRed = 0.0f;
        haloKind = 2;
      }
      break;
    case 2:
      if (pulse) {
        haloAlpha += haloStep;
        haloBlue += haloStep;
      }
      if (haloAlpha >= kHaloTop || haloAlpha < kHaloBottom) haloStep = -haloStep;
      break;
    default:
      return;
  }
  // The halo reaches four fifths of the sprite's half width, 25.6 px at size 1.
  const float c = drawHalfWidth - drawHalfWidth / 5.0f;
  SetCentredCorners(SharedQuad, x, y, c, c);
  DrawQuadWithBuffer(device, quadBuffer, GeneralAuraTexture, SharedQuad, HaloColour(), 0, kHaloStrips);
}

void ButterflyBullet::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const float dx = x - previousPosition[0];
  const float dy = y - previousPosition[1];
  const float d = std::sqrt(dx * dx + dy * dy);
  // A bullet that has not moved since its previous position has no heading and is not drawn.
  if (d == 0.0f) return;
  const float ux = dx / d;
  const float uy = dy / d;
  // Rounding can push ux just past 1 or -1, where acos gives no number, so it is clamped first.
  const float a = std::acos(std::fmax(-1.0f, std::fmin(1.0f, ux))) * kDegreesPerRadian;
  // acos covers half a turn, so the sign of uy picks the other half. Straight down gives 900
  // tenths, straight up 2700, and a flight to the right 3600, the same as 0.
  const float heading = uy > 0.0f ? std::trunc(a * 10.0f) : std::trunc((360.0f - a) * 10.0f);
  // Only the second boss's pictures are butterflies; elsewhere it shows as a plain bullet.
  gfx::Texture* picture = StageNumber == kButterflyStage && variant >= 0 && variant < kButterflyVariants
                              ? BossPropTexturesA[variant]
                              : BulletTypeATexture;
  SquareCornersAt(x, y, SharedQuad, heading, 0.0f, drawHalfWidth);
  SetDestBlend(device, gfx::BlendOne);
  const uint32_t body = ArgbFromFractions(bodyRed, bodyGreen, bodyBlue, bodyAlpha);
  // The second additive pass adds the same light again, which brightens the picture.
  for (int i = 0; i < kBodyPasses; ++i) DrawQuadAngleFlip(device, quadBuffer, picture, SharedQuad, 0.0f, body);
  SetDestBlend(device, gfx::BlendInvSrcAlpha);
}
