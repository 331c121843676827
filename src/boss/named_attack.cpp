#include "boss/named_attack.h"

#include <cmath>

#include "boss/boss.h"
#include "boss/boss_sounds.h"
#include "overlay/overlay_state.h"
#include "stage/ars_magna_state.h"
#include "stage/stage_state.h"

namespace {
constexpr int kWalkPhase = 5;
constexpr float kLeftSide = 50.0f;
constexpr float kRightSide = 590.0f;
constexpr float kMiddle = 319.5f;
constexpr float kArrivalReach = 5.0f;
constexpr int kAnnouncePriority = 3;

// Stage 1's voice by form (forms 1 and 2).
constexpr int kStageOneVoices[3] = {-1, 1, 2};
}  // namespace

void AnnounceNamedAttack(BossBase& boss, int voice) {
  CutInTimer = kNamedAttackCutIn;
  RequestBossEffect(boss_sound::kNamedAttack);
  if (voice >= 0) RequestBossVoiceAt(voice, kAnnouncePriority);
  boss.RestoreDefences();
}

int BossNamedAttackVoice(int stage, int form) {
  if (form < 1 || form > 2) return -1;
  return stage == 1 ? kStageOneVoices[form] : boss_sound::kMidBossAttack;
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
