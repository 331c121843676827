/*
 * Turns a name pattern into a picture in a slot: the pattern is formatted, the file read from the
 * pack and decoded, then the texture made and stored. The single, numbered, series and table loads
 * all go through LoadFormatted to LoadNamedTexture, which replaces the slot's content in one
 * FrameLock step. A failure on the way is logged and leaves that slot empty, and the loads after
 * it still run.
 */
#include "assets/texture_loader.h"

#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/log.h"
#include "assets/pack_access.h"
#include "assets/texture_slots.h"
#include "platform/dds.h"
#include "platform/gfx.h"
#include "render/render_device.h"

namespace {
constexpr const char* kPictureRoot = "data";
}

// Copies the pattern a character at a time. With "%d_STG_SHOT_CIRCLE.dds" and {32}, the "%d" takes
// 32 and the rest is copied as it stands.
bool FormatPictureName(char (&out)[kPictureNameSize], const char* format, std::initializer_list<int> numbers) {
  const int* next = numbers.begin();
  int length = 0;
  auto put = [&](char c) {
    // Keeps one byte back for the NUL, so a name holds at most 127 characters.
    if (length + 1 >= kPictureNameSize) return false;
    out[length++] = c;
    return true;
  };
  bool ok = true;
  for (const char* p = format; ok && *p != '\0'; ++p) {
    if (*p != '%') {
      ok = put(*p);
      continue;
    }
    ++p;
    if (*p == '%') {
      ok = put('%');
    } else if (*p == 'd' && next != numbers.end()) {
      const std::string digits = std::to_string(*next++);
      for (char c : digits) ok = ok && put(c);
    } else {
      // A lone "%" at the end also lands here, with p on the NUL. The loop tests ok before it
      // reads *p again, so it never reads past the end.
      ok = false;
    }
  }
  out[ok ? length : 0] = '\0';
  return ok;
}

namespace {
// The texture of a decoded picture; the caller holds FrameLock.
platform::gfx::Texture* MakeTexture(const platform::dds::Image& image, const char* what) {
  // The static flag needs no lock of its own, since callers already hold FrameLock.
  if (RenderDevice == nullptr) {
    // Said once: every picture after the first would repeat it.
    static bool told = false;
    if (!told) LogWarning("picture %s and those after it: no drawing device", what);
    told = true;
    return nullptr;
  }
  platform::gfx::Texture* texture = nullptr;
  // Rows are passed as tightly packed four-byte pixels: a picture 256 wide has a pitch of 1024
  // bytes.
  const platform::gfx::Result made =
      RenderDevice->CreateTextureFromPixels(image.width, image.height, image.pixels.data(), image.width * 4, &texture);
  if (made != platform::gfx::Result::Ok) {
    LogWarning("picture %s: the texture could not be made", what);
    return nullptr;
  }
  return texture;
}

bool DecodePicture(const uint8_t* bytes, size_t size, const char* what, platform::dds::Image& image) {
  std::string error;
  if (platform::dds::Decode(bytes, size, image, error)) return true;
  LogWarning("picture %s: %s", what, error.c_str());
  return false;
}
}  // namespace

platform::gfx::Texture* CreateTextureFromDds(const uint8_t* bytes, size_t size, const char* what) {
  platform::dds::Image image;
  if (!DecodePicture(bytes, size, what, image)) return nullptr;
  platform::LockGuard guard(FrameLock);
  return MakeTexture(image, what);
}

void LoadNamedTexture(const std::string& folder, const char* name, platform::gfx::Texture** slot) {
  // Read and decoded without FrameLock: each thread reads the packs through
  // archives of its own, so only the texture and the slot need the lock, in
  // one step (a loader preempted inside a step keeps a frame waiting).
  const std::vector<uint8_t> bytes = ReadPackFile(kPictureRoot, folder.c_str(), name);
  const std::string what = folder + "/" + name;
  platform::dds::Image image;
  bool decoded = false;
  if (bytes.empty()) {
    LogWarning("picture %s is missing", what.c_str());
  } else {
    decoded = DecodePicture(bytes.data(), bytes.size(), what.c_str(), image);
  }
  platform::LockGuard guard(FrameLock);
  // The old texture goes even when the new picture failed, so a slot never keeps showing a picture
  // from an earlier load.
  ReleaseTexture(*slot);
  if (decoded) *slot = MakeTexture(image, what.c_str());
}

namespace {
void LoadFormatted(const PictureSource& source, const char* format, std::initializer_list<int> numbers,
                   platform::gfx::Texture** slot) {
  char name[kPictureNameSize];
  // A bad pattern ends like a missing file, with the slot emptied under the lock.
  if (!FormatPictureName(name, format, numbers)) {
    LogWarning("picture pattern %s cannot be formatted", format);
    platform::LockGuard guard(FrameLock);
    ReleaseTexture(*slot);
    return;
  }
  LoadNamedTexture(source.folder, name, slot);
}
}  // namespace

void LoadTexture(const PictureSource& source, const char* format, platform::gfx::Texture** slot) {
  LoadFormatted(source, format, {source.depth}, slot);
}

void LoadNumberedTexture(const PictureSource& source, const char* format, int number,
                         platform::gfx::Texture** slot) {
  LoadFormatted(source, format, {source.depth, number}, slot);
}

void LoadTextureSeries(const PictureSource& source, const char* format, platform::gfx::Texture** first, int count) {
  // Names count from 1 and slots from 0: picture 1 goes to first[0]. A count of 0 touches no slot.
  for (int i = 1; i <= count; ++i) LoadFormatted(source, format, {source.depth, i}, &first[i - 1]);
}

void LoadTextureSeries2(const PictureSource& source, const char* format, platform::gfx::Texture** first, int count,
                        int group) {
  for (int i = 1; i <= count; ++i) LoadFormatted(source, format, {source.depth, group, i}, &first[i - 1]);
}

void LoadPictureRows(const PictureSource& source, std::span<const PictureRow> rows) {
  for (const PictureRow& row : rows) {
    // Groups are tested first because a two-level row also has a count above 0 and would otherwise
    // load as a plain series.
    if (row.groups > 0) {
      for (int g = 1; g <= row.groups; ++g) {
        // Groups start a full stride apart even when fewer tiles are loaded. With stride 8 and
        // count 5, group 3 fills slots 16 to 20 and leaves 21 to 23 as they were.
        LoadTextureSeries2(source, row.format, row.first + (g - 1) * row.stride, row.count, g);
      }
    } else if (row.count > 0) {
      LoadTextureSeries(source, row.format, row.first, row.count);
    } else if (row.number > 0) {
      LoadNumberedTexture(source, row.format, row.number, row.first);
    } else {
      // Reached when groups, count and number are all 0, so the depth is the only number in the
      // name.
      LoadTexture(source, row.format, row.first);
    }
  }
}
