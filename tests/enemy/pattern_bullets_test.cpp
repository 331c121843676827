// The pattern bullet classes: sizes per class and stage, fired and as
// children; the halo kinds with their colours and endings; what the draws
// hand to the quad drawers; the per-class fields by stage and difficulty; the
// recycling of stage-3 chain bullets.
#include "enemy/pattern_bullets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/scene.h"
#include "app/world.h"
#include "assets/texture_slots.h"
#include "boss/bosses.h"
#include "math/angle_tables.h"
#include "player/player_record.h"
#include "render/shared_quad.h"
#include "save/environment_file.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"

namespace {
// Tests make bullets through Make in a world rebuilt for each test, then check the bullet's fields
// or the quads its draw calls hand out. The draw observer is a plain function with no fixture to
// reach, so quads travel from a draw call through Record and this pointer into the running
// fixture's draws_. SetUp points it at that vector and TearDown clears it. Since quads pile up
// there, tests clear draws_ before a draw they want to measure alone.
std::vector<BulletQuadDraw>* g_draws = nullptr;
void Record(const BulletQuadDraw& draw) {
  if (g_draws != nullptr) g_draws->push_back(draw);
}

// Starts from a reset enemy's slot, so fields not set here hold their reset values and a test
// names just those it studies. The colour has its top bit set and needs the cast to fit the signed
// field; TypeADrawTurnsOrStandsByEffectLevel expects the same bits back from the draw.
BulletSlot Slot(float size = 1.0f) {
  Enemy e;
  e.Reset();
  BulletSlot s = e.slots[0][0];
  s.originX = 320;
  s.originY = 200;
  s.speed = 1.0f;
  s.targetMode = 1;
  s.targetX = 90;
  s.bulletSize = size;
  s.colour = static_cast<int32_t>(0xFF112233u);
  return s;
}

// Fires class `cls` from `slot`, or makes it as a child of stage 0 of a pair holding `slot`.
EnemyBullet* Make(int cls, const BulletSlot& slot, bool child) {
  // Static, so the pair handed to ConstructChild stays at a valid address after Make returns. Both
  // stages are reset on each call, or a child would see values from the previous one.
  static BulletStage pair[2];
  pair[0] = BulletStage{};
  pair[1] = BulletStage{};
  pair[0].CopyFrom(slot);
  // Fired bullets get this plain slot as their second stage. A test that needs a particular second
  // stage has to call the constructor itself, as ChangeGlowOnlyInTheChangedStage does.
  const BulletSlot changed = Slot();
  switch (cls) {
    case 0:
      return child ? static_cast<EnemyBullet*>(EBulletTypeA::ConstructChild(0, pair))
                   : new EBulletTypeA(slot, changed, 0, 3);
    case 1:
      return child ? static_cast<EnemyBullet*>(EBulletTypeB::ConstructChild(0, pair))
                   : new EBulletTypeB(slot, changed, 0, 3);
    case 2:
      return child ? static_cast<EnemyBullet*>(EBulletTypeC::ConstructChild(0, pair))
                   : new EBulletTypeC(slot, changed, 0, 3);
    case 3:
      return child ? static_cast<EnemyBullet*>(EBulletTypeD::ConstructChild(0, pair))
                   : new EBulletTypeD(slot, changed, 0, 3);
    default:
      // Class 4 takes one more argument, the fan index: 2 when fired here, while a child starts
      // with 0.
      return child ? static_cast<EnemyBullet*>(EBulletTypeE::ConstructChild(0, pair))
                   : new EBulletTypeE(slot, changed, 0, 3, 2);
  }
}

// The stage, difficulty, clock and effect globals are set again before each test, so a test may
// leave them changed. The sound manager and the type-B texture table are not among them; tests
// that alter those put them back themselves.
class PatternTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildAngleTables();
    CreateSharedQuad();
    // Bullets live in these lists, so they must exist before the first Make. A failed assertion in
    // SetUp skips the test body.
    ASSERT_TRUE(CreateTaskLists(kWorldTaskLists, kWorldTaskListCount));
    StageNumber = 1;
    Difficulty = 2;
    ClockStep = 1;
    Paused = 0;
    EffectLevel = 0;
    SoundEffectsOff = 0;
    SceneId = kSceneStagePlay;
    ThePlayer.position->x = 320.0f;
    ThePlayer.position->y = 400.0f;
    g_draws = &draws_;
    SetBulletDrawObserver(&Record);
  }
  void TearDown() override {
    // The observer goes first, so clearing the lists can't record into a vector that is about to
    // be destroyed.
    SetBulletDrawObserver(nullptr);
    g_draws = nullptr;
    // Type-B bullets live in type-A slots: they go before the type-A list does.
    ClearTaskList(EBulletTypeBList);
    // Several tests leave bullets undeleted; those are still in their lists at this point.
    DeleteTaskLists(kWorldTaskLists, kWorldTaskListCount);
  }
  std::vector<BulletQuadDraw> draws_;
};

// Sizes in the tables are half sizes for a bullet size of 1 and must scale with the slot. A fired
// class-3 bullet on stage 4 draws at 96 * 1.5 = 144 and hits at 53 * 1.5 = 79.5; its child has 24
// and 11.25.
TEST_F(PatternTest, SizesByClassAndStageFiredAndAsChildren) {
  struct Size {
    float draw, hit;
  };
  // [class][stage 1..6]
  const Size fired[5][6] = {
      {{16, 4}, {16, 4}, {16, 4}, {16, 4}, {16, 4}, {16, 4}},
      {{64, 15}, {64, 15}, {64, 15}, {64, 15}, {64, 15}, {64, 15}},
      {{16, 5}, {32, 16}, {16, 5}, {16, 5}, {16, 5}, {32, 16}},
      {{16, 7.5f}, {16, 7.5f}, {16, 7.5f}, {96, 53}, {16, 7.5f}, {16, 5}},
      {{128, 20}, {16, 10}, {16, 10}, {32, 14}, {16, 16}, {128, 20}},
  };
  Size child[5][6];
  // Children share the fired sizes except for the two entries overwritten below.
  for (int c = 0; c < 5; ++c) {
    for (int s = 0; s < 6; ++s) child[c][s] = fired[c][s];
  }
  child[3][3] = {16, 7.5f};  // the stage-4 scythe splits into small ones
  child[4][3] = {16, 10};
  // Any size other than 1 would do; with 1 a missing scale factor would go unnoticed.
  const float size = 1.5f;
  for (int stage = 0; stage <= 7; ++stage) {
    StageNumber = stage;
    for (int cls = 0; cls < 5; ++cls) {
      for (const bool asChild : {false, true}) {
        EnemyBullet* b = Make(cls, Slot(size), asChild);
        ASSERT_NE(b, nullptr);
        const bool inRange = stage >= 1 && stage <= 6;
        // Stages 0 and 7 lie outside the tables, and the condition keeps the index from being used
        // there. Such bullets are still made, with all sizes 0.
        const Size expected = inRange ? (asChild ? child : fired)[cls][stage - 1] : Size{0, 0};
        const std::string where =
            "stage " + std::to_string(stage) + " class " + std::to_string(cls) + (asChild ? " child" : " fired");
        EXPECT_FLOAT_EQ(b->drawHalfWidth, expected.draw * size) << where;
        EXPECT_FLOAT_EQ(b->drawHalfHeight, expected.draw * size) << where;
        EXPECT_FLOAT_EQ(b->hitHalfWidth, expected.hit * size) << where;
        EXPECT_FLOAT_EQ(b->hitHalfHeight, expected.hit * size) << where;
        // The loops make 80 bullets; deleting each at once keeps one alive at a time.
        delete b;
      }
    }
  }
}

TEST_F(PatternTest, ClassesLiveInTheirListsAndTypeBBorrowsTypeASlots) {
  TaskList* const lists[5] = {EBulletTypeAList, EBulletTypeBList, EBulletTypeCList, EBulletTypeDList,
                              EBulletTypeEList};
  for (int cls = 0; cls < 5; ++cls) {
    // Both counts are taken before Make, as the checks compare against the state without the
    // bullet.
    const int freeA = EBulletTypeAList->FreeCount();
    const int freeOwn = lists[cls]->FreeCount();
    EnemyBullet* b = Make(cls, Slot(), false);
    EXPECT_EQ(b->owner, lists[cls]) << cls;
    EXPECT_EQ(lists[cls]->First(), b) << cls;
    // A type-B bullet is linked into its own list but takes its storage from the type-A list, so
    // the type-B free count must not move. Deleting it has to give the slot back to type A.
    if (cls == 1) {
      EXPECT_EQ(EBulletTypeAList->FreeCount(), freeA - 1);
      EXPECT_EQ(EBulletTypeBList->FreeCount(), freeOwn);
    } else {
      EXPECT_EQ(lists[cls]->FreeCount(), freeOwn - 1) << cls;
    }
    delete b;
    EXPECT_EQ(EBulletTypeAList->FreeCount(), freeA) << cls;
    EXPECT_TRUE(lists[cls]->Empty()) << cls;
  }
}

TEST_F(PatternTest, HaloKindsAndStartColours) {
  struct Row {
    const char* what;
    int vanish, splitMode, changes, bounce, wrap;
    int kind;
    float firedColour[4];  // R, G, B, A
    float childColour[4];
  };
  // The rows fix the order of precedence: vanish with a split or change, vanish alone, split,
  // bounce, wrap. Later settings are filled in on purpose, such as bounce 2 and wrap 2 in the
  // "vanish" row, to show that they lose. Children start with red at 1 instead of 0.5, except for
  // kind 2, which has no red.
  const Row rows[] = {
      {"vanish and split", 1, 1, 0, 0, 0, 1, {0.5f, 0, 0.5f, 0.5f}, {1, 0, 0.4f, 0.5f}},
      {"vanish and change", 1, 0, 1, 3, 0, 1, {0.5f, 0, 0.5f, 0.5f}, {1, 0, 0.4f, 0.5f}},
      {"vanish", 1, 0, 0, 2, 2, 2, {0, 0, 0.5f, 0.5f}, {0, 0, 0.5f, 0.5f}},
      {"split", 0, 2, 0, 1, 1, 3, {0.5f, 0, 0, 0.5f}, {1, 0, 0, 0.5f}},
      {"bounce before wrap", 0, 0, 0, 1, 1, 4, {0.5f, 0.5f, 0, 0.5f}, {1, 0.5f, 0, 0.5f}},
      {"wrap", 0, 0, 0, 0, 2, 5, {0.5f, 0.5f, 0.5f, 0.5f}, {1, 0.5f, 0.5f, 0.5f}},
      {"nothing", 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    BulletSlot s = Slot();
    s.vanish = row.vanish;
    s.splitMode = static_cast<int8_t>(row.splitMode);
    s.changes = row.changes;
    s.bounceCount = static_cast<int8_t>(row.bounce);
    s.wrapCount = static_cast<int8_t>(row.wrap);
    for (const bool asChild : {false, true}) {
      auto* b = static_cast<EBulletTypeC*>(Make(2, s, asChild));
      const float* colour = asChild ? row.childColour : row.firedColour;
      EXPECT_EQ(b->haloKind, row.kind) << row.what << (asChild ? " child" : "");
      if (row.kind != 0) {
        EXPECT_FLOAT_EQ(b->haloRed, colour[0]) << row.what;
        EXPECT_FLOAT_EQ(b->haloGreen, colour[1]) << row.what;
        EXPECT_FLOAT_EQ(b->haloBlue, colour[2]) << row.what;
        EXPECT_FLOAT_EQ(b->haloAlpha, colour[3]) << row.what;
        EXPECT_FLOAT_EQ(b->haloStep, 0.01f) << row.what;
      }
      delete b;
    }
    // Split class-0 bullets never show a halo; at effect level 2 no bullet has one.
    auto* splitA = static_cast<EBulletTypeA*>(Make(0, s, true));
    EXPECT_EQ(splitA->haloKind, 0) << row.what;
    delete splitA;
    EffectLevel = 2;
    auto* plain = static_cast<EBulletTypeA*>(Make(0, s, false));
    EXPECT_EQ(plain->haloKind, 0) << row.what;
    delete plain;
    // The next row's class-2 bullets need their halos again.
    EffectLevel = 0;
  }
  // EBulletTypeE chooses its halo on stages 4 and 5 only, with the fired colours also as a child.
  BulletSlot wrapping = Slot();
  wrapping.wrapCount = 1;
  for (int stage = 1; stage <= 6; ++stage) {
    StageNumber = stage;
    for (const bool asChild : {false, true}) {
      auto* e = static_cast<EBulletTypeE*>(Make(4, wrapping, asChild));
      EXPECT_EQ(e->haloKind, stage == 4 || stage == 5 ? 5 : 0) << stage;
      if (e->haloKind == 5) {
        // A class-2 child with the same wrap setting would start at red 1.
        EXPECT_FLOAT_EQ(e->haloRed, 0.5f) << stage;
      }
      delete e;
    }
  }
}

TEST_F(PatternTest, HaloPassPulsesAndEndsItsKind) {
  BulletSlot s = Slot();
  s.vanish = 1;
  // One split after an interval of 3: the bullet begins as kind 1 and has only its vanishing left
  // once the split is done.
  s.splitMode = 2;
  s.splitInterval = 3;
  s.splitAngle = 30;
  s.splitCount = 1;
  s.splitTimes = 1;
  auto* b = static_cast<EBulletTypeA*>(Make(0, s, false));
  ASSERT_EQ(b->haloKind, 1);
  b->DrawHalo(nullptr, nullptr);
  ASSERT_EQ(draws_.size(), 1u);
  EXPECT_EQ(draws_[0].count, 3);
  EXPECT_TRUE(draws_[0].additive);
  EXPECT_EQ(draws_[0].texture, GeneralAuraTexture);
  EXPECT_EQ(draws_[0].upright, 0);
  // Red, blue and alpha pulse: 0.51 each, green stays 0.
  EXPECT_EQ(draws_[0].colour, (130u << 24) | (130u << 16) | (0u << 8) | 130u);
  // Half size 2/3 of the halo size 25.6.
  EXPECT_NEAR(draws_[0].corners[1].x - draws_[0].corners[0].x, 2 * 25.6f * 2 / 3, 1e-4);
  for (int u = 0; u < 4; ++u) b->Update();  // the split: nothing left to split or change
  draws_.clear();
  b->DrawHalo(nullptr, nullptr);
  // The draw call itself switches the kind and resets the colour, after the quad's count was
  // chosen. The fields therefore already say 2 while the recorded quad still has kind 1's count of
  // 3.
  EXPECT_EQ(b->haloKind, 2);
  EXPECT_EQ(b->haloRed, 0.0f);
  ASSERT_EQ(draws_.size(), 1u);
  EXPECT_EQ(draws_[0].count, 3);  // still drawn as kind 1 this frame
  b->DrawHalo(nullptr, nullptr);
  EXPECT_EQ(draws_.back().count, 5);

  // A bouncing bullet's halo ends with its last bounce.
  BulletSlot bouncing = Slot();
  bouncing.bounceCount = 1;
  auto* d = static_cast<EBulletTypeD*>(Make(3, bouncing, false));
  draws_.clear();
  d->DrawHalo(nullptr, nullptr);
  EXPECT_EQ(draws_.size(), 1u);
  // Stands in for the last bounce without flying the bullet to an edge. Unlike the change from
  // kind 1 to 2, this ending draws nothing in the frame where it is noticed.
  d->Current().bounceCount = 0;
  d->DrawHalo(nullptr, nullptr);
  EXPECT_EQ(d->haloKind, 0);
  EXPECT_EQ(draws_.size(), 1u);
  // The pulse turns at 0.8.
  BulletSlot wrapping = Slot();
  wrapping.wrapCount = 1;
  auto* w = static_cast<EBulletTypeD*>(Make(3, wrapping, false));
  float highest = 0;
  // At 0.01 a call, about 30 calls climb from 0.5 to 0.8, about 30 fall back and the rest begin
  // another climb.
  for (int i = 0; i < 80; ++i) {
    w->DrawHalo(nullptr, nullptr);
    highest = std::max(highest, w->haloAlpha);
  }
  // The margin lets the pulse overshoot by one step before it turns.
  EXPECT_NEAR(highest, 0.8f, 0.011f);
  // Without a second turn near 0.5 the alpha would have sunk to about 0.3 by now.
  EXPECT_GE(w->haloAlpha, 0.49f);
  // No halo at effect level 2, whatever the kind.
  EffectLevel = 2;
  draws_.clear();
  // This bullet got its halo kind at effect level 0, so the draw has to check the level itself and
  // can't rely on the choice made at construction.
  w->DrawHalo(nullptr, nullptr);
  EXPECT_TRUE(draws_.empty());
}

TEST_F(PatternTest, TypeADrawTurnsOrStandsByEffectLevel) {
  for (const int level : {0, 2}) {
    EffectLevel = level;
    auto* b = static_cast<EBulletTypeA*>(Make(0, Slot(2.0f), false));
    b->Update();
    draws_.clear();
    b->Draw(nullptr, nullptr);
    ASSERT_EQ(draws_.size(), 1u);
    const BulletQuadDraw& d = draws_[0];
    EXPECT_EQ(d.texture, BulletTypeATexture);
    EXPECT_EQ(d.colour, 0xFF112233u);
    EXPECT_EQ(d.upright, 1);
    for (int i = 0; i < 4; ++i) {
      // The distance from the centre is the same at any rotation, so the test needs no angle. For
      // size 2 it is 25.6 * 2 = 51.2 when turning and 32 * sqrt(2), about 45.25, when upright.
      const float r = std::hypot(d.corners[i].x - b->x, d.corners[i].y - b->y);
      // A turning square of half-diagonal 25.6 s, or the upright square of half size 16 s.
      EXPECT_NEAR(r, level == 0 ? 51.2f : 32.0f * std::sqrt(2.0f), 1e-3) << level;
    }
    if (level == 2) {
      // A corner's exact place is known just for the upright square.
      EXPECT_FLOAT_EQ(d.corners[0].x, b->x - 32.0f);
    }
    delete b;
  }
}

TEST_F(PatternTest, TypeBRunsItsSevenPicturesForwardsAndBack) {
  // The table is global and outlives this test, so it is put back once the pictures are recorded.
  TextureArray<7> saved = BulletTypeBTextures;
  // Stand-in texture handles, only compared.
  for (int i = 0; i < 7; ++i) {
    // Spacing the handles by 16 from 0x1000 lets the loop below turn a recorded texture back into
    // its picture number.
    BulletTypeBTextures.slot[i] = reinterpret_cast<platform::gfx::Texture*>(static_cast<uintptr_t>(0x1000 + 16 * i));
  }
  auto* b = static_cast<EBulletTypeB*>(Make(1, Slot(), false));
  std::vector<int> pictures;
  for (int k = 0; k < 150; ++k) {
    draws_.clear();
    b->Draw(nullptr, nullptr);
    pictures.push_back(static_cast<int>((reinterpret_cast<uintptr_t>(draws_.at(0).texture) - 0x1000) / 16));
  }
  BulletTypeBTextures = saved;
  // Pairs of draw number and picture. Going forwards a picture lasts ten draws, so 9 still shows
  // 0, 10 shows 1 and 69 shows 6. The others pin the turn at 6, the way back to 0 and the start of
  // the second run.
  const int checks[][2] = {{0, 0}, {9, 0}, {10, 1}, {69, 6}, {70, 6}, {79, 5}, {138, 0}, {139, 0}, {149, 1}};
  for (const auto& check : checks) EXPECT_EQ(pictures[check[0]], check[1]) << "draw " << check[0];
  // With the clock stopped a draw must not advance the animation.
  ClockStep = 0;
  const int frame = b->animFrame;
  b->Draw(nullptr, nullptr);
  EXPECT_EQ(b->animFrame, frame);
}

TEST_F(PatternTest, ClassFieldsByStageAndDifficulty) {
  // Chain links: fired Page 1, Knight 2, Queen 2, King 3; split or changed ones 1, 2, 3, 3.
  const int firedLinks[4] = {1, 2, 2, 3};
  const int childLinks[4] = {1, 2, 3, 3};
  for (int stage : {2, 3}) {
    StageNumber = stage;
    for (int difficulty = 1; difficulty <= 4; ++difficulty) {
      Difficulty = difficulty;
      auto* fired = static_cast<EBulletTypeE*>(Make(4, Slot(), false));
      auto* child = static_cast<EBulletTypeE*>(Make(4, Slot(), true));
      EXPECT_EQ(fired->linksLeft, firedLinks[difficulty - 1]) << stage << " " << difficulty;
      EXPECT_EQ(child->linksLeft, childLinks[difficulty - 1]) << stage << " " << difficulty;
      EXPECT_EQ(fired->fanIndex, 2);
      EXPECT_EQ(child->fanIndex, 0);
      EXPECT_FLOAT_EQ(fired->haloAlpha, 0.5f);
      delete fired;
      delete child;
    }
  }
  // Stage 5: a faint colour when fired, a brighter one when split.
  StageNumber = 5;
  auto* fired = static_cast<EBulletTypeE*>(Make(4, Slot(), false));
  auto* child = static_cast<EBulletTypeE*>(Make(4, Slot(), true));
  // On stage 5 the slot's colour 0xFF112233 is replaced by white; fired and split bullets differ
  // in alpha alone.
  EXPECT_EQ(static_cast<uint32_t>(fired->stages[0].colour), 0x44FFFFFFu);
  EXPECT_EQ(static_cast<uint32_t>(child->stages[0].colour), 0x88FFFFFFu);
  EXPECT_FLOAT_EQ(fired->haloHalfSize, 25.6f);
  // Stage 1: the blade's ends start at the bullet.
  StageNumber = 1;
  auto* blade = static_cast<EBulletTypeE*>(Make(4, Slot(), false));
  // 320 and 200 are the slot's origin.
  EXPECT_EQ(blade->swordTipX, 320.0f);
  EXPECT_EQ(blade->swordTailY, 200.0f);
  EXPECT_EQ(blade->linksLeft, 0);
}

TEST_F(PatternTest, TypeCOnStagesTwoAndSixRequestsTheAttackSound) {
  struct Row {
    int stage;
    bool child;
    int soundOff;
    int priorBefore;
    int expected;
  };
  // A request raises the priority to 1 but never lowers a higher one, hence 2 stays 2. Sound
  // switched off, a child, or another stage leaves the 0 untouched.
  const Row rows[] = {{2, false, 0, 0, 1}, {6, false, 0, 1, 1}, {6, false, 0, 2, 2},
                      {2, false, 1, 0, 0}, {2, true, 0, 0, 0},  {3, false, 0, 0, 0}};
  for (const Row& row : rows) {
    StageNumber = row.stage;
    SoundEffectsOff = row.soundOff;
    TheSoundManager.priority[26] = row.priorBefore;
    // A value the request would not write, so that its 0 can be told apart from an untouched
    // field.
    TheSoundManager.loop[26] = 7;
    auto* c = static_cast<EBulletTypeC*>(Make(2, Slot(), row.child));
    EXPECT_EQ(TheSoundManager.priority[26], row.expected) << row.stage << " " << row.child;
    if (row.expected == 1) {
      EXPECT_EQ(TheSoundManager.loop[26], 0) << row.stage;
    }
    // The glow depends on the stage alone: the child and the row with sound off have it too.
    EXPECT_EQ(c->glowStep, row.stage == 2 || row.stage == 6 ? 1 : 0);
    delete c;
  }
  // SetUp does not reset the sound manager, so a leftover priority would reach later tests.
  TheSoundManager.priority[26] = 0;
}

TEST_F(PatternTest, MotionFacingDrawsSkipAStillFrame) {
  struct Row {
    int stage;
    int cls;
    bool drawnStill;
  };
  // Draws that face the motion need two different positions to get a direction, so they skip a
  // bullet that has not moved. The rows with true don't depend on it and draw at once.
  const Row rows[] = {{3, 2, false}, {5, 2, false}, {6, 3, false}, {3, 4, true}, {1, 3, true}, {2, 4, false}};
  for (const Row& row : rows) {
    StageNumber = row.stage;
    EnemyBullet* b = Make(row.cls, Slot(), false);
    draws_.clear();
    b->Draw(nullptr, nullptr);  // not yet moved: the position is the previous one
    EXPECT_EQ(!draws_.empty(), row.drawnStill) << "stage " << row.stage << " class " << row.cls;
    b->Update();
    b->Update();
    draws_.clear();
    b->Draw(nullptr, nullptr);
    // A class-4 bullet on stage 2 is never drawn.
    EXPECT_EQ(draws_.empty(), row.stage == 2) << "stage " << row.stage << " class " << row.cls;
    delete b;
  }
}

TEST_F(PatternTest, ChainBulletsRecycleFromTheAnchors) {
  StageNumber = 1;
  auto* elsewhere = static_cast<EBulletTypeE*>(Make(4, Slot(), false));
  // Far outside the screen, yet off stage 3 the answer is 1 without a boss or a look at the
  // position.
  elsewhere->x = -100;
  EXPECT_EQ(elsewhere->RecycleFromAnchor(), 1);
  StageNumber = 3;
  EXPECT_EQ(elsewhere->RecycleFromAnchor(), 0);  // no stage-3 boss
  // The pointer is not kept: RecycleFromAnchor finds the boss by itself, and the rows below depend
  // on it being there.
  ASSERT_NE(new ThirdBoss(), nullptr);
  struct Row {
    float x, y;
    int links;
    int result;
    float heading;  // degrees of the new heading; -1 when unchanged
  };
  // A bullet past an edge is sent back inwards: 0 from the left, 180 from the right, 90 from the
  // top, 270 from the bottom. The last row has left the screen with no links to spend, so it gets
  // 0 and stays unchanged.
  const Row rows[] = {
      {300, 200, 2, 1, -1},  // inside the enlarged screen
      {-60, 200, 2, 1, 0},   {700, 200, 2, 1, 180}, {300, -60, 2, 1, 90},
      {300, 540, 2, 1, 270}, {-60, 200, 0, 0, -1},
  };
  for (const Row& row : rows) {
    auto* e = static_cast<EBulletTypeE*>(Make(4, Slot(), false));
    e->fanIndex = 1;
    e->linksLeft = row.links;
    e->x = row.x;
    e->y = row.y;
    // Any age other than 1 shows that recycling restarts it.
    e->age = 40;
    const float hx = e->headingX;
    EXPECT_EQ(e->RecycleFromAnchor(), row.result) << row.x << "," << row.y;
    if (row.heading < 0) {
      EXPECT_EQ(e->headingX, hx);
      EXPECT_EQ(e->linksLeft, row.links);
    } else {
      // Fan index 1 adds 20 degrees.
      const int tenths = WrapAngleIndex(static_cast<int>(row.heading * 10) + 200);
      EXPECT_NEAR(e->headingX, CosTable[tenths], 1e-6) << row.x << "," << row.y;
      EXPECT_NEAR(e->headingY, SinTable[tenths], 1e-6) << row.x << "," << row.y;
      EXPECT_EQ(e->linksLeft, row.links - 1);
      EXPECT_EQ(e->age, 1);
      EXPECT_EQ(e->Current().targetMode, 1);
      // The new flight starts where the bullet left the screen.
      EXPECT_EQ(e->Current().originX, row.x);
    }
    delete e;
  }
}

TEST_F(PatternTest, ChangeGlowOnlyInTheChangedStage) {
  StageNumber = 3;
  BulletSlot fired = Slot();
  fired.changes = 1;
  BulletSlot changed = Slot();
  changed.bulletClass = 4;
  // With the change set for frame 2, the three updates below are enough to reach stage 1.
  changed.fireFrame = 2;
  fired.bulletClass = 4;
  auto* e = new EBulletTypeE(fired, changed, 0, 3, 0);
  e->DrawChangeGlow(nullptr, nullptr);
  EXPECT_TRUE(draws_.empty());
  for (int u = 0; u < 3; ++u) e->Update();
  ASSERT_EQ(e->stageIndex, 1);
  ClockStep = 0;  // the glow runs also while the world stands
  for (int i = 0; i < 15; ++i) e->DrawChangeGlow(nullptr, nullptr);
  ASSERT_EQ(draws_.size(), 15u);
  EXPECT_EQ(draws_[0].count, 2);
  EXPECT_EQ(draws_[0].texture, BossPropTexturesA[0]);
  EXPECT_EQ(e->glowCounter, 0.0f);  // 1..14, then back to 0
  // The glow pass also drives the halo pulse: 15 calls of 0.01 from 0.5.
  EXPECT_NEAR(e->haloAlpha, 0.65f, 1e-4);
}

TEST_F(PatternTest, TypeCGlowsInTwoLayersOnStagesTwoAndSix) {
  StageNumber = 2;
  auto* c = static_cast<EBulletTypeC*>(Make(2, Slot(), false));
  // Eleven draws, numbered 0 to 10, so the last recorded pair belongs to counter 10.
  for (int frame = 0; frame <= 10; ++frame) {
    draws_.clear();
    c->Draw(nullptr, nullptr);
    ASSERT_EQ(draws_.size(), 2u);
    EXPECT_FALSE(draws_[0].additive);
    EXPECT_TRUE(draws_[1].additive);
    if (frame == 0) {
      EXPECT_EQ(draws_[0].colour, 0x80808080u);  // dim 0.5 at alpha 128
      EXPECT_EQ(draws_[1].colour, 0xE5FFFFFFu);  // bright 1 at alpha 229
    }
  }
  // After ten frames the counter is 10: dim 0.475, bright 0.95.
  EXPECT_EQ(draws_[0].colour, 0x80797979u);
  EXPECT_EQ(draws_[1].colour, 0xE5F2F2F2u);
  // Each draw uses the counter before stepping it, so it is one ahead of the colours just checked.
  EXPECT_EQ(c->glowCounter, 11);
}
}  // namespace
