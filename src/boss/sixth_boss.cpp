// The final boss's construction, its step and the scripts of its four forms,
// its emitters (form 3's lances aim below and speed up volley by volley) and
// its named attack.
#include "boss/sixth_boss.h"

#include <cmath>

#include "boss/boss_flow.h"
#include "boss/boss_sounds.h"
#include "boss/named_attack.h"
#include "enemy/enemy_angles.h"
#include "enemy/lance.h"
#include "enemy/pattern_bullets.h"
#include "math/random.h"
#include "player/player_record.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"

namespace {
constexpr int kCharacterType = 8;  // the generic update neither fires nor spawns for it
constexpr int kCopyType = 7;       // the generic update fires the copy's emitters
constexpr float kHalfSprite = 64.0f;
constexpr float kHitHalfWidth = 20.0f;
constexpr float kHitHalfHeight = 45.0f;
constexpr int kLanceClass = 7;
constexpr float kLeftStation = 60.0f;
constexpr float kRightStation = 580.0f;
constexpr float kMiddleLine = 340.0f;
constexpr float kBandTop = 30.0f;
constexpr float kBandBottom = 450.0f;
constexpr float kFallbackHeight = 240.0f;
// The 640 by 480 screen with a margin of 100 on every side; a charge of form 0 must clear it
// before it is relocated.
constexpr float kAreaLeft = -100.0f, kAreaRight = 739.0f, kAreaTop = -100.0f, kAreaBottom = 579.0f;
constexpr int kLeavingAfterA = 30;
constexpr int kLeavingAfterB = 5;
constexpr float kStopNear = 150.0f;
constexpr int kStopPhase = 5;
constexpr int kPassPhase = 2;
constexpr int kCloakLead = 80;
constexpr int kCloakChannel = 29;
constexpr int kBlackHoleChannel = 32;
constexpr int kBlackHolesAt = 50;
constexpr int kPoseTurnLead = 16;
// Index i here is also the index into savedLanceSpeeds, so the two must keep the same order.
constexpr int kLanceSlots[4] = {2, 4, 6, 8};
constexpr int kLanceSpeedDivisor = 15;
}  // namespace

SixthBoss::SixthBoss(Enemy* rec, int form) : BossBase(SixthBossList, rec, form) {
  drawHalfWidth = kHalfSprite;
  drawHalfHeight = kHalfSprite;
  hitHalfWidth = kHitHalfWidth;
  hitHalfHeight = kHitHalfHeight;
  classMode = 0;
  // Every trail entry starts on the boss's first place, so afterimages of a
  // boss that never stepped (a small copy) stand on it.
  for (QuadStore& q : trailQuads) SetCentredCorners(q.Get(), x, y, kHalfSprite, kHalfSprite);
  SpawnCursor = 0;
  if (record == nullptr) return;
  // A copy leaves before the clock, the phase and the defences are touched, and Step does nothing
  // for it either.
  if (form == kSixthBossCopyForm) {
    record->type = kCopyType;
    return;
  }
  record->type = kCharacterType;
  // CountTime needs both attackStarted and clockArmed. Form 0 has no named attack, so it starts
  // with the first set and arms the clock in phase 1; the other main forms arm it here and wait
  // for BeginNamedAttack.
  if (form == 0) {
    passesLeft = Difficulty + 2;
    attackStarted = 1;
    return;
  }
  clockArmed = 1;
  phase = 0;
  RaiseDefences();
  if (form == 2) lineToggle = static_cast<int32_t>(GameRandom.Next() % 2u);
  if (form == 3) {
    for (int s : kLanceSlots) record->slots[3][s].bulletClass = kLanceClass;
    // Stored before anything reads them: phase 2 restores the stop distance
    // and phase 1's end the lance speeds.
    savedStopDistance = record->phases[2].stopDistance;
    for (int i = 0; i < 4; ++i) savedLanceSpeeds[i] = record->slots[1][kLanceSlots[i]].speed;
  }
}

SixthBoss::~SixthBoss() {
  // A copy's record came from the pool: it goes back however the copy ends.
  if (bossPhase == kSixthBossCopyForm && record != nullptr) record->inUse = 0;
}

int SixthBoss::Step() {
  if (bossPhase == kSixthBossCopyForm || record == nullptr) return 1;
  // Shifts from the oldest entry down, so each quad is copied before it is overwritten; the other
  // direction would fill the trail with one quad.
  for (int i = kSixthBossTrail - 1; i > 0; --i) trailQuads[i] = trailQuads[i - 1];
  trailQuads[0] = drawQuad;
  switch (bossPhase) {
    case 0: FormZero(); break;
    case 1: FormOne(); break;
    case 2: FormTwo(); break;
    case 3: FormThree(); break;
    default: break;
  }
  RainDebris();
  CountTime();
  return 1;
}

// Runs the form's own timer down while the attack is on. The zero test comes first, so the
// time-out is raised on the step after the one that reaches 0, and a timer already at 0 times out
// even with the clock unarmed.
void SixthBoss::CountTime() {
  const int f = bossPhase >= 0 && bossPhase <= 3 ? bossPhase : 0;
  int& t = BossPhaseTimers[f];
  if (t == 0) {
    timedOut = 1;
  } else if (attackStarted != 0 && clockArmed != 0) {
    t -= ClockStep;
  }
}

// ---- Form scripts ----
//
// Each step reads the phase frame as it stands: an action that moves it on
// (a relocation, a leaving test) changes what the later ones of the step see.

void SixthBoss::FormZero() {
  const int p = PhaseIndex();
  const int e = TruncToInt(CurrentPhase().changeValue);
  switch (p) {
    case 1:
      clockArmed = 1;
      if (phaseFrame == 1) SetPose(0);
      FireFormEmitters();
      // Refills the passes on the phase's last frame, so the first frame of phase 2 recognises its
      // opening pass by the full count.
      if (phaseFrame == e) passesLeft = Difficulty + 2;
      break;
    case 2: {
      // Relocate also sets the phase frame back to 1, but it lowers passesLeft, so later passes
      // keep their aim as Aim left it.
      if (phaseFrame == 1 && passesLeft == Difficulty + 2) {
        // The first pass leads away from the phase's target.
        aimX = -aimX;
        aimY = -aimY;
        SetPose(1);
        RequestSixthBossVoice(15, 16, 1);
      }
      const QuadPoint* q = drawQuad.points;
      // The picture must be wholly outside the area on one side. Relocating before the emitters
      // run lets them see the restarted phase frame and the shifted fire frames.
      if (q[0].x >= kAreaRight || q[1].x <= kAreaLeft || q[0].y >= kAreaBottom || q[2].y <= kAreaTop) Relocate();
      FireFormEmitters();
      break;
    }
    case 3:
      if (phaseFrame == 1) {
        SetPose(2);
        RequestSixthBossVoice(19, 20, 2);
      }
      PillarsByQuadrant(1);
      FireFormEmitters();
      break;
    case 5:
      if (phaseFrame == 1) SetPose(0);
      // Undoes what the last relocation wrote. The record is the stage's template, so the enabled
      // phase and the stop distance would otherwise carry over into the next round.
      if (phaseFrame == e) {
        record->phases[kStopPhase].enabled = 0;
        record->phases[kPassPhase].stopDistance = 0.0f;
      }
      break;
    case 6:
      if (phaseFrame == 1) SetPose(2);
      PillarsByQuadrant(0);
      break;
    default: break;
  }
}

void RequestSixthBossVoice(int first, int last, int priority) {
  // Drawn whether or not the request is written.
  const uint32_t r = EffectRandom.Next();
  // Both ends are included: for 23 to 25 the range is 3, and a draw of 7 gives 23 + 1 = 24.
  RequestBossVoiceAt(first + static_cast<int>(r % static_cast<uint32_t>(last - first + 1)), priority);
}

void RequestSixthBossVoiceHalfTheTime(int first, int last, int priority) {
  if ((EffectRandom.Next() & 1u) != 0) RequestSixthBossVoice(first, last, priority);
}

// The screen's centre splits it into quadrants, so two distances are enough to compare. At (500,
// 400) the bottom is 80 away and the right edge 140, so the bottom wins.
SixthBossEdge NearestEdge(float px, float py) {
  if (px >= 320.0f && py >= 240.0f) return 480.0f - py <= 640.0f - px ? SixthBossEdge::kBottom : SixthBossEdge::kRight;
  if (px >= 320.0f) return py <= 640.0f - px ? SixthBossEdge::kTop : SixthBossEdge::kRight;
  if (py >= 240.0f) return 480.0f - py <= px ? SixthBossEdge::kBottom : SixthBossEdge::kLeft;
  return py <= px ? SixthBossEdge::kTop : SixthBossEdge::kLeft;
}

// Starts the next pass just outside the edge nearest the player, level with her on the other axis.
// With a half width of 64 the right edge gives x = 703, so the picture's left side touches the
// screen's last column.
void SixthBoss::Relocate() {
  const float px = ThePlayer.position->x;
  const float py = ThePlayer.position->y;
  switch (NearestEdge(px, py)) {
    case SixthBossEdge::kRight:
      x = 639.0f + drawHalfWidth;
      y = py;
      break;
    case SixthBossEdge::kLeft:
      x = -drawHalfWidth;
      y = py;
      break;
    case SixthBossEdge::kBottom:
      x = px;
      y = 479.0f + drawHalfHeight;
      break;
    case SixthBossEdge::kTop:
      x = px;
      y = -drawHalfHeight;
      break;
  }
  record->startX = x;
  record->startY = y;
  const int p = PhaseIndex();
  // Fire frames count from the phase's start, which moves to now. A repeating slot due at frame
  // 130 when the phase frame is 120 becomes due at 10; an overdue one is set to 1. This must run
  // before phaseFrame is reset.
  for (BulletSlot& slot : record->slots[p]) {
    if (slot.volleyInterval == 0) continue;
    slot.fireFrame -= phaseFrame;
    if (slot.fireFrame <= 0) slot.fireFrame = 1;
  }
  phaseTime = 1.0f;
  phaseFrame = 1;
  Aim();
  EnemyPhase& ph = record->phases[p];
  // Written into the record, so each pass flies faster than the one before by the phase's
  // acceleration.
  ph.speed += ph.acceleration;
  passesLeft -= 1;
  // With Difficulty 1 the count starts at 3, so the third relocation opens the stop phase and
  // makes that pass stop near her.
  if (passesLeft < 1) {
    record->phases[kStopPhase].enabled = 1;
    record->phases[kPassPhase].stopDistance = kStopNear;
  }
}

// Picks the station on the boss's own side: x = 340 or less goes to 60, more to 580. The height is
// kept inside the band from 30 to 450 and becomes 240 outside it. Aim comes last because it
// follows from the new target.
void SixthBoss::StationSetUp() {
  EnemyPhase& ph = CurrentPhase();
  ph.targetX = x <= kMiddleLine ? kLeftStation : kRightStation;
  ph.targetY = y >= kBandTop && y <= kBandBottom ? y : kFallbackHeight;
  ph.targetMode = 0;
  Aim();
}

// Above or below the band counts at once. The sides count after frame 30, and just the side the
// aim points to, so a boss that starts beyond one station and flies inward is not stopped there.
bool SixthBoss::LeavingTestA() const {
  if (y < kBandTop || y > kBandBottom) return true;
  if (phaseFrame <= kLeavingAfterA) return false;
  return aimX > 0.0f ? x > kRightStation : x < kLeftStation;
}

// Judges direction by the movement since trail[0], not by the aim. A line counts when the boss is
// past it and moving outward; no movement counts as left and as down.
bool SixthBoss::LeavingTestB() const {
  const float dx = x - trail[0][0];
  const float dy = y - trail[0][1];
  return (dx > 0.0f && x > kRightStation) || (dx <= 0.0f && x < kLeftStation) || (dy >= 0.0f && y > kBandBottom) ||
         (dy < 0.0f && y < kBandTop);
}

void SixthBoss::FormOne() {
  switch (PhaseIndex()) {
    case 0:
      if (phaseFrame == 1) StationSetUp();
      break;
    case 1:
      BeginNamedAttack();
      FireFormEmitters();
      break;
    case 2:
      PillarHexagon();
      FireFormEmitters();
      if (phaseFrame == 1) SetPose(2);
      break;
    case 3:
      // Jumping to the change frame cuts the phase short. It happens before the emitters and the
      // frame 1 test, so both see the moved frame.
      if (LeavingTestA()) phaseFrame = TruncToInt(CurrentPhase().changeValue);
      FireFormEmitters();
      if (phaseFrame == 1) {
        SetPose(1);
        RequestSixthBossVoice(15, 16, 1);
      }
      break;
    case 4:
      if (phaseFrame == 1) StationSetUp();
      FireFormEmitters();
      if (phaseFrame == 1) SetPose(0);
      break;
    default: break;
  }
}

void SixthBoss::FormTwo() {
  const int e = TruncToInt(CurrentPhase().changeValue);
  switch (PhaseIndex()) {
    case 0:
      if (phaseFrame == 1) StationSetUp();
      break;
    case 1:
      BeginNamedAttack();
      FireFormEmitters();
      // With a change frame of 400 the cloak starts at frame 320. It stays on through the
      // following phases until phase 4 clears cloaking on its first frame.
      if (phaseFrame == e - kCloakLead) {
        cloaking = 1;
        cloakShift = 10.0f;
        cloakDraw = 1;
        RequestMenuSound(kCloakChannel, 1);
      }
      if (phaseFrame == 1) SetPose(2);
      break;
    case 2:
      FireFormEmitters();
      if (LeavingTestA()) phaseFrame = e;
      if (phaseFrame == 1) {
        SetPose(1);
        RequestSixthBossVoice(15, 16, 1);
      }
      break;
    case 3:
      FireFormEmitters();
      if (phaseFrame == 1) {
        StationSetUp();
        SetPose(0);
      }
      break;
    case 4:
      FireFormEmitters();
      PillarCross(1);
      if (phaseFrame == 1) {
        RequestSixthBossVoice(19, 20, 2);
        cloaking = 0;
        SetPose(2);
      }
      break;
    case 6:
      PillarCross(0);
      if (phaseFrame == 1) SetPose(2);
      break;
    default: break;
  }
}

void SixthBoss::FormThree() {
  const int e = TruncToInt(CurrentPhase().changeValue);
  switch (PhaseIndex()) {
    case 0:
      // This phase waits on the animation: the arrival starts pose 12, and the phase is sent to
      // its end once the pose has become 3.
      if (warpArrived != 0) {
        SetPose(12);
        warpArrived = 0;
      }
      if (pose == 3) phaseFrame = e;
      break;
    case 1:
      BeginNamedAttack();
      FireFormEmitters();
      ScatterFeathers();
      // FireFormEmitters raises these speeds in the record volley by volley. Without the reset,
      // the next round would save the raised speed as its base.
      if (phaseFrame == e) {
        for (int i = 0; i < 4; ++i) record->slots[1][kLanceSlots[i]].speed = savedLanceSpeeds[i];
      }
      break;
    case 2:
      if (phaseFrame > kLeavingAfterB && LeavingTestB()) {
        phaseFrame = e;
        SetPose(3);
        record->phases[2].stopDistance = savedStopDistance;
      }
      FireFormEmitters();
      if (phaseFrame == 1) {
        SetPose(4);
        RequestSixthBossVoiceHalfTheTime(17, 18, 2);
        // Saved before the coin toss may zero it; the leaving test above and the start of phase 5
        // put it back, or one straight charge would make the later ones straight too.
        savedStopDistance = record->phases[2].stopDistance;
        // Half the charges run straight through, without stopping near her.
        if ((GameRandom.Next() & 1u) != 0) record->phases[2].stopDistance = 0.0f;
      }
      FireFormEmitters();
      ScatterFeathers();
      break;
    case 3:
      FireFormEmitters();
      if (phaseFrame == 1) {
        SetPose(9);
        ChooseLancePattern(0);
        RequestSixthBossVoiceHalfTheTime(23, 25, 2);
      }
      FireLances();
      // Lowers the arm when the last lance is thrown and the throwing pose is reached; -1 marks
      // the pattern as finished.
      if (lancesLeft == 0 && pose == 10) {
        lancesLeft = -1;
        SetPose(11);
      }
      ScatterFeathers();
      break;
    case 4:
      if (phaseFrame == kBlackHolesAt) {
        SummonBlackHoles();
        RequestMenuSound(kBlackHoleChannel, 1);
      }
      FireFormEmitters();
      if (phaseFrame == 1) {
        SetPose(6);
        RequestSixthBossVoiceHalfTheTime(26, 28, 2);
      }
      if (phaseFrame == e - kPoseTurnLead) SetPose(8);
      ScatterFeathers();
      break;
    case 5:
      if (phaseFrame == 1) {
        RequestSixthBossVoiceHalfTheTime(21, 22, 2);
        // PillarRings starts from a fresh count each time the phase is entered.
        ringCount = 0.0f;
        SetPose(5);
        record->phases[2].stopDistance = savedStopDistance;
      }
      PillarRings();
      ScatterFeathers();
      break;
    case 6:
      FireFormEmitters();
      if (phaseFrame == 1) {
        SetPose(9);
        ChooseLancePattern(1);
      }
      FireLances();
      if (phaseFrame == e - kPoseTurnLead) SetPose(11);
      ScatterFeathers();
      break;
    default: break;
  }
}

// ---- Emitters ----

void SixthBoss::FireFormEmitters() {
  if (record == nullptr) return;
  const int p = PhaseIndex();
  const bool lancePhase = bossPhase == 3 && p == 1;
  // The fire frames before the volley, compared afterwards to tell which slots moved on.
  int32_t before[4] = {};
  if (lancePhase) {
    const float px = ThePlayer.position->x;
    const float py = ThePlayer.position->y;
    for (int i = 0; i < 4; ++i) {
      BulletSlot& slot = record->slots[1][kLanceSlots[i]];
      before[i] = slot.fireFrame;
      // The slot's first volley of the phase aims its lances at her from below the boss.
      if (slot.fireFrame != phaseFrame || slot.shotsLeft != savedShots[kLanceSlots[i]]) continue;
      // Taken on the first volley, before any speed-up, so phase 1 can restore it at its end.
      savedLanceSpeeds[i] = slot.speed;
      float heading = 0.0f;
      // On the very same spot there is no direction, and the heading stays 0. Otherwise the half
      // turn reverses the angle from her to the boss: -90 becomes 90.
      if (x != px || y != py) {
        heading = Atan2Tenths(y - py, x - px) / 10.0f + 180.0f;
        if (heading < 0.0f) heading += 360.0f;
        if (heading > 360.0f) heading -= 360.0f;
      }
      // For these slots targetX carries a heading in degrees, not a screen position.
      slot.targetX = heading;
    }
  }
  // Form 0 and form 3 outside phase 1 keep slot 8 as the clock of their strikes and lances.
  const bool allFive = bossPhase == 1 || bossPhase == 2 || lancePhase;
  FireEmitterRange(true, allFive ? kEnemyEmitters : kEnemyEmitters - 1);
  if (!lancePhase) return;
  for (int i = 0; i < 4; ++i) {
    BulletSlot& slot = record->slots[1][kLanceSlots[i]];
    // A volley that moved the fire frame on also turned the emitter: later volleys fly faster.
    if (slot.fireFrame == before[i]) continue;
    // Each of the two moves of kind 1 adds a fifteenth, so a speed of 15 becomes 16, or about
    // 17.07 when both are of that kind.
    for (int c = 0; c < 2; ++c) {
      if (slot.moveKind[c] == 1) slot.speed += slot.speed / static_cast<float>(kLanceSpeedDivisor);
    }
  }
}

void SixthBoss::MakeBullet(const BulletSlot& fired, const BulletSlot& changed, float emitterAngle, int fanIndex) {
  // The class of the fired slot decides, not that of the changed one; a lance takes no fan index.
  if (fired.bulletClass == kLanceClass) {
    new Lance(fired, changed, emitterAngle);
  } else {
    EnemyTask::MakeBullet(fired, changed, emitterAngle, fanIndex);
  }
}

void SixthBoss::BeginNamedAttack() {
  // The flag keeps later frames of the phase from announcing again, and setting it also lets
  // CountTime run.
  if (attackStarted != 0) return;
  attackStarted = 1;
  AnnounceNamedAttack(*this, bossPhase >= 1 && bossPhase <= 3 ? bossPhase : -1);
}

bool SixthBoss::StrikeDue() { return record != nullptr && Slot(8).fireFrame == phaseFrame; }

Task* FirstBossForm(const TaskList* list) {
  // The list must hold bosses, since each task is cast without a check. A list of copies alone
  // also gives null.
  if (list == nullptr) return nullptr;
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    if (static_cast<const BossBase*>(task)->bossPhase != kSixthBossCopyForm) return task;
  }
  return nullptr;
}
