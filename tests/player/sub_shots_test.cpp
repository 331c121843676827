// The heroines' sub-shots: Veskara's charge circles and their release, her
// homing shots' curve and hits, Lapis's circle (fizzle, burn, shield) and
// Thorez's wedge (charge, aim, strike and beams).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemy/enemy_types.h"
#include "math/geometry.h"
#include "player/sub_shots.h"
#include "player_fixture.h"
#include "stage/explosion.h"
#include "stage/stage_setup.h"
#include "support/stage_runner.h"

namespace {
using player_test::Count;
using player_test::HeroineListsWorld;

// One UpdateTaskList call counts as one frame for every task of the list, and a task that ends in
// it leaves the list, so counts taken after this already lack the ended ones.
void Step(TaskList* list, int frames) {
  for (int i = 0; i < frames; ++i) UpdateTaskList(list);
}

// Main circles carry satelliteNumber 0 and the small ones a number above 0. A circle made with any
// other side, such as the 7 used as filler below, is counted for neither.
int CountSide(int side, bool small) {
  int n = 0;
  for (Task* t = PSSCircleVeskaraList->First(); t != nullptr; t = PSSCircleVeskaraList->After(t)) {
    const auto* c = static_cast<PSSCircleVeskara*>(t);
    if (c->side == side && (c->satelliteNumber > 0) == small) ++n;
  }
  return n;
}

// The order is the list's, which is the launch order, so after a release the lower circle's shot
// comes first. The pointers are borrowed and hold only until the list is cleared.
std::vector<PSSVeskara*> HomingShots() {
  std::vector<PSSVeskara*> out;
  for (Task* t = PSSVeskaraList->First(); t != nullptr; t = PSSVeskaraList->After(t)) {
    out.push_back(static_cast<PSSVeskara*>(t));
  }
  return out;
}

// ---- The circles of a stage ----

TEST(SubShotCircles, StageSetUpBuildsTheHeroinesCirclesAndTheResetLetsGoOfThem) {
  StageRunner runner;
  for (int heroine : {kVeskara, kLapis, kThorez}) {
    SCOPED_TRACE(heroine);
    StageRunSpec spec;
    spec.heroine = heroine;
    runner.Start(spec, MakeStageTable(1, {}));
    // Each comparison adds 0 or 1, so a circle of another heroine left over from the previous
    // round would raise the sum above the expected 2 or 1.
    const int made = (ThePlayer.veskaraCircles[0] != nullptr) + (ThePlayer.veskaraCircles[1] != nullptr) +
                     (ThePlayer.lapisCircle != nullptr) + (ThePlayer.thorezCircle != nullptr);
    EXPECT_EQ(made, heroine == kVeskara ? 2 : 1);
    TaskList* const lists[3] = {PSSCircleVeskaraList, PSSCircleLapisList, PSSCircleThorezList};
    // The index works because the heroine constants number the three lists in this same order,
    // starting at 1.
    EXPECT_EQ(Count(lists[heroine - 1]), heroine == kVeskara ? 2 : 1);
    // The circles follow the ship.
    for (int i = 0; i < 80; ++i) runner.Frame();
    if (heroine == kLapis) {
      ThePlayer.lapisCircle->RequestState(kSubShotCharge);
      runner.Frame();
      // Corner 0 of the inner square lies innerSize to the left of its centre, so adding innerSize
      // back gives the centre, which must be the ship's x.
      EXPECT_FLOAT_EQ(ThePlayer.lapisCircle->innerQuad.points[0].x + ThePlayer.lapisCircle->innerSize,
                      ThePlayer.position->x);
    }
    ResetStage();
    EXPECT_EQ(ThePlayer.veskaraCircles[0], nullptr);
    EXPECT_EQ(ThePlayer.veskaraCircles[1], nullptr);
    EXPECT_EQ(ThePlayer.lapisCircle, nullptr);
    EXPECT_EQ(ThePlayer.thorezCircle, nullptr);
  }
}

// ---- The lists each sub-shot strikes ----

// By stage; a list named twice is struck twice.
using player_test::StageStrikeRow;
// In stage 5 type C is absent and the second column names Bit twice, so with a hit of 70 a Bit
// target there should lose 140. In stage 6 both columns are the same, while the circles below
// reach Sixth only in the second.
constexpr StageStrikeRow kHomingLists[] = {
    {1, "A B C D E", "A B C D E Boss"},
    {2, "A B C D E", "A B C D E Second Jewel"},
    {3, "A B C D E", "A B C D E Third Anchor"},
    {4, "A B C D", "A B C D Fourth"},
    {5, "A B D Centipede Bit", "A B D Centipede Bit Bit Fifth"},
    {6, "A B C D E Boss Knight Sixth", "A B C D E Boss Knight Sixth"},
};
// Lapis's circle and Thorez's wedge.
constexpr StageStrikeRow kCircleLists[] = {
    {1, "A B C D E", "A B C D E Boss"},
    {2, "A B C D E", "A B C D E Second Jewel"},
    {3, "A B C D E", "A B C D E Third Anchor"},
    {4, "A B C D", "A B C D Fourth"},
    {5, "A B C D Centipede Bit", "A B C D Centipede Bit Fifth"},
    {6, "A B C D E Boss Knight", "A B C D E Boss Knight Sixth"},
};

// Builds the smallest real sequence of calls that makes each heroine's sub-shot strike once, and
// returns the loss expected from one hit so that the caller can turn durability lost into lists
// struck.
class SubShotStrikes : public HeroineListsWorld {
 protected:
  // One strike of the heroine's sub-shot on targets in every list, of far
  // defence 30, where it reaches; the durability one hit takes.
  float Strike(int heroine, std::vector<Enemy*>& targets) {
    switch (heroine) {
      case kVeskara: {
        targets = TargetsInEveryList(400.0f, 200.0f, 10.0f, 30);
        auto* shot = new PSSVeskara(300.0f, 200.0f, 100.0f, 1);
        // The first update fixes the curve from the ship, so it has to run before the shot is
        // moved by hand. The point and the quad's corners are stored apart, and both are set to
        // the targets' place.
        shot->Update();
        shot->pointX = 400.0f;
        shot->pointY = 200.0f;
        SetCentredCorners(shot->quad.Get(), 400.0f, 200.0f, shot->hitHalfSize, shot->hitHalfSize);
        shot->Collide();
        delete shot;
        // Power 100 less the far defence of 30.
        return 70.0f;
      }
      case kLapis: {
        targets = TargetsInEveryList(330.0f, 240.0f, 10.0f, 30);
        PSSCircleLapis* circle = ThePlayer.lapisCircle;
        EXPECT_EQ(circle->RequestState(kSubShotCharge), 1);
        // With charge 0 the update builds the quads without growing them. Radius 200 is well over
        // the 50 a burn needs, and the inner half size of 100 around the ship at x 320 covers 220
        // to 420, so the targets at 330 lie inside.
        circle->charge = 0.0f;
        circle->radius = 200.0f;
        circle->innerSize = 100.0f;
        circle->Update();
        EXPECT_EQ(circle->RequestState(kSubShotRelease), 1);
        // The request alone does not fire: this update turns the release into the burning state,
        // and only then does Collide strike.
        circle->Update();
        circle->Collide();
        // The burn takes a flat 10, so the defence of 30 is not subtracted here.
        return 10.0f;
      }
      default: {
        targets = TargetsInEveryList(500.0f, 240.0f, 10.0f, 30);
        PSSCircleThorez* wedge = ThePlayer.thorezCircle;
        EXPECT_EQ(wedge->RequestState(kSubShotCharge), 1);
        // The wedge widens by 4 a frame, so 60 frames give 240, past the 200 that must be exceeded
        // for a strike. The targets at 500 are 180 px ahead of the ship, inside a wedge pointing
        // along +x.
        for (int i = 0; i < 60; ++i) wedge->Update();
        EXPECT_EQ(wedge->RequestState(kSubShotFired), 1);
        wedge->Update();
        wedge->Collide();
        // Power 900 less the far defence of 30.
        return 870.0f;
      }
    }
  }
};

TEST_F(SubShotStrikes, EachStageStrikesItsOwnLists) {
  using player_test::StrikeScene;
  for (int heroine : {kVeskara, kLapis, kThorez}) {
    for (const StageStrikeRow& row : heroine == kVeskara ? kHomingLists : kCircleLists) {
      for (StrikeScene scene : player_test::kStrikeScenes) {
        SCOPED_TRACE("heroine " + std::to_string(heroine) + " stage " + std::to_string(row.stage) + " " +
                     player_test::StrikeSceneName(scene));
        // The targets of the round before would still stand in their lists and take hits, so every
        // combination of heroine, stage and scene starts from empty ones.
        ClearStrikeLists();
        Heroine(heroine, kCorrect, row.stage);
        player_test::EnterStrikeScene(scene);
        std::vector<Enemy*> targets;
        const float hit = Strike(heroine, targets);
        EXPECT_EQ(StruckLists(targets, hit), player_test::ListsStruck(row, scene));
      }
    }
  }
  // Lists and scene are globals shared by all tests, so the last round's targets, sparks and beams
  // are removed and the field scene is put back.
  ClearStrikeLists();
  ClearTaskList(HitEffectList);
  ClearTaskList(PSSThorezList);
  player_test::EnterStrikeScene(StrikeScene::Field);
}

// ---- Veskara's circles ----

class VeskaraCircles : public HeroineListsWorld {
 protected:
  void SetUp() override {
    HeroineListsWorld::SetUp();
    Heroine(kVeskara);
    // Slot 0 is the lower circle and has side 1, slot 1 the upper one with side 0, so slot and
    // side run opposite ways. The pointers are borrowed from the player and must be fetched again
    // after each call of Heroine.
    lower_ = ThePlayer.veskaraCircles[0];
    upper_ = ThePlayer.veskaraCircles[1];
    ASSERT_NE(lower_, nullptr);
    ASSERT_NE(upper_, nullptr);
  }
  // Frames are counted from the request: the first 41 go to the appearing, and only those after
  // them gather satellites. Both requests must be taken, which needs idle circles.
  void Charge(int frames) {
    ASSERT_EQ(lower_->RequestState(kSubShotAppear), 1);
    ASSERT_EQ(upper_->RequestState(kSubShotAppear), 1);
    Step(PSSCircleVeskaraList, frames);
  }
  // The single update is what carries the release out: it launches the shots and leaves the
  // circles in the fading state, so callers see the result at once.
  void Release() {
    lower_->RequestState(kSubShotRelease);
    upper_->RequestState(kSubShotRelease);
    UpdateTaskList(PSSCircleVeskaraList);
  }
  PSSCircleVeskara* lower_ = nullptr;
  PSSCircleVeskara* upper_ = nullptr;
};

TEST_F(VeskaraCircles, TwoCirclesAppearIn41FramesThenGatherASatelliteEvery41FramesUpToEight) {
  EXPECT_EQ(lower_->side, 1) << "the first circle is the one below the ship";
  EXPECT_EQ(upper_->side, 0);
  EXPECT_EQ(lower_->state, kSubShotIdle);
  Charge(40);
  EXPECT_EQ(lower_->state, kSubShotAppear);
  UpdateTaskList(PSSCircleVeskaraList);
  EXPECT_EQ(lower_->state, kSubShotCharge) << "Appear lasts 41 updates";
  // Over 41 updates the radius grows 0.8 a frame (32.8), the glow's alpha 0.025 (1.025) and the
  // base's 0.0125 (0.5125). The glow ends slightly above 1, so the value is not cut off there.
  EXPECT_NEAR(lower_->radius, 32.8f, 1e-3f);
  EXPECT_NEAR(lower_->glowColour[3], 1.025f, 1e-4f);
  EXPECT_NEAR(lower_->baseColour[3], 0.5125f, 1e-4f);
  UpdateTaskList(PSSCircleVeskaraList);
  EXPECT_FLOAT_EQ(lower_->y, ThePlayer.position->y + 75.0f) << "charging circles stand by the ship";
  EXPECT_FLOAT_EQ(upper_->y, ThePlayer.position->y - 75.0f);
  // One charging update has already run above, so 39 more make 40, and the next is the 41st.
  Step(PSSCircleVeskaraList, 40 - 1);
  EXPECT_EQ(lower_->satellites, 0);
  UpdateTaskList(PSSCircleVeskaraList);
  EXPECT_EQ(lower_->satellites, 1) << "the first satellite comes on the 41st charging frame";
  for (int k = 2; k <= 8; ++k) {
    Step(PSSCircleVeskaraList, 40);
    EXPECT_EQ(lower_->satellites, k - 1) << "satellite " << k << " not before its 41st frame";
    UpdateTaskList(PSSCircleVeskaraList);
    EXPECT_EQ(lower_->satellites, k);
    EXPECT_EQ(CountSide(1, true), k);
    EXPECT_EQ(CountSide(0, true), k);
  }
  // Three more intervals would bring satellites nine to eleven if there were no limit.
  Step(PSSCircleVeskaraList, 41 * 3);
  EXPECT_EQ(lower_->satellites, 8) << "eight at most";
  // Two main circles and eight small ones for each of them.
  EXPECT_EQ(Count(PSSCircleVeskaraList), 18);
  // The small circles orbit their main circle at radius x 1.414.
  const auto* small = static_cast<PSSCircleVeskara*>(PSSCircleVeskaraList->Last());
  // The last small circle in the list belongs to the upper circle, because the lower one is
  // updated first, so the distance is taken from 75 px above the ship.
  const float d = std::hypot(small->x - ThePlayer.position->x, small->y - (ThePlayer.position->y - 75.0f));
  EXPECT_NEAR(d, small->radius * 1.41421f, 0.05f);
}

// The two noRoom flags fill a task pool beforehand, to tell apart what depends on the satellites
// gathered and what depends on a shot really being made.
struct ReleaseCase {
  const char* what;
  int chargeFrames;
  bool noRoomForShots;
  bool noRoomForSatellites;
  int shots;    // launched by the two circles
  float power;  // of each
  bool voice;
};

TEST_F(VeskaraCircles, AReleaseLaunchesOneShotACircleByItsSatellitesAndFadesBackToIdle) {
  // A shot's power is 120 x (1 + satellites / 3): one satellite gives 160, eight give 440. The
  // voice goes by the satellites and not by the shots, so a full charge with no free shot slot
  // still speaks, while a long charge that could gather no satellite launches nothing and stays
  // silent.
  const ReleaseCase cases[] = {
      {"let go while appearing", 20, false, false, 0, 0.0f, false},
      {"one satellite", 41 + 41, false, false, 2, 160.0f, true},
      {"a full charge", 41 + 41 * 8, false, false, 2, 120.0f * (1.0f + 8.0f / 3.0f), true},
      {"no room for the shots", 41 + 41 * 8, true, false, 0, 0.0f, true},
      {"no room for satellites", 41 + 41 * 8, false, true, 0, 0.0f, false},
  };
  for (const ReleaseCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The round before ended by clearing the circles' list, so new circles are made and both
    // pointers fetched again before anything uses them.
    Heroine(kVeskara);
    lower_ = ThePlayer.veskaraCircles[0];
    upper_ = ThePlayer.veskaraCircles[1];
    ClearSoundRequests();
    std::vector<PSSVeskara*> blockers;
    // Allocation gives null once the pool is full, which ends the loop with every slot taken.
    if (c.noRoomForShots) {
      while (auto* shot = new PSSVeskara(0.0f, 0.0f, 1.0f, 1)) blockers.push_back(shot);
    }
    if (c.noRoomForSatellites) {
      // Circles of neither side take the free slots.
      while (new PSSCircleVeskara(&ThePlayer.position->x, &ThePlayer.position->y, 1.0f, 1.0f, 1.0f, 1, 7) != nullptr) {
      }
    }
    Charge(c.chargeFrames);
    // Counts the fillers as well, so that the difference after the release is only what the
    // circles launched.
    const int before = Count(PSSVeskaraList);
    Release();
    const std::vector<PSSVeskara*> shots = HomingShots();
    ASSERT_EQ(Count(PSSVeskaraList) - before, c.shots);
    // Indexing from 0 is right because in each case that expects shots the list was empty before
    // the release.
    for (int i = 0; i < c.shots; ++i) EXPECT_FLOAT_EQ(shots[static_cast<size_t>(i)]->power, c.power);
    if (c.shots == 2) {
      EXPECT_EQ(shots[0]->side, 1);
      EXPECT_EQ(shots[1]->side, 0);
    }
    // The voice is one of the numbers 3 to 5, so only the range can be checked; -1 is the value
    // when none was asked for since the requests were cleared.
    if (c.voice) {
      EXPECT_GE(TheSoundManager.VoiceNumber, 3);
      EXPECT_LE(TheSoundManager.VoiceNumber, 5);
    } else {
      EXPECT_EQ(TheSoundManager.VoiceNumber, -1);
    }
    EXPECT_EQ(lower_->state, kSubShotCancel);
    EXPECT_EQ(lower_->satellites, 0);
    EXPECT_EQ(lower_->RequestState(kSubShotAppear), 0) << "no new charge while fading";
    Step(PSSCircleVeskaraList, 30);
    EXPECT_EQ(lower_->state, kSubShotIdle) << "faded and reset";
    EXPECT_EQ(upper_->state, kSubShotIdle);
    EXPECT_EQ(CountSide(1, true) + CountSide(0, true), 0) << "the small circles faded away";
    EXPECT_EQ(lower_->RequestState(kSubShotAppear), 1) << "a new charge can start";
    // Clearing the circles' list also takes the two main circles away, so lower_ and upper_ must
    // not be used again before the next round fetches them.
    ClearTaskList(PSSVeskaraList);
    ClearTaskList(PSSCircleVeskaraList);
  }
}

TEST_F(VeskaraCircles, AHitOfTheHeroineSendsEveryCircleToItsFadeWithoutAShot) {
  // 41 frames to appear and three intervals of 41, so each circle has three satellites and a
  // release now would launch shots.
  Charge(41 + 41 * 3);
  ThePlayer.hitFlag = 1;
  // Durability is left above 0 so that the hit is one she survives.
  ThePlayer.hp = 50.0f;
  ThePlayer.subShotHeld = 1;
  UpdatePlayerLifeState();
  for (Task* t = PSSCircleVeskaraList->First(); t != nullptr; t = PSSCircleVeskaraList->After(t)) {
    EXPECT_EQ(static_cast<PSSCircleVeskara*>(t)->state, kSubShotCancel);
  }
  EXPECT_EQ(ThePlayer.subShotHeld, 0);
  Step(PSSCircleVeskaraList, 30);
  EXPECT_EQ(Count(PSSVeskaraList), 0);
  // The six small circles end with their fade; the two main ones stay and go back to idle for the
  // next charge.
  EXPECT_EQ(Count(PSSCircleVeskaraList), 2);
  EXPECT_EQ(lower_->state, kSubShotIdle);
}

// ---- Veskara's homing shots ----

struct CurveCase {
  int facingRight;
  int side;
  // From the launch point the control points lie 150, 300 and 800 px forward. The first keeps the
  // launch height, the second is 300 px above it for side 1 and below it for side 0, and the last
  // is 50 px below the ship for side 1 and above it for side 0: 315 - 300 = 15, and 240 + 50 =
  // 290.
  float p1x, p1y, p2x, p2y, p3x, p3y;  // from a launch at (200, 315), the ship at y 240
};

TEST_F(VeskaraCircles, AHomingShotFixesItsCurveInItsFirstUpdateAndFliesItIn43Frames) {
  const CurveCase cases[] = {
      {1, 1, 350, 315, 500, 15, 1000, 290},
      {1, 0, 350, 315, 500, 615, 1000, 190},
      {0, 1, 50, 315, -100, 15, -600, 290},
      {0, 0, 50, 315, -100, 615, -600, 190},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE("facing " + std::to_string(c.facingRight) + " side " + std::to_string(c.side));
    Place(200.0f, 240.0f);
    ThePlayer.facingRight = c.facingRight;
    auto* shot = new PSSVeskara(200.0f, 315.0f, 100.0f, c.side);
    ASSERT_NE(shot, nullptr);
    ClearSoundRequests();
    // Facing and ship position are read in this call, so both must be set before it.
    ASSERT_EQ(shot->Update(), 1);
    EXPECT_EQ(TheSoundManager.priority[4], 1) << "the launch sound";
    const float expected[8] = {200, 315, c.p1x, c.p1y, c.p2x, c.p2y, c.p3x, c.p3y};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(shot->control[i], expected[i]) << "control value " << i;
    // Turning or moving the ship afterwards does not bend it.
    ThePlayer.facingRight = 1 - c.facingRight;
    Place(500.0f, 60.0f);
    // Starts at 1 for the update already made. The position is stored only while Update returns
    // nonzero, so lastX and lastY are those of the last frame in which the shot was still alive.
    int frames = 1;
    float lastX = shot->pointX;
    float lastY = shot->pointY;
    while (shot->Update() != 0 && frames < 100) {
      ++frames;
      lastX = shot->pointX;
      lastY = shot->pointY;
    }
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(shot->control[i], expected[i]);
    EXPECT_GE(frames, 42);
    EXPECT_LE(frames, 45);
    EXPECT_NEAR(lastX, c.p3x, 20.0f) << "it ends at its last control point";
    EXPECT_NEAR(lastY, c.p3y, 20.0f);
    // x and y hold the launch point for the whole flight; pointX and pointY are what moves.
    EXPECT_FLOAT_EQ(shot->x, 200.0f) << "the launch point stays";
    delete shot;
  }
}

TEST_F(VeskaraCircles, AHomingShotThatDoesNotMoveKeepsItsRibbonDirection) {
  auto* shot = new PSSVeskara(200.0f, 315.0f, 100.0f, 1);
  // The control values are written by the first update, so they can only be replaced after it.
  shot->Update();
  // A curve shrunk to one point: no step, no direction to divide out.
  for (int i = 0; i < 8; i += 2) {
    shot->control[i] = 200.0f;
    shot->control[i + 1] = 315.0f;
  }
  ASSERT_EQ(shot->Update(), 1);
  EXPECT_EQ(shot->directionX, 1.0f) << "the first frame's direction is +x";
  EXPECT_EQ(shot->directionY, 0.0f);
  for (const QuadPoint& corner : shot->trail[0].points) {
    EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y));
  }
  // The old +x direction still gives a ribbon corner 10 px behind and 10 px below the point (200,
  // 315). A direction made from the zero step would have no length to divide by, and the corners
  // would not be finite.
  EXPECT_FLOAT_EQ(shot->trail[0].points[0].x, 190.0f);
  EXPECT_FLOAT_EQ(shot->trail[0].points[0].y, 325.0f);
  delete shot;
}

struct HomingHitCase {
  const char* what;
  int stage;
  float halfWidth;
  bool charge;
  bool counterPhase;
  int16_t farDefence;
  float damagePerFrame;
};

TEST_F(VeskaraCircles, AHomingShotDamagesWhatItTouchesInEveryFrameByTheEnemysRules) {
  // The base is power 100 less defence 30, which is 70. Defence above the power gives 0 and never
  // adds durability. Width then scales the result: 70 / 2 = 35 for a wide enemy, and 70 x 0.4 = 28
  // in stage 4 above a half width of 75. In the counter phase neither defence nor the charge rule
  // applies.
  const HomingHitCase cases[] = {
      {"plain", 1, 20, false, false, 30, 70},
      {"charge phase: exactly 10", 1, 20, true, false, 30, 10},
      {"counter phase: full power", 1, 20, false, true, 30, 100},
      {"counter phase that charges: full power", 1, 20, true, true, 30, 100},
      {"defence above the power", 1, 20, false, false, 300, 0},
      {"wide enemy: half", 1, 60, false, false, 30, 35},
      {"stage 4, half width 45: half", 4, 45, false, false, 30, 35},
      {"stage 4, half width 80: two fifths", 4, 80, false, false, 30, 28},
      {"stage 4, half width 60 is not above 75", 4, 60, false, false, 30, 35},
  };
  for (const HomingHitCase& c : cases) {
    SCOPED_TRACE(c.what);
    StageNumber = c.stage;
    ClearTaskList(EnemyTypeAList);
    Enemy* record = Record();
    record->normalFarDefence = c.farDefence;
    // Phases 0 and 6 get the same flag, so the outcome differs only by which of them the enemy is
    // in.
    record->phases[0].charge = c.charge ? 1 : 0;
    record->phases[6].charge = c.charge ? 1 : 0;
    auto* enemy = MakeEnemy<EnemyTypeA>(400.0f, 200.0f, c.halfWidth, 20.0f, 0, record);
    enemy->phase = c.counterPhase ? 6 : 0;
    auto* shot = new PSSVeskara(300.0f, 200.0f, 100.0f, 1);
    shot->Update();
    shot->pointX = 400.0f;
    shot->pointY = 200.0f;
    SetCentredCorners(shot->quad.Get(), 400.0f, 200.0f, shot->hitHalfSize, shot->hitHalfSize);
    shot->Collide();
    // The shot keeps no note of whom it has struck, so a second call on the same spot takes the
    // same amount again.
    shot->Collide();
    EXPECT_NEAR(record->durability, 1000.0f - 2.0f * c.damagePerFrame, 1e-3f) << "two frames of contact";
    delete shot;
  }
  ClearTaskList(HitEffectList);
}

TEST_F(VeskaraCircles, AHomingShotPassesByTheLargeGhostsAndOffScreenEnemies) {
  Enemy* ghost = Record(3);
  ghost->size = 1.3f;
  auto* large = MakeEnemy<EnemyTypeD>(400.0f, 200.0f, 20.0f, 20.0f, 0, ghost);
  // Guards the setup: if size 1.3 did not make the ghost a large one, the unchanged durability
  // below would prove nothing.
  ASSERT_EQ(large->large, 1);
  Enemy* far = Record();
  MakeEnemy<EnemyTypeA>(660.0f, 200.0f, 10.0f, 10.0f, 0, far);
  auto* shot = new PSSVeskara(300.0f, 200.0f, 100.0f, 1);
  shot->Update();
  // The same shot is laid exactly on each enemy in turn, so a miss can only come from the rule
  // that skips it and not from the distance.
  for (float px : {400.0f, 660.0f}) {
    shot->pointX = px;
    shot->pointY = 200.0f;
    SetCentredCorners(shot->quad.Get(), px, 200.0f, shot->hitHalfSize, shot->hitHalfSize);
    shot->Collide();
  }
  EXPECT_EQ(ghost->durability, 1000.0f);
  EXPECT_EQ(far->durability, 1000.0f);
}

// ---- Lapis's circle ----

class LapisCircle : public HeroineListsWorld {
 protected:
  void SetUp() override {
    HeroineListsWorld::SetUp();
    Heroine(kLapis);
    circle_ = ThePlayer.lapisCircle;
    ASSERT_NE(circle_, nullptr);
  }
  // A charged circle of `radius` let go.
  void ReleaseAt(float radius, float inner) {
    ASSERT_EQ(circle_->RequestState(kSubShotCharge), 1);
    // One charging frame that grows nothing builds the quads at these sizes.
    circle_->charge = 0.0f;
    circle_->radius = radius;
    circle_->innerSize = inner;
    circle_->Update();
    // Cleared between charge and release, so that the sounds checked afterwards come from the
    // letting go alone.
    ClearSoundRequests();
    ASSERT_EQ(circle_->RequestState(kSubShotRelease), 1);
    // This update decides by the radius between burning and fizzling.
    circle_->Update();
  }
  PSSCircleLapis* circle_ = nullptr;
};

TEST_F(LapisCircle, ReleasedBelowRadius50ItFizzlesAndAt50ItBurnsWhatLiesInItsInnerSquare) {
  struct Row {
    float radius;
    bool fires;
  };
  // The limit itself counts as enough: 49.99 fades and 50 fires. The inner half size is 40 in both
  // rows, so the enemy at 330 lies inside the square from 280 to 360 each time.
  for (const Row& row : {Row{49.99f, false}, Row{50.0f, true}}) {
    SCOPED_TRACE(row.radius);
    Heroine(kLapis);
    circle_ = ThePlayer.lapisCircle;
    ClearTaskList(EnemyTypeAList);
    Enemy* record = Record();
    record->normalFarDefence = 150;  // no defence counts
    MakeEnemy<EnemyTypeA>(330.0f, 240.0f, 10.0f, 10.0f, 0, record);
    ReleaseAt(row.radius, 40.0f);
    EXPECT_EQ(circle_->state, row.fires ? kSubShotFired : kSubShotCancel);
    EXPECT_EQ(TheSoundManager.VoiceNumber >= 3 && TheSoundManager.VoiceNumber <= 5, row.fires);
    EXPECT_EQ(TheSoundManager.priority[4], row.fires ? 1 : 0);
    circle_->Collide();
    EXPECT_EQ(record->durability, row.fires ? 990.0f : 1000.0f) << "power 10 whatever the defence";
    // It stays where it was let go.
    Place(100.0f, 100.0f);
    circle_->Update();
    EXPECT_FLOAT_EQ(circle_->x, 320.0f);
  }
}

TEST_F(LapisCircle, AReleasedCircleBurnsForRangeFramesAndThenTakesANewCharge) {
  Enemy* record = Record();
  // About 400 frames at 10 each take 4000, which the usual 1000 could not show.
  record->durability = 100000.0f;
  MakeEnemy<EnemyTypeA>(320.0f, 250.0f, 10.0f, 10.0f, 0, record);
  ReleaseAt(300.0f, 100.0f);
  int frames = 0;
  while (circle_->state == kSubShotFired && frames < 1000) {
    // Collide runs before Update, so the frame in which the burn began is counted and frames
    // equals the number of burns. The limit of 1000 ends the loop if the circle never fades.
    circle_->Collide();
    circle_->Update();
    ++frames;
    if (circle_->state == kSubShotFired) {
      EXPECT_EQ(circle_->RequestState(kSubShotCharge), 0);
    }
  }
  EXPECT_NEAR(frames, 400, 2) << "1 / range of alpha a frame";
  EXPECT_NEAR(record->durability, 100000.0f - 10.0f * static_cast<float>(frames), 0.5f);
  EXPECT_EQ(circle_->state, kSubShotIdle);
  EXPECT_EQ(circle_->RequestState(kSubShotCharge), 1);
}

TEST_F(LapisCircle, AChargingEnemyLosesOneAndAStrongGuardShieldsTheRestOfItsList) {
  Enemy* charging = Record();
  charging->phases[0].charge = 1;
  MakeEnemy<EnemyTypeA>(300.0f, 240.0f, 10.0f, 10.0f, 0, charging);
  Enemy* guard = Record();
  // A defence of 200 makes a guard, while the 150 of the earlier test still burned.
  guard->normalFarDefence = 200;
  MakeEnemy<EnemyTypeA>(320.0f, 240.0f, 10.0f, 10.0f, 0, guard);
  Enemy* behind = Record();
  // The order in which the enemies are made matters: the list is walked from the front, the
  // charging one is burned for 1, the guard ends the walk, and this one is never reached although
  // it lies inside the square.
  MakeEnemy<EnemyTypeA>(340.0f, 240.0f, 10.0f, 10.0f, 0, behind);
  Enemy* other = Record(1);
  MakeEnemy<EnemyTypeB>(340.0f, 230.0f, 10.0f, 10.0f, 0, other);
  ReleaseAt(200.0f, 100.0f);
  circle_->Collide();
  EXPECT_EQ(charging->durability, 999.0f);
  EXPECT_EQ(guard->durability, 1000.0f);
  EXPECT_EQ(behind->durability, 1000.0f) << "shielded by the guard before it";
  EXPECT_EQ(other->durability, 990.0f) << "another list burns on";
  EXPECT_EQ(TheSoundManager.priority[5], 2) << "the burn sound";
}

// ---- Thorez's wedge ----

class ThorezWedge : public HeroineListsWorld {
 protected:
  void SetUp() override {
    HeroineListsWorld::SetUp();
    Heroine(kThorez);
    wedge_ = ThePlayer.thorezCircle;
    ASSERT_NE(wedge_, nullptr);
  }
  PSSCircleThorez* wedge_ = nullptr;
};

TEST_F(ThorezWedge, ItShowsWhiteOnThe50thChargingFrameIsArmedFromThe51stAndStopsWideningAt404) {
  ASSERT_EQ(wedge_->RequestState(kSubShotCharge), 1);
  int firstWhite = 0;
  int firstArmed = 0;
  for (int frame = 1; frame <= 120; ++frame) {
    wedge_->Update();
    // Only the first frame that matches is kept. The full white lasts a moment, and the alpha of
    // 0.35 after it is the mark of the armed wedge.
    if (firstWhite == 0 && wedge_->colour[0] == 1.0f && wedge_->colour[3] == 1.0f) firstWhite = frame;
    if (firstArmed == 0 && wedge_->colour[3] == 0.35f) firstArmed = frame;
    if (frame == 101) {
      // At 4 a frame the level is 400 after 100 frames and still takes one more step, so it comes
      // to rest on 404 and not on 400.
      EXPECT_EQ(wedge_->chargeLevel, 404.0f);
    }
  }
  EXPECT_EQ(firstWhite, 50);
  EXPECT_EQ(firstArmed, 51);
  EXPECT_EQ(wedge_->chargeLevel, 404.0f);
  // With no direction held it points along +x, 1000 px long.
  EXPECT_FLOAT_EQ(wedge_->quad.points[0].x, 320.0f);
  EXPECT_NEAR(wedge_->quad.points[1].x, 1320.0f, 1e-2f);
  // The level is also the half height of the far edge, 1000 px from the ship, so a longer charge
  // widens the wedge but does not lengthen it.
  EXPECT_NEAR(wedge_->quad.points[1].y, 240.0f - 404.0f, 1e-2f);
  EXPECT_NEAR(wedge_->quad.points[2].y, 240.0f + 404.0f, 1e-2f);
}

TEST_F(ThorezWedge, AReleaseAtExactlyHalfRangeStrikesNothingAndFadesSilently) {
  Enemy* record = Record();
  MakeEnemy<EnemyTypeA>(500.0f, 240.0f, 10.0f, 10.0f, 0, record);
  ASSERT_EQ(wedge_->RequestState(kSubShotCharge), 1);
  for (int i = 0; i < 50; ++i) wedge_->Update();
  // 50 frames x 4 is exactly half of 400. The strike needs more than half, so one more charging
  // frame would have armed it.
  ASSERT_EQ(wedge_->chargeLevel, 200.0f);
  ASSERT_EQ(wedge_->RequestState(kSubShotFired), 1);
  ClearSoundRequests();
  wedge_->Update();
  wedge_->Collide();
  EXPECT_EQ(wedge_->state, kSubShotCancel);
  EXPECT_EQ(record->durability, 1000.0f);
  EXPECT_EQ(Count(PSSThorezList), 0);
  for (int i = 0; i < 40 && wedge_->state != kSubShotIdle; ++i) wedge_->Update();
  EXPECT_EQ(wedge_->state, kSubShotIdle);
  EXPECT_EQ(TheSoundManager.VoiceNumber, -1) << "a strike that hit nothing is silent";
  EXPECT_EQ(TheSoundManager.priority[4], 0);
}

TEST_F(ThorezWedge, AnArmedStrikeHitsEveryEnemyInsideOnceWithOneBeamEachUpTo32) {
  std::vector<Enemy*> records;
  // These stand from x 360 to 1140, all short of the far edge at 1320. Those beyond the screen are
  // struck too, unlike with the homing shot.
  for (int i = 0; i < 40; ++i) {
    Enemy* record = Record();
    records.push_back(record);
    MakeEnemy<EnemyTypeA>(360.0f + 20.0f * static_cast<float>(i), 240.0f, 10.0f, 10.0f, 0, record);
  }
  Enemy* charging = Record();
  charging->phases[0].charge = 1;
  MakeEnemy<EnemyTypeB>(500.0f, 250.0f, 10.0f, 10.0f, 0, charging);
  Enemy* counter = Record();
  counter->phases[6].charge = 1;
  // Chosen to tell the rules apart: with defence counted the loss would be 100 and leave 900, with
  // full power it is 900 and leaves 100.
  counter->normalFarDefence = 800;
  auto* countered = MakeEnemy<EnemyTypeB>(500.0f, 230.0f, 10.0f, 10.0f, 0, counter);
  countered->phase = 6;
  Enemy* outside = Record();
  // Its right edge is at 310, short of the wedge's tip at the ship's x of 320.
  MakeEnemy<EnemyTypeB>(300.0f, 240.0f, 10.0f, 10.0f, 0, outside);
  ASSERT_EQ(wedge_->RequestState(kSubShotCharge), 1);
  for (int i = 0; i < 60; ++i) wedge_->Update();
  ASSERT_EQ(wedge_->RequestState(kSubShotFired), 1);
  ClearSoundRequests();
  wedge_->Update();
  wedge_->Collide();
  for (Enemy* record : records) EXPECT_EQ(record->durability, 1000.0f - 899.0f) << "power 900 less defence 1";
  EXPECT_EQ(charging->durability, 990.0f) << "exactly 10 in a charge phase";
  EXPECT_EQ(counter->durability, 100.0f) << "full power in the counter phase";
  EXPECT_EQ(outside->durability, 1000.0f) << "behind the ship";
  // More enemies are struck than the pool has beams, and all of them have lost durability, so the
  // damage does not wait for a beam to be made.
  EXPECT_EQ(Count(PSSThorezList), 32) << "one beam an enemy while the pool lasts";
  EXPECT_EQ(TheSoundManager.VoiceNumber, -1) << "the voice comes in the next frame";
  // The strike is one frame: the fade strikes nothing more.
  wedge_->Collide();
  wedge_->Update();
  EXPECT_EQ(records[0]->durability, 101.0f);
  EXPECT_GE(TheSoundManager.VoiceNumber, 3);
  EXPECT_LE(TheSoundManager.VoiceNumber, 5);
  EXPECT_EQ(TheSoundManager.priority[4], 1);
  ClearSoundRequests();
  wedge_->Update();
  EXPECT_EQ(TheSoundManager.VoiceNumber, -1) << "once per strike";
  // The beams last 40 frames.
  Step(PSSThorezList, 40);
  EXPECT_EQ(Count(PSSThorezList), 32);
  Step(PSSThorezList, 1);
  EXPECT_EQ(Count(PSSThorezList), 0);
  ClearTaskList(HitEffectList);
}

TEST_F(ThorezWedge, ABeamForAnEnemyOnTheShipPointsAlongPlusX) {
  auto* beam = new PSSThorez(320.0f, 240.0f, 320.0f, 240.0f);
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->direction, 0);
  // The beam is 1000 px long and 6 px wide, 3 px to each side of its line at y 240.
  EXPECT_NEAR(beam->quad.points[1].x, 1320.0f, 1e-2f);
  EXPECT_NEAR(beam->quad.points[1].y, 237.0f, 1e-2f);
  EXPECT_NEAR(beam->quad.points[2].y, 243.0f, 1e-2f);
  struct Row {
    float x2, y2;
    int direction;
  };
  // Angles are in tenths of a degree, and y grows downwards, so a point below the ship is at 900
  // and one above it at 2700.
  for (const Row& row : {Row{320, 300, 900}, Row{260, 240, 1800}, Row{320, 180, 2700}, Row{380, 300, 450}}) {
    EXPECT_NEAR(BeamDirection(320.0f, 240.0f, row.x2, row.y2), row.direction, 1) << row.x2 << ", " << row.y2;
  }
}

struct AimCase {
  const char* held;
  bool up, down, left, right;
  // Opposite to the held direction: up and left gives 450, which is down and to the right on the
  // screen.
  int aim;  // where the wedge ends up from +x
};

TEST_F(ThorezWedge, TheWedgeTurnsAwayFromTheDirectionHeldUpBeforeDownLeftBeforeRight) {
  const AimCase cases[] = {
      {"up and left", true, false, true, false, 450},    {"up and right", true, false, false, true, 1350},
      {"down and left", false, true, true, false, 3150}, {"down and right", false, true, false, true, 2250},
      {"up", true, false, false, false, 900},            {"down", false, true, false, false, 2700},
      {"left", false, false, true, false, 0},            {"right", false, false, false, true, 1800},
      {"up and down", true, true, false, false, 900},    {"all four", true, true, true, true, 450},
      {"nothing", false, false, false, false, 0},
  };
  for (const AimCase& c : cases) {
    SCOPED_TRACE(c.held);
    // The aim outlives a charge, so it is put back to +x by hand; otherwise each case would start
    // from the aim of the one before.
    wedge_->spinStep = 0.0f;
    wedge_->Reset();
    ASSERT_EQ(wedge_->RequestState(kSubShotCharge), 1);
    DirectionRecord = DirectionFlags{};
    DirectionRecord.up = c.up ? 1 : 0;
    DirectionRecord.down = c.down ? 1 : 0;
    DirectionRecord.left = c.left ? 1 : 0;
    DirectionRecord.right = c.right ? 1 : 0;
    // The longest turn is half a circle, 1800 at 40 a step or 45 frames, so 60 are enough for
    // every case.
    for (int i = 0; i < 60; ++i) wedge_->Update();
    EXPECT_EQ(wedge_->spinStep, static_cast<float>(c.aim));
    // Let go and faded, the aim stays for the next charge.
    wedge_->RequestState(kSubShotFired);
    wedge_->Collide();
    // With nothing held a charging wedge would turn back to 0, so the unchanged aim below shows
    // that it does not turn during the fade.
    DirectionRecord = DirectionFlags{};
    for (int i = 0; i < 30; ++i) wedge_->Update();
    EXPECT_EQ(wedge_->state, kSubShotIdle);
    EXPECT_EQ(wedge_->spinStep, static_cast<float>(c.aim));
  }
}

TEST(ThorezAim, TurningTakes40AStepTheShorterWayAndCrossesTheSeam) {
  // From +x to -x: 45 frames the decreasing way, through 3560.
  float aim = 0.0f;
  aim = TurnThorezAim(aim, 1800);
  // An exact half turn has no shorter way, and for the target 1800 it goes down: 0 - 40 wraps to
  // 3560, and 1800 / 40 makes 45 steps.
  EXPECT_EQ(aim, 3560.0f);
  int frames = 1;
  while (aim != 1800.0f && frames < 100) {
    aim = TurnThorezAim(aim, 1800);
    ++frames;
  }
  EXPECT_EQ(frames, 45);
  // From 900 exactly opposite 2700: increasing for 900's target list, decreasing for 2700.
  EXPECT_EQ(TurnThorezAim(2700.0f, 900), 2740.0f);
  // The same tie is settled by the target and not by a fixed direction: towards 900 the aim rises,
  // towards 2700 it falls.
  EXPECT_EQ(TurnThorezAim(900.0f, 2700), 860.0f);
  // A step over the seam wraps and reaches 0 in the next frame.
  EXPECT_EQ(TurnThorezAim(3580.0f, 0), 20.0f);
  // 3580 + 40 is 3620, which wraps to 20. From there 0 is nearer than one step, so the aim lands
  // on it and does not swing past.
  EXPECT_EQ(TurnThorezAim(20.0f, 0), 0.0f);
  EXPECT_EQ(TurnThorezAim(3150.0f, 3150), 3150.0f);
  // Only 20 are left, less than the step of 40. Without the stop the aim would go on to 3170 and
  // swing about the target.
  EXPECT_EQ(TurnThorezAim(3130.0f, 3150), 3150.0f) << "a step that reaches the target ends on it";
}
}  // namespace
