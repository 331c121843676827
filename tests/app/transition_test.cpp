// The transition of scene 29: its phases and counters by drawn frame, the
// loading text's colour and pulse, the page sound, the peel's grid, the
// snapshot (its routines and its clear), the frames as the running game draws
// them, and the loading screen's set-up and release.
#include "app/transition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/transition_draw.h"
#include "assets/pack_recorder.h"
#include "math/angle_tables.h"
#include "player/player_record.h"
#include "render/render_device.h"
#include "render/render_fixture.h"
#include "render/text_catalogue.h"
#include "save/environment_file.h"
#include "stage/stage_state.h"
#include "support/headless_game.h"

namespace {

namespace gfx = platform::gfx;

constexpr int kTarget = kSceneIdle;  // starts no music and has no update of its own

// The transition driven by its draw alone, with no device: what each drawn
// frame was, and the frame in which the target was entered.
struct TransitionRun {
  std::vector<int> phases;  // the phase each frame was drawn in
  // Stays 0 when the frame limit ran out with the transition still on, which no expected row
  // allows.
  int entryFrame = 0;
  int loadingFrames = 0;
};

// `loadDoneAt`: the first drawn frame that finds no load pending (0: none was).
TransitionRun RunTransition(int effectLevel, int loadDoneAt, int limit = 400) {
  // Set before TransitionTo, because that call already picks the first phase: 0 for a peel, 3 at
  // effect level 3.
  EffectLevel = effectLevel;
  BgmOff = 1;
  SceneId = kSceneTitleMenu;
  TransitionTo(kSceneTitleMenu, kTarget, 0, 1, loadDoneAt > 0 ? 1 : 0);
  TransitionRun run;
  for (int frame = 1; frame <= limit && SceneId == kSceneTransition; ++frame) {
    // Cleared before the draw, so frame `loadDoneAt` is the first one drawn without a pending
    // load. The frame limit ends a transition that hangs.
    if (loadDoneAt > 0 && frame >= loadDoneAt) TransitionState.LoadPending = 0;
    const int phase = TransitionState.Phase;
    if (phase == 0) {
      EXPECT_EQ(TransitionState.Counter, frame - 1) << "the peel counts its drawn frames from 0";
    }
    // Noted before the draw, since DrawTransition may move on to the next phase at its end.
    run.phases.push_back(phase);
    // Both phases show the loading screen: 1 follows a peel, 3 comes in its place at effect level
    // 3.
    if (phase == 1 || phase == 3) ++run.loadingFrames;
    DrawTransition(&TransitionState, nullptr, nullptr);
    if (SceneId != kSceneTransition) run.entryFrame = frame;
  }
  return run;
}

struct PhaseCase {
  const char* name;
  int effectLevel;
  int loadDoneAt;
  int loadingFrames;  // drawn in phase 1 or 3
  int entryFrame;     // the drawn frame that enters the target
};

// The entry frame is peel + loading + fade. A load done at frame 100 gives loading frames 82 to
// 100, so 81 + 19 + 50 = 150. A load found done at frame 82 still costs that one loading frame,
// hence 132. At effect level 3 there is no peel and at least one loading frame: 0 + 1 + 50 = 51.
const PhaseCase kPhaseCases[] = {
    {"no load: 81 frames of peel, 50 of fade", 0, 0, 0, 131},
    {"load done during the peel", 0, 40, 0, 131},
    {"load done by the peel's last frame", 0, 81, 0, 131},
    {"load done one frame after the peel", 0, 82, 1, 132},
    {"load done at frame 100", 0, 100, 19, 150},
    {"effect level 3 without a load", 3, 0, 1, 51},
    {"effect level 3, load done at frame 10", 3, 10, 10, 60},
};

void PrintTo(const PhaseCase& row, std::ostream* out) { *out << row.name; }

// The peel moves by the angle tables, which world creation builds.
class TransitionTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildAngleTables(); }
};

class TransitionPhases : public ::testing::TestWithParam<PhaseCase> {
 protected:
  // Repeats the set-up of TransitionTest, because this fixture derives from TestWithParam instead.
  void SetUp() override { BuildAngleTables(); }
};

TEST_P(TransitionPhases, EnterTheTargetOnTheirFrame) {
  const PhaseCase& row = GetParam();
  const TransitionRun run = RunTransition(row.effectLevel, row.loadDoneAt);
  EXPECT_EQ(run.entryFrame, row.entryFrame);
  EXPECT_EQ(run.loadingFrames, row.loadingFrames);
  // Shows that the loop ended in the target and not in some other scene.
  EXPECT_EQ(SceneId, kTarget);
  ASSERT_FALSE(run.phases.empty());
  EXPECT_EQ(run.phases.front(), row.effectLevel == 3 ? 3 : 0);
  EXPECT_EQ(run.phases.back(), 2) << "the last frames fade";
  int fadeFrames = 0;
  for (int phase : run.phases) fadeFrames += phase == 2 ? 1 : 0;
  EXPECT_EQ(fadeFrames, 50);
}

INSTANTIATE_TEST_SUITE_P(ByLoad, TransitionPhases, ::testing::ValuesIn(kPhaseCases));

class TransitionColours : public TransitionTest {};

TEST_F(TransitionColours, LoadingTextIsBlackAfterAPeelAndWhiteWithoutOneAndPulses) {
  BgmOff = 1;
  for (int level : {0, 3}) {
    SCOPED_TRACE(level);
    EffectLevel = level;
    // The load stays pending, so after the peel the loading screen holds and its text can pulse.
    // At effect level 3 the peel loop below does not run at all.
    TransitionTo(kSceneTitleMenu, kTarget, 0, 1, 1);
    while (TransitionState.Phase == 0) DrawTransition(&TransitionState, nullptr, nullptr);
    const float expected = level == 3 ? 1.0f : 0.0f;
    for (int c = 0; c < 3; ++c) EXPECT_EQ(TransitionScreen.TextColour[c], expected);
    EXPECT_EQ(TransitionScreen.TextColour[3], 1.0f);
    EXPECT_EQ(TransitionTargetColour[3], 0.0f);
    // Down to 0, where the counter restarts, then up again. Fifty float steps
    // of 0.02 leave a trace above 0, so the turn comes in the 51st frame.
    int frames = 0;
    // The sign of TextAlphaStep is the direction of the pulse: negative while the text fades, 1
    // once it has turned. The bound of 60 stops the loop if the turn does not come.
    while (TransitionScreen.TextAlphaStep < 0.0f && frames < 60) {
      DrawTransition(&TransitionState, nullptr, nullptr);
      ++frames;
      if (TransitionScreen.TextAlphaStep < 0.0f) {
        EXPECT_GT(TransitionScreen.TextColour[3], 0.0f);
      }
    }
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 51);
    EXPECT_EQ(TransitionScreen.TextColour[3], 0.0f);
    EXPECT_EQ(TransitionScreen.TextAlphaStep, 1.0f);
    EXPECT_EQ(TransitionState.Counter, 1);
    DrawTransition(&TransitionState, nullptr, nullptr);
    EXPECT_NEAR(TransitionScreen.TextColour[3], 0.02f, 1e-6f);

    // The next draw is still a loading frame; it finds the load done and sets phase 2 for the draw
    // after it.
    TransitionState.LoadPending = 0;
    DrawTransition(&TransitionState, nullptr, nullptr);
    ASSERT_EQ(TransitionState.Phase, 2);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(TransitionScreen.TextColour[c], 1.0f) << "white for the fading backgrounds";
    // Half of the 50 fade frames. The target's alpha has risen from 0 and the loading screen's has
    // fallen from 1, so the two meet at 0.5.
    for (int frame = 1; frame <= 25; ++frame) DrawTransition(&TransitionState, nullptr, nullptr);
    EXPECT_NEAR(TransitionTargetColour[3], 0.5f, 1e-4f);
    EXPECT_NEAR(TransitionScreen.TextColour[3], 0.5f, 1e-4f);
  }
}

class TransitionSound : public TransitionTest {};

TEST_F(TransitionSound, PageTurnsOnceInThePeelsFirstFrameAndNeverWithoutAPeel) {
  BgmOff = 1;
  // Sound effects must be on here, or the page sound might not be asked for even with a peel.
  SoundEffectsOff = 0;
  for (int level : {0, 3}) {
    SCOPED_TRACE(level);
    // A fresh recorder for each level, so the count starts at 0. The test counts requests for the
    // sound's file, which needs neither sound data nor a device.
    PackRecorder pack(ServeNothing);
    EffectLevel = level;
    TransitionTo(kSceneTitleMenu, kTarget, 0, 1, 0);
    auto pageReads = [&] {
      int reads = 0;
      for (const PackRequest& request : pack.Requests()) reads += request.name == "Page.ogg" ? 1 : 0;
      return reads;
    };
    DrawTransition(&TransitionState, nullptr, nullptr);
    EXPECT_EQ(pageReads(), level == 3 ? 0 : 1);
    while (SceneId == kSceneTransition) DrawTransition(&TransitionState, nullptr, nullptr);
    // Asked again after the whole transition: a sound started in each peel frame would have raised
    // the count.
    EXPECT_EQ(pageReads(), level == 3 ? 0 : 1);
  }
}

// Released holds 1 for a point that has come loose and 0 for one still lying flat, so the sum is
// the number of loose points.
int ReleasedCount() {
  int count = 0;
  for (const auto& column : TransitionScreen.Released) {
    for (int loose : column) count += loose;
  }
  return count;
}

class TransitionPeel : public TransitionTest {};

TEST_F(TransitionPeel, TheLooseRegionGrowsFromTheBottomLeftCorner) {
  BgmOff = 1;
  EffectLevel = 0;
  TransitionTo(kSceneTitleMenu, kTarget, 0, 1, 0);
  // The step is 20 pixels long on a diagonal: about 14.1 to the right and 14.1 up, since y grows
  // downwards.
  const float stepX = 20.0f * CosTable[3150];
  const float stepY = 20.0f * SinTable[3150];
  EXPECT_EQ(TransitionScreen.PeelStep[0], stepX);
  EXPECT_EQ(TransitionScreen.PeelStep[1], stepY);
  EXPECT_EQ(ReleasedCount(), 0);
  // The grid has 101 by 101 points, indexed by column and then row, so [100][100] is the bottom
  // right pixel and [0][100] the bottom left.
  EXPECT_FLOAT_EQ(TransitionScreen.Grid[100][100].x, 639.0f);
  EXPECT_FLOAT_EQ(TransitionScreen.Grid[100][100].y, 479.0f);

  DrawTransition(&TransitionState, nullptr, nullptr);
  EXPECT_EQ(ReleasedCount(), 1) << "only the corner itself";
  EXPECT_EQ(TransitionScreen.Released[0][100], 1);
  EXPECT_FLOAT_EQ(TransitionScreen.Grid[0][100].x, stepX);
  EXPECT_FLOAT_EQ(TransitionScreen.Grid[0][100].y, 479.0f + stepY);

  // The corner at (14.1, 464.9) frees the points left of and below it: columns 0..2, rows 98..100.
  DrawTransition(&TransitionState, nullptr, nullptr);
  // Columns lie 6.39 apart and rows 4.79. Columns 0 to 2 (x up to 12.78) are left of 14.1, and
  // rows 98 to 100 (y from 469.4) are below 464.9. Row 97, at 464.6, just misses, so 3 x 3 points
  // are loose.
  EXPECT_EQ(ReleasedCount(), 9);
  for (int i = 0; i <= 2; ++i) {
    for (int j = 98; j <= 100; ++j) EXPECT_EQ(TransitionScreen.Released[i][j], 1) << i << ", " << j;
  }
  // A point freed in this frame has already moved one step from its own starting place, not from
  // the corner's.
  EXPECT_FLOAT_EQ(TransitionScreen.Grid[2][98].x, PeelStartPoint(2, 98).x + stepX);

  int last = ReleasedCount();
  for (int frame = 3; frame <= 81; ++frame) {
    DrawTransition(&TransitionState, nullptr, nullptr);
    // A loose point must not settle again, so the count may stand still but not fall.
    EXPECT_GE(ReleasedCount(), last);
    last = ReleasedCount();
  }
  EXPECT_GT(last, 101 * 101 / 2) << "most of the page has come loose by the end";

  // A new start lays the grid back.
  TransitionTo(kSceneTitleMenu, kTarget, 0, 1, 0);
  // TransitionTo has to undo the last peel completely; otherwise a second transition would begin
  // with its page already turned.
  EXPECT_EQ(ReleasedCount(), 0);
  EXPECT_FLOAT_EQ(TransitionScreen.Grid[0][100].y, 479.0f);
}

struct SnapshotCase {
  int scene;
  std::vector<std::string> routines;
};

// The routines are compared in drawing order, as later ones paint over earlier ones. An empty list
// means the snapshot is only the cleared colour.
TEST(TransitionSnapshot, DrawsTheSceneBeingLeftAsItLooks) {
  const SnapshotCase cases[] = {
      {kSceneStagePlay, {"DrawStgScene", "DrawStageStart"}},
      {kSceneStageTalk, {"DrawStgScene", "DrawAdvScene"}},
      {kSceneInterlude, {}},
      {kSceneStoryNovel, {"DrawAdvScene"}},
      {kSceneStageStart, {}},
      {kSceneTitle, {"DrawTitleScreen"}},
      {kSceneDifficultySelect, {"DrawCharacterSelect", "DrawDifficultySelect"}},
      {kSceneStageResult, {"DrawStageResult"}},
      {kSceneStaffRoll, {}},
      {kSceneGameOver, {"DrawStaffRollOrResult", "DrawGameOverMenu", "DrawReplaySaveDialog"}},
      {kSceneTransition, {}},
      {kSceneStageEndTalk, {"DrawStgScene", "DrawAdvScene"}},
      {kSceneQuit, {}},
  };
  for (const SnapshotCase& row : cases) {
    std::vector<std::string> names;
    for (SceneDraw draw : SnapshotRoutines(row.scene)) names.push_back(SceneDrawName(draw));
    EXPECT_EQ(names, row.routines) << "scene " << row.scene;
  }
}

// ---- With a drawing device ----

class TransitionDraw : public render_test::RenderDeviceTest {
 protected:
  void SetUp() override {
    RenderDeviceTest::SetUp();
    // The base set-up may skip or fail when there is no device. A return is needed here because
    // neither stops this function by itself.
    if (IsSkipped() || HasFatalFailure()) return;
    BuildAngleTables();
    BgmOff = 1;
    SoundEffectsOff = 1;
    NovelScenesOff = 0;
  }
  void FillScreenTarget(uint32_t argb) {
    device_->SetRenderTarget(0, resources_.screenTarget.surface);
    Clear(argb);
    // The back buffer must be the target again, or what the test draws next would land in the
    // snapshot.
    device_->SetRenderTarget(0, resources_.backBuffer);
  }
  // Counts pixels that match within a tolerance of 3, so small rounding in the drawing does not
  // matter.
  static int CountPixels(const gfx::Image& image, uint32_t argb) {
    int count = 0;
    for (uint32_t y = 0; y < image.height; ++y) {
      for (uint32_t x = 0; x < image.width; ++x) {
        count += render_test::Near(render_test::PixelAt(image, static_cast<int>(x), static_cast<int>(y)), argb, 3)
                     ? 1
                     : 0;
      }
    }
    return count;
  }
};

TEST_F(TransitionDraw, SnapshotIsClearedToTheSceneColourBeforeTheSceneIsDrawn) {
  struct Row {
    int scene;
    uint32_t clear;
  };
  for (const Row& row : {Row{kSceneIdle, 0xFF000000u}, Row{kSceneLogo, 0xFFFFFFFFu}}) {
    // Red is neither of the expected clear colours, so a pixel the snapshot left alone lowers the
    // count.
    FillScreenTarget(0xFFFF0000u);
    TransitionState.FromScene = row.scene;
    SceneFrame = 0;
    SnapshotScene();
    const gfx::Image snapshot = Read(resources_.screenTarget.surface);
    EXPECT_EQ(CountPixels(snapshot, row.clear), 640 * 480) << "scene " << row.scene;
  }
  // The back buffer is the target again.
  Clear(0xFF00FF00u);
  // The last row left the snapshot white. If SnapshotScene had kept it as the target, the green
  // clear would have gone into it.
  EXPECT_EQ(CountPixels(Read(resources_.screenTarget.surface), 0xFFFFFFFFu), 640 * 480);
  EXPECT_TRUE(render_test::Near(render_test::PixelAt(Read(), 5, 5), 0xFF00FF00u));
}

TEST_F(TransitionDraw, SnapshotRunsTheRoutinesOfTheSceneLeft) {
  // Static, so the observer can reach it without a capture. It is emptied first because it would
  // keep its names if the test ran twice in one process.
  static std::vector<std::string> drawn;
  drawn.clear();
  SetSceneDrawObserver([](SceneDraw draw) { drawn.push_back(SceneDrawName(draw)); });
  // Without novels the result screen is drawn where the routine list for this scene names
  // DrawStaffRollOrResult.
  NovelScenesOff = 1;
  TransitionState.FromScene = kSceneGameOver;
  SnapshotScene();
  // Taken out again so that the draws of later tests are not recorded.
  SetSceneDrawObserver(nullptr);
  EXPECT_EQ(drawn, (std::vector<std::string>{"DrawStageResult", "DrawGameOverMenu", "DrawReplaySaveDialog"}));
}

TEST_F(TransitionDraw, ThePagePeelsOffTheOldSceneOverTheLoadingScreen) {
  // The scene left is black; the loading screen without its pictures draws white.
  SceneId = kSceneIdle;
  TransitionTo(kSceneIdle, kTarget, 0, 1, 0);
  DrawScene(device_, &resources_);
  gfx::Image frame = Read();
  // The screen has 307200 pixels and 300800 must be black, which leaves 6400 for the corner that
  // has begun to turn.
  EXPECT_GT(CountPixels(frame, 0xFF000000u), 640 * 470) << "the first frame is nearly all snapshot";

  // With the draw above this makes 30 frames, well inside the 81 of the peel.
  for (int drawn = 1; drawn < 30; ++drawn) DrawScene(device_, &resources_);
  frame = Read();
  EXPECT_TRUE(render_test::Near(render_test::PixelAt(frame, 630, 10), 0xFF000000u)) << "the top right still holds";
  EXPECT_FALSE(render_test::Near(render_test::PixelAt(frame, 4, 476), 0xFF000000u)) << "the bottom left is turned";
  EXPECT_GT(CountPixels(frame, 0xFFD9BF8Cu), 2000) << "the back of the turned page shows";
  EXPECT_GT(CountPixels(frame, 0xFFFFFFFFu), 2000) << "the loading screen shows under it";
}

// ---- In the running game ----

TEST(TransitionInTheGame, RunsOneDrawAFrameAndEntersTheTargetOnTime) {
  HeadlessGame game;
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  BgmOff = 1;
  SceneId = kSceneLogo;
  TransitionTo(kSceneLogo, kTarget, 0, 1, 1);
  int frames = 0;
  // Counts whole game frames, so a game that drew the transition twice in a frame would arrive
  // early. The bound of 400 ends the test if the target is not reached.
  for (; frames < 400 && SceneId != kTarget; ++frames) {
    // The logo's transition loads nothing itself: the load ends when the test says.
    if (frames == 100) TransitionState.LoadPending = 0;
    game.RunFrames(1);
  }
  EXPECT_EQ(frames, 151) << "81 of peel, 20 of loading screen (the 101st frame the first without a load), 50 of fade";
}

TEST(LoadingScreen, IsSetUpAtStartAndGivenBackAtTheEnd) {
  HeadlessGame game;
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  // The pictures and glyphs checked below need a drawing device, so without one there is nothing
  // to test.
  if (RenderDevice == nullptr) GTEST_SKIP() << "no drawing device here";
  EXPECT_NE(TransitionScreen.Backgrounds[0], nullptr);
  EXPECT_NE(TransitionScreen.Backgrounds[1], nullptr);
  for (int text = 0; text < 3; ++text) {
    EXPECT_GT(GlyphTextLength(LoadingTextGlyphs[text]), 0);
    EXPECT_NE(LoadingTextGlyphs[text][0].texture, nullptr) << "text " << text << " built once the font is in";
  }
  EXPECT_EQ(TransitionState.FromScene, kSceneLogo);
  EXPECT_EQ(TransitionState.ToScene, kSceneLogo);
  // The start-up lays the page with a different angle from the one TransitionTo sets, 3300 against
  // 3150 in the tables.
  EXPECT_EQ(TransitionScreen.PeelStep[0], 20.0f * CosTable[3300]);
  EXPECT_EQ(TransitionScreen.PeelStep[1], 20.0f * SinTable[3300]);
  EXPECT_FLOAT_EQ(TransitionScreen.Grid[100][0].x, 639.0f);

  EXPECT_EQ(game.Quit(), 0);
  // Null pointers after the quit show that the textures were let go and that no stale pointer is
  // left for a later start.
  EXPECT_EQ(TransitionScreen.Backgrounds[0], nullptr);
  EXPECT_EQ(TransitionScreen.Backgrounds[1], nullptr);
  for (int text = 0; text < 3; ++text) EXPECT_EQ(LoadingTextGlyphs[text][0].texture, nullptr);
}

}  // namespace
