/*
 * Turns pixel buffers into PNG data and back with the stb libraries, which are compiled into this
 * file as static code. On the way out, rows are repacked into a tight RGBA copy, encoded into a
 * byte vector and, for a file, written beside the target and renamed over it. On the way in, a
 * file is loaded whole and handed to the memory decoder, whose RGBA result is swapped to BGRA.
 * Both directions check sizes before allocating their pixel buffers.
 */
#include "platform/png.h"

#include <cstdio>
#include <cstring>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// Refused before anything is allocated for them (the reader's own limit below).
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__clang__)
// For a PNG whose first image chunk is empty, stb_image copies 0 bytes to a
// null buffer (memcpy(NULL, p, 0)): harmless, but UBSan stops on it.
#pragma clang attribute push(__attribute__((no_sanitize("nonnull-attribute"))), apply_to = function)
#endif
#include <stb_image.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

namespace platform {
namespace {

// Far beyond any frame; keeps width * height * 4 well inside an int for the encoder.
constexpr uint32_t kMaxSide = 16384;
// 67108864 bytes, small enough for the int length that stb_image takes.
constexpr long kMaxFileBytes = 64L << 20;

// Callback for the encoder; `context` is the output vector. Appending keeps the result right
// however many pieces the data comes in.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool EncodePng(uint32_t width, uint32_t height, const uint8_t* pixels, uint32_t pitch, PixelOrder order,
               std::vector<uint8_t>& out) {
  out.clear();
  // The side limits come before the pitch test, so `width * 4` is at most 65536 there and cannot
  // wrap.
  if (pixels == nullptr || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
      pitch < width * 4) {
    return false;
  }
  // The encoder takes R, G, B, A; rows are repacked tight either way.
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (uint32_t y = 0; y < height; ++y) {
    // Source rows are `pitch` apart, target rows `width * 4`: with width 2 and pitch 12, row 1 is
    // read at byte 12 and written at byte 8.
    const uint8_t* from = pixels + static_cast<size_t>(y) * pitch;
    uint8_t* to = rgba.data() + static_cast<size_t>(y) * width * 4;
    if (order == PixelOrder::Rgba) {
      std::memcpy(to, from, static_cast<size_t>(width) * 4);
      continue;
    }
    for (uint32_t x = 0; x < width; ++x) {
      // Bytes 0 and 2 change places, turning B, G, R, A into R, G, B, A.
      to[4 * x + 0] = from[4 * x + 2];
      to[4 * x + 1] = from[4 * x + 1];
      to[4 * x + 2] = from[4 * x + 0];
      to[4 * x + 3] = from[4 * x + 3];
    }
  }
  if (stbi_write_png_to_func(&AppendBytes, &out, static_cast<int>(width), static_cast<int>(height), 4, rgba.data(),
                             static_cast<int>(width * 4)) == 0) {
    out.clear();
    return false;
  }
  return true;
}

bool WritePng(const std::string& path, uint32_t width, uint32_t height, const uint8_t* pixels, uint32_t pitch,
              PixelOrder order) {
  std::vector<uint8_t> bytes;
  if (!EncodePng(width, height, pixels, pitch, order, bytes)) return false;
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose comes first so that the file is closed even after a short write, and because buffered
  // bytes may fail to reach the disk only then. The rename runs last, once the data is complete.
  if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, uint32_t& width, uint32_t& height, std::vector<uint8_t>& bgra) {
  bgra.clear();
  width = height = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::vector<uint8_t> bytes;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(file) : -1;
  // The limit is tested before the buffer is sized; a failed ftell gives -1 and is refused along
  // with an empty file.
  ok = ok && size > 0 && size <= kMaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.resize(static_cast<size_t>(size));
    ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  std::fclose(file);
  if (!ok) return false;
  return DecodePng(bytes.data(), bytes.size(), width, height, bgra);
}

bool DecodePng(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height, std::vector<uint8_t>& bgra) {
  bgra.clear();
  // Cleared up front, so each failure below leaves a size of 0 x 0 with no pixels.
  width = height = 0;
  if (data == nullptr || size == 0 || size > static_cast<size_t>(kMaxFileBytes)) return false;
  int w = 0;
  int h = 0;
  int channels = 0;
  // The final 4 asks for four channels whatever the file holds, so the loop below can rely on 4
  // bytes per pixel. The buffer belongs to stb_image and must be freed on both paths after this.
  stbi_uc* rgba = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  if (rgba == nullptr) return false;
  if (w <= 0 || h <= 0 || static_cast<uint32_t>(w) > kMaxSide || static_cast<uint32_t>(h) > kMaxSide) {
    stbi_image_free(rgba);
    return false;
  }
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  bgra.resize(count * 4);
  for (size_t i = 0; i < count; ++i) {
    bgra[4 * i + 0] = rgba[4 * i + 2];
    bgra[4 * i + 1] = rgba[4 * i + 1];
    bgra[4 * i + 2] = rgba[4 * i + 0];
    bgra[4 * i + 3] = rgba[4 * i + 3];
  }
  stbi_image_free(rgba);
  width = static_cast<uint32_t>(w);
  height = static_cast<uint32_t>(h);
  return true;
}

}  // namespace platform
