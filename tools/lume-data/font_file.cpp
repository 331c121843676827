// Copies the system's IPA Gothic into the data set, after checking that the
// bytes open as a font, so a broken install fails the build, not the game.
#include "font_file.h"

#include <cstdint>
#include <vector>

#include "assets/font_install.h"
#include "platform/font.h"
#include "save/file_io.h"

namespace {
// The font the game falls back on is the one the data set carries.
constexpr const char* kSystemFamily = kStandInFontFamily;
constexpr const char* kSystemFileName = kStandInFontFileName;
constexpr size_t kMaxFontBytes = 64u << 20;
}  // namespace

bool AddFont(DataSetBuilder& builder, std::string& error) {
  const std::string path = platform::font::FindSystemFontFile(kSystemFamily, kSystemFileName);
  if (path.empty()) {
    error = std::string("font ") + kSystemFamily + " (" + kSystemFileName +
            ") not found; install fonts-ipafont-gothic";
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, kMaxFontBytes) || bytes.empty()) {
    error = "cannot read " + path;
    return false;
  }
  std::string reason;
  if (platform::font::Font::Open(bytes.data(), bytes.size(), reason) == nullptr) {
    error = path + ": " + reason;
    return false;
  }
  builder.AddPackFile(kFontPackRoot, kFontPackFolder, kFontPackName, std::move(bytes));
  return true;
}
