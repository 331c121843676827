// Stage play drawn through the real draw path: each stage is played headless
// by a scripted heroine (who moves and shoots, kept alive) with the data set's
// pictures and tables, to a frame with enemies, bullets and items on the
// field; that frame is drawn by RenderFrame as the game draws it. The tests
// check what a player must see (the scenery, the score digits, the play field
// changing from frame to frame) and that drawing changes no play: a run drawn
// every frame ends with the same state hash as the same run never drawn.
//
// On llvmpipe each pictured frame is also compared with the committed
// reference, the README's screenshot of its stage. With LUME_SCREENSHOT_DIR
// set, the frames are written there instead as stage1.png .. stage6.png (how
// the screenshots are refreshed, on purpose).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/scene.h"
#include "assets/asset_sets.h"
#include "assets/pack_access.h"
#include "assets/release.h"
#include "input/key_maps.h"
#include "platform/gfx.h"
#include "platform/pack.h"
#include "platform/png.h"
#include "platform/window.h"
#include "player/player_record.h"
#include "render/frame_draw.h"
#include "render/render_device.h"
#include "render/reference_pictures.h"
#include "render/render_fixture.h"
#include "render/shared_quad.h"
#include "stage/stage_state.h"
#include "stage/state_hash.h"
#include "stage/task_lists.h"
#include "support/game_folder.h"
#include "support/stage_runner.h"

namespace {
namespace fs = std::filesystem;
namespace gfx = platform::gfx;
using render_test::PixelAt;

using reference_pictures::FarFromReference;
using reference_pictures::OnReferenceRenderer;
const std::string& kScreenshotDir = reference_pictures::ScreenshotDir();

// The heroine weaves up and down the left part of the field and shoots.
void Script(int frame, ScriptedKeys& keys) {
  keys.ReleaseAll();
  keys.Hold(dik::kZ);
  const int phase = frame % 240;
  if (phase < 60) keys.Hold(dik::kUp);
  if (phase >= 120 && phase < 180) keys.Hold(dik::kDown);
  if (frame < 90 || (frame % 400 > 340)) keys.Hold(dik::kRight);
  if (frame % 400 > 200 && frame % 400 < 230) keys.Hold(dik::kLeft);
}

int Count(TaskList* list) { return list != nullptr ? list->LiveCount() : 0; }
int Enemies() {
  return Count(EnemyTypeAList) + Count(EnemyTypeBList) + Count(EnemyTypeCList) + Count(EnemyTypeDList) +
         Count(EnemyTypeEList) + Count(EnemyTypeFList);
}
int Bullets() {
  return Count(EBulletTypeAList) + Count(EBulletTypeBList) + Count(EBulletTypeCList) + Count(EBulletTypeDList) +
         Count(EBulletTypeEList);
}
int Items() {
  return Count(ItemPointList) + Count(ItemManaOneList) + Count(ItemManaTenList) + Count(ItemArcanaList) +
         Count(ItemArcanaPieceList);
}

struct StageShot {
  int stage;
  int heroine;
  int card;
  int from;  // the frames that may be pictured
  int to;
};
constexpr StageShot kShots[] = {{1, kVeskara, kCorrect, 700, 3100}, {2, kLapis, kReverse, 700, 3100},
                                {3, kThorez, kCorrect, 700, 3100},  {4, kVeskara, kReverse, 900, 3300},
                                {5, kLapis, kCorrect, 700, 3100},   {6, kThorez, kReverse, 300, 1100}};

class StageFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    runner_ = std::make_unique<StageRunner>();
    LinkDataSet();
    ASSERT_TRUE(LoadPackSettings());
    Windowed = 1;
    VSync = 0;
    WindowActive = 1;
    platform::RequestHeadlessDrivers("offscreen", "dummy");
    ASSERT_TRUE(platform::InitVideo());
    ASSERT_TRUE(platform::CreateGameWindow("stage frames", 640, 480, true));
    if (CreateRenderDevice(&context_) < 0) GTEST_SKIP() << "no drawing device here: " << gfx::LastDeviceError();
    ASSERT_EQ(CreateRenderBuffers(&context_, &resources_), 0);
    CreateSharedQuad();
    ApplyStandardRenderStates(context_.device);
  }
  void TearDown() override {
    ReleaseStageResources();
    ReleaseRenderBuffers(&resources_);
    ReleaseRenderDevice(&context_);
    platform::DestroyGameWindow();
    runner_.reset();
  }

  // The runner's game folder with the data set's pictures and tables: its own
  // "./data" (the runner writes the stage enemy file into it) holding links to
  // every picture folder, "./data2" linked, the stage tables copied.
  static void LinkDataSet() {
    const fs::path built(BuiltGameFolder());
    fs::create_directories("data");
    for (const fs::directory_entry& entry : fs::directory_iterator(built / "data")) {
      if (entry.path().filename() == "enemydata") continue;
      fs::create_directory_symlink(entry.path(), fs::path("data") / entry.path().filename());
    }
    if (fs::exists(built / "data2")) fs::create_directory_symlink(built / "data2", "data2");
    fs::copy_file(built / "system/stage.bin", "system/stage.bin", fs::copy_options::overwrite_existing);
    platform::pack::Settings settings;
    platform::pack::ReadSettingsFile((built / "pack.cfg").string(), settings);
    settings.form = platform::pack::Form::Folder;
    platform::pack::WriteSettingsFile("pack.cfg", settings);
  }

  void Start(const StageShot& shot) {
    StageRunSpec spec;
    spec.stage = shot.stage;
    spec.heroine = shot.heroine;
    spec.cardPosition = shot.card;
    spec.gameSeed = 4000u + static_cast<uint32_t>(shot.stage);
    runner_->Start(spec);
  }

  // One play frame with the heroine kept alive.
  uint64_t Play(int frame) {
    Script(frame, runner_->Keys());
    ThePlayer.hp = 1e9f;
    return runner_->Frame();
  }

  gfx::Image Draw() {
    RenderFrame(&context_, &resources_);
    gfx::Image image;
    EXPECT_TRUE(ReadFramePixels(image));
    return image;
  }

  std::unique_ptr<StageRunner> runner_;
  RenderContext context_;
  RenderResources resources_;
};

// Distinct colours among the pixels of a rectangle (sampled every 4 px).
int Colours(const gfx::Image& image, int left, int top, int right, int bottom) {
  std::vector<uint32_t> seen;
  for (int y = top; y < bottom; y += 4) {
    for (int x = left; x < right; x += 4) {
      const uint32_t p = PixelAt(image, x, y) >> 4 & 0x0F0F0F;  // coarse, so shading noise does not count
      if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
    }
  }
  return static_cast<int>(seen.size());
}

int Differing(const gfx::Image& a, const gfx::Image& b) {
  int count = 0;
  for (int y = 0; y < 480; y += 2) {
    for (int x = 0; x < 640; x += 2) count += PixelAt(a, x, y) != PixelAt(b, x, y) ? 1 : 0;
  }
  return count;
}

TEST_F(StageFrames, EachStageShowsItsSceneryObjectsAndScoreMidPlay) {
  for (const StageShot& shot : kShots) {
    const std::string name = "stage " + std::to_string(shot.stage);
    // The busiest frame of a stretch of play (enemies, bullets and items on
    // the field), found in a first run and reached again by the same run.
    Start(shot);
    LoadStgTextures();
    int best = shot.from;
    int bestScore = -1;
    for (int frame = 0; frame < shot.to; ++frame) {
      Play(frame);
      const int score = std::min(Enemies(), 4) * 4 + std::min(Bullets(), 20) + std::min(Items(), 4) * 4;
      if (frame >= shot.from && score > bestScore) {
        best = frame;
        bestScore = score;
      }
    }
    ReleaseStageResources();
    Start(shot);
    LoadStgTextures();
    int frame = 0;
    while (frame <= best) Play(frame++);
    EXPECT_GE(Enemies(), 1) << name;
    EXPECT_GE(Bullets(), 3) << name;
    // The picture shows an ordinary life gauge, not the one held up for the run.
    ThePlayer.hp = 80.0f;
    const gfx::Image image = Draw();
    ASSERT_EQ(image.width, 640u);
    if (kScreenshotDir.empty() && OnReferenceRenderer()) {
      // Within 1% of the reference: the same run draws the same frame.
      const std::string reference = std::string(LUME_SOURCE_DIR) + "/docs/stage" + std::to_string(shot.stage) + ".png";
      const int far = FarFromReference(image, reference);
      EXPECT_GE(far, 0) << name << ": no reference picture " << reference;
      EXPECT_LT(far, 640 * 480 / 100) << name << ": pixels far from " << reference;
    }
    if (!kScreenshotDir.empty()) {
      fs::create_directories(kScreenshotDir);
      const std::string path = kScreenshotDir + "/stage" + std::to_string(shot.stage) + ".png";
      EXPECT_TRUE(SaveFramePng(path.c_str())) << path;
    }
    // Scenery everywhere below the display: many colours in each quarter of the field.
    EXPECT_GT(Colours(image, 0, 100, 320, 290), 4) << name;
    EXPECT_GT(Colours(image, 320, 100, 640, 290), 4) << name;
    EXPECT_GT(Colours(image, 0, 290, 320, 480), 4) << name;
    EXPECT_GT(Colours(image, 320, 290, 640, 480), 4) << name;
    // The score rows (x 448..636, y 0..56) carry digits.
    EXPECT_GT(Colours(image, 448, 0, 636, 56), 3) << name;
    // A few frames later the field has moved on.
    for (int k = 0; k < 20; ++k) Play(frame++);
    ThePlayer.hp = 80.0f;
    EXPECT_GT(Differing(image, Draw()), 2000) << name;
    ReleaseStageResources();
  }
}

// One stage a case, so the stages run side by side.
class DrawnAndUndrawn : public StageFrames, public ::testing::WithParamInterface<int> {};

// 900 frames reach the first kills, items and warps of every stage, all drawn.
// Under the sanitizers the software rasteriser takes about a third of a
// second a frame, so there only the last 90 are drawn: that build looks for
// memory faults in the draws, the plain build for the determinism.
constexpr int kComparedFrames = 900;
#if defined(__SANITIZE_ADDRESS__)
constexpr int kFirstDrawnFrame = kComparedFrames - 90;
#else
constexpr int kFirstDrawnFrame = 0;
#endif

TEST_P(DrawnAndUndrawn, ARunDrawnEveryFrameEndsAsTheSameRunNeverDrawn) {
  const StageShot& shot = kShots[GetParam()];
  Start(shot);
  LoadStgTextures();
  std::vector<uint64_t> drawn;
  for (int frame = 0; frame < kComparedFrames; ++frame) {
    drawn.push_back(Play(frame));
    if (frame >= kFirstDrawnFrame) RenderFrame(&context_, &resources_);
  }
  // The same run with the pictures loaded as before (the game always has
  // them), never drawn.
  ReleaseStageResources();
  Start(shot);
  LoadStgTextures();
  std::vector<uint64_t> undrawn;
  for (int frame = 0; frame < kComparedFrames; ++frame) undrawn.push_back(Play(frame));
  ASSERT_EQ(drawn.size(), undrawn.size());
  int first = -1;
  for (size_t i = 0; i < drawn.size() && first < 0; ++i) first = drawn[i] != undrawn[i] ? static_cast<int>(i) : -1;
  EXPECT_EQ(first, -1) << "the first frame that differs";
  EXPECT_GT(Enemies() + Bullets(), 0) << "the run had something to draw";
}

INSTANTIATE_TEST_SUITE_P(Stages, DrawnAndUndrawn, ::testing::Values(0, 2, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Stage" + std::to_string(kShots[info.param].stage);
                         });
}  // namespace
