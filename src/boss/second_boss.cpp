// The SecondBoss's construction, its frame step and its own attacks: the
// butterfly volleys, the jewel waves and the rocket punch launcher.
#include "boss/second_boss.h"

#include <algorithm>

#include "boss/boss_flow.h"
#include "boss/boss_sounds.h"
#include "boss/named_attack.h"
#include "boss/rocket_punch.h"
#include "enemy/butterfly_bullet.h"
#include "enemy/enemy_record.h"
#include "enemy/jewel.h"
#include "math/random.h"
#include "sound/sound_manager.h"
#include "stage/play_rules.h"
#include "stage/stage_state.h"

namespace {
constexpr float kDrawHalf = 128.0f;
constexpr float kHitHalf = 65.0f;
constexpr int kRoundHit = 1;
constexpr int kBossRecordType = 7;
constexpr int kPunchSlot = 8;
constexpr int kPoseLead = 120;
constexpr int kButterflyEmitters = 4;
constexpr int kShoutPriority = 2;
constexpr int kLaunchPriority = 2;
constexpr int kNamedAttackVoices[3] = {-1, 1, 2};
// Jewels a wave by kind (1, 2) and difficulty (Page .. King).
constexpr int kJewelCounts[2][4] = {{0, 1, 2, 2}, {2, 4, 8, 8}};
}  // namespace

const int8_t SecondBossBodyFrames[kSecondBossBodyFrameCount] = {0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 4, 2, 0, 7, 8, 9, 8, 7};
const int8_t SecondBossPunchFrames[kSecondBossPunchFrameCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                                   10, 11, 12, 13, 13, 14, 15, 16, 16, 17};

int SecondBossBodyFrameAt(int counter) {
  return SecondBossBodyFrames[std::clamp(counter / 10, 0, kSecondBossBodyFrameCount - 1)];
}

int SecondBossPunchFrameAt(int counter) {
  return SecondBossPunchFrames[std::clamp(counter / 10, 0, kSecondBossPunchFrameCount - 1)];
}

float SecondBossPunchShift(int counter) {
  switch (SecondBossPunchFrameAt(counter)) {
    case 1: return 0.0f;
    case 2: return 14.0f;
    default: return 33.0f;
  }
}

int JewelWaveCount(int difficulty, int kind) {
  if (kind < 1 || kind > 2 || difficulty < 1 || difficulty > 4) return 0;
  return kJewelCounts[kind - 1][difficulty - 1];
}

bool ButterflySpreadIsRandom(int spreadKind) { return spreadKind == 3 || spreadKind == 4; }

int ButterflyVariantFor(int spreadKind, EnemyTask::VolleyPlace place, int mode, int base, int& working,
                        uint32_t randomDraw) {
  using Place = EnemyTask::VolleyPlace;
  switch (spreadKind) {
    case 0: {
      if (place == Place::kLead) {
        const int centre = working;
        working = base;
        return centre;
      }
      // Mode 2 counts up along the first side and back down along the second.
      if (mode == 2) working = (working + (place == Place::kSecondSide ? 7 : 1)) & 7;
      return working;
    }
    case 1:
      working = base;
      return working;
    case 2: {
      const int variant = working;
      if (place == Place::kLead) working = base;
      return place == Place::kLead ? variant : working;
    }
    case 3:
    case 4:
      working = static_cast<int>(randomDraw & 7u);
      return working;
    default:
      return base;
  }
}

SecondBoss::SecondBoss(Enemy* taskRecord, int form) : BossBase(SecondBossList, taskRecord, form) {
  drawHalfWidth = drawHalfHeight = kDrawHalf;
  hitHalfWidth = hitHalfHeight = kHitHalf;
  classMode = kRoundHit;
  attackStarted = 0;
  punchPose = 0;
  if (form == 0) {
    // Form 0 has no named attack: its clock starts with its first attack phase.
    attackStarted = 1;
    clockArmed = 0;
  } else {
    phase = 0;
    clockArmed = 1;
    RaiseDefences();
  }
  animFrame = 0;
  dying = 0;
  defeatCountdown = 0;
  timedOut = 0;
  butterflyVariant = 0;
  if (record != nullptr) record->type = kBossRecordType;
}

void SecondBoss::BeginNamedAttack() {
  if (attackStarted != 0) return;
  attackStarted = 1;
  AnnounceNamedAttack(*this, kNamedAttackVoices[std::clamp(static_cast<int>(bossPhase), 0, 2)]);
}

int SecondBoss::Step() {
  if (record == nullptr) return 1;
  switch (bossPhase * 10 + phase) {
    case 1:
      clockArmed = 1;
      FireButterflyEmitters(1);
      break;
    case 2: FireButterflyEmitters(0); break;
    case 3: JewelStep(4, 1); break;
    case 11:
      BeginNamedAttack();
      FireButterflyEmitters(2);
      break;
    case 12: JewelStep(3, 1); break;
    case 13:
      LaunchRocketPunch();
      PunchPoseStep();
      break;
    case 21: FireButterflyEmitters(1); break;
    case 22:
      BeginNamedAttack();
      // The last form's waves wait for a frame in which the world moves.
      if (ClockStep == 1) JewelStep(8, 2);
      break;
    default: break;
  }
  CountClock();
  return 1;
}

void SecondBoss::CountClock() {
  int& t = BossPhaseTimers[std::clamp(static_cast<int>(bossPhase), 0, 3)];
  // The time-out follows the count the step began with, so a count that
  // reaches 0 raises it on the next step, as every other boss's does (the
  // first rules raised it on the step of the last count, a frame early).
  const int began = t;
  if (t != 0 && attackStarted != 0 && clockArmed != 0) t -= ClockStep;
  const int seen = PlayRulesAtLeast(1) ? began : t;
  // A running punch sequence is never cut short: the flag waits for the phase's end.
  if (seen <= 0 && !(bossPhase == 1 && phase == 3)) timedOut = 1;
}

void SecondBoss::JewelStep(int t, int kind) {
  if (childCountdown != 0) {
    childCountdown -= ClockStep;
    return;
  }
  SpawnJewelWave(t, kind);
}

void SecondBoss::SpawnJewelWave(int t, int kind) {
  const Enemy* source = BossTemplate(t);
  const int n = JewelWaveCount(Difficulty, kind);
  for (int i = 0; i < n && source != nullptr; ++i) {
    // No free record: no jewel, and the wave goes on with the next one.
    Enemy* copy = FreePoolRecord();
    if (copy == nullptr) continue;
    Enemy::Assign(copy, source);
    copy->inUse = 1;
    copy->startX += x;
    copy->startY += y;
    // A full list gives the copy back.
    if (new Jewel(copy, i, kind) == nullptr) copy->inUse = 0;
  }
  if (record != nullptr) childCountdown = CurrentPhase().childDelay;
}

void SecondBoss::LaunchRocketPunch() {
  if (record == nullptr) return;
  BulletSlot& slot = Slot(kPunchSlot);
  if (slot.fireFrame != phaseFrame || slot.shotsLeft <= 0) return;
  slot.originX += x;
  slot.originY += y;
  new RocketPunch(slot, Slot(kPunchSlot + 1), 0.0f);
  if (slot.shotsLeft != 0) slot.shotsLeft -= 1;
  slot.originX -= x;
  slot.originY -= y;
  if (slot.volleyInterval != 0 && slot.shotsLeft > 0) slot.fireFrame += slot.volleyInterval;
  RequestBossShout(boss_sound::kStrikeShout, kShoutPriority);
  RequestMenuSound(boss_sound::kLaunch, kLaunchPriority);
}

void SecondBoss::PunchPoseStep() {
  if (Slot(kPunchSlot).fireFrame - phaseFrame == kPoseLead) {
    punchPose = 1;
    animFrame = 0;
  }
  if (punchPose != 1) return;
  // The generic update puts the centre back on x, y next frame: the shift lasts this frame.
  const float shift = facing != 0 ? SecondBossPunchShift(animFrame) : -SecondBossPunchShift(animFrame);
  hitCentre.x += shift;
  hitCentre.y += shift;
}

void SecondBoss::FireButterflyEmitters(int mode) {
  if (record == nullptr) return;
  butterflyPass_ = true;
  butterflyMode_ = mode;
  workingVariant_ = butterflyVariant;
  for (int e = 0; e < kButterflyEmitters; ++e) {
    if (!FireEmitter(e, true)) continue;
    const BulletSlot& slot = Slot(2 * e);
    if (mode == 1 && slot.volleyInterval != 0 && slot.shotsLeft > 0) butterflyVariant = (butterflyVariant + 1) & 7;
  }
  butterflyPass_ = false;
}

void SecondBoss::FireVolleyBullet(int k, int fanIndex, VolleyPlace place) {
  if (!butterflyPass_) {
    EnemyTask::FireVolleyBullet(k, fanIndex, place);
    return;
  }
  const int kind = Slot(k).spreadKind;
  const uint32_t draw = ButterflySpreadIsRandom(kind) ? GameRandom.Next() : 0u;
  const int variant = ButterflyVariantFor(kind, place, butterflyMode_, butterflyVariant, workingVariant_, draw);
  FireButterfly(k, variant, butterflyMode_);
}

void SecondBoss::FireButterfly(int k, int variant, int /*mode*/) {
  if (record == nullptr || k < 0 || k + 1 >= kBulletSlots) return;
  BulletSlot& slot = Slot(k);
  const BulletSlot& changed = Slot(k + 1);
  const float keptSpeed = slot.speed;
  const float keptAcceleration = slot.acceleration;
  const int16_t keptBurst = slot.burstCount;
  const float angle = emitterAngles[k / 2];
  for (;;) {
    // A full list yields no butterfly; the counts go on.
    new ButterflyBullet(slot, changed, angle, variant, taskId);
    if (slot.shotsLeft != 0) {
      slot.shotsLeft -= 1;
      if (slot.shotsLeft == 0) break;
    }
    // A negative burst count stops the burst (it would count down for good).
    if (slot.burst == 0 || slot.burstCount <= 0) break;
    slot.speed += slot.burstSpeedStep;
    slot.acceleration += slot.burstAccelStep;
    slot.burstCount -= 1;
  }
  slot.speed = keptSpeed;
  slot.acceleration = keptAcceleration;
  slot.burstCount = keptBurst;
}
