// The anchors of stage 3: the re-entry point by the heroine's quadrant (ties
// through the top or bottom edge), the re-entries by difficulty and the pairs
// they fill, the release that the spent kind-1 anchors run by difficulty
// (1/1/3/5), the kind-0 anchor's pull of every anchor into phase 2, the
// removals, the chain bullets put back on their anchor's re-entry points, and
// the child spawner's anchors.
#include "enemy/anchor.h"

#include <gtest/gtest.h>

#include <vector>

#include "boss/bosses.h"
#include "enemy/bullet_neighbours.h"
#include "enemy/enemy_fixture.h"
#include "enemy/enemy_types.h"
#include "enemy/pattern_bullets.h"

namespace {
using enemy_test::EnemyWorld;
using enemy_test::Objects;
using enemy_test::StillRecord;

// Anchors and bullets made here register in their task lists as they are constructed, so a test
// can reach or clear them through AnchorList and EBulletTypeEList instead of keeping the pointers.
class Anchors : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    StageNumber = 3;
    SetTemplates({});
  }
  // Kind 0 is built on a record of type 7 and kind 1 on one of type 8. The constructor is expected
  // to bring both to type 7, which the difficulty test checks.
  Anchor* Make(int kind, float x = 320.0f, float y = 200.0f, int fan = 0) {
    return new Anchor(kind, Keep(StillRecord(kind == 0 ? 7 : 8, x, y)), 0.0f, fan);
  }
  // A chain bullet whose second stage waits for the release.
  static EBulletTypeE* ChainBullet(int fan, int age) {
    BulletSlot fired{};
    fired.bulletClass = 4;
    fired.bulletSize = 1.0f;
    fired.changes = 1;
    fired.moveKind[0] = 2;
    fired.moveKind[1] = 2;
    BulletSlot changed = fired;
    // No test ages a bullet anywhere near 99999, so when stages[1].changeFrame matches a bullet's
    // age, the release must have written it.
    changed.fireFrame = 99999;
    auto* bullet = new EBulletTypeE(fired, changed, 0.0f, 0, fan);
    bullet->age = age;
    return bullet;
  }
};

TEST(AnchorReentry, AnAnchorComesBackInFromTheEdgeNearestTheHeroine) {
  struct Row {
    float px, py;
    QuadPoint at;
  };
  // The screen measures 640 by 480 and the object 32 by 32, so the entry points are 639 + 32 = 671
  // on the right, 479 + 32 = 511 below, and -32 on the left and above. The other coordinate is the
  // heroine's own: at (600, 400) the right edge is 40 away and the bottom 80, giving (671, 400).
  const Row rows[] = {
      {600.0f, 400.0f, {671.0f, 400.0f}},  // lower right: the right edge is nearer
      {560.0f, 400.0f, {560.0f, 511.0f}},  // 80 and 80: a tie enters from below
      {320.0f, 240.0f, {320.0f, 511.0f}},  // the middle counts as lower right
      {600.0f, 100.0f, {671.0f, 100.0f}},  // upper right
      {400.0f, 50.0f, {400.0f, -32.0f}},
      {50.0f, 300.0f, {-32.0f, 300.0f}},   // lower left
      {200.0f, 450.0f, {200.0f, 511.0f}},
      {100.0f, 200.0f, {-32.0f, 200.0f}},  // upper left
      {250.0f, 100.0f, {250.0f, -32.0f}},
      {100.0f, 100.0f, {100.0f, -32.0f}},  // a tie enters from above
  };
  for (const Row& row : rows) {
    const QuadPoint at = AnchorReentryPoint(row.px, row.py, 32.0f, 32.0f);
    EXPECT_EQ(at.x, row.at.x) << row.px << ", " << row.py;
    EXPECT_EQ(at.y, row.at.y) << row.px << ", " << row.py;
  }
}

TEST_F(Anchors, AKindOneAnchorReEntersByDifficultyAndKeepsWhereItCameBackIn) {
  struct Row {
    int difficulty;
    std::vector<int> pairs;  // filled in turn
  };
  // The pair filled is 3 minus the re-entries left before the step. Difficulty 2 starts with two
  // left and fills pair 1, then pair 2; difficulty 4 starts with three and fills 0, 1, 2. Pair 2
  // is therefore filled last at each of these difficulties.
  const Row rows[] = {{1, {2}}, {2, {1, 2}}, {3, {1, 2}}, {4, {0, 1, 2}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.difficulty);
    ClearTaskList(AnchorList);
    Difficulty = row.difficulty;
    PlaceHeroine(600.0f, 400.0f);
    Anchor* anchor = Make(1, 320.0f, 200.0f, 2);
    EXPECT_EQ(anchor->record->type, 7) << "both kinds run as record type 7";
    EXPECT_EQ(anchor->record->phases[0].targetMode, 2) << "re-entries aim at the heroine";
    ASSERT_EQ(anchor->reentriesLeft, static_cast<int>(row.pairs.size()));
    for (const int pair : row.pairs) {
      // Each pass has to push the anchor off screen again, because the step before it put the
      // anchor back at 671. It leaves on the left and still returns on the right: the side depends
      // on the heroine, not on where it went out.
      anchor->x = -60.0f;  // gone off the left
      ASSERT_EQ(anchor->Step(), 1);
      EXPECT_EQ(anchor->reentryPoints[pair].x, 671.0f) << pair;
      EXPECT_EQ(anchor->reentryPoints[pair].y, 400.0f) << pair;
      EXPECT_EQ(anchor->x, 671.0f);
      EXPECT_EQ(anchor->record->startX, 671.0f);
      EXPECT_EQ(anchor->phaseFrame, 1);
      EXPECT_EQ(anchor->angleOffset, 40.0f) << "its fan index times 20 degrees";
      EXPECT_LT(anchor->aimX, 0.0f) << "aimed back at the heroine";
    }
    EXPECT_EQ(anchor->reentriesLeft, 0);
    EXPECT_EQ(anchor->Step(), 1) << "on screen it waits";
  }
  // Difficulty is a global that outlives the test, so 2 is put back for whatever runs next.
  Difficulty = 2;
}

TEST_F(Anchors, SpentKindOneAnchorsRunTheReleaseByDifficultyAndTheGroupGoes) {
  struct Row {
    int difficulty;
    int spentForRelease;  // 0: never
  };
  // All six anchors are spent from the start, yet at difficulty 3 the release comes only at the
  // third step. What counts is how many spent anchors have taken their step off screen, not how
  // many stand ready. Difficulty 5 has no threshold, so all six keep waiting.
  for (const Row& row : {Row{1, 1}, Row{2, 1}, Row{3, 3}, Row{4, 5}, Row{5, 0}}) {
    SCOPED_TRACE(row.difficulty);
    ClearTaskList(AnchorList);
    ClearTaskList(EBulletTypeEList);
    Difficulty = row.difficulty;
    std::vector<Anchor*> anchors;
    for (int i = 0; i < 6; ++i) {
      // x = 700 lies beyond the right edge. Six anchors are one more than the largest threshold,
      // 5, so even at difficulty 4 one is left to show that an anchor stepped after the release
      // goes too.
      anchors.push_back(Make(1, 700.0f, 100.0f + 40.0f * static_cast<float>(i), i));
      anchors.back()->reentriesLeft = 0;
    }
    EBulletTypeE* chain = ChainBullet(0, 37);
    int releasedAt = 0;
    for (int i = 0; i < 6; ++i) {
      const int kept = anchors[static_cast<size_t>(i)]->Step();
      // The release copies the chain bullet's age, 37, into its change frame. Steps are numbered
      // from 1 here so that 0 can mean "never", as in the table.
      if (releasedAt == 0 && chain->stages[1].changeFrame == 37) releasedAt = i + 1;
      if (releasedAt != 0) {
        EXPECT_EQ(kept, 0) << "a doomed anchor goes at its step off screen: " << i;
        EXPECT_EQ(anchors[static_cast<size_t>(i)]->record->inUse, 0) << "its record free again";
      } else {
        EXPECT_EQ(kept, 1) << "spent, it waits off screen: " << i;
      }
      // Step frees the record but only reports that the anchor is done; deleting it is the
      // caller's job, and must wait until the checks above have read the record through it.
      if (kept == 0) delete anchors[static_cast<size_t>(i)];
    }
    EXPECT_EQ(releasedAt, row.spentForRelease);
  }
  Difficulty = 2;
}

TEST_F(Anchors, TheFirstKindZeroAnchorInPhaseTwoPullsEveryAnchorIntoItsRelease) {
  Enemy bossRecord = StillRecord(0, 320.0f, 60.0f);
  // The boss starts with 12 shots so that the 0 expected after the release is a visible change.
  bossRecord.slots[0][0].shotsLeft = 12;
  new ThirdBoss(Keep(bossRecord));
  Anchor* first = Make(0, 100.0f, 150.0f);
  Anchor* other = Make(1, 500.0f, 300.0f, 1);
  Anchor* second = Make(0, 300.0f, 250.0f);
  first->phase = 2;
  second->phase = 2;
  // A kind-1 anchor in another phase and well into its frames shows that the pull ignores kind and
  // phase and restarts the frame count at 1.
  other->phase = 0;
  other->phaseFrame = 40;
  EBulletTypeE* fresh = ChainBullet(0, 0);
  EBulletTypeE* old = ChainBullet(1, 55);
  ASSERT_EQ(first->Step(), 1);
  for (Anchor* a : {first, other, second}) {
    EXPECT_EQ(a->phase, 2);
    EXPECT_EQ(a->phaseFrame, 1);
    EXPECT_EQ(a->record->startX, a->x) << "it stops where it stands";
  }
  EXPECT_EQ(first->released, 1);
  EXPECT_EQ(second->released, 0) << "the one behind releases at its own step";
  EXPECT_EQ(first->record->arsMagnaDefence, 100);
  EXPECT_EQ(first->record->normalFarDefence, 95);
  EXPECT_EQ(first->record->normalNearDefence, 50);
  EXPECT_EQ(fresh->stages[1].changeFrame, 1) << "a bullet of age 0 changes at 1";
  EXPECT_EQ(old->stages[1].changeFrame, 55) << "others at their age: this frame";
  EXPECT_EQ(bossRecord.slots[0][0].shotsLeft, 12) << "the boss's copy is its own";
  EXPECT_EQ(static_cast<ThirdBoss*>(ThirdBossList->First())->Slot(0).shotsLeft, 0) << "the chain volley stops";
  EXPECT_EQ(first->Step(), 1);
  EXPECT_EQ(first->phaseFrame, 1) << "once only";
  // Being pulled into phase 2 does not mark an anchor as released: the flag belongs to each
  // anchor, and this one sets its own only when it steps.
  second->Step();
  EXPECT_EQ(second->released, 1);
}

TEST_F(Anchors, AKindZeroAnchorLeavesOnlyFromPhaseZero) {
  struct Row {
    int phase;
    float x, y;
    int kept;
  };
  // The limits belong to the outside: 671, 511 and -32 already remove the anchor, while 670 keeps
  // it. In phases 1 and 3 even 900 does not.
  const Row rows[] = {{0, 671.0f, 200.0f, 0}, {0, 670.0f, 200.0f, 1}, {0, 300.0f, -32.0f, 0},
                      {0, 300.0f, 511.0f, 0}, {1, 900.0f, 200.0f, 1}, {3, 300.0f, 900.0f, 1}};
  for (const Row& row : rows) {
    ClearTaskList(AnchorList);
    Anchor* anchor = Make(0);
    anchor->phase = row.phase;
    anchor->x = row.x;
    anchor->y = row.y;
    EXPECT_EQ(anchor->Step(), row.kept) << row.phase << " at " << row.x << ", " << row.y;
    EXPECT_EQ(anchor->x, row.x) << "the step never moves it";
    EXPECT_EQ(anchor->record->inUse, row.kept == 0 ? 0 : 1);
  }
  ClearTaskList(AnchorList);
  Anchor* odd = Make(0);
  // The kind is changed after construction, so the record is an ordinary kind-0 one and only Step
  // sees the odd value.
  odd->kind = 2;
  odd->x = 2000.0f;
  EXPECT_EQ(odd->Step(), 1) << "another kind does nothing";
}

TEST_F(Anchors, ChainBulletsComeBackOnTheReEntryPointsOfTheirAnchor) {
  new ThirdBoss(Keep(StillRecord(0, 320.0f, 60.0f)));
  Anchor* zero = Make(1, 300.0f, 100.0f, 0);
  Anchor* one = Make(1, 320.0f, 100.0f, 1);
  // Both anchors fill the same point index with different places, so a lookup that took the wrong
  // fan would show in the coordinates.
  zero->reentryPoints[1] = {10.0f, 20.0f};
  one->reentryPoints[1] = {-32.0f, 300.0f};
  float x = 0.0f;
  float y = 0.0f;
  ASSERT_TRUE(FindAnchorReentryPoint(1, 1, x, y));
  EXPECT_EQ(x, -32.0f);
  EXPECT_FALSE(FindAnchorReentryPoint(7, 1, x, y)) << "no anchor of that fan";
  EXPECT_FALSE(FindAnchorReentryPoint(1, 3, x, y)) << "three points only";
  // This must be set before the bullet is made, since the constructor takes linksLeft from the
  // difficulty: 3 gives two links.
  Difficulty = 3;
  EBulletTypeE* bullet = ChainBullet(1, 40);
  ASSERT_EQ(bullet->linksLeft, 2);
  bullet->x = 700.0f;
  bullet->y = 100.0f;
  ASSERT_EQ(bullet->RecycleFromAnchor(), 1);
  EXPECT_EQ(bullet->x, -32.0f) << "on point 3 - 2 = 1 of the fan-1 anchor";
  EXPECT_EQ(bullet->y, 300.0f);
  EXPECT_EQ(bullet->linksLeft, 1);
  // Fan 1 times 20 degrees. The cosine of 20 degrees is about 0.94, which is why headingX is
  // expected above 0.9 below.
  EXPECT_EQ(bullet->emitterAngle, 20.0f);
  EXPECT_GT(bullet->headingX, 0.9f) << "left of the screen, it flies back in at 0 + 20 degrees";
  Difficulty = 2;
}

TEST_F(Anchors, TheChildSpawnerMakesBothKindsAndGivesBackARecordItCannotUse) {
  Enemy parent = StillRecord(1, 320.0f, 100.0f);
  Enemy kindZero = StillRecord(7, 0.0f, 0.0f);
  Enemy kindOne = StillRecord(8, 0.0f, 0.0f);
  // Template 0 is the type-7 record and template 1 the type-8 one, so the template index picked
  // below equals the kind expected.
  SetTemplates({kindZero, kindOne});
  for (const int pick : {0, 1}) {
    EnemyPhase& ph = parent.phases[0];
    ph.childDelay = 1;
    ph.childCount = 3;
    ph.childTemplate = static_cast<int8_t>(pick);
    ph.childFormation = 0;
    ph.childSpread = 20.0f;
    ph.childSpreadCount = 1;
    ClearTaskList(AnchorList);
    auto* carrier = new EnemyTypeB(Keep(parent), 0.0f);
    // A countdown of 0 makes the spawn due on this very call instead of after childDelay.
    carrier->childCountdown = 0;
    carrier->SpawnChildren();
    const std::vector<Anchor*> made = Objects<Anchor>(AnchorList);
    ASSERT_EQ(made.size(), 3u) << pick;
    for (size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(made[i]->kind, pick);
      // Formation 0 gives fans 0, 1 and -1; a kind-0 anchor keeps fan 0.
      const int fans[3] = {0, 1, -1};
      EXPECT_EQ(made[i]->fanIndex, pick == 0 ? 0 : fans[i]) << i;
    }
    ClearTaskList(EnemyTypeBList);
  }
  // A full list: the record taken for the child goes back.
  ClearTaskList(AnchorList);
  // Once the list is full, new yields null instead of an anchor, and that ends the loop. The
  // fillers carry no record, so they take nothing from the pool.
  while (new Anchor(0, nullptr) != nullptr) {
  }
  // Counted after the list is full and before the spawn, so any difference at the end is a record
  // the spawner took and kept. The other child fields still hold what the loop above set.
  const int inUse = PoolInUse();
  parent.phases[0].childTemplate = 0;
  auto* carrier = new EnemyTypeB(Keep(parent), 0.0f);
  carrier->childCountdown = 0;
  carrier->SpawnChildren();
  EXPECT_EQ(PoolInUse(), inUse) << "no record stays taken for an anchor never made";
}
}  // namespace
