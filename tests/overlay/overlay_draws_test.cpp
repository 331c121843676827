// The small overlays: the stage start's flash and logo by their frames,
// paused and not; the hit marker's clock; the pause, continue, game-over and
// end-of-run menus by cursor, replay and fades; the defeated boss's fade to
// black. Clocks from their steps, looks as pixels.
#include "overlay/overlay_draws.h"

#include <gtest/gtest.h>

#include <string>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "boss/bosses.h"
#include "math/colour.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "input/input_records.h"
#include "records/replay.h"
#include "records/replay_file.h"
#include "render/render_fixture.h"
#include "render/text_catalogue.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
namespace gfx = platform::gfx;

// Tests the clocks without a device. A step function records in OverlayShown the frame to be drawn
// and then advances its global clock, so the recorded value is the one from before the step.
class StageStartClock : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneId = kSceneStagePlay;
    // The logo needs a stage begun from its start: with StageFrame at 250 the step records no
    // logo.
    StageFrame = 0;
    SceneFrame = 0;
    Paused = 0;
    WhiteFlashActive = 0;
    WhiteFlashFrame = 0;
    ClearOverlayPictures();
  }
  void TearDown() override {
    Paused = 0;
    WhiteFlashActive = 0;
    WhiteFlashFrame = 0;
    ClearOverlayPictures();
  }
};

// The alpha rises over frames 0 to 50, holds to 200 and falls to 0 at 250. Frame 25 gives 127.5,
// rounded to 128; frame 249 gives 255 / 50 = 5.1, so 5.
TEST_F(StageStartClock, TheLogoFadesByItsFrameAndKeepsRisingWhilePaused) {
  const struct {
    int frame;
    uint32_t alpha;
  } alphas[] = {{0, 0}, {25, 128}, {50, 255}, {51, 255}, {200, 255}, {225, 128}, {249, 5}, {250, 0}};
  for (const auto& row : alphas) EXPECT_EQ(ColourByte(StageLogoAlpha(row.frame)), row.alpha) << "SceneFrame " << row.frame;
  for (int n = 0; n < 30; ++n) {
    // Frames 10 to 19 are paused. The expected frame is still n, because a pause does not hold
    // this clock, unlike the flash's.
    Paused = n >= 10 && n < 20 ? 1 : 0;
    StepStageStartOverlay();
    EXPECT_EQ(OverlayShown.logoFrame, n) << "frame " << n << (Paused != 0 ? ", paused" : "");
  }
  EXPECT_EQ(SceneFrame, 30);
  SceneFrame = 250;
  StepStageStartOverlay();
  EXPECT_EQ(OverlayShown.logoFrame, 250);
  EXPECT_EQ(SceneFrame, 250) << "it stops rising at 250";
  // SceneFrame is left alone, so the change from a recorded 250 to -1 comes from StageFrame. A
  // recorded -1 means that nothing is drawn.
  StageFrame = 250;
  StepStageStartOverlay();
  EXPECT_EQ(OverlayShown.logoFrame, -1) << "a stage from a later frame shows no logo";
}

// The alpha climbs over 90 frames, holds from 90 to 120 and falls over another 90. Frame 89 gives
// 255 x 89 / 90 = 252.2, so 252, and frame 121 mirrors it.
TEST_F(StageStartClock, TheFlashRuns211FramesHoldsWhilePausedAndHidesTheLogo) {
  const struct {
    int frame;
    uint32_t alpha;
  } alphas[] = {{0, 0}, {45, 128}, {89, 252}, {90, 255}, {120, 255}, {121, 252}, {165, 128}, {210, 0}};
  for (const auto& row : alphas) {
    EXPECT_EQ(ColourByte(WhiteFlashAlpha(row.frame)), row.alpha) << "flash frame " << row.frame;
  }
  WhiteFlashActive = 1;
  for (int n = 0; n <= 210; ++n) {
    // The step before this one recorded 99. The seven paused steps repeat that picture without
    // advancing, so the step after the pause records 100 and no frame is lost.
    if (n == 100) {
      Paused = 1;
      for (int k = 0; k < 7; ++k) {
        StepStageStartOverlay();
        EXPECT_EQ(OverlayShown.flashFrame, 99) << "paused: the last frame's picture";
      }
      Paused = 0;
    }
    StepStageStartOverlay();
    EXPECT_EQ(OverlayShown.flashFrame, n);
    EXPECT_EQ(OverlayShown.logoFrame, -1) << "no logo under the flash";
  }
  EXPECT_EQ(WhiteFlashActive, 1) << "frame 210 is still drawn";
  // The loop has run frames 0 to 210, and this further step finds the flash over. It clears the
  // flag, returns the frame to 0 for the next flash and records -1.
  StepStageStartOverlay();
  EXPECT_EQ(WhiteFlashActive, 0);
  EXPECT_EQ(WhiteFlashFrame, 0);
  EXPECT_EQ(OverlayShown.flashFrame, -1);
}

// The marker's clock runs between 0 and 104, with HeartStep as its direction. The marker is shown
// while the player is active, the move mode is not 0 and no cross animation runs.
class HeartClock : public ::testing::Test {
 protected:
  void SetUp() override {
    HeartFrame = 0;
    // Frame 0 with a downward step is the lower turning point. The first step has to turn it
    // upward before moving, or the clock would leave its range at once.
    HeartStep = -1;
    PlayerActive = 1;
    Paused = 0;
    ThePlayer.moveMode = 1;
    ThePlayer.crossAnimFrames = 0;
    ClearOverlayPictures();
  }
  void TearDown() override {
    Paused = 0;
    ThePlayer.moveMode = 0;
  }
};

// A full cycle is 208 steps: 0 up to 104 and back. Step 105 shows 208 - 105 = 103, so each end
// appears once and not twice. The 420 steps cover two cycles and the start of a third.
TEST_F(HeartClock, TheMarkerRunsItsSevenPicturesUpAndBackOnlyWhileShown) {
  for (int n = 0; n < 420; ++n) {
    StepPlayerHeart();
    const int k = n % 208;
    EXPECT_EQ(OverlayShown.heartFrame, k <= 104 ? k : 208 - k) << "frame " << n;
  }
  // Taken after the last shown step, so that the rows below can tell a clock that stands from one
  // that runs on unseen.
  const int frame = HeartFrame;
  // Each row breaks one condition and keeps the other two, so a hidden marker can be put down to
  // that condition.
  const struct {
    const char* name;
    int active;
    int mode;
    int cross;
  } hidden[] = {{"move mode 0", 1, 0, 0}, {"cross animation", 1, 2, 5}, {"down", 0, 1, 0}};
  for (const auto& row : hidden) {
    PlayerActive = row.active;
    ThePlayer.moveMode = row.mode;
    ThePlayer.crossAnimFrames = row.cross;
    StepPlayerHeart();
    EXPECT_EQ(OverlayShown.heartFrame, -1) << row.name;
    EXPECT_EQ(HeartFrame, frame) << row.name << ": the clock stands while hidden";
  }
}

// A step that reversed the direction each time it saw an end frame would flip twice over two
// paused steps and then run out of range. Odd and even pause lengths are both tried for that
// reason.
TEST_F(HeartClock, APauseAtEitherEndStillTurnsTheMarkerBack) {
  // Paused on the turning frames for odd and even counts, the marker stays on its pictures.
  for (int pausedFrames : {1, 2, 3, 4}) {
    HeartFrame = 0;
    HeartStep = -1;
    for (int n = 0; n < 700; ++n) {
      // Pauses when the clock stands on an end frame and n is a multiple of 3, so that some turns
      // are paused and others are not.
      Paused = (HeartFrame == 104 || HeartFrame == 0) && n % 3 == 0 ? 1 : 0;
      for (int k = 0; k < (Paused != 0 ? pausedFrames : 1); ++k) StepPlayerHeart();
      Paused = 0;
      StepPlayerHeart();
      // Stops at the first frame out of range: a clock that has left 0..104 would fail on every
      // later pass too.
      ASSERT_GE(HeartFrame, 0) << pausedFrames << " paused frames, frame " << n;
      ASSERT_LE(HeartFrame, 104) << pausedFrames << " paused frames, frame " << n;
    }
  }
}

// The pictures, in a world with the menus' item pictures as solid colours.
class OverlayPixels : public render_test::RenderDeviceTest {
 protected:
  // In the order of the menus array in SetUp: return, retry, quit, continue, replay, end. Tests
  // pick an item's colour by this index, so the two orders must stay alike.
  static constexpr uint32_t kLit[6] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                       0xFFFFFF00u, 0xFF00FFFFu, 0xFFFF00FFu};
  void SetUp() override {
    RenderDeviceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    UsePointSampling();
    MakeStageWorld();
    ClearTaskList(BossList);
    // Look 1 in full colour, look 2 at a quarter.
    TextureArray<2>* menus[6] = {&PauseReturnTextures, &PauseRetryTextures, &PauseQuitTextures,
                                 &PauseContinueTextures, &PauseReplayTextures, &PauseEndTextures};
    for (int m = 0; m < 6; ++m) {
      menus[m]->slot[0] = SolidTexture(kLit[m]);
      menus[m]->slot[1] = SolidTexture(Quarter(kLit[m]));
    }
    // Digit v has the slot pair 2v and 2v + 1 and a red of v + 1, so 0 can be told from black.
    // Look 1 adds a blue of 0x10, which marks it as selected.
    for (int d = 1; d <= 10; ++d) {
      ConfigDigitTextures.slot[(d - 1) * 2] = SolidTexture(0xFF000000u | static_cast<uint32_t>(d) << 16 | 0x10);
      ConfigDigitTextures.slot[(d - 1) * 2 + 1] = SolidTexture(0xFF000000u | static_cast<uint32_t>(d) << 16);
    }
    GameOverTexture = SolidTexture(0xFFFFFFFFu);
    SceneCursor = 0;
    GameReplay.ReplayPlaying = 0;
    // With these settings the continue menu offers the replay as soon as record 33 is complete and
    // no continue has been used. Tests then take one condition away.
    GameReplay.ReplayUnsaved = 1;
    NovelScenesOff = 1;
    PracticeMode = 0;
    ContinuesAllowed = 5;
    ClearOverlayPictures();
  }
  void TearDown() override {
    TextureArray<2>* menus[6] = {&PauseReturnTextures, &PauseRetryTextures, &PauseQuitTextures,
                                 &PauseContinueTextures, &PauseReplayTextures, &PauseEndTextures};
    for (TextureArray<2>* menu : menus) menu->slot[0] = menu->slot[1] = nullptr;
    for (gfx::Texture*& slot : ConfigDigitTextures.slot) slot = nullptr;
    GameOverTexture = nullptr;
    // Tests complete this record to have the replay offered. It is global, so it is cleared for
    // whatever runs next.
    MinorArcanaTable.records[33].completed = 0;
    ClearTaskList(BossList);
    SceneId = kSceneStagePlay;
    SceneCursor = 0;
    ClearOverlayPictures();
    RenderDeviceTest::TearDown();
  }
  // The shift moves the low bits of one channel into the next, and the 0x3F mask removes them:
  // 0xFFFF00 shifted is 0x3FFFC0, masked 0x3F3F00.
  static uint32_t Quarter(uint32_t argb) { return 0xFF000000u | (((argb & 0x00FFFFFFu) >> 2) & 0x003F3F3Fu); }
  // The colour channels at the middle of the menu row whose top is `top`.
  static uint32_t RowPixel(const gfx::Image& image, float top) {
    return render_test::PixelAt(image, 334, static_cast<int>(top) + 16) & 0x00FFFFFFu;
  }
  // Sets both alphas to 0xFF, so that the comparison depends on colour alone and not on what
  // blending left in the target's alpha.
  static ::testing::AssertionResult Rgb(uint32_t got, uint32_t want, int tolerance = 2) {
    return render_test::Near(got | 0xFF000000u, want | 0xFF000000u, tolerance);
  }
  // Black is the default ground, on which blended and added colours are simple to work out. A test
  // of something that darkens the screen passes white.
  gfx::Image Draw(void (*draw)(gfx::Device*, gfx::VertexBuffer*), uint32_t clear = 0xFF000000u) {
    Clear(clear);
    draw(device_, quad_);
    return Read();
  }
  // `argb` at the alpha of its top byte over black.
  static uint32_t OverBlack(uint32_t argb) {
    // Adding 127 before the division rounds to nearest. A channel of 34 at alpha 0xF8 gives (34 x
    // 248 + 127) / 255 = 33. The result has no alpha bits.
    const uint32_t a = argb >> 24;
    auto c = [&](int shift) { return ((argb >> shift & 0xFF) * a + 127) / 255 << shift; };
    return c(16) | c(8) | c(0);
  }
  // Multiplies channel by channel and takes the alpha from the tint, which serves because the
  // textures are opaque. 0x3F under 0x88 gives 34. The alpha is kept so that OverBlack can be
  // applied next.
  static uint32_t Tinted(uint32_t texture, uint32_t tint) {
    auto c = [&](int shift) { return ((texture >> shift & 0xFF) * (tint >> shift & 0xFF) + 127) / 255 << shift; };
    return (tint & 0xFF000000u) | c(16) | c(8) | c(0);
  }
};

TEST_F(OverlayPixels, ThePauseMenuLightsTheCursorsRowAndGreysRetryDuringAReplay) {
  for (int replay : {0, 1}) {
    for (int cursor = 0; cursor < 3; ++cursor) {
      GameReplay.ReplayPlaying = replay;
      SceneCursor = cursor;
      const gfx::Image image = Draw(DrawPauseMenu);
      const std::string name = "cursor " + std::to_string(cursor) + (replay != 0 ? ", replay" : "");
      for (int row = 0; row < 3; ++row) {
        uint32_t want = row == cursor ? kLit[row] : Quarter(kLit[row]);
        // Retry is greyed during a replay unless the cursor is on it; a selected row keeps its
        // full colour. The tint is not quite opaque, hence the blend over black.
        if (row == 1 && replay != 0 && cursor != 1) want = OverBlack(Tinted(want, 0xF8888888u));
        EXPECT_TRUE(Rgb(RowPixel(image, 180.0f + 40.0f * static_cast<float>(row)), want & 0xFFFFFFu)) << name << " row " << row;
      }
    }
  }
  // The screen is dimmed under the menu.
  const gfx::Image dimmed = Draw(DrawPauseMenu, 0xFFFFFFFFu);
  // A point well away from the rows, where white is left at a third: 255 / 3 = 85, or 0x55.
  EXPECT_TRUE(Rgb(render_test::PixelAt(dimmed, 50, 50), 0x555555u));
}

// The replay row is offered when the card is complete and no continue has been spent. The rows
// break each condition in turn and also put the cursor on the replay row itself.
TEST_F(OverlayPixels, TheContinueMenuShowsTheContinuesLeftAndGreysAReplayThatCannotBeSaved) {
  SceneId = kSceneStagePlay;
  struct Row {
    int left;
    int cursor;
    bool cardComplete;
  };
  const Row rows[] = {{5, 0, true}, {5, 2, true}, {5, 1, true}, {3, 0, true}, {3, 3, false}, {5, 1, false},
                      {12, 0, false}};
  for (const Row& row : rows) {
    ContinuesLeft = row.left;
    SceneCursor = row.cursor;
    MinorArcanaTable.records[33].completed = row.cardComplete ? 1 : 0;
    const gfx::Image image = Draw(DrawGameOverMenu);
    const std::string name = "left " + std::to_string(row.left) + " cursor " + std::to_string(row.cursor);
    const uint32_t items[4] = {kLit[3], kLit[1], kLit[4], kLit[2]};  // continue, retry, replay, quit
    // Compares with ContinuesAllowed, which SetUp makes 5. A run with 3 left has used continues
    // and is refused even with the card complete.
    const bool offered = row.cardComplete && row.left == ContinuesAllowed;
    for (int i = 0; i < 4; ++i) {
      uint32_t want = i == row.cursor ? items[i] : Quarter(items[i]);
      // As in the pause menu, the grey gives way to the cursor: a selected replay row is expected
      // in its full colour.
      if (i == 2 && row.cursor != 2 && !offered) want = OverBlack(Tinted(want, 0xF8888888u));
      EXPECT_TRUE(Rgb(RowPixel(image, 180.0f + 40.0f * static_cast<float>(i)), want & 0xFFFFFFu)) << name << " item " << i;
    }
    // The digit, drawn three times added, beside the continue item: look 1 only while it is selected.
    const int digit = row.left > 9 ? 9 : row.left;
    const uint32_t texel = static_cast<uint32_t>(digit + 1) << 16 | (row.cursor == 0 ? 0x10u : 0u);
    // The texels are small so that three additions neither saturate nor carry into another
    // channel. For 5 left and selected, red is 6 x 3 = 18 and blue 0x10 x 3 = 0x30.
    EXPECT_TRUE(Rgb(render_test::PixelAt(image, 401, 200), texel * 3)) << name;
  }
}

TEST_F(OverlayPixels, TheFinalPanelFadesInByGameOverFade) {
  SceneId = kSceneStagePlay;
  // No continues left brings up the final panel in place of the continue menu. Its items are
  // retry, quit and end, so cursor 2 is the end row at y 300.
  ContinuesLeft = 0;
  SceneCursor = 2;
  // The count runs down while the alpha rises: 200 gives 0, 100 gives 127.5, rounded to 128, and 2
  // gives 255 x 198 / 200 = 252. The countdown rests at 1, which is full, and 0 draws no panel.
  const struct {
    int fade;
    uint32_t alpha;
  } rows[] = {{200, 0}, {100, 128}, {2, 252}, {1, 255}, {0, 0}};
  for (const auto& row : rows) {
    OverlayShown.gameOverFade = row.fade;
    const gfx::Image image = Draw(DrawGameOverMenu);
    const std::string name = "GameOverFade " + std::to_string(row.fade);
    const uint32_t a = row.alpha << 24;
    EXPECT_TRUE(Rgb(render_test::PixelAt(image, 100, 150), OverBlack(a | 0xFFFFFFu))) << name << ": GAMEOVER";
    EXPECT_TRUE(Rgb(RowPixel(image, 220.0f), OverBlack(a | (Quarter(kLit[1]) & 0xFFFFFFu)))) << name << ": retry";
    EXPECT_TRUE(Rgb(RowPixel(image, 260.0f), OverBlack(a | (Quarter(kLit[2]) & 0xFFFFFFu)))) << name << ": quit";
    EXPECT_TRUE(Rgb(RowPixel(image, 300.0f), OverBlack(a | (kLit[5] & 0xFFFFFFu)))) << name << ": end, selected";
  }
  // The step counts the fade down to 1 and records the value it drew with.
  GameOverFade = 3;
  // Three steps from 3 record 3, 2 and 1. The last leaves the clock at 1, so the finished panel
  // stays up and does not fall to 0, where it would vanish.
  StepGameOverMenu();
  EXPECT_EQ(OverlayShown.gameOverFade, 3);
  StepGameOverMenu();
  StepGameOverMenu();
  EXPECT_EQ(GameOverFade, 1);
  EXPECT_EQ(OverlayShown.gameOverFade, 1);
}

TEST_F(OverlayPixels, TheEndOfRunMenuFadesInOverTheResultButNotOverTheStaffRoll) {
  SceneId = kSceneGameOver;
  MenuFadeIn = 0;
  int shown = -1;
  for (int n = 0; n < 110; ++n) {
    StepGameOverScene();
    // Kept at step 50 because later steps overwrite the recorded value. The loop runs on to 110,
    // past the point where the clock stops.
    if (n == 50) shown = OverlayShown.menuFadeIn;
  }
  EXPECT_EQ(shown, 50) << "the frame's picture is taken before the step";
  EXPECT_EQ(MenuFadeIn, 101) << "it stops at 101";
  struct Row {
    int fade;
    int novelScenesOff;
    int cursor;
    uint32_t backdrop;  // over white
  };
  // The backdrop darkens white by up to four fifths: fade 100 leaves 255 x 0.2 = 0x33 and fade 50
  // leaves 255 x 0.6 = 0x99. With NovelScenesOff at 0 the menu lies over the staff roll and the
  // ground stays white.
  const Row rows[] = {{100, 1, 2, 0x333333u}, {50, 1, 0, 0x999999u}, {100, 0, 1, 0xFFFFFFu}};
  for (const Row& row : rows) {
    OverlayShown.menuFadeIn = row.fade;
    NovelScenesOff = row.novelScenesOff;
    SceneCursor = row.cursor;
    MinorArcanaTable.records[33].completed = 0;
    const gfx::Image image = Draw(DrawGameOverMenu, 0xFFFFFFFFu);
    const std::string name = "MenuFadeIn " + std::to_string(row.fade) + " cursor " + std::to_string(row.cursor);
    EXPECT_TRUE(Rgb(render_test::PixelAt(image, 50, 50), row.backdrop, 3)) << name;
    // At full fade the rows are opaque, so their colours can be compared without working in the
    // backdrop.
    if (row.fade == 100) {
      const uint32_t items[3] = {kLit[1], kLit[2], kLit[4]};  // retry, quit, replay
      for (int i = 0; i < 3; ++i) {
        uint32_t want = i == row.cursor ? items[i] : Quarter(items[i]);
        // Not offered (no card, or a story run): the replay row is grey unless selected.
        if (i == 2 && row.cursor != 2) want = Tinted(want, 0xFF808080u);
        EXPECT_TRUE(Rgb(RowPixel(image, 180.0f + 40.0f * static_cast<float>(i)), want & 0xFFFFFFu, 3)) << name << " item " << i;
      }
    }
  }
}

// A recording past the file size cap: the replay row is greyed in both menus
// that offer it, and a note beside it says why; a recording that fits has none.
TEST_F(OverlayPixels, AReplayTooLongToSaveIsGreyedAndTheMenuSaysWhy) {
  for (FontGlyph& glyph : AsciiLetterGlyphs) glyph.texture = SolidTexture(0xFFFFFFFFu);
  // The card is complete and no continue is spent, so the length of the recording is the one
  // reason left for a grey row.
  MinorArcanaTable.records[33].completed = 1;
  ContinuesLeft = ContinuesAllowed;
  SceneCursor = 0;
  // The end-of-run menu reads this fade. At 100 its rows are opaque, which the second menu's
  // expected colour relies on.
  OverlayShown.menuFadeIn = 100;
  GameReplay.RestartRecording();
  ButtonRecord = ButtonFlags{};
  // The bound is inclusive, so this records kReplayMaxFrames + 1 frames, one past the cap.
  for (size_t k = 0; k <= kReplayMaxFrames; ++k) GameReplay.RecordFrame();
  ASSERT_TRUE(GameReplay.RecordingTooLong());
  const struct {
    const char* label;
    int scene;
    uint32_t greyed;  // the replay row's look 2 under its grey
  } menus[] = {{"the continue menu", kSceneStagePlay, OverBlack(Tinted(Quarter(kLit[4]), 0xF8888888u))},
               {"the end-of-run menu", kSceneGameOver, Tinted(Quarter(kLit[4]), 0xFF808080u)}};
  for (const auto& menu : menus) {
    SceneId = menu.scene;
    for (bool tooLong : {true, false}) {
      // Starting over drops the long recording, so the second pass differs from the first in
      // length alone.
      if (!tooLong) GameReplay.RestartRecording();
      const gfx::Image image = Draw(DrawGameOverMenu);
      const std::string name = std::string(menu.label) + (tooLong ? ", too long" : ", fits");
      const uint32_t row = tooLong ? menu.greyed : Quarter(kLit[4]) & 0xFFFFFFu;
      // The replay row stands at y 260 in both menus, third in each, so one position serves for
      // the two.
      EXPECT_TRUE(Rgb(RowPixel(image, 260.0f), row, 3)) << name;
      // The note's first letter, right of the row; nothing there without it.
      EXPECT_TRUE(Rgb(render_test::PixelAt(image, 411, 276), tooLong ? 0xFFFFFFu : 0x000000u, 3)) << name;
      EXPECT_TRUE(Rgb(render_test::PixelAt(image, 402, 276), 0x000000u, 3)) << name << ": left of the note";
    }
    // The second pass emptied the recording, so it is filled past the cap again before the next
    // menu. The restart after the loop drops the last filling.
    for (size_t k = 0; k <= kReplayMaxFrames; ++k) GameReplay.RecordFrame();
  }
  GameReplay.RestartRecording();
  for (FontGlyph& glyph : AsciiLetterGlyphs) glyph.texture = nullptr;
}

// Nothing darkens until the countdown passes below 0; then black gains a fiftieth a frame. At -25
// half the white is left, 0x7F, and at -50 none.
TEST_F(OverlayPixels, ADefeatedBossDarkensTheScreenOverItsLast50Frames) {
  const struct {
    int countdown;
    uint32_t rgb;  // over white
  } rows[] = {{10, 0xFFFFFFu}, {0, 0xFFFFFFu}, {-25, 0x7F7F7Fu}, {-50, 0x000000u}};
  for (const auto& row : rows) {
    ClearTaskList(BossList);
    (new Boss(nullptr, 0))->defeatCountdown = row.countdown;
    const gfx::Image image = Draw(DrawFadeOuts, 0xFFFFFFFFu);
    EXPECT_TRUE(Rgb(render_test::PixelAt(image, 320, 240), row.rgb)) << "countdown " << row.countdown;
    // A point near the bottom left corner, to show that the fade covers the whole screen and not
    // just its middle.
    EXPECT_TRUE(Rgb(render_test::PixelAt(image, 2, 477), row.rgb)) << "countdown " << row.countdown;
  }
  // The other bosses' lists have fades of their own.
  ClearTaskList(BossList);
  (new SecondBoss(nullptr, 0))->defeatCountdown = -50;
  // At -50 a boss in BossList would turn the screen black, so a white pixel shows that
  // SecondBossList is not looked at here.
  EXPECT_TRUE(Rgb(render_test::PixelAt(Draw(DrawFadeOuts, 0xFFFFFFFFu), 320, 240), 0xFFFFFFu));
  // TearDown empties BossList but not this list, so the test does it itself.
  ClearTaskList(SecondBossList);
}

TEST_F(OverlayPixels, TheStageStartShowsTheFlashOrTheLogoAsRecorded) {
  StageTitleLogoTexture = SolidTexture(0xFFFFFFFFu);
  SceneId = kSceneStagePlay;
  // Frame 25 is halfway up the logo's rise, alpha 128, so white over black reads 0x80.
  OverlayShown.logoFrame = 25;
  gfx::Image image = Draw(DrawStageStart);
  EXPECT_TRUE(Rgb(render_test::PixelAt(image, 300, 230), 0x808080u)) << "the logo at half";
  EXPECT_TRUE(Rgb(render_test::PixelAt(image, 170, 230), 0x000000u)) << "left of the logo";
  // The logo's frame stays recorded, so both pictures are asked for at once. Frame 90 is the
  // flash's first at full alpha.
  OverlayShown.flashFrame = 90;
  image = Draw(DrawStageStart);
  EXPECT_TRUE(Rgb(render_test::PixelAt(image, 5, 5), 0xFFFFFFu)) << "the flash, and no logo under it";
  // The flash is still recorded at full alpha, so a black screen can only come from the scene.
  SceneId = kSceneStageResult;
  image = Draw(DrawStageStart);
  EXPECT_TRUE(Rgb(render_test::PixelAt(image, 5, 5), 0x000000u)) << "only in the play scenes";
  StageTitleLogoTexture = nullptr;
}

TEST_F(OverlayPixels, TheHitMarkerIsAnEightPixelHeartOnTheHitCentre) {
  // Green carries the picture's number, 30 for each step. The highest, 180, still fits when added
  // to the 0x11 left of the ground.
  for (int k = 0; k < 7; ++k) PlayerHeartTextures.slot[k] = SolidTexture(0xFF000000u | static_cast<uint32_t>(k * 30) << 8);
  QuadPoint centre{100.0f, 200.0f};
  QuadPoint* kept = ThePlayer.hitCentre;
  ThePlayer.hitCentre = &centre;
  // Whole-number division picks the picture: 14 / 15 is 0 and 15 / 15 is 1, the first change,
  // while 95 and 104 both give 6, the last of the seven.
  for (int frame : {0, 14, 15, 95, 104}) {
    OverlayShown.heartFrame = frame;
    const gfx::Image image = Draw(DrawPlayerHeart, 0xFFFFFFFFu);
    // Black at 0xEE over the white first (0x11 left), then picture frame / 15 added on.
    EXPECT_TRUE(Rgb(render_test::PixelAt(image, 100, 200), 0x111111u + (static_cast<uint32_t>(frame / 15 * 30) << 8), 3))
        << "HeartFrame " << frame;
    // The square reaches four pixels from its centre, so a point five to the right keeps the white
    // ground.
    EXPECT_TRUE(Rgb(render_test::PixelAt(image, 105, 200), 0xFFFFFFu)) << "HeartFrame " << frame;
  }
  OverlayShown.heartFrame = -1;
  const gfx::Image none = Draw(DrawPlayerHeart, 0xFFFFFFFFu);
  EXPECT_TRUE(Rgb(render_test::PixelAt(none, 100, 200), 0xFFFFFFu)) << "not shown";
  // The centre is a local of this test, so the player's own pointer goes back before the function
  // ends.
  ThePlayer.hitCentre = kept;
  for (gfx::Texture*& slot : PlayerHeartTextures.slot) slot = nullptr;
}

}  // namespace
