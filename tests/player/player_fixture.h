// A small world for the heroine's tests: every object list, the angle tables,
// the default parameter table, stage 1 in play with the heroine in control
// (her entry over, not invincible) and one PlayerTask, sounds and voices on
// with their request slots empty. Enemies and bullets are made by the test
// and placed by hand; their records live as long as the fixture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "app/scene.h"
#include "app/world.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "editor/edit_state.h"
#include "enemy/enemy_bullet.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_task.h"
#include "enemy/enemy_types.h"
#include "enemy/pattern_bullets.h"
#include "enemy/special_enemies.h"
#include "input/input_records.h"
#include "player/hero_parameters.h"
#include "player/player_record.h"
#include "player/player_task.h"
#include "save/environment_file.h"
#include "save/saved_values.h"
#include "sound/sound_manager.h"
#include "stage/ars_magna_state.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace player_test {

// The enemy lists the heroine's strikes may reach, by name, with the record
// type of the targets made for them.
struct StrikeList {
  const char* name;
  TaskList** list;
  int recordType;
};
inline constexpr StrikeList kStrikeLists[] = {
    {"A", &EnemyTypeAList, 0},        {"B", &EnemyTypeBList, 1},        {"C", &EnemyTypeCList, 2},
    {"D", &EnemyTypeDList, 3},        {"E", &EnemyTypeEList, 4},        {"F", &EnemyTypeFList, 5},
    {"Boss", &BossList, 0},           {"Second", &SecondBossList, 0},   {"Jewel", &JewelList, 6},
    {"Third", &ThirdBossList, 0},     {"Anchor", &AnchorList, 0},       {"Fourth", &FourthBossList, 8},
    {"Centipede", &CentipedeList, 4}, {"Bit", &BitList, 0},             {"Fifth", &FifthBossList, 0},
    {"Knight", &KnightList, 0},       {"Sixth", &SixthBossList, 0},
};

// Which lists a strike reaches on a stage, by name as kStrikeLists names
// them: in every scene, and in the boss battle besides.
struct StageStrikeRow {
  int stage;
  const char* field;
  const char* battle;
};
// The scenes those lists differ by: the field, the boss battle, and the boss
// scene while the boss's defeat runs (as the field).
enum class StrikeScene { Field, Battle, Defeated };
inline constexpr StrikeScene kStrikeScenes[] = {StrikeScene::Field, StrikeScene::Battle, StrikeScene::Defeated};
inline std::string StrikeSceneName(StrikeScene scene) {
  return scene == StrikeScene::Field ? "in the field" : scene == StrikeScene::Battle ? "in the boss battle" : "while the boss falls";
}
inline void EnterStrikeScene(StrikeScene scene) {
  SceneId = scene == StrikeScene::Field ? kSceneStagePlay : kSceneBossBattle;
  BossDefeated = scene == StrikeScene::Defeated ? 1 : 0;
}
inline const char* ListsStruck(const StageStrikeRow& row, StrikeScene scene) {
  return scene == StrikeScene::Battle ? row.battle : row.field;
}

// A new object of the class `list` holds, on `record`.
inline EnemyTask* NewTarget(TaskList** list, Enemy* record) {
  if (list == &EnemyTypeAList) return new EnemyTypeA(record);
  if (list == &EnemyTypeBList) return new EnemyTypeB(record);
  if (list == &EnemyTypeCList) return new EnemyTypeC(record);
  if (list == &EnemyTypeDList) return new EnemyTypeD(record);
  if (list == &EnemyTypeEList) return new EnemyTypeE(record);
  if (list == &EnemyTypeFList) return new EnemyTypeF(record);
  if (list == &BossList) return new Boss(record);
  if (list == &SecondBossList) return new SecondBoss(record);
  if (list == &JewelList) return new Jewel(record, 0, 0);
  if (list == &ThirdBossList) return new ThirdBoss(record);
  if (list == &AnchorList) return new Anchor(0, record);
  if (list == &FourthBossList) return new FourthBoss(record);
  if (list == &CentipedeList) return new Centipede(record);
  if (list == &BitList) return new Bit(record, 0, 0.0f, 0);
  if (list == &FifthBossList) return new FifthBoss(record);
  if (list == &KnightList) return new Knight(record);
  if (list == &SixthBossList) return new SixthBoss(record);
  return nullptr;
}

inline void SetBox(QuadStore& quad, float cx, float cy, float hw, float hh) {
  quad.points[0] = {cx - hw, cy - hh};
  quad.points[1] = {cx + hw, cy - hh};
  quad.points[2] = {cx + hw, cy + hh};
  quad.points[3] = {cx - hw, cy + hh};
}

inline int Count(const TaskList* list) { return list != nullptr ? list->LiveCount() : -1; }

class PlayerWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeStageWorld();
    ClearAll();
    SetDefaultHeroParameters();
    SceneId = kSceneStagePlay;
    Difficulty = 1;
    PlayerActive = 1;
    WarpState = 0;
    BossDefeated = 0;
    ArsMagnaRequest = 0;
    ArsMagnaTimer = 0;
    SpiritReleaseRequest = 0;
    ClockStep = 1;
    DrawClockStep = 1;
    Paused = 0;
    EffectLevel = 0;
    VoiceOff = 0;
    SoundEffectsOff = 0;
    ShowDamageNumbers = 0;
    ControlType = 0;
    RunInProgress = 0;
    EditMode = 0;
    ContinuesAllowed = 5;
    ContinuesLeft = 5;
    StageFrame = 1000;
    ScreenShake = 0;
    ButtonRecord = ButtonFlags{};
    DirectionRecord = DirectionFlags{};
    ClearSoundRequests();
    MakeHeroine(kVeskara);
  }
  void TearDown() override { ClearAll(); }

  static void ClearAll() {
    for (const TaskListSpec& spec : kWorldTaskLists) ClearTaskList(*spec.list);
    for (const TaskListSpec& spec : kHeroineTaskLists) ClearTaskList(*spec.list);
  }
  static void ClearSoundRequests() {
    std::fill(std::begin(TheSoundManager.priority), std::end(TheSoundManager.priority), 0);
    std::fill(std::begin(TheSoundManager.loop), std::end(TheSoundManager.loop), 0);
    TheSoundManager.VoiceNumber = -1;
    TheSoundManager.BossVoiceNumber = -1;
  }

  // A new run's heroine on `stage` at (320, 240), in control.
  PlayerTask& MakeHeroine(int heroine, int card = kCorrect, int stage = 1) {
    ClearTaskList(PlayerTaskList);
    StageNumber = stage;
    ThePlayer.cardPosition = card;
    ThePlayer.ApplyHeroinePreset(heroine);
    ThePlayer.ApplyStatColumn(heroine - 1, HeroParameterTable);
    ThePlayer.Restart();
    ThePlayer.entryFrames = 0;
    ThePlayer.invincibleFrames = 0;
    ThePlayer.spiritCount = 0;
    ThePlayer.spiritGuardFrames = 0;
    task_ = new PlayerTask(0.0f, 0.0f, &ThePlayer);
    Place(320.0f, 240.0f);
    // As if she had stood there: no trail.
    for (QuadStore& entry : ThePlayer.trail) entry = ThePlayer.spriteQuad;
    return *task_;
  }
  // The ship at (x, y) with its geometry, as her update leaves it.
  static void Place(float x, float y) {
    *ThePlayer.position = {x, y};
    RebuildShipGeometry(ThePlayer);
  }

  // A record kept for the fixture's life: phase 0 only, standing still.
  Enemy* Record(int type = 0) {
    Enemy record = MakeEnemyRecord(type, 1, 320.0f, 100.0f);
    record.durability = 1000.0f;
    for (EnemyPhase& phase : record.phases) {
      phase.moveKind[0] = 2;
      phase.moveKind[1] = 2;
    }
    records_.push_back(record);
    return &records_.back();
  }
  // An enemy of class T whose box (centre, half sizes) and shape are set by hand.
  template <typename T>
  T* MakeEnemy(float cx, float cy, float hw, float hh, int round = 0, Enemy* record = nullptr) {
    T* enemy = new T(record != nullptr ? record : Record());
    if (enemy != nullptr) PlaceEnemy(*enemy, cx, cy, hw, hh, round);
    return enemy;
  }
  static void PlaceEnemy(EnemyTask& enemy, float cx, float cy, float hw, float hh, int round = 0) {
    enemy.x = cx;
    enemy.y = cy;
    enemy.hitCentre = {cx, cy};
    enemy.hitHalfWidth = hw;
    enemy.hitHalfHeight = hh;
    enemy.classMode = round;
    enemy.spriteRadius = 0.0f;
    enemy.phase = 0;
    SetBox(enemy.hitQuad, cx, cy, hw, hh);
  }

  // One target of 1000 durability in each of kStrikeLists, of the class the
  // list holds, all with their box at (x, y) of half size `half` and near and
  // far defence `defence`; their records in the table's order.
  std::vector<Enemy*> TargetsInEveryList(float x, float y, float half, int16_t defence) {
    std::vector<Enemy*> records;
    for (const StrikeList& target : kStrikeLists) {
      Enemy* record = Record(target.recordType);
      record->normalNearDefence = defence;
      record->normalFarDefence = defence;
      EnemyTask* enemy = NewTarget(target.list, record);
      EXPECT_NE(enemy, nullptr) << target.name;
      if (enemy != nullptr) PlaceEnemy(*enemy, x, y, half, half);
      records.push_back(record);
    }
    return records;
  }
  // The names of the lists whose target `records` show a loss, each once
  // for every `unit` of durability lost (at least once).
  static std::string StruckLists(const std::vector<Enemy*>& records, float unit) {
    std::string out;
    for (size_t i = 0; i < records.size(); ++i) {
      const float lost = 1000.0f - records[i]->durability;
      if (lost <= 0.0f) continue;
      const int times = std::max(1, static_cast<int>(lost / unit + 0.5f));
      for (int n = 0; n < times; ++n) out += std::string(out.empty() ? "" : " ") + kStrikeLists[i].name;
    }
    return out;
  }
  static void ClearStrikeLists() {
    for (const StrikeList& target : kStrikeLists) ClearTaskList(*target.list);
    ClearTaskList(PartitionList);
  }
  // An EBulletTypeA at (x, y) of `attack` with hit half size `half`, standing still.
  static EBulletTypeA* MakeBullet(float x, float y, int attack, float half = 4.0f) {
    BulletSlot slot{};
    slot.originX = x;
    slot.originY = y;
    slot.attack = static_cast<int16_t>(attack);
    slot.bulletSize = 1.0f;
    auto* bullet = new EBulletTypeA(slot, slot, 0.0f, 0);
    if (bullet == nullptr) return nullptr;
    bullet->x = x;
    bullet->y = y;
    bullet->hitHalfWidth = half;
    bullet->hitHalfHeight = half;
    return bullet;
  }

  PlayerTask* task_ = nullptr;
  std::deque<Enemy> records_;
};

// PlayerWorld with the heroines' own lists made, as stage set-up makes them,
// so that a restart builds the heroine's sub-shot circles.
class HeroineListsWorld : public PlayerWorld {
 protected:
  void SetUp() override {
    MakeStageWorld();
    for (const TaskListSpec& spec : kHeroineTaskLists) {
      if (*spec.list == nullptr) CreateTaskLists(&spec, 1);
    }
    PlayerWorld::SetUp();
  }
  // MakeHeroine with her lists emptied first, as a new stage has them.
  PlayerTask& Heroine(int heroine, int card = kCorrect, int stage = 1) {
    for (const TaskListSpec& spec : kHeroineTaskLists) ClearTaskList(*spec.list);
    return MakeHeroine(heroine, card, stage);
  }
};

}  // namespace player_test
