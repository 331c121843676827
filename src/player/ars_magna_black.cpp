// Veskara's correct Ars Magna: the black sphere at the centre of the screen
// and the small spheres it throws into the four quarters.
#include <cmath>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "enemy/enemy_task.h"
#include "math/colour.h"
#include "math/geometry.h"
#include "math/random.h"
#include "platform/gfx.h"
#include "player/ars_magna.h"
#include "player/ars_magna_hits.h"
#include "player/player_quads.h"
#include "stage/ars_magna_state.h"
#include "stage/stage_state.h"

namespace {
// Over the 30 wave frames the core's radius grows to 180 and the ring's to 500. The 56 spreading
// frames take the ring on to about 1433.
constexpr float kCoreGrowth = 6.0f;
constexpr float kRingGrowth = 16.666666f;
constexpr float kFadingRingGrowth = 2.0f;
constexpr float kReachShare = 0.8f;
constexpr int kWaveFrames = 30;
constexpr int kSpreadFrames = 56;
constexpr int kCorePictures = 12;  // the fading core's animation steps
constexpr int kWaveShake = 10;
constexpr int kWaveCooldown = 60;
constexpr float kWaveDivisor = 10.0f;
constexpr int kMostSpawned = 15;  // spawning goes on while no more than this many were made
constexpr int kRingWaves = 5;
constexpr float kRingWaveStep = 100.0f;

constexpr float kSmallSizeLimit = 64.0f;
constexpr float kSmallSizeStep = 2.0f;
constexpr float kHoverSpeed = 1.0f;
constexpr int kHoverTurn = 15;
constexpr int kHoverFrames = 30;
constexpr int kPulseLimit = 50;
constexpr int kBlastLife = 42;
constexpr int kBlastShake = 16;
constexpr float kBlastHalf = 128.0f;

// The quarters' directions from the centre.
constexpr float kQuarterX[4] = {1.0f, -1.0f, 1.0f, -1.0f};
constexpr float kQuarterY[4] = {1.0f, 1.0f, -1.0f, -1.0f};

uint32_t Argb(const float (&c)[4]) { return ArgbFromFractions(c[0], c[1], c[2], c[3]); }
// Lowers the opacity only; red, green and blue stay as they are.
uint32_t ArgbLowered(const float (&c)[4], float by) { return ArgbFromFractions(c[0], c[1], c[2], c[3] - by); }

void SetColour(float (&c)[4], float r, float g, float b, float a) {
  c[0] = r;
  c[1] = g;
  c[2] = b;
  c[3] = a;
}

// Puts every corner on one point, so the square covers no area until an update gives it a size.
void Collapse(QuadStore& quad, float x, float y) {
  for (QuadPoint& corner : quad.points) corner = {x, y};
}

// Frames between two spheres of one quarter, 15 to 19: a draw of 13 gives 13 % 5 = 3, so 18.
int Interval() {
  const uint32_t r = GameRandom.Next();
  return 15 + static_cast<int>(r % 5);
}

// A picture drawn normally in `base`, then `passes` times additively in `glow`.
void DrawGlowing(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                 platform::gfx::Texture* texture, const QuadStore& quad, uint32_t base, uint32_t glow, int passes) {
  IssuePlayerQuad(device, quadBuffer, texture, quad, base, 1, 1, false);
  // The additive passes brighten what the normal pass laid down. The mode is switched off again
  // afterwards so that later pictures are not drawn additively.
  SetAdditive(device, true);
  IssuePlayerQuad(device, quadBuffer, texture, quad, glow, 1, passes, true);
  SetAdditive(device, false);
}

ArsMagnaHitRule WaveRule(const ArsMagnaBlack& sphere) { return {sphere.power, kWaveDivisor, sphere.power}; }
}  // namespace

// ---- ArsMagnaBlack ----

ArsMagnaBlack::ArsMagnaBlack(float cx, float cy, float attack) : Move(ArsMagnaBlackList, cx, cy), power(attack) {
  Collapse(coreQuad, x, y);
  Collapse(ringQuad, x, y);
  Collapse(reachQuad, x, y);
  for (int q = 0; q < 4; ++q) {
    spawnCounter[q] = 0;
    spawnInterval[q] = Interval();
  }
}

// Runs one frame of the current phase, then the spawning. frameCount restarts with each phase. The
// last small sphere is thrown by frame 77 at the latest (four intervals of at most 19, plus one
// frame), before phase 2 ends at frame 86, so phase 4 cannot take a list that is still to be
// filled for a finished one.
int ArsMagnaBlack::Update() {
  frameCount += 1;
  switch (phase) {
    case 1:
      coreRadius += kCoreGrowth;
      ringRadius += kRingGrowth;
      SetCentredCorners(coreQuad.Get(), x, y, coreRadius, coreRadius);
      SetCentredCorners(ringQuad.Get(), x, y, ringRadius, ringRadius);
      SetCentredCorners(reachQuad.Get(), x, y, kReachShare * ringRadius, kReachShare * ringRadius);
      // All four opacities climb from 0.5 to 1.0 in the wave's 30 frames (30 / 60 = 0.5).
      for (float* colour : {coreGlow, coreBase, ringGlow, ringBase}) colour[3] += 1.0f / 60.0f;
      ScreenShake = kWaveShake;
      if (frameCount == kWaveFrames) {
        phase = 2;
        frameCount = 0;
      }
      break;
    case 2:
      ringRadius += kRingGrowth;
      SetCentredCorners(ringQuad.Get(), x, y, ringRadius, ringRadius);
      if (frameCount == kSpreadFrames) {
        phase = 3;
        frameCount = 0;
        // The ring square is used a second time: the wide wave vanishes, and a new ring starts
        // from the core's edge, radius 180, at full opacity.
        Collapse(ringQuad, x, y);
        ringRadius = coreRadius;
        ringGlow[3] = 1.0f;
        ringBase[3] = 1.0f;
      }
      break;
    case 3:
      imageFrame += 1;
      if (imageFrame == kCorePictures) imageFrame = 0;
      coreGlow[3] -= 1.0f / 60.0f;
      coreBase[3] -= 1.0f / 60.0f;
      SetCentredCorners(ringQuad.Get(), x, y, ringRadius, ringRadius);
      ringRadius += kFadingRingGrowth;
      ringGlow[3] -= 1.0f / 120.0f;
      ringBase[3] -= 1.0f / 120.0f;
      // The ring's opacity ends this phase, not frameCount: from 1.0 in steps of 1/120 that takes
      // about 120 frames. The core fades twice as fast.
      if (ringGlow[3] <= 0.0f) {
        phase = 4;
        frameCount = 0;
      }
      break;
    case 4:
      // A missing list counts as empty, so the sphere cannot wait for ever. The timer is set to 1
      // in the same update that returns 0.
      if (ArsMagnaMiniBlackList == nullptr || ArsMagnaMiniBlackList->Empty()) {
        ArsMagnaTimer = 1;
        return 0;
      }
      break;
    default:
      return 0;
  }
  SpawnSmallSpheres();
  return 1;
}

void ArsMagnaBlack::SpawnSmallSpheres() {
  // Tested once a frame: several quarters may fire in the frame that passes 15.
  if (spawned > kMostSpawned) return;
  // Up to four spheres can be made in one call, so a count of 15 before the loop can end at 19.
  // Once the count is above 15 the counters stand still too.
  for (int q = 0; q < 4; ++q) {
    if (spawnCounter[q] != spawnInterval[q]) continue;
    spawned += 1;
    spawnCounter[q] = 0;
    spawnInterval[q] = Interval();
    // The two draws are taken in separate statements because C++ leaves the order of evaluating
    // arguments open; this way the x offset always gets the first number. The offsets are 30 to
    // 279 px across and 30 to 199 px down, so from the default centre the targets stay inside
    // 640x480.
    const uint32_t r2 = GameRandom.Next();
    const uint32_t r3 = GameRandom.Next();
    // A full list makes no sphere; the numbers and the count are spent all the same.
    new ArsMagnaMiniBlack(x, y, x + static_cast<float>(30 + r2 % 250) * kQuarterX[q],
                          y + static_cast<float>(30 + r3 % 170) * kQuarterY[q]);
  }
  // Also steps the counters just set to 0. An interval of 15 therefore first fires in frame 16,
  // and after that every 15 frames.
  for (int32_t& counter : spawnCounter) counter += 1;
}

void ArsMagnaBlack::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  if (phase == 1 || phase == 2) {
    // The ring waves, each 100 px inside the last, fainter.
    for (int i = 0; i < kRingWaves; ++i) {
      const float inset = kRingWaveStep * static_cast<float>(i);
      // An inner wave appears once the ring has grown past its inset. By then the opacity has
      // risen enough to bear the cut: the fifth wave needs a radius above 400, reached in frame
      // 25, when 0.92 - 0.8 still leaves about 0.12.
      if (ringRadius <= inset) break;
      QuadStore wave;
      SetCentredCorners(wave.Get(), x, y, ringRadius - inset, ringRadius - inset);
      const float lower = 0.2f * static_cast<float>(i);
      DrawGlowing(device, quadBuffer, ArsMagnaTexturesD[0], wave, ArgbLowered(ringBase, lower),
                  ArgbLowered(ringGlow, lower), 1);
    }
    // In phase 2 frameCount runs from 0 to 55 when drawn, which gives pictures 0 to 13.
    const int picture = phase == 1 ? 0 : frameCount / 4;
    DrawGlowing(device, quadBuffer, ArsMagnaEffectTextures[picture], coreQuad, Argb(coreBase), Argb(coreGlow),
                phase == 1 ? 2 : 1);
  } else if (phase == 3) {
    // imageFrame runs from 0 to 11, so pictures 11 and 12 alternate, six frames each.
    DrawGlowing(device, quadBuffer, ArsMagnaEffectTextures[imageFrame / 6 + 11], coreQuad, Argb(coreBase),
                Argb(coreGlow), 1);
    DrawGlowing(device, quadBuffer, ArsMagnaTexturesE[0], ringQuad, Argb(ringBase), Argb(ringGlow), 2);
  }
}

int ArsMagnaBlack::IsOutOfReach(const EnemyTask& enemy, const ArsMagnaBlack& sphere) {
  // reachQuad keeps its last size after the wave, so this test is what ends the hits. The 30th
  // update already leaves phase 1, so the largest reach tested is 0.8 * 483.3, about 387 px.
  if (sphere.phase != 1) return 1;
  return OutOfSquareReach(enemy, sphere.reachQuad, sphere.x, sphere.y, kReachShare * sphere.ringRadius);
}

void ArsMagnaBlack::HitEnemyList(ArsMagnaBlack* sphere, TaskList* list) {
  if (sphere == nullptr || sphere->phase != 1 || list == nullptr) return;
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    auto& enemy = *static_cast<EnemyTask*>(task);
    if (enemy.record == nullptr || enemy.record->illusory != 0 || enemy.arsMagnaCooldown != 0) continue;
    if (IsOutOfReach(enemy, *sphere) != 0) continue;
    // The cooldown is twice the wave's 30 frames, so one that falls by 1 a frame outlasts the wave
    // and the enemy is hit once.
    enemy.arsMagnaCooldown = kWaveCooldown;
    ArsMagnaStageHit(enemy, list, WaveRule(*sphere));
  }
}

void ArsMagnaBlack::HitBossList(ArsMagnaBlack* sphere, TaskList* list) {
  if (sphere == nullptr || sphere->phase != 1 || list == nullptr) return;
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    auto& boss = *static_cast<EnemyTask*>(task);
    if (!IsSolidBoss(boss) || boss.arsMagnaCooldown != 0 || IsOutOfReach(boss, *sphere) != 0) continue;
    boss.arsMagnaCooldown = kWaveCooldown;
    ArsMagnaBossHit(boss, ArsMagnaDamage(sphere->power, boss.record->arsMagnaDefence, kWaveDivisor));
  }
}

void ArsMagnaBlack::EraseBullets(ArsMagnaBlack* sphere, TaskList* list) {
  if (sphere == nullptr || sphere->phase != 1) return;
  // Must be the same share of the ring as reachQuad was built with, since both go into the test.
  const float reach = kReachShare * sphere->ringRadius;
  EraseBulletsWhere(list, [&](const EnemyBullet& bullet) {
    return BulletInSquareReach(bullet, sphere->reachQuad, sphere->x, sphere->y, reach);
  });
}

// ---- ArsMagnaMiniBlack ----

ArsMagnaMiniBlack::ArsMagnaMiniBlack(float cx, float cy, float tx, float ty)
    : Move(ArsMagnaMiniBlackList, cx, cy), targetX(tx), targetY(ty) {
  Collapse(quad, x, y);
  const uint32_t r = GameRandom.Next();
  // 7.0 to 9.9 px a frame along x. speedY follows from the slope: for a target 100 px left and 50
  // px down, a speed of 8 gives speedX -8 and speedY 4.
  const float speed = 7.0f + static_cast<float>(r % 30) / 10.0f;
  speedX = tx - x > 0.0f ? speed : -speed;
  // Towards the target; the quarters keep it at least 30 px away on each axis.
  speedY = speedX * (ty - y) / (tx - x);
}

int ArsMagnaMiniBlack::Update() {
  frameCount += 1;
  switch (phase) {
    case 1: {
      if (size < kSmallSizeLimit) size += kSmallSizeStep;
      for (float* speed : {&speedX, &speedY}) {
        // Each axis loses a tenth of its speed until it is at 1 or below. Without that floor a
        // start speed of 9.9 would carry the sphere only about 89 px in all, short of a target up
        // to 279 px away.
        if (std::fabs(*speed) > 1.0f) *speed -= *speed * 0.1f;
      }
      x += speedX;
      y += speedY;
      RotateSquareCorners(&turnAngle, x, y, quad.Get(), turnStep, size);
      // Steps of 1/64 from 0.5 reach 1.0 after 32 frames, the same time the size takes to reach
      // 64.
      if (glowColour[3] < 1.0f) {
        glowColour[3] += 1.0f / 64.0f;
        baseColour[3] += 1.0f / 64.0f;
      }
      const bool pastX = speedX > 0.0f ? x > targetX : x < targetX;
      const bool pastY = speedY > 0.0f ? y > targetY : y < targetY;
      // Both axes must be past, so one may overshoot while the other catches up.
      if (pastX && pastY) {
        phase = 2;
        frameCount = 0;
        speedX = speedX > 0.0f ? -kHoverSpeed : kHoverSpeed;
        speedY = speedY > 0.0f ? -kHoverSpeed : kHoverSpeed;
        turnStep *= 0.5f;
      }
      break;
    }
    case 2:
      if (size < kSmallSizeLimit) size += kSmallSizeStep;
      x += speedX;
      y += speedY;
      // 15 steps back along the path and 15 forward again: the burst at frame 30 happens where the
      // flight ended.
      if (frameCount % kHoverTurn == 0) {
        speedX = -speedX;
        speedY = -speedY;
      }
      RotateSquareCorners(&turnAngle, x, y, quad.Get(), turnStep, size);
      pulse += pulseStep;
      if (pulse == kPulseLimit || pulse == 0) pulseStep = -pulseStep;
      for (int c = 0; c < 3; ++c) {
        // The sphere darkens as pulse rises: at 29, the last hover picture, the glow is 0.71 and
        // the base 0.355.
        glowColour[c] = 1.0f - 0.01f * static_cast<float>(pulse);
        baseColour[c] = 0.5f - 0.005f * static_cast<float>(pulse);
      }
      if (frameCount == kHoverFrames) {
        phase = 3;
        ScreenShake = kBlastShake;
        SetColour(glowColour, 1.0f, 1.0f, 1.0f, 1.0f);
        SetColour(baseColour, 0.5f, 0.5f, 0.5f, 0.5f);
        // The blast's end and its pictures are both counted from here. Update returns 0 at 42, so
        // Draw sees 0 to 41, which is pictures 0 to 5 at seven frames each.
        frameCount = 0;
        ArsMagnaBlastCount += 1;
        SetCentredCorners(quad.Get(), x, y, kBlastHalf, kBlastHalf);
      }
      break;
    case 3:
      if (frameCount == kBlastLife) return 0;
      break;
    default:
      break;
  }
  return 1;
}

void ArsMagnaMiniBlack::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  if (phase == 3) {
    DrawGlowing(device, quadBuffer, ArsMagnaTexturesB[frameCount / 7], quad, Argb(baseColour), Argb(glowColour), 3);
  } else {
    DrawGlowing(device, quadBuffer, ArsMagnaTextureC, quad, Argb(baseColour), Argb(glowColour), 2);
  }
}
