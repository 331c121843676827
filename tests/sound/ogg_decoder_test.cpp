// The Ogg decoders: lengths from memory and disk, the end of a stream, the
// loop seam, the memory byte source, broken data and duplicates.
#include "sound/ogg_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio_ogg_file.h"
#include "save/file_io.h"
#include "sound/test_tones.h"
#include "support/game_folder.h"
#include "support/log_lines.h"

namespace {

// Decodes chunk by chunk until the end; `chunks` counts the calls.
std::vector<uint8_t> DecodeAll(Dix::PCMDecoder& decoder, uint32_t chunk = 8192, int* chunks = nullptr) {
  std::vector<uint8_t> all;
  std::vector<uint8_t> buffer(chunk);
  // The cap stops a decoder that never reports its end from hanging the test. One second at 22050
  // Hz mono is 44100 bytes: five full chunks of 8192, then a sixth call that brings 3140 and
  // returns false.
  for (int call = 1; call < 100000; ++call) {
    uint32_t bytes = 0;
    bool ended = false;
    const bool full = decoder.DecodeChunk(buffer.data(), chunk, &bytes, &ended, 0.0);
    // Only the decoded bytes are taken, not the silence that fills the rest of a last chunk.
    all.insert(all.end(), buffer.begin(), buffer.begin() + bytes);
    if (chunks != nullptr) *chunks = call;
    if (!full) {
      EXPECT_TRUE(ended);
      break;
    }
  }
  return all;
}

struct StreamRow {
  double seconds;
  int rate;
  int channels;
};

void PrintTo(const StreamRow& row, std::ostream* out) {
  *out << row.seconds << " s, " << row.rate << " Hz, " << row.channels << " ch";
}

class OggDecoderLength : public ::testing::TestWithParam<StreamRow> {};

TEST_P(OggDecoderLength, FromMemoryAndFromDiskGiveEveryFrame) {
  const StreamRow row = GetParam();
  const std::vector<uint8_t> ogg = test_tones::Glide(row.seconds, row.rate, row.channels);
  ASSERT_FALSE(ogg.empty());
  // Whole frames only, at two bytes a sample: 0.3 s at 11025 Hz is 3307.5 frames, cut to 3307, or
  // 13228 bytes in stereo.
  const size_t expectedBytes = static_cast<size_t>(row.seconds * row.rate) * static_cast<size_t>(row.channels) * 2;

  Dix::OggDecoderInMemory memory("tone.ogg", true, ogg.data(), static_cast<uint32_t>(ogg.size()));
  ASSERT_TRUE(memory.ready);
  EXPECT_EQ(memory.channels, row.channels);
  EXPECT_EQ(memory.rate, row.rate);
  EXPECT_EQ(memory.bits, 16);
  EXPECT_STREQ(memory.name, "tone.ogg");
  const std::vector<uint8_t> fromMemory = DecodeAll(memory);
  EXPECT_EQ(fromMemory.size(), expectedBytes);

  TempGameFolder folder(false);
  const std::string path = folder.File("tone.ogg");
  ASSERT_TRUE(test_tones::WriteFile(path, ogg));
  Dix::OggDecoder disk(path.c_str());
  ASSERT_TRUE(disk.ready);
  EXPECT_EQ(DecodeAll(disk), fromMemory);
  // With the second argument false the name is a path and the decoder loads the image itself, so
  // no bytes are passed.
  Dix::OggDecoderInMemory diskImage(path.c_str(), false, nullptr, 0);
  ASSERT_TRUE(diskImage.ready);
  EXPECT_EQ(diskImage.ImageSize(), ogg.size());
  EXPECT_EQ(DecodeAll(diskImage), fromMemory);

  Dix::WaveFormat format;
  ASSERT_TRUE(Dix::FillWaveFormat(format, memory));
  // Tag 1 is plain PCM. For 44100 Hz stereo the block is 4 bytes and a second takes 176400.
  EXPECT_EQ(format.formatTag, 1);
  EXPECT_EQ(format.blockAlign, row.channels * 2);
  EXPECT_EQ(format.averageBytesPerSecond, static_cast<uint32_t>(row.rate * row.channels * 2));
}

INSTANTIATE_TEST_SUITE_P(Streams, OggDecoderLength,
                         ::testing::Values(StreamRow{1.0, 22050, 1}, StreamRow{0.5, 44100, 2},
                                           StreamRow{0.3, 11025, 2}),
                         [](const ::testing::TestParamInfo<StreamRow>& info) {
                           return std::to_string(info.param.rate) + "Hz_" + std::to_string(info.param.channels) + "ch";
                         });

// Gives each test the same one-second mono tone and its full decoding to compare against. A failed
// ASSERT in SetUp keeps the test body from running, so the tests can rely on all_ holding 44100
// bytes.
class OggDecoderTest : public ::testing::Test {
 protected:
  static constexpr int kRate = 22050;
  void SetUp() override {
    ogg_ = test_tones::Glide(1.0, kRate, 1);
    ASSERT_FALSE(ogg_.empty());
    Dix::OggDecoderInMemory reference("all", true, ogg_.data(), Size());
    all_ = DecodeAll(reference);
    ASSERT_EQ(all_.size(), static_cast<size_t>(kRate) * 2);
  }
  uint32_t Size() const { return static_cast<uint32_t>(ogg_.size()); }

  std::vector<uint8_t> ogg_;
  std::vector<uint8_t> all_;  // the whole stream decoded straight through
};

TEST_F(OggDecoderTest, AChunkAcrossTheEndIsSilentAfterItAndReportsTheEnd) {
  Dix::OggDecoderInMemory decoder("tone", true, ogg_.data(), Size());
  // Stops 1000 bytes before the end, so the 4000-byte request below gets 1000 of sound and 3000 of
  // silence.
  std::vector<uint8_t> head(all_.size() - 1000);
  ASSERT_TRUE(decoder.DecodeChunk(head.data(), static_cast<uint32_t>(head.size()), nullptr, nullptr, 0.0));
  // Filled with 0xAA so that zeros after the sound prove the decoder wrote them.
  std::vector<uint8_t> tail(4000, 0xAA);
  uint32_t bytes = 0;
  bool ended = false;
  EXPECT_FALSE(decoder.DecodeChunk(tail.data(), 4000, &bytes, &ended, 0.0));
  EXPECT_TRUE(ended);
  EXPECT_EQ(bytes, 1000u);
  EXPECT_EQ(0, std::memcmp(tail.data(), all_.data() + head.size(), 1000));
  for (size_t i = 1000; i < tail.size(); ++i) ASSERT_EQ(tail[i], 0) << "byte " << i;

  // Ended, it stays ended until a rewind, which plays it from the start.
  for (int again = 0; again < 2; ++again) {
    // Buffer and flag are reset each time, so both results must be produced again by a decoder
    // already at its end.
    std::fill(tail.begin(), tail.end(), 0xAA);
    ended = false;
    EXPECT_FALSE(decoder.DecodeChunk(tail.data(), 4000, &bytes, &ended, 0.0));
    EXPECT_TRUE(ended);
    EXPECT_EQ(bytes, 0u);
    EXPECT_EQ(tail, std::vector<uint8_t>(4000, 0));
  }
  decoder.Rewind();
  ASSERT_TRUE(decoder.DecodeChunk(tail.data(), 4000, &bytes, &ended, 0.0));
  EXPECT_EQ(0, std::memcmp(tail.data(), all_.data(), 4000));
}

TEST_F(OggDecoderTest, ALoopingChunkContinuesFromTheLoopStartAcrossTheSeam) {
  struct Row {
    double loopStart;
    size_t loopFrame;
  };
  // The loop start is in seconds and is cut to a whole frame: 0.25 * 22050 is 5512.5, so the loop
  // resumes at frame 5512.
  const Row rows[] = {{0.0, 0}, {0.5, 11025}, {0.25, 5512}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.loopStart);
    Dix::OggDecoderInMemory decoder("tone", true, ogg_.data(), Size());
    decoder.loop = true;
    // Leaves 2000 bytes of the first pass. The 8000-byte chunk that follows takes those and then
    // 6000 bytes, 3000 mono samples, from the loop start.
    std::vector<uint8_t> head(all_.size() - 2000);
    ASSERT_TRUE(decoder.DecodeChunk(head.data(), static_cast<uint32_t>(head.size()), nullptr, nullptr, row.loopStart));
    std::vector<uint8_t> seam(8000);
    uint32_t bytes = 0;
    // Starts as true, so the decoder has to clear it: a looping sound does not end at the seam.
    bool ended = true;
    ASSERT_TRUE(decoder.DecodeChunk(seam.data(), 8000, &bytes, &ended, row.loopStart));
    EXPECT_FALSE(ended);
    EXPECT_EQ(bytes, 8000u);
    EXPECT_EQ(0, std::memcmp(seam.data(), all_.data() + head.size(), 2000)) << "the end of the first pass";
    // After the seam: the stream again from the loop start, with no silence between.
    const auto* after = reinterpret_cast<const int16_t*>(seam.data() + 2000);
    const auto* expected = reinterpret_cast<const int16_t*>(all_.data()) + row.loopFrame;
    for (int i = 0; i < 3000; ++i) ASSERT_NEAR(after[i], expected[i], 2) << "sample " << i << " after the seam";
  }
}

TEST_F(OggDecoderTest, ALoopThatCannotGoAnywhereEndsInsteadOfSpinning) {
  struct Row {
    const char* label;
    double loopStart;
    int logLines;  // a loop point the seek cannot reach is said once
  };
  // The sound has frames 0 to 22049, so a start at 1.0 s, frame 22050, is already one past the
  // last.
  const Row rows[] = {{"past the end", 5.0, 1}, {"at the very end", 1.0, 1}, {"before the start", -1.0, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Dix::OggDecoderInMemory decoder("tone.ogg", true, ogg_.data(), Size());
    decoder.loop = true;
    // Three times the sound's length, so a single pass cannot fill it and the decoder has to try
    // its loop.
    std::vector<uint8_t> buffer(all_.size() * 3);
    testing::internal::CaptureStderr();
    for (int play = 0; play < 3; ++play) {
      decoder.Rewind();
      uint32_t bytes = 0;
      bool ended = false;
      EXPECT_FALSE(decoder.DecodeChunk(buffer.data(), static_cast<uint32_t>(buffer.size()), &bytes, &ended,
                                       row.loopStart));
      EXPECT_TRUE(ended);
      EXPECT_GE(bytes, all_.size());
    }
    // One capture covers all three plays, so the count of 1 shows that a rewind does not bring the
    // message back.
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LogLinesNaming(log, "tone.ogg: its loop point cannot be reached"), row.logLines) << log;
  }
}

TEST_F(OggDecoderTest, ChunksEndOnWholeFramesAndNeverOverrunTheBuffer) {
  const std::vector<uint8_t> stereo = test_tones::Glide(0.2, 44100, 2);
  Dix::OggDecoderInMemory decoder("stereo", true, stereo.data(), static_cast<uint32_t>(stereo.size()));
  // 4 bytes a frame: a 4097-byte chunk takes 4096 and leaves the odd byte silent.
  std::vector<uint8_t> buffer(4097 + 16, 0xAA);
  uint32_t bytes = 0;
  // The chunk counts as full although its last byte holds no sound, since no further whole frame
  // fits.
  EXPECT_TRUE(decoder.DecodeChunk(buffer.data(), 4097, &bytes, nullptr, 0.0));
  EXPECT_EQ(bytes, 4096u);
  EXPECT_EQ(buffer[4096], 0);
  for (size_t i = 4097; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xAA) << "byte " << i << " written past the chunk";
}

TEST_F(OggDecoderTest, AChunkTooSmallForOneFrameIsAnsweredAsTheEnd) {
  const std::vector<uint8_t> stereo = test_tones::Glide(0.2, 44100, 2);
  for (const uint32_t length : {0u, 1u, 3u}) {
    SCOPED_TRACE(length);
    Dix::OggDecoderInMemory decoder("stereo", true, stereo.data(), static_cast<uint32_t>(stereo.size()));
    ASSERT_TRUE(decoder.ready);
    uint8_t buffer[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    uint32_t bytes = 7;
    bool ended = false;
    // A caller that asks until the stream ends is not kept asking for ever.
    int calls = 0;
    while (calls < 10 && decoder.DecodeChunk(buffer, length, &bytes, &ended, 0.0)) ++calls;
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ended);
    EXPECT_EQ(bytes, 0u);
    EXPECT_EQ(buffer[3], 0xAA) << "nothing written past the chunk";
  }
}

TEST_F(OggDecoderTest, TheMemorySourceKeepsItsPositionInsideTheImage) {
  Dix::OggDecoderInMemory decoder("tone", true, ogg_.data(), Size());
  const int64_t size = Size();
  struct Row {
    const char* label;
    int64_t offset;
    int origin;
    int result;
    int64_t position;
  };
  // The rows run in order on one decoder, and each starts where the last one ended: 10, then 5
  // more gives 15. A seek outside the image returns -1 and still moves to the nearer end. An
  // unknown origin also returns -1, with the position still at the 0 reached by the row before.
  const Row rows[] = {
      {"from the start", 10, SEEK_SET, 0, 10},
      {"from here", 5, SEEK_CUR, 0, 15},
      {"to the end", 0, SEEK_END, 0, size},
      {"past the end", 1, SEEK_END, -1, size},
      {"back inside", -4, SEEK_END, 0, size - 4},
      {"before the start", -1, SEEK_SET, -1, 0},
      {"unknown origin", 3, 7, -1, 0},
      {"overflowing", INT64_MAX, SEEK_CUR, -1, size},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(Dix::OggDecoderInMemory::SeekImage(&decoder, row.offset, row.origin), row.result);
    EXPECT_EQ(decoder.Position(), row.position);
    EXPECT_EQ(Dix::OggDecoderInMemory::TellImage(&decoder), static_cast<long>(row.position));
  }

  uint8_t out[16];
  // Five bytes remain from here, and the refused reads must not use any of them up.
  ASSERT_EQ(Dix::OggDecoderInMemory::SeekImage(&decoder, -5, SEEK_END), 0);
  EXPECT_EQ(Dix::OggDecoderInMemory::ReadImage(out, 0, 4, &decoder), 0u) << "zero item size";
  EXPECT_EQ(Dix::OggDecoderInMemory::ReadImage(nullptr, 1, 4, &decoder), 0u) << "no destination";
  EXPECT_EQ(decoder.Position(), size - 5);
  // Items are 3 bytes here: five bytes hold one whole item, so 3 are used and 2 remain.
  EXPECT_EQ(Dix::OggDecoderInMemory::ReadImage(out, 3, 4, &decoder), 1u) << "only whole items";
  EXPECT_EQ(decoder.Position(), size - 2);
  EXPECT_EQ(0, std::memcmp(out, ogg_.data() + size - 5, 3));
  // Sixteen bytes are asked for and the last two come; the read after that gives 0.
  EXPECT_EQ(Dix::OggDecoderInMemory::ReadImage(out, 1, 16, &decoder), 2u);
  EXPECT_EQ(Dix::OggDecoderInMemory::ReadImage(out, 1, 16, &decoder), 0u);
  EXPECT_EQ(Dix::OggDecoderInMemory::CloseImage(&decoder), 0);
}

TEST_F(OggDecoderTest, DataThatIsNotVorbisLeavesTheDecoderClosed) {
  const std::vector<uint8_t> garbage(4000, 0x5A);
  // A rate of 4294949760 Hz in the header, its page resealed: the library
  // takes it, a sound cannot.
  std::vector<uint8_t> hugeRate = ogg_;
  // The page has 27 fixed bytes and one lacing byte, the packet adds 7, then come 4 of version and
  // 1 of channels, so the sample rate sits at byte 40.
  const size_t header = 28 + 7 + 5;  // page header and lacing, packet type and "vorbis", version and channels
  ASSERT_EQ(std::memcmp(hugeRate.data() + 29, "vorbis", 6), 0);
  WriteU32Le(hugeRate.data() + header, 0xFFFFBB80u);
  // Must follow the rate change, because the checksum covers it. The page is 28 bytes of header
  // plus the packet, whose length is the lacing value at byte 27.
  WriteU32Le(hugeRate.data() + 22, platform::audio::OggPageChecksum(hugeRate.data(), 28 + hugeRate[27]));
  struct Row {
    const char* label;
    const uint8_t* bytes;
    uint32_t size;
  };
  // The empty row has a good pointer and the null row a length of 100, so each is refused on its
  // own ground.
  const Row rows[] = {
      {"empty", ogg_.data(), 0},
      {"null", nullptr, 100},
      {"garbage", garbage.data(), static_cast<uint32_t>(garbage.size())},
      {"cut inside the headers", ogg_.data(), 100},
      {"a rate no int holds", hugeRate.data(), Size()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Dix::OggDecoderInMemory decoder("bad", true, row.bytes, row.size);
    EXPECT_FALSE(decoder.ready);
    EXPECT_EQ(decoder.channels, 0);
    uint8_t buffer[64];
    EXPECT_FALSE(decoder.DecodeChunk(buffer, sizeof buffer, nullptr, nullptr, 0.0));
    // A decoder that did not open still answers its calls: no chunk, no duplicate and no wave
    // format.
    EXPECT_EQ(decoder.Duplicate(), nullptr);
    Dix::WaveFormat format;
    EXPECT_FALSE(Dix::FillWaveFormat(format, decoder));
  }
  TempGameFolder folder(false);
  EXPECT_FALSE(Dix::OggDecoder(nullptr).ready);
  EXPECT_FALSE(Dix::OggDecoder(folder.File("missing.ogg").c_str()).ready);
  EXPECT_FALSE(Dix::OggDecoderInMemory(folder.File("missing.ogg").c_str(), false, nullptr, 0).ready);
  // The file exists but holds no bytes, unlike the missing one above.
  ASSERT_TRUE(test_tones::WriteFile(folder.File("empty.ogg"), {}));
  EXPECT_FALSE(Dix::OggDecoderInMemory(folder.File("empty.ogg").c_str(), false, nullptr, 0).ready);

  Dix::OggDecoderInMemory open("tone", true, ogg_.data(), Size());
  uint32_t bytes = 7;
  bool ended = false;
  EXPECT_FALSE(open.DecodeChunk(nullptr, 100, &bytes, &ended, 0.0)) << "no buffer";
  EXPECT_TRUE(ended);
  EXPECT_EQ(bytes, 0u);
}

// Forty seconds of sound spread over many pages, so a cut at a third can be told from one near
// either end.
TEST(OggDecoderGap, TheSoundEndsAtItsFirstBadPageWithOneLineInTheLog) {
  // Break one page a third of the way in: only the pages before it reach the
  // library, so the sound plays its first third and ends there.
  const std::vector<uint8_t> ogg = test_tones::Glide(40.0, 22050, 1);
  const size_t fullBytes = 40 * 22050 * 2;
  std::vector<size_t> pages;
  // An Ogg page begins with the four bytes OggS, so their offsets give the page starts.
  for (size_t i = 0; i + 4 <= ogg.size(); ++i) {
    if (std::memcmp(ogg.data() + i, "OggS", 4) == 0) pages.push_back(i);
  }
  ASSERT_GT(pages.size(), 8u);
  std::vector<uint8_t> broken = ogg;
  const size_t page = pages[pages.size() / 3];
  // The damage starts 40 bytes in, past the page's fixed 27-byte header, so the page is still
  // recognised as one but its checksum no longer fits.
  for (size_t i = page + 40; i < page + 60 && i < broken.size(); ++i) broken[i] ^= 0xFF;
  testing::internal::CaptureStderr();
  Dix::OggDecoderInMemory decoder("broken.ogg", true, broken.data(), static_cast<uint32_t>(broken.size()));
  ASSERT_TRUE(decoder.ready);
  EXPECT_EQ(decoder.ImageSize(), page);
  int chunks = 0;
  const std::vector<uint8_t> decoded = DecodeAll(decoder, 8192, &chunks);
  decoder.Rewind();
  EXPECT_EQ(DecodeAll(decoder), decoded) << "a rewound stream plays the same part";
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_LT(chunks, 200);
  // Pages need not hold equal lengths of sound, so the third is checked loosely: more than 352800
  // and fewer than 882000 of the 1764000 bytes.
  EXPECT_LT(decoded.size(), fullBytes / 2) << "decoding went on past the bad page";
  EXPECT_GT(decoded.size(), fullBytes / 5) << "the pages before it were not played";
  // One line for the sound, though it was decoded twice.
  EXPECT_EQ(LogLinesNaming(log, "broken.ogg"), 1) << log;
  EXPECT_NE(log.find("checksum"), std::string::npos) << log;
}

// A fuzzer's splice of two encoder streams with damaged pages between them:
// given to the library whole, its seek back to the start corrupted the heap
// (libogg 1.3.5, ogg_stream_pagein). It is cut before its first bad page, so
// the rewinds and loops a stream player makes never reach them.
TEST(OggDecoderDamage, ASpliceThatBrokeTheLibrarysSeekIsCutBeforeItsBadPages) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(LUME_SOURCE_DIR "/tests/sound/data/spliced_streams.ogg", bytes, 1 << 20));
  testing::internal::CaptureStderr();
  Dix::OggDecoderInMemory decoder("spliced.ogg", true, bytes.data(), static_cast<uint32_t>(bytes.size()));
  ASSERT_TRUE(decoder.ready) << "its first pages are a whole set of headers";
  EXPECT_LT(decoder.ImageSize(), bytes.size() / 2);
  // What the fuzz target did when it met the fault: play, rewind, loop.
  std::vector<uint8_t> buffer(16384);
  // The first pass plays without looping and the next two loop from 0.25 s. The limit of 20 chunks
  // keeps a looping pass finite.
  for (int pass = 0; pass < 3; ++pass) {
    decoder.loop = pass > 0;
    decoder.Rewind();
    for (int chunk = 0; chunk < 20; ++chunk) {
      uint32_t got = 0;
      bool ended = false;
      if (!decoder.DecodeChunk(buffer.data(), static_cast<uint32_t>(buffer.size()), &got, &ended, 0.25)) break;
    }
  }
  Dix::sp<Dix::PCMDecoder> copy = decoder.Duplicate();
  ASSERT_NE(copy, nullptr);
  // The headers are enough to open and duplicate the decoder, but there is no sound behind them,
  // so the first call already reports the end.
  EXPECT_EQ(DecodeAll(*copy).size(), 0u) << "headers and nothing else";
  const std::string log = testing::internal::GetCapturedStderr();
  // Neither the rewinds nor the duplicate may report the page a second time.
  EXPECT_EQ(LogLinesNaming(log, "spliced.ogg: a page whose checksum is wrong"), 1) << log;
}

TEST_F(OggDecoderTest, DuplicatesDecodeOnTheirOwnFromTheStartAndKeepTheImage) {
  auto original = std::make_shared<Dix::OggDecoderInMemory>("tone", true, ogg_.data(), Size());
  original->loop = true;
  std::vector<uint8_t> half(all_.size() / 2);
  // Moves the original to the middle, so a copy that took over its position would miss the first
  // half.
  ASSERT_TRUE(original->DecodeChunk(half.data(), static_cast<uint32_t>(half.size()), nullptr, nullptr, 0.0));
  Dix::sp<Dix::PCMDecoder> copy = original->Duplicate();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->loop);
  EXPECT_STREQ(copy->name, "tone");
  original.reset();  // the copy shares the image, so it still decodes
  // The copy took over the loop flag. Left on, DecodeAll would see no end until its cap on calls.
  copy->loop = false;
  EXPECT_EQ(DecodeAll(*copy), all_);
  copy->Rewind();
  std::vector<uint8_t> again(1000);
  ASSERT_TRUE(copy->DecodeChunk(again.data(), 1000, nullptr, nullptr, 0.0));
  EXPECT_EQ(0, std::memcmp(again.data(), all_.data(), 1000)) << "rewound to the start";
}

}  // namespace
