// One kill pass in which `kills` enemies fall whose rule clears their own
// bullets, among `bullets` enemy bullets spread over the five pattern lists
// (two of them each dying enemy's, the rest owned by enemies that live on).
// The time is ProcessEnemyKills alone, as a share of the 1/60 s frame budget;
// the set-up of each pass is not timed. The sizes come in pairs that tell a
// cost growing with kills × bullets from one growing with kills + bullets:
// doubling the kills at a fixed number of bullets doubles a product and
// leaves a sum nearly where it was.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "enemy/enemy_types.h"
#include "enemy/enemy_bullet.h"
#include "stage/kill_pass.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/pattern_bullet.h"
#include "support/stage_runner.h"

namespace {
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr int kOwnBullets = 2;
constexpr int32_t kLivingOwner = 1000000;

// How many of `bullets` each list holds: A, B, C, D, E, within the lists'
// capacities (B's slots come from A's pool).
int ListCount(int list, int bullets) {
  const int b = std::min(500, bullets / 20);
  const int c = std::min(1000, bullets / 10);
  const int e = bullets * 45 / 100;
  const int counts[5] = {bullets - b - 2 * c - e, b, c, c, e};
  return counts[list];
}

void MakeBullet(int list, int32_t owner, int i) {
  BulletSlot slot = MakeEnemyRecord(0, 0, 0, 0).slots[0][0];
  slot.originX = 20.0f + static_cast<float>(i % 100) * 6.0f;
  slot.originY = 20.0f + static_cast<float>((i / 100) % 50) * 8.0f;
  slot.bulletSize = 1.0f;
  MakePatternBullet(list, slot, owner);
}

// The enemies at durability 0 with the own-bullets rule, then the bullets:
// each list's share, the dying enemies' own among them at even spacing.
void SetUpPass(std::vector<Enemy>& records, int bullets) {
  for (TaskList* list : {EnemyTypeAList, EBulletTypeBList, EBulletTypeAList, EBulletTypeCList, EBulletTypeDList,
                         EBulletTypeEList, ItemPointList, ItemManaOneList, ItemManaTenList, ExplosionList}) {
    ClearTaskList(list);
  }
  std::vector<int32_t> dying;
  for (Enemy& record : records) {
    record = MakeEnemyRecord(0, 0, 320.0f, 100.0f);
    record.durability = 0.0f;
    record.bulletVanish = 7;
    record.inUse = 1;
    auto* enemy = new EnemyTypeA(&record, 0.0f);
    dying.push_back(enemy->taskId);
  }
  const int own = static_cast<int>(dying.size()) * kOwnBullets;
  const int every = own > 0 ? bullets / own : bullets + 1;
  int made = 0;
  for (int list = 0; list < 5; ++list) {
    const int count = ListCount(list, bullets);
    for (int i = 0; i < count; ++i, ++made) {
      const int k = made / every;
      const bool mine = made % every == 0 && k < own;
      MakeBullet(list, mine ? dying[static_cast<size_t>(k % static_cast<int>(dying.size()))] : kLivingOwner + i % 64,
                 made);
    }
  }
}

void BM_KillPassClearingOwnBullets(benchmark::State& state) {
  const int kills = static_cast<int>(state.range(0));
  const int bullets = static_cast<int>(state.range(1));
  StageRunner runner;
  StageRunSpec spec;
  spec.stage = 1;
  spec.effectLevel = 3;
  runner.Start(spec, MakeStageTable(1, {}));
  std::vector<Enemy> records(static_cast<size_t>(kills));
  int left = 0;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SetUpPass(records, bullets);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    ProcessEnemyKills(EnemyTypeAList);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    left = 0;
    for (TaskList* list : {EBulletTypeAList, EBulletTypeBList, EBulletTypeCList, EBulletTypeDList, EBulletTypeEList}) {
      for (Task* t = list->First(); t != nullptr; t = list->After(t)) ++left;
    }
    state.ResumeTiming();
  }
  state.counters["bullets_left"] = left;
  state.counters["items"] = ItemPointList->LiveCount();
  state.counters["of_frame_budget"] = seconds / static_cast<double>(state.iterations()) / kFrameBudgetSeconds;
}
BENCHMARK(BM_KillPassClearingOwnBullets)
    ->Args({150, 10000})
    ->Args({300, 10000})
    ->Args({150, 20000})
    ->Args({300, 5000})
    ->Unit(benchmark::kMillisecond);
}  // namespace
