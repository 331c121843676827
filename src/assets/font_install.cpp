// The font's install: the pack's copy or the system's, handed to the
// installed font's store (assets/installed_font.h), then the texts built.
#include "assets/font_install.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "app/log.h"
#include "assets/pack_access.h"
#include "assets/texture_sets.h"
#include "platform/font.h"
#include "records/arcana_pages.h"
#include "render/text_catalogue.h"
#include "save/file_io.h"

using platform::font::Font;

namespace {

constexpr const char* kPackRoot = "data";
constexpr const char* kFontFolder = "font";
constexpr const char* kFontFile = "azukiP.ttf";
// The pack's font is a copy of this one; the system's copy stands in for it.
constexpr const char* kSystemFamily = kStandInFontFamily;
constexpr const char* kSystemFileName = kStandInFontFileName;
constexpr size_t kMaxFontBytes = 64u << 20;

FallbackFontLocator Locator = nullptr;

std::string FindSystemCopy() { return platform::font::FindSystemFontFile(kSystemFamily, kSystemFileName); }

// A font opened from `bytes` whose every glyph loads, or null with `error`.
std::unique_ptr<Font> OpenWholeFont(const std::vector<uint8_t>& bytes, std::string& error) {
  std::unique_ptr<Font> font = Font::Open(bytes.data(), bytes.size(), error);
  if (font != nullptr && !font->AllGlyphsLoad(error)) font.reset();
  return font;
}

// The pack's font, or null with `bytes` released.
std::unique_ptr<Font> OpenPackFont(std::vector<uint8_t>& bytes) {
  bytes = ReadPackFile(kPackRoot, kFontFolder, kFontFile);
  if (bytes.empty()) {
    LogWarning("font %s/%s/%s is missing or empty", kPackRoot, kFontFolder, kFontFile);
    return nullptr;
  }
  std::string error;
  std::unique_ptr<Font> font = OpenWholeFont(bytes, error);
  if (font == nullptr) {
    LogWarning("font %s/%s/%s cannot be used: %s", kPackRoot, kFontFolder, kFontFile, error.c_str());
    std::vector<uint8_t>().swap(bytes);
  }
  return font;
}

// The system's copy, or null with `bytes` released.
std::unique_ptr<Font> OpenSystemFont(std::vector<uint8_t>& bytes) {
  const std::string path = Locator != nullptr ? Locator() : FindSystemCopy();
  if (path.empty()) {
    LogWarning("no installed copy of %s (%s) to stand in for it", kSystemFamily, kSystemFileName);
    return nullptr;
  }
  std::string error;
  std::unique_ptr<Font> font;
  if (!ReadWholeFile(path, bytes, kMaxFontBytes)) {
    error = "cannot be read";
  } else {
    font = OpenWholeFont(bytes, error);
  }
  if (font == nullptr) {
    LogWarning("font %s cannot be used: %s", path.c_str(), error.c_str());
    std::vector<uint8_t>().swap(bytes);
    return nullptr;
  }
  LogWarning("drawing text with %s in its place", path.c_str());
  return font;
}

}  // namespace

int InstallFont(platform::gfx::Device* device) {
  std::vector<uint8_t> bytes;
  std::unique_ptr<Font> font = OpenPackFont(bytes);
  if (font == nullptr) font = OpenSystemFont(bytes);
  if (font == nullptr) return 0;
  PublishInstalledFont(std::move(bytes), std::move(font));

  CreateTextTextures(device);
  ParseArcanaPages(device);
  LoadMenuAssets();
  return 1;
}

void SetFallbackFontLocator(FallbackFontLocator locator) { Locator = locator; }
