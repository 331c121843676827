/*
 * Moves, ages and draws short-lived cosmetic objects and scatters photon particles around an
 * object. Each constructor enters its object in a task list; from then on Update moves it,
 * rebuilds its corners and returns 0 once its life is over, while Draw works from what Update
 * left. Glares and particles age with ClockStep, so they stop travelling and fading while it is 0,
 * whereas shot sparkles and damage numbers count updates. Opacity comes from the frame count at
 * draw time, except for damage numbers, which keep their own alpha.
 */
#include "stage/effects.h"

#include <cmath>

#include "assets/texture_slots.h"
#include "math/angle_tables.h"
#include "math/geometry.h"
#include "math/random.h"
#include "platform/gfx.h"
#include "player/player_record.h"
#include "render/quad_draw.h"
#include "save/environment_file.h"
#include "stage/explosion.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
// The factor 0.0125 in the glare's and the particle's Update is 1 / 80, and 80 frames of
// kAlphaFade use up kStartAlpha, so size and opacity reach 0 together. Changing a life means
// changing these with it.
constexpr int kGlareFrames = 80;
constexpr float kGlareSpin = 100.0f;  // 10 degrees a frame
constexpr int kParticleFrames = 80;
constexpr int kSparkleFrames = 20;
constexpr float kStartAlpha = 0.8f;
constexpr float kAlphaFade = 0.01f;  // a frame, in the draw
constexpr int kBurstCount[] = {50, 10};
constexpr float kBurstSpeed = 3.0f;

// The square of half size h around (x, y) with its top edge below its bottom
// one, so the picture stands on its head.
void SetInvertedSquare(QuadCorners* quad, float x, float y, float h) {
  *quad->corners[0] = {x - h, y + h};
  *quad->corners[1] = {x + h, y + h};
  *quad->corners[2] = {x + h, y - h};
  *quad->corners[3] = {x - h, y - h};
}

// The tables are read in tenths of a degree: 90 degrees becomes index 900, which gives a vx near 0
// and a vy near `speed`, downwards on the screen.
void Velocity(int degrees, float speed, float& vx, float& vy) {
  const int index = WrapAngleIndex(degrees * 10);
  vx = speed * CosTable[index];
  vy = speed * SinTable[index];
}

float ShownAlpha(int frame) { return kStartAlpha - static_cast<float>(frame) * kAlphaFade; }

// The damage digits' half size by damage.
float DigitHalfSize(int damage) {
  if (damage <= 50) return 15.0f;
  if (damage <= 100) return 20.0f;
  if (damage <= 200) return 25.0f;
  if (damage <= 500) return 30.0f;
  return 35.0f;
}

void SetSquarePoints(float* corners, float x, float y, float s) {
  const float points[8] = {x - s, y - s, x + s, y - s, x + s, y + s, x - s, y + s};
  for (int i = 0; i < 8; ++i) corners[i] = points[i];
}
}  // namespace

// ---- CrossGlare ----

CrossGlare::CrossGlare(float x, float y, int angle, float speed) : Move(CrossGlareList, x, y) {
  SetInvertedSquare(quad.Get(), x, y, 16.0f);
  Velocity(angle, speed, velocityX, velocityY);
}

int CrossGlare::Update() {
  // The test is for equality, so the clock steps have to land on 80 exactly.
  if (frame == kGlareFrames) return 0;
  if (ClockStep != 0) {
    x += velocityX;
    y += velocityY;
  }
  // The half size follows from the frame and does not accumulate: 16 at frame 0, 8 at 40, 0.2 at
  // 79.
  RotateSquareCorners(&spin, x, y, quad.Get(), kGlareSpin, static_cast<float>(kGlareFrames - frame) * 0.0125f * 16.0f);
  frame += ClockStep;
  return 1;
}

void CrossGlare::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  DrawQuad(device, quadBuffer, CrossGlareTexture, quad.Get(), EffectColour(ShownAlpha(frame), red, green, blue), 1);
}

// ---- PhotonParticle ----

PhotonParticle::PhotonParticle(float x, float y, int angle, float speed) : Move(PhotonParticleList, x, y) {
  SetInvertedSquare(quad.Get(), x, y, 4.0f);
  Velocity(angle, speed, velocityX, velocityY);
}

int PhotonParticle::Update() {
  if (frame == kParticleFrames) return 0;
  if (ClockStep != 0) {
    x += velocityX;
    y += velocityY;
  }
  SetInvertedSquare(quad.Get(), x, y, static_cast<float>(kParticleFrames - frame) * 0.0125f * 4.0f);
  frame += ClockStep;
  return 1;
}

void PhotonParticle::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  DrawQuad(device, quadBuffer, BulletTypeATexture, quad.Get(), EffectColour(ShownAlpha(frame), red, green, blue), 1);
}

// ---- ShotEffect ----

ShotEffect::ShotEffect(float x, float y, int angle, float speed) : Move(ShotEffectList, x, y) {
  SetInvertedSquare(quad.Get(), x, y, 6.0f);
  Velocity(angle, speed, velocityX, velocityY);
  switch (ThePlayer.heroine) {
    case kVeskara: red = 1.0f, green = 1.0f, blue = 0.0f, halfSize = 3.0f; break;
    case kLapis: red = 0.5f, green = 0.5f, blue = 1.0f, halfSize = 6.0f; break;
    case kThorez: red = 1.0f, green = 0.0f, blue = 1.0f, halfSize = 3.0f; break;
    default: break;
  }
}

int ShotEffect::Update() {
  if (frame == kSparkleFrames) return 0;
  // The sparkle flies and fades on whether the world stands still or not.
  x += velocityX;
  y += velocityY;
  frame += 1;
  // Over its 20 updates Lapis's sparkle shrinks from 6 to 4 and the other two heroines' from 3 to
  // 1, so the half size stays positive.
  SetInvertedSquare(quad.Get(), x, y, halfSize - static_cast<float>(frame) * 0.1f);
  return 1;
}

void ShotEffect::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const uint32_t colour = EffectColour(ShownAlpha(frame), red, green, blue);
  // The picture follows the heroine at draw time, the colour the one at construction.
  switch (ThePlayer.heroine) {
    case kVeskara: DrawQuadWithBuffer(device, quadBuffer, BulletTypeATexture, quad.Get(), colour, 1, 2); break;
    case kLapis: DrawQuad(device, quadBuffer, HeroineShotTexture, quad.Get(), colour, 1); break;
    case kThorez: DrawQuad(device, quadBuffer, GeneralAuraTexture, quad.Get(), colour, 1); break;
    default: break;
  }
}

// ---- DamageEffect ----

DamageEffect::DamageEffect(int damage, float x, float y, float durabilityAfter, float startDurability, float spreadX,
                           float spreadY)
    : Move(DamageEffectList, x, y) {
  halfSize = DigitHalfSize(damage);
  // The share of durability left sets the colour: 0.5 gives red 0.5, green 0.15, blue 0.5. Below
  // 0, red passes 1 and the others turn negative, which EffectColour clamps.
  const float r = durabilityAfter / startDurability;
  red = 1.0f - r;
  green = 0.3f * r;
  blue = r;
  if (spreadX == 0.0f || spreadY == 0.0f) {
    spreadX = 5.0f;
    spreadY = 5.0f;
  }
  // A spread too small to give an offset a range leaves that axis unmoved.
  numberX = x;
  const int rangeX = static_cast<int>(spreadX);
  if (rangeX > 0) {
    const float offset = static_cast<float>(EffectRandom.Next() % static_cast<uint32_t>(rangeX));
    numberX = (EffectRandom.Next() & 1u) != 0 ? x + offset : x - offset;
  }
  // The number starts in the lower third of the spread: with spreadY 30 it lands 21 to 30 px below
  // y. The default spread of 5 gives a range of 1, hence y + 5.
  numberY = y + spreadY;
  const int rangeY = static_cast<int>(spreadY / 3.0f);
  if (rangeY > 0) numberY -= static_cast<float>(EffectRandom.Next() % static_cast<uint32_t>(rangeY));
  // Higher places are cut off: 12345 is kept as 2, 3, 4, 5, and 305 as 0, 3, 0, 5.
  digits[0] = (damage % 10000) / 1000;
  digits[1] = (damage % 1000) / 100;
  digits[2] = (damage % 100) / 10;
  digits[3] = damage % 10;
  driftRight = numberX > ThePlayer.position->x ? 1 : 0;
}

int DamageEffect::Update() {
  // Numbers live by updates, not by the stage clock.
  switch (state) {
    // The rise takes 11 updates, since frame is tested before it is counted up: 22 px in total,
    // with full opacity after the fifth. The later states begin at frame 1, so the hold takes 10.
    case 0:
      numberY -= 2.0f;
      alpha = std::fmin(alpha + 0.2f, 1.0f);
      SetSquarePoints(corners, numberX, numberY, halfSize);
      if (frame == 10.0f) {
        state = 1;
        frame = 0.0f;
      }
      frame += 1.0f;
      return 1;
    case 1:
      if (frame == 10.0f) {
        state = 2;
        frame = 0.0f;
      }
      frame += 1.0f;
      return 1;
    default:
      numberX += driftRight != 0 ? 1.0f : -1.0f;
      alpha = std::fmax(alpha - 0.025f, 0.0f);
      // The fortieth drift update brings alpha from 1 down to about 0 and ends the number here, 61
      // updates after the first.
      if (frame == 40.0f) return 0;
      SetSquarePoints(corners, numberX, numberY, halfSize);
      frame += 1.0f;
      return 1;
  }
}

void DamageEffect::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const uint32_t colour = EffectColour(alpha, red, green, blue);
  const float s = halfSize;
  const float left = corners[0];
  const float top = corners[1];
  const float right = corners[2];
  const float bottom = corners[5];
  QuadStore digit;
  bool leading = true;
  for (int i = 0; i < 4; ++i) {
    if (leading && digits[i] == 0) continue;
    leading = false;
    // A negative damage gives negative digits, which have no picture.
    if (digits[i] < 0 || digits[i] > 9) continue;
    // Each place has a fixed slot, so a short number is not centred again: at half size 20 the
    // shifts are -30, -15, 0 and 15. The 40 px wide pictures overlap.
    const float shift = -1.5f * s + 0.75f * s * static_cast<float>(i);
    *digit.quad.corners[0] = {left + shift, top};
    *digit.quad.corners[1] = {right + shift, top};
    *digit.quad.corners[2] = {right + shift, bottom};
    *digit.quad.corners[3] = {left + shift, bottom};
    DrawQuad(device, quadBuffer, PointDigitTextures[digits[i]], digit.Get(), colour, 1);
  }
}

// ---- SpawnPhotonBurst ----

void SpawnPhotonBurst(const Move* object) {
  if (object == nullptr || EffectLevel < 0 || EffectLevel > 1) return;
  SpawnPhotons(object, kBurstCount[EffectLevel]);
}

void SpawnPhotons(const Move* object, int count) {
  if (object == nullptr) return;
  for (int i = 0; i < count; ++i) {
    const auto [dx, dy] = DrawSignedOffset(EffectRandom, 50u);
    // The signed cast makes the remainder -359..359; a negative one is turned once round, so -10
    // becomes 350.
    int degrees = static_cast<int32_t>(EffectRandom.Next()) % 360;
    if (degrees < 0) degrees += 360;
    new PhotonParticle(object->x + dx, object->y + dy, degrees, kBurstSpeed);
  }
}
