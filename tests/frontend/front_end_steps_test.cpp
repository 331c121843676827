// The front-end step: the clocks and machines of the logo, the title and its
// menus, the character wheel, the difficulty select and the stage title, as
// one update at a time moves them, and the draws that only read them.
#include "frontend/frontend_steps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/scene.h"
#include "app/transition_state.h"
#include "assets/loader_threads.h"
#include "assets/pack_recorder.h"
#include "frontend/frontend_draws.h"
#include "input/key_handlers.h"
#include "input/input_state.h"
#include "math/angle_tables.h"
#include "math/random.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "save/saved_values.h"
#include "stage/stage_state.h"

namespace {

// The front end keeps its clocks and machines in globals, so the fixture puts those the tests read
// into a known state and then drives them one RunFrontEndStep at a time, with button handlers
// called in between.
class FrontEndStep : public testing::Test {
 protected:
  void SetUp() override {
    BuildAngleTables();
    ResetInputState(kSceneIdle);
    ChangeScene(kSceneIdle, 0, 0);
    LogoStep = 1;
    TitleEffectAngle = 0.0f;
    PressStartPulse = 1;
    PressStartPulseStep = 1;
    HighestStage = 0;
    // Voices are off unless a test turns them on to watch the pack requests they cause; TearDown
    // sets the flag back to 0.
    VoiceOff = 1;
    SoundEffectsOff = 1;
    StgLoaded = NovelLoaded = 0;
    for (MinorArcanaRecord& card : MinorArcanaTable.records) card.completed = 0;
    // With a fixed seed the random speaker picks come out the same on every run, so the tests that
    // gather them do not fail by chance.
    EffectRandom.Seed(99);
  }
  void TearDown() override { VoiceOff = 0; }

  // Goes through the idle scene and then writes SceneId directly, without a transition. The tests
  // count on this restarting the clock and the sub-state even when the same scene is entered
  // again, so a test sets SceneFrame or SceneSubState after this call, not before.
  static void Enter(int scene) {
    ChangeScene(kSceneIdle, 0, 1);
    SceneId = scene;
  }
  static void Steps(int count) {
    for (int i = 0; i < count; ++i) RunFrontEndStep();
  }
  // Code 0 chooses and code 2 goes back in the tests below. The handler gets the address of the
  // parameter, which is valid during the call.
  static void Press(uint8_t code) { OnButton(&code); }
};

// ---- Logo ----

TEST_F(FrontEndStep, TheLogoRunsUpToOneThirtyAndBackWithOneVoiceOnTheWayUp) {
  VoiceOff = 0;
  // Answers each request with no data and keeps a list of them, so a voice that starts shows up as
  // a new request.
  PackRecorder pack([](const PackRequest&) { return std::nullopt; });
  Enter(kSceneLogo);
  int frames = 0;
  int peak = 0;
  std::vector<int> voiceFrames;
  // Going from 0 to 130 takes 130 steps and from there to -1 another 131, which makes 261. The
  // limit of 400 ends the loop if the clock does not turn.
  while (SceneFrame != -1 && frames < 400) {
    const size_t asked = pack.Requests().size();
    RunFrontEndStep();
    ++frames;
    peak = std::max(peak, SceneFrame);
    // A request made during this step marks its frame. The voice comes on the second step, which
    // begins with SceneFrame at 1; the two tests after this one set that value to go straight to
    // it.
    if (pack.Requests().size() != asked) voiceFrames.push_back(frames);
  }
  EXPECT_EQ(frames, 261) << "0 up to 130, then down to -1";
  EXPECT_EQ(peak, 130);
  EXPECT_EQ(voiceFrames, std::vector<int>{2}) << "the voice starts on the second frame, once";
  // Has to stop the test when nothing was asked for, because front() on an empty list is
  // undefined.
  ASSERT_FALSE(pack.Requests().empty());
  const PackRequest voice = pack.Requests().front();
  EXPECT_EQ(voice.folder, std::string("sound/VOICE/") + SpeakerVoice(TitleVoiceSpeaker));
  EXPECT_EQ(LogoStep, 1) << "the clock turned up again at -1";
}

TEST_F(FrontEndStep, TheLogoSpeakerIsAHeroineOrTheBossOfAStageReached) {
  struct Row {
    int highestStage;
    int speakers;  // the speakers offered: 0 .. speakers - 1
  };
  // The number of speakers is the stage plus 3, at most 8: stage 3 gives 6, stage 5 gives 8, and a
  // stored value of 40 still gives 8.
  for (const Row row : {Row{0, 3}, Row{1, 4}, Row{3, 6}, Row{5, 8}, Row{6, 8}, Row{40, 8}}) {
    HighestStage = row.highestStage;
    std::set<int> seen;
    // The speaker is picked even with voices off, so many starts can be sampled without a sound
    // request. 400 starts leave ample room for each of up to eight speakers to come up.
    for (int start = 0; start < 400; ++start) {
      Enter(kSceneLogo);
      SceneFrame = 1;  // the frame the voice starts on, voices switched off
      RunFrontEndStep();
      seen.insert(TitleVoiceSpeaker);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(row.speakers)) << "highest stage " << row.highestStage;
    EXPECT_EQ(*seen.begin(), 0);
    // A set of n different whole numbers whose lowest is 0 and highest is n - 1 has no gaps, so
    // the three checks together fix the exact range.
    EXPECT_EQ(*seen.rbegin(), row.speakers - 1) << "highest stage " << row.highestStage;
  }
}

TEST_F(FrontEndStep, BossFourGreetsInOneOfHerTwoVariants) {
  VoiceOff = 0;
  HighestStage = 5;
  std::set<std::string> names;
  // Stops as soon as both names have been heard. The recorder is made anew for each start, so it
  // holds the request of that start alone.
  for (int start = 0; start < 300 && names.size() < 2; ++start) {
    PackRecorder pack([](const PackRequest&) { return std::nullopt; });
    Enter(kSceneLogo);
    SceneFrame = 1;
    RunFrontEndStep();
    if (TitleVoiceSpeaker != kBoss4Speaker) continue;
    ASSERT_EQ(pack.Requests().size(), 1u);
    names.insert(pack.Requests().front().name);
  }
  EXPECT_EQ(names, (std::set<std::string>{"boss4_53A.ogg", "boss4_53B.ogg"}));
}

// ---- Title screen and menu ----

TEST_F(FrontEndStep, TheTitleIdlesAtThreeHundredWithPressStartPulsingOverTwoHundredFrames) {
  Enter(kSceneTitle);
  Steps(300);
  EXPECT_EQ(SceneFrame, 300);
  // The pulse starts at 1 and moves on the 50 steps that begin at frames 250 to 299, which gives
  // 51.
  EXPECT_EQ(PressStartPulse, 51) << "pulsing from frame 250";
  std::vector<int> pulses;
  for (int i = 0; i < 400; ++i) {
    RunFrontEndStep();
    ASSERT_EQ(SceneFrame, 300) << "held until a button";
    pulses.push_back(FrontEndView.pulse);
  }
  EXPECT_EQ(*std::min_element(pulses.begin(), pulses.end()), 0);
  EXPECT_EQ(*std::max_element(pulses.begin(), pulses.end()), 100);
  // 400 samples are two full cycles, 100 steps up and 100 down each, so every value of the second
  // must equal the one 200 frames before.
  for (size_t i = 200; i < pulses.size(); ++i) ASSERT_EQ(pulses[i], pulses[i - 200]) << "one cycle is 200 frames";
  // Past the hold at 300 the clock runs again, and the pulse and its direction go back to 1 for
  // the next visit.
  SceneFrame = 310;
  Steps(50);
  EXPECT_EQ(SceneFrame, 360) << "the exit fade";
  EXPECT_EQ(PressStartPulse, 1);
  EXPECT_EQ(PressStartPulseStep, 1);
}

TEST_F(FrontEndStep, TheSquareNeverRestsOnAQuarterAngle) {
  float angle = 0.0f;
  bool nudged = false;
  for (int frame = 0; frame < 3 * 360 + 7; ++frame) {
    angle = StepTitleEffectAngle(angle);
    ASSERT_GT(angle, 0.0f);
    ASSERT_LE(angle, 3600.0f);
    // Exact comparison works because whole numbers of this size are exact in a float.
    for (float quarter : {450.0f, 900.0f, 1800.0f, 2700.0f}) ASSERT_NE(angle, quarter) << "frame " << frame;
    nudged = nudged || angle == 451.0f;
    if (nudged) {
      // The step that would land on 450 gives 451 instead. From then on the angles end in 1, so
      // they cannot meet the listed angles, which are all multiples of ten.
      ASSERT_EQ(static_cast<int>(angle) % 10, 1) << "on odd tenths from the first nudge on, frame " << frame;
    }
  }
  EXPECT_TRUE(nudged);
  // At angle 0 the upright 480 x 480 square centred on the screen.
  float points[8];
  TitleEffectCorners(0.0f, points);
  // Four x, y pairs clockwise from the top left. The centre is (319.5, 239.5) with 240 to each
  // side, so the x values are 79.5 and 559.5 and the y values -0.5 and 479.5.
  const float expected[8] = {79.5f, -0.5f, 559.5f, -0.5f, 559.5f, 479.5f, 79.5f, 479.5f};
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(points[k], expected[k], 0.01f) << "corner value " << k;
}

TEST_F(FrontEndStep, TheMenuFadesInRestsAndRunsOnAfterAChoice) {
  Enter(kSceneTitleMenu);
  // Twenty steps more than the fade needs, to show that the clock stops at 50 and does not just
  // pass it.
  Steps(70);
  EXPECT_EQ(SceneFrame, 50) << "rests at 50";
  EXPECT_EQ(MenuAnimation, 0.0f) << "no sub-menu fades in the menu itself";
  // SceneId alone is changed, so the clock keeps its 50 while the fade of the sub-menu starts from
  // 0.
  SceneId = kScenePracticeMenu;
  Steps(60);
  EXPECT_EQ(MenuAnimation, 51.0f) << "the sub-menu fade stops at 51";
  EXPECT_EQ(SceneFrame, 50);
  // A sub-menu opened again in the same visit shows at once.
  SceneId = kSceneTitleMenu;
  RunFrontEndStep();
  SceneId = kSceneExtrasMenu;
  // The step in the menu must leave the fade at 51. Had it been cleared there, this one step would
  // show a fade just begun.
  RunFrontEndStep();
  EXPECT_EQ(MenuAnimation, 51.0f);
  // A clock beyond the resting frame is not held: 20 steps take it from 100 to 120.
  SceneFrame = 100;
  Steps(20);
  EXPECT_EQ(SceneFrame, 120) << "a choice runs the clock on to the update's frame";
}

// ---- Character wheel ----

struct WheelSnapshot {
  float corners[3][8];
  bool operator==(const WheelSnapshot& other) const {
    // Compares the bits, with no tolerance, so even the smallest drift in a corner counts as a
    // difference.
    return std::memcmp(corners, other.corners, sizeof corners) == 0;
  }
};
WheelSnapshot Wheel() {
  WheelSnapshot s;
  std::memcpy(s.corners, SelectPictureCorners, sizeof s.corners);
  return s;
}
// Builds the expected wheel from the resting places alone, without running a step, for the heroine
// `centre` in front.
WheelSnapshot RestAround(int centre) {
  WheelSnapshot s;
  for (int heroine = 0; heroine < 3; ++heroine) WheelRestCorners(WheelPlaceOf(heroine, centre), s.corners[heroine]);
  return s;
}
// The corners run around the rectangle as x, y pairs, so it is upright when corners 0 and 3 share
// their x, 1 and 2 share theirs, and the top and bottom pairs each share a y.
bool Upright(const float c[8]) { return c[0] == c[6] && c[2] == c[4] && c[1] == c[3] && c[5] == c[7]; }

TEST_F(FrontEndStep, TheWheelEntersInTwentyOneFramesWithVeskaraInFront) {
  // Cleared first, so that a match below comes from the entry itself and not from corners an
  // earlier test left.
  std::memset(SelectPictureCorners, 0, sizeof SelectPictureCorners);
  Enter(kSceneCharacterSelect);
  Steps(21);
  EXPECT_EQ(SceneSubState, 1);
  EXPECT_EQ(Wheel(), RestAround(0)) << "Veskara centre, Lapis left, Thorez right";
  RunFrontEndStep();
  EXPECT_EQ(SceneSubState, 3);
  EXPECT_EQ(SceneFrame, 0);
}

TEST_F(FrontEndStep, ThreeTurnsOneWayReturnEveryRectangleExactly) {
  for (void (*turn)() : {&OnLeft, &OnRight}) {
    Enter(kSceneCharacterSelect);
    Steps(22);
    ASSERT_EQ(SceneSubState, 3);
    const WheelSnapshot start = Wheel();
    // The step is taken modulo 3: a right turn adds 1 and brings heroines 1, 2, 0 to the front, a
    // left turn adds 2, which is one back, and brings 2, 1, 0.
    const int step = turn == &OnRight ? 1 : 2;
    for (int k = 1; k <= 3; ++k) {
      turn();
      ASSERT_EQ(SceneSubState, 2);
      // Runs one step short of the whole turn, so the step after the loop has to be the one that
      // lands.
      for (int frame = 1; frame < kWheelTurnFrames; ++frame) {
        RunFrontEndStep();
        ASSERT_EQ(SceneSubState, 2) << "turn " << k << " frame " << frame;
        for (const float* c : SelectPictureCorners) ASSERT_TRUE(Upright(c)) << "turn " << k << " frame " << frame;
        // A press while the wheel turns does nothing.
        OnLeft();
        OnRight();
      }
      RunFrontEndStep();
      ASSERT_EQ(SceneSubState, 3) << "each turn takes 20 frames";
      const int centre = (step * k) % 3;
      // MenuAnimation serves two purposes: on the wheel it holds the index of the heroine in
      // front, in the menus it holds the sub-menu fade.
      EXPECT_EQ(static_cast<int>(MenuAnimation), centre);
      EXPECT_EQ(Wheel(), RestAround(centre)) << "turn " << k;
    }
    EXPECT_EQ(Wheel(), start);
    EXPECT_EQ(MenuAnimation, 0.0f);
  }
}

TEST_F(FrontEndStep, ChoosingTakesFiftyFramesIntoTheCardPositionAndBackTakesFortyNine) {
  Enter(kSceneCharacterSelect);
  Steps(22);
  // One turn puts heroine 1 in front, so the checks after going back can tell a kept choice from a
  // wheel reset to heroine 0.
  OnRight();
  Steps(kWheelTurnFrames);
  Press(0);
  ASSERT_EQ(SceneSubState, 4);
  EXPECT_EQ(ThePlayer.heroine, kLapis);
  Steps(49);
  EXPECT_EQ(SceneId, kSceneCharacterSelect);
  RunFrontEndStep();
  EXPECT_EQ(SceneId, kSceneCharacterSelect2) << "the wheel itself moves on to the card position";
  EXPECT_EQ(SceneSubState, 5);
  const WheelSnapshot chosen = Wheel();
  // Going back takes 49 steps: after 48 the sub-state is still 7, and the next one returns the
  // wheel to rest.
  Press(2);
  ASSERT_EQ(SceneSubState, 7);
  Steps(48);
  EXPECT_EQ(SceneSubState, 7);
  RunFrontEndStep();
  EXPECT_EQ(SceneSubState, 3);
  EXPECT_EQ(SceneFrame, 0);
  EXPECT_EQ(static_cast<int>(MenuAnimation), 1) << "the same heroine in front";
  EXPECT_EQ(Wheel(), chosen);
}

// ---- Difficulty select ----

TEST(DifficultyMachine, EachFrameShowsItsStateStepsAndLeavesTheNext) {
  struct Row {
    int state, timer, level;
    std::vector<std::pair<int, int>> shown;
    int nextState, nextTimer;
  };
  // On a change of state both can be drawn in one frame: state 2 at 80 shows 2 and 3 and holds the
  // timer at 80. State 5 at 200 goes to 7 at level 0 but to 6 at level 3, which runs to 250. State
  // 6 at level 2 draws nothing and goes straight to 7.
  const Row rows[] = {
      {1, 0, 0, {{1, 0}}, 1, 1},
      {1, 20, 0, {{1, 20}}, 1, 21},
      {1, 21, 0, {{2, 21}}, 2, 22},
      {2, 79, 0, {{2, 79}}, 2, 80},
      {2, 80, 0, {{2, 80}, {3, 80}}, 3, 80},
      {3, 80, 3, {{3, 80}}, 3, 80},
      {4, 84, 0, {{4, 84}}, 4, 85},
      {4, 120, 0, {{4, 120}, {5, 120}}, 5, 121},
      {5, 199, 0, {{5, 199}}, 5, 200},
      {5, 200, 0, {{5, 200}}, 7, 200},
      {5, 200, 3, {{5, 200}, {6, 200}}, 6, 201},
      {6, 249, 3, {{6, 249}}, 6, 250},
      {6, 250, 3, {{6, 250}}, 7, 250},
      {7, 250, 3, {{7, 250}}, 7, 250},
      {6, 201, 2, {}, 7, 201},
  };
  for (const Row& row : rows) {
    const DifficultyFrame f = NextDifficultyFrame(row.state, row.timer, row.level);
    std::vector<std::pair<int, int>> shown;
    for (int k = 0; k < f.count; ++k) shown.emplace_back(f.shown[k].state, f.shown[k].timer);
    SCOPED_TRACE("state " + std::to_string(row.state) + " T " + std::to_string(row.timer) + " level " +
                 std::to_string(row.level));
    EXPECT_EQ(shown, row.shown);
    EXPECT_EQ(f.state, row.nextState);
    EXPECT_EQ(f.timer, row.nextTimer);
  }
}

TEST_F(FrontEndStep, TheDifficultySelectLeavesOnItsFrameByEffectLevel) {
  struct Row {
    int level;
    int framesAfterTheChoice;  // until state 7
  };
  // From the choice the timer runs from 80 through 200, which is 121 steps, or through 250 at
  // level 3, which is 171.
  for (const Row row : {Row{0, 121}, Row{3, 171}}) {
    EffectLevel = row.level;
    Enter(kSceneCharacterSelect2);
    Press(0);
    ASSERT_EQ(SceneId, kSceneDifficultySelect);
    int frames = 0;
    // The timer goes from 0 through 80, one step for each value, hence 81 steps until state 3
    // takes the second press.
    while (DifficultySelectState != 3 && frames < 200) {
      RunFrontEndStep();
      ++frames;
    }
    EXPECT_EQ(frames, 81) << "slide in and settle";
    Press(0);
    ASSERT_EQ(DifficultySelectState, 4);
    frames = 0;
    while (DifficultySelectState != 7 && frames < 400) {
      RunFrontEndStep();
      ++frames;
    }
    EXPECT_EQ(frames, row.framesAfterTheChoice) << "level " << row.level;
  }
}

// ---- Stage title ----

TEST_F(FrontEndStep, TheStageTitleHoldsFromTwoHundredUntilALoaderIsDone) {
  struct Row {
    int frame, stgLoaded, novelLoaded, next;
  };
  // Without a loader done, frames 200 to 250 hold; 199 and 251 move on. Either loader alone
  // releases the hold, as the rows at 200 and 250 show.
  for (const Row row : {Row{199, 0, 0, 200}, Row{200, 0, 0, 200}, Row{225, 0, 0, 225}, Row{250, 0, 0, 250},
                        Row{251, 0, 0, 252}, Row{200, 1, 0, 201}, Row{250, 0, 1, 251}}) {
    Enter(kSceneStageTitle);
    SceneFrame = row.frame;
    StgLoaded = row.stgLoaded;
    NovelLoaded = row.novelLoaded;
    RunFrontEndStep();
    EXPECT_EQ(SceneFrame, row.next) << "frame " << row.frame;
    // The view records the frame before the clock moves, so the drawn frame can be one behind
    // SceneFrame.
    EXPECT_EQ(FrontEndView.frame, row.frame) << "the card shows the frame it stood at";
  }
}

// ---- Never in the transition; the draws only draw ----

struct FrontEndState {
  int scene, frame, timer, cursor, mode, subState, subParam, difficulty, pulse, pulseStep, logoStep, speaker;
  float menuFade, angle;
  float corners[3][8];
  // The position of the effect random generator, so a draw that takes a random number is noticed
  // even if it changes nothing else.
  uint32_t effectDraws;
  bool operator==(const FrontEndState& o) const {
    return scene == o.scene && frame == o.frame && timer == o.timer && cursor == o.cursor && mode == o.mode &&
           subState == o.subState && subParam == o.subParam && difficulty == o.difficulty && pulse == o.pulse &&
           pulseStep == o.pulseStep && logoStep == o.logoStep && speaker == o.speaker && menuFade == o.menuFade &&
           angle == o.angle && std::memcmp(corners, o.corners, sizeof corners) == 0 && effectDraws == o.effectDraws;
  }
};
FrontEndState Capture() {
  // The values are matched to the members by position alone, so a new member has to be added at
  // the same place in both lists, and in operator== as well. The corners start empty and are
  // copied in below.
  FrontEndState s{SceneId,          SceneFrame,        SceneTimer,    SceneCursor, SceneMode,
                  SceneSubState,    SceneSubParam,     DifficultySelectState,      PressStartPulse,
                  PressStartPulseStep, LogoStep,       TitleVoiceSpeaker,          MenuAnimation,
                  TitleEffectAngle, {},                static_cast<uint32_t>(EffectRandom.Index())};
  std::memcpy(s.corners, SelectPictureCorners, sizeof s.corners);
  return s;
}

TEST_F(FrontEndStep, NothingStepsInTheTransition) {
  Enter(kSceneTransition);
  TransitionState.ToScene = kSceneTitleMenu;
  SceneFrame = 1;
  const FrontEndState before = Capture();
  Steps(5);
  EXPECT_TRUE(Capture() == before);
  // Even with a front-end scene as the target, the view is left at -1 and the clocks stand still.
  EXPECT_EQ(FrontEndView.scene, -1);
}

TEST_F(FrontEndStep, TheScreensDrawWithoutChangingAnything) {
  struct Row {
    const char* name;
    int scene;
    // Runs after Enter, which would otherwise undo the clock and sub-state set here.
    void (*given)();
    void (*draw)();
  };
  const Row rows[] = {
      {"logo", kSceneLogo, [] { SceneFrame = 1; }, [] { DrawLogoSplash(nullptr, nullptr); }},
      {"title", kSceneTitle, [] { SceneFrame = 299; PressStartPulse = 100; },
       [] { DrawTitleScreen(nullptr, nullptr); }},
      {"menu", kSceneTitleMenu, [] { SceneFrame = 10; }, [] { DrawTitleMenu(nullptr, nullptr); }},
      {"practice", kScenePracticeMenu, [] { SceneFrame = 60; HighestStage = 6; },
       [] { DrawTitleMenu(nullptr, nullptr); }},
      {"menu fading in", kSceneTransition, [] { SceneFrame = 0; }, [] { DrawTitleMenu(nullptr, nullptr); }},
      {"configuration", kSceneConfig, [] { SceneCursor = 9; }, [] { DrawConfigScreen(nullptr, nullptr); }},
      {"wheel entry", kSceneCharacterSelect, [] { SceneFrame = 3; }, [] { DrawCharacterSelect(nullptr, nullptr); }},
      {"wheel turning", kSceneCharacterSelect, [] { SceneSubState = 2; SceneFrame = 19; },
       [] { DrawCharacterSelect(nullptr, nullptr); }},
      {"wheel chosen", kSceneCharacterSelect, [] { SceneSubState = 4; SceneFrame = 49; },
       [] { DrawCharacterSelect(nullptr, nullptr); }},
      {"wheel fading in", kSceneTransition, [] { SceneFrame = 0; }, [] { DrawCharacterSelect(nullptr, nullptr); }},
      {"difficulty", kSceneDifficultySelect, [] { SceneSubState = 6; DifficultySelectState = 2; SceneTimer = 80; },
       [] {
         // The difficulty select is drawn over the wheel, so this row runs both draws.
         DrawCharacterSelect(nullptr, nullptr);
         DrawDifficultySelect(nullptr, nullptr);
       }},
      {"stage title", kSceneStageTitle, [] { SceneFrame = 200; }, [] { DrawStageTitle(nullptr, nullptr); }},
      {"stage title fading in", kSceneTransition, [] { TransitionState.FromScene = kSceneStageTitle; },
       [] { DrawStageTitle(nullptr, nullptr); }},
  };
  for (const Row& row : rows) {
    // Each screen is drawn both straight from the state set by hand and after a step has updated
    // the view.
    for (bool stepped : {false, true}) {
      Enter(row.scene);
      row.given();
      if (stepped) RunFrontEndStep();
      // Taken after the step, so that what the step itself changes is not held against the draws.
      // Drawing three times also shows a change that would build up from frame to frame.
      const FrontEndState before = Capture();
      for (int k = 0; k < 3; ++k) row.draw();
      EXPECT_TRUE(Capture() == before) << row.name << (stepped ? " after a step" : "");
    }
  }
}

}  // namespace
