// Test helpers of the asset loaders: a pack read hook that records every
// request and answers it (or lets it through to the packs), a tiny valid DDS
// picture, and a headless drawing device installed as RenderDevice.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "assets/pack_access.h"
#include "lume-data/dds_writer.h"
#include "platform/gfx.h"
#include "platform/window.h"
#include "render/render_device.h"

struct PackRequest {
  std::string root, folder, name;
  std::string Path() const { return folder + "/" + name; }
};

class PackRecorder {
 public:
  using Answer = std::function<std::optional<std::vector<uint8_t>>(const PackRequest&)>;

  explicit PackRecorder(Answer answer) : answer_(std::move(answer)) {
    SetPackReadHook([this](const char* root, const char* folder, const char* name) {
      const PackRequest request{root, folder, name};
      {
        std::lock_guard<std::mutex> guard(mutex_);
        requests_.push_back(request);
      }
      return answer_(request);
    });
  }
  ~PackRecorder() { SetPackReadHook(nullptr); }
  PackRecorder(const PackRecorder&) = delete;
  PackRecorder& operator=(const PackRecorder&) = delete;

  std::vector<PackRequest> Requests() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return requests_;
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(mutex_);
    requests_.clear();
  }
  // Requests per folder.
  std::map<std::string, int> CountByFolder() const {
    std::map<std::string, int> counts;
    for (const PackRequest& request : Requests()) ++counts[request.folder];
    return counts;
  }
  bool Asked(const std::string& path) const {
    for (const PackRequest& request : Requests()) {
      if (request.Path() == path) return true;
    }
    return false;
  }

 private:
  Answer answer_;
  mutable std::mutex mutex_;
  std::vector<PackRequest> requests_;
};

// A 4 x 2 A8R8G8B8 DDS file of one colour.
inline std::vector<uint8_t> TinyDds(uint8_t b = 40, uint8_t g = 80, uint8_t r = 120, uint8_t a = 255) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < 8; ++i) pixels.insert(pixels.end(), {b, g, r, a});
  return WriteDds(pixels, 4, 2, DdsLayout::A8R8G8B8);
}

// Answers: a tiny picture for every ".dds", a few bytes for anything else.
inline std::optional<std::vector<uint8_t>> ServeEverything(const PackRequest& request) {
  if (request.name.size() > 4 && request.name.compare(request.name.size() - 4, 4, ".dds") == 0) return TinyDds();
  return std::vector<uint8_t>{'O', 'g', 'g', 'S'};
}

// Answers every request as a missing file.
inline std::optional<std::vector<uint8_t>> ServeNothing(const PackRequest&) { return std::vector<uint8_t>{}; }

// A headless window and drawing device, installed as RenderDevice for the
// fixture's life. Tests skip when no GL 3.3 context can be made here.
class HeadlessDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RequestHeadlessDrivers("offscreen", "dummy");
    ASSERT_TRUE(platform::InitVideo());
    ASSERT_TRUE(platform::CreateGameWindow("asset test", 640, 480, true));
    const platform::gfx::Result made = platform::gfx::CreateDevice(platform::gfx::PresentParameters{}, &device_);
    if (made == platform::gfx::Result::NotAvailable) {
      GTEST_SKIP() << "no OpenGL 3.3 context here: " << platform::gfx::LastDeviceError();
    }
    ASSERT_EQ(made, platform::gfx::Result::Ok) << platform::gfx::LastDeviceError();
    RenderDevice = device_;
  }
  void TearDown() override {
    ReleaseEverything();
    RenderDevice = nullptr;
    if (device_ != nullptr) device_->Release();
    platform::DestroyGameWindow();
  }
  // Releases every slot set, so no texture outlives the device.
  virtual void ReleaseEverything() = 0;

  platform::gfx::Device* device_ = nullptr;
};
