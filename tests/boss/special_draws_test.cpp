// What the special enemies and boss parts draw, seen through the draw hook
// with tagged textures for the pictures: the mirror figure's 120-frame cycle
// in translucent grey, the laser's passes and pictures by stage and kind, the
// wall halves and the water, the knight's sword on its side, and the
// centipede's pictures drawn on a turned quad of its own (the upright box the
// step left stays as it was: the draws change no play).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "assets/texture_slots.h"
#include "boss/laser_type_a.h"
#include "boss/mirror_thorez.h"
#include "boss/partition_water.h"
#include "enemy/enemy_draw.h"
#include "enemy/enemy_fixture.h"
#include "enemy/special_enemies.h"
#include "stage/gameplay_frame.h"

namespace {
using enemy_test::EnemyWorld;
using enemy_test::StillRecord;
using platform::gfx::Texture;

// Collect is a plain function and cannot see the fixture, so the draws reach the running test
// through this pointer. SetUp points it at that test's draws_; while it is null, Collect drops
// what it is given.
std::vector<EnemyQuadDraw>* g_draws = nullptr;
void Collect(const EnemyQuadDraw& draw) {
  if (g_draws != nullptr) g_draws->push_back(draw);
}

// Turns a number into a pointer that refers to no texture. The tests only turn it back and compare
// it, so nothing may look behind it.
Texture* Tag(uintptr_t value) { return reinterpret_cast<Texture*>(value); }
// Slot i gets base + i, so the number in a draw names both the array and the slot: 0x6003 is slot
// 3 of SpecialEnemyTextures. The bases in SetUp lie at least 0x1000 apart to keep the ranges from
// meeting.
template <int N>
void TagArray(TextureArray<N>& array, uintptr_t base) {
  for (int i = 0; i < N; ++i) array.slot[i] = Tag(base + static_cast<uintptr_t>(i));
}
template <int N>
void ClearArray(TextureArray<N>& array) {
  for (Texture*& slot : array.slot) slot = nullptr;
}

class SpecialDraws : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    TagArray(StageEnemyTexturesD, 0x4000);
    TagArray(SpecialEnemyTextures, 0x6000);
    TagArray(BossPoseTexturesB, 0x7000);
    TagArray(BossPropTexturesA, 0x8000);
    TagArray(ChargeAuraTextures, 0xA000);
    GeneralLaserTexture = Tag(0x9003);
    g_draws = &draws_;
    SetEnemyDrawObserver(&Collect);
  }
  // The observer is taken off before the pointer it writes through is cleared, and draws_ dies
  // with the fixture. The texture globals outlive the test, so each tag has to be removed or later
  // code would find a pointer to nothing.
  void TearDown() override {
    SetEnemyDrawObserver(nullptr);
    g_draws = nullptr;
    ClearArray(StageEnemyTexturesD);
    ClearArray(SpecialEnemyTextures);
    ClearArray(BossPoseTexturesB);
    ClearArray(BossPropTexturesA);
    ClearArray(ChargeAuraTextures);
    GeneralLaserTexture = nullptr;
    EnemyWorld::TearDown();
  }
  std::vector<EnemyQuadDraw> draws_;
};

TEST_F(SpecialDraws, TheMirrorFigureRunsItsCycleInTranslucentGrey) {
  StageNumber = 4;
  Enemy e = StillRecord(0, 320.0f, 200.0f);
  e.colour = static_cast<int32_t>(0xFFFF0000u);
  auto* mirror = new MirrorThorez(Keep(e));
  EXPECT_EQ(mirror->record->type, 10);
  mirror->Update();
  std::vector<int> pictures;
  // 240 draws are two full cycles, so the wrap at draw 119 is covered: counter 120 % 120 is 0,
  // which is the first entry again.
  for (int i = 0; i < 240; ++i) {
    draws_.clear();
    mirror->Draw(nullptr, nullptr);
    ASSERT_EQ(draws_.size(), 1u);
    EXPECT_EQ(draws_[0].colour, 0x99999999u) << "not the record's colour";
    pictures.push_back(static_cast<int>(reinterpret_cast<uintptr_t>(draws_[0].texture) - 0x7000));
  }
  // Each entry stands for ten counter values. Draw 8 has counter 9 and shows entry 0, draw 9 has
  // counter 10 and shows entry 1, so the very first picture lasts nine draws instead of ten.
  const int cycle[12] = {0, 1, 2, 1, 3, 4, 5, 4, 0, 1, 2, 1};
  for (int i = 0; i < 240; ++i) {
    // The counter moves on before the picture is chosen: draw i shows counter i + 1.
    EXPECT_EQ(pictures[static_cast<size_t>(i)], cycle[((i + 1) % 120) / 10]) << "draw " << i;
  }
  ClockStep = 0;
  const int counter = mirror->animFrame;
  mirror->Draw(nullptr, nullptr);
  EXPECT_EQ(mirror->animFrame, counter) << "the picture stands while the world does";
}

TEST_F(SpecialDraws, LaserPassesAndPicturesByStageAndKind) {
  struct Row {
    int stage;
    int kind;
    uintptr_t texture;  // 0: draws nothing
    bool normalPass;
  };
  // Stage 2 uses one texture for kinds 1 and 2, which differ only in the normal pass; stage 5 has
  // a texture for each kind. Kind 3 draws in stage 5 but not in stage 2, and stages 1 and 6 draw
  // nothing even for kind 1.
  const Row rows[] = {
      {2, 1, 0x9003, true}, {2, 2, 0x9003, false}, {2, 3, 0, false}, {5, 1, 0x9003, true},
      {5, 2, 0x8000, true}, {5, 3, 0x8001, true},  {1, 1, 0, false}, {6, 1, 0, false},
  };
  for (const Row& row : rows) {
    StageNumber = row.stage;
    LaserParams p;
    p.warnScale = 0.1f;
    p.widthScale = 0.5f;
    p.aimMode = 1;
    p.kind = row.kind;
    p.sideFlag = 0;
    auto* laser = new LaserTypeA(100.0f, 100.0f, p);
    laser->Update();
    draws_.clear();
    laser->Draw(nullptr, nullptr);
    if (row.texture == 0) {
      EXPECT_TRUE(draws_.empty()) << "stage " << row.stage << " kind " << row.kind;
    } else {
      ASSERT_EQ(draws_.size(), row.normalPass ? 2u : 1u) << "stage " << row.stage << " kind " << row.kind;
      // The additive pass comes last whether or not a normal pass goes before it, so back() finds
      // it in both cases.
      const EnemyQuadDraw& glow = draws_.back();
      EXPECT_TRUE(glow.additive);
      EXPECT_EQ(glow.count, 3);
      EXPECT_EQ(glow.upright, 0) << "upright is the side flag";
      for (const EnemyQuadDraw& d : draws_) EXPECT_EQ(reinterpret_cast<uintptr_t>(d.texture), row.texture);
      if (row.normalPass) {
        EXPECT_FALSE(draws_.front().additive);
      }
    }
    delete laser;
  }
}

TEST_F(SpecialDraws, WallHalvesFaceTheirSidesAndTheWaterGlows) {
  StageNumber = 5;
  for (const int side : {kLeftPartition, kRightPartition}) {
    auto* half = new Partition(Keep(StillRecord(6, 320.0f, 200.0f)), side, 1);
    half->Update();
    draws_.clear();
    half->Draw(nullptr, nullptr);
    ASSERT_EQ(draws_.size(), 1u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(draws_[0].texture), 0x6002u);
    EXPECT_EQ(draws_[0].upright, side == kLeftPartition ? 1 : 0) << "the right half mirrored";
    EXPECT_FLOAT_EQ(draws_[0].corners[1].x - draws_[0].corners[0].x, 512.0f);
  }
  auto* water = new Water(Keep(StillRecord(0, 320.0f, 560.0f)));
  water->Update();
  draws_.clear();
  // Counted after Update and compared after Draw, so a difference could only come from Draw.
  const int fires = FireEffectList->LiveCount();
  water->Draw(nullptr, nullptr);
  ASSERT_EQ(draws_.size(), 1u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(draws_[0].texture), 0x6003u);
  EXPECT_TRUE(draws_[0].additive);
  EXPECT_EQ(FireEffectList->LiveCount(), fires) << "the splashes are stepped, not drawn";
  EXPECT_EQ(water->splashClock, 0);
}

TEST_F(SpecialDraws, TheKnightsSwordIsDrawnOnItsSide) {
  StageNumber = 6;
  *ThePlayer.hitCentre = {600.0f, 240.0f};
  Enemy e = StillRecord(5, 320.0f, 240.0f);
  e.slots[0][8].fireFrame = 1;
  auto* knight = new Knight(Keep(e));
  while (knight->swingFrame < 20) knight->Step();  // shape 5
  // The swing has reached frame 20, past the 15 from which the body shows picture 3. The body is
  // drawn first and the sword last, which is why front() and back() are read below.
  draws_.clear();
  knight->Draw(nullptr, nullptr);
  ASSERT_GE(draws_.size(), 2u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(draws_.front().texture), 0x6003u) << "body picture 3 from frame 15 on";
  const EnemyQuadDraw& sword = draws_.back();
  EXPECT_EQ(reinterpret_cast<uintptr_t>(sword.texture), 0x6005u);
  EXPECT_TRUE(sword.additive);
  // The heroine at x 600 is to the right of the knight at 320. The sword's left edge is then 320 +
  // 170 less half its width of 256: 362.
  EXPECT_FLOAT_EQ(sword.corners[0].x, 320.0f - 128.0f + 170.0f) << "facing right, 170 px to the right";
  EXPECT_EQ(sword.upright, 0);
}

TEST_F(SpecialDraws, TheCentipedesPicturesTurnWithoutTurningItsBox) {
  StageNumber = 5;
  SceneId = kSceneBossBattle;
  Enemy e = StillRecord(4, 320.0f, 240.0f);
  e.phases[0].moveKind[0] = 1;
  e.phases[0].speed = 2.0f;
  e.phases[0].targetX = 90.0f;
  Enemy* head = &EnemyRecordPool[0];
  Enemy::Assign(head, &e);
  ASSERT_TRUE(MakeCentipede(head, e));
  // One step gives the segments their boxes; the test compares those boxes before and after Draw.
  StepTaskList<Centipede, &Centipede::Step>(CentipedeList);
  struct Expect {
    int index;
    uintptr_t texture;
    int upright;
  };
  // The two ends of the sample, 0 and 11, have their own pictures and are upright; 1 and 6 share
  // slot 4 and lie on their side.
  const Expect expected[] = {{0, 0x4000, 1}, {1, 0x4004, 0}, {6, 0x4004, 0}, {11, 0x4007, 1}};
  for (const Expect& x : expected) {
    Centipede* segment = nullptr;
    for (Task* t = CentipedeList->First(); t != nullptr; t = CentipedeList->After(t)) {
      if (static_cast<Centipede*>(t)->segmentIndex == x.index) segment = static_cast<Centipede*>(t);
    }
    ASSERT_NE(segment, nullptr);
    // A copy, because Draw could write to the original. The corners are compared exactly, without
    // a float tolerance: Draw has to leave them untouched.
    const QuadStore box = segment->drawQuad;
    draws_.clear();
    segment->Draw(nullptr, nullptr);
    ASSERT_EQ(draws_.size(), 1u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(draws_[0].texture), x.texture) << "segment " << x.index;
    EXPECT_EQ(draws_[0].upright, x.upright) << "segment " << x.index;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(segment->drawQuad.points[i].x, box.points[i].x) << "segment " << x.index;
      EXPECT_EQ(segment->drawQuad.points[i].y, box.points[i].y) << "segment " << x.index;
    }
  }
}
}  // namespace
