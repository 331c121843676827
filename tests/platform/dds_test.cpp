// The DDS reader on hand-built files of every layout it reads, on corrupt and
// truncated files, and the data tool's writer read back through it.
#include "platform/dds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "save/file_io.h"
// The writer belongs to the data tool, which the tests do not link.
#include "lume-data/dds_writer.h"

// Named, so the names here stay apart from the writer's own.
namespace dds_test {
namespace {
using platform::dds::Format;
using platform::dds::Image;
using Bytes = std::vector<uint8_t>;

// The kPf values go into the pixel format's flags at offset 80 and say whether the format is given
// by a four-letter code or by masks.
constexpr uint32_t kPfAlphaPixels = 0x1;
constexpr uint32_t kPfFourCc = 0x4;
constexpr uint32_t kPfRgb = 0x40;
// These two go into the header's flags at offset 8 and say whether the word at offset 20 is the
// size of a row or of the whole picture.
constexpr uint32_t kFlagPitch = 0x8;
constexpr uint32_t kFlagLinearSize = 0x80000;

// The pixel format fields that MakeFile writes from offset 80 on. Masked layouts leave fourCc at
// 0; the DXT ones leave bits and the masks at 0.
struct Layout {
  uint32_t pfFlags;
  uint32_t fourCc;
  uint32_t bits;
  uint32_t r, g, b, a;
};

// The first letter goes into the low byte, so a little-endian write puts the letters into the file
// in reading order: DXT1 is 0x31545844. The text must have at least four characters.
uint32_t FourCc(const char* text) {
  return static_cast<uint32_t>(text[0]) | (static_cast<uint32_t>(text[1]) << 8) |
         (static_cast<uint32_t>(text[2]) << 16) | (static_cast<uint32_t>(text[3]) << 24);
}

// A file: mark, header for `layout`, then `payload` as given.
Bytes MakeFile(uint32_t width, uint32_t height, const Layout& layout, const Bytes& payload) {
  // The 4-byte mark and the 124-byte header. Fields not set below stay 0, among them the words at
  // 20, 24 and 112 that some corrupt cases fill in.
  Bytes file(128, 0);
  file[0] = 'D';
  file[1] = 'D';
  file[2] = 'S';
  file[3] = ' ';
  WriteU32Le(&file[4], 124);
  WriteU32Le(&file[8], 0x1007);  // caps, height, width, pixel format
  WriteU32Le(&file[12], height);
  WriteU32Le(&file[16], width);
  WriteU32Le(&file[76], 32);
  WriteU32Le(&file[80], layout.pfFlags);
  WriteU32Le(&file[84], layout.fourCc);
  WriteU32Le(&file[88], layout.bits);
  WriteU32Le(&file[92], layout.r);
  WriteU32Le(&file[96], layout.g);
  WriteU32Le(&file[100], layout.b);
  WriteU32Le(&file[104], layout.a);
  WriteU32Le(&file[108], 0x1000);
  file.insert(file.end(), payload.begin(), payload.end());
  return file;
}

Bytes Words16(std::initializer_list<uint16_t> words) {
  Bytes out;
  for (uint16_t w : words) {
    out.push_back(static_cast<uint8_t>(w));
    out.push_back(static_cast<uint8_t>(w >> 8));
  }
  return out;
}

// Low byte first whatever the host's byte order, so the A8R8G8B8 word 0xAA112233 becomes 33 22 11
// AA: blue, green, red, alpha.
Bytes Words32(std::initializer_list<uint32_t> words) {
  Bytes out;
  for (uint32_t w : words) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
  }
  return out;
}

// The fields are in the byte order of a decoded pixel, so Pixels can lay them out as the reader's
// result is compared.
struct Px {
  uint8_t b, g, r, a;
};

Bytes Pixels(std::initializer_list<Px> pixels) {
  Bytes out;
  for (const Px& p : pixels) out.insert(out.end(), {p.b, p.g, p.r, p.a});
  return out;
}

// A DXT colour block: two 565 end points and 16 two-bit indices.
Bytes ColourBlock(uint16_t c0, uint16_t c1, const int (&indices)[16]) {
  uint32_t bits = 0;
  // Texel 0 takes the lowest two bits. A row of 0, 1, 2, 3 gives the byte 0xE4, so kRamp packs to
  // 0xE4E4E4E4.
  for (int i = 0; i < 16; ++i) bits |= static_cast<uint32_t>(indices[i]) << (2 * i);
  Bytes out = Words16({c0, c1});
  Bytes tail = Words32({bits});
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

// A DXT5 alpha block: two end points and 16 three-bit indices.
Bytes AlphaBlock(uint8_t a0, uint8_t a1, const int (&indices)[16]) {
  uint64_t bits = 0;
  // 16 * 3 bits make 48, more than 32 bits hold, and an index may lie across two bytes: that of
  // texel 2 takes bits 6 to 8.
  for (int i = 0; i < 16; ++i) bits |= static_cast<uint64_t>(indices[i]) << (3 * i);
  Bytes out = {a0, a1};
  for (int i = 0; i < 6; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  return out;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Every block row of a 4x4 block repeats one pattern of four texels.
constexpr int kRamp[16] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
constexpr int kRamp8[16] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7};

// Pixels of a block of width 4 whose rows repeat `row`.
Bytes RepeatRows(const Bytes& row, int rows) {
  Bytes out;
  for (int i = 0; i < rows; ++i) out.insert(out.end(), row.begin(), row.end());
  return out;
}

// Decodes with the data copied into a buffer of exactly its size, so the
// sanitizer sees any read past the end.
bool DecodeExact(const Bytes& file, Image& image, std::string& error) {
  // The empty file goes in as a null pointer and size 0, so that call is tested too.
  if (file.empty()) return platform::dds::Decode(nullptr, 0, image, error);
  std::unique_ptr<uint8_t[]> exact(new uint8_t[file.size()]);
  std::copy(file.begin(), file.end(), exact.get());
  return platform::dds::Decode(exact.get(), file.size(), image, error);
}

// Layouts with an X share the colour masks of their A partner but have no alpha flag or mask, and
// must decode opaque. A2R10G10B10 is expected back as Format::Masked, not as a format of its own.
const Layout kR5G6B5{kPfRgb, 0, 16, 0xF800, 0x07E0, 0x001F, 0};
const Layout kX1R5G5B5{kPfRgb, 0, 16, 0x7C00, 0x03E0, 0x001F, 0};
const Layout kA1R5G5B5{kPfRgb | kPfAlphaPixels, 0, 16, 0x7C00, 0x03E0, 0x001F, 0x8000};
const Layout kA4R4G4B4{kPfRgb | kPfAlphaPixels, 0, 16, 0x0F00, 0x00F0, 0x000F, 0xF000};
const Layout kX4R4G4B4{kPfRgb, 0, 16, 0x0F00, 0x00F0, 0x000F, 0};
const Layout kR8G8B8{kPfRgb, 0, 24, 0xFF0000, 0xFF00, 0xFF, 0};
const Layout kX8R8G8B8{kPfRgb, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0};
const Layout kA8R8G8B8{kPfRgb | kPfAlphaPixels, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
const Layout kX8B8G8R8{kPfRgb, 0, 32, 0xFF, 0xFF00, 0xFF0000, 0};
const Layout kA8B8G8R8{kPfRgb | kPfAlphaPixels, 0, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000};
const Layout kA2R10G10B10{kPfRgb | kPfAlphaPixels, 0, 32, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000};
const Layout kDxt1{kPfFourCc, FourCc("DXT1"), 0, 0, 0, 0, 0};
const Layout kDxt3{kPfFourCc, FourCc("DXT3"), 0, 0, 0, 0, 0};
const Layout kDxt5{kPfFourCc, FourCc("DXT5"), 0, 0, 0, 0, 0};

constexpr Px kRed{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlue{255, 0, 0, 255}, kBlack{0, 0, 0, 255};

struct DecodeCase {
  const char* name;
  Bytes file;
  Format format;
  uint32_t width, height;
  Bytes pixels;
};

// Builds the files and the pixels they must give. A channel of n bits is scaled by 255 / (2^n - 1)
// and rounded: in the R5G6B5 word 0x8410, red 16 of 31 gives 132 and green 32 of 63 gives 130.
std::vector<DecodeCase> DecodeCases() {
  std::vector<DecodeCase> cases;
  // Masked layouts; 2x2 unless said, top row first.
  cases.push_back({"R5G6B5", MakeFile(2, 2, kR5G6B5, Words16({0xF800, 0x07E0, 0x001F, 0x8410})),
                   Format::R5G6B5, 2, 2, Pixels({kRed, kGreen, kBlue, {132, 130, 132, 255}})});
  cases.push_back({"X1R5G5B5 ignores the top bit",
                   MakeFile(2, 2, kX1R5G5B5, Words16({0x7C00, 0x83E0, 0x001F, 0x0000})), Format::X1R5G5B5, 2, 2,
                   Pixels({kRed, kGreen, kBlue, kBlack})});
  // Alpha 0 does not blacken the colour: 0x7C00 is still full red, and 0x0200 keeps green 16 of
  // 31, which is 132.
  cases.push_back({"A1R5G5B5", MakeFile(2, 2, kA1R5G5B5, Words16({0xFC00, 0x7C00, 0x801F, 0x0200})),
                   Format::A1R5G5B5, 2, 2, Pixels({kRed, {0, 0, 255, 0}, kBlue, {0, 132, 0, 0}})});
  // A 4-bit value times 17 fills the byte: 0x1234 has alpha 1, red 2, green 3 and blue 4, giving
  // 17, 34, 51 and 68.
  cases.push_back({"A4R4G4B4", MakeFile(2, 2, kA4R4G4B4, Words16({0xF800, 0x1234, 0x0FFF, 0xA5C3})),
                   Format::A4R4G4B4, 2, 2,
                   Pixels({{0, 0, 136, 255}, {68, 51, 34, 17}, {255, 255, 255, 0}, {51, 204, 85, 170}})});
  cases.push_back({"X4R4G4B4", MakeFile(2, 1, kX4R4G4B4, Words16({0xF800, 0x0234})), Format::X4R4G4B4, 2, 1,
                   Pixels({{0, 0, 136, 255}, {68, 51, 34, 255}})});
  // A row is 9 bytes, so the second starts at byte 9 of the payload. A reader that padded rows to
  // 4 bytes would look for it at byte 12.
  cases.push_back({"R8G8B8 3x2 (odd row bytes)",
                   MakeFile(3, 2, kR8G8B8,
                            {0x10, 0x20, 0x30, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
                             0x07, 0x08, 0x09}),
                   Format::R8G8B8, 3, 2,
                   Pixels({{0x10, 0x20, 0x30, 255}, kRed, kBlue, {1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}})});
  cases.push_back({"X8R8G8B8", MakeFile(2, 1, kX8R8G8B8, Words32({0xAA112233, 0x00FF0000})), Format::X8R8G8B8, 2,
                   1, Pixels({{0x33, 0x22, 0x11, 255}, kRed})});
  cases.push_back({"A8R8G8B8", MakeFile(2, 1, kA8R8G8B8, Words32({0xAA112233, 0x000000FF})), Format::A8R8G8B8, 2,
                   1, Pixels({{0x33, 0x22, 0x11, 0xAA}, {255, 0, 0, 0}})});
  cases.push_back({"X8B8G8R8", MakeFile(2, 1, kX8B8G8R8, Words32({0xAA112233, 0x000000FF})), Format::X8B8G8R8, 2,
                   1, Pixels({{0x11, 0x22, 0x33, 255}, kRed})});
  cases.push_back({"A8B8G8R8", MakeFile(2, 1, kA8B8G8R8, Words32({0xAA112233, 0x00FF0000})), Format::A8B8G8R8, 2,
                   1, Pixels({{0x11, 0x22, 0x33, 0xAA}, {255, 0, 0, 0}})});
  // 0x7FF00200 holds alpha 1 of 3, which is 85, red 1023 of 1023, green 0 and blue 512 of 1023,
  // which rounds to 128.
  cases.push_back({"A2R10G10B10 by masks", MakeFile(1, 1, kA2R10G10B10, Words32({0x7FF00200})), Format::Masked,
                   1, 1, Pixels({{128, 0, 255, 85}})});
  {
    // The flag decides, not the mask: 0x12 in the alpha bits is dropped and the file counts as
    // X8R8G8B8.
    Layout noAlphaFlag = kA8R8G8B8;
    noAlphaFlag.pfFlags = kPfRgb;
    cases.push_back({"alpha mask without the alpha flag", MakeFile(1, 1, noAlphaFlag, Words32({0x12345678})),
                     Format::X8R8G8B8, 1, 1, Pixels({{0x78, 0x56, 0x34, 255}})});
  }
  {
    // A pitch wider than a row: the padding is skipped.
    Bytes file = MakeFile(1, 2, kA8R8G8B8, Words32({0xFF0000FF, 0xDEADBEEF, 0xFFFF0000}));
    // A row is one 4-byte pixel but the pitch is 8, so 0xDEADBEEF is skipped. The last row carries
    // no padding, and the file must still be accepted.
    WriteU32Le(&file[8], 0x1007 | kFlagPitch);
    WriteU32Le(&file[20], 8);
    cases.push_back({"padded pitch", file, Format::A8R8G8B8, 1, 2, Pixels({kBlue, kRed})});
  }
  // DXT1, four colours (c0 > c1): red, blue and the two thirds between.
  const Bytes dxt1FourRow = Pixels({kRed, kBlue, {85, 0, 170, 255}, {170, 0, 85, 255}});
  // 0xF800 is the larger, so index 2 is two thirds red and one third blue (red 170, blue 85) and
  // index 3 the reverse.
  cases.push_back({"DXT1 four colours", MakeFile(4, 4, kDxt1, ColourBlock(0xF800, 0x001F, kRamp)), Format::Dxt1, 4,
                   4, RepeatRows(dxt1FourRow, 4)});
  // DXT1, three colours and transparent black (c0 <= c1).
  const Bytes dxt1ThreeRow = Pixels({kBlue, kRed, {128, 0, 128, 255}, {0, 0, 0, 0}});
  // With the same end points swapped, index 2 is the mean, 127.5 rounded up to 128, and index 3
  // has alpha 0.
  cases.push_back({"DXT1 three colours and transparency",
                   MakeFile(4, 4, kDxt1, ColourBlock(0x001F, 0xF800, kRamp)), Format::Dxt1, 4, 4,
                   RepeatRows(dxt1ThreeRow, 4)});
  {
    // 5x3: two blocks, the second cut to one column, both cut to three rows.
    const int zeros[16] = {};
    const int ones[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const Bytes row = Pixels({kRed, kRed, kRed, kRed, kGreen});
    // Blocks are stored whole, so 15 pixels still take two blocks of 8 bytes. The fifth column
    // comes from the first column of the second block, which is green.
    cases.push_back({"DXT1 5x3 partial blocks",
                     MakeFile(5, 3, kDxt1,
                              Concat({ColourBlock(0xF800, 0x0000, zeros), ColourBlock(0xF800, 0x07E0, ones)})),
                     Format::Dxt1, 5, 3, RepeatRows(row, 3)});
  }
  {
    // DXT3: alpha i * 17 for texel i; its colours use four entries even with c0 <= c1.
    Bytes alpha;
    // Two texels to a byte, the even one in the low half: i = 1 gives 0x32 for texels 2 and 3.
    for (int i = 0; i < 8; ++i) alpha.push_back(static_cast<uint8_t>((2 * i) | ((2 * i + 1) << 4)));
    Bytes expected;
    // With blue as the first end point, index 2 is two thirds blue. In DXT1 the same block would
    // give the mean and transparent black. The alphas here are overwritten below.
    const Px colours[4] = {kBlue, kRed, {170, 0, 85, 0}, {85, 0, 170, 0}};
    for (int i = 0; i < 16; ++i) {
      Px p = colours[i % 4];
      p.a = static_cast<uint8_t>(i * 17);
      expected.insert(expected.end(), {p.b, p.g, p.r, p.a});
    }
    cases.push_back({"DXT3", MakeFile(4, 4, kDxt3, Concat({alpha, ColourBlock(0x001F, 0xF800, kRamp)})),
                     Format::Dxt3, 4, 4, expected});
  }
  {
    // DXT5, 8x4: a block with eight alphas (a0 > a1), then one with six and 0, 255.
    const uint8_t eight[8] = {210, 0, 180, 150, 120, 90, 60, 30};
    // From 0 to 200 in fifths: index 2 is (4 * 0 + 200) / 5 = 40, while indices 6 and 7 are fixed
    // at 0 and 255. The other block goes in sevenths: 6 * 210 / 7 = 180.
    const uint8_t six[8] = {0, 200, 40, 80, 120, 160, 0, 255};
    const int white[16] = {};
    Bytes expected;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 8; ++x) {
        // The texel's index within its own block, as a picture row runs through both blocks: x =
        // 5, y = 1 is texel 5 of the second, with alpha 160.
        const int texel = y * 4 + (x % 4);
        const uint8_t a = x < 4 ? eight[kRamp8[texel]] : six[kRamp8[texel]];
        expected.insert(expected.end(), {255, 255, 255, a});
      }
    }
    cases.push_back({"DXT5",
                     MakeFile(8, 4, kDxt5,
                              Concat({AlphaBlock(210, 0, kRamp8), ColourBlock(0xFFFF, 0, white),
                                      AlphaBlock(0, 200, kRamp8), ColourBlock(0xFFFF, 0, white)})),
                     Format::Dxt5, 8, 4, expected});
  }
  return cases;
}

std::string DescribePixels(const Bytes& pixels) {
  std::string text;
  for (size_t i = 0; i < pixels.size(); i += 4) {
    text += "(" + std::to_string(pixels[i]) + "," + std::to_string(pixels[i + 1]) + "," +
            std::to_string(pixels[i + 2]) + "," + std::to_string(pixels[i + 3]) + ") ";
  }
  return text;
}

TEST(DdsDecode, EveryLayoutGivesKnownPixels) {
  for (const DecodeCase& row : DecodeCases()) {
    Image image;
    // Preset, so that the check below shows a successful decode clears it.
    std::string error = "unset";
    ASSERT_TRUE(DecodeExact(row.file, image, error)) << row.name << ": " << error;
    EXPECT_TRUE(error.empty()) << row.name;
    EXPECT_EQ(image.format, row.format) << row.name << ": " << platform::dds::FormatName(image.format);
    EXPECT_EQ(image.width, row.width) << row.name;
    EXPECT_EQ(image.height, row.height) << row.name;
    EXPECT_EQ(image.pixels, row.pixels) << row.name << "\n got " << DescribePixels(image.pixels) << "\n want "
                                        << DescribePixels(row.pixels);
  }
}

TEST(DdsDecode, ReportsTheSourceDepth) {
  struct Row {
    const Layout* layout;
    uint32_t bits;
    size_t payload;
  };
  // The depth is that of the file, not of the 32-bit result. Payloads are for 4x4 pixels: one
  // 8-byte DXT1 block for 16 pixels is 4 bits each.
  const Row rows[] = {{&kR5G6B5, 16, 32}, {&kR8G8B8, 24, 48}, {&kA8R8G8B8, 32, 64},
                      {&kDxt1, 4, 8},     {&kDxt5, 8, 16}};
  for (const Row& row : rows) {
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeExact(MakeFile(4, 4, *row.layout, Bytes(row.payload, 0)), image, error)) << error;
    EXPECT_EQ(image.sourceBitsPerPixel, row.bits) << platform::dds::FormatName(image.format);
  }
}

struct CorruptCase {
  const char* name;
  std::function<Bytes()> make;
  const char* reason;  // a word the error must contain
};

// Good bases for the corrupt cases, with exactly the data they need: 4 * 4 * 4 = 64 bytes here,
// four 8-byte blocks below. One byte less is then a truncation.
Bytes ValidMasked() { return MakeFile(4, 4, kA8R8G8B8, Bytes(64, 0x5A)); }
Bytes ValidDxt1() { return MakeFile(8, 8, kDxt1, Bytes(32, 0x33)); }
// Takes the file by value, so calls can be nested to change several words. The four bytes from
// offset on must lie within the file.
Bytes With(Bytes file, size_t offset, uint32_t value) {
  WriteU32Le(&file[offset], value);
  return file;
}
Bytes WithLayout(uint32_t width, uint32_t height, Layout layout, size_t payload) {
  return MakeFile(width, height, layout, Bytes(payload, 0));
}

std::vector<CorruptCase> CorruptCases() {
  // These layouts are copied into the lambdas by [=]. They have to be: the lambdas run after this
  // function has returned.
  Layout luminance{0x20000, 0, 8, 0xFF, 0, 0, 0};
  Layout bits8 = kR5G6B5;
  bits8.bits = 8;
  Layout bits48 = kR5G6B5;
  bits48.bits = 48;
  Layout overlapping = kR5G6B5;
  // Green now takes bits 5 to 11, and bit 11 belongs to red.
  overlapping.g = 0x0FE0;
  Layout holed = kR5G6B5;
  // 0xE800 lacks bit 12, between bits 11 and 13.
  holed.r = 0xE800;
  Layout tooWide = kR5G6B5;
  // Bits 16 to 20 lie outside a 16-bit pixel.
  tooWide.r = 0x1F0000;
  Layout noRed = kR5G6B5;
  noRed.r = 0;
  // Several rows sit right at a limit: a pitch of 15 for a 16-byte row, a linear size of 31 for 32
  // bytes of blocks, and width 8193, while 8192 passes the size check and fails for want of data.
  // The reason word ties a failure to the intended check.
  return {
      {"empty", [] { return Bytes{}; }, "shorter"},
      {"127 bytes", [] { Bytes f = ValidMasked(); f.resize(127); return f; }, "shorter"},
      {"bad mark", [] { return With(ValidMasked(), 0, FourCc("DDS_")); }, "mark"},
      {"header size 0", [] { return With(ValidMasked(), 4, 0); }, "header size"},
      {"header size 123", [] { return With(ValidMasked(), 4, 123); }, "header size"},
      {"pixel format size 0", [] { return With(ValidMasked(), 76, 0); }, "pixel format size"},
      {"zero width", [] { return With(ValidMasked(), 16, 0); }, "zero"},
      {"zero height", [] { return With(ValidMasked(), 12, 0); }, "zero"},
      {"width 8193", [] { return With(ValidMasked(), 16, 8193); }, "larger"},
      {"height 2^32-1", [] { return With(ValidMasked(), 12, 0xFFFFFFFF); }, "larger"},
      {"masked, one byte short", [] { Bytes f = ValidMasked(); f.pop_back(); return f; }, "truncated"},
      {"masked, width grown", [] { return With(ValidMasked(), 16, 8); }, "truncated"},
      {"masked, height 8192", [] { return With(ValidMasked(), 12, 8192); }, "truncated"},
      {"pitch below a row", [] { return With(With(ValidMasked(), 8, 0x1007 | kFlagPitch), 20, 15); }, "pitch"},
      {"pitch past the data", [] { return With(With(ValidMasked(), 8, 0x1007 | kFlagPitch), 20, 0x7FFFFFFF); },
       "truncated"},
      {"DXT1, one byte short", [] { Bytes f = ValidDxt1(); f.pop_back(); return f; }, "truncated"},
      {"DXT1, 8192 wide", [] { return With(ValidDxt1(), 16, 8192); }, "truncated"},
      {"DXT5 sizes on DXT1 data", [] { return With(ValidDxt1(), 84, FourCc("DXT5")); }, "truncated"},
      {"linear size below the picture",
       [] { return With(With(ValidDxt1(), 8, 0x1007 | kFlagLinearSize), 20, 31); }, "linear size"},
      {"unknown FourCC", [] { return With(ValidDxt1(), 84, FourCc("ABCD")); }, "FourCC"},
      {"DX10 header", [] { return With(ValidDxt1(), 84, FourCc("DX10")); }, "DX10"},
      {"DXT2 premultiplied", [] { return With(ValidDxt1(), 84, FourCc("DXT2")); }, "FourCC"},
      {"luminance", [=] { return WithLayout(4, 4, luminance, 16); }, "pixel format"},
      {"8 bits", [=] { return WithLayout(4, 4, bits8, 16); }, "bit count"},
      {"48 bits", [=] { return WithLayout(4, 4, bits48, 96); }, "bit count"},
      {"overlapping masks", [=] { return WithLayout(4, 4, overlapping, 32); }, "mask"},
      {"mask with a hole", [=] { return WithLayout(4, 4, holed, 32); }, "mask"},
      {"mask wider than the pixel", [=] { return WithLayout(4, 4, tooWide, 32); }, "mask"},
      {"no red mask", [=] { return WithLayout(4, 4, noRed, 32); }, "mask"},
      {"cube map", [] { return With(ValidMasked(), 112, 0x200 | 0xFC00); }, "cube"},
      {"volume", [] { return With(With(ValidMasked(), 8, 0x1007 | 0x800000), 24, 4); }, "volume"},
  };
}

TEST(DdsDecode, CorruptFilesFailWithAReason) {
  for (const CorruptCase& row : CorruptCases()) {
    Image image;
    // Filled beforehand, so that the checks below show a failed decode empties the image and
    // leaves nothing of an earlier one.
    image.width = 99;
    image.pixels.assign(4, 1);
    std::string error;
    EXPECT_FALSE(DecodeExact(row.make(), image, error)) << row.name;
    EXPECT_NE(error.find(row.reason), std::string::npos) << row.name << ": \"" << error << "\"";
    EXPECT_EQ(image.width, 0u) << row.name;
    EXPECT_TRUE(image.pixels.empty()) << row.name;
  }
}

// Cuts at each length from 0 to one byte short, through the header as well as the data. The whole
// file is decoded first; were it bad itself, the failures would prove nothing.
TEST(DdsDecode, EveryTruncationFails) {
  for (const Bytes& whole : {ValidMasked(), ValidDxt1(), MakeFile(3, 2, kR8G8B8, Bytes(18, 7))}) {
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeExact(whole, image, error)) << error;
    for (size_t length = 0; length < whole.size(); ++length) {
      EXPECT_FALSE(DecodeExact(Bytes(whole.begin(), whole.begin() + length), image, error)) << length;
    }
  }
}

// --- The data tool's writer, read back ------------------------------------

struct WriterCase {
  DdsLayout layout;
  Format format;
  uint32_t bytesPerPixel;
  int bits[4];  // bits of B, G, R, A; 0: none
};
// The bit counts are looked up by byte position within a pixel, so they have to keep the order
// blue, green, red, alpha.
constexpr WriterCase kWriterCases[] = {
    {DdsLayout::A8R8G8B8, Format::A8R8G8B8, 4, {8, 8, 8, 8}},
    {DdsLayout::A4R4G4B4, Format::A4R4G4B4, 2, {4, 4, 4, 4}},
    {DdsLayout::A1R5G5B5, Format::A1R5G5B5, 2, {5, 5, 5, 1}},
    {DdsLayout::R5G6B5, Format::R5G6B5, 2, {5, 6, 5, 0}},
};

// Pixels whose channels the layout holds exactly: step k of 2^bits - 1.
Bytes Representable(const WriterCase& row, uint32_t width, uint32_t height) {
  Bytes pixels;
  for (uint32_t i = 0; i < width * height; ++i) {
    for (int c = 0; c < 4; ++c) {
      if (row.bits[c] == 0) {
        // A layout without alpha reads back as 255, so another value here could not come back
        // equal.
        pixels.push_back(255);
        continue;
      }
      const uint32_t max = (1u << row.bits[c]) - 1;
      const uint32_t step = (i * 7 + static_cast<uint32_t>(c) * 3) % (max + 1);
      // Has to round as the reader does, or the exact comparison would fail: step 16 of 31 gives
      // (4080 + 15) / 31 = 132.
      pixels.push_back(static_cast<uint8_t>((step * 255 + max / 2) / max));
    }
  }
  return pixels;
}

TEST(DdsWriter, RoundTripsEveryLayout) {
  // With an odd width, rows of 2-byte pixels are 14 bytes; padding them to 4 would make the file
  // longer than 128 + 70 bytes and fail the size check.
  constexpr uint32_t kWidth = 7, kHeight = 5;
  for (const WriterCase& row : kWriterCases) {
    const char* name = platform::dds::FormatName(row.format);
    const Bytes pixels = Representable(row, kWidth, kHeight);
    const Bytes file = WriteDds(pixels, kWidth, kHeight, row.layout);
    ASSERT_EQ(file.size(), 128 + kWidth * kHeight * row.bytesPerPixel) << name;
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeExact(file, image, error)) << name << ": " << error;
    EXPECT_EQ(image.format, row.format) << name;
    EXPECT_EQ(image.width, kWidth) << name;
    EXPECT_EQ(image.height, kHeight) << name;
    EXPECT_EQ(image.pixels, pixels) << name;
  }
}

TEST(DdsWriter, RoundsAnyPixelToItsNearestStep) {
  Bytes pixels;
  // 256 pixels, enough for 16x16, in which each channel takes all values from 0 to 255; for red
  // that holds because 7 is odd, so v * 7 modulo 256 repeats none.
  for (int v = 0; v < 256; ++v) pixels.insert(pixels.end(), {uint8_t(v), uint8_t(255 - v), uint8_t(v * 7), uint8_t(v)});
  for (const WriterCase& row : kWriterCases) {
    const char* name = platform::dds::FormatName(row.format);
    const Bytes file = WriteDds(pixels, 16, 16, row.layout);
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeExact(file, image, error)) << name << ": " << error;
    for (size_t i = 0; i < pixels.size(); ++i) {
      const int c = static_cast<int>(i % 4);
      const int got = image.pixels[i];
      if (row.bits[c] == 0) {
        ASSERT_EQ(got, 255) << name << " byte " << i;
      } else if (row.bits[c] == 1) {
        ASSERT_EQ(got, pixels[i] >= 128 ? 255 : 0) << name << " byte " << i;
      } else {
        // Half a step, rounded up: 5 bits have steps of about 8, allowing 4, and 4 bits have steps
        // of 17, allowing 9.
        const int halfStep = (255 / ((1 << row.bits[c]) - 1) + 1) / 2;
        ASSERT_LE(std::abs(got - pixels[i]), halfStep) << name << " byte " << i << " of " << int(pixels[i]);
      }
    }
    // What was read back writes to the same file.
    EXPECT_EQ(WriteDds(image.pixels, 16, 16, row.layout), file) << name;
  }
}

TEST(DdsWriter, RejectsAnEmptyPicture) {
  // Data for 2x2 pixels is there, so it is the zero width or height that is refused.
  const Bytes pixels(16, 0);
  EXPECT_TRUE(WriteDds(pixels, 0, 2, DdsLayout::A8R8G8B8).empty());
  EXPECT_TRUE(WriteDds(pixels, 2, 0, DdsLayout::R5G6B5).empty());
}

}  // namespace
}  // namespace dds_test
