// One gameplay frame under a heavy load: 5000 enemy bullets (the real pattern
// bullets), 500 player shots that test every enemy, 300 enemies and a
// heroine that tests every bullet. The shots, the enemies and the heroine are
// stand-ins of this benchmark that stay in play and do the work of the
// collision passes; the time is that of UpdateGameFrame (update + collide).
#include <benchmark/benchmark.h>

#include <cmath>

#include "enemy/enemy_task.h"
#include "enemy/pattern_bullets.h"
#include "player/player_record.h"
#include "stage/gameplay_frame.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
constexpr int kBullets = 5000;
constexpr int kShots = 500;
constexpr int kEnemies = 300;

// An enemy that sways in place.
class BenchEnemy : public EnemyTask {
 public:
  LUME_POOLED_IN(EnemyTypeAList)
  BenchEnemy(float x0, float y0) : EnemyTask(EnemyTypeAList, nullptr) {
    x = x0;
    y = y0;
    hitHalfWidth = 16.0f;
    hitHalfHeight = 16.0f;
  }
  int Update() override {
    phaseFrame += 1;
    x += (phaseFrame & 32) != 0 ? 0.5f : -0.5f;
    hitCentre = QuadPoint{x, y};
    return 1;
  }
};

// A shot that flies right, wraps, and tests every enemy for a hit.
class BenchShot : public Move {
 public:
  LUME_POOLED_IN(PlayerShotList)
  BenchShot(float x0, float y0) : Move(PlayerShotList, x0, y0) {}
  int Update() override {
    x += 12.0f;
    if (x > 660.0f) x -= 700.0f;
    return 1;
  }
  int Collide() override {
    for (Task* t = EnemyTypeAList->First(); t != nullptr; t = EnemyTypeAList->After(t)) {
      auto* enemy = static_cast<EnemyTask*>(t);
      if (std::fabs(enemy->hitCentre.x - x) < enemy->hitHalfWidth &&
          std::fabs(enemy->hitCentre.y - y) < enemy->hitHalfHeight) {
        enemy->arsMagnaCooldown += 1;
      }
    }
    return 1;
  }
};

// The heroine's share: a test of every pattern bullet against her hit box.
class BenchHeroine : public Move {
 public:
  LUME_POOLED_IN(PlayerTaskList)
  BenchHeroine() : Move(PlayerTaskList, 320.0f, 400.0f) {}
  int Update() override { return 1; }
  int Collide() override {
    for (TaskList* list : {EBulletTypeAList, EBulletTypeBList, EBulletTypeCList, EBulletTypeDList, EBulletTypeEList}) {
      for (Task* t = list->First(); t != nullptr; t = list->After(t)) {
        auto* bullet = static_cast<EnemyBullet*>(t);
        if (std::fabs(bullet->x - x) < bullet->hitHalfWidth + 0.5f &&
            std::fabs(bullet->y - y) < bullet->hitHalfHeight + 0.5f) {
          hits += 1;
        }
      }
    }
    return 1;
  }
  int hits = 0;
};

BulletSlot SlowSlot(int i) {
  BulletSlot slot = MakeEnemyRecord(0, 0, 0, 0).slots[0][0];
  slot.originX = 20.0f + static_cast<float>(i % 100) * 6.0f;
  slot.originY = 20.0f + static_cast<float>(i / 100) * 8.0f;
  slot.targetMode = 1;
  slot.targetX = static_cast<float>(i % 360);
  slot.speed = 0.05f;
  // The data set's size: a 4 px hit half-width for these bullets (the record's
  // own default of 1000 would give every bullet a hit box wider than the field).
  slot.bulletSize = 1.0f;
  return slot;
}

void TopUpBullets() {
  for (int i = EBulletTypeAList->LiveCount(); i < kBullets; ++i) {
    const BulletSlot slot = SlowSlot(i);
    new EBulletTypeA(slot, slot, 0.0f, 0);
  }
}

void BM_GameplayFrameUnderLoad(benchmark::State& state) {
  StageRunner runner;
  StageRunSpec spec;
  spec.stage = 1;
  runner.Start(spec, MakeStageTable(1, {}));
  ClearTaskList(PlayerTaskList);
  auto* heroine = new BenchHeroine();
  for (int i = 0; i < kEnemies; ++i) new BenchEnemy(40.0f + static_cast<float>(i % 20) * 30.0f, 30.0f + (i / 20) * 28.0f);
  for (int i = 0; i < kShots; ++i) new BenchShot(static_cast<float>(i % 50) * 14.0f, 20.0f + (i / 50) * 45.0f);
  TopUpBullets();
  StageFrame = 500;
  for (auto _ : state) {
    UpdateGameFrame();
    if (EBulletTypeAList->LiveCount() < kBullets) {
      state.PauseTiming();
      TopUpBullets();
      state.ResumeTiming();
    }
  }
  state.counters["bullets"] = EBulletTypeAList->LiveCount();
  state.counters["shots"] = PlayerShotList->LiveCount();
  state.counters["enemies"] = EnemyTypeAList->LiveCount();
  // Bullets on the heroine a frame: a few, not all of them.
  state.counters["heroine_hits"] = static_cast<double>(heroine->hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameplayFrameUnderLoad)->Unit(benchmark::kMicrosecond);
}  // namespace
