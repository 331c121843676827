// Placeholder until the bosses exist: see the header.
#include "boss/boss_flow.h"

#include "app/scene.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "stage/stage_state.h"
#include "stage/stage_tally.h"
#include "stage/task_lists.h"
#include "story/letter.h"
#include "story/novel_pages.h"

int BossPhaseTimers[4] = {3600, 3600, 7200, 10800};
int ArsMagnaOnBossForm = 0;
int HitOnBossForm = 0;

void FillBossPhaseTimers() {
  constexpr int kFull[4] = {3600, 3600, 7200, 10800};
  for (int i = 0; i < 4; ++i) BossPhaseTimers[i] = kFull[i];
}

namespace {
void CountCooldowns(TaskList* bosses) {
  if (bosses == nullptr) return;
  for (Task* task = bosses->First(); task != nullptr; task = bosses->After(task)) {
    auto* boss = static_cast<EnemyTask*>(task);
    if (boss->arsMagnaCooldown > 0) boss->arsMagnaCooldown -= 1;
  }
}

void EndStage() {
  BossDefeated = 0;
  if (NovelScenesOff != 0) {
    TallyStageClearBonus();
    ChangeScene(kSceneStageResult, 0, 1);
    return;
  }
  // The after-boss conversation over the stage's field.
  StartConversation(AfterBossPages);
  ChangeScene(kSceneStageEndTalk, 0, 1);
  ConversationActive = 1;
}
}  // namespace

void UpdateBossPhases() { CountCooldowns(BossList); }
void UpdateSecondBossPhases() { CountCooldowns(SecondBossList); }
void UpdateThirdBossPhases() { CountCooldowns(ThirdBossList); }
void UpdateFourthBossPhases() { CountCooldowns(FourthBossList); }
void UpdateFifthBossPhases() { CountCooldowns(FifthBossList); }
void UpdateMidBossPhase() { CountCooldowns(BossList); }
void UpdateSixthBossPhases() { CountCooldowns(SixthBossList); }

void RunBossDefeatSequence() { EndStage(); }
void RunSecondBossDefeatSequence() { EndStage(); }
void RunThirdBossDefeatSequence() { EndStage(); }
void RunFourthBossDefeatSequence() { EndStage(); }
void RunFifthBossDefeatSequence() { EndStage(); }
void RunSixthBossDefeatSequence() { EndStage(); }

bool BossEntryDone(int stage, const Task* boss) {
  if (boss == nullptr || stage < 1 || stage > 6) return false;
  return static_cast<const BossShell*>(boss)->entryDone != 0;
}
