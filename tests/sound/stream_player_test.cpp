// The stream player: prefill, refills by halves, the end of a sound, loops,
// halts and buffer formats; pulled by hand (the passes run every 100 ms of
// mixed sound), and once on the real-time dummy driver with its worker thread.
#include "sound/stream_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "sound/test_tones.h"

namespace {

// Plays short generated tones through a StreamPlayer and judges it by the mixed output, its cursor
// and its state. The usual order is AttachDevice, AttachDecoder, which also prefills the buffer,
// and then Start; Run pulls the mix forward in 60 Hz steps. Because the buffer is refilled by
// halves while it plays, the end of a sound, a loop seam and a rewind are the delicate spots, and
// most tests aim at one of them. The last test leaves manual pull off and lets the worker thread
// do the passes in real time.
constexpr int kFramesPerUpdate = 735;  // one 60 Hz frame at 44100 Hz

// A tone that fails to open comes back as null, which AttachDecoder refuses, so the fault shows at
// the attach and not later as silence.
Dix::sp<Dix::PCMDecoder> Decoder(const std::vector<uint8_t>& ogg) {
  auto decoder = std::make_shared<Dix::OggDecoderInMemory>("tone", true, ogg.data(), static_cast<uint32_t>(ogg.size()));
  return decoder->ready ? decoder : nullptr;
}

// Loudness of each 10 ms of the left side.
std::vector<double> Windows(const std::vector<int16_t>& mix) {
  // 441 frames are 10 ms at 44100 Hz. The mix is interleaved stereo, so it holds size / 2 frames
  // and the left sample of frame i is at 2 * i. A rest shorter than a window is left out.
  constexpr size_t kWindow = 441;
  std::vector<double> out;
  for (size_t start = 0; start + kWindow <= mix.size() / 2; start += kWindow) {
    double sum = 0.0;
    for (size_t i = start; i < start + kWindow; ++i) sum += std::fabs(static_cast<double>(mix[2 * i]));
    out.push_back(sum / kWindow);
  }
  return out;
}

class StreamPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::audio::SetManualPull(true); }
  void TearDown() override { platform::audio::SetManualPull(false); }

  // Pulls update-sized steps for `seconds` or until `player` stops; returns the mix.
  static std::vector<int16_t> Run(StreamPlayer& player, double seconds, bool untilStopped) {
    std::vector<int16_t> mix;
    std::vector<int16_t> step(kFramesPerUpdate * 2);
    const int steps = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < steps; ++i) {
      // The state is checked before a pull, so the mix still contains the whole step in which the
      // player stopped.
      if (untilStopped && !player.IsPlaying()) break;
      platform::audio::PullFrames(kFramesPerUpdate, step.data());
      mix.insert(mix.end(), step.begin(), step.end());
    }
    return mix;
  }
};

TEST_F(StreamPlayerTest, AShortSoundPlaysOnceAndTheBufferStopsInTheSilenceAfterIt) {
  const std::vector<uint8_t> ogg = test_tones::Glide(0.3, 22050, 1);
  StreamPlayer player;
  player.AttachDevice(true);
  ASSERT_TRUE(player.AttachDecoder(Decoder(ogg)));
  EXPECT_EQ(player.GetState(), StreamPlayer::kStopped);
  EXPECT_FALSE(player.IsPlaying()) << "attached and prefilled, not started";
  player.Start(false, 0.0);
  const std::vector<int16_t> mix = Run(player, 4.0, true);
  EXPECT_FALSE(player.IsPlaying());
  const double seconds = static_cast<double>(mix.size() / 2) / platform::audio::kMixRate;
  // The end is seen once the cursor leaves the half after it, and the buffer
  // stops on the pass after that: within about two seconds, never before 1.
  EXPECT_GT(seconds, 1.0);
  EXPECT_LT(seconds, 2.2);
  const std::vector<double> windows = Windows(mix);
  int loud = 0;
  // The 0.3 s tone fills 30 windows. Sound may spill into one more, and three may be too quiet at
  // the edges. In 16 bits a sine of amplitude 0.5 averages about 10400 before any volume, so 100
  // clearly parts tone from silence.
  for (size_t w = 0; w < windows.size(); ++w) {
    if (windows[w] > 100.0) {
      ++loud;
      EXPECT_LT(w, 31u) << "sound after the end, at " << w * 10 << " ms";
    }
  }
  EXPECT_GE(loud, 27) << "the sound itself plays";
}

TEST_F(StreamPlayerTest, ALoopingSoundPlaysAcrossItsSeamWithoutAGap) {
  // A steady 500 Hz for 0.4 s is 200 whole cycles, so the end meets the start in phase, and 5
  // cycles fall in a window. The sound is shorter than half of the one-second buffer, so a single
  // refill has to go back to the loop start at least once.
  const std::vector<uint8_t> ogg = test_tones::Glide(0.4, 22050, 1, 500.0, 500.0);
  StreamPlayer player;
  player.AttachDevice(true);
  ASSERT_TRUE(player.AttachDecoder(Decoder(ogg)));
  player.Start(true, 0.0);
  const std::vector<int16_t> mix = Run(player, 3.0, false);
  EXPECT_TRUE(player.IsPlaying());
  const std::vector<double> windows = Windows(mix);
  // 3 s are 180 steps or 132300 frames, which make 300 windows; the bound makes sure the loop
  // below has something to look at.
  ASSERT_GT(windows.size(), 290u);
  for (size_t w = 0; w < windows.size(); ++w) ASSERT_GT(windows[w], 1000.0) << "silence at " << w * 10 << " ms";
}

TEST_F(StreamPlayerTest, ALoopStartPastTheEndStopsLikeASoundThatDoesNotLoop) {
  const std::vector<uint8_t> ogg = test_tones::Glide(0.3, 22050, 1);
  StreamPlayer player;
  player.AttachDevice(true);
  ASSERT_TRUE(player.AttachDecoder(Decoder(ogg)));
  // There is nothing at 10 s in a 0.3 s sound, so the loop has no place to resume from and the
  // player must end instead of seeking again and again.
  player.Start(true, 10.0);
  Run(player, 4.0, true);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(StreamPlayerTest, HaltStopsAndRewindsAndTheNextStartPlaysFromTheTop) {
  const std::vector<uint8_t> ogg = test_tones::Glide(2.0, 44100, 2);
  StreamPlayer player;
  player.AttachDevice(true);
  ASSERT_TRUE(player.AttachDecoder(Decoder(ogg)));
  player.Start(false, 0.0);
  const std::vector<int16_t> first = Run(player, 0.2, false);
  // With the first 0.2 s this makes a full second, so the one-second buffer has been refilled with
  // later parts of the sound. The next start matches the first only if the decoder is rewound and
  // the buffer filled again. The gliding pitch makes a wrong position show up in the samples.
  Run(player, 0.8, false);
  player.Halt();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.PlayCursor(), 0u);
  EXPECT_EQ(player.GetState(), StreamPlayer::kStopped);
  player.Start(false, 0.0);
  const std::vector<int16_t> again = Run(player, 0.2, false);
  EXPECT_EQ(again, first);

  Run(player, 0.3, false);
  // Unlike Halt, this rewinds while the buffer goes on playing. The 0.3 s before it moved the
  // cursor off zero.
  player.RestartFromTop();
  EXPECT_TRUE(player.IsPlaying()) << "a restart does not stop the buffer";
  EXPECT_EQ(player.PlayCursor(), 0u);
}

TEST_F(StreamPlayerTest, TheBufferTakesTheFormatOfTheSoundItPlays) {
  struct Row {
    const char* label;
    int firstRate, firstChannels, secondRate, secondChannels;
    bool resetBetween;
  };
  const Row rows[] = {
      {"same format keeps the buffer", 22050, 1, 22050, 1, false},
      {"another rate gets a new buffer", 22050, 1, 44100, 1, false},
      {"another channel count gets a new buffer", 44100, 1, 44100, 2, false},
      {"a reset player takes the next format", 44100, 2, 22050, 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    StreamPlayer player;
    player.AttachDevice(true);
    ASSERT_TRUE(player.AttachDecoder(Decoder(test_tones::Glide(0.2, row.firstRate, row.firstChannels))));
    EXPECT_EQ(player.Format(), (platform::audio::BufferFormat{row.firstRate, row.firstChannels, 16}));
    // Reset gives up the buffer and its format, so the attach that follows starts from nothing.
    if (row.resetBetween) {
      player.Reset();
      EXPECT_FALSE(player.HasBuffer());
      EXPECT_EQ(player.GetState(), StreamPlayer::kReset);
    }
    ASSERT_TRUE(player.AttachDecoder(Decoder(test_tones::Glide(0.2, row.secondRate, row.secondChannels))));
    const platform::audio::BufferFormat format{row.secondRate, row.secondChannels, 16};
    EXPECT_EQ(player.Format(), format);
    player.Start(false, 0.0);
    Run(player, 0.1, false);
    // One second of buffer: 6 updates of 735 frames move it by 4410 output frames.
    EXPECT_EQ(player.PlayCursor(), static_cast<uint32_t>(4410 * row.secondRate / 44100 * format.BlockAlign()));
  }
}

TEST_F(StreamPlayerTest, WithoutADeviceOrAnOpenDecoderThereIsNoSoundToStart) {
  const std::vector<uint8_t> ogg = test_tones::Glide(0.3, 22050, 1);
  StreamPlayer noDevice;
  EXPECT_FALSE(noDevice.AttachDecoder(Decoder(ogg)));
  EXPECT_FALSE(noDevice.HasBuffer());
  // A failed attach leaves the player usable: Start does nothing, and the volume reads as silent
  // because there is no buffer to ask.
  noDevice.Start(true, 0.0);
  EXPECT_FALSE(noDevice.IsPlaying());
  EXPECT_EQ(noDevice.Volume(), platform::audio::kSilentVolume);

  StreamPlayer closedDecoder;
  closedDecoder.AttachDevice(true);
  // A decoder made without data has never been opened. It is refused like null, and afterwards
  // Prefill has no source and reports failure.
  EXPECT_FALSE(closedDecoder.AttachDecoder(std::make_shared<Dix::OggDecoderInMemory>()));
  EXPECT_FALSE(closedDecoder.AttachDecoder(nullptr));
  closedDecoder.Start(true, 0.0);
  EXPECT_FALSE(closedDecoder.IsPlaying());
  EXPECT_FALSE(closedDecoder.Prefill());
}

TEST(StreamPlayerRealTime, TheWorkerStopsAShortSoundOnTheDummyDriver) {
  ASSERT_TRUE(platform::audio::OpenDevice("dummy", nullptr));
  {
    // The inner block destroys the player before CloseDevice, so no stream is left when the device
    // goes away.
    const std::vector<uint8_t> ogg = test_tones::Glide(0.2, 22050, 1);
    StreamPlayer player;
    player.AttachDevice(platform::audio::Available());
    ASSERT_TRUE(player.AttachDecoder(Decoder(ogg)));
    player.SetVolume(-600);
    player.Start(false, 0.0);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.Volume(), -600);
    const auto start = std::chrono::steady_clock::now();
    // Here time is real, so the state is polled every 20 ms, and a worker that does not stop the
    // buffer fails the test after 5 s.
    while (player.IsPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(player.IsPlaying()) << "the worker never stopped the buffer";
  }
  platform::audio::CloseDevice();
}

}  // namespace
