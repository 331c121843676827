/*
 * Moves a punch from launch to burst or, once reflected, to its hit on the second boss. Step
 * advances the motion and then follows one of two paths, chosen by `launched`: re-aim and burst
 * near `target`, or the contact test against the boss. Reaim and Reflect both restart the motion
 * from the present position by resetting its time and origin before InitHeading. StepDrawState
 * turns the result into `shown`, the letters and the quad, and Draw reads these without advancing
 * a counter.
 */
#include "boss/rocket_punch.h"

#include <cmath>

#include "assets/texture_slots.h"
#include "boss/boss_sounds.h"
#include "boss/second_boss.h"
#include "enemy/butterfly_bullet.h"
#include "enemy/charge_marks.h"
#include "enemy/enemy_angles.h"
#include "enemy/enemy_draw.h"
#include "math/geometry.h"
#include "math/random.h"
#include "player/player_record.h"
#include "render/quad_draw.h"
#include "render/shared_quad.h"
#include "app/scene.h"
#include "save/environment_file.h"
#include "stage/explosion.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr int kPunchClass = 6;
constexpr float kDrawHalfPerSize = 64.0f;
constexpr float kHitHalfPerSize = 20.0f;
constexpr int kReaimAge = 60;
constexpr float kNearReach = 10.0f;
constexpr int kReturnedDamage = 500;
constexpr int kHitShake = 10;
constexpr int kHitVoicePriority = 3;
constexpr int kFistFrames = 18;
constexpr int kFistFramesEach = 6;
constexpr float kAuraHalf = 62.0f;
constexpr float kLetterRise = 20.0f;  // the letters stand this far above the fist

// Rows are difficulties 1 to 4; a full burst makes 24, 72, 144 or 252 butterflies.
constexpr PunchBurst kBursts[4] = {{3, 8, 0.1f, 0.0f}, {4, 18, 0.2f, 0.0f}, {6, 24, 0.3f, 0.01f},
                                   {7, 36, 0.5f, 0.03f}};
constexpr float kReaimSpeedUps[4] = {0.1f, 0.3f, 0.5f, 1.0f};

// Any value outside 1..4 falls to row 0, so both tables are indexed within their four rows.
int DifficultyRow(int difficulty) { return difficulty >= 1 && difficulty <= 4 ? difficulty - 1 : 0; }

}  // namespace

const PunchBurst& PunchBurstFor(int difficulty) { return kBursts[DifficultyRow(difficulty)]; }

float PunchReaimSpeedUp(int difficulty) { return kReaimSpeedUps[DifficultyRow(difficulty)]; }

RocketPunch::RocketPunch(const BulletSlot& fired, const BulletSlot& changed, float angle)
    : EnemyBullet(RocketPunchList, fired.originX, fired.originY) {
  TakeSlots(fired, changed, angle, 0);
  stages[0].bulletClass = kPunchClass;
  splitTimer = stages[0].splitInterval;
  drawHalfWidth = drawHalfHeight = kDrawHalfPerSize * stages[0].bulletSize;
  hitHalfWidth = hitHalfHeight = kHitHalfPerSize * stages[0].bulletSize;
  InitHeading();
  StartFresh();
}

// Any n other than 1 reads the origin from stage 0, so the index stays inside the pair.
RocketPunch::RocketPunch(const BulletStage* pair, int n)
    : EnemyBullet(RocketPunchList, n, pair, pair[n == 1 ? 1 : 0].originX, pair[n == 1 ? 1 : 0].originY) {
  const float size = Current().bulletSize;
  drawHalfWidth = drawHalfHeight = kDrawHalfPerSize * size;
  hitHalfWidth = hitHalfHeight = kHitHalfPerSize * size;
  stages[0].bulletClass = kPunchClass;
  splitTimer = stages[0].splitInterval;
  StartFresh();
}

// The null check has to come before the constructor, whose initialisers already index `pair`.
RocketPunch* RocketPunch::ConstructChild(const BulletStage* pair, int n) {
  if (pair == nullptr) return nullptr;
  return new RocketPunch(pair, n);
}

// Shared by both constructors. The flash counters start at 64, the last value with a letter, so
// the first step with a running clock takes them to 65 and neither letter appears.
void RocketPunch::StartFresh() {
  launched = 1;
  animFrame = 0;
  reaimed = 0;
  target[0] = ThePlayer.position->x;
  target[1] = ThePlayer.position->y;
  chargeFlash = 64;
  counterFlash = 64;
  charged = 0;
  chargeTrigger = 0;
  countered = 0;
  auraFrame = 0;
  BuildQuad();
}

// Resetting age means it can reach 60 again; `reaimed` is what limits this to one time. The near
// test uses `target`, so that is moved to the heroine's present position as well.
void RocketPunch::Reaim() {
  motionTime = 1.0f;
  age = 1;
  BulletStage& stage = Current();
  stage.originX = x;
  stage.originY = y;
  stage.speed += PunchReaimSpeedUp(Difficulty);
  stage.targetMode = 2;
  InitHeading();
  reaimed = 1;
  chargeTrigger = 1;
  charged = 1;
  target[0] = ThePlayer.position->x;
  target[1] = ThePlayer.position->y;
}

int RocketPunch::Step() {
  // The update's result is not used: a punch never leaves for being off screen.
  Update();
  // A reflected punch leaves here, so it can neither re-aim nor burst; it lives on until it hits.
  if (launched == 0) return HitSecondBoss() != 0 ? 0 : 1;
  if (reaimed == 0 && age == kReaimAge) Reaim();
  if (IsNearTarget() != 0) {
    // The butterflies start around the fist.
    stages[1].originX += x;
    // Turns the stage's offset into an absolute origin. The punch is deleted on this path, so the
    // position is not added a second time.
    stages[1].originY += y;
    BurstIntoButterflies();
    return 0;
  }
  return 1;
}

int RocketPunch::IsNearTarget() const {
  return target[0] - kNearReach < x && x < target[0] + kNearReach && target[1] - kNearReach < y &&
                 y < target[1] + kNearReach
             ? 1
             : 0;
}

void RocketPunch::BurstIntoButterflies() {
  // Without a stage 1 the butterflies would keep the fist's own pattern and never leave.
  if (!stages[1].present) return;
  const PunchBurst& burst = PunchBurstFor(Difficulty);
  BulletStage& ring = stages[1];
  // Sizes grow by 0.1 a ring and end at 0.7 whatever the count: three rings give 0.5, 0.6, 0.7,
  // and seven start at 0.1.
  ring.bulletSize = 0.8f - 0.1f * static_cast<float>(burst.rings);
  // Drawn once for the burst; each later ring takes the next variant, with 7 followed by 0.
  int variant = static_cast<int>(GameRandom.Next() & 7u);
  // Eight butterflies stand 45 degrees apart, 36 stand 10 apart.
  const float step = 360.0f / static_cast<float>(burst.perRing);
  for (int r = 0; r < burst.rings; ++r) {
    for (int i = 0; i < burst.perRing; ++i) {
      // A full list skips that butterfly; the ring turns on.
      ButterflyBullet::ConstructChild(stages, 1, variant);
      for (int c = 0; c < 2; ++c) {
        if (ring.moveKind[c] == 1) {
          ring.targetX = WrapDegrees(ring.targetX + step);
        } else if (ring.moveKind[c] == 0) {
          // moveP is in tenths of a degree and targetX in degrees, so a step of 45 adds 450 here
          // and 45 above.
          ring.moveP[c] = WrapTenths(ring.moveP[c] + 10.0f * step);
        }
      }
    }
    // Changes the stage itself, so the steps add up: the seventh ring on difficulty 4 is 3.0
    // faster than the first.
    ring.speed += burst.speedStep;
    ring.acceleration += burst.accelStep;
    ring.bulletSize += 0.1f;
    variant = (variant + 1) & 7;
  }
}

// The target point is read once, here. `target` may stay as it is, since Step returns before the
// near test when `launched` is 0.
void RocketPunch::Reflect() {
  motionTime = 1.0f;
  age = 1;
  BulletStage& stage = Current();
  stage.originX = x;
  stage.originY = y;
  stage.targetMode = 0;
  if (SecondBossList != nullptr && !SecondBossList->Empty()) {
    const auto* last = static_cast<const SecondBoss*>(SecondBossList->Last());
    stage.targetX = last->x;
    stage.targetY = last->y;
  }
  InitHeading();
  launched = 0;
}

int RocketPunch::HitSecondBoss() {
  if (SecondBossList == nullptr || SecondBossList->Empty()) return 0;
  auto& boss = *static_cast<SecondBoss*>(SecondBossList->First());
  const QuadPoint* q = boss.hitQuad.points;
  // The boss's hit box (right, left, top, bottom edges) against the punch's box, edges included.
  if (q[1].x < x - hitHalfWidth || q[0].x > x + hitHalfWidth || q[0].y > y + hitHalfHeight ||
      q[3].y < y - hitHalfHeight) {
    return 0;
  }
  // The box test lets corners through, so a circle test follows. With half-sizes 65 and 20 the
  // reach is 85: an offset of (70, 70) is inside the boxes but about 99 away, and misses.
  const float dx = x - boss.x;
  const float dy = y - boss.y;
  const float reach = boss.hitHalfWidth + hitHalfWidth;
  if (dx * dx + dy * dy > reach * reach) return 0;
  boss.killed = 1;
  ScreenShake = kHitShake;
  RequestBossShout(boss_sound::kCountered, kHitVoicePriority);
  // Not clamped, so durability can go below 0.
  if (boss.record != nullptr) boss.record->durability -= static_cast<float>(kReturnedDamage);
  new Explosion(boss.drawQuad.Get(), 4, 0, EffectRandom);
  // Ending the pose also stops the hit box shift in SecondBoss::PunchPoseStep.
  boss.punchPose = 0;
  boss.animFrame = 0;
  return 1;
}

void RocketPunch::StepDrawState() {
  const float dx = x - previousPosition[0];
  const float dy = y - previousPosition[1];
  const float d = std::sqrt(dx * dx + dy * dy);
  // Guards the division by d. While the fist stands still, its angle, quad and animation keep
  // their last values, but the letters below go on.
  shown.moved = d != 0.0f;
  if (shown.moved) {
    // DirectionAngle clamps its cosine: a rounding past 1 gives no NaN angle.
    shown.angle = std::trunc(DirectionAngle(dx / d, dy / d) * 10.0f);
    float angle = shown.angle;
    RotateSquareCorners(&angle, x, y, quad.Get(), 0.0f, drawHalfWidth);
    // Wrapped before use, so the stored counter may reach 18 while the picture stays 0..2.
    if (animFrame >= kFistFrames) animFrame = 0;
    shown.fistFrame = static_cast<int8_t>(animFrame / kFistFramesEach);
    animFrame += ClockStep;
    shown.auraShown = charged != 0;
    if (shown.auraShown) {
      shown.auraPicture = static_cast<int8_t>(auraFrame / charge_marks::kAuraFramesEach);
      auraFrame += ClockStep;
      if (auraFrame >= charge_marks::kAuraFrames) auraFrame = 0;
    }
  }
  // Takes the trigger, so the sound is requested once a re-aim. The count is advanced right after,
  // so with ClockStep 1 the letter starts at 1.
  if (chargeTrigger != 0) {
    chargeTrigger = 0;
    chargeFlash = 0;
    RequestBossEffect(boss_sound::kCharge);
  }
  chargeFlash += ClockStep;
  // chargeFlash counts on without a limit; values above the letter's end show nothing.
  shown.chargeLetter = charged != 0 ? chargeFlash : charge_marks::kLetterEnd + 1;
  counterFlash += ClockStep;
  if (counterFlash > charge_marks::kLetterEnd) counterFlash = charge_marks::kLetterEnd + 1;
  shown.counterLetter = counterFlash;
}

void RocketPunch::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  EnemyPainter painter(device, quadBuffer);
  if (shown.moved) {
    const int frame = shown.fistFrame >= 0 && shown.fistFrame <= 2 ? shown.fistFrame : 0;
    // Flipped with the angle, so the fist is never upside down when it points left.
    if (device != nullptr) {
      DrawQuadAngleFlipInverse(device, quadBuffer, BossBulletTextures[frame], quad.Get(), shown.angle,
                               static_cast<uint32_t>(Current().colour));
    }
    if (shown.auraShown && SharedQuad != nullptr) {
      // SharedQuad is a common buffer, so its corners are written just before it is drawn.
      SquareCornersAt(x, y, SharedQuad, shown.angle, 0.0f, kAuraHalf);
      painter.Quad(ChargeAuraTextures[shown.auraPicture & 7], SharedQuad, charge_marks::kWhite, 0);
    }
  }
  // Outside the `moved` test, so the letters show over a standing fist too.
  painter.Additive();
  charge_marks::DrawLetter(painter, ChargeLetterTexture, shown.chargeLetter, x, y - kLetterRise);
  charge_marks::DrawLetter(painter, CounterLetterTexture, shown.counterLetter, x, y - kLetterRise);
  painter.Normal();
}

// The walk relies on StepDrawState not removing punches from the list.
void StepRocketPunchDrawStates() {
  if (RocketPunchList == nullptr) return;
  for (Task* task = RocketPunchList->First(); task != nullptr; task = RocketPunchList->After(task)) {
    static_cast<RocketPunch*>(task)->StepDrawState();
  }
}
