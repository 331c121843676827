// The Boss's frame step and its actions. The boss moves by its record's
// phases but chooses among them itself; each action is one phase of the
// record (see boss.h), and the pillar strikes of forms 1 and 2 run on top.
#include "boss/boss.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "boss/boss_flow.h"
#include "boss/boss_sounds.h"
#include "boss/lmd.h"
#include "boss/named_attack.h"
#include "math/angle_tables.h"
#include "math/random.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "stage/ars_magna_state.h"
#include "stage/stage_state.h"

namespace {
constexpr int kBasePhase = 0;
constexpr int kChoicePhase = 4;
constexpr int kStandPhase = 3;
constexpr int kWalkPhase = 5;
constexpr int kStunPhase = 6;
constexpr int kBladeSlot = 8;
constexpr int kChoiceFrames = 180;
constexpr int kStunFrames = 120;
constexpr int kBounceAfter = 30;
constexpr float kSpriteHalf = 64.0f;
constexpr float kHitHalf = 25.0f;
constexpr int kRoundHit = 1;
constexpr float kLeftSide = 50.0f;
constexpr float kRightSide = 590.0f;
constexpr float kMiddle = 319.5f;
constexpr float kArrivalReach = 5.0f;  // the named attack's walk has arrived this near its side
constexpr float kBounceBack = 50.0f;
constexpr float kRushReach = 10.0f;
constexpr float kReturnSpeed = 1.0f;
constexpr int kStrikeShoutChance = 5;
// Frames between pillar strikes by difficulty (Page .. King).
constexpr int kStrikeIntervals[4] = {250, 220, 200, 180};

bool ValidPhase(int p) { return p >= 0 && p < kEnemyPhases; }

// The pillar strikes of one volley of the form-2 pattern: offsets in units of
// the spread, the smallest spread, and (stage 6 Queen) a second set that an
// even GameRandom draw picks.
struct StrikeOffset {
  int8_t x;
  int8_t y;
};
struct StrikeRow {
  int stage;
  int difficulty;
  float leastSpread;
  int count;
  StrikeOffset offsets[5];
  int evenCount;  // 0: no draw; else the strikes of an even draw
  StrikeOffset evenOffsets[2];
};
constexpr StrikeRow kStrikePatterns[] = {
    {1, 1, 0.0f, 1, {{0, 0}}, 0, {}},
    {1, 2, 100.0f, 3, {{0, 0}, {-1, -1}, {1, 1}}, 0, {}},
    {1, 3, 0.0f, 5, {{0, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 0, {}},
    {1, 4, 0.0f, 5, {{0, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 0, {}},
    {6, 1, 0.0f, 1, {{0, 0}}, 0, {}},
    {6, 2, 0.0f, 1, {{0, 0}}, 0, {}},
    {6, 3, 100.0f, 3, {{0, 0}, {-1, -1}, {1, 1}}, 2, {{1, -1}, {-1, 1}}},
    {6, 4, 0.0f, 5, {{0, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 0, {}},
};

const StrikeRow& StrikePatternFor(int stage, int difficulty) {
  for (const StrikeRow& row : kStrikePatterns) {
    if (row.stage == stage && row.difficulty == difficulty) return row;
  }
  return kStrikePatterns[0];
}
}  // namespace

float StrikeSpread(float durability, int startDurability) {
  // A start of 0 (a record that began with no durability) would divide by 0.
  if (startDurability <= 0) return kFullStrikeSpread;
  return durability / (static_cast<float>(startDurability) / 150.0f) + 50.0f;
}

Boss::Boss(Enemy* taskRecord, int form) : BossBase(BossList, taskRecord, form) {
  if (record != nullptr && (StageNumber == 1 || StageNumber == 6)) {
    drawHalfWidth = drawHalfHeight = record->size * kSpriteHalf;
    hitHalfWidth = hitHalfHeight = record->size * kHitHalf;
    classMode = kRoundHit;
  }
  lastDrawnPhase = static_cast<int8_t>(phase);
  if (record != nullptr) {
    record->type = 6;
    // The entrance leads into the base pattern.
    if (form == 0) record->phases[kWalkPhase].nextPhase = kBasePhase;
  }
  phase = kWalkPhase;
  chargeActive = 0;
  killed = 0;
  chargeFlash = 64;
  counterFlash = 64;
  drawFrame = 0;
  // Form 0 keeps phase 0's slots (the task took them); the others walk in phase 5 first.
  if (record != nullptr && form != 0) SaveSlots();
  lmdInterval = kStrikeIntervals[std::clamp(Difficulty, 1, 4) - 1];
}

void Boss::RestoreSlots() {
  for (int k = 0; k < kBulletSlots; ++k) {
    BulletSlot& slot = Slot(k);
    slot.shotsLeft = savedShots[k];
    slot.fireFrame = savedFireFrames[k];
    emitterAngles[k] = 0.0f;
  }
}

void Boss::SaveSlots() {
  for (int k = 0; k < kBulletSlots; ++k) {
    const BulletSlot& slot = Slot(k);
    savedShots[k] = slot.shotsLeft;
    savedFireFrames[k] = slot.fireFrame;
  }
}

void Boss::StartPhase(int p) {
  phase = ValidPhase(p) ? p : kBasePhase;
  phaseFrame = 0;
  phaseTime = 0.0f;
  record->startX = x;
  record->startY = y;
}

void Boss::EnterPhase(int p) {
  RestoreSlots();
  StartPhase(p);
  Aim();
  SaveSlots();
}

void Boss::AdvancePhaseClock() {
  phaseFrame += ClockStep;
  phaseTime = static_cast<float>(phaseFrame) + (ClockStep == 0 ? 0.5f : 0.0f);
}

void Boss::MoveAlongAim(float d) {
  offset1X = d * aimX;
  offset1Y = d * aimY;
  offset2X = 0.0f;
  offset2Y = 0.0f;
  UpdatePosition();
}

int Boss::Step() {
  if (CutInTimer != 0 || record == nullptr) return 1;
  std::memmove(&trail[1][0], &trail[0][0], sizeof trail[0] * (kEnemyTrailLength - 1));
  trail[0][0] = x;
  trail[0][1] = y;

  if (killed != 0) {
    killed = 0;
    counterFlash = 0;
    charging = 0;
    stunWalking = 0;
    EnterPhase(kStunPhase);
    if (StageNumber == 1) RequestBossShout(boss_sound::kCountered, 2);
  } else if (phase == kBasePhase) {
    bool spent = true;
    for (int k = 0; k < kBulletSlots; k += 2) spent = spent && record->slots[kBasePhase][k].shotsLeft == 0;
    if (spent) {
      const EnemyPhase& base = record->phases[kBasePhase];
      const int next = base.nextPhase;
      if (base.charge == 0 && ValidPhase(next) && record->phases[next].charge != 0) chargeActive = 1;
      EnterPhase(kChoicePhase);
      action = kStand;
    }
  }

  const bool entrance = bossPhase == 0;
  switch (phase) {
    case kBasePhase:
      if (entrance && arrived == 0) arrived = 1;
      Advance();
      break;
    case 1:
    case 2: Rush(); break;
    case kStandPhase: SwordStand(); break;
    case kChoicePhase: ChooseAction(); break;
    case kWalkPhase:
      if (entrance) {
        EnemyTask::Update();
      } else {
        BeginNamedAttack();
      }
      break;
    case kStunPhase: CounterStun(); break;
    default: break;
  }
  if (bossPhase == 1) StrikeSingle();
  if (bossPhase == 2) StrikePattern();

  // Form 0's time does not run during its entrance.
  if (!(entrance && phase == kWalkPhase)) BossPhaseTimers[std::clamp(static_cast<int>(bossPhase), 0, 3)] -= ClockStep;
  return 1;
}

void Boss::ChooseAction() {
  if (StageNumber == 6) {
    actionFrame = kChoiceFrames;
  } else {
    actionFrame += 1;
  }
  if (actionFrame < kChoiceFrames) {
    Advance();
    return;
  }
  RestoreSlots();
  int next = kStandPhase;
  if (standNext != 0) {
    standNext = 0;
  } else {
    next = static_cast<int>(GameRandom.Next() & 1u) + 1;
    standNext = 1;
  }
  StartPhase(next);
  actionFrame = 0;
  if (next != kStandPhase) {
    EnemyPhase& rush = record->phases[next];
    rush.targetMode = 2;
    rush.targetX = ThePlayer.hitCentre->x;
    rush.targetY = ThePlayer.hitCentre->y;
    action = kRushing;
  } else if (StageNumber == 1) {
    RequestBossShout(boss_sound::kStandShout, 2);
  }
  Aim();
  SaveSlots();
}

void Boss::Rush() {
  EnemyPhase& ph = CurrentPhase();
  if (ph.childDelay != 0) SpawnChildren();
  const float t = phaseTime;
  const float d = ph.acceleration * 0.5f * t * t + ph.speed * t;
  if (action == kBase && ph.targetMode == 0) {
    offset1X = d * aimX;
    offset1Y = d * aimY;
  } else {
    // The weave's angle in one wrap: a negative or huge product stays in the table.
    const float m = ph.moveB[0] * SinTable[WrapAngleIndex(ph.moveA[0] * t)];
    offset1X = d * aimX - m * aimY;
    offset1Y = m * aimX + d * aimY;
  }
  offset2X = 0.0f;
  offset2Y = 0.0f;
  if (action == kRushing && charging == 0 &&
      ((aimX > 0.0f && offset1X > 0.0f) || (aimX < 0.0f && offset1X < 0.0f))) {
    ph.charge = 1;
    chargeActive = 1;
    charging = 1;
  }
  UpdatePosition();
  AdvancePhaseClock();

  if (action == kRushing && phaseFrame >= kBounceAfter &&
      (x <= kLeftSide || x >= kRightSide || y <= 0.0f || y >= 480.0f)) {
    action = kBase;
    ph.targetX = x < kMiddle ? kLeftSide : kRightSide;
    if (y <= 0.0f) {
      ph.targetY = y + kBounceBack;
    } else if (y >= 480.0f) {
      ph.targetY = y - kBounceBack;
    }
    // A rush that backs away first comes back at 1.0; its own speed returns on arrival.
    if (ph.speed < 0.0f) {
      savedRushSpeed = ph.speed;
      rushSpeedReplaced = 1;
      ph.speed = kReturnSpeed;
    }
    phaseFrame = 0;
    phaseTime = 0.0f;
    record->startX = x;
    record->startY = y;
    ph.targetMode = 0;
    Aim();
    ph.charge = 0;
    return;
  }
  if (action == kBase && std::fabs(x - ph.targetX) <= kRushReach && std::fabs(y - ph.targetY) <= kRushReach) {
    if (rushSpeedReplaced != 0) {
      ph.speed = savedRushSpeed;
      rushSpeedReplaced = 0;
    }
    charging = 0;
    NextAction();
  }
}

void Boss::SwordStand() {
  if (CurrentPhase().childDelay != 0) SpawnChildren();
  if (phaseFrame == Slot(kBladeSlot).fireFrame) {
    action = kSwing;
    animCounter = 0;
  }
  Advance();
  // The picture's step ends the swing (boss_draw.cpp).
  if (Slot(kBladeSlot).shotsLeft == 0 && action == kStand) NextAction();
}

void Boss::CounterStun() {
  EnemyPhase& ph = CurrentPhase();
  // The walk starts on the first step at 120 frames or more: a boss countered
  // late in its pause (already past 120) walks off at once.
  if (stunWalking == 0 && actionFrame >= kStunFrames) {
    stunWalking = 1;
    action = kBase;
    ph.targetX = facing != 0 ? kRightSide : kLeftSide;
    ph.targetY = y;
    phaseFrame = 0;
    phaseTime = 0.0f;
    record->startX = x;
    record->startY = y;
    Aim();
  } else if (stunWalking != 0) {
    const float t = phaseTime;
    MoveAlongAim((ph.speed + ph.moveP[0]) * t + ph.acceleration * 0.5f * t * t);
    AdvancePhaseClock();
  }
  if (action == kBase && std::fabs(x - ph.targetX) <= kRushReach && std::fabs(y - ph.targetY) <= kRushReach) {
    NextAction();
  }
  // Also after the choice: the pause that follows a stun is one frame short.
  actionFrame += 1;
}

void Boss::NextAction() {
  EnterPhase(kBasePhase);
  action = kBase;
  actionFrame = 0;
}

void Boss::PlaceStrike(float px, float py) { new LMD(px, py, 0); }

void Boss::StrikeSingle() {
  lmdCounter += 1;
  if (lmdCounter != lmdInterval) return;
  PlaceStrike(ThePlayer.hitCentre->x, ThePlayer.hitCentre->y);
  lmdCounter = 0;
  const uint32_t r = EffectRandom.Next();
  if (r % kStrikeShoutChance == 0 && StageNumber == 1) RequestBossShout(boss_sound::kStrikeShout, 2);
}

void Boss::StrikePattern() {
  lmdCounter += 1;
  if (lmdCounter != lmdInterval) return;
  const float px = ThePlayer.hitCentre->x;
  const float py = ThePlayer.hitCentre->y;
  const StrikeRow& row = StrikePatternFor(StageNumber, Difficulty);
  const float s = std::max(StrikeSpread(record->durability, startDurability), row.leastSpread);
  const StrikeOffset* offsets = row.offsets;
  int count = row.count;
  if (row.evenCount != 0 && (GameRandom.Next() & 1u) == 0) {
    offsets = row.evenOffsets;
    count = row.evenCount;
  }
  for (int i = 0; i < count; ++i) PlaceStrike(px + s * offsets[i].x, py + s * offsets[i].y);
  lmdCounter = 0;
  if (StageNumber == 1) {
    const uint32_t r = EffectRandom.Next();
    if (r % kStrikeShoutChance == 0) RequestBossShout(boss_sound::kPatternShout, 2);
  }
}

void Boss::BeginNamedAttack() {
  if (record == nullptr || phase != kWalkPhase) return;
  EnemyPhase& walk = CurrentPhase();
  if (actionFrame == 0) {
    action = kBase;
    // To the nearer side at its own height, immune on the way.
    walk.targetX = x < kMiddle ? kLeftSide : kRightSide;
    walk.targetY = y;
    StartPhase(kWalkPhase);
    Aim();
    RaiseDefences();
  }
  const float t = phaseTime;
  MoveAlongAim((walk.speed + walk.moveP[0]) * t + walk.acceleration * 0.5f * t * t);
  AdvancePhaseClock();
  // A pending Ars Magna holds the cut-in back: the walk goes on along its line.
  if (std::fabs(x - walk.targetX) <= kArrivalReach && std::fabs(y - walk.targetY) <= kArrivalReach &&
      ArsMagnaRequest == 0) {
    AnnounceNamedAttack(*this, BossNamedAttackVoice(StageNumber, bossPhase));
    NextAction();
  }
  actionFrame += 1;
}
