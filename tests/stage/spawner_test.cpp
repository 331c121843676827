// The enemy spawner on tables made for the case: records at equal frames,
// warnings ahead of each enemy (and none for starts off the screen), the
// classes by type and stage, records that are passed never spawned, the
// bosses at their template records (also on tables too short to hold them),
// the stage-4 twins, the stage-5 centipedes and water, the third boss's pool
// enemies and the stage-6 warning point across a scroll change.
#include "stage/spawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/scene.h"
#include "app/world.h"
#include "boss/boss_flow.h"
#include "boss/bosses.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_types.h"
#include "enemy/special_enemies.h"
#include "stage/backgrounds.h"
#include "stage/markers.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
// Feeds SpawnStageEnemies small made-up stage tables and checks which tasks appear in the task
// lists, and on which frame. Install sets the stage and its table, SpawnAt jumps to a frame and
// runs the spawner once, and the case then looks at the lists. The spawner also works on shared
// globals: SpawnCursor, the record pool, the scene, the clock step and the background scroll.
// SetUp puts these back to a known start and is called again for each row of a table-driven case,
// always before Install. Enemies hold pointers into the stage table or the pool, so many checks
// compare record addresses.
class Spawner : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeStageWorld();
    for (const TaskListSpec& spec : kWorldTaskLists) ClearTaskList(*spec.list);
    // Pool records marked in use by an earlier row would otherwise still be taken, and checks that
    // expect a copy in EnemyRecordPool[0] rely on the first record being free.
    for (int i = 0; i < kEnemyRecordPoolSize; ++i) EnemyRecordPool[i].Reset();
    SceneId = kSceneStagePlay;
    SpawnCursor = 0;
    ClockStep = 1;
    BackgroundScrolling = 1;
  }
  void TearDown() override {
    for (const TaskListSpec& spec : kWorldTaskLists) ClearTaskList(*spec.list);
  }

  // The templates end up at the tail of the table, which is why bosses are found by counting back
  // from StageEnemyCount.
  void Install(int stage, std::vector<Enemy> enemies, std::vector<Enemy> templates = {}) {
    StageNumber = stage;
    InstallStageTable(MakeStageTable(stage, std::move(enemies), std::move(templates)));
  }
  // Frames are jumped to, not played through, so a record or warning whose frame is not named here
  // does not come due. A case may also go back to an earlier frame.
  static void SpawnAt(int frame) {
    StageFrame = frame;
    SpawnStageEnemies();
  }
  static Enemy At(int type, int frame, float x = 100.0f, float y = 200.0f) { return MakeEnemyRecord(type, frame, x, y); }
  // Templates whose records never spawn, except the boss records set afterwards.
  static std::vector<Enemy> QuietTemplates(int stage) {
    // Stages from 4 on look up template records as far back as 15 from the end, so they get 20
    // instead of 10. Frame 999999 lies beyond every frame used in these cases.
    return std::vector<Enemy>(stage >= 4 ? 20 : 10, At(0, 999999));
  }
};

TEST_F(Spawner, RecordsAtEqualFramesSpawnTogetherInTableOrder) {
  Install(1, {At(0, 300, 10), At(0, 300, 20), At(0, 301, 30)});
  SpawnAt(299);
  EXPECT_TRUE(EnemyTypeAList->Empty());
  SpawnAt(300);
  ASSERT_EQ(EnemyTypeAList->LiveCount(), 2);
  // The address check shows that an ordinary enemy uses its table record directly, not a copy, and
  // that the first record of a shared frame enters its list first.
  EXPECT_EQ(static_cast<EnemyTask*>(EnemyTypeAList->First())->record, &StageEnemyTable[0]);
  EXPECT_EQ(static_cast<EnemyTask*>(EnemyTypeAList->Last())->record, &StageEnemyTable[1]);
  EXPECT_EQ(SpawnCursor, 2);
  SpawnAt(301);
  EXPECT_EQ(EnemyTypeAList->LiveCount(), 3);
}

TEST_F(Spawner, ClassesByTypeAndStage) {
  struct Row {
    int stage;
    int type;
    TaskList** list;
    int made;
  };
  // The same type can mean another class in another stage: 4 is a centipede in stage 5 but
  // EnemyTypeE in stages 4 and 6, and 5 is a knight only in stage 6. Type 7 makes nothing. The
  // lists are held by address and read after SetUp, so a row follows the global even if the world
  // is built anew.
  const Row rows[] = {
      {1, 0, &EnemyTypeAList, 1}, {1, 1, &EnemyTypeBList, 1}, {2, 2, &EnemyTypeCList, 1},
      {3, 3, &EnemyTypeDList, 1}, {4, 4, &EnemyTypeEList, 1}, {4, 5, &EnemyTypeFList, 1},
      {6, 4, &EnemyTypeEList, 1}, {6, 5, &KnightList, 1},     {5, 5, &EnemyTypeFList, 1},
      {5, 4, &CentipedeList, 12}, {1, 7, &EnemyTypeAList, 0},
  };
  for (const Row& row : rows) {
    SetUp();
    Install(row.stage, {At(row.type, 500)}, QuietTemplates(row.stage));
    SpawnAt(500);
    const std::string name = "stage " + std::to_string(row.stage) + " type " + std::to_string(row.type);
    EXPECT_EQ((*row.list)->LiveCount(), row.made) << name;
    EXPECT_EQ(SpawnCursor, 1) << name << ": the cursor moves on also when nothing is made";
    if (row.list == &CentipedeList) {
      int segment = 0;
      // One table record yields twelve tasks. List order must match segmentIndex, and each segment
      // holds its own pool record, marked as taken.
      for (Task* t = CentipedeList->First(); t != nullptr; t = CentipedeList->After(t)) {
        const auto* c = static_cast<Centipede*>(t);
        EXPECT_EQ(c->segmentIndex, segment++) << name;
        EXPECT_NE(c->record, &StageEnemyTable[0]) << name << ": every segment has a pool copy";
        EXPECT_EQ(c->record->inUse, 1) << name;
      }
    }
  }
}

TEST_F(Spawner, WarningsComeAheadOfTheEnemyWhereTheStageHasThem) {
  struct Row {
    int stage;
    int lead;
    float x;
    float y;
    bool warned;
  };
  // In stages 1, 2 and 4 a start at x 640 or beyond gets no circle, while 639 still does. Stage 5
  // goes by the height instead: y 0 and -40 get none, but x 700 with y 10 does. Stage 6 warns even
  // for a start outside the screen on both axes.
  const Row rows[] = {
      {1, 114, 100, 200, true},  {1, 114, 640, 200, false}, {2, 114, 639, 200, true},   {4, 120, 700, 200, false},
      {4, 120, 100, 200, true},  {5, 114, 100, 0, false},   {5, 114, 100, -40, false},  {5, 114, 700, 10, true},
      {6, 114, 900, -50, true},
  };
  for (const Row& row : rows) {
    SetUp();
    Install(row.stage, {At(3, 1000, row.x, row.y)}, QuietTemplates(row.stage));
    const std::string name = "stage " + std::to_string(row.stage) + " at (" + std::to_string(row.x) + ", " +
                             std::to_string(row.y) + ")";
    // The frames on both sides of the lead are tried first, so that a circle laid one frame early
    // or late is caught before the right frame adds its own.
    SpawnAt(1000 - row.lead - 1);
    SpawnAt(1000 - row.lead + 1);
    EXPECT_TRUE(MagicCircleList->Empty()) << name << ": only at the lead frame";
    SpawnAt(1000 - row.lead);
    EXPECT_EQ(MagicCircleList->LiveCount(), row.warned ? 1 : 0) << name;
    // Stage 6 is left out because its circle is placed by the background scroll, which
    // StageSixWarningPoint is tested for below.
    if (row.warned && row.stage != 6) {
      // Laid 114 frames of its drift ahead, sized by the record (type 3 takes the small circle).
      ASSERT_FALSE(MagicCircleList->Empty()) << name;
      const auto* circle = static_cast<magicCircle*>(MagicCircleList->First());
      // The drift is undone over 114 frames in stage 4 too, although the circle there is laid 120
      // frames ahead.
      EXPECT_FLOAT_EQ(circle->x + 114.0f * circle->driftX, row.x) << name;
      EXPECT_FLOAT_EQ(circle->y + 114.0f * circle->driftY, row.y) << name;
      EXPECT_FLOAT_EQ(circle->targetRadius, At(3, 1000).size * 128.0f) << name;
    }
    SpawnAt(1000);
    EXPECT_EQ(EnemyTypeDList->LiveCount(), 1) << name << ": the enemy comes, warned or not";
  }
}

TEST_F(Spawner, StageThreeWarnsWithAWarpAheadOfTheScroll) {
  Install(3, {At(2, 1000, 300, 250), At(2, 1000, 650, 250)}, QuietTemplates(3));
  // The tile needs no pointer here: it is reached through its task list. Its scroll of 2 a frame
  // over 120 frames gives the 240 expected below.
  new NearBackGround(0, 0, 2.0f, 0.0f, 0, 0);
  SpawnAt(880);
  ASSERT_EQ(WarpAnimeList->LiveCount(), 1) << "none for the start off the right edge";
  const auto* warp = static_cast<WarpAnime*>(WarpAnimeList->First());
  EXPECT_EQ(warp->x, 300.0f + 240.0f) << "120 frames of the near layer's scroll";
  EXPECT_EQ(warp->y, 250.0f);
  EXPECT_EQ(warp->textureKind, 1);
  EXPECT_EQ(warp->halfWidth, 64.0f);
  EXPECT_EQ(warp->mode, 2);
  EXPECT_EQ(warp->pictureKind, 2);
  // The first warp must go and the cursor return to 0 before frame 880 is run a second time, or
  // the count of 1 would not prove that a new warp was made.
  ClearTaskList(WarpAnimeList);
  BackgroundScrolling = 0;
  SpawnCursor = 0;
  SpawnAt(880);
  ASSERT_EQ(WarpAnimeList->LiveCount(), 1);
  EXPECT_EQ(static_cast<WarpAnime*>(WarpAnimeList->First())->x, 300.0f) << "a standing background adds nothing";
}

TEST_F(Spawner, APassedRecordNeverSpawnsAndNothingSpawnsWhileTheWorldStands) {
  Install(1, {At(0, 500), At(1, 600)});
  // With ClockStep at 0 even a record that is exactly due stays unspawned, and it is not made up
  // for later: its frame has to be met again while the clock runs.
  ClockStep = 0;
  SpawnAt(500);
  EXPECT_TRUE(EnemyTypeAList->Empty());
  ClockStep = 1;
  // Record 0 is not due at 550, and the spawn of record 1 at 600 moves the cursor past both, so
  // going back to 500 finds nothing.
  SpawnAt(550);  // frame 500 went by without a spawn
  SpawnAt(600);
  EXPECT_TRUE(EnemyTypeAList->Empty());
  EXPECT_EQ(EnemyTypeBList->LiveCount(), 1);
  SpawnAt(500);
  EXPECT_TRUE(EnemyTypeAList->Empty()) << "the walk starts at the cursor, past the spawned record";
}

TEST_F(Spawner, BossesComeAtTheirTemplateRecords) {
  struct Row {
    int stage;
    int k;  // template record StageEnemyCount - k
    TaskList** list;
  };
  // k counts back from the end of the table. In stage 4 the fourth boss sits at 15 and
  // MirrorThorez at 7, each released by the frame of its own record.
  const Row rows[] = {{1, 5, &BossList},     {2, 5, &SecondBossList}, {3, 5, &ThirdBossList},
                      {4, 15, &FourthBossList}, {4, 7, &MirrorThorezList}, {5, 15, &FifthBossList}};
  for (const Row& row : rows) {
    SetUp();
    std::vector<Enemy> templates = QuietTemplates(row.stage);
    const int count = static_cast<int>(templates.size());
    // Only this one template gets a frame that is reached; the others keep 999999, so whatever
    // appears at 9000 came from record k.
    templates[static_cast<size_t>(count - row.k)].spawnFrame = 9000;
    Install(row.stage, {At(0, 100)}, templates);
    const std::string name = "stage " + std::to_string(row.stage) + " r(" + std::to_string(row.k) + ")";
    SpawnAt(8999);
    EXPECT_TRUE((*row.list)->Empty()) << name;
    SpawnAt(9000);
    ASSERT_FALSE((*row.list)->Empty()) << name;
    EXPECT_EQ(static_cast<EnemyTask*>((*row.list)->First())->record, &StageEnemyTable[StageEnemyCount - row.k])
        << name;
    if (row.list == &FourthBossList) {
      // Only the body's record was given frame 9000, so the twin at 14 from the end comes with the
      // body and not by its own frame. Both templates were made as type 0, which shows that the
      // spawner writes types 8 and 9 into them.
      ASSERT_EQ(FourthBossList->LiveCount(), 2) << name;
      const auto* body = static_cast<FourthBoss*>(FourthBossList->First());
      const auto* twin = static_cast<FourthBoss*>(FourthBossList->Last());
      EXPECT_EQ(body->record->type, 8);
      EXPECT_EQ(twin->record->type, 9);
      EXPECT_EQ(twin->record, &StageEnemyTable[StageEnemyCount - 14]);
    }
  }
}

TEST_F(Spawner, StageSixMidBossAndStageFiveWater) {
  Install(6, {At(0, 100)}, QuietTemplates(6));
  // The odd value 17 proves that the timer is set anew to 3600 when the boss is made. The
  // template's own frame is still 999999, so this boss comes at the fixed stage frame 4368.
  BossPhaseTimers[2] = 17;
  SpawnAt(4368);
  ASSERT_EQ(BossList->LiveCount(), 1);
  const auto* mid = static_cast<Boss*>(BossList->First());
  EXPECT_EQ(mid->bossPhase, 2);
  EXPECT_EQ(mid->record, &StageEnemyTable[StageEnemyCount - 15]);
  EXPECT_EQ(BossPhaseTimers[2], 3600);

  SetUp();
  Install(5, {At(0, 100)}, QuietTemplates(5));
  SpawnAt(1);
  EXPECT_TRUE(WaterList->Empty()) << "only on a call at stage frame 0";
  SpawnAt(0);
  ASSERT_EQ(WaterList->LiveCount(), 1);
  // The water holds a pool record and not the table's, and that record has to be marked in use so
  // that no other enemy takes it.
  const Enemy* copy = static_cast<EnemyTask*>(WaterList->First())->record;
  EXPECT_EQ(copy, &EnemyRecordPool[0]) << "a copy of the last record in the first free pool record";
  EXPECT_EQ(copy->inUse, 1);
}

TEST_F(Spawner, TablesTooShortForTheirTemplatesBuildNoBoss) {
  for (int stage = 1; stage <= 6; ++stage) {
    SetUp();
    StageNumber = stage;
    // The table is installed directly, without MakeStageTable, so its three records are the whole
    // table. They are due at frame 0, yet no EnemyTypeA may come of them.
    InstallStageTable({At(0, 0), At(0, 0), At(0, 0)});
    // Frame 0 brings the stage-5 water and 4368 the stage-6 boss, the two spawns that do not wait
    // for a record's frame.
    for (int frame : {0, 1, 4368}) {
      SpawnAt(frame);
    }
    for (TaskList* list : {BossList, SecondBossList, ThirdBossList, FourthBossList, FifthBossList, MirrorThorezList,
                           EnemyTypeAList}) {
      EXPECT_TRUE(list->Empty()) << "stage " << stage << " " << TaskListName(list);
    }
    // The water's record, the last one, lies inside even this table.
    EXPECT_EQ(WaterList->LiveCount(), stage == 5 ? 1 : 0) << "stage " << stage;
  }
  // The index counts back from the end, so in this table of three, 1 to 3 are valid, 3 is the
  // first record, and 0 and 4 give null.
  EXPECT_EQ(StageTemplateRecord(4, 505), nullptr);
  EXPECT_EQ(StageTemplateRecord(0, 505), nullptr) << "one past the end";
  EXPECT_EQ(StageTemplateRecord(3, 505), &StageEnemyTable[0]);
}

// The copy of a twin record, mirrored.
struct TwinRow {
  int kind;
  float startX, startY;
  float phaseTargetX, phaseTargetY;  // target mode 0
  float phaseAngle;                  // target mode 1, in the phase 1
  float slotAngle;                   // slot target mode 1
  float volley;
  float wantStartX, wantStartY, wantTargetX, wantTargetY, wantPhaseAngle, wantSlotAngle, wantVolley;
};

TEST_F(Spawner, StageFourTwinsAreMirroredCopiesThatEnterWithTheirSource) {
  // Kind 1 mirrors left to right: x 100 becomes 640 - 100 = 540 and angle 30 becomes 180 - 30 =
  // 150. Kind 2 mirrors targets top to bottom, 60 to 480 - 60 = 420, and negates angles, but keeps
  // the start. Kind 3 does both, start included, and turns angles by 180, so 200 becomes 380 and
  // wraps to 20.
  const TwinRow rows[] = {
      {1, 100, 200, 50, 60, 30, 45, 10, 540, 200, 590, 60, 150, 135, 170},
      {2, 100, 200, 50, 60, 30, 45, 10, 100, 200, 50, 420, -30, -45, -10},
      {3, 100, 200, 50, 60, 30, 200, 10, 540, 280, 590, 420, 210, 20, 190},
  };
  for (const TwinRow& row : rows) {
    SetUp();
    Enemy source = At(1, 1000, row.startX, row.startY);
    source.illusory = row.kind;
    source.phases[0].targetMode = 0;
    source.phases[0].targetX = row.phaseTargetX;
    source.phases[0].targetY = row.phaseTargetY;
    source.phases[0].counterClockwise[0] = 1;
    source.phases[1].targetMode = 1;
    source.phases[1].targetX = row.phaseAngle;
    source.slots[0][0].targetMode = 1;
    source.slots[0][0].targetX = row.slotAngle;
    source.slots[0][0].volleyRotation = row.volley;
    source.slots[0][0].originX = 10;
    source.slots[0][0].originY = 20;
    // Install receives a copy of source, so source keeps its original values for the comparisons
    // below while the spawner changes the table's record.
    Install(4, {source}, QuietTemplates(4));
    const std::string name = "kind " + std::to_string(row.kind);
    // Stage 4 prepares the twin at the warning, 120 frames before the spawn frame. It takes the
    // first pool record, and the illusory mark passes from the source to the copy.
    SpawnAt(880);
    const Enemy& twin = EnemyRecordPool[0];
    ASSERT_EQ(twin.inUse, 1) << name;
    EXPECT_EQ(twin.illusory, 1) << name;
    EXPECT_EQ(StageEnemyTable[0].illusory, 0) << name;
    EXPECT_FLOAT_EQ(twin.startX, row.wantStartX) << name;
    EXPECT_FLOAT_EQ(twin.startY, row.wantStartY) << name;
    EXPECT_FLOAT_EQ(twin.phases[0].targetX, row.wantTargetX) << name;
    EXPECT_FLOAT_EQ(twin.phases[0].targetY, row.wantTargetY) << name;
    EXPECT_NEAR(twin.phases[1].targetX, row.wantPhaseAngle, 0.01) << name;
    EXPECT_NEAR(twin.slots[0][0].targetX, row.wantSlotAngle, 0.01) << name;
    EXPECT_NEAR(twin.slots[0][0].volleyRotation, row.wantVolley, 0.01) << name;
    EXPECT_EQ(twin.phases[0].counterClockwise[0], 0) << name;
    EXPECT_EQ(twin.phases[0].counterClockwise[1], 1) << name;
    // The turn flags are inverted in every slot checked, including the far one at [3][4] that the
    // case never set, so the copy has to walk the slots beyond the first.
    EXPECT_EQ(twin.slots[3][4].counterClockwise[0], 1 - source.slots[3][4].counterClockwise[0]) << name;
    EXPECT_EQ(twin.slots[3][4].counterClockwise[1], 1 - source.slots[3][4].counterClockwise[1]) << name;
    // Slot origins are mirrored only for kind 3, to 640 - 10 and 480 - 20; kinds 1 and 2 keep
    // them.
    EXPECT_FLOAT_EQ(twin.slots[0][0].originX, row.kind == 3 ? 630.0f : 10.0f) << name;
    EXPECT_FLOAT_EQ(twin.slots[0][0].originY, row.kind == 3 ? 460.0f : 20.0f) << name;
    EXPECT_EQ(MagicCircleList->LiveCount(), 2) << name << ": the twin's circle and the source's";
    SpawnAt(1000);
    EXPECT_EQ(EnemyTypeBList->LiveCount(), 2) << name << ": source and twin enter together";
  }
}

TEST_F(Spawner, TwinAnglesFarOutsideOneTurnAreWrapped) {
  // At 1.0e30 a float is so coarse that taking off 360 leaves it unchanged, so wrapping by
  // repeated subtraction would never end. 3.0e9 is already beyond a 32-bit int. Only a finite
  // result is asked for, not an exact angle.
  for (float angle : {-725.0f, 3.0e9f, -1.0e12f, 1.0e30f}) {
    SetUp();
    Enemy source = At(1, 1000, 100, 200);
    source.illusory = 1;
    source.phases[1].targetMode = 1;
    source.phases[1].targetX = angle;
    Install(4, {source}, QuietTemplates(4));
    SpawnAt(880);
    EXPECT_TRUE(std::isfinite(EnemyRecordPool[0].phases[1].targetX)) << angle;
  }
}

TEST_F(Spawner, TheThirdBossPlacesItsEnemiesInThePool) {
  Install(3, {At(0, 100)}, QuietTemplates(3));
  // Index 7, with free records before it, shows that the search does not stop at the first unused
  // one.
  EnemyRecordPool[7] = At(2, 5000, 200, 100);
  EnemyRecordPool[7].inUse = 1;
  SpawnAt(4880);
  EXPECT_TRUE(WarpAnimeList->Empty()) << "only in the boss battle";
  SceneId = kSceneBossBattle;
  // The same frame is run again with only the scene changed, so the scene alone decides whether
  // the warp, 120 frames ahead of 5000, is made.
  SpawnAt(4880);
  EXPECT_EQ(WarpAnimeList->LiveCount(), 1);
  SpawnAt(5000);
  ASSERT_EQ(EnemyTypeCList->LiveCount(), 1);
  // The enemy takes over the pool record where it lies; no second copy is made.
  EXPECT_EQ(static_cast<EnemyTask*>(EnemyTypeCList->First())->record, &EnemyRecordPool[7]);
}

TEST_F(Spawner, StageSixCirclesStartWhereTheScrollWillCarryThem) {
  // The circle is laid 114 frames ahead, at 3465, and the scroll changes at 3529. That splits the
  // way into 64 frames of the old vector and 50 of the new one.
  Enemy record = At(0, 3529 + 50, 400, 300);
  float x = 0;
  float y = 0;
  new MiddleBackGround(0, 0, 0.0f, 1.0f, 0, 0);
  StageSixWarningPoint(record, x, y);
  EXPECT_FLOAT_EQ(x, 400.0f + 50.0f) << "50 frames of the new vector (1, 0)";
  EXPECT_FLOAT_EQ(y, 300.0f + 64.0f) << "64 frames of the old vector (0, 1)";

  record.spawnFrame = 6000;  // no change within its 114 frames
  // The old vector is read from the live tile, so changing the tile shifts the result: all 114
  // frames now run along x.
  static_cast<BackGroundTile*>(MiddleBackGroundList->First())->scrollX = 1.0f;
  static_cast<BackGroundTile*>(MiddleBackGroundList->First())->scrollY = 0.0f;
  StageSixWarningPoint(record, x, y);
  EXPECT_FLOAT_EQ(x, 400.0f + 114.0f);
  EXPECT_FLOAT_EQ(y, 300.0f);

  // All 114 frames fall after the change, so the tile's vector, still (1, 0), must count for
  // nothing and the point stays at the record's start.
  record.spawnFrame = 13434 + 114;  // made on the very frame of the change to (0, 0)
  StageSixWarningPoint(record, x, y);
  EXPECT_FLOAT_EQ(x, 400.0f);
  EXPECT_FLOAT_EQ(y, 300.0f);
}
}  // namespace
