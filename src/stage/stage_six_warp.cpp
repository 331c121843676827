/*
 * Runs the two stage-6 warps as state machines, one step per update, with two helpers for
 * background scroll and bullet erasure. WarpState picks the machine, WarpStep its phase, and
 * WarpFrame counts updates while the white flash is on. The arena's task lists are swapped at
 * kRebuildFrame, and the machine moves on once WhiteFlashActive is 0 again. The flash must
 * therefore last at least 105 updates, or the rebuild is skipped. EndWarp clears the three
 * globals, which lets UpdateStageSixWarp fall idle.
 */
#include "stage/stage_six_warp.h"

#include <initializer_list>

#include "boss/boss_flow.h"
#include "boss/bosses.h"
#include "editor/edit_state.h"
#include "enemy/enemy_record.h"
#include "input/input_records.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "stage/backgrounds.h"
#include "stage/kill_pass.h"
#include "stage/markers.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace {
constexpr float kShipStep = 2.0f;
constexpr float kFlyOffX = 850.0f;
constexpr float kFlyInX = 150.0f;
constexpr int kRebuildFrame = 105;
constexpr int kFinalBossClock = 19999;

void RebuildFinalBossArena() {
  ClearTaskList(NearBackGroundList);
  ClearTaskList(MiddleBackGroundList);
  for (int i = 0; i < 2; ++i) {
    // Two still tiles, at x 240 and 624, take layout rows 17 and 18.
    new MiddleBackGround(240.0f + 384.0f * static_cast<float>(i), 240.0f, 0.0f, 0.0f, 17 + i, 0, 0.5f, 0.005f);
  }
  FillBossPhaseTimers();
  // With no template record the arena is still rebuilt, but without a boss.
  if (Enemy* record = StageTemplateRecord(13, 507)) new SixthBoss(record, 0);
}

void RebuildLastFormArena() {
  ClearTaskList(NearBackGroundList);
  ClearTaskList(MiddleBackGroundList);
  ClearTaskList(FarBackGroundList);
  constexpr float kFarX[4] = {256.0f, 640.0f, 920.0f, 1304.0f};
  // The layout row alternates 2, 3, 2, 3 from left to right.
  for (int i = 0; i < 4; ++i) new FarBackGround(kFarX[i], 256.0f, 3.0f, 0.0f, 2 + i % 2, 0);
  BackgroundScrolling = 1;
  ClearTaskList(DebrisList);
}

// The visitor must not delete the task it is given, because After reads it next.
template <typename Visit>
void ForEachSixthBoss(Visit visit) {
  if (SixthBossList == nullptr) return;
  for (Task* task = SixthBossList->First(); task != nullptr; task = SixthBossList->After(task)) {
    visit(*static_cast<SixthBoss*>(task));
  }
}

void EndWarp() {
  WarpStep = 0;
  WarpState = 0;
  WarpFrame = 0;
}

void WarpToFinalBoss() {
  QuadPoint& ship = *ThePlayer.position;
  switch (WarpStep) {
    case 0:
      ship.x += kShipStep;
      if (ship.x > kFlyOffX) {
        WarpStep = 1;
        WhiteFlashActive = 1;
        WarpFrame = 0;
      }
      if (ThePlayer.facingRight == 0) ButtonRecord.turn = 1;
      break;
    case 1:
      WarpFrame += 1;
      if (WarpFrame == kRebuildFrame) RebuildFinalBossArena();
      if (WhiteFlashActive == 0) {
        // She re-enters from beyond the left edge: from -50 at 2 px an update, x passes 150 on the
        // 101st.
        ship = QuadPoint{-50.0f, 240.0f};
        WarpStep = 2;
      }
      break;
    case 2:
      ship.x += kShipStep;
      if (ship.x > kFlyInX) {
        EndWarp();
        // Both clocks jump together, so code that reads StageFrame later in this same update
        // already sees 19999.
        StageFrame = kFinalBossClock;
        StageClock = kFinalBossClock;
      }
      break;
    default:
      EndWarp();
      break;
  }
}

void WarpToLastForm() {
  switch (WarpStep) {
    case 0:
      WarpStep = 1;
      WhiteFlashActive = 1;
      WarpFrame = 0;
      break;
    case 1:
      WarpFrame += 1;
      if (WarpFrame == kRebuildFrame) RebuildLastFormArena();
      if (WhiteFlashActive == 0) {
        WarpStep = 2;
        WarpFrame = 0;
        // Hands over to the boss: step 2 then waits until a boss in the list shows pose 3.
        ForEachSixthBoss([](SixthBoss& boss) { boss.warpArrived = 1; });
      }
      break;
    case 2: {
      bool arrived = false;
      ForEachSixthBoss([&arrived](SixthBoss& boss) { arrived = arrived || boss.pose == 3; });
      // Step 3 has no case of its own, so the next update reaches default and ends the warp.
      if (arrived) WarpStep = 3;
      break;
    }
    default:
      EndWarp();
      break;
  }
}
}  // namespace

void UpdateStageSixWarp() {
  if (WarpState == 1) {
    WarpToFinalBoss();
  } else if (WarpState == 2) {
    WarpToLastForm();
  }
}

void SetBackgroundScroll(float x, float y) {
  if (MiddleBackGroundList != nullptr) {
    // Changes the tiles now in the list; a tile made later starts with the scroll given to its
    // constructor.
    for (Task* task = MiddleBackGroundList->First(); task != nullptr; task = MiddleBackGroundList->After(task)) {
      auto* tile = static_cast<MiddleBackGround*>(task);
      tile->scrollX = x;
      tile->scrollY = y;
    }
  }
  if (MagicCircleList != nullptr) {
    for (Task* task = MagicCircleList->First(); task != nullptr; task = MagicCircleList->After(task)) {
      auto* circle = static_cast<magicCircle*>(task);
      circle->driftX = -x;
      circle->driftY = -y;
    }
  }
}

void EraseBulletList(TaskList* bullets) {
  if (bullets == nullptr) return;
  TaskListCursor cursor(bullets);
  while (cursor.HasNext()) {
    auto* bullet = static_cast<Move*>(cursor.Advance());
    // The item is dropped first, since the bullet's position is gone once it is erased.
    DropPointItem(bullet->x, bullet->y);
    cursor.EraseCurrent();
  }
}

void EraseEnemyBullets() {
  for (TaskList* list : {EBulletTypeAList, EBulletTypeBList, EBulletTypeCList, EBulletTypeDList, EBulletTypeEList}) {
    EraseBulletList(list);
  }
}
