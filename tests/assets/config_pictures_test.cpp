// The configuration screen's stand-in pictures laid out where the screen
// draws them: a volume's percent sign leaves its units digit whole, and the
// BUTTON label and the key configuration heading keep their words clear of
// the pad button's digits and the control type's label the screen draws over
// their right ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frontend/config_layout.h"
#include "lume-data/pictures.h"
#include "platform/dds.h"

namespace {

// The stand-in picture `name` (32-bit) of the folder "other", decoded.
platform::dds::Image Picture(const std::string& name) {
  platform::dds::Image image;
  for (const PictureFile& file : ListPictureFiles()) {
    if (file.folder != "other" || file.name != name) continue;
    const std::vector<uint8_t> bytes = DrawPictureFile(file);
    std::string error;
    EXPECT_TRUE(platform::dds::Decode(bytes.data(), bytes.size(), image, error)) << name << ": " << error;
    return image;
  }
  ADD_FAILURE() << "no picture " << name;
  return image;
}

uint8_t Alpha(const platform::dds::Image& image, int x, int y) {
  return image.pixels[(static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 4 + 3];
}

uint32_t Pixel(const platform::dds::Image& image, int x, int y) {
  const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 4];
  return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

// The screen columns (of the picture's width `drawnWidth` from `left`) in
// which the picture has ink in some row: a pixel not clear.
std::vector<bool> InkColumns(const platform::dds::Image& image, float left, float drawnWidth) {
  std::vector<bool> columns(640, false);
  for (uint32_t y = 0; y < image.height; ++y) {
    for (uint32_t x = 0; x < image.width; ++x) {
      if (Alpha(image, static_cast<int>(x), static_cast<int>(y)) == 0) continue;
      const int screen = static_cast<int>(std::floor(left + (x + 0.5f) * drawnWidth / static_cast<float>(image.width)));
      if (screen >= 0 && screen < 640) columns[static_cast<size_t>(screen)] = true;
    }
  }
  return columns;
}

TEST(ConfigPictures, ThePercentSignLeavesTheUnitsDigitWhole) {
  for (const char* look : {"1", "2"}) {
    const platform::dds::Image percent = Picture(std::string("32_CONFIG_PERCENT") + look + ".dds");
    ASSERT_EQ(percent.width, 32u);
    const std::vector<bool> sign = InkColumns(percent, kPercentLeft, kPercentRight - kPercentLeft);
    for (int digit = 0; digit < 10; ++digit) {
      const platform::dds::Image picture =
          Picture("32_CONFIG_NUMBER" + std::to_string(digit + 1) + "_" + look + ".dds");
      const std::vector<bool> ink = InkColumns(picture, kVolumeDigitLeft[2], kConfigDigitSize);
      for (int x = 0; x < 640; ++x) {
        EXPECT_FALSE(ink[static_cast<size_t>(x)] && sign[static_cast<size_t>(x)])
            << "look " << look << ", digit " << digit << ": the percent sign lies over the digit at x " << x;
      }
    }
  }
}

// A label with something drawn over its right end from screen x `over`: its
// pixels there, inside its rim and cut corners, are of one colour (the plate),
// so none of its word lies under what covers it.
struct CoveredEnd {
  const char* name;
  float left, right;  // where the label is drawn
  float over;         // where what is drawn over it starts
};

TEST(ConfigPictures, LabelsKeepTheirWordsClearOfWhatTheScreenDrawsOverThem) {
  // The pad button's tens digit has its ink in the middle half of its square.
  const float padInk = kPadDigitLeft[0] + kConfigDigitSize / 4.0f;
  const CoveredEnd rows[] = {
      {"32_CONFIG_BUTTON1.dds", kButtonLabelLeft, kButtonLabelRight, padInk},
      {"32_CONFIG_BUTTON2.dds", kButtonLabelLeft, kButtonLabelRight, padInk},
      {"32_CONFIG_KEYCONFIG1.dds", kKeyConfigBox.left, kKeyConfigBox.right, kControlTypeBox.left},
      {"32_CONFIG_KEYCONFIG2.dds", kKeyConfigBox.left, kKeyConfigBox.right, kControlTypeBox.left},
  };
  for (const CoveredEnd& row : rows) {
    SCOPED_TRACE(row.name);
    const platform::dds::Image label = Picture(row.name);
    ASSERT_GT(label.width, 0u);
    const int width = static_cast<int>(label.width);
    const int height = static_cast<int>(label.height);
    const int from = static_cast<int>(std::floor((row.over - row.left) * width / (row.right - row.left)));
    const int inset = height / 6 + 1;  // the rim and the cut corners
    ASSERT_LT(from, width - inset) << "the covered end lies inside the label";
    const uint32_t plate = Pixel(label, from, height / 2);
    int written = 0;
    for (int y = inset; y < height - inset; ++y) {
      for (int x = from; x < width - inset; ++x) written += Pixel(label, x, y) != plate ? 1 : 0;
    }
    EXPECT_EQ(written, 0) << "pixels of the word from column " << from << " on";
  }
}

}  // namespace
