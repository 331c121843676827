// The sound manager: the volume formula and groups, the request priority
// rule, effects that play once, the music and its fade, the settings that
// switch sound off, and the stand-in data set's sounds. Pulled by hand.
#include "sound/sound_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene.h"
#include "assets/pack_access.h"
#include "platform/audio.h"
#include "save/environment_file.h"
#include "save/saved_values.h"
#include "sound/test_tones.h"
#include "support/game_folder.h"

namespace {

// Drives a sound manager with the audio output in manual pull, so sound time moves on when a test
// pulls frames and not by the clock. A test loads channels or voice images, writes a priority slot
// or calls a play method, lets ProcessRequests serve the slots, and reads the outcome from a
// channel's play state, cursor and volume. Two managers are involved: the fixture's own, and the
// global TheSoundManager that RequestMenuSound writes to. The switches that turn sound off are
// globals as well, so the fixture clears them before and after a test. The later fixture adds a
// temporary game folder for sounds read by name.
constexpr int kFramesPerUpdate = 735;

// Sixty pulls of 735 frames make 44100, one second of mixed sound. The count is cut to whole
// pulls: 0.1 s gives 6 pulls or 4410 frames, and anything under 1/60 s gives none.
void PullSeconds(double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) platform::audio::PullFrames(kFramesPerUpdate);
}

TEST(SoundVolumeFormula, HalvingTheRestIsFiveDecibels) {
  // Volumes are hundredths of a decibel, computed from what is left of 100: 500 * log2(rest /
  // 100), cut toward zero. Setting 75 leaves 25, two halvings, so -1000; setting 95 leaves 5,
  // about -2160.96, so -2160. At 100 nothing is left to take a logarithm of and the floor of
  // -10000 stands in; settings outside 0 to 100 act like the nearer end.
  const int rows[][2] = {{0, 0},      {25, -207},    {50, -500}, {75, -1000},  {95, -2160},
                         {99, -3321}, {100, -10000}, {-20, 0},   {150, -10000}};
  for (const auto& row : rows) EXPECT_EQ(VolumeFromSetting(row[0]), row[1]) << "setting " << row[0];
}

class SoundManagerTest : public ::testing::Test {
 protected:
  // Manual pull is switched on before the manager and its streams exist, and TearDown destroys the
  // manager before switching it off, so the streams live entirely in that mode.
  void SetUp() override {
    VoiceOff = 0;
    SoundEffectsOff = 0;
    BgmOff = 0;
    platform::audio::SetManualPull(true);
    manager_ = std::make_unique<SoundManager>();
    manager_->InitStreams();
    effect_ = test_tones::Glide(0.3, 22050, 1);
    longSound_ = test_tones::Glide(3.0, 22050, 1);
  }
  void TearDown() override {
    manager_.reset();
    platform::audio::SetManualPull(false);
    VoiceOff = 0;
    SoundEffectsOff = 0;
    BgmOff = 0;
  }
  // The channel gets a pointer into the caller's vector. The tests pass the fixture's own vectors,
  // which are still there when TearDown destroys the manager.
  void Load(int channel, const std::vector<uint8_t>& ogg) {
    manager_->LoadChannel("TEST.ogg", channel, ogg.data(), static_cast<uint32_t>(ogg.size()));
  }

  std::unique_ptr<SoundManager> manager_;
  std::vector<uint8_t> effect_;
  std::vector<uint8_t> longSound_;
};

TEST_F(SoundManagerTest, GroupVolumesSetTheirChannelsAndOnlyThose) {
  struct Row {
    int group, setting, first, last;
  };
  // Group 0 is the music channel, group 1 the two voice channels, and group 2 the effects from
  // channel 3 to 39. The last row takes the effects to setting 0, which is full volume.
  const Row rows[] = {{0, 50, 0, 0}, {1, 75, 1, 2}, {2, 75, 3, 39}, {2, 0, 3, 39}};
  Load(0, longSound_);
  Load(2, effect_);
  Load(39, effect_);
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "group " << row.group << " setting " << row.setting);
    // 123 is a marker that the volume formula cannot give, since its results run from -10000 to 0.
    // A channel outside the group must still hold it afterwards.
    for (int c = 0; c < SoundManager::kChannels; ++c) manager_->volume[c] = 123;
    manager_->SetGroupVolume(row.group, row.setting);
    for (int c = 0; c < SoundManager::kChannels; ++c) {
      const bool inGroup = c >= row.first && c <= row.last;
      EXPECT_EQ(manager_->volume[c], inGroup ? VolumeFromSetting(row.setting) : 123) << "channel " << c;
    }
    // Channels with a sound take the volume at once.
    for (int c : {0, 2, 39}) {
      if (c >= row.first && c <= row.last) {
        EXPECT_EQ(manager_->Channel(c).Volume(), VolumeFromSetting(row.setting)) << "channel " << c;
      }
    }
  }
  // Setting the music group also moves the fade's starting point, which is kept as the setting
  // itself (30) and not as the computed volume.
  manager_->SetGroupVolume(0, 30);
  EXPECT_EQ(manager_->BgmFadeLevel, 30);
}

// Which requests start: a channel playing at priority `playing` (0: idle)
// and a request of priority `request`.
struct PriorityRow {
  int playing;
  int staleLast;  // lastPriority left on an idle channel
  int request;
  bool starts;
};
// A request has to be above the priority that plays, with one exception: 1 may replace 1, while 2
// does not replace 2. An idle channel counts as 1 whatever it was left with, so the row with a
// stale 3 still lets a request of 1 start. Request 0 means nothing was asked.
const PriorityRow kPriorityRows[] = {
    {0, 1, 0, false}, {0, 1, 1, true},  {0, 1, 2, true},  {0, 3, 1, true}, {1, 1, 0, false}, {1, 1, 1, true},
    {1, 1, 2, true},  {2, 2, 1, false}, {2, 2, 2, false}, {2, 2, 3, true}, {3, 3, 2, false}, {3, 3, 3, false},
};

TEST_F(SoundManagerTest, ARequestStartsWhenItBeatsWhatPlays) {
  // Channel 1 takes its sound from the voice image that VoiceNumber selects at the moment it
  // starts, while channel 10 plays what was loaded into it. Running the table on both covers the
  // two ways a request can start a sound.
  manager_->heroineVoiceImages[4] = longSound_.data();
  manager_->heroineVoiceSizes[4] = static_cast<uint32_t>(longSound_.size());
  manager_->VoiceNumber = 4;
  for (int channel : {1, 10}) {
    if (channel == 10) Load(channel, longSound_);
    for (const PriorityRow& row : kPriorityRows) {
      SCOPED_TRACE(::testing::Message() << "channel " << channel << ": playing " << row.playing << ", request "
                                        << row.request);
      if (row.playing > 0) {
        if (channel == 1) {
          manager_->PlayPresetVoice(channel, 1);
        } else {
          manager_->RestartChannel(channel, 1);
        }
        // The sound was started directly, so its priority is written by hand. Pulling 0.1 s then
        // moves the cursor off zero, which is what lets a restart be told from a sound that simply
        // plays on.
        manager_->lastPriority[channel] = row.playing;
        PullSeconds(0.1);
        ASSERT_TRUE(manager_->IsPlaying(channel));
        ASSERT_GT(manager_->Channel(channel).PlayCursor(), 0u);
      } else {
        manager_->StopAll();
        if (channel == 10) Load(channel, longSound_);
        manager_->lastPriority[channel] = row.staleLast;
        ASSERT_FALSE(manager_->IsPlaying(channel));
      }
      manager_->priority[channel] = row.request;
      manager_->loop[channel] = 1;
      manager_->ProcessRequests();
      // No frames are pulled between the request and this check, so a cursor at zero on a playing
      // channel means the sound was started just now.
      const bool started = manager_->IsPlaying(channel) && manager_->Channel(channel).PlayCursor() == 0;
      EXPECT_EQ(started, row.starts);
      // A refused request leaves a playing channel's priority as it was, and an idle channel ends
      // at 1.
      const int idleLast = row.playing > 0 ? row.playing : 1;
      EXPECT_EQ(manager_->lastPriority[channel], row.starts ? row.request : idleLast);
      EXPECT_EQ(manager_->priority[channel], 0) << "every request is served once";
    }
  }
  // The image is memory of the fixture's vector, so the manager gives up the pointer before
  // TearDown destroys it.
  manager_->heroineVoiceImages[4] = nullptr;
}

// A request takes its slot unless a higher one waits there; effects off, nothing.
TEST(EffectRequest, APriorityTakesTheSlotUnlessAHigherOneWaits) {
  struct Row {
    int pending;
    int priority;
    int effectsOff;
    int after;
  };
  const Row rows[] = {{0, 1, 0, 1}, {1, 1, 0, 1}, {2, 1, 0, 2}, {2, 3, 0, 3}, {3, 3, 0, 3}, {4, 3, 0, 4}, {0, 3, 1, 0}};
  // This test works on the global manager without the fixture, so it has to put the switch and
  // slot 16 back itself.
  const int keptEffectsOff = SoundEffectsOff;
  for (const Row& row : rows) {
    SoundEffectsOff = row.effectsOff;
    TheSoundManager.priority[16] = row.pending;
    // The loop slot shows whether the request was taken. With 1 pending and 1 asked the priority
    // reads 1 either way, but a taken request also sets loop from 1 to 0.
    TheSoundManager.loop[16] = 1;
    RequestMenuSound(16, row.priority);
    EXPECT_EQ(TheSoundManager.priority[16], row.after) << row.pending << " pending, asked " << row.priority;
    const bool taken = row.effectsOff == 0 && row.pending <= row.priority;
    EXPECT_EQ(TheSoundManager.loop[16], taken ? 0 : 1) << row.pending << " pending, asked " << row.priority;
  }
  SoundEffectsOff = keptEffectsOff;
  TheSoundManager.priority[16] = 0;
  TheSoundManager.loop[16] = 0;
}

TEST_F(SoundManagerTest, AShortEffectPlaysOnceAndItsChannelFrees) {
  Load(3, effect_);
  RequestMenuSound(3);  // the global form writes TheSoundManager's slots
  EXPECT_EQ(TheSoundManager.priority[3], 1);
  // The global slot is emptied so that no request is left behind, and the same request is then
  // written to the fixture's manager, the one that is served here.
  TheSoundManager.priority[3] = 0;
  manager_->priority[3] = 1;
  manager_->ProcessRequests();
  ASSERT_TRUE(manager_->IsPlaying(3));
  int updates = 0;
  // The cap of 240 pulls is 4 s and keeps a sound that does not stop from hanging the test. The
  // bound of 140 is about 2.3 s, far more than the 0.3 s effect, because the buffer plays on
  // through silence before it is stopped.
  while (manager_->IsPlaying(3) && updates < 240) {
    platform::audio::PullFrames(kFramesPerUpdate);
    ++updates;
  }
  EXPECT_LT(updates, 140) << "the effect never stopped";
  // No request is waiting here, so the pass by itself must bring the leftover 2 back to 1.
  // Otherwise a finished sound would go on blocking requests of 1.
  manager_->lastPriority[3] = 2;
  manager_->ProcessRequests();
  EXPECT_EQ(manager_->lastPriority[3], 1) << "an idle channel counts as priority 1";

  // Two effects at once go to channels 18 and 19; a third finds both busy.
  Load(18, longSound_);
  Load(19, longSound_);
  manager_->PlayEffectOnFreeChannel();
  EXPECT_TRUE(manager_->IsPlaying(18));
  EXPECT_FALSE(manager_->IsPlaying(19));
  manager_->PlayEffectOnFreeChannel();
  EXPECT_TRUE(manager_->IsPlaying(19));
  // Both cursors have to leave zero before the third call, or a restart would look the same as
  // being left alone.
  PullSeconds(0.1);
  manager_->PlayEffectOnFreeChannel();
  EXPECT_GT(manager_->Channel(18).PlayCursor(), 0u) << "not restarted";
  EXPECT_GT(manager_->Channel(19).PlayCursor(), 0u) << "not restarted";
}

TEST_F(SoundManagerTest, SwitchedOffSoundsDoNotStart) {
  manager_->bossVoiceImages[0] = effect_.data();
  manager_->bossVoiceSizes[0] = static_cast<uint32_t>(effect_.size());
  manager_->BossVoiceNumber = 0;
  Load(12, effect_);

  // Each switch is tried on both routes, a request served by ProcessRequests and a direct call,
  // since either one can start a sound.
  VoiceOff = 1;
  manager_->priority[2] = 2;
  manager_->ProcessRequests();
  EXPECT_FALSE(manager_->IsPlaying(2)) << "no preset voice while voices are off";
  manager_->PlayPresetVoice(2, 0);
  EXPECT_FALSE(manager_->IsPlaying(2));
  VoiceOff = 0;

  SoundEffectsOff = 1;
  manager_->priority[12] = 1;
  manager_->ProcessRequests();
  EXPECT_FALSE(manager_->IsPlaying(12)) << "no effect while effects are off";
  manager_->RestartChannel(12, 0);
  EXPECT_FALSE(manager_->IsPlaying(12));
  RequestMenuSound(12);
  EXPECT_EQ(TheSoundManager.priority[12], 0);
  SoundEffectsOff = 0;

  // The same two requests start once the switches are clear, which shows that the silence above
  // came from the switches and not from missing sounds.
  manager_->priority[2] = 2;
  manager_->priority[12] = 1;
  manager_->ProcessRequests();
  EXPECT_TRUE(manager_->IsPlaying(2));
  EXPECT_TRUE(manager_->IsPlaying(12));
  manager_->StopBossVoice();
  EXPECT_FALSE(manager_->IsPlaying(2));
  // Stopping the boss voice also drops the channel's buffer, so the next voice has to be attached
  // afresh.
  EXPECT_FALSE(manager_->Channel(2).HasBuffer());
  manager_->StopAll();
  EXPECT_FALSE(manager_->IsPlaying(12));
  manager_->bossVoiceImages[0] = nullptr;
}

TEST_F(SoundManagerTest, AMissingPresetVoiceLeavesTheChannelSilent) {
  manager_->VoiceNumber = 5;  // no image there
  manager_->priority[1] = 2;
  manager_->ProcessRequests();
  EXPECT_FALSE(manager_->IsPlaying(1));
  // This number goes straight to PlayPresetVoice, without a request, and has to be refused just as
  // an empty entry is.
  manager_->VoiceNumber = 4711;  // out of range
  manager_->PlayPresetVoice(1, 0);
  EXPECT_FALSE(manager_->IsPlaying(1));
}

// With the built data set: the music, the page turn and the voices read from the packs.
class SoundManagerDataTest : public SoundManagerTest {
 protected:
  // The packs must be readable before a test asks for music. If the settings fail to load, the
  // assertion leaves SetUp before the base part runs and the test body is skipped; TearDown still
  // runs, and resetting the empty manager pointer does nothing.
  void SetUp() override {
    folder_ = std::make_unique<TempGameFolder>();
    ASSERT_TRUE(LoadPackSettings());
    SoundManagerTest::SetUp();
  }
  void TearDown() override {
    SoundManagerTest::TearDown();
    folder_.reset();
  }
  std::unique_ptr<TempGameFolder> folder_;
};

TEST_F(SoundManagerDataTest, MusicStartsFromTheTopAndFadesFromTheConfiguredVolumeToSilence) {
  BgmVolume = 20;
  manager_->SetGroupVolume(0, BgmVolume);
  // The arguments after the name are the loop flag, the pack root and the loop start in seconds.
  manager_->PlayBgm("TITLE.ogg", 1, 0, 9.26);
  ASSERT_TRUE(manager_->IsPlaying(0));
  EXPECT_EQ(manager_->currentBgm, "TITLE.ogg");
  EXPECT_EQ(manager_->currentBgmLoop, 1);
  EXPECT_DOUBLE_EQ(manager_->currentBgmLoopStart, 9.26);
  EXPECT_EQ(manager_->BgmFadeLevel, 20);
  EXPECT_EQ(manager_->Channel(0).Volume(), VolumeFromSetting(20));

  PullSeconds(1.5);
  EXPECT_GT(manager_->Channel(0).PlayCursor(), 0u);
  manager_->PlayBgm("TITLE.ogg", 1, 0, 9.26);
  EXPECT_EQ(manager_->Channel(0).PlayCursor(), 0u) << "the same track restarts";

  // One step raises the fade level by 1. From 20, 30 steps reach 50, whose volume is -500; 60 more
  // would make 110, but the level stops at 100, which is silence.
  for (int step = 0; step < 30; ++step) manager_->FadeBgmStep();
  EXPECT_EQ(manager_->BgmFadeLevel, 50);
  EXPECT_EQ(manager_->Channel(0).Volume(), -500);
  for (int step = 0; step < 60; ++step) manager_->FadeBgmStep();
  EXPECT_EQ(manager_->BgmFadeLevel, 100);
  EXPECT_EQ(manager_->Channel(0).Volume(), platform::audio::kSilentVolume);
  EXPECT_EQ(manager_->volume[0], VolumeFromSetting(20)) << "the fade leaves the channel's setting";

  manager_->StopBgm();
  EXPECT_FALSE(manager_->IsPlaying(0));
  EXPECT_FALSE(manager_->Channel(0).HasBuffer());
  EXPECT_TRUE(manager_->currentBgm.empty());
  // BgmVolume is a global that the fixture does not reset.
  BgmVolume = 0;
}

TEST_F(SoundManagerDataTest, MusicIsReadFromTheRootItNames) {
  manager_->PlayBgm("ADV_FUNNY.ogg", 1, 1, 11.204);
  EXPECT_TRUE(manager_->IsPlaying(0)) << "in the second pack";
  // The root decides alone: the file is not looked for in the other pack, and the track that was
  // playing does not go on either.
  manager_->PlayBgm("ADV_FUNNY.ogg", 1, 0, 11.204);
  EXPECT_FALSE(manager_->IsPlaying(0)) << "not in the first";

  BgmOff = 1;
  // Stopping first empties the current name, so an empty name at the end shows that the refused
  // call did not record its track.
  manager_->StopBgm();
  manager_->PlayBgm("TITLE.ogg", 1, 0, 9.26);
  EXPECT_FALSE(manager_->IsPlaying(0));
  EXPECT_TRUE(manager_->currentBgm.empty());
}

TEST_F(SoundManagerDataTest, VoicesAndThePageTurnPlayOnceAndWaitForABusyChannel) {
  manager_->PlayVoice("veskara", 51, 1);
  ASSERT_TRUE(manager_->IsPlaying(1));
  PullSeconds(0.1);
  const uint32_t cursor = manager_->Channel(1).PlayCursor();
  // The channel is busy, so the call is dropped and not queued. A restart would have put the
  // cursor back to zero; the same call succeeds further down, once the channel is idle.
  manager_->PlayVoiceVariant("thorez", "C", 51);
  EXPECT_GE(manager_->Channel(1).PlayCursor(), cursor) << "a playing voice is not cut off";
  manager_->PlayVoice("boss6", 36, 2);
  EXPECT_TRUE(manager_->IsPlaying(2));
  int updates = 0;
  while (manager_->IsPlaying(1) && updates < 300) {
    platform::audio::PullFrames(kFramesPerUpdate);
    ++updates;
  }
  EXPECT_FALSE(manager_->IsPlaying(1)) << "a voice plays once";
  manager_->PlayVoiceVariant("thorez", "C", 51);
  EXPECT_TRUE(manager_->IsPlaying(1));

  manager_->PlayPageSound();
  EXPECT_TRUE(manager_->IsPlaying(39));
  manager_->StopAll();
  EXPECT_TRUE(manager_->IsPlaying(39)) << "the page turn is not one of the stopped channels";

  VoiceOff = 1;
  // Channel 1 is still busy with the last voice, which alone would refuse a new one. Freeing it
  // first leaves VoiceOff as the reason for the silence.
  manager_->StopAll();
  manager_->PlayVoice("lapis", 52, 1);
  EXPECT_FALSE(manager_->IsPlaying(1));
  VoiceOff = 0;
  SoundEffectsOff = 1;
  manager_->StopBgm();
  // The page turn from before has to run out first, or channel 39 would still be playing at the
  // check.
  PullSeconds(2.5);
  manager_->PlayPageSound();
  EXPECT_FALSE(manager_->IsPlaying(39)) << "no page turn while effects are off";
}

TEST(SoundDataSet, EveryMusicTrackDecodesAndRunsPastItsLoopStart) {
  TempGameFolder folder;
  ASSERT_TRUE(LoadPackSettings());
  struct Track {
    std::string root, name;
    double loopStart;
  };
  std::vector<Track> tracks = {
      {"data", "TITLE.ogg", 9.26},        {"data", "MENU.ogg", 8.93},          {"data", "JINGLE.ogg", 0.0},
      {"data2", "ADV_FUNNY.ogg", 11.204}, {"data", "ADV_TENSION.ogg", 17.734}, {"data2", "ADV_MYSTERIOUS.ogg", 4.844},
      {"data", "ADV_FUON.ogg", 31.861},   {"data", "THEME.ogg", 57.158},
  };
  // The loop starts come from the functions the game itself uses, so a changed loop point is
  // tested against the track without touching this list.
  for (int stage = 1; stage <= 6; ++stage) {
    tracks.push_back({"data", "STAGE" + std::to_string(stage) + "_BGM.ogg", StageMusicLoopPoint(stage)});
    tracks.push_back({"data", "STAGE" + std::to_string(stage) + "_BOSS.ogg", BossMusicLoopPoint(stage)});
  }
  for (const Track& track : tracks) {
    SCOPED_TRACE(track.root + "/" + track.name);
    const std::vector<uint8_t> bytes = ReadPackFile(track.root.c_str(), "sound/BGM", track.name.c_str());
    ASSERT_FALSE(bytes.empty());
    Dix::OggDecoderInMemory decoder(track.name.c_str(), true, bytes.data(), static_cast<uint32_t>(bytes.size()));
    ASSERT_TRUE(decoder.ready);
    std::vector<uint8_t> chunk(1 << 16);
    uint64_t total = 0;
    uint32_t bytesRead = 0;
    while (decoder.DecodeChunk(chunk.data(), static_cast<uint32_t>(chunk.size()), &bytesRead, nullptr, 0.0)) {
      total += bytesRead;
    }
    // The call that returns false can still have delivered a last partial chunk, which the loop
    // body did not add.
    total += bytesRead;
    // Samples take 2 bytes, so 44100 Hz stereo is 176400 bytes a second.
    const double seconds = static_cast<double>(total) / (decoder.rate * decoder.channels * 2);
    // A loop start beyond the end would make the track stop instead of looping, so at least a
    // second must follow it.
    EXPECT_GT(seconds, track.loopStart + 1.0);
  }
}

TEST(SoundDataSet, TheVoiceAndEffectNamesTheLoadersBuildExist) {
  TempGameFolder folder;
  ASSERT_TRUE(LoadPackSettings());
  // The rows are samples of the name patterns: a plain number, a number with a variant letter, and
  // battle effects with a second number. Here a stream only has to open; it is not decoded to its
  // end.
  const char* const rows[][2] = {
      {"sound/VOICE/veskara", "veskara_0.ogg"}, {"sound/VOICE/lapis", "lapis_59.ogg"},
      {"sound/VOICE/thorez", "thorez_16B.ogg"}, {"sound/VOICE/thorez", "thorez_51E.ogg"},
      {"sound/VOICE/boss1", "boss1_54.ogg"},    {"sound/VOICE/boss4", "boss4_53A.ogg"},
      {"sound/VOICE/boss6", "boss6_35.ogg"},    {"sound/VOICE/boss3", "boss3_34.ogg"},
      {"sound/EFFECT", "Normal4.ogg"},          {"sound/EFFECT", "Page.ogg"},
      {"sound/EFFECT", "Battle0.ogg"},          {"sound/EFFECT", "Battle5_3.ogg"},
      {"sound/EFFECT", "Battle10_2A.ogg"},      {"sound/EFFECT", "Battle22_6.ogg"},
      {"sound/EFFECT", "Battle30_1.ogg"},       {"sound/EFFECT", "Battle35.ogg"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row[0]) + "/" + row[1]);
    const std::vector<uint8_t> bytes = ReadPackFile("data", row[0], row[1]);
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(Dix::OggDecoderInMemory(row[1], true, bytes.data(), static_cast<uint32_t>(bytes.size())).ready);
  }
}

}  // namespace
