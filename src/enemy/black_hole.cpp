/*
 * Runs a black hole through three states: opening, pulling and fading. Update counts frames with
 * the world clock, calls Pull on each world step of the middle state and returns 0 when the fade
 * is done. Pull moves the heroine and the feathers directly, so it changes objects this class does
 * not own. Draw picks its picture from the state and the frame Update left.
 */
#include "enemy/black_hole.h"

#include <algorithm>
#include <cmath>

#include "assets/texture_slots.h"
#include "enemy/bullet_neighbours.h"
#include "enemy/feather.h"
#include "math/colour.h"
#include "math/geometry.h"
#include "math/random.h"
#include "platform/gfx.h"
#include "player/player_record.h"
#include "render/quad_draw.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr float kHalfDiagonal = 181.01933598375618f;  // sqrt(32768): the corner of a 256 px square
constexpr int kLoopFrames = 32;
constexpr int kFramesEach = 8;
constexpr float kSpinStep = 5.0f;
constexpr float kOverlayFade = 0.025f;
constexpr float kAlphaDivisor = 100.0f;
constexpr float kOverlayTop = 0.9f;
constexpr float kOverlayBottom = 0.3f;
constexpr int kPuffParticles = 5;
constexpr uint32_t kPuffReach = 50;
constexpr float kPuffSpeed = 3.0f;
constexpr int kOverlayPicture = 9;
constexpr int kOverlayStrips = 3;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Moves (px, py) by `step` toward (tx, ty); nothing when the points coincide.
void Toward(float& px, float& py, float fromX, float fromY, float tx, float ty, float step) {
  // The direction is measured from (fromX, fromY) but the step is added to (px, py), so a
  // feather's base can be moved along the line from where the feather is seen. An offset of (30,
  // 40) with step 3 adds (1.8, 2.4).
  const float dx = tx - fromX;
  const float dy = ty - fromY;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d == 0.0f) return;
  px += dx / d * step;
  py += dy / d * step;
}

// The photon puff of a swallowed feather (cosmetic draws only).
void Puff(float x, float y) {
  for (int i = 0; i < kPuffParticles; ++i) {
    const auto [dx, dy] = DrawSignedOffset(EffectRandom, kPuffReach);
    const int degrees = static_cast<int>(EffectRandom.Next() % 360u);
    MakePhotonParticle(x + dx, y + dy, degrees, kPuffSpeed);
  }
}
}  // namespace

BlackHole::BlackHole(float bx, float by, float pull, int32_t frames)
    : EnemyBullet(BlackHoleList, bx, by), duration(frames), strength(pull) {
  drawHalfWidth = drawHalfHeight = kHalfDiagonal;
  BuildQuad();
  SquarePointsAt(x, y, overlayPoints, 0.0f, 0.0f, kHalfDiagonal);
}

void BlackHole::Pull() {
  QuadPoint& heroine = *ThePlayer.position;
  Toward(heroine.x, heroine.y, heroine.x, heroine.y, x, y, strength);
  if (FeatherList == nullptr) return;
  const float reach = kBlackHoleSwallowReach * strength;
  for (Task* task = FeatherList->First(); task != nullptr;) {
    // Fetched before the feather may be deleted, because the walk cannot go on from a deleted
    // task.
    Task* next = FeatherList->After(task);
    auto* feather = static_cast<Feather*>(task);
    const float dx = feather->x - x;
    const float dy = feather->y - y;
    if (std::sqrt(dx * dx + dy * dy) <= reach) {
      Puff(feather->x, feather->y);
      delete feather;
    } else {
      Toward(feather->baseX, feather->baseY, feather->x, feather->y, x, y, strength);
    }
    task = next;
  }
}

int BlackHole::Update() {
  switch (state) {
    case 0:
      if (ClockStep != 0) frame += 1;
      if (frame == kBlackHoleOpenFrames) {
        frame = 0;
        state = 1;
      }
      break;
    case 1:
      if (ClockStep != 0) {
        Pull();
        // frame wraps every 32 steps for the picture loop, so pullFrames counts the duration on
        // its own. A duration of 0 still gets one pull if the clock runs in that update.
        frame += 1;
        pullFrames += 1;
      }
      if (frame == kLoopFrames) frame = 0;
      if (pullFrames >= duration) {
        frame = 0;
        state = 2;
      }
      // With alphaStep at 0.01 this adds 0.0001 a world step, so 600 steps of pulling bring the
      // overlay to about 0.06. The turn-round below also tests the direction, or the rise from 0
      // would be reversed at once for being under the lower bound.
      if (ClockStep != 0) overlayAlpha += alphaStep / kAlphaDivisor;
      if ((overlayAlpha > kOverlayTop && alphaStep > 0.0f) || (overlayAlpha < kOverlayBottom && alphaStep < 0.0f)) {
        alphaStep = -alphaStep;
      }
      break;
    default:
      if (ClockStep != 0) frame += 1;
      if (frame == kBlackHoleFadeFrames) return 0;
      // Also while the world stands.
      if (overlayAlpha > 0.0f) overlayAlpha = std::max(overlayAlpha - kOverlayFade, 0.0f);
      break;
  }
  // Neither turn waits for ClockStep, so both pictures keep spinning while the world stands.
  RotateSquareCorners(&spin, x, y, quad.Get(), kSpinStep, kHalfDiagonal);
  RotateSquarePoints(&overlaySpin, x, y, overlayPoints, -kSpinStep, kHalfDiagonal);
  return 1;
}

void BlackHole::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  // Eight frames a picture: opening runs through 0 to 4, pulling loops 5 to 8, and fading plays
  // the opening backwards from 4 to 0.
  const int p = frame / kFramesEach;
  int picture = 0;
  switch (state) {
    case 0: picture = std::clamp(p, 0, 4); break;
    case 1: picture = 5 + std::clamp(p, 0, 3); break;
    default: picture = 4 - std::clamp(p, 0, 4); break;
  }
  DrawQuad(device, quadBuffer, BlackHoleEffectTextures[picture], quad.Get(), kWhite, 1);
  if (state == 0) return;
  SetDestBlend(device, gfx::BlendOne);
  DrawQuadUpright(device, quadBuffer, BlackHoleEffectTextures[kOverlayPicture],
                  ArgbFromFractions(overlayRed, overlayGreen, overlayBlue, overlayAlpha), kOverlayStrips,
                  overlayPoints);
  // Puts the usual blend back for whatever is drawn next.
  SetDestBlend(device, gfx::BlendInvSrcAlpha);
}
