// The boss cut-in: its 128-frame timeline as the step records it (portrait,
// names, the end of CutInTimer), pauses and restarts, the names each boss
// form shows and where each glyph run of them stands, and the picture as
// pixels, which a paused frame repeats.
#include "overlay/cut_in.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "boss/bosses.h"
#include "overlay/attack_names.h"
#include "overlay/overlay_state.h"
#include "render/render_fixture.h"
#include "render/text_catalogue.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
namespace gfx = platform::gfx;

// The catalogue text whose records start at `glyphs`, split into characters.
std::vector<std::string> TextOf(const FontGlyph* glyphs) {
  std::vector<std::string> out;
  for (const CatalogueText& text : TextCatalogue()) {
    if (text.glyphs != glyphs) continue;
    for (const char* c = text.utf8; *c != '\0';) {
      const auto lead = static_cast<unsigned char>(*c);
      const int bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      out.emplace_back(c, bytes);
      c += bytes;
    }
  }
  return out;
}

std::string Join(const std::vector<std::string>& chars, int first, int count) {
  std::string out;
  for (int i = first; i < first + count && i < static_cast<int>(chars.size()); ++i) out += chars[i];
  return out;
}

std::string TitleOf(const AttackNameEntry* entry) {
  if (entry == nullptr) return "none";
  const std::vector<std::string> chars = TextOf(AttackTitleGlyphs(*entry));
  return Join(chars, 0, static_cast<int>(chars.size()));
}

class CutInClock : public ::testing::Test {
 protected:
  void SetUp() override {
    StageNumber = 1;
    SceneId = kSceneBossBattle;
    Paused = 0;
    CutInTimer = 0;
    ClearOverlayPictures();
  }
  void TearDown() override {
    Paused = 0;
    CutInTimer = 0;
    ClearOverlayPictures();
  }
};

TEST_F(CutInClock, ACutInLasts128FramesWithTheNamesOneStepAheadOfThePortrait) {
  CutInTimer = 128;
  ScreenShake = 7;
  ShakeOffsetX = 3;
  for (int n = 0; n < 128; ++n) {
    StepBossCutIn();
    const OverlayPictures& shown = OverlayShown;
    const std::string at = "frame " + std::to_string(n);
    ASSERT_EQ(shown.cutIn, 1) << at;
    // Portrait: zoom at 64 - n, then at rest, its colour darkening in all four channels at once.
    EXPECT_EQ(shown.cutInSlide, n <= 63 ? 64 - n : 0) << at;
    EXPECT_EQ(shown.cutInFade, n <= 64 ? 64 : 128 - n) << at;
    const uint32_t colour = n <= 64 ? 0xFFFFFFFFu : 0xFFFFFFFFu - static_cast<uint32_t>(n - 64) * 0x04040404u;
    EXPECT_EQ(shown.cutInColour, colour) << at;
    // Names: sliding at t = 63 - n, then glowing and fading by the fade step.
    EXPECT_EQ(shown.nameSlide, n <= 63 ? 63 - n : 0) << at;
    EXPECT_EQ(shown.nameFade, n <= 63 ? 64 : 127 - n) << at;
    EXPECT_EQ(CutInTimer, n < 127 ? 10 : 0) << at;
  }
  EXPECT_EQ(OverlayShown.cutInColour, 0x03030303u);
  EXPECT_EQ(ScreenShake, 0) << "the start stops the shake";
  EXPECT_EQ(ShakeOffsetX, 0);
  // The frame after the last shows nothing.
  StepBossCutIn();
  EXPECT_EQ(OverlayShown.cutIn, 0);
}

TEST_F(CutInClock, APauseHoldsThePictureAndARequestRestartsIt) {
  CutInTimer = 128;
  for (int n = 0; n < 20; ++n) StepBossCutIn();
  const OverlayPictures before = OverlayShown;
  Paused = 1;
  for (int n = 0; n < 40; ++n) {
    StepBossCutIn();
    EXPECT_EQ(OverlayShown.cutInSlide, before.cutInSlide);
    EXPECT_EQ(OverlayShown.nameSlide, before.nameSlide);
    EXPECT_EQ(OverlayShown.cutInColour, before.cutInColour);
  }
  EXPECT_EQ(CutInTimer, 10);
  Paused = 0;
  int frames = 20;
  while (CutInTimer != 0 && frames < 400) {
    StepBossCutIn();
    ++frames;
  }
  EXPECT_EQ(frames, 128) << "the paused frames delay the end, they do not count";

  // A new request in the fade starts the cut-in again from its first frame.
  CutInTimer = 128;
  for (int n = 0; n < 100; ++n) StepBossCutIn();
  CutInTimer = 128;
  StepBossCutIn();
  EXPECT_EQ(OverlayShown.cutInSlide, 64);
  EXPECT_EQ(OverlayShown.nameSlide, 63);
  EXPECT_EQ(OverlayShown.cutInColour, 0xFFFFFFFFu);
}

TEST_F(CutInClock, OutsideTheSixStagesARequestIsDropped) {
  for (int stage : {0, 7, -3}) {
    StageNumber = stage;
    CutInTimer = 128;
    StepBossCutIn();
    EXPECT_EQ(CutInTimer, 0) << "stage " << stage << ": the world would stand for good";
    EXPECT_EQ(OverlayShown.cutIn, 0) << "stage " << stage;
  }
}

TEST(AttackNames, EveryEntryHasItsWordsSpelledByItsOwnGlyphs) {
  struct Row {
    int stage;
    int phase;
    const char* title;
    std::vector<std::string> words;
  };
  const Row rows[] = {
      {1, 1, "神の家", {"La", "Maison", "Dieu"}},
      {1, 2, "紅蓮に焼けつく牢", {"La", "Maison", "de", "Feu"}},
      {2, 1, "真理の胎児", {"Golem", "Emeth"}},
      {2, 2, "黎明に響く産声", {"Shem", "ha", "mephorash"}},
      {3, 1, "戦車の車輪", {"adios"}},
      {3, 2, "蹂躙する征服者", {"Reconquista"}},
      {4, 1, "びーだま", {"бусы"}},
      {4, 2, "おはじき", {"хрусталик"}},
      {4, 3, "まんげきょう", {"калейдоскоп"}},
      {5, 1, "形態移行：部分月食", {"MODE：Partial", "Eclipse"}},
      {5, 2, "形態移行：皆既月食", {"MODE：Total", "Eclipse"}},
      {5, 3, "形態移行：半影月食", {"MODE：Penumbral", "Eclipse"}},
      {6, 0, "崩落する螺旋", {"La", "Tour", "de", "Babel"}},
      {6, 1, "櫛風沐雨", {"ヤマヌ", "アメ"}},
      {6, 2, "鬼哭啾啾", {"ナゲク", "テン"}},
      {6, 3, "黄昏風景", {"オワル", "ソラ"}},
  };
  for (const Row& row : rows) {
    const AttackNameEntry* entry = FindAttackName(row.stage, row.phase, row.phase == 0);
    const std::string name = std::to_string(row.stage) + "/" + std::to_string(row.phase);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(TitleOf(entry), row.title) << name;
    EXPECT_EQ(entry->titleY, entry->subtitleY - 15.0f) << name;
    const std::vector<std::string> subtitle = TextOf(AttackSubtitleGlyphs(*entry));
    ASSERT_EQ(entry->wordCount, static_cast<int>(row.words.size())) << name;
    int next = 0;
    for (int w = 0; w < entry->wordCount; ++w) {
      const AttackNameWord& word = entry->words[w];
      EXPECT_EQ(word.first, next) << name << " word " << w << ": the words follow each other";
      EXPECT_EQ(Join(subtitle, word.first, word.count), row.words[static_cast<size_t>(w)]) << name;
      next = word.first + word.count;
    }
    EXPECT_EQ(next, static_cast<int>(subtitle.size())) << name << ": the words spell the whole subtitle";
  }
  EXPECT_EQ(FindAttackName(1, 0), nullptr) << "form 0 opens with no named attack";
  EXPECT_EQ(FindAttackName(6, 0), nullptr) << "only asked for, the mid-boss entry is not form 0's";
  EXPECT_EQ(FindAttackName(1, 3), nullptr);
}

TEST(AttackNames, TheRunsSlideInWithTheirTrailsAndStartAtTheirOffsets) {
  GlyphRun runs[kMaxNameRuns];
  // Stage 3 form 1 at the first slide step: one word, its trails, the title and its trails.
  const AttackNameEntry& adios = *FindAttackName(3, 1);
  ASSERT_EQ(AttackNameRuns(adios, 63, 64, runs, kMaxNameRuns), 8);
  EXPECT_FLOAT_EQ(runs[0].x, 490.0f);
  EXPECT_FLOAT_EQ(runs[0].y, 183.0f) << "340 - 157: 2.5 x 63 cut toward zero";
  EXPECT_EQ(runs[0].argb, 0xFF000000u);
  EXPECT_FLOAT_EQ(runs[0].width, 17.0f);
  EXPECT_FLOAT_EQ(runs[0].height, 28.0f);
  EXPECT_EQ(runs[1].argb, 0xFFAAAAAAu);
  EXPECT_FLOAT_EQ(runs[2].y, 340.0f - 160.0f) << "the first trail one step behind";
  EXPECT_EQ(runs[2].argb, 0x88AAAAAAu);
  EXPECT_FLOAT_EQ(runs[3].y, 340.0f - 162.0f);
  EXPECT_EQ(runs[3].argb, 0x44AAAAAAu);
  EXPECT_FLOAT_EQ(runs[4].x, -142.5f) << "487.5 - 630";
  EXPECT_FLOAT_EQ(runs[4].y, 325.0f);
  EXPECT_FLOAT_EQ(runs[4].height, 20.0f);
  EXPECT_FLOAT_EQ(runs[5].height, 16.0f);
  EXPECT_EQ(runs[5].count, 5);

  // Stage 4 form 1: the word comes from the left, the title from the right.
  ASSERT_EQ(AttackNameRuns(*FindAttackName(4, 1), 63, 64, runs, kMaxNameRuns), 8);
  EXPECT_FLOAT_EQ(runs[0].x, -78.0f);
  EXPECT_FLOAT_EQ(runs[4].x, 678.0f);

  // Stage 5 form 1: "MODE：Partial" is twelve glyphs from the first, "Eclipse" seven from the thirteenth.
  const AttackNameEntry& eclipse = *FindAttackName(5, 1);
  const FontGlyph* subtitle = AttackSubtitleGlyphs(eclipse);
  ASSERT_EQ(AttackNameRuns(eclipse, 0, 30, runs, kMaxNameRuns), 6);
  struct Run {
    int first;
    int count;
    float x;
    float y;
  };
  const Run fading[] = {{0, 12, 10.0f, 170.0f}, {0, 12, 10.0f, 170.0f}, {12, 7, 178.0f, 170.0f},
                        {12, 7, 178.0f, 170.0f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(runs[i].glyphs - subtitle, fading[i].first) << "run " << i;
    EXPECT_EQ(runs[i].count, fading[i].count) << "run " << i;
    EXPECT_FLOAT_EQ(runs[i].x, fading[i].x) << "run " << i;
    EXPECT_FLOAT_EQ(runs[i].y, fading[i].y) << "run " << i;
  }
  EXPECT_EQ(runs[4].glyphs, AttackTitleGlyphs(eclipse));
  EXPECT_EQ(runs[4].count, 9);
  EXPECT_FLOAT_EQ(runs[4].x, 75.0f);
  EXPECT_FLOAT_EQ(runs[4].y, 155.0f);
}

TEST(AttackNames, TheGlowRepeatsByTheFadeStepAndTheFadeOutAlphaFollowsIt) {
  GlyphRun runs[kMaxNameRuns];
  // Stage 1 form 1 lights nothing before its glow, which is white; two other entries light both.
  struct GlowRow {
    int stage;
    int phase;
    int fade;
    int repeats;
    int unlit;  // runs before the additive ones
  };
  const GlowRow glows[] = {{1, 1, 64, 8, 4}, {1, 1, 63, 7, 4}, {1, 1, 62, 7, 4}, {1, 1, 61, 6, 4},
                           {1, 1, 51, 1, 4}, {2, 1, 64, 8, 6}, {6, 0, 55, 3, 6}};
  for (const GlowRow& row : glows) {
    const AttackNameEntry& entry = *FindAttackName(row.stage, row.phase, row.phase == 0);
    const int count = AttackNameRuns(entry, 0, row.fade, runs, kMaxNameRuns);
    const std::string name = std::to_string(row.stage) + "/" + std::to_string(row.phase) + " F " +
                             std::to_string(row.fade);
    if (row.stage == 6) {
      // The mid-boss lights only its title: four word shadows, the title's shadow and its text.
      EXPECT_EQ(runs[5].argb, 0xFFAAAAAAu) << name;
      EXPECT_EQ(runs[5].glyphs, AttackTitleGlyphs(entry)) << name;
    }
    ASSERT_EQ(count, row.unlit + row.repeats * (entry.wordCount + 1)) << name;
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(runs[i].additive, i >= row.unlit) << name << " run " << i;
      if (i >= row.unlit) {
        EXPECT_EQ(runs[i].argb, row.stage == 1 ? 0xFFFFFFFFu : 0xFFAAAAAAu) << name;
      }
    }
  }
  // Fade frames: shadow and text of every run with alpha F x 0.02.
  const int fades[][2] = {{50, 255}, {49, 250}, {45, 229}, {35, 178}, {25, 128}, {1, 5}, {0, 0}};
  for (const auto& [fade, alpha] : fades) {
    const int count = AttackNameRuns(*FindAttackName(1, 1), 0, fade, runs, kMaxNameRuns);
    ASSERT_EQ(count, 8) << "F " << fade;
    EXPECT_EQ(runs[0].argb, static_cast<uint32_t>(alpha) << 24) << "F " << fade;
    EXPECT_EQ(runs[1].argb, static_cast<uint32_t>(alpha) << 24 | 0xAAAAAAu) << "F " << fade;
    EXPECT_FALSE(runs[1].additive);
  }
}

class CutInBosses : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeStageWorld();
    Clear();
  }
  void TearDown() override {
    Clear();
    SceneId = kSceneStagePlay;
  }
  static void Clear() {
    for (TaskList* list : {BossList, SecondBossList, ThirdBossList, FourthBossList, FifthBossList, SixthBossList}) {
      ClearTaskList(list);
    }
  }
};

TEST_F(CutInBosses, TheNamesFollowTheFirstBossFormAndStageSixsClock) {
  struct Row {
    const char* name;
    int stage;
    int stageFrame;
    int boss;  // the form of a boss put in the stage's list; -1 none
    const char* title;
  };
  const Row rows[] = {
      {"stage 1 form 1", 1, 5000, 1, "神の家"},
      {"stage 1 form 2", 1, 5000, 2, "紅蓮に焼けつく牢"},
      {"stage 1 form 0", 1, 5000, 0, "none"},
      {"stage 3 no boss", 3, 5000, -1, "none"},
      {"stage 4 form 3", 4, 5000, 3, "まんげきょう"},
      {"stage 6 before 10000: the mid-boss", 6, 9999, 2, "崩落する螺旋"},
      {"stage 6 before 10000 without a boss", 6, 100, -1, "崩落する螺旋"},
      {"stage 6 from 10000", 6, 10000, 2, "鬼哭啾啾"},
      {"stage 6 from 10000, form 0", 6, 10000, 0, "none"},
  };
  for (const Row& row : rows) {
    Clear();
    StageNumber = row.stage;
    StageFrame = row.stageFrame;
    if (row.boss >= 0) {
      switch (row.stage) {
        case 1: new Boss(nullptr, row.boss); break;
        case 3: new ThirdBoss(nullptr, row.boss); break;
        case 4: new FourthBoss(nullptr, row.boss); break;
        case 6: new SixthBoss(nullptr, row.boss); break;
        default: break;
      }
    }
    EXPECT_EQ(TitleOf(CutInNames()), row.title) << row.name;
  }
}

TEST_F(CutInBosses, TheFinalBattlesPictureIsThatOfTheLastSixthBossInTheList) {
  StageNumber = 6;
  StageFrame = 12000;
  SceneId = kSceneBossBattle;
  EXPECT_EQ(CutInPictureSet(), kCutInSixthBoss) << "no boss";
  new SixthBoss(nullptr, 3);
  EXPECT_EQ(CutInPictureSet(), kCutInFinalForm);
  new SixthBoss(nullptr, 10);
  EXPECT_EQ(CutInPictureSet(), kCutInSixthBoss) << "a small copy last";
  EXPECT_EQ(TitleOf(CutInNames()), "黄昏風景") << "the names of the first, form 3";
  Clear();
  new SixthBoss(nullptr, 10);
  new SixthBoss(nullptr, 3);
  EXPECT_EQ(CutInPictureSet(), kCutInFinalForm);
  EXPECT_EQ(TitleOf(CutInNames()), "黄昏風景") << "a small copy first: the names of form 3 behind it";
  SceneId = kSceneStagePlay;
  EXPECT_EQ(CutInPictureSet(), kCutInStage) << "the mid-boss's, outside the final battle";
  StageNumber = 2;
  SceneId = kSceneBossBattle;
  EXPECT_EQ(CutInPictureSet(), kCutInStage);
}

// The picture as pixels: the four quarters of the stage set, the bars, and a
// paused frame that repeats the last one.
class CutInPicture : public render_test::RenderDeviceTest {
 protected:
  void SetUp() override {
    RenderDeviceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    UsePointSampling();
    constexpr uint32_t kQuarters[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
    for (int set = 1; set <= 4; ++set) {
      for (int q = 1; q <= 4; ++q) {
        const uint32_t shade = set == kCutInTwin ? 0xFF7F7F7Fu : 0xFFFFFFFFu;
        BossCutInTextures.slot[(set - 1) * 4 + q - 1] = SolidTexture(kQuarters[q - 1] & shade);
      }
    }
    StageNumber = 1;
    StageFrame = 5000;
    SceneId = kSceneBossBattle;
    Paused = 0;
    ClearOverlayPictures();
  }
  void TearDown() override {
    for (gfx::Texture*& slot : BossCutInTextures.slot) slot = nullptr;
    Paused = 0;
    CutInTimer = 0;
    ClearOverlayPictures();
    RenderDeviceTest::TearDown();
  }
  gfx::Image Frame() {
    StepBossCutIn();
    Clear(0xFF808080u);
    DrawBossCutIn(device_, quad_);
    return Read();
  }
};

// The colour channels of a pixel (the frame's alpha after blending is not what the screen shows).
::testing::AssertionResult Rgb(const gfx::Image& image, int x, int y, uint32_t rgb, int tolerance = 2) {
  return render_test::Near(render_test::PixelAt(image, x, y) | 0xFF000000u, rgb | 0xFF000000u, tolerance);
}

TEST_F(CutInPicture, AtRestTheQuartersMeetAtTheCentreBetweenTheBarsAndAPausedFrameRepeats) {
  CutInTimer = 128;
  // Frame 0: the zoomed portrait covers the screen, the bars not yet there.
  const gfx::Image first = Frame();
  EXPECT_TRUE(Rgb(first, 5, 100, 0xFF0000u)) << "bars alpha 0 at z 64";
  EXPECT_TRUE(Rgb(first, 635, 470, 0xFFFF00u));
  for (int n = 1; n < 64; ++n) Frame();
  // Frame 64: at rest in full colour.
  const gfx::Image rest = Frame();
  EXPECT_TRUE(Rgb(rest, 200, 100, 0xFF0000u));
  EXPECT_TRUE(Rgb(rest, 400, 100, 0x00FF00u));
  EXPECT_TRUE(Rgb(rest, 200, 400, 0x0000FFu));
  EXPECT_TRUE(Rgb(rest, 400, 400, 0xFFFF00u));
  EXPECT_TRUE(Rgb(rest, 10, 240, 0x000000u)) << "the left bar";
  EXPECT_TRUE(Rgb(rest, 630, 240, 0x000000u)) << "the right bar";
  // Ten frames on the portrait has darkened; paused, it stays as it is.
  for (int n = 0; n < 9; ++n) Frame();
  const gfx::Image before = Frame();
  Paused = 1;
  const gfx::Image paused1 = Frame();
  const gfx::Image paused2 = Frame();
  EXPECT_EQ(paused1.bgra, before.bgra) << "the first paused frame repeats the last one";
  EXPECT_EQ(paused2.bgra, before.bgra);
  Paused = 0;
  EXPECT_NE(Frame().bgra, before.bgra) << "and the fade goes on";
}

TEST_F(CutInPicture, StageFoursTwinsSlideAcrossEachOtherAndRestSideBySide) {
  StageNumber = 4;
  CutInTimer = 128;
  Clear(0xFF000000u);
  StepBossCutIn();
  DrawBossCutIn(device_, quad_);
  const gfx::Image first = Read();
  // At z 64 both twins' columns lie off the screen and the bars are clear: the
  // background alone, in 0xAA, 0x66 and 0x33 over black (170, then 204, then 214).
  EXPECT_TRUE(Rgb(first, 200, 100, 0xD60000u, 3));
  EXPECT_TRUE(Rgb(first, 10, 100, 0xD60000u, 3));
  for (int n = 1; n < 64; ++n) Frame();
  const gfx::Image rest = Frame();
  EXPECT_TRUE(Rgb(rest, 200, 100, 0x7F0000u)) << "left column, upper picture";
  EXPECT_TRUE(Rgb(rest, 200, 400, 0x007F00u)) << "left column, lower picture";
  EXPECT_TRUE(Rgb(rest, 400, 100, 0x00007Fu)) << "right column, upper picture";
  EXPECT_TRUE(Rgb(rest, 400, 400, 0x7F7F00u)) << "right column, lower picture";
}

}  // namespace
