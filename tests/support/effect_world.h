// A stage world for the effect objects: every list empty, the world clock
// running, stage 1, effect level 0 and both generators seeded alike each test.
#pragma once

#include <gtest/gtest.h>

#include "app/scene.h"
#include "app/world.h"
#include "math/random.h"
#include "save/environment_file.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

class EffectWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeStageWorld();
    ClearAll();
    ClockStep = 1;
    Paused = 0;
    StageNumber = 1;
    StageFrame = 100;
    BackgroundScrolling = 0;
    EffectLevel = 0;
    ShakeOffsetX = 0;
    ShakeOffsetY = 0;
    GameRandom.Seed(4321);
    EffectRandom.Seed(8765);
  }
  void TearDown() override {
    ClearAll();
    ClockStep = 1;
    Paused = 0;
    EffectLevel = 0;
  }
  static void ClearAll() {
    for (const TaskListSpec& spec : kWorldTaskLists) ClearTaskList(*spec.list);
  }
  // How many values `generator` gave since it stood as `before` (-1 beyond 1000).
  static int DrawsSince(MersenneTwister before, const MersenneTwister& generator) {
    for (int n = 0; n <= 1000; ++n) {
      if (before.State() == generator.State() && before.Index() == generator.Index()) return n;
      before.Next();
    }
    return -1;
  }
  // Updates `list` until it is empty; the number of walks, -1 past `limit`.
  static int WalksUntilEmpty(TaskList* list, int limit = 2000) {
    for (int n = 1; n <= limit; ++n) {
      UpdateTaskList(list);
      if (list->Empty()) return n;
    }
    return -1;
  }
};
