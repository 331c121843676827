// Loading pictures from the packs into texture slots. Every picture name is a
// pattern whose first number is a colour depth (32 or 16): "%d_STG_SHOT_CIRCLE.dds"
// names "32_STG_SHOT_CIRCLE.dds" or "16_STG_SHOT_CIRCLE.dds". A series adds its
// index 1..n as the next number, a two-level series a group and then the index.
//
// A load reads and decodes the file without FrameLock (the pack reads of each
// thread go through archives of its own) and takes the lock only to make the
// texture and fill the slot, so a loader thread's steps between frames stay short.
// A missing file or one that does not decode leaves the slot null (with a
// logged reason); whatever the slot held before is released first, so loading
// over a filled slot does not leak.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "assets/texture_slots.h"

// Longest picture name, with its terminating NUL.
constexpr int kPictureNameSize = 128;

// Where a set's pictures come from: a folder of the pack root "data" and the
// colour depth its names start with. The depth is passed, never read from a
// global, so the sets that always take 32-bit pictures change no setting.
struct PictureSource {
  std::string folder;
  int depth = 32;
};

// Writes `format` into `out` with each "%d" replaced by the next of `numbers`
// ("%%" gives "%"). Numbers left over are ignored. False (and `out` empty) when
// a "%d" has no number, another conversion appears or the name is too long.
bool FormatPictureName(char (&out)[kPictureNameSize], const char* format, std::initializer_list<int> numbers);

// A texture from the bytes of a DDS file, made on RenderDevice; null, with the
// reason logged under `what`, when there is no device or the file does not decode.
platform::gfx::Texture* CreateTextureFromDds(const uint8_t* bytes, size_t size, const char* what);

// `folder`/`name` as it stands into `slot`.
void LoadNamedTexture(const std::string& folder, const char* name, platform::gfx::Texture** slot);

// format(depth) into `slot`.
void LoadTexture(const PictureSource& source, const char* format, platform::gfx::Texture** slot);
// format(depth, number) into `slot`: a picture picked by a number such as the stage.
void LoadNumberedTexture(const PictureSource& source, const char* format, int number,
                         platform::gfx::Texture** slot);
// format(depth, i) for i = 1..count into first[0..count-1].
void LoadTextureSeries(const PictureSource& source, const char* format, platform::gfx::Texture** first, int count);
// format(depth, group, i) for i = 1..count into first[0..count-1].
void LoadTextureSeries2(const PictureSource& source, const char* format, platform::gfx::Texture** first, int count,
                        int group);

// One line of a set's load table: a picture, a series or a two-level series,
// and the slots it fills. Made with the helpers below, which refuse (at compile
// time in a constexpr table) a series longer than its slot array.
struct PictureRow {
  const char* format = nullptr;
  platform::gfx::Texture** first = nullptr;
  int count = 0;   // 0: one picture; n: the series 1..n
  int number = 0;  // one picture named format(depth, number) when count is 0 and number > 0
  int groups = 0;  // g > 0: the two-level series of groups 1..g, `stride` slots apart
  int stride = 0;
};

// Loads every row from `source`, in order.
void LoadPictureRows(const PictureSource& source, std::span<const PictureRow> rows);

namespace picture_rows {
// Stops a constant-evaluated table from compiling; at run time a table error ends the program.
constexpr int Checked(int value, int low, int high) {
  if (value < low || value > high) throw "a picture row outside its slots";
  return value;
}

constexpr PictureRow One(const char* format, TextureSlot& slot) { return {format, &slot}; }
template <int N>
constexpr PictureRow At(const char* format, TextureArray<N>& array, int index) {
  return {format, &array.slot[Checked(index, 0, N - 1)]};
}
// format(depth, number) into one slot.
constexpr PictureRow Numbered(const char* format, TextureSlot& slot, int number) {
  return {format, &slot, 0, number};
}
template <int N>
constexpr PictureRow Series(const char* format, TextureArray<N>& array, int count) {
  return {format, array.slot, Checked(count, 1, N)};
}
// A plain series format(depth, i) into group `group` of a two-level array.
template <int G, int T>
constexpr PictureRow SeriesInGroup(const char* format, TextureGroups<G, T>& array, int group, int count) {
  return {format, &array.slot[(Checked(group, 1, G) - 1) * T], Checked(count, 1, T)};
}
// format(depth, group, i) for groups 1..groups and i = 1..tiles.
template <int G, int T>
constexpr PictureRow Groups(const char* format, TextureGroups<G, T>& array, int groups, int tiles) {
  return {format, array.slot, Checked(tiles, 1, T), 0, Checked(groups, 1, G), T};
}
}  // namespace picture_rows
