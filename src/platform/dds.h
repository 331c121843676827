// DDS pictures: the top level of a file decoded into 8-bit BGRA (Direct3D's
// ARGB as it lies in memory), top row first. Reads masked 16-, 24- and 32-bit
// RGB and ARGB layouts and DXT1/3/5 blocks; every read is bounded by the
// file's size, and a file that cannot be read gives a reason, not a picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::dds {

// Largest width or height accepted.
constexpr uint32_t kMaxDimension = 8192;

// The layout the file stores, so a caller may keep 16-bit pictures 16-bit.
// `Masked` is an RGB or ARGB layout by bit masks that has no name here.
enum class Format {
  R5G6B5,
  X1R5G5B5,
  A1R5G5B5,
  A4R4G4B4,
  X4R4G4B4,
  R8G8B8,
  X8R8G8B8,
  A8R8G8B8,
  X8B8G8R8,
  A8B8G8R8,
  Masked,
  Dxt1,
  Dxt3,
  Dxt5,
};

struct Image {
  uint32_t width = 0;
  uint32_t height = 0;
  Format format = Format::A8R8G8B8;
  uint32_t sourceBitsPerPixel = 0;  // 16, 24 or 32 for masked layouts; 4 or 8 for DXT
  std::vector<uint8_t> pixels;      // width * height * 4 bytes, B G R A per pixel
};

// Decodes the top level of the DDS file in `data` (`size` bytes). Layouts
// without alpha get alpha 255. False, `out` cleared and `error` set to a
// human-readable reason when the file is not a DDS picture this reads.
bool Decode(const uint8_t* data, size_t size, Image& out, std::string& error);

// A short name of the layout ("A4R4G4B4", "DXT5").
const char* FormatName(Format format);

}  // namespace platform::dds
