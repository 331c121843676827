// What the player's progress opens in the menus: by the stage reached, the
// practice reward (card 52), replay files and the completed cards, the rows
// the cursor walks, the rows drawn grey, the practice stages and difficulties
// offered and the boss-start toggle. The screens are drawn on the headless
// device with plain pictures (white rows on black, a see-through square), so
// a row's pixel tells whether it is shown, grey or tinted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "frontend/frontend_draws.h"
#include "frontend/frontend_steps.h"
#include "frontend/menu_state.h"
#include "input/input_state.h"
#include "input/key_handlers.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "render/render_fixture.h"
#include "save/saved_values.h"
#include "stage/stage_state.h"

namespace render_test {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kGrey = 0xFFAAAAAAu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kPink = 0xFFFF3366u;

struct Progress {
  const char* label;
  int highestStage;
  int practiceUnlocked;
  int replayFiles;
  std::vector<int> cards;
  // Expected:
  std::vector<int> menuDowns;        // the title menu's cursor after each press down from row 0
  bool practiceGrey;
  std::vector<int> extrasDowns;      // the extras sub-menu's cursor, down from row 0
  bool replayGrey;
  std::vector<int> difficultyDowns;  // the difficulty cursor, down from Page
  bool queenShown;
  bool kingShown;
  bool bossStartToggles;
};

const Progress kProgress[] = {
    {"a new player", 0, 0, 0, {}, {1, 3, 4, 5, 0, 1}, true, {2, 0, 2}, true, {1, 0, 1}, false, false, false},
    {"a stage reached, no practice card", 2, 0, 0, {}, {1, 3, 4, 5, 0, 1}, true, {2, 0}, true, {1, 0}, false,
     false, false},
    {"the practice card, no stage", 0, 1, 0, {}, {1, 3, 4, 5, 0}, true, {2, 0}, true, {1, 0}, false, false, false},
    {"practice open", 2, 1, 0, {}, {1, 2, 3, 4, 5, 0}, false, {2, 0}, true, {1, 0}, false, false, false},
    {"a replay file", 0, 0, 1, {}, {1, 3}, true, {1, 2, 0}, false, {1, 0}, false, false, false},
    {"a Queen card", 1, 0, 0, {17}, {1, 3}, true, {2, 0}, true, {1, 2, 0, 1}, true, false, false},
    {"a King card and no Queen card", 1, 0, 0, {35}, {1, 3}, true, {2, 0}, true, {1, 2, 3, 0}, false, true, false},
    {"the boss-start card", 3, 1, 0, {38}, {1, 2}, false, {2, 0}, true, {1, 0}, false, false, true},
    {"everything", 6, 1, 1, {2, 9, 38}, {1, 2, 3, 4, 5, 0}, false, {1, 2, 0}, false, {1, 2, 3, 0}, true, true, true},
};

class ProgressTest : public RenderDeviceTest {
 protected:
  void SetUp() override {
    RenderDeviceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    gfx::Texture* white = SolidTexture(kWhite);
    gfx::Texture* black = SolidTexture(kBlack);
    gfx::Texture* clear = SolidTexture(0x00000000u);
    for (gfx::Texture*& slot : TitleMenuTextures.slot) slot = white;
    for (gfx::Texture*& slot : DifficultyTextures.slot) slot = white;
    for (gfx::Texture*& slot : TitleBackgroundTextures.slot) slot = black;
    TitleEffectTexture = clear;
    for (gfx::Texture*& slot : StandTextures.slot) slot = clear;
    for (gfx::Texture*& slot : PopupWindowTextures.slot) slot = clear;
  }
  void TearDown() override {
    for (gfx::Texture*& slot : TitleMenuTextures.slot) slot = nullptr;
    for (gfx::Texture*& slot : DifficultyTextures.slot) slot = nullptr;
    for (gfx::Texture*& slot : TitleBackgroundTextures.slot) slot = nullptr;
    TitleEffectTexture = nullptr;
    for (gfx::Texture*& slot : StandTextures.slot) slot = nullptr;
    for (gfx::Texture*& slot : PopupWindowTextures.slot) slot = nullptr;
    RenderDeviceTest::TearDown();
  }

  static void Given(const Progress& p) {
    ResetInputState(kSceneIdle);
    SoundEffectsOff = 1;
    HighestStage = p.highestStage;
    PracticeUnlocked = p.practiceUnlocked;
    ReplayFilesPresent = p.replayFiles;
    StartAtBoss = 0;
    for (MinorArcanaRecord& card : MinorArcanaTable.records) card.completed = 0;
    for (int card : p.cards) MinorArcanaTable.records[card].completed = 1;
    FrontEndView = FrontEndShown{};
  }
  // The scene as a plain store enters it, its rows up and still.
  static void Show(int scene, int cursor) {
    SceneId = scene;
    SceneCursor = cursor;
    SceneFrame = 60;
    MenuAnimation = 51.0f;
  }
  static std::vector<int> Downs(size_t count) {
    std::vector<int> path;
    for (size_t k = 0; k < count; ++k) {
      OnDown();
      path.push_back(SceneCursor);
    }
    return path;
  }
  uint32_t PixelOf(void (*draw)(gfx::Device*, gfx::VertexBuffer*), int x, int y) {
    Clear(kBlack);
    draw(device_, quad_);
    return PixelAt(Read(), x, y);
  }
};

TEST_F(ProgressTest, OpensTheRowsTheCardsAndStagesReachedAllow) {
  for (const Progress& p : kProgress) {
    SCOPED_TRACE(p.label);
    Given(p);

    Show(kSceneTitleMenu, 0);
    EXPECT_EQ(Downs(p.menuDowns.size()), p.menuDowns);
    Show(kSceneTitleMenu, 0);
    EXPECT_TRUE(Near(PixelOf(DrawTitleMenu, 320, 208), p.practiceGrey ? kGrey : kWhite)) << "the practice row";

    Show(kSceneExtrasMenu, 0);
    EXPECT_EQ(Downs(p.extrasDowns.size()), p.extrasDowns);
    Show(kSceneExtrasMenu, 0);
    EXPECT_TRUE(Near(PixelOf(DrawTitleMenu, 520, 272), p.replayGrey ? kGrey : kWhite)) << "the replay row";

    if (!p.practiceGrey) {
      // One stage row per stage reached; the cursor wraps within them.
      Show(kScenePracticeMenu, 0);
      for (int k = 0; k < 6; ++k) {
        const uint32_t pixel = PixelOf(DrawTitleMenu, 520, 197 + 45 * k);
        EXPECT_EQ(Near(pixel, kWhite), k < p.highestStage) << "stage row " << k + 1;
      }
      std::vector<int> wrap;
      for (int k = 1; k <= p.highestStage; ++k) wrap.push_back(k % p.highestStage);
      EXPECT_EQ(Downs(wrap.size()), wrap);
      // Code 3 starts at the boss once the rows are up, and tints them.
      Show(kScenePracticeMenu, 0);
      uint8_t code = 3;
      OnButton(&code);
      EXPECT_EQ(StartAtBoss, p.bossStartToggles ? 1 : 0);
      EXPECT_TRUE(Near(PixelOf(DrawTitleMenu, 520, 197), StartAtBoss != 0 ? kPink : kWhite)) << "the tint";
      OnButton(&code);
      EXPECT_EQ(StartAtBoss, 0) << "and back";
    }

    // The difficulty select, idle: the rows offered by the cards.
    SceneId = kSceneDifficultySelect;
    DifficultySelectState = 3;
    SceneTimer = 80;
    SceneCursor = 0;
    EXPECT_EQ(Downs(p.difficultyDowns.size()), p.difficultyDowns);
    SceneCursor = 0;
    EXPECT_TRUE(Near(PixelOf(DrawDifficultySelect, 450, 140), kWhite)) << "Knight";
    EXPECT_EQ(Near(PixelOf(DrawDifficultySelect, 450, 210), kWhite), p.queenShown) << "Queen";
    EXPECT_EQ(Near(PixelOf(DrawDifficultySelect, 450, 280), kWhite), p.kingShown) << "King";
  }
}

TEST_F(ProgressTest, ALockedQueenRowShowsOnlyUnderTheCursorOnceTheScreenIsIdle) {
  Given(kProgress[6]);  // a King card, no Queen card
  ThePlayer.heroine = kVeskara;
  SceneId = kSceneDifficultySelect;
  SceneCursor = 2;
  struct Row {
    int state, timer;
    bool shown;
  };
  for (const Row row : {Row{1, 20, false}, Row{2, 60, false}, Row{3, 80, true}, Row{4, 85, true}}) {
    DifficultySelectState = row.state;
    SceneTimer = row.timer;
    EXPECT_EQ(Near(PixelOf(DrawDifficultySelect, 450, 210), kWhite), row.shown) << "state " << row.state;
  }
  SceneCursor = 3;
  DifficultySelectState = 3;
  EXPECT_FALSE(Near(PixelOf(DrawDifficultySelect, 450, 210), kWhite)) << "gone when the cursor moves on";
}

}  // namespace
}  // namespace render_test
