// A headless run through SDL's disk driver, in real time: the file it writes
// holds the music when music plays and silence when the music is off.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "assets/pack_access.h"
#include "platform/audio.h"
#include "save/environment_file.h"
#include "sound/sound_manager.h"
#include "support/game_folder.h"

namespace {

// Plays the title music for 1.2 seconds into a raw file, once with BgmOff at 0 and once at 1, then
// measures the mean absolute sample. The device is opened before the SoundManager starts and
// closed after it is gone, and the file is read only after that close. The helper gives no samples
// for a file it cannot open, which the size check then turns into a failure.
std::vector<int16_t> ReadSamples(const std::string& path) {
  std::vector<int16_t> samples;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return samples;
  int16_t block[4096];
  size_t count = 0;
  while ((count = std::fread(block, sizeof(int16_t), 4096, file)) > 0) {
    samples.insert(samples.end(), block, block + count);
  }
  std::fclose(file);
  return samples;
}

class SoundDiskOutput : public ::testing::TestWithParam<int> {};

TEST_P(SoundDiskOutput, RecordsTheMusicOnlyWhenItIsOn) {
  const int bgmOff = GetParam();
  TempGameFolder folder;
  ASSERT_TRUE(LoadPackSettings());
  BgmOff = bgmOff;
  const std::string path = folder.File("played.raw");
  ASSERT_TRUE(platform::audio::OpenDevice("disk", path.c_str()));
  {
    // The inner scope destroys the manager while the device is still open.
    SoundManager manager;
    ASSERT_TRUE(manager.CreatePrimaryBuffer());
    manager.InitStreams();
    manager.SetGroupVolume(0, 0);
    manager.PlayBgm("TITLE.ogg", 1, 0, 9.26);
    EXPECT_EQ(manager.IsPlaying(0), bgmOff == 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  }
  platform::audio::CloseDevice();
  // A global, put back so the setting does not reach later tests.
  BgmOff = 0;

  const std::vector<int16_t> samples = ReadSamples(path);
  ASSERT_GT(samples.size(), static_cast<size_t>(platform::audio::kMixRate)) << "less than half a second written";
  double sum = 0.0;
  // Samples swing about zero and would cancel in a plain sum, so their sizes are added.
  for (int16_t sample : samples) sum += std::fabs(static_cast<double>(sample));
  const double meanLoudness = sum / static_cast<double>(samples.size());
  if (bgmOff != 0) {
    EXPECT_EQ(meanLoudness, 0.0) << "the music is off: silence";
  } else {
    EXPECT_GT(meanLoudness, 300.0) << "the music is on but the file is quiet";
  }
}

INSTANTIATE_TEST_SUITE_P(Music, SoundDiskOutput, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("On") : std::string("Off");
                         });

}  // namespace
