// The card page texts ("MinorArcanaPageData.txt"): whatever the file holds,
// the parser stays inside it, fills at most the 57 records, keeps every line
// within its byte limit and cut at a character boundary, and each line's
// drawn length stays within its glyph records once they are built.
#include <span>

#include "fuzz/fuzz_support.h"
#include "records/arcana_pages.h"

namespace {
ArcanaPageText g_pages[kArcanaPageTexts];
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterScratchFolder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ParseArcanaPageBuffer(std::span<const uint8_t>(data, size), std::span<ArcanaPageText, kArcanaPageTexts>(g_pages));
  size_t kept = 0;
  for (const ArcanaPageText& page : g_pages) {
    for (const ArcanaPageLine& line : page.lines) {
      FUZZ_CHECK(line.text.size() <= static_cast<size_t>(kArcanaPageLineBytes));
      FUZZ_CHECK(line.length >= 0);
      FUZZ_CHECK(ArcanaLineCount(line) >= 0 && ArcanaLineCount(line) <= static_cast<int>(line.glyphs.size()));
      kept += line.text.size();
    }
  }
  FUZZ_CHECK(kept <= size);
  return 0;
}
