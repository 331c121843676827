// The card page texts: the page file read from the pack, split into its 57
// records of four lines, and the lines' glyphs.
#include "records/arcana_pages.h"

#include <algorithm>

#include "assets/pack_access.h"
#include "platform/text.h"
#include "records/minor_arcana.h"

namespace {
constexpr const char* kPageFolder = "arcana";
constexpr const char* kPageFile = "MinorArcanaPageData.txt";

// Reads one line at a time from the buffer, never past its end.
class LineCursor {
 public:
  explicit LineCursor(std::span<const uint8_t> file) : file_(file) {}

  // The bytes up to the next LF (the CR included) or to the end of the file,
  // then past the LF; false once the file is used up.
  bool Next(std::span<const uint8_t>& line) {
    if (at_ >= file_.size()) return false;
    const auto begin = file_.begin() + static_cast<std::ptrdiff_t>(at_);
    const auto lf = std::find(begin, file_.end(), static_cast<uint8_t>('\n'));
    line = std::span<const uint8_t>(begin, lf);
    at_ = static_cast<size_t>(lf - file_.begin()) + (lf != file_.end() ? 1 : 0);
    return true;
  }

 private:
  std::span<const uint8_t> file_;
  size_t at_ = 0;
};

// Bytes of `text` that hold whole characters and fit in `limit`.
size_t WholeCharactersWithin(std::span<const uint8_t> text, size_t limit) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t step = platform::text::IsLeadByte(text[at]) && at + 1 < text.size() ? 2 : 1;
    if (at + step > limit) break;
    at += step;
  }
  return at;
}

void FillLine(std::span<const uint8_t> raw, ArcanaPageLine& line) {
  const bool hasCr = !raw.empty() && raw.back() == '\r';
  std::span<const uint8_t> text = hasCr ? raw.first(raw.size() - 1) : raw;
  text = text.first(WholeCharactersWithin(text, kArcanaPageLineBytes));
  line.text.assign(text.begin(), text.end());
  // The file's rule: a line's bytes with its CR, halved, are its double-byte characters.
  line.length = static_cast<int>((text.size() + (hasCr ? 1 : 0)) / 2);
  line.glyphs.assign(text.size() + 1, FontGlyph{});
}

void ClearPage(ArcanaPageText& page, int card) {
  page.card = card;
  for (ArcanaPageLine& line : page.lines) {
    ReleaseGlyphTextures(line.glyphs.data(), static_cast<int>(line.glyphs.size()));
    line = ArcanaPageLine{};
  }
}
}  // namespace

void ParseArcanaPageBuffer(std::span<const uint8_t> file, std::span<ArcanaPageText, kArcanaPageTexts> pages) {
  for (int k = 0; k < kArcanaPageTexts; ++k) ClearPage(pages[k], k);
  LineCursor cursor(file);
  std::span<const uint8_t> line;
  for (ArcanaPageText& page : pages) {
    if (!cursor.Next(line)) return;  // the heading
    for (ArcanaPageLine& text : page.lines) {
      if (!cursor.Next(line)) return;
      FillLine(line, text);
    }
  }
}

void LoadArcanaPageFile() {
  MinorArcanaTable.pageFile = ReadPackFile("data", kPageFolder, kPageFile);
}

void ParseArcanaPages(platform::gfx::Device* device) {
  LoadArcanaPageFile();
  ParseArcanaPageBuffer(MinorArcanaTable.pageFile, MinorArcanaTable.pageTexts);
  if (MinorArcanaTable.pageFile.empty()) return;  // no texts, no glyphs
  std::vector<uint8_t>().swap(MinorArcanaTable.pageFile);
  BuildArcanaPageGlyphs(device);
}

void BuildArcanaPageGlyphs(platform::gfx::Device* device) {
  for (ArcanaPageText& page : MinorArcanaTable.pageTexts) {
    for (ArcanaPageLine& line : page.lines) {
      if (line.glyphs.empty()) continue;
      BuildGlyphTextures(line.text, line.glyphs.data(), static_cast<int>(line.glyphs.size()), kArcanaPageGlyphSize,
                         device);
    }
  }
}

void ReleaseArcanaPageGlyphs() {
  for (ArcanaPageText& page : MinorArcanaTable.pageTexts) {
    for (ArcanaPageLine& line : page.lines) {
      ReleaseGlyphTextures(line.glyphs.data(), static_cast<int>(line.glyphs.size()));
    }
  }
}

int ArcanaLineCount(const ArcanaPageLine& line) {
  return std::min(line.length, static_cast<int>(line.glyphs.size()));
}
