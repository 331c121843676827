// Stage play headless with the real render device: a StageRunner whose game
// folder holds the data set's pictures and tables (its own "./data" with
// links to every picture folder, so the runner can write the stage enemy
// file into it), the render device and buffers made as start-up makes them,
// and the frame drawn by RenderFrame as the game draws it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/app_state.h"
#include "assets/asset_sets.h"
#include "assets/pack_access.h"
#include "assets/release.h"
#include "platform/gfx.h"
#include "platform/pack.h"
#include "platform/window.h"
#include "render/frame_draw.h"
#include "render/render_device.h"
#include "render/shared_quad.h"
#include "save/environment_file.h"
#include "support/game_folder.h"
#include "support/stage_runner.h"

namespace render_test {

class DrawnPlay : public ::testing::Test {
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
    ASSERT_TRUE(platform::CreateGameWindow("drawn play", 640, 480, true));
    if (CreateRenderDevice(&context_) < 0) {
      GTEST_SKIP() << "no drawing device here: " << platform::gfx::LastDeviceError();
    }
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

  static void LinkDataSet() {
    namespace fs = std::filesystem;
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

  void Draw() { RenderFrame(&context_, &resources_); }
  platform::gfx::Image DrawAndRead() {
    Draw();
    platform::gfx::Image image;
    EXPECT_TRUE(ReadFramePixels(image));
    return image;
  }

  std::unique_ptr<StageRunner> runner_;
  RenderContext context_;
  RenderResources resources_;
};

}  // namespace render_test
