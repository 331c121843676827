// The music title: its alpha by SceneTimer, where each glyph of a title
// stands, the clock in every play-field scene (standing with the world), and
// the title as pixels with its shadow.
#include "overlay/music_title.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene.h"
#include "overlay/overlay_state.h"
#include "render/render_fixture.h"
#include "render/text_catalogue.h"
#include "stage/drawn_state_steps.h"
#include "stage/stage_state.h"
#include "support/stage_runner.h"

namespace {
namespace gfx = platform::gfx;

TEST(MusicTitle, FadesInFrom400HoldsFrom300AndFadesOutOverTheLast100) {
  const struct {
    int timer;
    uint32_t alpha;
  } rows[] = {{480, 0x00}, {401, 0x00}, {400, 0x00}, {399, 0x03}, {350, 0x80}, {300, 0xFF},
              {200, 0xFF}, {100, 0xFF}, {99, 0xFC}, {50, 0x80}, {1, 0x03}};
  for (const auto& row : rows) EXPECT_EQ(MusicTitleAlpha(row.timer), row.alpha) << "SceneTimer " << row.timer;
}

std::vector<TitleGlyph> Glyphs(int stage, int scene, bool* condensed = nullptr) {
  TitleGlyph out[kMaxTitleGlyphs];
  const int n = MusicTitleGlyphs(stage, scene, out, kMaxTitleGlyphs, condensed);
  return std::vector<TitleGlyph>(out, out + n);
}

TEST(MusicTitle, EachGlyphStandsOneStepOnAndASpaceWiderBetweenTheNotes) {
  bool condensed = true;
  const std::vector<TitleGlyph> forest = Glyphs(1, kSceneStagePlay, &condensed);
  EXPECT_FALSE(condensed);
  // "♪Forest shine♪": 11 letters and two notes.
  ASSERT_EQ(forest.size(), 13u);
  EXPECT_EQ(forest[0].glyph, &NoteGlyphs[0]);
  EXPECT_TRUE(forest[0].note);
  const float xs[13] = {240, 258, 270, 282, 294, 306, 318, 342, 354, 366, 378, 390, 408};
  for (size_t i = 0; i < forest.size(); ++i) EXPECT_FLOAT_EQ(forest[i].x, xs[i]) << "glyph " << i;
  EXPECT_EQ(forest[1].glyph, &LetterGlyphs['F' - 'A']) << "the capital";
  EXPECT_EQ(forest[2].glyph, &SmallLetterGlyphs['o' - 'a']);
  EXPECT_EQ(forest[7].glyph, &SmallLetterGlyphs['s' - 'a']) << "after the space";
  EXPECT_EQ(forest[12].glyph, &NoteGlyphs[0]);

  // The stage-6 boss's long title, condensed: 23 letters, a word break 26 px from letter to letter.
  const std::vector<TitleGlyph> sword = Glyphs(6, kSceneBossBattle, &condensed);
  EXPECT_TRUE(condensed);
  ASSERT_EQ(sword.size(), 25u);
  EXPECT_FLOAT_EQ(sword[0].x, 150.0f);
  EXPECT_FLOAT_EQ(sword[1].x, 167.0f);
  EXPECT_EQ(sword[1].glyph, &LetterGlyphs['T' - 'A']);
  EXPECT_FLOAT_EQ(sword[5].x - sword[4].x, 26.0f) << "\"Take\" to \"down\"";
  EXPECT_FLOAT_EQ(sword[24].x, 502.0f);

  // A first step wider than the rest, and a title without a space.
  const std::vector<TitleGlyph> updraft = Glyphs(2, kSceneStagePlay);
  ASSERT_EQ(updraft.size(), 9u);
  EXPECT_FLOAT_EQ(updraft[1].x, 278.0f);
  EXPECT_FLOAT_EQ(updraft[2].x, 293.0f);
  EXPECT_FLOAT_EQ(updraft[8].x, 278.0f + 6 * 15.0f + 21.0f);
  const std::vector<TitleGlyph> water = Glyphs(3, kSceneStagePlay);
  EXPECT_FLOAT_EQ(water[2].x - water[1].x, 16.0f) << "first step";
  EXPECT_FLOAT_EQ(water[3].x - water[2].x, 12.0f) << "step";

  for (int scene : {kSceneStageTalk, kSceneBossEntry, kSceneStageEndTalk, kSceneStageResult}) {
    EXPECT_TRUE(Glyphs(1, scene).empty()) << "scene " << scene;
  }
  EXPECT_TRUE(Glyphs(7, kSceneStagePlay).empty()) << "the ending";
  EXPECT_TRUE(Glyphs(0, kSceneBossBattle).empty());
}

// The clock through the play frame's steps, in every scene that draws the display.
class MusicTitleClock : public ::testing::Test {
 protected:
  void SetUp() override {
    StageRunSpec spec;
    runner_.Start(spec, MakeStageTable(1, {}));
  }
  void TearDown() override { ClockStep = 1; }
  StageRunner runner_;
};

TEST_F(MusicTitleClock, CountsByClockStepInEveryPlayFieldSceneAndStandsWithTheWorld) {
  for (int scene : {kSceneStagePlay, kSceneStageTalk, kSceneBossBattle, kSceneBossEntry, kSceneStageEndTalk}) {
    SceneId = scene;
    SceneTimer = 300;
    ClockStep = 1;
    RunDrawnStateSteps();
    EXPECT_EQ(OverlayShown.musicTimer, 300) << "scene " << scene << ": the frame shows the time it began with";
    EXPECT_EQ(SceneTimer, 299) << "scene " << scene;
    ClockStep = 0;
    for (int n = 0; n < 5; ++n) RunDrawnStateSteps();
    EXPECT_EQ(SceneTimer, 299) << "scene " << scene;
    EXPECT_EQ(OverlayShown.musicTimer, 300) << "scene " << scene << ": a standing title repeats its picture";
  }
  // A title set anew while the world stands shows at once; one at 0 stays there.
  SceneTimer = 480;
  RunDrawnStateSteps();
  EXPECT_EQ(OverlayShown.musicTimer, 480);
  ClockStep = 1;
  SceneTimer = 1;
  RunDrawnStateSteps();
  EXPECT_EQ(SceneTimer, 0);
  RunDrawnStateSteps();
  EXPECT_EQ(SceneTimer, 0);
  EXPECT_EQ(OverlayShown.musicTimer, 0);
  // Outside the play field nothing counts.
  SceneId = kSceneStageResult;
  SceneTimer = 50;
  RunDrawnStateSteps();
  EXPECT_EQ(SceneTimer, 50);
  SceneId = kSceneStagePlay;
}

class MusicTitlePixels : public render_test::RenderDeviceTest {
 protected:
  void SetUp() override {
    RenderDeviceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    UsePointSampling();
    gfx::Texture* white = SolidTexture(0xFFFFFFFFu);
    NoteGlyphs[0].texture = white;
    for (FontGlyph& glyph : LetterGlyphs) glyph.texture = white;
    for (FontGlyph& glyph : SmallLetterGlyphs) glyph.texture = white;
    StageNumber = 1;
    SceneId = kSceneStagePlay;
  }
  void TearDown() override {
    NoteGlyphs[0].texture = nullptr;
    for (FontGlyph& glyph : LetterGlyphs) glyph.texture = nullptr;
    for (FontGlyph& glyph : SmallLetterGlyphs) glyph.texture = nullptr;
    OverlayShown.musicTimer = 0;
    RenderDeviceTest::TearDown();
  }
  gfx::Image Draw(int timer) {
    OverlayShown.musicTimer = timer;
    Clear(0xFF808080u);
    DrawMusicTitle(device_, quad_);
    return Read();
  }
};

TEST_F(MusicTitlePixels, EachGlyphIsWhiteOverABlackShadowAtTheTitlesAlpha) {
  using render_test::Near;
  using render_test::PixelAt;
  const gfx::Image full = Draw(200);
  // The opening note at x 240: white 240..256, its shadow to 260; the capital from 258.
  EXPECT_TRUE(Near(PixelAt(full, 245, 425), 0xFFFFFFFFu));
  EXPECT_TRUE(Near(PixelAt(full, 245, 438) | 0xFF000000u, 0xFF000000u)) << "the shadow below";
  EXPECT_TRUE(Near(PixelAt(full, 245, 445) | 0xFF000000u, 0xFF808080u)) << "below the shadow";
  EXPECT_TRUE(Near(PixelAt(full, 235, 425) | 0xFF000000u, 0xFF808080u)) << "left of the note";
  // The closing note at 408: the line ends at its shadow, 428.
  EXPECT_TRUE(Near(PixelAt(full, 410, 425), 0xFFFFFFFFu));
  EXPECT_TRUE(Near(PixelAt(full, 432, 425) | 0xFF000000u, 0xFF808080u));
  // Fading in: half alpha at 350; nothing at all before 400 or at 0.
  const gfx::Image half = Draw(350);
  EXPECT_TRUE(Near(PixelAt(half, 245, 425) | 0xFF000000u, 0xFFA0A0A0u, 3)) << "white at 0x80 over its shadow at 0x80";
  for (int timer : {450, 0}) {
    const gfx::Image none = Draw(timer);
    EXPECT_TRUE(Near(PixelAt(none, 245, 425) | 0xFF000000u, 0xFF808080u)) << "SceneTimer " << timer;
  }
}

}  // namespace
