// PNG pictures of pixel buffers, for screenshots and test output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Byte order of one 4-byte pixel in memory.
enum class PixelOrder { Bgra, Rgba };

// Encodes `width` x `height` pixels (rows `pitch` bytes apart, top row first) as PNG
// with alpha into `out`; false (and `out` empty) for a bad size or pitch.
bool EncodePng(uint32_t width, uint32_t height, const uint8_t* pixels, uint32_t pitch, PixelOrder order,
               std::vector<uint8_t>& out);

// Writes the same to `path` through "<path>.tmp" and a rename; false (old file kept) on failure.
bool WritePng(const std::string& path, uint32_t width, uint32_t height, const uint8_t* pixels, uint32_t pitch,
              PixelOrder order);

// Reads the PNG at `path` (at most 64 MiB) into BGRA pixels, top row first; false, with
// `bgra` empty, for a missing, unreadable or corrupt file.
bool ReadPng(const std::string& path, uint32_t& width, uint32_t& height, std::vector<uint8_t>& bgra);

// The same for a PNG file image in memory (`size` bytes, at most 64 MiB).
bool DecodePng(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height, std::vector<uint8_t>& bgra);

}  // namespace platform
