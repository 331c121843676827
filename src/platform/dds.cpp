// The DDS reader: header checks first (every size and offset proved against
// the file's length before a pixel is read), then one decoder for masked
// layouts and one for the three DXT block kinds.
#include "platform/dds.h"

#include <bit>
#include <cstdio>

#include "save/file_io.h"

namespace platform::dds {
namespace {

constexpr size_t kMagicBytes = 4;
constexpr size_t kHeaderBytes = 124;
// Pixels start at byte 128, straight after the mark and the header.
constexpr size_t kDataOffset = kMagicBytes + kHeaderBytes;
constexpr uint32_t kPixelFormatBytes = 32;

// Field offsets from the start of the file (the mark included).
constexpr size_t kOffHeaderSize = 4;
constexpr size_t kOffFlags = 8;
constexpr size_t kOffHeight = 12;
constexpr size_t kOffWidth = 16;
constexpr size_t kOffPitchOrLinearSize = 20;
constexpr size_t kOffDepth = 24;
constexpr size_t kOffPfSize = 76;
constexpr size_t kOffPfFlags = 80;
constexpr size_t kOffPfFourCc = 84;
constexpr size_t kOffPfBitCount = 88;
constexpr size_t kOffPfMasks = 92;  // R, G, B, A
constexpr size_t kOffCaps2 = 112;

constexpr uint32_t kFlagPitch = 0x8;
constexpr uint32_t kFlagLinearSize = 0x80000;
constexpr uint32_t kFlagDepth = 0x800000;
constexpr uint32_t kPfAlphaPixels = 0x1;
constexpr uint32_t kPfFourCc = 0x4;
constexpr uint32_t kPfRgb = 0x40;
constexpr uint32_t kCaps2CubeMap = 0x200;
constexpr uint32_t kCaps2Volume = 0x200000;

// The first character lands in the lowest byte, so the result compares directly with a
// little-endian read: 'D','X','T','1' gives 0x31545844.
constexpr uint32_t FourCc(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) | (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8) |
         (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24);
}

// A layout is recognised when the bit count and all four masks are equal; `a` of 0 stands for a
// layout without alpha.
struct NamedLayout {
  Format format;
  uint32_t bits, r, g, b, a;
};
constexpr NamedLayout kNamedLayouts[] = {
    {Format::R5G6B5, 16, 0xF800, 0x07E0, 0x001F, 0},
    {Format::X1R5G5B5, 16, 0x7C00, 0x03E0, 0x001F, 0},
    {Format::A1R5G5B5, 16, 0x7C00, 0x03E0, 0x001F, 0x8000},
    {Format::A4R4G4B4, 16, 0x0F00, 0x00F0, 0x000F, 0xF000},
    {Format::X4R4G4B4, 16, 0x0F00, 0x00F0, 0x000F, 0},
    {Format::R8G8B8, 24, 0xFF0000, 0xFF00, 0xFF, 0},
    {Format::X8R8G8B8, 32, 0xFF0000, 0xFF00, 0xFF, 0},
    {Format::A8R8G8B8, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
    {Format::X8B8G8R8, 32, 0xFF, 0xFF00, 0xFF0000, 0},
    {Format::A8B8G8R8, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000},
};

struct FormatNameRow {
  Format format;
  const char* name;
};
constexpr FormatNameRow kFormatNames[] = {
    {Format::R5G6B5, "R5G6B5"},     {Format::X1R5G5B5, "X1R5G5B5"}, {Format::A1R5G5B5, "A1R5G5B5"},
    {Format::A4R4G4B4, "A4R4G4B4"}, {Format::X4R4G4B4, "X4R4G4B4"}, {Format::R8G8B8, "R8G8B8"},
    {Format::X8R8G8B8, "X8R8G8B8"}, {Format::A8R8G8B8, "A8R8G8B8"}, {Format::X8B8G8R8, "X8B8G8R8"},
    {Format::A8B8G8R8, "A8B8G8R8"}, {Format::Masked, "masked RGB"}, {Format::Dxt1, "DXT1"},
    {Format::Dxt3, "DXT3"},         {Format::Dxt5, "DXT5"},
};

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

std::string FourCcText(uint32_t code) {
  std::string text = "'";
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>((code >> (8 * i)) & 0xFF);
    // One unprintable byte turns the whole code into hex. Bytes from 0x80 up are caught whether
    // char is signed (negative, below 0x20) or not.
    if (c < 0x20 || c > 0x7E) return Hex(code);
    text += c;
  }
  return text + "'";
}

// One channel of a masked layout: where it sits and its largest value.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint64_t max = 0;  // 0: channel absent
};

// Splits a mask into shift and largest value. An empty mask succeeds as an absent channel, so the
// caller must check for colours that may not be missing.
bool MakeChannel(uint32_t mask, Channel& out) {
  out = Channel{};
  if (mask == 0) return true;
  const int shift = std::countr_zero(mask);
  const uint32_t field = mask >> shift;
  // A solid run of ones plus one shares no bit with itself: 0x07E0 gives field 63, and 63 & 64 is
  // 0. Mask 0x0500 gives 5, and 5 & 6 is 4, so it is refused.
  if ((field & (field + 1)) != 0) return false;  // holes in the mask
  out.mask = mask;
  out.shift = shift;
  out.max = field;
  return true;
}

// Scales a channel value to 0..255, rounding to nearest.
uint8_t Expand(uint32_t pixel, const Channel& channel, uint8_t absent) {
  if (channel.max == 0) return absent;
  const uint64_t value = (pixel & channel.mask) >> channel.shift;
  // Adding half of `max` before dividing does the rounding: 16 in a 5-bit channel gives (4080 +
  // 15) / 31 = 132. The sum is 64-bit because a wide channel times 255 can pass 32 bits.
  return static_cast<uint8_t>((value * 255 + channel.max / 2) / channel.max);
}

// --- DXT blocks -----------------------------------------------------------

struct Bgra {
  // The same byte order as the output pixels.
  uint8_t b, g, r, a;
};

// Widens 5, 6 and 5 bits to full bytes, rounding to nearest, so 31 and 63 both reach 255.
Bgra From565(uint16_t c) {
  const uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  return Bgra{static_cast<uint8_t>((b * 255 + 15) / 31), static_cast<uint8_t>((g * 255 + 31) / 63),
              static_cast<uint8_t>((r * 255 + 15) / 31), 255};
}

// Weighted mean rounded to nearest: 255 and 0 with weights 2 and 1 give (510 + 1) / 3 = 170. The
// weights must not both be 0.
uint8_t Mix(uint8_t a, uint8_t b, uint32_t wa, uint32_t wb) {
  const uint32_t sum = wa + wb;
  return static_cast<uint8_t>((a * wa + b * wb + sum / 2) / sum);
}

Bgra MixColour(Bgra a, Bgra b, uint32_t wa, uint32_t wb) {
  return Bgra{Mix(a.b, b.b, wa, wb), Mix(a.g, b.g, wa, wb), Mix(a.r, b.r, wa, wb), 255};
}

// The colour half of a block: four colours, or three and transparent black
// when DXT1 orders its end points c0 <= c1. DXT3 and DXT5 always use four.
void DecodeColourBlock(const uint8_t* block, bool allowPunchThrough, Bgra out[16]) {
  const uint16_t c0 = ReadU16Le(block), c1 = ReadU16Le(block + 2);
  Bgra palette[4];
  palette[0] = From565(c0);
  palette[1] = From565(c1);
  // The raw 16-bit values are compared, not the expanded colours, as their order is what selects
  // the mode.
  if (c0 > c1 || !allowPunchThrough) {
    palette[2] = MixColour(palette[0], palette[1], 2, 1);
    palette[3] = MixColour(palette[0], palette[1], 1, 2);
  } else {
    palette[2] = MixColour(palette[0], palette[1], 1, 1);
    palette[3] = Bgra{0, 0, 0, 0};
  }
  const uint32_t indices = ReadU32Le(block + 4);
  // Two bits per texel, row by row from the lowest bits: a low byte of 0xE4 gives the first four
  // texels entries 0, 1, 2 and 3.
  for (int i = 0; i < 16; ++i) out[i] = palette[(indices >> (2 * i)) & 3];
}

// Replaces the alpha of texels whose colour is already decoded. Each texel has four bits, low half
// of the byte first, so texel 5 is the high half of byte 2.
void DecodeExplicitAlpha(const uint8_t* block, Bgra out[16]) {
  for (int i = 0; i < 16; ++i) {
    const uint8_t nibble = static_cast<uint8_t>((block[i / 2] >> (4 * (i & 1))) & 0xF);
    // 17 is 255 / 15, so 0 stays 0, 8 becomes 136 and 15 becomes 255.
    out[i].a = static_cast<uint8_t>(nibble * 17);
  }
}

// Also replaces alpha alone. The order of the two end points picks one of two palettes, and 3-bit
// indices then choose from its eight entries.
void DecodeInterpolatedAlpha(const uint8_t* block, Bgra out[16]) {
  const uint8_t a0 = block[0], a1 = block[1];
  uint8_t palette[8] = {a0, a1, 0, 0, 0, 0, 0, 0};
  if (a0 > a1) {
    // Six blends between the end points: with 255 and 0, entry 2 is (6 * 255 + 3) / 7 = 219.
    for (uint32_t i = 1; i < 7; ++i) palette[i + 1] = Mix(a0, a1, 7 - i, i);
  } else {
    // Four blends, leaving two entries for exact 0 and 255: with 0 and 255 as end points, entry 2
    // is (255 + 2) / 5 = 51.
    for (uint32_t i = 1; i < 5; ++i) palette[i + 1] = Mix(a0, a1, 5 - i, i);
    palette[6] = 0;
    palette[7] = 255;
  }
  // The 48 index bits are joined first because some indices cross bytes: texel 2 uses bits 6 to 8.
  uint64_t indices = 0;
  for (int i = 0; i < 6; ++i) indices |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i) out[i].a = palette[(indices >> (3 * i)) & 7];
}

// Does no bounds checks on `src`: Decode must already have proved that all blocks are present and
// sized image.pixels for the picture.
void DecodeBlocks(const uint8_t* src, Format format, Image& image) {
  const size_t blockBytes = format == Format::Dxt1 ? 8 : 16;
  // Partial blocks count as whole ones, so a width of 5 takes 2 blocks.
  const uint32_t blocksX = (image.width + 3) / 4, blocksY = (image.height + 3) / 4;
  for (uint32_t by = 0; by < blocksY; ++by) {
    for (uint32_t bx = 0; bx < blocksX; ++bx) {
      const uint8_t* block = src + (static_cast<size_t>(by) * blocksX + bx) * blockBytes;
      Bgra texels[16];
      if (format == Format::Dxt1) {
        DecodeColourBlock(block, true, texels);
      } else {
        // DXT3 and DXT5 keep alpha in the first 8 bytes and colour in the last 8. Colour is
        // decoded first because it writes whole texels with alpha 255, which would wipe out alpha
        // stored earlier.
        DecodeColourBlock(block + 8, false, texels);
        if (format == Format::Dxt3) {
          DecodeExplicitAlpha(block, texels);
        } else {
          DecodeInterpolatedAlpha(block, texels);
        }
      }
      // Blocks at the right and bottom edges may hang over the picture.
      for (uint32_t ty = 0; ty < 4 && by * 4 + ty < image.height; ++ty) {
        for (uint32_t tx = 0; tx < 4 && bx * 4 + tx < image.width; ++tx) {
          const Bgra& t = texels[ty * 4 + tx];
          // Rows in the image are packed at the real width, not the block width: in a picture 5
          // wide, the first texel of the second block's second row lands at byte (5 + 4) * 4 = 36.
          uint8_t* dst = &image.pixels[((static_cast<size_t>(by) * 4 + ty) * image.width + bx * 4 + tx) * 4];
          dst[0] = t.b;
          dst[1] = t.g;
          dst[2] = t.r;
          dst[3] = t.a;
        }
      }
    }
  }
}

// The common exit for refusals: it empties `out`, so a picture left there by an earlier call does
// not survive a failed one.
bool Fail(Image& out, std::string& error, std::string reason) {
  out = Image{};
  error = std::move(reason);
  return false;
}

}  // namespace

const char* FormatName(Format format) {
  for (const FormatNameRow& row : kFormatNames) {
    if (row.format == format) return row.name;
  }
  return "unknown";
}

// Reads the first picture of a file into packed BGRA, four bytes per pixel. A FourCC leads to the
// block decoder and returns there; otherwise the RGB masks drive the loop at the end. `out` gets
// its new size after the checks have passed, and `error` is cleared on success.
bool Decode(const uint8_t* data, size_t size, Image& out, std::string& error) {
  // With 128 bytes present, the header reads below stay inside the file.
  if (data == nullptr || size < kDataOffset) {
    return Fail(out, error, "file of " + std::to_string(size) + " bytes is shorter than a DDS header (128)");
  }
  if (data[0] != 'D' || data[1] != 'D' || data[2] != 'S' || data[3] != ' ') {
    return Fail(out, error, "not a DDS file (no \"DDS \" mark)");
  }
  const uint32_t headerSize = ReadU32Le(data + kOffHeaderSize);
  if (headerSize != kHeaderBytes) {
    return Fail(out, error, "header size " + std::to_string(headerSize) + ", expected 124");
  }
  const uint32_t pfSize = ReadU32Le(data + kOffPfSize);
  if (pfSize != kPixelFormatBytes) {
    return Fail(out, error, "pixel format size " + std::to_string(pfSize) + ", expected 32");
  }
  const uint32_t flags = ReadU32Le(data + kOffFlags);
  const uint32_t width = ReadU32Le(data + kOffWidth);
  const uint32_t height = ReadU32Le(data + kOffHeight);
  if (width == 0 || height == 0) {
    return Fail(out, error, "zero size " + std::to_string(width) + "x" + std::to_string(height));
  }
  // The limit also bounds the allocation and keeps the size arithmetic further down from
  // overflowing.
  if (width > kMaxDimension || height > kMaxDimension) {
    return Fail(out, error,
                "size " + std::to_string(width) + "x" + std::to_string(height) + " is larger than 8192");
  }
  const uint32_t caps2 = ReadU32Le(data + kOffCaps2);
  if ((caps2 & kCaps2CubeMap) != 0) return Fail(out, error, "cube maps are not read");
  // A depth field of 0 or 1 still describes a flat picture and is let through.
  if ((caps2 & kCaps2Volume) != 0 || ((flags & kFlagDepth) != 0 && ReadU32Le(data + kOffDepth) > 1)) {
    return Fail(out, error, "volume textures are not read");
  }

  const uint8_t* pixels = data + kDataOffset;
  // Cannot wrap, as `size` was checked against kDataOffset above.
  const uint64_t available = size - kDataOffset;
  const uint32_t pitchOrLinearSize = ReadU32Le(data + kOffPitchOrLinearSize);
  const uint32_t pfFlags = ReadU32Le(data + kOffPfFlags);

  if ((pfFlags & kPfFourCc) != 0) {
    const uint32_t code = ReadU32Le(data + kOffPfFourCc);
    Format format;
    if (code == FourCc('D', 'X', 'T', '1')) {
      format = Format::Dxt1;
    } else if (code == FourCc('D', 'X', 'T', '3')) {
      format = Format::Dxt3;
    } else if (code == FourCc('D', 'X', 'T', '5')) {
      format = Format::Dxt5;
    } else if (code == FourCc('D', 'X', '1', '0')) {
      return Fail(out, error, "DX10 extended headers are not read");
    } else {
      return Fail(out, error, "unsupported FourCC " + FourCcText(code));
    }
    const uint64_t blockBytes = format == Format::Dxt1 ? 8 : 16;
    // 5x5 pixels in DXT1 take 2 * 2 blocks of 8 bytes, 32 in all.
    const uint64_t needed = static_cast<uint64_t>((width + 3) / 4) * ((height + 3) / 4) * blockBytes;
    // The stated size is used as a cross-check alone: 0 or a larger value passes, and `needed`
    // still decides how much must be there.
    if ((flags & kFlagLinearSize) != 0 && pitchOrLinearSize != 0 && pitchOrLinearSize < needed) {
      return Fail(out, error,
                  "linear size " + std::to_string(pitchOrLinearSize) + " is smaller than the " +
                      std::to_string(needed) + " bytes of the picture");
    }
    // Bytes after the first picture, such as smaller mip levels, are ignored.
    if (available < needed) {
      return Fail(out, error,
                  "truncated: " + std::to_string(available) + " bytes of " + std::to_string(needed) +
                      " block bytes present");
    }
    out = Image{};
    out.width = width;
    out.height = height;
    out.format = format;
    // A block covers 16 texels, so 8 bytes make 4 bits each and 16 bytes make 8.
    out.sourceBitsPerPixel = format == Format::Dxt1 ? 4 : 8;
    out.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    DecodeBlocks(pixels, format, out);
    error.clear();
    return true;
  }

  if ((pfFlags & kPfRgb) == 0) {
    return Fail(out, error, "unsupported pixel format (flags " + Hex(pfFlags) + ")");
  }
  const uint32_t bits = ReadU32Le(data + kOffPfBitCount);
  if (bits != 16 && bits != 24 && bits != 32) {
    return Fail(out, error, "unsupported bit count " + std::to_string(bits));
  }
  uint32_t masks[4];
  for (int i = 0; i < 4; ++i) masks[i] = ReadU32Le(data + kOffPfMasks + 4 * i);
  // Without the alpha flag the mask field does not count; the channel becomes absent and the
  // pixels come out opaque.
  if ((pfFlags & kPfAlphaPixels) == 0) masks[3] = 0;
  // Shifting a 32-bit value by 32 is undefined, hence the separate case. 16 bits give 0xFFFF.
  const uint32_t fits = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
  Channel channels[4];
  uint32_t seen = 0;
  for (int i = 0; i < 4; ++i) {
    // Refuses a mask that reaches outside the pixel, shares a bit with an earlier channel or has
    // holes.
    if ((masks[i] & ~fits) != 0 || (masks[i] & seen) != 0 || !MakeChannel(masks[i], channels[i])) {
      return Fail(out, error, "bad colour masks for " + std::to_string(bits) + " bits");
    }
    seen |= masks[i];
  }
  // MakeChannel lets an empty mask pass, so colours are checked here; alpha alone may be empty.
  if (masks[0] == 0 || masks[1] == 0 || masks[2] == 0) {
    return Fail(out, error, "a colour mask is empty (only RGB and ARGB are read)");
  }

  const uint64_t bytesPerPixel = bits / 8;
  const uint64_t rowBytes = width * bytesPerPixel;
  uint64_t stride = rowBytes;
  // A pitch allows for padded rows: 3 pixels of 24 bits fill 9 bytes, and a pitch of 12 skips 3
  // more. A pitch of 0 counts as not given.
  if ((flags & kFlagPitch) != 0 && pitchOrLinearSize != 0) {
    if (pitchOrLinearSize < rowBytes) {
      return Fail(out, error,
                  "pitch " + std::to_string(pitchOrLinearSize) + " is smaller than a row of " +
                      std::to_string(rowBytes) + " bytes");
    }
    stride = pitchOrLinearSize;
  }
  // The last row needs no padding behind it: two rows of 9 bytes at a stride of 12 need 21 bytes,
  // not 24.
  const uint64_t needed = stride * (height - 1) + rowBytes;
  if (available < needed) {
    return Fail(out, error,
                "truncated: " + std::to_string(available) + " bytes of " + std::to_string(needed) +
                    " pixel bytes present");
  }

  out = Image{};
  out.width = width;
  out.height = height;
  out.format = Format::Masked;
  // The name is informative: decoding below goes by the masks, so an unlisted layout is read too
  // and stays Masked.
  for (const NamedLayout& layout : kNamedLayouts) {
    if (layout.bits == bits && layout.r == masks[0] && layout.g == masks[1] && layout.b == masks[2] &&
        layout.a == masks[3]) {
      out.format = layout.format;
    }
  }
  out.sourceBitsPerPixel = bits;
  out.pixels.resize(static_cast<size_t>(width) * height * 4);
  uint8_t* dst = out.pixels.data();
  for (uint32_t y = 0; y < height; ++y) {
    // The source restarts at each stride to step over padding, while `dst` runs on without gaps.
    const uint8_t* src = pixels + y * stride;
    for (uint32_t x = 0; x < width; ++x, src += bytesPerPixel, dst += 4) {
      uint32_t value = 0;
      // Building the value byte by byte suits 3-byte pixels and needs no alignment.
      for (uint64_t i = 0; i < bytesPerPixel; ++i) value |= static_cast<uint32_t>(src[i]) << (8 * i);
      // Channels are held as R, G, B, A but written as B, G, R, A, so the indices run 2, 1, 0, 3.
      dst[0] = Expand(value, channels[2], 0);
      dst[1] = Expand(value, channels[1], 0);
      dst[2] = Expand(value, channels[0], 0);
      dst[3] = Expand(value, channels[3], 255);
    }
  }
  error.clear();
  return true;
}

}  // namespace platform::dds
