/*
 * Runs the announce on a boss through global timer and sound requests, and picks its voice by
 * stage and form.
 */
#include "boss/named_attack.h"

#include "boss/boss_base.h"
#include "boss/boss_sounds.h"
#include "overlay/overlay_state.h"

namespace {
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
  // Tested first, so kStageOneVoices is indexed with 1 or 2.
  if (form < 1 || form > 2) return -1;
  return stage == 1 ? kStageOneVoices[form] : boss_sound::kMidBossAttack;
}
