// The editor as a developers' build runs it: the game started headless in
// edit mode, in the record editor with the edit tables made and the heroine
// parameters in editor units; the three screens drawn by the game's own frame
// draw and read back as pixels (the selected row in red, the linked colour,
// hidden rows, the spawn list's rows, a button row that no pad button gives);
// the menu's quit, which saves nothing.
//
// The README's editor pictures (docs/editor_*.png) are the reference frames,
// compared on llvmpipe within a tolerance; with LUME_SCREENSHOT_DIR set the
// frames are written there instead (how they are refreshed, on purpose).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/scene.h"
#include "editor/edit_commands.h"
#include "editor/edit_state.h"
#include "editor/editor_draws.h"
#include "enemy/enemy_record.h"
#include "input/pad_map.h"
#include "platform/gfx.h"
#include "player/hero_parameters.h"
#include "player/player_record.h"
#include "render/render_fixture.h"
#include "stage/edit_play.h"
#include "stage/stage_state.h"
#include "support/headless_game.h"
#include "support/picture_fixtures.h"
#include "support/reference_pictures.h"

namespace render_test {
namespace {
namespace fs = std::filesystem;

// Lit pixels of a rectangle by their colour: red text, white text, the
// linked pale yellow (blue well below red and green), anything lit.
struct Lit {
  int red = 0;
  int white = 0;
  int yellow = 0;
  int any = 0;
  int top = 480;
  int bottom = -1;
};
Lit Count(const gfx::Image& image, int left, int top, int right, int bottom) {
  Lit lit;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const uint32_t p = PixelAt(image, x, y);
      const int r = Channel(p, 16);
      const int g = Channel(p, 8);
      const int b = Channel(p, 0);
      if (r < 120 && g < 120 && b < 120) continue;
      ++lit.any;
      lit.top = std::min(lit.top, y);
      lit.bottom = std::max(lit.bottom, y);
      if (r > 150 && g < r / 3 && b < r / 3) ++lit.red;
      if (r > 150 && g > r * 9 / 10 && b > r * 19 / 20) ++lit.white;
      if (r > 150 && g > r * 9 / 10 && b < r * 4 / 5 && b > r / 2) ++lit.yellow;
    }
  }
  return lit;
}

class EditorScreens : public GamePictures {
 protected:
  HeadlessOptions Options() const override {
    HeadlessOptions options;
    options.editMode = true;
    return options;
  }

  // The next frame, drawn.
  gfx::Image Frame() {
    game_->RunFrames(1);
    return reference_pictures::ReadFrame();
  }

  // A few enemies of every type placed for the spawn list.
  static void PlaceEnemies(int count) {
    for (int i = 0; i < count; ++i) {
      Enemy& record = EditEnemyTable[i];
      record.Reset();
      record.type = static_cast<int8_t>(i % 6);
      record.spawnFrame = 60 + 45 * i;
      record.startX = static_cast<float>(40 + (i * 73) % 560);
      record.startY = static_cast<float>(i % 3 == 0 ? -20 : 30 + (i * 29) % 200);
    }
    EditPlaceFirst = 1;
    EditPlaceCount = static_cast<int16_t>(count);
    PlaceEditData();
  }
};

TEST_F(EditorScreens, AnEditBuildStartsInTheRecordEditorWithItsTables) {
  EXPECT_EQ(SceneId, kSceneEditEnemy);
  EXPECT_EQ(EditMode, 1);
  ASSERT_NE(EditEnemyTable, nullptr);
  ASSERT_NE(EditEnemyPool, nullptr);
  EXPECT_EQ(StageEnemyTableCapacity, kEditEnemyPoolSize);
  EXPECT_EQ(EditEnemyTable[219].spawnFrame, 1);
  // The tile positions count from 1.
  EXPECT_EQ(NearTileIndex, 1);
  EXPECT_EQ(MiddleTileIndex, 1);
  EXPECT_EQ(FarTileIndex, 1);
  // World creation put the heroine parameters into editor units.
  for (const int row : {kParamShotAngle, kParamNormalSpeed}) {
    EXPECT_FLOAT_EQ(EditHeroParameters[3 * row].asFloat, HeroParameterTable[3 * row].asFloat * 10.0f) << row;
  }
  EXPECT_FLOAT_EQ(EditHeroParameters[3 * kParamArsRecovery].asFloat,
                  HeroParameterTable[3 * kParamArsRecovery].asFloat * 1000.0f);
  game_->RunFrames(3);
  EXPECT_EQ(SceneId, kSceneEditEnemy);
  EXPECT_EQ(game_->Quit(), 0);
}

TEST(EditSwitch, AnOrdinaryStartClearsIt) {
  EditMode = 1;
  HeadlessGame game;
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  EXPECT_EQ(EditMode, 0);
  EXPECT_EQ(SceneId, kSceneLogo);
  EXPECT_EQ(EditEnemyTable, nullptr);
  EXPECT_EQ(game.Quit(), 0);
}

TEST_F(EditorScreens, TheRecordEditorShowsItsRowsCursorAndLinkColour) {
  Enemy& record = EditEnemyTable[EditRecordIndex];
  record.spawnFrame = 1200;
  record.size = 15;
  record.startX = -120;
  record.startY = 40;
  record.durability = 350;
  record.score = 500;
  record.manaDrop = 2.5f;
  record.colour = 3;
  record.returnFire = 0;
  record.phases[0].speed = 250;
  record.phases[0].moveKind[0] = 0;
  record.phases[0].moveA[0] = 80;
  record.phases[0].moveP[0] = 4500;
  record.phases[0].targetMode = 2;
  SceneMode = 1;
  SceneCursor = 5;
  const gfx::Image plain = Frame();
  CheckPicture(plain, "editor_records");
  const Lit selected = Count(plain, 20, 130, 100, 150);  // row 5, "耐久力"
  EXPECT_GT(selected.red, 20);
  EXPECT_EQ(selected.white, 0);
  const Lit other = Count(plain, 20, 150, 100, 170);  // row 6
  EXPECT_GT(other.white, 20);
  EXPECT_EQ(other.red, 0);
  EXPECT_EQ(Count(plain, 20, 390, 205, 410).any, 0) << "row 18 is hidden without return fire";
  EXPECT_EQ(Count(plain, 225, 390, 395, 430).any, 0) << "rows 18 and 19 hidden while the phase aims at the heroine";
  EXPECT_GT(Count(plain, 225, 270, 395, 290).any, 20) << "row 12, the curve's radius, shown";
  EXPECT_GT(Count(plain, 435, 430, 560, 470).any, 20) << "the last commands";

  EditEnemyTable[EditRecordIndex].returnFire = 2;
  EditLinkCount = -3;
  const gfx::Image linked = Frame();
  EXPECT_GT(Count(linked, 20, 390, 205, 410).any, 20) << "row 18 shown with return fire";
  const Lit pale = Count(linked, 20, 150, 100, 170);
  EXPECT_GT(pale.yellow, 20) << "unselected text turns pale yellow while edits are linked";
  EXPECT_EQ(pale.white, 0);
  EXPECT_GT(Count(linked, 20, 130, 100, 150).red, 20) << "the selected row stays red";
  EXPECT_GT(Count(plain, 20, 150, 100, 170).white, 20) << "and white again at link 0";
  EXPECT_EQ(game_->Quit(), 0);
}

TEST_F(EditorScreens, TheRegisterScreenShowsTheSpawnListAndThePanel) {
  PlaceEnemies(25);
  ChangeScene(kSceneEditList, 2, 1);
  EditListFocus = 0;
  const gfx::Image list = Frame();
  CheckPicture(list, "editor_spawn_list");
  EXPECT_GT(Count(list, 20, 450, 520, 470).any, 40) << "twenty rows from y 70";
  EXPECT_GT(Count(list, 20, 90, 520, 110).red, 40) << "the row of the cursor";
  EXPECT_EQ(Count(list, 20, 70, 520, 90).red, 0);
  SceneMode = 2;
  EXPECT_EQ(Count(Frame(), 20, 70, 520, 470).red, 0) << "no list row is red while the menu is selected";

  EditListFocus = 1;
  SceneMode = 2;
  SceneCursor = 1;
  const gfx::Image panel = Frame();
  CheckPicture(panel, "editor_parameters");
  EXPECT_GT(Count(panel, 510, 50, 560, 70).red, 20) << "the menu's first entry";
  EXPECT_GT(Count(panel, 20, 70, 220, 90).white, 20) << "the shot power row";
  EXPECT_EQ(Count(panel, 20, 50, 640, 470).red, Count(panel, 510, 50, 640, 70).red) << "one red row";
  EXPECT_EQ(game_->Quit(), 0);
}

TEST_F(EditorScreens, TheButtonScreenShowsEachCodesPadButton) {
  ChangeScene(kSceneEditButtons, 1, 0);
  for (int k = 0; k < 16; ++k) PadButtonMap.edit[k] = static_cast<uint8_t>(k + 1);
  PadButtonMap.edit[3] = 12;  // code 4 is given by no pad button
  PadButtonMap.edit[13] = 6;  // code 6 by buttons 6 and 14: the screen shows 14
  EXPECT_EQ(PadButtonShownFor(4), 0);
  EXPECT_EQ(PadButtonShownFor(6), 14);
  EXPECT_EQ(PadButtonShownFor(1), 1);
  SceneCursor = 3;
  const gfx::Image image = Frame();
  CheckPicture(image, "editor_buttons");
  EXPECT_GT(Count(image, 110, 100, 290, 140).red, 40) << "row 3 selected";
  const Lit none = Count(image, 450, 140, 530, 180);  // row 4's number
  const Lit digits = Count(image, 450, 180, 530, 220);  // row 5's "05"
  ASSERT_GT(none.any, 10) << "a row with no pad button shows two dashes";
  EXPECT_LT(none.bottom - none.top, 10) << "dashes, not digits";
  EXPECT_GT(digits.bottom - digits.top, 20);
  EXPECT_GT(Count(image, 250, 420, 330, 460).white, 20) << "the exit row";
  EXPECT_EQ(game_->Quit(), 0);
}

TEST_F(EditorScreens, TheMenusQuitEndsTheProgramAndSavesNothing) {
  ChangeScene(kSceneEditList, 10, 2);
  RunEditMenuEntry();
  int exitCode = -1;
  EXPECT_TRUE(game_->RunUntilQuit(10, exitCode));
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(fs::exists(game_->Folder().File("system/system.bin")));
}
}  // namespace
}  // namespace render_test
