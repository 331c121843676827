// The audio layer's secondary buffers and mixer, pulled by hand, and the disk
// driver's file.
#include "platform/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

using platform::audio::Buffer;
using platform::audio::BufferFormat;

// Manual mode makes buffers advance by exactly the frames a test pulls, so cursors and samples can
// be checked without timing. It has to be switched off again, because the plain tests expect
// PullFrames to refuse, or the device's own thread to do the playing.
class ManualPullTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::audio::SetManualPull(true); }
  void TearDown() override { platform::audio::SetManualPull(false); }

  // Fills a 16-bit buffer with `value` in every sample.
  static void FillConstant(Buffer& buffer, int16_t value) {
    // The whole buffer is locked in one piece, so no second region is asked for. A failed ASSERT
    // leaves just this helper; the calling test goes on with whatever the buffer held.
    void* region = nullptr;
    uint32_t bytes = 0;
    ASSERT_TRUE(buffer.Lock(0, 0, &region, &bytes, nullptr, nullptr, true));
    auto* samples = static_cast<int16_t*>(region);
    for (uint32_t i = 0; i < bytes / 2; ++i) samples[i] = value;
    buffer.Unlock();
  }

  // The output is interleaved stereo whatever the sources' format, hence two samples a frame.
  // EXPECT is used because ASSERT cannot leave a function that returns a value.
  static std::vector<int16_t> Pull(int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    EXPECT_TRUE(platform::audio::PullFrames(frames, out.data()));
    return out;
  }
};

TEST(AudioBufferLock, RegionsFollowTheRangeAndWrapAtTheEnd) {
  struct Row {
    const char* label;
    uint32_t offset, bytes;
    bool entire, ok;
    uint32_t firstOffset, firstBytes, secondBytes;
  };
  // In the wrapping row 900 + 200 passes the end at 1000, so 100 bytes come from offset 900 and
  // the other 100 from the start. A range longer than the buffer fails and is not cut down.
  const Row rows[] = {
      {"whole buffer by range", 0, 1000, false, true, 0, 1000, 0},
      {"inside", 100, 200, false, true, 100, 200, 0},
      {"wraps at the end", 900, 200, false, true, 900, 100, 100},
      {"entire ignores the range", 500, 0, true, true, 0, 1000, 0},
      {"offset at the end", 1000, 10, false, false, 0, 0, 0},
      {"longer than the buffer", 0, 1001, false, false, 0, 0, 0},
      {"nothing", 10, 0, false, false, 0, 0, 0},
  };
  auto buffer = Buffer::Create(BufferFormat{44100, 2, 16}, 1000);
  ASSERT_NE(buffer, nullptr);
  // The start of the buffer's memory, learnt from a lock of the whole, so that the rows can check
  // pointers as offsets from it.
  auto* base = static_cast<uint8_t*>(nullptr);
  {
    void* region = nullptr;
    uint32_t bytes = 0;
    ASSERT_TRUE(buffer->Lock(0, 0, &region, &bytes, nullptr, nullptr, true));
    base = static_cast<uint8_t*>(region);
    buffer->Unlock();
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    void* first = nullptr;
    void* second = nullptr;
    uint32_t firstBytes = 0;
    uint32_t secondBytes = 0;
    const bool ok = buffer->Lock(row.offset, row.bytes, &first, &firstBytes, &second, &secondBytes, row.entire);
    ASSERT_EQ(ok, row.ok);
    if (!ok) continue;
    EXPECT_EQ(static_cast<uint8_t*>(first), base + row.firstOffset);
    EXPECT_EQ(firstBytes, row.firstBytes);
    EXPECT_EQ(secondBytes, row.secondBytes);
    EXPECT_EQ(second, row.secondBytes > 0 ? static_cast<void*>(base) : nullptr);
    buffer->Unlock();
  }
}

TEST(AudioBufferCreate, RejectsWhatCannotPlay) {
  struct Row {
    const char* label;
    BufferFormat format;
    uint32_t bytes;
    bool made;
    uint32_t size;
  };
  // A 16-bit stereo frame is 4 bytes, so 4003 is rounded down to 4000, while 3 bytes round to
  // nothing and are refused. An 8-bit mono frame is 1 byte, so 3 stays 3.
  const Row rows[] = {
      {"stereo 16-bit", {44100, 2, 16}, 4000, true, 4000}, {"rounded down to frames", {44100, 2, 16}, 4003, true, 4000},
      {"mono 8-bit", {11025, 1, 8}, 3, true, 3},           {"rate too low", {500, 2, 16}, 4000, false, 0},
      {"three channels", {44100, 3, 16}, 4000, false, 0},  {"24-bit", {44100, 2, 24}, 4000, false, 0},
      {"less than a frame", {44100, 2, 16}, 3, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    auto buffer = Buffer::Create(row.format, row.bytes);
    ASSERT_EQ(buffer != nullptr, row.made);
    if (buffer) {
      EXPECT_EQ(buffer->Size(), row.size);
    }
  }
}

TEST(AudioBufferVolume, IsClampedToTheDirectSoundRange) {
  auto buffer = Buffer::Create(BufferFormat{}, 4000);
  ASSERT_NE(buffer, nullptr);
  const int rows[][2] = {{0, 0}, {-500, -500}, {300, 0}, {-10000, -10000}, {-25000, -10000}};
  for (const auto& row : rows) {
    buffer->SetVolume(row[0]);
    EXPECT_EQ(buffer->GetVolume(), row[1]) << "set " << row[0];
  }
}

TEST(AudioPull, OnlyInManualMode) {
  platform::audio::SetManualPull(false);
  int16_t out[2 * 16];
  EXPECT_FALSE(platform::audio::PullFrames(16, out));
  EXPECT_EQ(platform::audio::Available(), platform::audio::DeviceOpen());
}

TEST_F(ManualPullTest, PlayCursorAdvancesByWhatWasMixed) {
  struct Row {
    BufferFormat format;
    int frames;
    uint32_t cursor;
  };
  // The cursor is in bytes of the source and counts whole frames. At 44100 Hz output, 735 frames
  // use 367.5 frames of a 22050 Hz buffer, reported as 367 * 2 bytes; 2940 frames use 735 of an
  // 11025 Hz one.
  const Row rows[] = {
      {{44100, 2, 16}, 735, 735 * 4},
      {{44100, 1, 16}, 735, 735 * 2},
      {{22050, 1, 16}, 735, 367 * 2},  // half a source frame per output frame
      {{11025, 2, 16}, 735 * 4, 735 * 4},
      {{22050, 1, 16}, 735 * 60, 0},  // a whole second of a one-second buffer: back at the start
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.format.rate << " Hz, " << row.format.channels << " ch, " << row.frames);
    auto buffer = Buffer::Create(row.format, static_cast<uint32_t>(row.format.BytesPerSecond()));
    ASSERT_NE(buffer, nullptr);
    buffer->Play(true);
    Pull(row.frames);
    EXPECT_EQ(buffer->GetCurrentPosition(), row.cursor);
    EXPECT_TRUE(buffer->IsPlaying());
  }
}

TEST_F(ManualPullTest, StoppedBuffersKeepTheirCursorAndNonLoopingOnesStopAtTheEnd) {
  auto looped = Buffer::Create(BufferFormat{44100, 2, 16}, 1000 * 4);
  auto once = Buffer::Create(BufferFormat{44100, 2, 16}, 1000 * 4);
  auto stopped = Buffer::Create(BufferFormat{44100, 2, 16}, 1000 * 4);
  looped->Play(true);
  once->Play(false);
  stopped->SetCurrentPosition(40);
  // One pull moves both playing buffers. 1500 frames against 1000-frame buffers leave the looping
  // one at frame 500, while the other stops with its cursor back at 0. The third never plays and
  // keeps byte 40.
  Pull(1500);
  EXPECT_EQ(looped->GetCurrentPosition(), 500u * 4) << "wraps round";
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_EQ(once->GetCurrentPosition(), 0u);
  EXPECT_EQ(stopped->GetCurrentPosition(), 40u);
}

TEST_F(ManualPullTest, MonoIsSpreadToBothSidesAtTheBuffersGain) {
  struct Row {
    int volume;
    int expected;
  };
  // 10^(v/2000): -600 is half the amplitude, -2000 a tenth; -10000 is silence.
  const Row rows[] = {{0, 10000}, {-600, 5011}, {-2000, 1000}, {-10000, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.volume);
    // The buffer lives for one row: were the first row's looping sound still mixed in, the second
    // would read about 15011 and not 5011.
    auto buffer = Buffer::Create(BufferFormat{44100, 1, 16}, 44100 * 2);
    FillConstant(*buffer, 10000);
    buffer->SetVolume(row.volume);
    buffer->Play(true);
    const std::vector<int16_t> out = Pull(64);
    // Both channels are checked, so mono reaches each side at full level, not split in half. The
    // tolerance of 1 allows for rounding: 10000 * 10^(-0.3) is 5011.87.
    for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], row.expected, 1) << "sample " << i;
  }
}

TEST_F(ManualPullTest, OtherRatesAreInterpolatedAndLoudMixesClamp) {
  auto ramp = Buffer::Create(BufferFormat{22050, 1, 16}, 22050 * 2);
  {
    void* region = nullptr;
    uint32_t bytes = 0;
    ASSERT_TRUE(ramp->Lock(0, 0, &region, &bytes, nullptr, nullptr, true));
    auto* samples = static_cast<int16_t*>(region);
    for (uint32_t i = 0; i < bytes / 2; ++i) samples[i] = static_cast<int16_t>((i % 100) * 100);
    ramp->Unlock();
  }
  ramp->Play(true);
  std::vector<int16_t> out = Pull(100);
  // Frame 5 lies at source frame 2.5, between 200 and 300, and must read 250. The last frame
  // checked, 97, lies at 48.5, well before the ramp falls back to 0 at source frame 100.
  for (int i = 0; i < 98; ++i) {
    // Output frame i sits at source frame i / 2: on a sample or half-way between two.
    const int expected = (i / 2) * 100 + (i % 2) * 50;
    ASSERT_NEAR(out[static_cast<size_t>(2 * i)], expected, 1) << "frame " << i;
    ASSERT_EQ(out[static_cast<size_t>(2 * i)], out[static_cast<size_t>(2 * i + 1)]);
  }
  // The ramp is still in scope and would add to the sums below.
  ramp->Stop();

  auto loud = Buffer::Create(BufferFormat{44100, 2, 16}, 4000);
  auto louder = Buffer::Create(BufferFormat{44100, 2, 16}, 4000);
  FillConstant(*loud, 30000);
  FillConstant(*louder, 30000);
  loud->Play(true);
  out = Pull(8);
  EXPECT_EQ(out[0], 30000);
  louder->Play(true);
  // 30000 + 30000 is 60000; without the clamp a 16-bit sample would wrap to -5536.
  out = Pull(8);
  EXPECT_EQ(out[0], 32767) << "two loud buffers clamp";
}

TEST(AudioDiskDriver, WritesWhatItPlaysToTheNamedFile) {
  // The process id keeps test runs side by side from writing to one file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("lume-audio-disk-" + std::to_string(::getpid()) + ".raw")).string();
  ASSERT_TRUE(platform::audio::OpenDevice("disk", path.c_str()));
  EXPECT_TRUE(platform::audio::Available());
  {
    auto buffer = Buffer::Create(BufferFormat{44100, 2, 16}, 44100 * 4);
    void* region = nullptr;
    uint32_t bytes = 0;
    ASSERT_TRUE(buffer->Lock(0, 0, &region, &bytes, nullptr, nullptr, true));
    auto* samples = static_cast<int16_t*>(region);
    for (uint32_t i = 0; i < bytes / 2; ++i) samples[i] = static_cast<int16_t>(i % 2 == 0 ? 1234 : -1234);
    buffer->Unlock();
    buffer->Play(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GT(buffer->GetCurrentPosition(), 0u) << "the device's thread advances the cursor";
  }
  platform::audio::CloseDevice();
  EXPECT_FALSE(platform::audio::DeviceOpen());

  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::vector<int16_t> written(44100 * 2);
  const size_t count = std::fread(written.data(), sizeof(int16_t), written.size(), file);
  std::fclose(file);
  // Removed before the checks below, so a failed one leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_GT(count, 1024u);
  size_t loud = 0;
  // Samples are counted, not compared in order, so silence in the file before or after the
  // buffer's sound does no harm.
  for (size_t i = 0; i < count; ++i) loud += (written[i] == 1234 || written[i] == -1234) ? 1 : 0;
  EXPECT_GT(loud, 1024u);
}

}  // namespace
