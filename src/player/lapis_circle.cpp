// Lapis's circle: the charge, the release or fizzle, the burn while it fades.
#include <algorithm>
#include <cmath>

#include "assets/texture_slots.h"
#include "enemy/centipede.h"
#include "enemy/enemy_task.h"
#include "math/angle_tables.h"
#include "math/colour.h"
#include "math/random.h"
#include "player/hit_shapes.h"
#include "player/player_quads.h"
#include "player/player_sounds.h"
#include "player/sub_shot_passes.h"
#include "player/sub_shots.h"
#include "stage/stage_state.h"

namespace {
// The limits are checked before the growth step, so a size can end up to one step above its limit:
// from 400 a charge of 3 still leads to 403.
constexpr float kLargestRadius = 400.0f;
constexpr float kLargestInner = 260.0f;
// 400 * 0.65 = 260, so both sizes reach their limits together.
constexpr float kInnerGrowth = 0.65f;
constexpr float kSmallestRelease = 50.0f;  // a smaller circle fizzles
constexpr float kQuickFade = 0.05f;
// Angles here are tenths of a degree with 3600 to the turn, so a step of 50 takes about 72 updates
// to go round.
constexpr float kSpin = 50.0f;
// At 50 the colour formulas take away half: the glow runs between 1.0 and 0.5, the base between
// 0.5 and 0.25.
constexpr int kPulseLimit = 50;
constexpr float kShieldingDefence = 200.0f;  // a far defence from here up ends the burn of its list
constexpr float kChargeDamage = 1.0f;
constexpr float kBodySegmentDamage = 1.0f;
constexpr float kTargetHalf = 32.0f;
constexpr int kFireChannel = 4;
constexpr int kBurnChannel = 5;
constexpr int kSubShotVoice = 3;
constexpr float kTurnedRadius = 0.5f;
constexpr int kRoundBody = 1;
// At spin 0 these are 225, 315, 45 and 135 degrees; with y growing downwards that is top-left,
// top-right, bottom-right, bottom-left.
constexpr float kCornerOffsets[4] = {2250.0f, 3150.0f, 450.0f, 1350.0f};

void SetColour(float (&colour)[4], float r, float g, float b, float a) {
  colour[0] = r;
  colour[1] = g;
  colour[2] = b;
  colour[3] = a;
}

uint32_t Argb(const float (&colour)[4]) { return ArgbFromFractions(colour[0], colour[1], colour[2], colour[3]); }

// One correction is enough for the sums made here: at most 3600 + 3150 = 6750, which becomes 3150.
float WrapOnce(float a) {
  if (a > 3600.0f) return a - 3600.0f;
  if (a < 0.0f) return a + 3600.0f;
  return a;
}

// Contact goes by innerSize, the smaller reach, and not by the drawn radius. Enemies whose centre
// is 50 or more beyond the field are left alone.
bool Touches(const PSSCircleLapis& circle, const EnemyTask& enemy) {
  if (!(enemy.x > -50.0f && enemy.x < 689.0f && enemy.y > -50.0f && enemy.y < 529.0f)) return false;
  if (enemy.spriteRadius > kTurnedRadius) {
    return TestPointQuadHit(circle.x, circle.y, circle.innerSize, enemy.hitQuad) == 0;
  }
  const QuadPoint* e = enemy.hitQuad.points;
  const QuadPoint* s = circle.innerQuad.points;
  if (!(e[1].x >= s[0].x && e[0].x <= s[1].x && e[3].y >= s[0].y && e[0].y <= s[3].y)) return false;
  // For other bodies the overlap of the upright boxes is enough, so the corners of the circle's
  // square count too.
  if (enemy.classMode != kRoundBody) return true;
  const float dx = circle.x - enemy.x;
  const float dy = circle.y - enemy.y;
  return std::sqrt(dx * dx + dy * dy) <= enemy.hitHalfWidth + circle.innerSize;
}

// What one frame of burn does to `enemy`, paid by `owner`.
void Burn(EnemyTask& enemy, EnemyTask& owner, float damage, const EnemyTask* numberFrom) {
  // The record is not checked here: callers must have found the owner's record to be non-null.
  // Durability may drop below zero.
  owner.record->durability -= damage;
  if (numberFrom != nullptr) SpawnHitNumber(damage, enemy, *numberFrom);
  RequestPlayerEffect(kBurnChannel, 2);
}

bool Shields(const EnemyTask& enemy) { return static_cast<float>(enemy.record->normalFarDefence) >= kShieldingDefence; }

// A member is passed over for a null record, by `skip` or for lack of contact before its guard is
// looked at, so only a touched, unskipped enemy can end the walk. Those ahead of it in the chain
// have already been burned this frame.
template <typename Skip>
void Walk(const PSSCircleLapis& circle, TaskList* list, Skip skip, bool stageFour) {
  if (list == nullptr) return;
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    auto& enemy = *static_cast<EnemyTask*>(task);
    if (enemy.record == nullptr || skip(enemy) || !Touches(circle, enemy)) continue;
    // A strong enough guard shields itself and the rest of its list this frame.
    if (Shields(enemy)) return;
    const float damage = InChargePhase(enemy) ? kChargeDamage : circle.power;
    // A clone on stage 4 still pays from its own record; only the number is shown for the main
    // boss, and a null result merely drops the number.
    const EnemyTask* numberFrom = stageFour && IsCloneType(enemy) ? FourthBossMain() : &enemy;
    Burn(enemy, enemy, damage, numberFrom);
  }
}

constexpr auto kNone = [](const EnemyTask&) { return false; };
}  // namespace

PSSCircleLapis::PSSCircleLapis(float* fx, float* fy, float subPower, float subRange, float subCharge)
    : PlayerSubShot(fx, fy, subPower, subRange, subCharge, PSSCircleLapisList) {
  // Reset reads the follow pointers and the range, so it must run after the base constructor.
  Reset();
}

void PSSCircleLapis::Reset() {
  radius = 0.0f;
  innerSize = 0.0f;
  for (QuadPoint& corner : quad.points) corner = {*followX, *followY};
  for (QuadPoint& corner : innerQuad.points) corner = {*followX, *followY};
  state = kSubShotIdle;
  spinAngle = 0.0f;
  spinStep = kSpin;
  pulse = 0;
  pulseStep = 1;
  SetColour(glowColour, 1.0f, 1.0f, 1.0f, 0.4f);
  SetColour(baseColour, 0.5f, 0.5f, 0.5f, 0.2f);
  // A release starts at alpha 1.0, so the fade lasts about `range` updates: 60 gives 1/60 each.
  // This also replaces the quick step left by a cancel.
  fadeStep = 1.0f / range;
}

void PSSCircleLapis::Cancel() {
  state = kSubShotCancel;
  // From here the circle stays where the ship was instead of following it. A charge's alpha of 0.4
  // is gone in about 8 steps of 0.05.
  x = *followX;
  y = *followY;
  fadeStep = kQuickFade;
}

void PSSCircleLapis::Turn(float cx, float cy) {
  spinAngle = WrapOnce(spinAngle + spinStep);
  // From 0 in steps of 50 the ninth update lands on 450 and is moved to 451. After that the angles
  // end in 01 or 51, so none of the four values is met again.
  if (spinAngle == 450.0f || spinAngle == 900.0f || spinAngle == 1800.0f || spinAngle == 2700.0f) spinAngle += 1.0f;
  for (int i = 0; i < 4; ++i) {
    const int a = WrapAngleIndex(WrapOnce(spinAngle + kCornerOffsets[i]));
    quad.points[i] = {cx + radius * CosTable[a], cy + radius * SinTable[a]};
  }
  // The inner quad is not spun, since Touches compares its sides as an upright box. Collide thus
  // works with the quad built by the last update.
  SetCentredCorners(innerQuad.Get(), cx, cy, innerSize, innerSize);
}

void PSSCircleLapis::Pulse() {
  pulse += pulseStep;
  // The count runs from 0 to 50 and back, 100 updates for a full cycle.
  if ((pulseStep > 0 && pulse >= kPulseLimit) || (pulseStep < 0 && pulse <= 0)) pulseStep = -pulseStep;
}

int PSSCircleLapis::Update() {
  // Read before Pulse moves the count, so the colours show the previous step.
  const float p = static_cast<float>(pulse);
  switch (state) {
    case kSubShotCharge:
      if (radius <= kLargestRadius) radius += charge;
      if (innerSize <= kLargestInner) innerSize += charge * kInnerGrowth;
      Turn(*followX, *followY);
      glowColour[0] = glowColour[1] = glowColour[2] = 1.0f - p * 0.01f;
      baseColour[0] = baseColour[1] = baseColour[2] = 0.5f - p * 0.005f;
      Pulse();
      break;
    // Lasts one update: it fixes the centre and then goes on to fired or cancel. With a charge of
    // 2, 24 updates reach 48 and fizzle, 25 reach 50 and fire.
    case kSubShotRelease:
      x = *followX;
      y = *followY;
      if (radius < kSmallestRelease) {
        state = kSubShotCancel;
        fadeStep = kQuickFade;
        break;
      }
      {
        const uint32_t r = EffectRandom.Next();
        // The remainder gives voices 3, 4 or 5. A fizzle has left the case by now and draws no
        // random number.
        RequestHeroineVoice(kSubShotVoice + static_cast<int>(r % 3), 2, 2);
      }
      RequestPlayerEffect(kFireChannel);
      state = kSubShotFired;
      SetColour(glowColour, 1.0f, 1.0f, 1.0f, 1.0f);
      SetColour(baseColour, 0.5f, 0.5f, 0.5f, 0.5f);
      break;
    case kSubShotFired:
    case kSubShotCancel:
      glowColour[3] -= fadeStep;
      // The base starts at half the glow's alpha, so half the step brings both to zero together.
      baseColour[3] -= fadeStep / 2.0f;
      if (glowColour[3] <= 0.0f) {
        // Faded out: at rest on the ship until the next charge.
        Reset();
        // Leaving here keeps the quads on the ship, where Reset put them; Turn would move them
        // back to the old centre.
        break;
      }
      Turn(x, y);
      glowColour[0] = 1.0f - p * 0.01f;
      glowColour[1] = glowColour[2] = 0.0f;
      baseColour[0] = 0.5f - p * 0.005f;
      baseColour[1] = baseColour[2] = 0.0f;
      Pulse();
      break;
    default:
      break;
  }
  return 1;
}

int PSSCircleLapis::Collide() {
  // Only a fired circle burns; a charging or cancelled one is just drawn.
  if (state == kSubShotFired) RunSubShotPasses(*this, LapisCirclePasses(StageNumber));
  return 1;
}

void PSSCircleLapis::HitEnemyList(TaskList* list) { Walk(*this, list, kNone, false); }

void PSSCircleLapis::HitEnemyTypeD() { Walk(*this, EnemyTypeDList, &IsLargeGhost, false); }

void PSSCircleLapis::HitStageFourList(TaskList* list) {
  // Skipped copies are passed over before the guard check, so they cannot end the walk for the
  // others.
  Walk(*this, list, [](const EnemyTask& e) { return IsIllusory(e) || IsFadedClone(e); }, true);
}

void PSSCircleLapis::HitSixthBoss() { Walk(*this, SixthBossList, &IsGuardPart, false); }

void PSSCircleLapis::HitCentipede() {
  if (CentipedeList == nullptr) return;
  for (Task* task = CentipedeList->First(); task != nullptr; task = CentipedeList->After(task)) {
    auto& segment = *static_cast<EnemyTask*>(task);
    if (segment.record == nullptr || !Touches(*this, segment)) continue;
    if (Shields(segment)) return;
    EnemyTask& head = CentipedeHead(segment);
    if (head.record == nullptr) continue;
    // The head pays for every touched segment, so three body segments under the circle cost it 3
    // durability in one frame. The guard that counts is the segment's own.
    Burn(segment, head, IsCentipedeBody(segment) ? kBodySegmentDamage : power, &head);
  }
}

void PSSCircleLapis::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  platform::gfx::Texture* texture = SubShotCircleTextures[0];
  IssuePlayerQuad(device, quadBuffer, texture, quad, Argb(baseColour), 0, 1, false);
  // The mark is drawn at x, y, which a release or a cancel has fixed; while charging the circle
  // follows the ship instead.
  if (state == kSubShotRelease || state == kSubShotFired || state == kSubShotCancel) {
    QuadStore target;
    SetCentredCorners(target.Get(), x, y, kTargetHalf, kTargetHalf);
    IssuePlayerQuad(device, quadBuffer, TargetLockTexture, target, Argb(glowColour), 1, 1, false);
  }
  SetAdditive(device, true);
  IssuePlayerQuad(device, quadBuffer, texture, quad, Argb(glowColour), 0, 1, true);
  // Additive blending is switched off again so that it does not carry over to later draws.
  SetAdditive(device, false);
}
