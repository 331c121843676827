// The picture loaders: name formatting, what a load asks the packs for, and
// what lands in the slot for good, bad, empty and missing files.
#include "assets/texture_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/texture_slots.h"
#include "pack_recorder.h"
#include "platform/gfx.h"

namespace {

// One row of the table: the format, one to three numbers with the colour depth first, and the name
// that must come out.
struct NameCase {
  const char* format;
  std::vector<int> numbers;
  const char* expected;  // null: the format must be refused
};

// The numbers of a case, passed as the loaders pass them.
bool Format(char (&out)[kPictureNameSize], const char* format, const std::vector<int>& n) {
  // The braced list needs its length at compile time, so each count has its own call. A case must
  // hold one to three numbers: the last branch reads n[2].
  switch (n.size()) {
    case 1: return FormatPictureName(out, format, {n[0]});
    case 2: return FormatPictureName(out, format, {n[0], n[1]});
    default: return FormatPictureName(out, format, {n[0], n[1], n[2]});
  }
}

TEST(PictureNames, FormatsTheDepthThenTheSeriesNumbers) {
  const NameCase cases[] = {
      {"%d_STG_SHOT_CIRCLE.dds", {32}, "32_STG_SHOT_CIRCLE.dds"},
      {"%d_STG_Enemy_Bee%d.dds", {16, 2}, "16_STG_Enemy_Bee2.dds"},
      {"%d_STG_BACKGROUND_STAGE1_MIDDLE_%d_%d.dds", {32, 5, 3}, "32_STG_BACKGROUND_STAGE1_MIDDLE_5_3.dds"},
      // Stage-6 names carry the group alone, the near one nothing: extra numbers are ignored.
      {"%d_STG_BACKGROUND_STAGE6_FAR_%d.dds", {16, 4, 1}, "16_STG_BACKGROUND_STAGE6_FAR_4.dds"},
      {"%d_STG_BACKGROUND_STAGE6_NEAR.dds", {32, 1, 1}, "32_STG_BACKGROUND_STAGE6_NEAR.dds"},
      // A name that already carries its depth comes out as it stands.
      {"32_MARCANA_TEXTURE_NUM7.dds", {16}, "32_MARCANA_TEXTURE_NUM7.dds"},
      {"100%%_%d.dds", {32}, "100%_32.dds"},
      {"%d_%d_%d.dds", {32, 1}, nullptr},
      {"%s_NAME.dds", {32}, nullptr},
      {"%d_TRAILING%", {32}, nullptr},
      {"%d_%x.dds", {32}, nullptr},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.format);
    char out[kPictureNameSize];
    const bool ok = Format(out, c.format, c.numbers);
    if (c.expected == nullptr) {
      EXPECT_FALSE(ok);
      // A refused format must also leave an empty string, so that no half-written name can be
      // taken for a file.
      EXPECT_STREQ(out, "");
    } else {
      EXPECT_TRUE(ok);
      EXPECT_STREQ(out, c.expected);
    }
  }
}

TEST(PictureNames, RefusesNamesOfMoreThan127Characters) {
  char out[kPictureNameSize];
  // The depth 32 turns "%d_" into the three characters "32_", and 3 + 124 = 127, the longest name
  // accepted.
  const std::string fits = "%d_" + std::string(124, 'a');  // 127 characters once formatted
  EXPECT_TRUE(FormatPictureName(out, fits.c_str(), {32}));
  EXPECT_EQ(std::string(out).size(), 127u);
  // One more letter gives 3 + 125 = 128 characters, the shortest length refused.
  const std::string tooLong = "%d_" + std::string(125, 'a');
  EXPECT_FALSE(FormatPictureName(out, tooLong.c_str(), {32}));
  EXPECT_STREQ(out, "");
}

TEST(PictureRequests, SeriesAskTheirFolderOfRootDataForEachNumberedName) {
  // Nothing is served, so the test sees the names asked for and needs no device to build textures.
  PackRecorder pack(ServeNothing);
  platform::gfx::Texture* slots[3] = {};
  LoadTextureSeries(PictureSource{"gadget/stg", 16}, "%d_STG_POINT%d.dds", slots, 3);
  // The fixed 7 comes before the running number, which starts at 1: two slots ask for 7_1 and 7_2.
  LoadTextureSeries2(PictureSource{"other", 32}, "%d_CONFIG_NUMBER%d_%d.dds", slots, 2, 7);
  const std::vector<std::string> expected = {
      "gadget/stg/16_STG_POINT1.dds", "gadget/stg/16_STG_POINT2.dds", "gadget/stg/16_STG_POINT3.dds",
      "other/32_CONFIG_NUMBER7_1.dds", "other/32_CONFIG_NUMBER7_2.dds",
  };
  const std::vector<PackRequest> requests = pack.Requests();
  // The sizes must agree before the loop, which indexes both lists by the expected count.
  ASSERT_EQ(requests.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(requests[i].root, "data");
    EXPECT_EQ(requests[i].Path(), expected[i]);
  }
  for (platform::gfx::Texture* slot : slots) EXPECT_EQ(slot, nullptr);
}

class TextureLoadTest : public HeadlessDeviceTest {
 protected:
  void ReleaseEverything() override {
    for (platform::gfx::Texture*& slot : slots_) ReleaseTexture(slot);
  }
  platform::gfx::Texture* slots_[2] = {};
};

TEST_F(TextureLoadTest, AGoodFileFillsTheSlotAtTheFilesSize) {
  PackRecorder pack(ServeEverything);
  LoadTexture(PictureSource{"bullet", 32}, "%d_STG_Bullet_TypeA.dds", &slots_[0]);
  ASSERT_NE(slots_[0], nullptr);
  platform::gfx::SurfaceDesc desc;
  ASSERT_EQ(slots_[0]->GetLevelDesc(0, &desc), platform::gfx::Result::Ok);
  EXPECT_EQ(desc.width, 4u);
  EXPECT_EQ(desc.height, 2u);
  EXPECT_EQ(desc.pool, platform::gfx::Pool::Managed);
}

TEST_F(TextureLoadTest, MissingEmptyAndBadFilesLeaveTheSlotNullAndReleaseWhatItHeld) {
  std::vector<uint8_t> truncated = TinyDds();
  // The header stays whole and the data ends five bytes early, so this file fails later than the
  // one with a wrong first letter.
  truncated.resize(truncated.size() - 5);
  std::vector<uint8_t> notDds = TinyDds();
  // A DDS file starts with the letters "DDS", so changing the first byte is enough to make it
  // another kind of file.
  notDds[0] = 'X';
  struct Case {
    const char* what;
    std::optional<std::vector<uint8_t>> bytes;
  };
  const Case cases[] = {
      {"missing", std::vector<uint8_t>{}},
      {"truncated", truncated},
      {"not a DDS", notDds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // Each case starts from a filled slot. The inner block ends this recorder before the failing
      // one is set up.
      PackRecorder good(ServeEverything);
      LoadTexture(PictureSource{"bullet", 32}, "%d_X.dds", &slots_[0]);
    }
    ASSERT_NE(slots_[0], nullptr);
    // Our own reference shows whether the loader gave its reference back.
    platform::gfx::Texture* old = slots_[0];
    // The extra reference keeps the old texture alive after the loader drops its own. Release
    // returns the count left, so 0 below means that ours was the last; a leaked reference would
    // give 1.
    old->AddRef();
    PackRecorder bad([&](const PackRequest&) { return c.bytes; });
    LoadTexture(PictureSource{"bullet", 32}, "%d_X.dds", &slots_[0]);
    EXPECT_EQ(slots_[0], nullptr);
    EXPECT_EQ(old->Release(), 0u);
  }
}

TEST_F(TextureLoadTest, LoadingOverAFilledSlotReleasesTheOldTexture) {
  PackRecorder pack(ServeEverything);
  LoadTexture(PictureSource{"bullet", 32}, "%d_X.dds", &slots_[0]);
  ASSERT_NE(slots_[0], nullptr);
  platform::gfx::Texture* old = slots_[0];
  old->AddRef();
  LoadTexture(PictureSource{"bullet", 32}, "%d_X.dds", &slots_[0]);
  EXPECT_NE(slots_[0], nullptr);
  // The old texture is still alive through our reference, so the new one cannot have been given
  // the same address.
  EXPECT_NE(slots_[0], old);
  EXPECT_EQ(old->Release(), 0u);
}

TEST_F(TextureLoadTest, ReleasesSkipNullSlotsAndLeaveThemNull) {
  PackRecorder pack(ServeEverything);
  // Only the second slot is filled: the release has to step over the null first slot and still
  // reach this one.
  LoadTexture(PictureSource{"bullet", 32}, "%d_X.dds", &slots_[1]);
  ASSERT_NE(slots_[1], nullptr);
  ReleaseTextures(slots_, 2);
  EXPECT_EQ(slots_[0], nullptr);
  EXPECT_EQ(slots_[1], nullptr);
  // Releasing again finds only null slots, which shows that a repeated release does no harm.
  ReleaseTextures(slots_, 2);
  EXPECT_EQ(slots_[1], nullptr);
}

}  // namespace
