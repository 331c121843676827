/*
 * Turns 8-bit BGRA pixels into a complete DDS file in memory. WriteDds picks the layout's row of
 * bit masks, fills a 128-byte head from it, then packs the pixels one by one with the same masks.
 * Header and pixel data therefore agree as long as both come from that row.
 */
#include "dds_writer.h"

#include "save/file_io.h"

namespace {

struct LayoutRow {
  DdsLayout layout;
  uint32_t bits;
  uint32_t r, g, b, a;  // bit masks; a 0 for no alpha
};
// Pack needs each nonzero mask to be one unbroken run of bits. The first row is also what WriteDds
// starts from before it searches.
constexpr LayoutRow kLayouts[] = {
    {DdsLayout::A8R8G8B8, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
    {DdsLayout::A4R4G4B4, 16, 0x0F00, 0x00F0, 0x000F, 0xF000},
    {DdsLayout::A1R5G5B5, 16, 0x7C00, 0x03E0, 0x001F, 0x8000},
    {DdsLayout::R5G6B5, 16, 0xF800, 0x07E0, 0x001F, 0},
};

constexpr uint32_t kHeaderFlags = 0x1 | 0x2 | 0x4 | 0x8 | 0x1000;  // caps, height, width, pitch, pixel format
constexpr uint32_t kPfAlphaPixels = 0x1;
constexpr uint32_t kPfRgb = 0x40;
constexpr uint32_t kCapsTexture = 0x1000;

// Places an 8-bit value into `mask`, rounded to the nearest step it holds.
uint32_t Pack(uint8_t value, uint32_t mask) {
  // A zero mask has no lowest bit, so the shift search below would run past the width of the type.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const uint32_t max = mask >> shift;
  // Adding 127, about half of 255, rounds the division. For value 100 and mask 0x0F00, max is 15:
  // (1500 + 127) / 255 = 6, where plain division gives 5. The result is 0x600.
  return ((static_cast<uint32_t>(value) * max + 127) / 255) << shift;
}

}  // namespace

std::vector<uint8_t> WriteDds(const uint8_t* bgra, uint32_t width, uint32_t height, DdsLayout layout) {
  if (width == 0 || height == 0 || bgra == nullptr) return {};
  const LayoutRow* row = &kLayouts[0];
  for (const LayoutRow& candidate : kLayouts) {
    if (candidate.layout == layout) row = &candidate;
  }
  const uint32_t bytesPerPixel = row->bits / 8;
  // Widening before the multiplication keeps the product out of 32-bit arithmetic.
  const size_t pixelBytes = static_cast<size_t>(width) * height * bytesPerPixel;
  // 4 bytes of magic and a 124-byte header come first; a 2 x 2 picture at 16 bits takes 128 + 8 =
  // 136 bytes. Header fields not set below stay zero.
  std::vector<uint8_t> file(128 + pixelBytes, 0);
  uint8_t* h = file.data();
  h[0] = 'D';
  h[1] = 'D';
  h[2] = 'S';
  h[3] = ' ';
  WriteU32Le(h + 4, 124);
  WriteU32Le(h + 8, kHeaderFlags);
  WriteU32Le(h + 12, height);
  WriteU32Le(h + 16, width);
  WriteU32Le(h + 20, width * bytesPerPixel);
  // The pixel format block starts at offset 76 and gives its own size, 32, first.
  WriteU32Le(h + 76, 32);
  WriteU32Le(h + 80, kPfRgb | (row->a != 0 ? kPfAlphaPixels : 0));
  WriteU32Le(h + 88, row->bits);
  WriteU32Le(h + 92, row->r);
  WriteU32Le(h + 96, row->g);
  WriteU32Le(h + 100, row->b);
  WriteU32Le(h + 104, row->a);
  WriteU32Le(h + 108, kCapsTexture);

  uint8_t* dst = file.data() + 128;
  const size_t count = static_cast<size_t>(width) * height;
  for (size_t i = 0; i < count; ++i, dst += bytesPerPixel) {
    const uint8_t* p = bgra + i * 4;
    // One bit of alpha is a threshold, not a rounding: 128 and up is opaque.
    const uint8_t alpha = row->a == 0x8000 ? (p[3] >= 128 ? 255 : 0) : p[3];
    const uint32_t value = Pack(p[2], row->r) | Pack(p[1], row->g) | Pack(p[0], row->b) | Pack(alpha, row->a);
    if (bytesPerPixel == 4) {
      WriteU32Le(dst, value);
    } else {
      // The 16-bit layouts' masks all lie in the low 16 bits, so the cast drops nothing.
      WriteU16Le(dst, static_cast<uint16_t>(value));
    }
  }
  return file;
}
