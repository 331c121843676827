// The ordinary enemy classes: the 36-cell size table with its hit shapes and
// turned quads, the colours and gimmicks their constructors set, the stage-5
// wait for a partition, and what their draws issue (seen through the draw
// hook, with tagged textures standing for the pictures): bodies, the counter
// blink, the CHARGE and COUNTER letters, the crystal fade, the gimmick's
// colour, the battery's beam and the eye's states.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "boss/bosses.h"
#include "enemy/enemy_draw.h"
#include "enemy/enemy_types.h"
#include "enemy_fixture.h"
#include "sound/sound_manager.h"
#include "stage/drawn_state_steps.h"
#include "stage/stage_state.h"

namespace {
using enemy_test::EnemyWorld;
using enemy_test::Objects;
using enemy_test::StillRecord;
using platform::gfx::Texture;

// Colours are packed with alpha in the top byte, so this is opaque white. Tests below read alpha
// with a shift by 24 and keep the other three channels with the mask 0xFFFFFF.
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Classes 0 to 5 map to EnemyTypeA to EnemyTypeF. Any other number also gives an EnemyTypeF, so
// callers have to stay in range. The pointer comes back raw: a test either deletes it or drops the
// task lists.
EnemyTask* MakeClass(int cls, Enemy* record) {
  switch (cls) {
    case 0: return new EnemyTypeA(record);
    case 1: return new EnemyTypeB(record);
    case 2: return new EnemyTypeC(record);
    case 3: return new EnemyTypeD(record);
    case 4: return new EnemyTypeE(record);
    default: return new EnemyTypeF(record);
  }
}

TEST(OrdinaryEnemySizes, TheTableOfClassesAndStages) {
  struct Cell {
    float dw, dh, hw, hh;
    int circle;
    bool turned;
    // Needed apart from the sizes because zero is also a real value: class 2 on stage 5 has a hit
    // box of 0 x 0 yet is set, while an empty cell has zeros and is not set.
    bool set;
  };
  // An empty cell is still compared in full, so an unset result must also come back with zero
  // sizes, classMode 0 and turned false.
  constexpr Cell none{0, 0, 0, 0, 0, false, false};
  // [class][stage 1..6] for a record of size 1.5; the stage-4 crystal and obstacle are scaled at this size.
  const Cell cells[6][6] = {
      {{64, 64, 30, 30, 1, false, true}, {64, 64, 50, 40, 0, true, true}, {64, 64, 55, 30, 0, false, true},
       {64, 64, 35, 60, 0, false, true}, {64, 64, 32, 32, 0, false, true}, {64, 64, 56, 56, 1, false, true}},
      {{128, 128, 80, 80, 1, false, true}, {64, 64, 50, 50, 1, false, true}, {64, 64, 40, 40, 1, false, true},
       {128, 128, 80, 120, 0, false, true}, {64, 64, 56, 32, 0, true, true}, {64, 64, 44, 58, 0, true, true}},
      {{128, 128, 60, 80, 0, false, true}, {64, 64, 50, 50, 1, false, true}, {64, 64, 55, 30, 0, true, true},
       {64, 64, 30, 55, 0, false, true}, {64, 64, 0, 0, 0, false, true}, {64, 64, 50, 50, 1, false, true}},
      {{64, 64, 25, 25, 1, false, true}, {64, 64, 25, 25, 1, false, true}, {64, 64, 25, 25, 1, false, true},
       {64, 64, 25, 25, 1, false, true}, {64, 64, 25, 25, 1, false, true}, {64, 64, 25, 25, 1, false, true}},
      {{128, 128, 55, 55, 1, false, true}, {256, 256, 200, 200, 1, false, true}, {128, 128, 100, 100, 1, false, true},
       {128, 128, 105, 105, 1, false, true}, none, {256, 256, 200, 200, 1, false, true}},
      {none, none, none, {128, 128, 53, 74, 0, false, true}, {20, 20, 32, 32, 0, false, true}, none},
  };
  // The table holds sizes for a record of size 1 and the expectations multiply them. Class 0 on
  // stage 1 must draw with half width 64 x 1.5 = 96 and hit with 30 x 1.5 = 45.
  const float size = 1.5f;
  for (int cls = 0; cls < 6; ++cls) {
    for (int stage = 1; stage <= 6; ++stage) {
      const Cell& c = cells[cls][stage - 1];
      const OrdinaryEnemySize s = OrdinaryEnemySizeFor(cls, stage, size);
      const std::string where = "class " + std::to_string(cls) + " stage " + std::to_string(stage);
      EXPECT_EQ(s.set, c.set) << where;
      EXPECT_FLOAT_EQ(s.drawHalfWidth, c.dw * size) << where;
      EXPECT_FLOAT_EQ(s.drawHalfHeight, c.dh * size) << where;
      EXPECT_FLOAT_EQ(s.hitHalfWidth, c.hw * size) << where;
      EXPECT_FLOAT_EQ(s.hitHalfHeight, c.hh * size) << where;
      EXPECT_EQ(s.classMode, c.circle) << where;
      EXPECT_EQ(s.turned, c.turned) << where;
    }
  }
  EXPECT_FALSE(OrdinaryEnemySizeFor(0, 7, 1).set) << "no sizes outside stages 1 to 6";
  EXPECT_FALSE(OrdinaryEnemySizeFor(6, 1, 1).set);
  // The stage-4 crystal: scaled above 0.95, fixed below.
  struct Crystal {
    float size, dw, hw;
  };
  // The rows sit on both sides of each limit. 0.96 is scaled (128 x 0.96 = 122.88), while 0.95
  // already takes the fixed 64 and 50; 0.46 still takes those, and 0.45 drops to 32 and 22. The
  // two fixed bands ignore the exact size, so 0.1 gives the same as 0.45.
  for (const Crystal row : {Crystal{0.96f, 128 * 0.96f, 105 * 0.96f}, Crystal{0.95f, 64, 50}, Crystal{0.46f, 64, 50},
                            Crystal{0.45f, 32, 22}, Crystal{0.1f, 32, 22}}) {
    const OrdinaryEnemySize s = OrdinaryEnemySizeFor(4, 4, row.size);
    EXPECT_FLOAT_EQ(s.drawHalfWidth, row.dw) << row.size;
    EXPECT_FLOAT_EQ(s.hitHalfWidth, row.hw) << row.size;
    EXPECT_FLOAT_EQ(s.hitHalfHeight, row.hw) << row.size;
    EXPECT_EQ(s.classMode, 1) << row.size;
  }
  // The stage-4 obstacle: the small picture below 0.95, both scaled.
  const OrdinaryEnemySize small = OrdinaryEnemySizeFor(5, 4, 0.9f);
  // At 0.9 the half width is 64 x 0.9 = 57.6, with a hit box of 40.5 by 49.5. The table above
  // covers the other picture, whose base sizes are 128, 53 and 74.
  EXPECT_FLOAT_EQ(small.drawHalfWidth, 64 * 0.9f);
  EXPECT_FLOAT_EQ(small.hitHalfWidth, 45 * 0.9f);
  EXPECT_FLOAT_EQ(small.hitHalfHeight, 55 * 0.9f);
}

class OrdinaryClasses : public EnemyWorld {};

TEST_F(OrdinaryClasses, ConstructorsTakeTheSizesOfTheirStage) {
  for (int stage = 1; stage <= 6; ++stage) {
    StageNumber = stage;
    SetTemplates({});
    for (int cls = 0; cls < 6; ++cls) {
      Enemy e = StillRecord(cls, 320, 200);
      e.size = 1.25f;
      EnemyTask* enemy = MakeClass(cls, Keep(e));
      const OrdinaryEnemySize s = OrdinaryEnemySizeFor(cls, stage, 1.25f);
      const std::string where = "class " + std::to_string(cls) + " stage " + std::to_string(stage);
      EXPECT_FLOAT_EQ(enemy->drawHalfWidth, s.drawHalfWidth) << where;
      EXPECT_FLOAT_EQ(enemy->hitHalfHeight, s.hitHalfHeight) << where;
      EXPECT_EQ(enemy->classMode, s.classMode) << where;
      if (s.turned) {
        // The distance from the centre to a corner of a square quad. With a drawHalfWidth of 64 x
        // 1.25 = 80 it is about 113.1.
        EXPECT_FLOAT_EQ(enemy->spriteRadius, std::sqrt(2.0f) * s.drawHalfWidth) << where;
        // The hit box need not be square, so its corner distance takes both halves: class 0 on
        // stage 2 has 62.5 and 50, which gives about 80.04.
        EXPECT_FLOAT_EQ(enemy->hitRadius, std::hypot(s.hitHalfWidth, s.hitHalfHeight)) << where;
        EXPECT_NEAR(enemy->hitHalfAngle, 450.0f, 1e-3f) << where;
      } else {
        EXPECT_EQ(enemy->spriteRadius, 0.0f) << where;
        EXPECT_EQ(enemy->hitHalfAngle, 0.0f) << where;
      }
      ASSERT_EQ(enemy->Update(), 1) << where;
      // The quads after the first update: turned ones keep the corner radius, upright ones the half sizes.
      const QuadPoint& tl = enemy->hitQuad.points[0];
      if (s.turned) {
        // Turning a quad about its centre keeps the distance to its corners, so this check holds
        // at whatever heading the first update gave the enemy.
        EXPECT_NEAR(std::hypot(tl.x - enemy->x, tl.y - enemy->y), enemy->hitRadius, 1e-2f) << where;
      } else {
        EXPECT_FLOAT_EQ(tl.x, enemy->x - s.hitHalfWidth) << where;
        // Point 0 is the top left corner and point 2 lies on the lower edge, as y grows downwards.
        // Checking one of each quad covers both the hit and the draw sizes.
        EXPECT_FLOAT_EQ(enemy->drawQuad.points[2].y, enemy->y + s.drawHalfHeight) << where;
      }
      ClearTaskList(PartitionList);
    }
    DeleteTaskLists(kWorldTaskLists, kWorldTaskListCount);
    ASSERT_TRUE(CreateTaskLists(kWorldTaskLists, kWorldTaskListCount));
    // Partitions claim pool records by setting inUse. Clearing the flags here gives the next stage
    // a wholly free pool.
    for (int i = 0; i < kEnemyRecordPoolSize; ++i) EnemyRecordPool[i].inUse = 0;
  }
}

TEST_F(OrdinaryClasses, ConstructorsSetTheirStagesColours) {
  struct Row {
    const char* what;
    int stage, cls;
    float size;
    int32_t illusory;
    uint32_t colourIn, colourOut;
  };
  // Each limit or stage condition has a row on its other side. EnemyTypeD turns translucent on
  // stage 1 at 1.06 but not at 1.05, and on stage 2 it stays opaque even at 1.5. The incoming
  // colours differ from the results, so a constructor that set nothing would show, except in the
  // rows that expect the colour to be kept.
  const Row rows[] = {
      {"stage-4 illusory EnemyTypeA", 4, 0, 1, 1, 0xFF123456u, 0x99FFFFFFu},
      {"stage-4 real EnemyTypeA", 4, 0, 1, 0, 0xFF123456u, kWhite},
      {"stage-1 EnemyTypeA keeps its colour", 1, 0, 1, 1, 0xFF123456u, 0xFF123456u},
      {"stage-1 EnemyTypeD of 1.05", 1, 3, 1.05f, 0, 0x11111111u, kWhite},
      {"stage-1 EnemyTypeD of 1.06", 1, 3, 1.06f, 0, 0x11111111u, 0x88FFFFFFu},
      {"stage-2 EnemyTypeD of 1.5", 2, 3, 1.5f, 0, 0x11111111u, kWhite},
      {"stage-3 EnemyTypeE", 3, 4, 1, 0, 0x11223344u, kWhite},
      {"stage-6 EnemyTypeE keeps its colour", 6, 4, 1, 0, 0x11223344u, 0x11223344u},
      {"stage-4 small crystal fades in", 4, 4, 0.5f, 0, 0xFF223344u, 0x00223344u},
      {"stage-4 large crystal", 4, 4, 1.2f, 0, 0xFF223344u, 0xFF223344u},
      {"stage-5 EnemyTypeF turns red", 5, 5, 1, 0, kWhite, 0xFFFF0000u},
  };
  for (const Row& row : rows) {
    StageNumber = row.stage;
    SetTemplates({});
    Enemy e = StillRecord(row.cls, 320, 200);
    e.size = row.size;
    e.illusory = row.illusory;
    e.colour = static_cast<int32_t>(row.colourIn);
    EnemyTask* enemy = MakeClass(row.cls, Keep(e));
    EXPECT_EQ(static_cast<uint32_t>(enemy->record->colour), row.colourOut) << row.what;
    if (row.cls == 3) {
      // The expected flag is read off the expected colour: 0x88FFFFFF occurs only in the row of
      // size 1.06, so that row alone must be large.
      EXPECT_EQ(static_cast<EnemyTypeD*>(enemy)->large, row.colourOut == 0x88FFFFFFu ? 1 : 0) << row.what;
    }
    if (row.cls == 4 && row.stage == 4) {
      // Element 3 is the glow's alpha. A small crystal starts it at 0, from where the fade test
      // below sees it rise, while a crystal above 0.95 starts with it already up.
      EXPECT_FLOAT_EQ(static_cast<EnemyTypeE*>(enemy)->glowColour[3], row.size > 0.95f ? 0.7333333f : 0.0f)
          << row.what;
    }
    DeleteTaskLists(kWorldTaskLists, kWorldTaskListCount);
    ASSERT_TRUE(CreateTaskLists(kWorldTaskLists, kWorldTaskListCount));
  }
}

TEST_F(OrdinaryClasses, FacingSetAtConstruction) {
  StageNumber = 6;
  // The limit on x belongs to the upper side: 339 gives facing 0 and 340 gives 1.
  for (const float x : {339.0f, 340.0f}) {
    auto* c = new EnemyTypeC(Keep(StillRecord(2, x, 200)));
    EXPECT_EQ(c->facing, x >= 340.0f ? 1 : 0) << x;
  }
  StageNumber = 4;
  // The limit on y belongs to the lower side, unlike the one on x: 240 still gives facing 0 and
  // only 241 gives 1.
  for (const float y : {240.0f, 241.0f}) {
    auto* f = new EnemyTypeF(Keep(StillRecord(5, 320, y)));
    EXPECT_EQ(f->facing, y > 240.0f ? 1 : 0) << y;
  }
}

TEST_F(OrdinaryClasses, TheStageFiveGimmickRaisesTwoPartitions) {
  StageNumber = 5;
  SetTemplates({});
  EnemyRecordPool[0].inUse = 1;  // taken: the scan goes past it
  Enemy e = StillRecord(5, 320, 200);
  e.durability = 40;
  auto* f = new EnemyTypeF(Keep(e));
  EXPECT_FLOAT_EQ(f->startDurability, 40);
  const std::vector<Partition*> walls = Objects<Partition>(PartitionList);
  ASSERT_EQ(walls.size(), 2u);
  // The scan hands out the first free records in rising order. With record 0 taken, the left half
  // gets record 1 and the right half record 2.
  EXPECT_EQ(walls[0]->record, &EnemyRecordPool[1]);
  EXPECT_EQ(walls[1]->record, &EnemyRecordPool[2]);
  for (int side = 0; side < 2; ++side) {
    const Partition* wall = walls[static_cast<size_t>(side)];
    EXPECT_EQ(wall->record->inUse, 1);
    EXPECT_FLOAT_EQ(wall->record->durability, 40) << "a copy of the enemy's record";
    EXPECT_EQ(wall->partitionSide, side) << "the left half first";
    EXPECT_EQ(wall->ownerTaskId, f->taskId) << "the keeper's task id, by which its kill opens the pair";
  }
  EXPECT_EQ(static_cast<uint32_t>(f->record->colour), 0xFFFF0000u) << "the keeper itself is red";
}

TEST_F(OrdinaryClasses, OnStageFiveAnEnemyWaitsOnlyAboveAPartition) {
  StageNumber = 5;
  SetTemplates({});
  struct Row {
    const char* what;
    int scene;
    float wallY;  // 0 for no wall
    int wallPhase;
    float changeValue;
  };
  // The enemy stands at y 200, so a wall at 300 is below it and one at 100 above. During stage
  // play the constructor replaces the wait of 90 with -1 unless a partition still in phase 0 lies
  // below; in the boss battle scene the 90 stays even with no wall at all.
  const Row rows[] = {
      {"in play, no partition", kSceneStagePlay, 0, 0, -1.0f},
      {"in play, a partition below", kSceneStagePlay, 300, 0, 90.0f},
      {"in play, a partition above", kSceneStagePlay, 100, 0, -1.0f},
      {"in play, a partition below but past its phase 0", kSceneStagePlay, 300, 1, -1.0f},
      {"outside play", kSceneBossBattle, 0, 0, 90.0f},
  };
  for (const Row& row : rows) {
    SceneId = row.scene;
    if (row.wallY != 0.0f) {
      // The wall has to exist, with its phase set, before the enemy is built, because the enemy's
      // constructor is what decides about the wait.
      auto* wall = new Partition(Keep(StillRecord(6, 320, row.wallY)));
      wall->phase = row.wallPhase;
    }
    Enemy e = StillRecord(0, 320, 200);
    e.phases[0].changeCondition = 1;
    e.phases[0].changeValue = 90;
    auto* a = new EnemyTypeA(Keep(e));
    EXPECT_FLOAT_EQ(a->record->phases[0].changeValue, row.changeValue) << row.what;
    if (row.changeValue < 0) {
      // The phase change needs somewhere to go: phase 1 is named as the next one and enabled. The
      // value of -1 has already passed when the first update compares it.
      a->record->phases[0].nextPhase = 1;
      a->record->phases[1].enabled = 1;
      ASSERT_EQ(a->Update(), 1);
      EXPECT_EQ(a->phase, 1) << row.what << ": a timed phase 0 ends on the first frame";
    }
    // Both lists are emptied so that the next row's enemy does not find this row's wall.
    ClearTaskList(PartitionList);
    ClearTaskList(EnemyTypeAList);
  }
}

// The draws, through the hook, with each picture slot tagged.
std::vector<EnemyQuadDraw>* g_draws = nullptr;
// The hook takes a plain function, which cannot carry the fixture with it, so the draws reach the
// running test through g_draws. When that is null they are dropped.
void Record(const EnemyQuadDraw& draw) {
  if (g_draws != nullptr) g_draws->push_back(draw);
}

// Makes a pointer out of a bare number, to be compared and never followed. Such pointers must not
// outlive a test, which is why TearDown sets the tagged slots back to null.
Texture* Tag(uintptr_t value) { return reinterpret_cast<Texture*>(value); }

template <int N>
void TagArray(TextureArray<N>& array, uintptr_t base) {
  // Slot i gets base + i, so a texture seen in a draw names both its array and its index: 0x5002
  // is GhostTextures slot 2.
  for (int i = 0; i < N; ++i) array.slot[i] = Tag(base + static_cast<uintptr_t>(i));
}

class EnemyDraws : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    TagArray(StageEnemyTexturesA, 0x1000);
    TagArray(StageEnemyTexturesB, 0x2000);
    TagArray(StageEnemyTexturesC, 0x3000);
    TagArray(StageEnemyTexturesD, 0x4000);
    TagArray(GhostTextures, 0x5000);
    TagArray(SpecialEnemyTextures, 0x6000);
    TagArray(EvilEyeAttackTextures, 0x7000);
    TagArray(ChargeAuraTextures, 0x8000);
    ChargeLetterTexture = Tag(0x9001);
    CounterLetterTexture = Tag(0x9002);
    GeneralLaserTexture = Tag(0x9003);
    AttackIconTexture = Tag(0x9004);
    g_draws = &draws_;
    SetEnemyDrawObserver(&Record);
  }
  void TearDown() override {
    // The hook goes first and g_draws after it, so no later draw can be written into the vector of
    // a fixture that is being destroyed.
    SetEnemyDrawObserver(nullptr);
    g_draws = nullptr;
    // The arrays decay to pointers in this list and lose their lengths, so the count of 8 is fixed
    // by hand. Slot 8 of StageEnemyTexturesD lies beyond it and is cleared on its own below.
    for (auto* array : {StageEnemyTexturesA.slot, StageEnemyTexturesB.slot, StageEnemyTexturesD.slot}) {
      for (int i = 0; i < 8; ++i) array[i] = nullptr;
    }
    StageEnemyTexturesD.slot[8] = nullptr;
    for (Texture*& slot : StageEnemyTexturesC.slot) slot = nullptr;
    for (Texture*& slot : GhostTextures.slot) slot = nullptr;
    for (Texture*& slot : SpecialEnemyTextures.slot) slot = nullptr;
    for (Texture*& slot : EvilEyeAttackTextures.slot) slot = nullptr;
    for (Texture*& slot : ChargeAuraTextures.slot) slot = nullptr;
    ChargeLetterTexture = CounterLetterTexture = GeneralLaserTexture = AttackIconTexture = nullptr;
    EnemyWorld::TearDown();
  }
  // One draw's quads.
  std::vector<EnemyQuadDraw> DrawOnce(EnemyTask* enemy) {
    draws_.clear();
    enemy->Draw(nullptr, nullptr);
    // Returns a copy, while draws_ keeps the same quads until the next call.
    // BodiesByStageAndAnimation relies on that when it reads draws_ after its loop.
    return draws_;
  }
  // The result points into the vector passed in. A caller that goes on to read the quad must keep
  // that vector in a named variable; one that only compares with null may pass a temporary.
  static const EnemyQuadDraw* Find(const std::vector<EnemyQuadDraw>& draws, Texture* texture) {
    for (const EnemyQuadDraw& d : draws) {
      if (d.texture == texture) return &d;
    }
    return nullptr;
  }
  // Corners 0 and 1 are the ends of the top edge, so this gives the half width only for an upright
  // quad.
  static float HalfWidth(const EnemyQuadDraw& d) { return (d.corners[1].x - d.corners[0].x) / 2.0f; }
  std::vector<EnemyQuadDraw> draws_;
};

TEST_F(EnemyDraws, TheCounterPhaseBlinksRed) {
  struct Row {
    int stage, cls, strips;
  };
  // The last number is the count that each red additive draw must carry: 2 for EnemyTypeC on both
  // of its stages, 4 for the other classes.
  const Row rows[] = {{1, 0, 4}, {2, 1, 4}, {1, 2, 2}, {6, 2, 2}, {3, 3, 4}, {1, 4, 4}};
  for (const Row& row : rows) {
    StageNumber = row.stage;
    EnemyTask* enemy = MakeClass(row.cls, Keep(StillRecord(row.cls, 320, 200)));
    ASSERT_EQ(enemy->Update(), 1);
    enemy->phase = 6;
    int shown = 0;
    // Twenty frames span one whole blink of 10 on and 10 off, so the sum is 10 wherever in the
    // blink the enemy starts. A second red quad in the same frame would also push the sum over.
    for (int frame = 0; frame < 20; ++frame) {
      int red = 0;
      for (const EnemyQuadDraw& d : DrawOnce(enemy)) {
        if (d.colour == 0xFFFF0000u && d.additive) {
          EXPECT_EQ(d.count, row.strips) << "stage " << row.stage << " class " << row.cls;
          ++red;
        }
      }
      shown += red;
    }
    EXPECT_EQ(shown, 10) << "stage " << row.stage << " class " << row.cls << ": 10 frames on, 10 off";
    delete enemy;
  }
}

TEST_F(EnemyDraws, TheChargeLetterGrowsThenFades) {
  Enemy e = StillRecord(0, 320, 200);
  e.phases[0].charge = 1;
  SoundEffectsOff = 0;
  auto* enemy = new EnemyTypeA(Keep(e));
  ASSERT_EQ(enemy->Update(), 1);
  // Cleared after the first update, so that the 1 found on channel 22 after frame 1 can only come
  // from the draw.
  for (int& priority : TheSoundManager.priority) priority = 0;
  for (int frame = 1; frame <= 66; ++frame) {
    const std::vector<EnemyQuadDraw> draws = DrawOnce(enemy);
    const EnemyQuadDraw* letter = Find(draws, ChargeLetterTexture);
    const std::string at = "frame " + std::to_string(frame);
    if (frame <= 5) {
      ASSERT_NE(letter, nullptr) << at;
      // The half width runs 25, 50, 75, 100, 125 over five frames and then jumps to 128, where it
      // stays.
      EXPECT_FLOAT_EQ(HalfWidth(*letter), 25.0f * static_cast<float>(frame)) << at;
      EXPECT_EQ(letter->colour, kWhite) << at;
    } else if (frame <= 64) {
      ASSERT_NE(letter, nullptr) << at;
      EXPECT_FLOAT_EQ(HalfWidth(*letter), 128.0f) << at;
      // The letter fades by brightness, not by alpha. Frame 6 has a fall of 4, leaving 251, and
      // the multiplication copies that into red, green and blue: 0xFFFBFBFB. Frame 64 has a fall
      // of 236, leaving 19, so the letter vanishes on frame 65 before it reaches black.
      const uint32_t fall = static_cast<uint32_t>(frame - 5) * 4u;
      EXPECT_EQ(letter->colour, 0xFF000000u | (255u - fall) * 0x010101u) << at;
    } else {
      EXPECT_EQ(letter, nullptr) << at;
    }
    // Eight pictures are held for 5 frames each: frame 1 shows picture 0, frame 6 picture 1, frame
    // 40 picture 7, and frame 41 starts over. The check also covers frames 65 and 66, so the aura
    // must outlast the letter.
    EXPECT_NE(Find(draws, ChargeAuraTextures[(frame - 1) % 40 / 5]), nullptr) << at << ": the aura runs";
    if (frame == 1) {
      EXPECT_EQ(TheSoundManager.priority[22], 1) << "the charge sound is asked for";
    }
  }
  EXPECT_EQ(enemy->chargeActive, 0);
}

TEST_F(EnemyDraws, TheCounterLetterAfterACounter) {
  auto* enemy = new EnemyTypeB(Keep(StillRecord(1, 320, 200)));
  ASSERT_EQ(enemy->Update(), 1);
  EXPECT_EQ(Find(DrawOnce(enemy), CounterLetterTexture), nullptr) << "idle";
  enemy->killed = 1;
  ASSERT_EQ(enemy->Update(), 1);
  std::vector<EnemyQuadDraw> draws = DrawOnce(enemy);
  const EnemyQuadDraw* letter = Find(draws, CounterLetterTexture);
  ASSERT_NE(letter, nullptr);
  EXPECT_FLOAT_EQ(HalfWidth(*letter), 25.0f);
  // Corners 0 and 2 are opposite, so their mean is the middle of the letter.
  const float centreY = (letter->corners[0].y + letter->corners[2].y) / 2.0f;
  EXPECT_FLOAT_EQ(centreY, enemy->hitCentre.y - enemy->hitHalfHeight) << "above the hit box's centre";
  // With the draw above this makes 71, enough to carry the counter beyond 65 if it did not stop
  // there.
  for (int i = 0; i < 70; ++i) DrawOnce(enemy);
  EXPECT_EQ(enemy->counterFlash, 65) << "held once the letter is over";
}

TEST_F(EnemyDraws, BodiesByStageAndAnimation) {
  struct Row {
    const char* what;
    int stage, cls;
    int32_t illusory;
    std::vector<uintptr_t> pictures;  // body picture of draws 1, 2, ...; every 5th draw is read
  };
  // The illusory matryoshka uses slots 4 to 7 of the same array. The propeller runs 0, 1, 2 twice
  // and then 0, 1, 3, 4 on its third pass, so its row needs ten readings. The ghost takes its
  // pictures from GhostTextures and not from the stage's own array for that class.
  const Row rows[] = {
      {"bee", 1, 0, 0, {0x1000, 0x1001, 0x1000, 0x1001}},
      {"pirate", 3, 0, 0, {0x1000, 0x1001, 0x1002, 0x1001, 0x1000}},
      {"illusory matryoshka", 4, 0, 1, {0x1004, 0x1005, 0x1006, 0x1007, 0x1004}},
      {"propeller", 2, 1, 0, {0x2000, 0x2001, 0x2002, 0x2000, 0x2001, 0x2002, 0x2000, 0x2001, 0x2003, 0x2004}},
      {"beehive", 1, 1, 0, {0x2000, 0x2000, 0x2000}},
      {"mushroom", 1, 2, 0, {0x3000, 0x3000, 0x3001, 0x3001, 0x3002}},
      {"ghost", 2, 3, 0, {0x5000, 0x5000, 0x5001, 0x5002, 0x5002, 0x5001, 0x5000}},
  };
  for (const Row& row : rows) {
    StageNumber = row.stage;
    Enemy e = StillRecord(row.cls, 320, 200);
    e.illusory = row.illusory;
    EnemyTask* enemy = MakeClass(row.cls, Keep(e));
    ASSERT_EQ(enemy->Update(), 1);
    std::vector<uintptr_t> seen;
    for (int draw = 0; draw < static_cast<int>(row.pictures.size()) * 5; ++draw) {
      const std::vector<EnemyQuadDraw> draws = DrawOnce(enemy);
      ASSERT_FALSE(draws.empty()) << row.what;
      // The body is the first quad of a draw. Only draws 0, 5, 10 and so on are compared; a change
      // of picture in between shows at the next reading.
      if (draw % 5 == 0) seen.push_back(reinterpret_cast<uintptr_t>(draws[0].texture));
    }
    EXPECT_EQ(seen, row.pictures) << row.what;
    EXPECT_FALSE(draws_[0].additive) << row.what << ": the body is drawn normally";
    delete enemy;
  }
}

TEST_F(EnemyDraws, ASmallCrystalFadesInOver43Frames) {
  StageNumber = 4;
  Enemy e = StillRecord(4, 320, 200);
  e.size = 0.5f;
  e.colour = static_cast<int32_t>(0xFF336699u);
  auto* crystal = new EnemyTypeE(Keep(e));
  ASSERT_EQ(crystal->Update(), 1);
  for (int frame = 1; frame <= 43; ++frame) {
    const std::vector<EnemyQuadDraw> draws = DrawOnce(crystal);
    ASSERT_EQ(draws.size(), 1u) << "only the body while it fades in";
    EXPECT_EQ(draws[0].texture, StageEnemyTexturesD[1]);
    // The colour is stored signed, and shifting a negative value right would drag the sign down
    // with it. The cast comes first so that 0xFF336699 gives 255.
    const uint32_t alpha = static_cast<uint32_t>(crystal->record->colour) >> 24;
    // Frame 42 must still be below 255 and frame 43 exactly at it, which fixes the length of the
    // fade from both sides.
    if (frame < 43) {
      EXPECT_LT(alpha, 255u) << frame;
    } else {
      EXPECT_EQ(alpha, 255u);
    }
    EXPECT_EQ(static_cast<uint32_t>(crystal->record->colour) & 0xFFFFFFu, 0x336699u);
  }
  crystal->phase = 1;
  const std::vector<EnemyQuadDraw> glow = DrawOnce(crystal);
  ASSERT_EQ(glow.size(), 2u) << "past phase 0: the glow and the body";
  EXPECT_EQ(glow[0].texture, StageEnemyTexturesD[3]);
  EXPECT_EQ(glow[0].count, 3);
  // 255 / 120 is 2.125, which is cut to 2 in the top byte after one draw.
  EXPECT_EQ(glow[0].colour >> 24, 2u) << "the glow's alpha rises from 0 by 1/120 a frame";
}

TEST_F(EnemyDraws, TheStageFiveGimmickTurnsFromRedToBlue) {
  StageNumber = 5;
  struct Row {
    float start, now;
    uint32_t colour;
  };
  // At half durability red is still full and blue only 64, so the change is not an even mix of the
  // two. A start of 0 gives no ratio to work with and has to come out blue, even when the present
  // durability is 5.
  const Row rows[] = {{40, 40, 0xFFFF0000u}, {40, 20, 0xFFFF0040u}, {40, 0, 0xFF0000FFu}, {0, 0, 0xFF0000FFu},
                      {0, 5, 0xFF0000FFu}};
  for (const Row& row : rows) {
    Enemy e = StillRecord(5, 320, 200);
    e.durability = row.start;
    auto* f = new EnemyTypeF(Keep(e));
    // Lowered after construction, because the constructor has already stored the starting
    // durability that the draw compares with.
    f->record->durability = row.now;
    const std::vector<EnemyQuadDraw> draws = DrawOnce(f);
    EXPECT_EQ(static_cast<uint32_t>(f->record->colour), row.colour) << row.start << " -> " << row.now;
    EXPECT_EQ(Find(draws, AttackIconTexture) != nullptr, row.now > 0) << "the attack bar while alive";
    EXPECT_EQ(draws.back().texture, SpecialEnemyTextures[1]);
    EXPECT_EQ(draws.back().colour, row.colour);
    DeleteTaskLists(kWorldTaskLists, kWorldTaskListCount);
    ASSERT_TRUE(CreateTaskLists(kWorldTaskLists, kWorldTaskListCount));
    // Each EnemyTypeF built here raises two partitions that take records from the pool, so they
    // are given back before the next row.
    for (int i = 0; i < kEnemyRecordPoolSize; ++i) EnemyRecordPool[i].inUse = 0;
  }
}

TEST_F(EnemyDraws, TheBatteryChargesWithinItsLastFrames) {
  StageNumber = 5;
  Enemy e = StillRecord(2, 320, 200);
  e.slots[0][9].fireFrame = 400;
  auto* battery = new EnemyTypeC(Keep(e));
  ASSERT_EQ(battery->Update(), 1);
  int beams = 0;
  int firstCharge = -1;
  for (int frame = 1; frame <= 400; ++frame) {
    // The frame is set by hand and no update runs in the loop, so any movement of animFrame comes
    // from the draw itself.
    battery->phaseFrame = frame;
    const std::vector<EnemyQuadDraw> draws = DrawOnce(battery);
    if (Find(draws, GeneralLaserTexture) != nullptr) ++beams;
    if (firstCharge < 0 && battery->animFrame != 0) firstCharge = frame;
  }
  // 400 - 160 = 240. The run ends at the fire frame, so it holds a single span of 160 and
  // therefore one beam of 40 frames.
  EXPECT_EQ(firstCharge, 240) << "the counter starts once the fire frame is within 160";
  EXPECT_EQ(beams, 40) << "the warning beam in the last 40 frames of each 160";
  battery->laserState = 5;
  // Frame 300 lies inside the charging span found above, so it is the state and not the time that
  // keeps the battery still.
  battery->phaseFrame = 300;
  const std::vector<EnemyQuadDraw> still = DrawOnce(battery);
  ASSERT_EQ(still.size(), 1u);
  EXPECT_EQ(still[0].texture, StageEnemyTexturesC[0]);
  EXPECT_EQ(battery->animFrame, -1) << "a battery whose rain fired for good stays still";
}

TEST_F(EnemyDraws, TheEyeFollowsItsLaser) {
  StageNumber = 2;
  Enemy e = StillRecord(2, 320, 200);
  BulletSlot& laser = e.slots[0][9];
  laser.fireFrame = 20;
  laser.roundTrip = 30;  // firing frames
  laser.speed = 0.6f;    // 60 frames of warning
  auto* eye = new EnemyTypeC(Keep(e));
  std::vector<int> states;
  for (int frame = 0; frame < 200; ++frame) {
    ASSERT_EQ(eye->Update(), 1);
    eye->StepEye();
    // Only changes are noted, so the list gives the order of the states and not their lengths.
    // State 3 is missing because it is never left standing after a StepEye here; the checks below
    // show one step taking it to 4.
    if (states.empty() || states.back() != eye->laserState) states.push_back(eye->laserState);
  }
  EXPECT_EQ(states, (std::vector<int>{0, 4, 1, 2, 0}));
  // The draw shows the stepped picture and changes nothing.
  const int stateBefore = eye->laserState;
  const int frameBefore = eye->animFrame;
  DrawOnce(eye);
  EXPECT_EQ(eye->laserState, stateBefore);
  EXPECT_EQ(eye->animFrame, frameBefore);
  // The 60 comes from the slot's speed of 0.6 times 100.
  EXPECT_EQ(eye->laserWarnFrames, 60);
  EXPECT_EQ(eye->laserFireFrames, 30);

  // The states end once their count is reached or passed.
  eye->laserState = 1;
  // 100 is past both the 60 warning frames and the 30 firing frames. A state that waited for an
  // exact match would never end from here.
  eye->eyeCount = 100;
  eye->StepEye();
  EXPECT_EQ(eye->laserState, 2);
  eye->animFrame = 45;
  eye->StepEye();
  EXPECT_EQ(eye->laserState, 0);
  // A laser fired while the counter runs far past the idle range divides by nothing wrong.
  eye->laserState = 3;
  eye->animFrame = 160;
  eye->animDirection = 1;
  eye->StepEye();
  EXPECT_EQ(eye->laserState, 4);
  EXPECT_GE(eye->eyeStep, 1);

  // The play field's steps move the eye only in an update that ran the
  // gameplay frame: a paused update, which a replay does not record, leaves it.
  eye->laserState = 3;
  eye->animFrame = 12;
  SceneId = kSceneStagePlay;
  GameplayFrameRan = 0;
  RunDrawnStateSteps();
  EXPECT_EQ(eye->laserState, 3);
  EXPECT_EQ(eye->animFrame, 12);
  // Nothing but this flag differs from the call before, so the move to state 4 is due to it alone.
  GameplayFrameRan = 1;
  RunDrawnStateSteps();
  EXPECT_EQ(eye->laserState, 4);
}
}  // namespace
