// A small world for enemy tests: every object list, the angle tables, the
// shared quad, a runtime record pool and a stage table of templates, the
// heroine at a fixed place and stage 1 running. Records built by a test stay
// alive for the test (the tasks point into them).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/scene.h"
#include "app/world.h"
#include "editor/edit_state.h"
#include "enemy/enemy_bullet.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_task.h"
#include "enemy/stage_enemy_file.h"
#include "math/angle_tables.h"
#include "math/random.h"
#include "player/player_record.h"
#include "render/shared_quad.h"
#include "save/environment_file.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace enemy_test {

// Phase 0 enabled only, standing still (both components none), size 1, far from the heroine.
inline Enemy StillRecord(int type = 0, float x = 320.0f, float y = 100.0f) {
  Enemy e = MakeEnemyRecord(type, 1, x, y);
  for (EnemyPhase& ph : e.phases) {
    ph.moveKind[0] = 2;
    ph.moveKind[1] = 2;
    ph.targetMode = 1;
  }
  for (auto& phase : e.slots) {
    for (BulletSlot& slot : phase) {
      slot.bulletSize = 1.0f;
      slot.colour = static_cast<int32_t>(0xFFFFFFFFu);
    }
  }
  e.colour = static_cast<int32_t>(0xFFFFFFFFu);
  return e;
}

template <typename T>
std::vector<T*> Objects(TaskList* list) {
  std::vector<T*> out;
  for (Task* t = list->First(); t != nullptr; t = list->After(t)) out.push_back(static_cast<T*>(t));
  return out;
}

class EnemyWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildAngleTables();
    CreateSharedQuad();
    ASSERT_TRUE(CreateTaskLists(kWorldTaskLists, kWorldTaskListCount));
    StageNumber = 1;
    Difficulty = 2;
    ClockStep = 1;
    Paused = 0;
    StageFrame = 100;
    EffectLevel = 0;
    SoundEffectsOff = 1;
    EditMode = 0;
    SceneId = kSceneStagePlay;
    PlaceHeroine(320.0f, 440.0f);
    pool_ = std::make_unique<Enemy[]>(kEnemyRecordPoolSize);
    for (int i = 0; i < kEnemyRecordPoolSize; ++i) pool_[i].Reset();
    EnemyRecordPool = pool_.get();
    SetTemplates({});
    GameRandom.Seed(4242);
  }

  void TearDown() override {
    ClearTaskList(EBulletTypeBList);
    DeleteTaskLists(kWorldTaskLists, kWorldTaskListCount);
    EnemyRecordPool = nullptr;
    StageEnemyTable = nullptr;
    StageEnemyCount = 0;
    StageEnemyTableCapacity = 0;
  }

  static void PlaceHeroine(float x, float y) {
    *ThePlayer.position = {x, y};
    *ThePlayer.hitCentre = {x, y};
  }

  // The stage table: one ordinary record, then the stage's templates, `templates` first.
  void SetTemplates(std::vector<Enemy> templates) {
    const int count = StageTemplateCount(StageNumber);
    templates.resize(static_cast<size_t>(count), StillRecord());
    table_ = std::make_unique<Enemy[]>(static_cast<size_t>(count) + 1);
    table_[0] = StillRecord();
    for (int i = 0; i < count; ++i) table_[i + 1] = templates[static_cast<size_t>(i)];
    StageEnemyTable = table_.get();
    StageEnemyCount = count + 1;
    StageEnemyTableCapacity = count + 1;
  }

  // A record that lives as long as the test.
  Enemy* Keep(const Enemy& e) {
    records_.push_back(std::make_unique<Enemy>(e));
    return records_.back().get();
  }

  int PoolInUse() const {
    int n = 0;
    for (int i = 0; i < kEnemyRecordPoolSize; ++i) n += EnemyRecordPool[i].inUse != 0 ? 1 : 0;
    return n;
  }

  // `frames` updates of one enemy; false when it asked to be deleted.
  static bool Run(EnemyTask* enemy, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (enemy->Update() == 0) return false;
    }
    return true;
  }

  std::unique_ptr<Enemy[]> pool_;
  std::unique_ptr<Enemy[]> table_;
  std::vector<std::unique_ptr<Enemy>> records_;
};

}  // namespace enemy_test
