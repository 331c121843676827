/*
 * Drives each stage's script by comparing StageFrame with fixed frame numbers once per update.
 * Stages 1 to 3 first run the table-driven kill waits, then every stage runs its own closing
 * routine, so a clock jump made by a wait is already seen there. Most events test for one exact
 * frame, so a jump across such a frame skips its event. Routines talk to the rest of the game
 * through shared globals: the clock, the hold and scrolling flags, the kill count and the scene
 * id. From its closing frame on, a stage calls the boss hand-over every update until the scene
 * changes.
 */
#include "stage/stage_timeline.h"

#include <initializer_list>

#include <cmath>

#include "app/scene.h"
#include "boss/boss_flow.h"
#include "boss/bosses.h"
#include "editor/edit_state.h"
#include "enemy/bullet_neighbours.h"
#include "enemy/enemy_types.h"
#include "enemy/special_enemies.h"
#include "math/random.h"
#include "save/environment_file.h"
#include "sound/sound_manager.h"
#include "stage/backgrounds.h"
#include "stage/beat.h"
#include "stage/kill_pass.h"
#include "stage/stage_six_warp.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "story/letter.h"
#include "story/novel_pages.h"

namespace {
// A jump leaves the clock one frame past its target, as the frame's own advance would.
void JumpTo(int frame) {
  StageFrame = frame;
  StageClock = frame + 1;
}

// The cast is unchecked, so T must match what the list holds. The visitor must leave the task in
// the list, because the next one is looked up from it afterwards.
template <typename T, typename Visit>
void ForEach(TaskList* list, Visit visit) {
  if (list == nullptr) return;
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) visit(*static_cast<T*>(task));
}

// Only zeroes durability; the tasks stay in the list here.
void KillAll(TaskList* list) {
  ForEach<EnemyTask>(list, [](EnemyTask& enemy) {
    if (enemy.record != nullptr) enemy.record->durability = 0.0f;
  });
}

// Every enemy of `list` (larger than `minSize`) enters `phase` at `phaseFrame`.
void EnterPhase(TaskList* list, int phase, int phaseFrame, float minSize) {
  ForEach<EnemyTask>(list, [=](EnemyTask& enemy) {
    if (enemy.record == nullptr || enemy.record->size <= minSize) return;
    enemy.phase = phase;
    enemy.phaseFrame = phaseFrame;
  });
}

// Renumbers at most the first three tiles from row 40, keeping only whether each old row was
// higher than the one before. Old rows 12, 12, 13 become 40, 40, 41.
void ReindexMiddleTiles() {
  BackGroundTile* tiles[3] = {};
  int count = 0;
  ForEach<BackGroundTile>(MiddleBackGroundList, [&](BackGroundTile& tile) {
    if (count < 3) tiles[count++] = &tile;
  });
  int previousOld = 0;
  int previousNew = 0;
  for (int i = 0; i < count; ++i) {
    const int old = tiles[i]->layoutRow;
    const int renumbered = i == 0 ? 40 : previousNew + (old > previousOld ? 1 : 0);
    tiles[i]->layoutRow = renumbered;
    previousOld = old;
    previousNew = renumbered;
  }
}

// Closing early or on time ends at the same frame, so the later script does not depend on how fast
// the player was. The switch key is stage times 10 plus the wait: 21 is stage 2, wait B.
void CloseWait(const KillWaitRow& row) {
  JumpTo(row.endFrame);
  BackgroundScrolling = 1;
  TimelineHold = 0;
  switch (row.stage * 10 + row.second) {
    case 11:
      KillAll(EnemyTypeCList);
      ForEach<EnemyTask>(EnemyTypeEList, [](EnemyTask& enemy) {
        if (enemy.record == nullptr) return;
        enemy.record->phases[1].childDelay = 0;
        enemy.record->phases[2].childDelay = 0;
      });
      break;
    case 20:
    case 30:
      EnterPhase(EnemyTypeDList, 3, 0, 1.5f);
      break;
    case 21:
      // A minimum of -INFINITY lets every size through, where 1.5 above spares the small enemies.
      EnterPhase(EnemyTypeEList, 3, 2999, -INFINITY);
      ReindexMiddleTiles();
      // The hold lasts until frame 8800.
      TimelineHold = 1;
      break;
    case 31:
      EnterPhase(EnemyTypeEList, 3, 999, -INFINITY);
      break;
    default:
      break;
  }
}

// Stage 1's wait A opens at 2600 and closes at the second kill or at 3800. Its row keeps the
// count, so kills made before 2600 also count and may close it in the update that opened it.
void RunKillWaits() {
  for (const KillWaitRow& row : kKillWaits) {
    if (row.stage != StageNumber) continue;
    int& wait = row.second == 0 ? StageKillWaitA : StageKillWaitB;
    if (StageFrame == row.opens) {
      wait = 1;
      if (row.resetsKills) StageProgressKills = 0;
      BackgroundScrolling = 0;
      TimelineHold = 1;
    }
    if (wait != 0 && (StageProgressKills >= row.killsToClose || StageFrame >= row.endFrame)) {
      wait = 0;
      CloseWait(row);
    }
  }
  // Falls inside wait B, which opens at 5750. An early close jumps to 8700 and passes over this
  // change.
  if (StageNumber == 2 && StageFrame == 7250) {
    ForEach<EnemyTask>(EnemyTypeEList, [](EnemyTask& enemy) {
      if (enemy.record == nullptr) return;
      enemy.record->normalNearDefence = 50;
      enemy.record->normalFarDefence = 25;
      enemy.record->chargeNearDefence = 25;
      enemy.record->chargeFarDefence = 50;
      enemy.record->arsMagnaDefence = 500;
    });
  }
  if (StageNumber == 2 && StageFrame == 8800) TimelineHold = 0;
}

// One fade step every third frame: from 10501, the first falls on 10503.
void FadeMusicFrom(int firstFrame) {
  if (StageFrame >= firstFrame && StageFrame % 3 == 0) TheSoundManager.FadeBgmStep();
}

TaskList* StageBossList() {
  switch (StageNumber) {
    case 1: return BossList;
    case 2: return SecondBossList;
    case 3: return ThirdBossList;
    case 4: return FourthBossList;
    case 5: return FifthBossList;
    case 6: return SixthBossList;
    default: return nullptr;
  }
}

// Safe to repeat: bullets are erased again and the Beat timer is held at 89 on each call until the
// boss's entry is done. With no boss in the list, no scene change follows.
void HandOverToBoss() {
  EraseEnemyBullets();
  if (BeatList != nullptr && !BeatList->Empty()) static_cast<Beat*>(BeatList->First())->animationTimer = 89;
  ConversationActive = 1;
  TaskList* bosses = StageBossList();
  if (bosses == nullptr || bosses->Empty()) return;
  // Stage 5 scrolls on during the entry; its own routine stops it at frame 13300.
  if (StageNumber != 5) BackgroundScrolling = 0;
  if (!BossEntryDone(StageNumber, FirstBossForm(bosses))) return;
  if (NovelScenesOff == 0) {
    StartConversation(BeforeBossPages);
    SceneId = kSceneStageTalk;
  } else {
    // The boss entry counts its frames in SceneFrame, so it must start from 0.
    SceneFrame = 0;
    SceneId = kSceneBossEntry;
  }
}

// Every mirror bursts into photon particles (fewer at the higher effect levels) and goes.
void BurstMirrors() {
  if (MirrorThorezList == nullptr) return;
  const int particles = EffectLevel == 0 ? 50 : EffectLevel == 1 ? 10 : 0;
  TaskListCursor cursor(MirrorThorezList);
  while (cursor.HasNext()) {
    const auto* mirror = static_cast<const Move*>(cursor.Advance());
    for (int i = 0; i < particles; ++i) {
      const auto [a, b] = DrawSignedOffset(EffectRandom, 50u);
      const int degrees = static_cast<int>(EffectRandom.Next() % 360);
      EffectRandom.Next();  // drawn and not used
      MakePhotonParticle(mirror->x + a, mirror->y + b, degrees, 3.0f);
    }
    // The mirror's position is read above, before its task is erased.
    cursor.EraseCurrent();
  }
}

void RunStageOneEnd() {
  if (StageFrame == 10400) {
    BackgroundScrolling = 0;
    TimelineHold = 1;
  }
  FadeMusicFrom(10501);
  if (StageFrame >= 10701) {
    KillAll(EnemyTypeDList);
    HandOverToBoss();
  }
}

void RunStageTwoEnd() {
  if (StageFrame == 10200) TimelineHold = 1;
  FadeMusicFrom(10251);
  if (StageFrame >= 10451) HandOverToBoss();
}

void RunStageThreeEnd() {
  if (StageFrame == 11300) TimelineHold = 1;
  FadeMusicFrom(11501);
  if (StageFrame >= 11701) {
    KillAll(EnemyTypeAList);
    KillAll(EnemyTypeBList);
    HandOverToBoss();
  }
}

void RunStageFourEnd() {
  // Leaves out 300 frames; nothing timed between 6600 and 6900 happens.
  if (StageFrame == 6600) JumpTo(6900);
  if (StageFrame == 8900) BurstMirrors();
  if (StageFrame == 12300) TimelineHold = 1;
  FadeMusicFrom(12501);
  if (StageFrame >= 12601) HandOverToBoss();
}

void RunStageFiveEnd() {
  if (StageFrame == 3250) TimelineHold = 1;
  if (StageFrame == 7700) TimelineHold = 0;
  if (StageFrame == 10000) TimelineHold = 1;
  if (StageFrame >= 12701) {
    FadeMusicFrom(12701);
    HandOverToBoss();
  }
  // This and the next event come after the first hand-over call, so they happen only while the
  // boss's entry keeps the scene from changing.
  if (StageFrame == 12900) ClearTaskList(WaterList);
  if (StageFrame == 13300) {
    BackgroundScrolling = 0;
    // The near layer sinks 4 px a frame.
    ForEach<BackGroundTile>(NearBackGroundList, [](BackGroundTile& tile) {
      tile.scrollX = 0.0f;
      tile.scrollY = -4.0f;
    });
  }
}

// Used for the mid-boss talks only; the boss hand-over looks at NovelScenesOff alone.
bool NovelsShown() { return NovelScenesOff == 0 && EditMode == 0; }

void StartMidBossTalk(NovelPageSet& pages) {
  ClearTaskList(LetterList);
  StartConversation(pages);
}

// A list that was never made counts as empty.
bool StageEnemiesGone() {
  for (TaskList* list : {EnemyTypeAList, EnemyTypeBList, EnemyTypeCList, EnemyTypeDList, EnemyTypeEList, KnightList}) {
    if (list != nullptr && !list->Empty()) return false;
  }
  return true;
}

// Tests up to 5545 use the frame as it stood on entry; later ones read StageFrame again, since the
// mid-boss skip may have moved it.
void RunStageSix() {
  const int f = StageFrame;
  if (f == 2025) SetBackgroundScroll(0.0f, 1.0f);
  if (f == 3529) {
    SetBackgroundScroll(1.0f, 0.0f);
    TimelineHold = 1;
  }
  if (f == 4350) KillAll(KnightList);
  if (f == 4400) {
    ConversationActive = 1;
    if (NovelsShown()) {
      StartMidBossTalk(BeforeMidBossPages);
      SceneId = kSceneStageTalk;
    }
  }
  if (f == 5545) {
    BackgroundScrolling = 0;
    // The mid-boss fell already: straight on past its section.
    if (BossList == nullptr || BossList->Empty()) {
      JumpTo(7899);
      // Overrides the extra frame JumpTo adds, leaving both counters at 7899, just short of the
      // restart at 7900.
      StageClock = 7899;
    }
  }
  if (StageFrame == 7900) {
    BackgroundScrolling = 1;
    SetBackgroundScroll(1.0f, 0.0f);
  }
  if (StageFrame == 8572) {
    TimelineHold = 0;
    SetBackgroundScroll(0.0f, -1.0f);
  }
  if (StageFrame == 12092) SetBackgroundScroll(1.0f, 0.0f);
  if (StageFrame == 12700) TimelineHold = 1;
  FadeMusicFrom(13201);
  if (StageFrame == 13434) SetBackgroundScroll(0.0f, 0.0f);
  // Repeats every update in this window while the lists are empty, so bullets that appear later
  // are cancelled too.
  if (StageFrame >= 13434 && StageFrame <= 17999 && StageEnemiesGone()) {
    WarpState = 1;
    for (TaskList* list : {EBulletTypeAList, EBulletTypeBList, EBulletTypeCList, EBulletTypeDList, EBulletTypeEList}) {
      CancelBulletsToItems(list);
    }
  }
  if (StageProgressKills == 1) {
    ConversationActive = 1;
    // Using up the kill makes this run once per kill.
    StageProgressKills = 0;
    if (NovelsShown()) {
      SceneId = kSceneStageTalk;
      StartMidBossTalk(AfterMidBossPages);
    }
    // A kill before 5545 leaves the clock alone, and the empty BossList check at 5545 does the
    // skipping. A later one goes to 7779, 121 frames before scrolling restarts.
    if (StageFrame >= 5545) {
      StageFrame = 7779;
      StageClock = 7779;
      return;
    }
  }
  if (StageFrame == 20000) TimelineHold = 1;
  if (StageFrame >= 20001) {
    FadeMusicFrom(20001);
    HandOverToBoss();
  }
}
}  // namespace

void RunStageTimeline() {
  // StageFrame has to keep counting during a hold, since holds are released by frame number, as
  // here at 200.
  if (StageFrame == 1) TimelineHold = 1;
  if (StageFrame == 200) TimelineHold = 0;
  if (StageNumber >= 1 && StageNumber <= 3) RunKillWaits();
  switch (StageNumber) {
    case 1: RunStageOneEnd(); break;
    case 2: RunStageTwoEnd(); break;
    case 3: RunStageThreeEnd(); break;
    case 4: RunStageFourEnd(); break;
    case 5: RunStageFiveEnd(); break;
    case 6: RunStageSix(); break;
    default: break;
  }
}
