// TrueType fonts damaged in ways that still open in FreeType.
#pragma once

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace damaged_font {
inline uint32_t Be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}
}  // namespace damaged_font

// Cut short the way that hides it: the tables laid out again with the glyph
// outlines last (as many font tools write them), then the file cut in the
// middle of those outlines, so the directory, metrics and character map stay
// whole. Empty when `font` has no whole glyph table.
inline std::vector<uint8_t> CutInItsGlyphOutlines(const std::vector<uint8_t>& font) {
  const auto be32 = damaged_font::Be32;
  auto put32 = [](uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
  };
  if (font.size() < 12) return {};
  const size_t tables = static_cast<size_t>(font[4]) << 8 | font[5];
  const size_t directory = 12 + 16 * tables;
  if (font.size() < directory) return {};
  std::vector<uint8_t> out(font.begin(), font.begin() + static_cast<std::ptrdiff_t>(directory));
  size_t outlines = 0;
  for (const bool glyphs : {false, true}) {
    for (size_t i = 0; i < tables; ++i) {
      uint8_t* record = out.data() + 12 + 16 * i;
      if ((std::memcmp(record, "glyf", 4) == 0) != glyphs) continue;
      const uint32_t offset = be32(record + 8);
      const uint32_t length = be32(record + 12);
      if (offset > font.size() || length > font.size() - offset) return {};
      out.resize((out.size() + 3) & ~size_t{3}, 0);
      put32(out.data() + 12 + 16 * i + 8, static_cast<uint32_t>(out.size()));
      if (glyphs) outlines = out.size() + length / 2;
      out.insert(out.end(), font.begin() + offset, font.begin() + offset + length);
    }
  }
  if (outlines == 0) return {};
  out.resize(outlines);
  return out;
}

// The second half of the glyph outlines overwritten with noise; the first
// glyphs (the missing-character one among them) kept, so that the face opens.
inline std::vector<uint8_t> GarbleItsGlyphOutlines(const std::vector<uint8_t>& font) {
  if (font.size() < 12) return {};
  const size_t tables = static_cast<size_t>(font[4]) << 8 | font[5];
  for (size_t i = 0; i < tables && 12 + 16 * (i + 1) <= font.size(); ++i) {
    const uint8_t* record = font.data() + 12 + 16 * i;
    if (std::memcmp(record, "glyf", 4) != 0) continue;
    const size_t offset = damaged_font::Be32(record + 8);
    const size_t length = damaged_font::Be32(record + 12);
    if (offset > font.size() || length > font.size() - offset) return {};
    std::vector<uint8_t> out = font;
    std::mt19937 random(11);
    for (size_t at = offset + length / 2; at < offset + length; ++at) out[at] = static_cast<uint8_t>(random());
    return out;
  }
  return {};
}
