// PNG encoding of read-back pixels, decoded again to compare.
#include "platform/png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

// 3 x 2 pixels, rows 16 bytes apart (4 bytes of padding a row).
const uint8_t kBgra[32] = {
    0x01, 0x02, 0x03, 0xFF, 0x11, 0x12, 0x13, 0x80, 0x21, 0x22, 0x23, 0x00, 0xEE, 0xEE, 0xEE, 0xEE,
    0x31, 0x32, 0x33, 0xFF, 0x41, 0x42, 0x43, 0x40, 0x51, 0x52, 0x53, 0xC0, 0xEE, 0xEE, 0xEE, 0xEE,
};

// Asking stb_image for 4 channels makes the result tight RGBA, width * height * 4 bytes, whatever
// layout the file stored. A file it can't decode gives a null pointer and so an empty vector,
// which callers notice by size.
std::vector<uint8_t> Decode(const std::vector<uint8_t>& png, int& width, int& height) {
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4);
  std::vector<uint8_t> out;
  // The pixels belong to stb_image, so they are copied out before the free below. Freeing null is
  // harmless, so a failed decode needs no branch of its own.
  if (pixels != nullptr) out.assign(pixels, pixels + width * height * 4);
  stbi_image_free(pixels);
  return out;
}

TEST(PngEncode, BgraAndRgbaRoundTripTopRowFirst) {
  for (const platform::PixelOrder order : {platform::PixelOrder::Bgra, platform::PixelOrder::Rgba}) {
    SCOPED_TRACE(order == platform::PixelOrder::Bgra ? "BGRA" : "RGBA");
    std::vector<uint8_t> png;
    ASSERT_TRUE(platform::EncodePng(3, 2, kBgra, 16, order, png));
    int width = 0, height = 0;
    const std::vector<uint8_t> rgba = Decode(png, width, height);
    ASSERT_EQ(width, 3);
    ASSERT_EQ(height, 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        // The source rows are 16 bytes apart, the decoded ones 12. For x = 2, y = 1 the input is
        // byte 24 (0x51) and the output byte 20, so padding that leaked into the PNG would shift
        // the second row.
        const uint8_t* in = kBgra + y * 16 + x * 4;
        const uint8_t* out = rgba.data() + (y * 3 + x) * 4;
        const bool swap = order == platform::PixelOrder::Bgra;
        // The same bytes are passed for both orders. The first pixel 01 02 03 must decode with red
        // 03 as BGRA but red 01 as RGBA.
        EXPECT_EQ(out[0], swap ? in[2] : in[0]) << x << "," << y;
        EXPECT_EQ(out[1], in[1]) << x << "," << y;
        EXPECT_EQ(out[2], swap ? in[0] : in[2]) << x << "," << y;
        EXPECT_EQ(out[3], in[3]) << x << "," << y;
      }
    }
  }
}

TEST(PngEncode, RefusesBadSizesAndPitches) {
  // Starts filled, so the emptiness check below proves that a refusal clears the output and
  // doesn't merely leave it alone.
  std::vector<uint8_t> png{1, 2, 3};
  EXPECT_FALSE(platform::EncodePng(0, 2, kBgra, 16, platform::PixelOrder::Bgra, png));
  EXPECT_TRUE(png.empty());
  EXPECT_FALSE(platform::EncodePng(3, 0, kBgra, 16, platform::PixelOrder::Bgra, png));
  // A row of 3 pixels needs 12 bytes, so a pitch of 11 is the nearest one too small.
  EXPECT_FALSE(platform::EncodePng(3, 2, kBgra, 11, platform::PixelOrder::Bgra, png));
  EXPECT_FALSE(platform::EncodePng(3, 2, nullptr, 16, platform::PixelOrder::Bgra, png));
  // Here the pitch fits the width (100000 * 4), leaving the size itself as the reason to refuse.
  // kBgra holds 32 bytes, so the refusal has to come before pixels are read.
  EXPECT_FALSE(platform::EncodePng(100000, 1, kBgra, 400000, platform::PixelOrder::Bgra, png));
}

TEST(PngWrite, WritesThroughATemporaryFile) {
  // The process id in the name keeps test processes running side by side out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lume_png_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "shot.png").string();
  {
    // An older file is already there, so the write must replace it. The block closes the stream
    // before WritePng touches the path.
    std::ofstream old(path, std::ios::binary);
    old << "old";
  }
  ASSERT_TRUE(platform::WritePng(path, 3, 2, kBgra, 16, platform::PixelOrder::Bgra));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator stop this line from being parsed as a function
  // declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int width = 0, height = 0;
  EXPECT_EQ(Decode(bytes, width, height).size(), 24u);
  // A folder that does not exist: refused, nothing left behind.
  EXPECT_FALSE(platform::WritePng((folder / "missing" / "shot.png").string(), 3, 2, kBgra, 16,
                                  platform::PixelOrder::Bgra));
  std::filesystem::remove_all(folder);
}

TEST(PngRead, GivesBackWhatWasWrittenAndRefusesBrokenFiles) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lume_png_read_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "shot.png").string();
  ASSERT_TRUE(platform::WritePng(path, 3, 2, kBgra, 16, platform::PixelOrder::Bgra));
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> bgra;
  ASSERT_TRUE(platform::ReadPng(path, width, height, bgra));
  ASSERT_EQ(width, 3u);
  ASSERT_EQ(height, 2u);
  // ReadPng hands back tight 12-byte rows in BGRA order. All four bytes are compared, so the pixel
  // with alpha 0 must keep its colour 21 22 23 as well.
  for (uint32_t y = 0; y < 2; ++y) {
    for (uint32_t i = 0; i < 12; ++i) EXPECT_EQ(bgra[y * 12 + i], kBgra[y * 16 + i]) << "row " << y << " byte " << i;
  }
  // Cut short, empty, missing: refused, nothing handed out.
  std::ifstream in(path, std::ios::binary);
  // The whole file is taken into memory first, because the loop below truncates it on each pass.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Half a file, just the 8-byte PNG signature, and nothing at all.
  for (const size_t keep : {bytes.size() / 2, size_t{8}, size_t{0}}) {
    std::ofstream cut(path, std::ios::binary | std::ios::trunc);
    cut.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(keep));
    // Closing flushes the bytes, so ReadPng sees exactly `keep` of them.
    cut.close();
    EXPECT_FALSE(platform::ReadPng(path, width, height, bgra)) << keep << " bytes";
    // On the first pass bgra still holds the good picture from above, so this shows that a failed
    // read empties it.
    EXPECT_TRUE(bgra.empty());
  }
  EXPECT_FALSE(platform::ReadPng((folder / "missing.png").string(), width, height, bgra));
  std::filesystem::remove_all(folder);
}

}  // namespace
