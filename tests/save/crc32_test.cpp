// CRC-32 against the published check values of the zip and PNG polynomial,
// whole and in pieces carried on from one to the next.
#include "save/crc32.h"

#include <gtest/gtest.h>

#include <string>

namespace {
TEST(Crc32, GivesThePublishedValuesWholeAndInPieces) {
  const struct {
    std::string text;
    uint32_t crc;
  } rows[] = {
      {"", 0x00000000u},
      {"a", 0xE8B7BE43u},
      {"123456789", 0xCBF43926u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
  };
  for (const auto& row : rows) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(row.text.data());
    EXPECT_EQ(Crc32(bytes, row.text.size()), row.crc) << '"' << row.text << '"';
    for (size_t cut = 0; cut <= row.text.size(); ++cut) {
      EXPECT_EQ(Crc32(bytes + cut, row.text.size() - cut, Crc32(bytes, cut)), row.crc)
          << '"' << row.text << "\" cut at " << cut;
    }
  }
}
}  // namespace
