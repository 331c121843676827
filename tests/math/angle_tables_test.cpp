// The angle tables are built at start-up from the C library's double cos and
// sin, whose last bit may differ between libraries and CPUs' code paths. Play
// reads them everywhere, so a machine whose tables differ would play replays
// differently: the tables are held to a digest of their bits.
#include "math/angle_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {
// FNV-1a over 64 bits of each entry's bits as a little-endian 64-bit word:
// a digest of its own, whatever function the state hash uses.
uint64_t TableDigest() {
  uint64_t digest = 14695981039346656037ull;
  for (const float* table : {CosTable, SinTable}) {
    for (int i = 0; i < kAngleSteps; ++i) {
      uint32_t bits = 0;
      std::memcpy(&bits, &table[i], sizeof bits);
      const uint64_t word = bits;
      for (int byte = 0; byte < 8; ++byte) {
        digest ^= (word >> (8 * byte)) & 0xFFu;
        digest *= 1099511628211ull;
      }
    }
  }
  return digest;
}

uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

TEST(AngleTables, MatchTheirDigestBitForBit) {
  BuildAngleTables();
  // A few entries by name, so a mismatch says where to look.
  EXPECT_EQ(Bits(CosTable[0]), 0x3F800000u);
  EXPECT_EQ(Bits(SinTable[900]), 0x3F800000u);
  EXPECT_NE(Bits(CosTable[900]), 0u) << "cos 90 degrees of the rounded angle is not 0";
  EXPECT_EQ(TableDigest(), 0x7938d1fc232abcedull) << std::hex << "digest 0x" << TableDigest();
}
}  // namespace
