// Test play from the editor: the conversion of edit records into game units,
// the heroine parameters in and out of editor units, the stage table a test
// play builds from the placed enemies (spawn order, templates from record
// 500, records the loaders would refuse left out), the start at
// EditStartFrame with the enemies spawning from that table, and the reset
// back to the register screen with the placed enemies made again.
#include "stage/edit_play.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/update.h"
#include "editor/edit_commands.h"
#include "editor/edit_state.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_task.h"
#include "platform/lock.h"
#include "platform/window.h"
#include "player/hero_parameters.h"
#include "player/player_record.h"
#include "records/replay.h"
#include "save/environment_file.h"
#include "stage/stage_setup.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/edit_world.h"
#include "support/stage_runner.h"

namespace {
// Follows editor data into play at three scales: one field at a time through ConvertEditRecord,
// the heroine table through UnpackHeroParameters and PackHeroParameters, and a whole run from the
// edit menu to ResetStage. Editor tables hold scaled-up numbers and the play tables hold converted
// ones, so most checks set a value on one side and read it on the other. The last test depends on
// its order: place records, set templates and parameters, start, step frames, reset.
struct Unit {
  const char* name;
  // Returns a reference, so the same accessor writes the editor value before the conversion and
  // reads the game value after it.
  float& (*at)(Enemy&);
  int8_t kind;  // the motion kind of both components, -1 leaves it
  float editor;
  float game;
};

// Sets one field per fresh record and converts it, so a wrong scale is reported under that field's
// name.
TEST(ConvertEditRecord, EditorUnitsBecomeGameUnits) {
  // Three divisors recur: 10 for sizes and angles, 100 for speeds, 1000 for accelerations. What
  // moveP means depends on the motion kind: 400 becomes 40 as a curve angle but 4 as a meander
  // factor. Phase angles are also brought into one turn of 3600: -1000 becomes -100 and wraps to
  // 3500, and 36000 becomes 3600, which is 0. A zigzag value is an angle for a phase but not for a
  // bullet, hence 40 in one row and 4 in the other.
  const Unit units[] = {
      {"size", [](Enemy& e) -> float& { return e.size; }, -1, 25, 2.5f},
      {"stop distance", [](Enemy& e) -> float& { return e.phases[2].stopDistance; }, -1, 55, 5.5f},
      {"phase speed", [](Enemy& e) -> float& { return e.phases[2].speed; }, -1, 250, 2.5f},
      {"phase acceleration", [](Enemy& e) -> float& { return e.phases[2].acceleration; }, -1, 1500, 1.5f},
      {"phase speed limit", [](Enemy& e) -> float& { return e.phases[2].speedLimit; }, -1, 300, 3},
      {"curve angle", [](Enemy& e) -> float& { return e.phases[2].moveP[0]; }, 0, 400, 40},
      {"zigzag angle", [](Enemy& e) -> float& { return e.phases[2].moveP[1]; }, 3, 400, 40},
      {"meander speed factor", [](Enemy& e) -> float& { return e.phases[2].moveP[0]; }, 1, 400, 4},
      {"negative curve angle wraps", [](Enemy& e) -> float& { return e.phases[2].moveP[0]; }, 0, -1000, 3500},
      {"a whole turn is 0", [](Enemy& e) -> float& { return e.phases[2].moveP[0]; }, 0, 36000, 0},
      {"child rotation", [](Enemy& e) -> float& { return e.phases[2].childRotation; }, -1, 450, 45},
      {"child reverse limit", [](Enemy& e) -> float& { return e.phases[2].childReverseLimit; }, -1, 900, 90},
      {"child spread", [](Enemy& e) -> float& { return e.phases[2].childSpread; }, -1, 150, 15},
      {"child speed step", [](Enemy& e) -> float& { return e.phases[2].childSpeedStep; }, -1, 250, 2.5f},
      {"child acceleration step", [](Enemy& e) -> float& { return e.phases[2].childAccelStep; }, -1, 1500, 1.5f},
      {"bullet speed", [](Enemy& e) -> float& { return e.slots[2][3].speed; }, -1, 250, 2.5f},
      {"bullet acceleration", [](Enemy& e) -> float& { return e.slots[2][3].acceleration; }, -1, 1500, 1.5f},
      {"bullet speed limit", [](Enemy& e) -> float& { return e.slots[2][3].speedLimit; }, -1, 300, 3},
      {"bullet curve angle", [](Enemy& e) -> float& { return e.slots[2][3].moveP[0]; }, 0, 400, 40},
      {"bullet zigzag is no angle", [](Enemy& e) -> float& { return e.slots[2][3].moveP[1]; }, 3, 400, 4},
      {"spread step", [](Enemy& e) -> float& { return e.slots[2][3].spreadStep; }, -1, 150, 15},
      {"burst speed step", [](Enemy& e) -> float& { return e.slots[2][3].burstSpeedStep; }, -1, 250, 2.5f},
      {"burst acceleration step", [](Enemy& e) -> float& { return e.slots[2][3].burstAccelStep; }, -1, 1500, 1.5f},
      {"volley rotation", [](Enemy& e) -> float& { return e.slots[2][3].volleyRotation; }, -1, 450, 45},
      {"split angle", [](Enemy& e) -> float& { return e.slots[2][3].splitAngle; }, -1, 450, 45},
      {"gravity", [](Enemy& e) -> float& { return e.slots[2][3].gravity; }, -1, 2000, 2},
      {"bullet size", [](Enemy& e) -> float& { return e.slots[2][3].bulletSize; }, -1, 1500, 1.5f},
      {"spin", [](Enemy& e) -> float& { return e.slots[2][3].spin; }, -1, 250, 2.5f},
      // Unchanged.
      {"start x", [](Enemy& e) -> float& { return e.startX; }, -1, 123, 123},
      {"durability", [](Enemy& e) -> float& { return e.durability; }, -1, 500, 500},
      {"change value", [](Enemy& e) -> float& { return e.phases[2].changeValue; }, -1, 77, 77},
      {"target x", [](Enemy& e) -> float& { return e.phases[2].targetX; }, -1, 33, 33},
      {"target y", [](Enemy& e) -> float& { return e.phases[2].targetY; }, -1, 44, 44},
      {"curve radius", [](Enemy& e) -> float& { return e.phases[2].moveA[0]; }, 0, 120, 120},
      {"bullet target x", [](Enemy& e) -> float& { return e.slots[2][3].targetX; }, -1, 90, 90},
      {"bullet reverse limit", [](Enemy& e) -> float& { return e.slots[2][3].reverseLimit; }, -1, 900, 900},
  };
  for (const Unit& u : units) {
    Enemy record;
    record.Reset();
    // Has to precede the conversion, which picks the scale of moveP by kind. Phase 2 and slot
    // [2][3] are both set, so one table serves the phase rows and the bullet rows.
    if (u.kind >= 0) {
      for (int k = 0; k < 2; ++k) {
        record.phases[2].moveKind[k] = u.kind;
        record.slots[2][3].moveKind[k] = u.kind;
      }
    }
    u.at(record) = u.editor;
    ConvertEditRecord(record);
    EXPECT_FLOAT_EQ(u.at(record), u.game) << u.name;
  }

  struct Colour {
    int32_t index;
    uint32_t argb;
  };
  // Indices 0 to 6 name fixed opaque colours. Anything else passes through unchanged: 7 stays 7,
  // and 0x88FFFFFF, negative as an int32_t, keeps its bits as a ready ARGB value.
  const Colour colours[] = {{0, 0xFFFFFFFFu}, {1, 0xFFFF0000u}, {2, 0xFF00FF00u}, {3, 0xFF0000FFu},
                            {4, 0xFFFFFF00u}, {5, 0xFF00FFFFu}, {6, 0xFFFF00FFu}, {7, 7u},
                            {static_cast<int32_t>(0x88FFFFFFu), 0x88FFFFFFu}};
  for (const Colour& c : colours) {
    Enemy record;
    record.Reset();
    record.colour = c.index;
    // A different slot from the [2][3] used above, which shows that the conversion reaches other
    // phases and slots too.
    record.slots[6][9].colour = c.index;
    ConvertEditRecord(record);
    EXPECT_EQ(static_cast<uint32_t>(record.colour), c.argb) << c.index;
    EXPECT_EQ(static_cast<uint32_t>(record.slots[6][9].colour), c.argb) << c.index;
  }
}

TEST(HeroParameters, EditorUnitsAreTheScaledRowsAndPackBack) {
  HeroParameterValue table[kHeroParameterCount] = {};
  // Three columns per row, with heroines numbered from 1: heroine 2 is at 3 * row + 1. The later
  // checks on HeroParameterTable write that offset out by hand.
  auto at = [&table](int row, int heroine) -> HeroParameterValue& { return table[3 * row + heroine - 1]; };
  at(kParamShotPower, 1).asFloat = 12;
  at(kParamShotAngle, 2).asFloat = 15.5f;
  at(kParamShotInterval, 3).asInt = 6;
  at(kParamCrossDuration, 1).asInt = 20;
  at(kParamArsRecovery, 2).asFloat = 0.025f;
  at(kParamHitHalfSize, 3).asFloat = 0.5f;
  at(kParamDefence, 1).asFloat = 3;
  // Fills EditHeroParameters from the table it is given. The scale belongs to the row: 15.5
  // becomes 155 and 0.5 becomes 5 (times 10), 0.025 becomes 25 (times 1000), while power, defence
  // and the two integer rows stay as they are.
  UnpackHeroParameters(table);
  auto edit = [](int row, int heroine) -> HeroParameterValue& { return EditHeroParameters[3 * row + heroine - 1]; };
  EXPECT_FLOAT_EQ(edit(kParamShotPower, 1).asFloat, 12);
  EXPECT_FLOAT_EQ(edit(kParamShotAngle, 2).asFloat, 155);
  EXPECT_EQ(edit(kParamShotInterval, 3).asInt, 6);
  EXPECT_EQ(edit(kParamCrossDuration, 1).asInt, 20);
  EXPECT_FLOAT_EQ(edit(kParamArsRecovery, 2).asFloat, 25);
  EXPECT_FLOAT_EQ(edit(kParamHitHalfSize, 3).asFloat, 5);
  EXPECT_FLOAT_EQ(edit(kParamDefence, 1).asFloat, 3);
  // Changed on the editor side alone, so the 8.5 found after packing must come from there. Packing
  // writes the global HeroParameterTable, not the local table, and the untouched rows must return
  // to their first values.
  edit(kParamShotSpeed, 1).asFloat = 85;
  PackHeroParameters();
  EXPECT_FLOAT_EQ(HeroParameterTable[3 * kParamShotSpeed].asFloat, 8.5f);
  EXPECT_FLOAT_EQ(HeroParameterTable[3 * kParamShotAngle + 1].asFloat, 15.5f);
  EXPECT_EQ(HeroParameterTable[3 * kParamShotInterval + 2].asInt, 6);
  EXPECT_FLOAT_EQ(HeroParameterTable[3 * kParamArsRecovery + 1].asFloat, 0.025f);
}

// Fixes what a run would otherwise take from its surroundings: keys, window focus, random seed,
// sound and replay state. TearDown hands the input source, focus and seed back.
class TestPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::input::SetScriptedSource(&keys_);
    platform::SetForegroundOverride(1);
    VoiceOff = 1;
    SoundEffectsOff = 1;
    BgmOff = 1;
    EffectLevel = 0;
    RunSeedOverride = 99;
    GameReplay.ReplayPlaying = 0;
    // Lapis uses the second column of the parameter table, which is why the test below edits index
    // 3 * row + 1.
    ThePlayer.heroine = kLapis;
    ThePlayer.cardPosition = kCorrect;
    // The order matters: the play table gets its defaults first and is then unpacked, so the
    // editor table starts from the same values and the test needs to change just one of them.
    SetDefaultHeroParameters();
    UnpackHeroParameters(HeroParameterTable);
  }
  void TearDown() override {
    RunInProgress = 0;
    // The source points at keys_, a member of this fixture, so it must be withdrawn before the
    // fixture is destroyed.
    platform::input::SetScriptedSource(nullptr);
    platform::SetForegroundOverride(-1);
    RunSeedOverride = -1;
  }

  // Copies the records to the front of EditEnemyTable and places that whole range. EditPlaceFirst
  // counts from 1, so 1 stands for index 0.
  static void Place(const std::vector<Enemy>& records) {
    for (size_t i = 0; i < records.size(); ++i) EditEnemyTable[i] = records[i];
    EditPlaceFirst = 1;
    EditPlaceCount = static_cast<int16_t>(records.size());
    PlaceEditData();
  }
  static void Frame() {
    // The scene is updated with FrameLock held for the whole frame.
    platform::LockGuard guard(FrameLock);
    UpdateScene();
  }

  // Constructed before SetUp runs and destroyed after TearDown, so the edit world is there for
  // both.
  EditWorld world_;
  ScriptedKeys keys_;
};

// Four records are placed and three get played. The run starts shortly before the first spawn,
// steps just past it and resets, after which all four must be on the edit screen again.
TEST_F(TestPlay, TheMenuStartsAStageOfThePlacedEnemiesAndAResetReturnsToTheRegisterScreen) {
  StageNumber = 2;
  Enemy far = EditRecord(3, 140, 500, 100);  // D
  Enemy near = EditRecord(1, 120, 300, 60);  // B
  Enemy tie = EditRecord(0, 140, 200, 80);   // A, at D's frame: earlier
  // Followed through the run: 1.5 in the stage table, and still 150 in the placed record after the
  // reset.
  near.phases[0].speed = 150;
  Enemy broken = EditRecord(2, 130, 100, 100);
  broken.phases[0].nextPhase = 9;  // would index past the phases
  Place({far, near, tie, broken});
  // Editor records from index 200 are the templates, and play must find them from index 500. Size
  // 30 has to arrive as 3.0, showing that they are converted as well as moved, while the score
  // identifies each one.
  for (int t = 0; t < 10; ++t) {
    EditEnemyTable[200 + t].size = 30;
    EditEnemyTable[200 + t].score = 70 + t;
  }
  EditEnemyTable[210].score = 99;  // stage 2 has ten templates only
  // Two frames ahead of the earliest spawn at 120, so a few updates are enough to see it come in.
  EditStartFrame = 118;
  EditHeroParameters[3 * kParamShotSpeed + 1].asFloat = 123;  // Lapis: 12.3 in play

  // Cursor 1 and mode 2 are the values ResetStage must bring back at the end.
  ChangeScene(kSceneEditList, 1, 2);
  RunEditMenuEntry();
  ASSERT_EQ(SceneId, kSceneStagePlay);
  EXPECT_EQ(NovelScenesOff, 1);
  EXPECT_EQ(StageFrame, 118);
  EXPECT_FLOAT_EQ(HeroParameterTable[3 * kParamShotSpeed + 1].asFloat, 12.3f);
  EXPECT_FLOAT_EQ(ThePlayer.shotSpeed, 12.3f);

  // The stage table: the placed enemies in spawn order in game units, the refused one left out.
  const int expectedFrames[] = {120, 140, 140};
  // The order is by frame, not by placement. At frame 140 type 0 comes before type 3, although the
  // type 3 record was placed first.
  const int8_t expectedTypes[] = {1, 0, 3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(StageEnemyTable[i].spawnFrame, expectedFrames[i]) << "record " << i;
    EXPECT_EQ(StageEnemyTable[i].type, expectedTypes[i]) << "record " << i;
    EXPECT_EQ(StageEnemyTable[i].inUse, 1) << "record " << i;
  }
  EXPECT_FLOAT_EQ(StageEnemyTable[0].phases[0].speed, 1.5f);
  // The refused record has frame 130 and would have stood between 120 and 140. The accepted ones
  // close up over it, leaving index 3 free.
  EXPECT_EQ(StageEnemyTable[3].inUse, 0) << "the record the loaders would refuse is not played";
  for (int t = 0; t < 10; ++t) {
    EXPECT_EQ(StageEnemyTable[500 + t].score, 70 + t) << "template " << t;
    EXPECT_FLOAT_EQ(StageEnemyTable[500 + t].size, 3.0f) << "template " << t;
  }
  EXPECT_NE(StageEnemyTable[510].score, 99);
  EXPECT_EQ(PlacedEnemyCount(), 0) << "play makes its enemies when their frames come";

  // The spawner makes them from the stage table at their frames.
  Frame();
  Frame();
  Frame();
  // Three updates from frame 118 bring in the spawn at 120 but not the two at 140, so there is one
  // type B enemy and no type A yet.
  ASSERT_EQ(EnemyTypeBList->LiveCount(), 1);
  const Enemy* spawned = static_cast<EnemyTask*>(EnemyTypeBList->First())->record;
  // The task points into the stage table itself and holds no copy, so the table has to stay in
  // place while the enemy lives.
  EXPECT_EQ(spawned, &StageEnemyTable[0]);
  EXPECT_EQ(EnemyTypeAList->LiveCount(), 0);

  ResetStage();
  EXPECT_EQ(SceneId, kSceneEditList);
  EXPECT_EQ(SceneCursor, 1);
  EXPECT_EQ(SceneMode, 2);
  const std::vector<const Enemy*> again = PlacedRecords();
  // Four, not three: a record that play refuses is still shown in the editor.
  ASSERT_EQ(again.size(), 4u);
  for (const Enemy* record : again) {
    EXPECT_TRUE(record >= EditEnemyPool && record < EditEnemyPool + 500) << "the placed records, not play's";
  }
  // The record for frame 120 comes first although it was placed second.
  EXPECT_EQ(again[0]->spawnFrame, 120);
  EXPECT_FLOAT_EQ(again[0]->phases[0].speed, 150) << "still in editor units";
  // The reset treats the two parts of the stage table differently: the played enemies at the front
  // are emptied, the templates from 500 stay.
  EXPECT_EQ(StageEnemyTable[0].inUse, 0) << "play's records are reset";
  EXPECT_EQ(StageEnemyTable[500].score, 70) << "the templates are kept";
}
}  // namespace
