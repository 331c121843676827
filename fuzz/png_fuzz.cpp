// PNG pictures (the screenshots the tests compare): a file decodes to a whole
// picture within the reader's size limit, or to nothing; a small decoded
// picture encodes and decodes again to the same pixels.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint32_t width = 7;
  uint32_t height = 7;
  std::vector<uint8_t> bgra(3);
  if (!platform::DecodePng(data, size, width, height, bgra)) {
    FUZZ_CHECK(bgra.empty() && width == 0 && height == 0);
    return 0;
  }
  FUZZ_CHECK(width >= 1 && width <= 16384 && height >= 1 && height <= 16384);
  FUZZ_CHECK(bgra.size() == static_cast<size_t>(width) * height * 4);
  if (static_cast<size_t>(width) * height <= 4096) {
    std::vector<uint8_t> encoded;
    FUZZ_CHECK(platform::EncodePng(width, height, bgra.data(), width * 4, platform::PixelOrder::Bgra, encoded));
    uint32_t againWidth = 0;
    uint32_t againHeight = 0;
    std::vector<uint8_t> again;
    FUZZ_CHECK(platform::DecodePng(encoded.data(), encoded.size(), againWidth, againHeight, again));
    FUZZ_CHECK(againWidth == width && againHeight == height && again == bgra);
  }
  return 0;
}
