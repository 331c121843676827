// The FourthBoss's construction, its step by role, form and enemy phase, and
// the actions that touch only the boss's objects: the named attack, the
// clones and their fade, the twin's edge restart and spiral, the clock.
#include "boss/fourth_boss.h"

#include <algorithm>

#include "boss/boss_flow.h"
#include "boss/boss_services.h"
#include "boss/boss_sounds.h"
#include "boss/named_attack.h"
#include "enemy/enemy_angles.h"
#include "enemy/enemy_record.h"
#include "math/random.h"
#include "stage/explosion.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

float FourthBossGrowth = 0.0f;

namespace {
constexpr float kSpriteHalf = 64.0f;
constexpr float kHitHalf = 37.0f;
constexpr int kRoundHit = 1;
constexpr int32_t kFormTwoTwinColour = static_cast<int32_t>(0x99FFFFFFu);
constexpr int32_t kCloneColour = static_cast<int32_t>(0x77FFFFFFu);
constexpr int kCloneTemplate = 12;
constexpr float kFadeStep = 0.01f;
constexpr float kEdgeRight = 639.0f;
constexpr float kEdgeBottom = 479.0f;
constexpr int kShoutPriority = 2;
constexpr int kTwinWaitPhase = 4;
constexpr int kConvergeFrame = 100;
// The boss's voice groups: the twin's dash, its spiral, the clones' release.
constexpr int kDashVoices = 15;    // 15..18
constexpr int kSpiralVoices = 19;  // 19..22
constexpr int kCloneVoices = 23;   // 23..24

bool ValidPhase(int p) { return p >= 0 && p < kEnemyPhases; }

float Channel(uint32_t argb, int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; }
}  // namespace

FourthBoss* FourthBossMainBody() {
  if (FourthBossList == nullptr) return nullptr;
  return static_cast<FourthBoss*>(FourthBossList->First());
}

FourthBoss* FourthBossTwin() {
  FourthBoss* main = FourthBossMainBody();
  return main != nullptr ? static_cast<FourthBoss*>(FourthBossList->After(main)) : nullptr;
}

void RequestFourthBossVoice(int first, uint32_t mask) {
  const uint32_t r = EffectRandom.Next();
  RequestBossVoiceAt(first + static_cast<int>(r & mask), kShoutPriority);
}

FourthBoss::FourthBoss(Enemy* taskRecord, int form, int kind, int cloneIndex)
    : BossBase(FourthBossList, taskRecord, form) {
  drawHalfWidth = drawHalfHeight = kSpriteHalf;
  hitHalfWidth = hitHalfHeight = kHitHalf;
  classMode = kRoundHit;
  attackStarted = 0;
  counterClockwise = 0;
  voicePending = 0;
  // Form 0 has no named attack: its clock waits only for its arrival.
  clockArmed = form == 0 ? 0 : 1;
  if (form == 0) attackStarted = 1;
  if (record != nullptr) {
    record->type = static_cast<int8_t>(kind);
    // Slot 0's spin of phases 1 and 2 is the orbit's growth, not the bullets'.
    if (kind == kFourthBossMain) FourthBossGrowth = record->slots[1][0].spin;
    record->slots[1][0].spin = 0.0f;
    record->slots[2][0].spin = 0.0f;
    if (form >= 1) phase = 0;
    switch (form) {
      case 1: RaiseDefences(); break;
      case 2: {
        RaiseDefences();
        waveCounter = 0;
        float& movePA = record->slots[1][0].moveP[1];
        float& movePB = record->slots[3][0].moveP[1];
        waveMovePA = movePA;
        waveMovePB = movePB;
        movePA = 0.0f;
        movePB = 0.0f;
        record->phases[3].nextPhase = 0;
        if (kind == kFourthBossTwin) record->colour = kFormTwoTwinColour;
        break;
      }
      case 3: {
        BulletSlot& drift = record->slots[2][0];
        driftSpeed = drift.speed;
        swirlSpeed = drift.acceleration;
        drift.speed = 0.0f;
        drift.acceleration = 0.0f;
        if (kind == kFourthBossMain) {
          RaiseDefences();
          break;
        }
        record->colour = kCloneColour;
        // A clone starts at the main body.
        if (const FourthBoss* main = FourthBossMainBody(); main != nullptr && main != this) {
          record->startX = main->x;
          record->startY = main->y;
        }
        if (cloneIndex >= 1 && cloneIndex <= kFourthBossClones) {
          const CloneHeadings& headings = FourthBossCloneHeadings[cloneIndex];
          record->phases[0].targetMode = 1;
          record->phases[0].targetX = headings.first;
          Aim();
          record->phases[1].targetMode = 1;
          record->phases[1].targetX = headings.second;
        }
        break;
      }
      default: break;
    }
    // Placed at once: a body built by the flow or a clone is drawn and
    // touched where it stands from its first frame.
    UpdatePosition();
  }
  animFrame = 0;
  dying = 0;
  defeatCountdown = 0;
  startDurability = StartDurabilityOf(record);
  FourthBossFormation = 1;
  timedOut = 0;
  SpawnCursor = 0;
}

bool FourthBoss::OwnsPoolRecord() const {
  return record != nullptr && EnemyRecordPool != nullptr && record >= EnemyRecordPool &&
         record < EnemyRecordPool + kEnemyRecordPoolSize;
}

void FourthBoss::ReleasePoolRecord() {
  if (OwnsPoolRecord()) record->inUse = 0;
}

void FourthBoss::EndPhase(int p) {
  if (record == nullptr || !ValidPhase(p)) return;
  phaseFrame = TruncToInt(record->phases[p].changeValue);
}

void FourthBoss::FireMuzzles() { FireEmitters(true); }

int FourthBoss::Step() {
  if (record == nullptr) return 1;
  if (record->type == kFourthBossMain) {
    MainStep();
    CountClock();
    return 1;
  }
  if (record->type == kFourthBossTwin) return TwinStep();
  return 1;
}

void FourthBoss::MainStep() {
  const int e = phase;
  switch (bossPhase) {
    case 0:
      if (e == 3) clockArmed = 1;
      if (e >= 1 && e <= 3) FireMuzzles();
      break;
    case 1:
      if (e == 1) BeginNamedAttack();
      if (e == 1 || e == 2) OrbitMuzzle(e);
      if (e == 4 && phaseFrame == kConvergeFrame) Converge();
      break;
    case 2:
      if (e == 1) WavePhaseOne(false);
      if (e == 2) FireMuzzles();
      if (e == 3) WavePhaseThree(false);
      break;
    case 3:
      if (e == 1) {
        BeginNamedAttack();
        FireMuzzles();
        if (phaseFrame == CurrentPhase().childDelay) ReleaseClones();
      } else if (e == 2) {
        if (FourthBossFormation == 1) FireMuzzles();
      } else if (e == 3) {
        FireMuzzles();
        if (phaseFrame == 1) Swirl();
      } else if (e == 4) {
        FireMuzzles();
        Drift();
      }
      break;
    default: break;
  }
}

int FourthBoss::TwinStep() {
  const int e = phase;
  FourthBoss* main = FourthBossMainBody();
  if (main == this) main = nullptr;
  switch (bossPhase) {
    case 0:
      if (e == 1) {
        FireMuzzles();
        if (phaseFrame == 1) voicePending = 1;
      } else if (e == 2) {
        FireMuzzles();
        if (voicePending != 0) {
          RequestFourthBossVoice(kDashVoices, 3u);
          voicePending = 0;
        }
        EdgeRestart();
      }
      break;
    case 1:
      if (e == 1) FireMuzzles();
      if (e == 2) {
        FireMuzzles();
        TwinSpiral();
      }
      // Waits for the main body's convergence phase (or its next orbit).
      if (e == kTwinWaitPhase && main != nullptr && (main->phase == 4 || main->phase == 1)) {
        phaseFrame = TruncToInt(record->phases[main->PhaseIndex()].changeValue);
      }
      break;
    case 2:
      if (e == 1) WavePhaseOne(true);
      if (e == 2) FireMuzzles();
      if (e == 3) WavePhaseThree(true);
      // Both bodies wait in phase 4 for each other; the twin lets both go.
      if (e == kTwinWaitPhase && main != nullptr && main->phase == kTwinWaitPhase) {
        main->EndPhase(kTwinWaitPhase);
        EndPhase(e);
      }
      break;
    case 3:
      if (e == 0) FireMuzzles();
      if (e == 1 && FourthBossFormation == 1) FireMuzzles();
      if (e == 2) {
        FireMuzzles();
        return Fade();
      }
      break;
    default: break;
  }
  return 1;
}

void FourthBoss::BeginNamedAttack() {
  if (attackStarted != 0) return;
  // Voices 1 to 3 name the attacks of forms 1 to 3.
  const int voice = bossPhase >= 1 && bossPhase <= 3 ? bossPhase : -1;
  AnnounceNamedAttack(*this, voice);
  attackStarted = 1;
  // The twin of forms 1 and 2 waited with its defences raised too (form 0's
  // never raised them, form 3's second object is a clone).
  if (bossPhase == 1 || bossPhase == 2) {
    FourthBoss* twin = FourthBossTwin();
    if (twin != nullptr && twin != this) twin->RestoreDefences();
  }
}

void FourthBoss::ReleaseClones() {
  Enemy* source = BossTemplate(kCloneTemplate);
  for (int k = 1; k <= kFourthBossClones && source != nullptr; ++k) {
    // With the pool used up the clone is left out; with the list full its copy goes back.
    Enemy* copy = FreePoolRecord();
    if (copy == nullptr) continue;
    Enemy::Assign(copy, source);
    copy->inUse = 1;
    if (new FourthBoss(copy, 3, kFourthBossTwin, k) == nullptr) copy->inUse = 0;
  }
  RequestFourthBossVoice(kCloneVoices, 1u);
  FourthBossFormation = 1;
}

int FourthBoss::Fade() {
  const auto argb = static_cast<uint32_t>(record->colour);
  const float alpha = Channel(argb, 24) - kFadeStep;
  record->colour = static_cast<int32_t>(EffectColour(alpha, Channel(argb, 16), Channel(argb, 8), Channel(argb, 0)));
  if (alpha >= 0.0f) return 1;
  ReleasePoolRecord();
  return 0;
}

void FourthBoss::EdgeRestart() {
  if (!(x >= kEdgeRight || x <= 0.0f || y >= kEdgeBottom || y <= 0.0f)) return;
  const int p = PhaseIndex();
  // The volleys keep their rhythm across the restart.
  for (BulletSlot& slot : record->slots[p]) {
    const int v = slot.volleyInterval;
    if (v != 0) slot.fireFrame = v - phaseFrame % v;
  }
  EnemyPhase& ph = CurrentPhase();
  // The new leg starts at the speed reached.
  if (ph.acceleration != 0.0f) ph.speed += phaseTime * ph.acceleration;
  phaseTime = 1.0f;
  phaseFrame = 1;
  record->startX = x;
  record->startY = y;
  if (ph.changeCondition == 1) ph.changeValue = std::max(0.0f, ph.changeValue - static_cast<float>(ph.roundTrip));
  Aim();
}

void FourthBoss::TwinSpiral() {
  EnemyPhase& ph = CurrentPhase();
  ph.moveA[0] += FourthBossGrowth;
  ph.moveB[0] += FourthBossGrowth;
  FourthBoss* main = FourthBossMainBody();
  if (ph.changeCondition == 1 && phaseFrame + 1 == TruncToInt(ph.changeValue) && main != nullptr && main != this &&
      main->phase == 3) {
    main->EndPhase(3);
  }
  if (phaseFrame == 2) RequestFourthBossVoice(kSpiralVoices, 3u);
}

void FourthBoss::CountClock() {
  int& t = BossPhaseTimers[std::clamp(static_cast<int>(bossPhase), 0, 3)];
  // No enemy phase is exempt: the first step on an empty clock ends the form.
  if (t <= 0) {
    timedOut = 1;
  } else if (attackStarted != 0 && clockArmed != 0) {
    t -= ClockStep;
  }
}

void StepFourthBossDrawStates() {
  if (FourthBossList == nullptr) return;
  for (Task* task = FourthBossList->First(); task != nullptr; task = FourthBossList->After(task)) {
    static_cast<FourthBoss*>(task)->StepDrawState();
  }
}
