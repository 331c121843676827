// DDS pictures: a file either decodes to a whole picture of its stated size
// or gives a reason and nothing else.
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/dds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::dds::Image image;
  std::string error;
  if (platform::dds::Decode(data, size, image, error)) {
    FUZZ_CHECK(error.empty());
    FUZZ_CHECK(image.width >= 1 && image.width <= platform::dds::kMaxDimension);
    FUZZ_CHECK(image.height >= 1 && image.height <= platform::dds::kMaxDimension);
    FUZZ_CHECK(image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4);
  } else {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(image.pixels.empty() && image.width == 0 && image.height == 0);
  }
  return 0;
}
