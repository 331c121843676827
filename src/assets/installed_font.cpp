// An install or uninstall bumps the generation, so a thread's Font from an
// earlier one is closed at its next use.
#include "assets/installed_font.h"

#include <mutex>
#include <string>

#include "app/log.h"
#include "platform/font.h"

using platform::font::Font;

namespace {

using FontBytes = std::shared_ptr<const std::vector<uint8_t>>;

std::mutex InstalledMutex;
// A thread opening its Font takes its own reference to this block, so an uninstall on another
// thread in the meantime cannot free the bytes under it.
FontBytes InstalledBytes;
// Starts equal to a new ThreadFont's generation, so before the first install every thread matches
// and gets null without trying to open anything.
uint64_t InstalledGeneration = 0;

struct ThreadFont {
  uint64_t generation = 0;
  std::unique_ptr<Font> font;
};

ThreadFont& ThisThreadFont() {
  thread_local ThreadFont font;
  return font;
}

}  // namespace

void PublishInstalledFont(std::vector<uint8_t> bytes, std::unique_ptr<Font> font) {
  std::lock_guard<std::mutex> lock(InstalledMutex);
  InstalledBytes = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  ThreadFont& mine = ThisThreadFont();
  mine.font = std::move(font);
  // Recording the new number here keeps the Font just handed over. A thread still holding number 1
  // when this becomes 2 mismatches and reopens.
  mine.generation = ++InstalledGeneration;
}

void UninstallFont() {
  std::lock_guard<std::mutex> lock(InstalledMutex);
  InstalledBytes.reset();
  ThreadFont& mine = ThisThreadFont();
  mine.font.reset();
  mine.generation = ++InstalledGeneration;
}

bool FontInstalled() {
  std::lock_guard<std::mutex> lock(InstalledMutex);
  return InstalledBytes != nullptr;
}

Font* GlyphFontForThisThread() {
  ThreadFont& mine = ThisThreadFont();
  FontBytes bytes;
  uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> lock(InstalledMutex);
    generation = InstalledGeneration;
    if (mine.generation == generation) return mine.font.get();
    bytes = InstalledBytes;
  }
  mine.font.reset();
  // Recorded before the open, so a failed open is logged once per thread and later calls return
  // null until the generation changes again.
  mine.generation = generation;
  if (bytes != nullptr) {
    std::string error;
    mine.font = Font::Open(bytes->data(), bytes->size(), error);
    if (mine.font == nullptr) LogWarning("the installed font will not open on this thread: %s", error.c_str());
  }
  return mine.font.get();
}
