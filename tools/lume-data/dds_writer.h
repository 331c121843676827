// DDS files from 8-bit BGRA pixels, in the layouts the data set stores: the
// "32_..." pictures as A8R8G8B8, the "16_..." pictures as one of the 16-bit
// layouts. One uncompressed top level, rows tightly packed, top row first.
#pragma once

#include <cstdint>
#include <vector>

enum class DdsLayout { A8R8G8B8, A4R4G4B4, A1R5G5B5, R5G6B5 };

// The whole file for `width` x `height` pixels of `bgra` (width * height * 4
// bytes, B G R A). Channels are rounded to the nearest value the layout holds;
// A1R5G5B5 keeps alpha from 128 up; R5G6B5 drops alpha. Empty when a size is 0.
std::vector<uint8_t> WriteDds(const uint8_t* bgra, uint32_t width, uint32_t height, DdsLayout layout);
inline std::vector<uint8_t> WriteDds(const std::vector<uint8_t>& bgra, uint32_t width, uint32_t height,
                                     DdsLayout layout) {
  return WriteDds(bgra.data(), width, height, layout);
}
