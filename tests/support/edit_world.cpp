/*
 * Sets up the global state of the enemy editor for a test and takes it down again. The record
 * tables, the edit indices, the scene and the kept messages are all globals, so two EditWorlds
 * alive at once would share them. Message box texts are collected through an observer and handed
 * over by TakeMessages.
 */
#include "support/edit_world.h"

#include "app/scene.h"
#include "app/world.h"
#include "editor/edit_state.h"
#include "enemy/enemy_task.h"
#include "platform/exit.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "stage/edit_play.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/headless_game.h"
#include "support/stage_runner.h"

namespace {
std::vector<std::string>& Messages() {
  static std::vector<std::string> messages;
  return messages;
}

void KeepMessage(const char* text, const char* /*caption*/) { Messages().emplace_back(text != nullptr ? text : ""); }

Enemy* FreshRecords(int count) {
  Enemy* records = new Enemy[static_cast<size_t>(count)];
  for (int i = 0; i < count; ++i) records[i].Reset();
  return records;
}

}  // namespace

EditWorld::EditWorld() {
  InstallExitTrap();
  // Message boxes go to stderr only, whatever display the test runs under.
  platform::RequestHeadlessDrivers("offscreen", "dummy");
  platform::SetMessageBoxObserver(&KeepMessage);
  // The list outlives each EditWorld, so messages of an earlier test are dropped here.
  Messages().clear();
  folder_ = std::make_unique<TempGameFolder>(false);
  MakeStageWorld();
  ClearPlacedEnemies();
  EditMode = 1;
  // Comes before the table pointers are set below, as those assignments overwrite the old values.
  ReleaseEditRecords();
  EditEnemyTable = FreshRecords(kEditEnemyTableSize);
  EditEnemyPool = FreshRecords(kEditEnemyPoolSize);
  StageEnemyTable = FreshRecords(kEditEnemyPoolSize);
  StageEnemyTableCapacity = kEditEnemyPoolSize;
  StageEnemyCount = 0;
  StageNumber = 1;
  Difficulty = 1;
  EditRecordIndex = 0;
  EditPhaseIndex = 0;
  EditSlotIndex = 0;
  EditMoveIndex = 0;
  EditLinkCount = 0;
  EditPage = 0;
  ChangeScene(kSceneEditEnemy, 0, 1);
}

EditWorld::~EditWorld() {
  ClearPlacedEnemies();
  // Set again because a test may have changed the mode; the release then runs in the same mode as
  // in the constructor.
  EditMode = 1;
  ReleaseEditRecords();
  EditMode = 0;
  platform::SetMessageBoxObserver(nullptr);
  platform::SetExitHandler(nullptr);
  folder_.reset();
}

std::vector<std::string> EditWorld::TakeMessages() {
  std::vector<std::string> taken;
  // The swap leaves the kept list empty, so the next call returns only messages that came after
  // this one.
  taken.swap(Messages());
  return taken;
}

std::vector<const Enemy*> PlacedRecords() {
  std::vector<const Enemy*> records;
  VisitPlacedEnemies(
      [](EnemyTask* task, void* context) {
        // The lambda captures nothing; the result vector reaches it through the context pointer.
        // The entries point to the tasks' own records, not to copies.
        static_cast<std::vector<const Enemy*>*>(context)->push_back(task->record);
        return true;
      },
      &records);
  return records;
}

Enemy EditRecord(int type, int spawnFrame, float x, float y) {
  Enemy record;
  // Gives the fields not set below their reset values.
  record.Reset();
  record.type = static_cast<int8_t>(type);
  record.spawnFrame = spawnFrame;
  record.startX = x;
  record.startY = y;
  return record;
}
