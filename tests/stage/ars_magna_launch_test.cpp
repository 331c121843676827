// The Ars Magna through the headless runner, on the real input, update and
// state-step path: the launch's 64 frames from serve to objects for every
// heroine and card position (a pause holds every counter), Veskara's reverse
// opening and cross boost with its undoing, the overlay by effect level, a
// sphere left from the last cast, and Lapis's spirits over five uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scene.h"
#include "input/key_maps.h"
#include "player/ars_magna.h"
#include "player/player_record.h"
#include "player/player_shot.h"
#include "save/environment_file.h"
#include "stage/ars_magna_state.h"
#include "stage/stage_setup.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
int Count(const TaskList* list) { return list != nullptr ? list->LiveCount() : 0; }

class ArsMagnaPlay : public ::testing::Test {
 protected:
  void Start(int heroine, int card, int stage = 1, int effectLevel = 0) {
    StageRunSpec spec;
    spec.stage = stage;
    spec.heroine = heroine;
    spec.cardPosition = card;
    spec.effectLevel = effectLevel;
    runner_.Start(spec, MakeStageTable(stage, {}));
    // Past the heroine's entry.
    Frames(70);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Frame() {
    ThePlayer.hp = 1000.0f;
    runner_.Frame();
  }
  // One frame with `key` held.
  void Press(uint8_t key) {
    runner_.Keys().Hold(key);
    Frame();
    runner_.Keys().ReleaseAll();
  }
  // Casts the Ars Magna with a full gauge; the frame of the serve is run.
  void Cast() {
    ThePlayer.arsGauge = 100.0f;
    Press(dik::kV);
  }
  // A pause of `frames` frames, the pausing and resuming ones included.
  void Pause(int frames) {
    Press(dik::kF);
    ASSERT_EQ(Paused, 1);
    Frames(frames - 2);
    Press(dik::kF);
    ASSERT_EQ(Paused, 0);
  }

  StageRunner runner_;
};

// The attack's objects are there.
bool Made(int heroine, int card) {
  switch (heroine) {
    // Reverse: only the sound; the request stays for the opening.
    case kVeskara:
      return card == kCorrect ? Count(ArsMagnaBlackList) == 1 : ArsMagnaCutInFade == 0 && ArsMagnaRequest == 1;
    case kLapis:
      return ArsMagnaRequest == 0;
    default:
      return Count(ArsMagnaDSpiralList) == 1;
  }
}

struct LaunchRow {
  int heroine;
  int card;
};
constexpr LaunchRow kLaunches[] = {{kVeskara, kCorrect}, {kVeskara, kReverse}, {kLapis, kCorrect},
                                   {kLapis, kReverse},   {kThorez, kCorrect},  {kThorez, kReverse}};

TEST_F(ArsMagnaPlay, FromServeToTheObjectsAre64UnpausedFramesAndAPauseHoldsEveryCounter) {
  for (const LaunchRow& row : kLaunches) {
    for (bool paused : {false, true}) {
      SCOPED_TRACE("heroine " + std::to_string(row.heroine) + " card " + std::to_string(row.card) +
                   (paused ? " with a pause" : ""));
      Start(row.heroine, row.card);
      const int clock = StageClock;
      Cast();
      ASSERT_EQ(ArsMagnaRequest, 1);
      ASSERT_EQ(ArsMagnaTimer, ThePlayer.arsDuration) << "served in the frame of the request";
      int unpaused = 1;
      if (paused) {
        Frames(19);
        unpaused += 19;
        const int slide = ArsMagnaCutInSlide;
        const int fade = ArsMagnaCutInFade;
        const uint32_t colour = ArsMagnaCutInColour;
        const int timer = ArsMagnaTimer;
        const int shownSlide = ArsMagnaLaunchShown.slide;
        Press(dik::kF);
        Frames(35);
        EXPECT_EQ(ArsMagnaCutInSlide, slide);
        EXPECT_EQ(ArsMagnaCutInFade, fade);
        EXPECT_EQ(ArsMagnaCutInColour, colour);
        EXPECT_EQ(ArsMagnaTimer, timer);
        EXPECT_EQ(ArsMagnaLaunchShown.picture, LaunchPicture::Slide) << "the picture stays";
        EXPECT_EQ(ArsMagnaLaunchShown.slide, shownSlide) << "a paused frame repeats its picture";
        Press(dik::kF);
        ASSERT_EQ(Paused, 0);
        // The resuming frame is an unpaused one.
        unpaused += 1;
      }
      while (unpaused < 63) {
        Frame();
        ++unpaused;
      }
      EXPECT_FALSE(Made(row.heroine, row.card)) << "not after 63";
      EXPECT_EQ(ArsMagnaCutInFade, 1);
      Frame();
      EXPECT_EQ(ArsMagnaCutInFade, 0);
      EXPECT_TRUE(Made(row.heroine, row.card)) << "after 64";
      EXPECT_EQ(StageClock, clock) << "the world stood still";
      EXPECT_EQ(ArsMagnaTimer, ThePlayer.arsDuration) << "the cut-in does not count the timer";
    }
  }
}

TEST_F(ArsMagnaPlay, TheMagicOverlayShowsBelowEffectLevelTwo) {
  for (int level = 0; level <= 3; ++level) {
    for (const LaunchRow& row : {LaunchRow{kThorez, kCorrect}, LaunchRow{kVeskara, kReverse}}) {
      SCOPED_TRACE("level " + std::to_string(level) + " heroine " + std::to_string(row.heroine));
      Start(row.heroine, row.card, 1, level);
      Cast();
      Frames(63 + 51);
      EXPECT_EQ(Count(MagicBackGroundList), level < 2 ? 100 : 0);
      if (row.heroine == kThorez) {
        EXPECT_GT(Count(ArsMagnaDSpiralList), 0) << "the spiral at every level";
      }
    }
  }
}

TEST_F(ArsMagnaPlay, VeskarasReverseBoostIsGivenAtTheOpeningsEndAndTakenBackExactlyOnce) {
  Start(kVeskara, kReverse);
  const float reach = ThePlayer.crossReach;
  const float angle = ThePlayer.crossAngle;
  const float recovery = ThePlayer.crossRecovery;
  Cast();
  Frames(63);
  // The opening: frames 0 to 50; a pause at its last frame repeats that frame.
  Frames(50);
  EXPECT_EQ(ArsMagnaOpeningFrame, 50);
  EXPECT_EQ(ThePlayer.crossReach, reach) << "not before its frame";
  EXPECT_EQ(ArsMagnaTimer, 1200 - 50);
  EXPECT_EQ(ScreenShake, 2) << "51 - f";
  Press(dik::kF);
  ASSERT_EQ(Paused, 1);
  Frames(35);
  EXPECT_EQ(ThePlayer.crossReach, reach) << "a pause holds the opening's last frame";
  EXPECT_EQ(ArsMagnaRequest, 1);
  EXPECT_EQ(ArsMagnaTimer, 1150) << "and its timer";
  EXPECT_EQ(ArsMagnaOpeningFrame, 50);
  Press(dik::kF);
  EXPECT_EQ(ArsMagnaRequest, 0);
  EXPECT_EQ(ThePlayer.crossReach, reach + 50.0f);
  EXPECT_EQ(ArsMagnaTimer, 1149) << "1149 left when the world moves";
  Frame();
  EXPECT_EQ(ArsMagnaTimer, 1148);
  EXPECT_EQ(ThePlayer.crossReach, reach + 50.0f) << "given once";
  EXPECT_EQ(ThePlayer.crossAngle, angle + 20.0f);
  EXPECT_EQ(ThePlayer.crossRecovery, recovery + 3.0f);
  // To its last frame.
  int frames = 0;
  while (ArsMagnaTimer > 1 && frames < 1300) {
    EXPECT_EQ(ThePlayer.crossReach, reach + 50.0f);
    Frame();
    ++frames;
  }
  EXPECT_EQ(ThePlayer.crossReach, reach + 50.0f) << "still there at timer 1";
  EXPECT_GT(Count(MagicBackGroundList), 0);
  Frame();
  EXPECT_EQ(ArsMagnaTimer, 0);
  EXPECT_EQ(ThePlayer.crossReach, reach);
  EXPECT_EQ(ThePlayer.crossAngle, angle);
  EXPECT_EQ(ThePlayer.crossRecovery, recovery);
  EXPECT_EQ(Count(MagicBackGroundList), 0) << "the overlay goes with it";
  // A stage reset after it takes nothing more.
  ResetStage();
  EXPECT_EQ(ThePlayer.crossReach, reach);
}

struct ResetRow {
  const char* when;
  int framesAfterServe;  // frames run after the serve's
  bool boosted;
};
constexpr ResetRow kResets[] = {
    {"in the cut-in", 20, false},
    {"in the opening", 63 + 30, false},
    {"running", 63 + 51 + 200, true},
};

TEST_F(ArsMagnaPlay, AResetTakesBackTheBoostOnlyWhenItWasGiven) {
  for (const ResetRow& row : kResets) {
    SCOPED_TRACE(row.when);
    Start(kVeskara, kReverse);
    const float reach = ThePlayer.crossReach;
    const float recovery = ThePlayer.crossRecovery;
    Cast();
    Frames(row.framesAfterServe);
    EXPECT_EQ(ThePlayer.crossReach, row.boosted ? reach + 50.0f : reach);
    RunInProgress = 1;
    ResetStage();
    EXPECT_EQ(ThePlayer.crossReach, reach);
    EXPECT_EQ(ThePlayer.crossRecovery, recovery);
    RunInProgress = 0;
  }
}

TEST_F(ArsMagnaPlay, ASphereLeftFromTheLastCastDoesNotBlockTheNextOne) {
  Start(kVeskara, kCorrect);
  // A sphere still waiting for its small spheres when the timer ran out.
  auto* old = new ArsMagnaBlack(319.5f, 239.5f, 1.0f);
  ASSERT_NE(old, nullptr);
  old->phase = 4;
  new ArsMagnaMiniBlack(100.0f, 100.0f, 5000.0f, 5000.0f);
  Cast();
  EXPECT_EQ(Count(ArsMagnaBlackList), 0) << "the serve empties the lists";
  EXPECT_EQ(Count(ArsMagnaMiniBlackList), 0);
  Frames(63);
  ASSERT_EQ(Count(ArsMagnaBlackList), 1);
  const auto* sphere = static_cast<ArsMagnaBlack*>(ArsMagnaBlackList->First());
  EXPECT_EQ(sphere->phase, 1);
  EXPECT_EQ(sphere->power, ThePlayer.arsPower);
}

// Lapis reverse: five uses, each waiting for the last to end and the spirits
// to circle her; the fifth sends all four to their attack orbit, from which
// they fire, and releases them at its end.
TEST_F(ArsMagnaPlay, FourSpiritsFightBesideHerAndTheirReleaseGivesBackHerParameters) {
  Start(kLapis, kReverse);
  const float shot = ThePlayer.shotPower;
  const float power = ThePlayer.crossPower;
  const float reach = ThePlayer.crossReach;
  const float speed = ThePlayer.speedX[0];
  const float diagonal = ThePlayer.speedDiagonal[2];
  auto settled = [] {
    if (ArsMagnaTimer != 0 || ArsMagnaRequest != 0 || SpiritReleaseRequest != 0) return false;
    for (Task* t = ArsMagnaSpilitList->First(); t != nullptr; t = ArsMagnaSpilitList->After(t)) {
      if (static_cast<ArsMagnaSpilit*>(t)->state != kSpiritOrbit) return false;
    }
    return true;
  };
  int uses = 0;
  int spiritShots = 0;
  int mostSpirits = 0;
  int frames = 0;
  for (; frames < 3000 && uses < 5; ++frames) {
    if (settled()) {
      // The last use lasts its whole duration: shortened here.
      if (uses == 4) ThePlayer.arsDuration = 300;
      Cast();
      ++uses;
      continue;
    }
    Frame();
    mostSpirits = std::max(mostSpirits, Count(ArsMagnaSpilitList));
  }
  ASSERT_EQ(uses, 5);
  EXPECT_EQ(mostSpirits, 4);
  EXPECT_EQ(ThePlayer.shotPower, shot + 5.0f);
  EXPECT_EQ(ThePlayer.crossPower, power + 50.0f);
  EXPECT_EQ(ThePlayer.crossReach, reach + 20.0f);
  EXPECT_EQ(ThePlayer.speedX[0], speed + 0.5f);
  runner_.Keys().Hold(dik::kZ);
  while ((ArsMagnaTimer != 0 || Count(ArsMagnaSpilitList) > 0) && frames < 5000) {
    ThePlayer.hp = 1000.0f;
    runner_.Frame();
    spiritShots = std::max(spiritShots, Count(SpilitBulletList));
    ++frames;
  }
  runner_.Keys().ReleaseAll();
  EXPECT_GT(spiritShots, 0) << "the attack orbit fires";
  EXPECT_EQ(Count(ArsMagnaSpilitList), 0);
  EXPECT_EQ(ThePlayer.spiritCount, 0);
  EXPECT_EQ(ThePlayer.shotPower, shot);
  EXPECT_EQ(ThePlayer.crossPower, power);
  EXPECT_EQ(ThePlayer.crossReach, reach);
  EXPECT_EQ(ThePlayer.speedX[0], speed);
  EXPECT_EQ(ThePlayer.speedDiagonal[2], diagonal);
}
}  // namespace
