// The page check in front of the Ogg library: a stream made by the encoder
// checks whole; each way a page can break the stream stops the checked part
// at that page, with its reason.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio_ogg_file.h"
#include "save/file_io.h"
#include "sound/test_tones.h"

namespace {

using platform::audio::CheckedOggPrefix;
using platform::audio::OggPageChecksum;

// Where each page of `ogg` starts, walked by the pages' own lengths.
std::vector<size_t> PageStarts(const std::vector<uint8_t>& ogg) {
  std::vector<size_t> starts;
  for (size_t at = 0; at + 27 <= ogg.size();) {
    starts.push_back(at);
    size_t bytes = 27 + ogg[at + 26];
    for (size_t i = 0; i < ogg[at + 26]; ++i) bytes += ogg[at + 27 + i];
    at += bytes;
  }
  return starts;
}

size_t PageBytes(const std::vector<uint8_t>& ogg, size_t at) {
  size_t bytes = 27 + ogg[at + 26];
  for (size_t i = 0; i < ogg[at + 26]; ++i) bytes += ogg[at + 27 + i];
  return bytes;
}

// Gives the page at `at` the checksum its bytes now need.
void Reseal(std::vector<uint8_t>& ogg, size_t at) {
  WriteU32Le(ogg.data() + at + 22, OggPageChecksum(ogg.data() + at, PageBytes(ogg, at)));
}

TEST(OggPages, AStreamFromTheEncoderChecksWhole) {
  for (const int channels : {1, 2}) {
    const std::vector<uint8_t> ogg = test_tones::Glide(20.0, 22050, channels);
    ASSERT_GT(PageStarts(ogg).size(), 4u);
    std::string why = "stale";
    EXPECT_EQ(CheckedOggPrefix(ogg.data(), ogg.size(), why), ogg.size());
    EXPECT_EQ(why, "");
  }
}

TEST(OggPages, TheCheckedPartEndsAtTheFirstPageThatBreaksTheStream) {
  const std::vector<uint8_t> good = test_tones::Glide(20.0, 22050, 1);
  const std::vector<size_t> pages = PageStarts(good);
  ASSERT_GT(pages.size(), 6u);
  // Damage is done to page `page`; a resealed page has a right checksum, so
  // only the damage named can stop it.
  struct Row {
    const char* label;
    size_t page;
    std::function<void(std::vector<uint8_t>&, size_t at)> damage;
    bool reseal;
    const char* why;
  };
  const std::vector<Row> rows = {
      {"a flipped body byte", 4, [](std::vector<uint8_t>& o, size_t at) { o[at + 60] ^= 0x10; }, false,
       "checksum is wrong"},
      {"bytes between pages", 4, [](std::vector<uint8_t>& o, size_t at) { o.insert(o.begin() + at, 5, 0); }, false,
       "no page where one should start"},
      {"a page of another stream", 4, [](std::vector<uint8_t>& o, size_t at) { o[at + 14] ^= 1; }, true,
       "another stream"},
      {"a page out of sequence", 4, [](std::vector<uint8_t>& o, size_t at) { o[at + 18] += 1; }, true,
       "out of sequence"},
      {"a second stream beginning", 4, [](std::vector<uint8_t>& o, size_t at) { o[at + 5] |= 0x02; }, true,
       "a second stream begins"},
      {"a continued-packet flag turned over", 4, [](std::vector<uint8_t>& o, size_t at) { o[at + 5] ^= 0x01; },
       true, "continued-packet flag"},
      {"a granule position going back", 4, [](std::vector<uint8_t>& o, size_t at) { WriteU32Le(o.data() + at + 6, 1); },
       true, "going back"},
      {"unknown page flags", 4, [](std::vector<uint8_t>& o, size_t at) { o[at + 5] |= 0x08; }, true,
       "unknown page flags"},
      {"an unknown page version", 4, [](std::vector<uint8_t>& o, size_t at) { o[at + 4] = 1; }, true,
       "unknown page version"},
      {"a page cut short", 4, [](std::vector<uint8_t>& o, size_t at) { o.resize(at + 40); }, false, "cut short"},
      {"a header cut short", 4, [](std::vector<uint8_t>& o, size_t at) { o.resize(at + 20); }, false,
       "no page where one should start"},
      {"a first page that begins no stream", 0, [](std::vector<uint8_t>& o, size_t at) { o[at + 5] &= ~0x02; }, true,
       "no stream begins"},
      {"garbage from the first byte", 0, [](std::vector<uint8_t>& o, size_t) { std::memset(o.data(), 0x5A, 64); },
       false, "no page where one should start"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    std::vector<uint8_t> ogg = good;
    const size_t at = pages[row.page];
    row.damage(ogg, at);
    if (row.reseal) Reseal(ogg, at);
    std::string why;
    EXPECT_EQ(CheckedOggPrefix(ogg.data(), ogg.size(), why), at);
    EXPECT_NE(why.find(row.why), std::string::npos) << why;
    EXPECT_NE(why.find("at byte " + std::to_string(at)), std::string::npos) << why;
  }

  // A page after the one that ends the stream: the end is moved forward.
  std::vector<uint8_t> ogg = good;
  ogg[pages[3] + 5] |= 0x04;
  Reseal(ogg, pages[3]);
  std::string why;
  EXPECT_EQ(CheckedOggPrefix(ogg.data(), ogg.size(), why), pages[4]);
  EXPECT_NE(why.find("after the end"), std::string::npos) << why;

  EXPECT_EQ(CheckedOggPrefix(nullptr, 100, why), 0u);
  EXPECT_EQ(why, "no data");
}

}  // namespace
