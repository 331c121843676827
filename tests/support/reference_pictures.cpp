#include "support/reference_pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/png.h"
#include "render/render_device.h"
#include "support/game_folder.h"
#include "support/text_contrast.h"

namespace reference_pictures {

namespace {

namespace fs = std::filesystem;
namespace gfx = platform::gfx;

// LUME_SCREENSHOT_DIR, taken from the folder the tests were started in (each
// test then works in a folder of its own); empty when unset.
const std::string& ScreenshotDir() {
  static const std::string dir = [] {
    const char* value = std::getenv("LUME_SCREENSHOT_DIR");
    if (value == nullptr || *value == '\0') return std::string();
    const fs::path path(value);
    return path.is_absolute() ? path.string() : (fs::path(TestStartFolder()) / path).string();
  }();
  return dir;
}

// The pictures are compared only on the renderer that made them: another
// rasteriser rounds edges and blends differently.
bool OnReferenceRenderer() { return std::string(gfx::RendererName()).rfind("llvmpipe", 0) == 0; }

// Pixels of `image` that lie far from the reference picture at `path`: some
// channel more than 32 apart. -1 when the picture cannot be read or has another size.
int FarFromReference(const gfx::Image& image, const std::string& path) {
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

// Fewer far pixels than this (1% of the frame) is the same picture.
constexpr int kFarPixelsAllowed = 640 * 480 / 100;

}  // namespace

gfx::Image ReadFrame() {
  gfx::Image image;
  EXPECT_TRUE(ReadFramePixels(image)) << "the back buffer cannot be read";
  return image;
}

void Check(const gfx::Image& image, const std::string& name, const std::function<void()>& redraw) {
  text_contrast::ExpectReadableTexts(name, image, redraw);
  const std::string& dir = ScreenshotDir();
  if (!dir.empty()) {
    // The measurement's last drawing leaves the frame in the back buffer as first drawn.
    fs::create_directories(dir);
    const std::string path = dir + "/" + name + ".png";
    EXPECT_TRUE(SaveFramePng(path.c_str())) << path;
    return;
  }
  if (!OnReferenceRenderer()) return;
  const std::string reference = std::string(LUME_SOURCE_DIR) + "/docs/" + name + ".png";
  const int far = FarFromReference(image, reference);
  EXPECT_GE(far, 0) << name << ": no reference picture " << reference;
  EXPECT_LT(far, kFarPixelsAllowed) << name << ": pixels far from " << reference;
}

void CheckGameFrame(const gfx::Image& image, const std::string& name) {
  Check(image, name, text_contrast::DrawGameFrame);
}

}  // namespace reference_pictures
