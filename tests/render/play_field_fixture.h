// Stage play drawn through the game's real frame draw, headless: a stage
// runner in a game folder that links the data set's pictures, the render
// device on SDL's offscreen driver, and the helpers that compare a frame
// with its reference picture in docs/ (or write it there, with
// LUME_SCREENSHOT_DIR set: the README's screenshot command).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/app_state.h"
#include "assets/asset_sets.h"
#include "assets/pack_access.h"
#include "assets/release.h"
#include "platform/gfx.h"
#include "platform/pack.h"
#include "platform/png.h"
#include "platform/window.h"
#include "render/frame_draw.h"
#include "render/render_device.h"
#include "render/shared_quad.h"
#include "save/environment_file.h"
#include "support/game_folder.h"
#include "support/stage_runner.h"
#include "support/text_contrast.h"

namespace play_field {

namespace fs = std::filesystem;
namespace gfx = platform::gfx;

// Where pictures go when they are refreshed: LUME_SCREENSHOT_DIR, taken from
// the folder the tests were started in.
inline std::string ScreenshotDir() {
  const char* dir = std::getenv("LUME_SCREENSHOT_DIR");
  if (dir == nullptr || *dir == '\0') return std::string();
  return fs::path(dir).is_absolute() ? std::string(dir) : (fs::path(TestStartFolder()) / dir).string();
}

// The references are compared only on the renderer that made them.
inline bool OnReferenceRenderer() { return std::string(gfx::RendererName()).rfind("llvmpipe", 0) == 0; }

// Pixels far (a channel more than 32 apart) from the picture at `path`; -1 when it cannot be read.
inline int FarFromReference(const gfx::Image& image, const std::string& path) {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> reference;
  if (!platform::ReadPng(path, width, height, reference) || width != image.width || height != image.height) return -1;
  int far = 0;
  for (size_t p = 0; p + 3 < reference.size(); p += 4) {
    bool off = false;
    for (size_t c = 0; c < 3; ++c) off = off || std::abs(int{image.bgra[p + c]} - int{reference[p + c]}) > 32;
    far += off ? 1 : 0;
  }
  return far;
}

// Compares `image` with docs/`name` (within 1%, on the reference renderer),
// or writes the frame there when the screenshots are being refreshed; either
// way its texts must read against what lies behind them (`draw` draws the
// frame again).
inline void CheckOrSave(const gfx::Image& image, const std::string& name, const std::function<void()>& draw) {
  text_contrast::ExpectReadableTexts(name, image, draw);
  const std::string dir = ScreenshotDir();
  if (dir.empty() && OnReferenceRenderer()) {
    const std::string reference = std::string(LUME_SOURCE_DIR) + "/docs/" + name;
    const int far = FarFromReference(image, reference);
    EXPECT_GE(far, 0) << "no reference picture " << reference;
    EXPECT_LT(far, 640 * 480 / 100) << "pixels far from " << reference;
  }
  if (!dir.empty()) {
    fs::create_directories(dir);
    const std::string path = dir + "/" + name;
    EXPECT_TRUE(SaveFramePng(path.c_str())) << path;
  }
}

class PlayFieldTest : public ::testing::Test {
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
    ASSERT_TRUE(platform::CreateGameWindow("play field", 640, 480, true));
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

  // The runner's folder with the data set's pictures and tables (its own
  // "./data", where the runner writes the stage enemy file).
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

  void DrawFrame() { RenderFrame(&context_, &resources_); }
  gfx::Image Draw() {
    DrawFrame();
    gfx::Image image;
    EXPECT_TRUE(ReadFramePixels(image));
    return image;
  }

  std::unique_ptr<StageRunner> runner_;
  RenderContext context_;
  RenderResources resources_;
};

}  // namespace play_field
