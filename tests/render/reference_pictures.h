// The README's screenshots are the tests' reference pictures: a test that
// pictures a frame compares it with its committed PNG in docs/ (on the
// renderer that made them, within a tolerance), or, with LUME_SCREENSHOT_DIR
// set, writes the frame there instead (how the screenshots are refreshed, on
// purpose, from the source folder).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/png.h"
#include "support/game_folder.h"

namespace reference_pictures {

// LUME_SCREENSHOT_DIR, taken from the folder the tests were started in (each
// test then works in a folder of its own); empty when unset.
inline const std::string& ScreenshotDir() {
  static const std::string dir = [] {
    const char* value = std::getenv("LUME_SCREENSHOT_DIR");
    if (value == nullptr || *value == '\0') return std::string();
    const std::filesystem::path path(value);
    return path.is_absolute() ? path.string() : (std::filesystem::path(TestStartFolder()) / path).string();
  }();
  return dir;
}

// The pictures are compared only on the renderer that made them: another
// rasteriser rounds edges and blends differently.
inline bool OnReferenceRenderer() {
  return std::string(platform::gfx::RendererName()).rfind("llvmpipe", 0) == 0;
}

// Pixels of `image` that lie far from the reference picture at `path`: some
// channel more than 32 apart. -1 when the picture cannot be read or has another size.
inline int FarFromReference(const platform::gfx::Image& image, const std::string& path) {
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

// The committed reference picture docs/<name>.png.
inline std::string ReferencePath(const std::string& name) { return std::string(LUME_SOURCE_DIR) + "/docs/" + name + ".png"; }

}  // namespace reference_pictures
