// The ThirdBoss's construction, frame step, warp and anchor charge.
#include "boss/third_boss.h"

#include <algorithm>
#include <cmath>

#include "boss/boss_flow.h"
#include "boss/boss_sounds.h"
#include "boss/named_attack.h"
#include "enemy/enemy_record.h"
#include "math/random.h"
#include "player/player_record.h"
#include "stage/markers.h"
#include "stage/play_rules.h"
#include "stage/stage_state.h"

namespace {
constexpr float kDrawHalf = 64.0f;
constexpr float kHitHalf = 37.0f;
constexpr int kRoundHit = 1;
constexpr int kBossRecordType = 6;
constexpr int kChargePhase = 2;
constexpr int kFormOneAnchor = 8;
constexpr int kFormTwoAnchor = 9;
constexpr int8_t kAnchorKindZeroType = 7;
constexpr int8_t kAnchorKindOneType = 8;
constexpr int kNoSecondCharge = 10000;
constexpr int kShotDelay = 4;
constexpr int kShoutPriority = 2;
constexpr float kOffScreen = -60.0f;
constexpr int kExtraLead = 240;
constexpr int kNamedAttackVoices[3] = {-1, 1, 2};
constexpr int kStationChoices[4] = {5, 7, 9, 9};
constexpr int kDecoys[4] = {1, 3, 4, 5};
constexpr int kExtras[4] = {0, 2, 4, 5};
// The warp picture: the portal's texture kind, and the effect kinds of the boss's warp and of a decoy.
constexpr int kPortalTexture = 1;
constexpr int kWarpVanishMode = 0;
constexpr int kWarpAppearMode = 2;
constexpr int kBossWarpEffect = 5;
constexpr int kDecoyEffect = 6;

int DifficultyRow(int difficulty) { return difficulty >= 1 && difficulty <= 4 ? difficulty - 1 : 0; }

// The extra enemy's template by the station's row: y 80, 240 or 400.
int ExtraTemplateFor(const ThirdBossStation& s) { return s.y < 160.0f ? 2 : (s.y < 320.0f ? 3 : 4); }

float WithSign(float magnitude, bool negative) {
  const float m = std::fabs(magnitude);
  return negative ? -m : m;
}
}  // namespace

const ThirdBossStation ThirdBossStations[kThirdBossStationCount] = {
    {550, 80}, {550, 400}, {90, 80}, {90, 400}, {320, 240}, {320, 80}, {320, 400}, {90, 240}, {550, 240}};
const int8_t ThirdBossBodyFrames[4] = {0, 1, 2, 1};
const int8_t ThirdBossSummonFrames[14] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 9};

int ThirdBossStationChoices(int difficulty) { return kStationChoices[DifficultyRow(difficulty)]; }
int ThirdBossDecoys(int difficulty) { return kDecoys[DifficultyRow(difficulty)]; }
int ThirdBossExtras(int difficulty) { return kExtras[DifficultyRow(difficulty)]; }

ThirdBoss::ThirdBoss(Enemy* taskRecord, int form) : BossBase(ThirdBossList, taskRecord, form) {
  drawHalfWidth = drawHalfHeight = kDrawHalf;
  hitHalfWidth = hitHalfHeight = kHitHalf;
  classMode = kRoundHit;
  attackStarted = 0;
  pose = kNormal;
  if (form == 0) {
    clockArmed = 0;
    attackStarted = 1;
  } else {
    clockArmed = 1;
    phase = 0;
    RaiseDefences();
    // Phase 2's children are the form's anchors: kind 0 in form 1, kind 1 in form 2.
    const int t = form == 1 ? kFormOneAnchor : kFormTwoAnchor;
    if (record != nullptr) record->phases[kChargePhase].childTemplate = static_cast<int8_t>(t);
    if (Enemy* anchor = BossTemplate(t)) anchor->type = form == 1 ? kAnchorKindZeroType : kAnchorKindOneType;
  }
  animFrame = 0;
  dying = 0;
  defeatCountdown = 0;
  if (record != nullptr) record->type = kBossRecordType;
  away = 0;
  rearmChildDelay = 0;
  timedOut = 0;
  // The spawner rescans the stage's table from its start.
  SpawnCursor = 0;
}

void ThirdBoss::BeginNamedAttack() {
  if (attackStarted != 0) return;
  attackStarted = 1;
  AnnounceNamedAttack(*this, kNamedAttackVoices[std::clamp(static_cast<int>(bossPhase), 0, 2)]);
}

int ThirdBoss::Step() {
  if (record == nullptr) return 1;
  if (bossPhase == 0) {
    if (phase == 0 || phase == 1) WarpCheck(phase);
    if (phase == 2) clockArmed = 1;
  } else if (bossPhase == 1 || bossPhase == 2) {
    if (phase == 1) WarpCheck(1);
    if (phase == kChargePhase) AnchorCharge();
    if (phase == 3) {
      BeginNamedAttack();
      if (pose == kNormal) pose = kSummon;
    }
  }
  CountClock();
  return 1;
}

void ThirdBoss::CountClock() {
  int& t = BossPhaseTimers[std::clamp(static_cast<int>(bossPhase), 0, 3)];
  // The time-out follows the count the step began with, so a count that
  // reaches 0 raises it on the next step, as every other boss's does (the
  // first rules raised it on the step of the last count, a frame early).
  const int began = t;
  if (t != 0 && attackStarted != 0 && clockArmed != 0) t -= ClockStep;
  const int seen = PlayRulesAtLeast(1) ? began : t;
  // A running warp phase is never cut short.
  if (seen <= 0 && phase != 1) timedOut = 1;
}

void ThirdBoss::WarpCheck(int p) {
  const float d = record->phases[p].changeValue - phaseTime;
  if (d == 241.0f || d == 121.0f || d == 1.0f) Warp(static_cast<int>(d));
}

void ThirdBoss::AnchorCharge() {
  if (rearmChildDelay != 0) {
    // One charge a visit of the phase: the record's children release no second anchor.
    childCountdown = kNoSecondCharge;
    rearmChildDelay = 0;
  }
  BulletSlot& shot = Slot(0);
  if (childCountdown == 1) {
    const float px = ThePlayer.position->x;
    const float py = ThePlayer.position->y;
    const bool left = facing != 0;
    if (Enemy* anchor = BossTemplate(bossPhase == 1 ? kFormOneAnchor : kFormTwoAnchor)) {
      EnemyPhase& first = anchor->phases[0];
      first.targetMode = 0;
      first.targetX = px;
      first.targetY = py;
      anchor->startX = WithSign(anchor->startX, left);
    }
    shot.targetMode = 0;
    shot.targetX = px;
    shot.targetY = py;
    shot.originX = WithSign(shot.originX, left);
  }
  if (childCountdown == 0) {
    pose = kAttack;
    rearmChildDelay = 1;
    // The generic update fires it four frames on.
    shot.fireFrame = phaseFrame + kShotDelay;
    RequestBossShout(bossPhase == 1 ? boss_sound::kStandShout : boss_sound::kStrikeShout, kShoutPriority);
  }
  if (bossPhase == 2 && shot.fireFrame == 0) RequestBossEffect(boss_sound::kStageAttack);
}

int ThirdBoss::DrawFreeStation(const int* taken, int count) {
  const int choices = ThirdBossStationChoices(Difficulty);
  for (;;) {
    const int s = static_cast<int>(GameRandom.Next() % static_cast<uint32_t>(choices));
    if (s == station) continue;
    if (std::find(taken, taken + count, s) == taken + count) return s;
  }
}

void ThirdBoss::Warp(int countdown) {
  if (away == 0) {
    Vanish();
    return;
  }
  if (countdown == 121) {
    RequestBossEffect(boss_sound::kStrike);
    if (bossPhase != 1) return;
    // Decoys never share a station with each other or with the boss's return.
    const int n = std::min(ThirdBossDecoys(Difficulty), ThirdBossStationChoices(Difficulty) - 1);
    int taken[kThirdBossStationCount] = {};
    for (int i = 0; i < n; ++i) {
      taken[i] = DrawFreeStation(taken, i);
      const ThirdBossStation& s = ThirdBossStations[taken[i]];
      new WarpAnime(s.x, s.y, kPortalTexture, drawHalfWidth, drawHalfHeight, kWarpAppearMode, kDecoyEffect, 0.0f,
                    0.0f);
    }
    return;
  }
  if (countdown == 1 || countdown == 241) Reappear();
}

void ThirdBoss::Vanish() {
  savedHitHalf[0] = hitHalfWidth;
  savedHitHalf[1] = hitHalfHeight;
  hitHalfWidth = 0.0f;
  hitHalfHeight = 0.0f;
  away = 1;
  record->startX = kOffScreen;
  record->startY = kOffScreen;
  RequestBossEffect(boss_sound::kStrike);
  if (attackStarted != 0 && clockArmed != 0) RequestBossShout(boss_sound::kChargeShout, kShoutPriority);
  station = static_cast<int>(GameRandom.Next() % static_cast<uint32_t>(ThirdBossStationChoices(Difficulty)));
  appearPoint[0] = ThirdBossStations[station].x;
  appearPoint[1] = ThirdBossStations[station].y;
  new WarpAnime(x, y, kPortalTexture, drawHalfWidth, drawHalfHeight, kWarpVanishMode, kBossWarpEffect,
                appearPoint[0], appearPoint[1]);
  if (bossPhase != 2) return;
  // Form 2 leaves enemies at other stations; the spawner brings them in
  // through a portal 120 frames before their frame.
  const int n = std::min(ThirdBossExtras(Difficulty), ThirdBossStationChoices(Difficulty) - 1);
  int taken[kThirdBossStationCount] = {};
  for (int i = 0; i < n; ++i) {
    taken[i] = DrawFreeStation(taken, i);
    const ThirdBossStation& s = ThirdBossStations[taken[i]];
    const Enemy* source = BossTemplate(ExtraTemplateFor(s));
    // No free record: that enemy is skipped, the others still come.
    Enemy* extra = source != nullptr ? FreePoolRecord() : nullptr;
    if (extra == nullptr) continue;
    Enemy::Assign(extra, source);
    extra->startX = s.x;
    extra->startY = s.y;
    extra->inUse = 1;
    extra->spawnFrame = StageFrame + kExtraLead;
  }
}

void ThirdBoss::Reappear() {
  hitHalfWidth = savedHitHalf[0];
  hitHalfHeight = savedHitHalf[1];
  away = 0;
  record->startX = appearPoint[0];
  record->startY = appearPoint[1];
  x = appearPoint[0];
  y = appearPoint[1];
  SetCentredCorners(drawQuad.Get(), x, y, drawHalfWidth, drawHalfHeight);
  hitCentre = {x, y};
  SetCentredCorners(hitQuad.Get(), x, y, hitHalfWidth, hitHalfHeight);
}
