// The loader threads: FrameLock handed to a waiting loader between frames,
// the stage load on its own thread while the game runs its frames, with every
// pack read (and its decryption) outside the lock so a frame never waits for
// one and every sound image it frees freed under it, the card load likewise,
// and a quit during the stage load waiting for it before anything it fills is
// released.
#include "assets/loader_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "assets/asset_sets.h"
#include "assets/pack_recorder.h"
#include "assets/release.h"
#include "assets/texture_slots.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "save/environment_file.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"
#include "support/headless_game.h"

namespace {

using namespace std::chrono_literals;

TEST(FrameLockHandOver, AWaitingLoaderGetsTheLockBetweenTwoFrames) {
  std::atomic<bool> asked{false};
  std::atomic<bool> served{false};
  FrameLock.Enter();
  std::thread loader([&] {
    asked = true;
    platform::LockGuard guard(FrameLock);
    served = true;
  });
  while (!asked) std::this_thread::yield();
  std::this_thread::sleep_for(100ms);  // the loader is waiting for the lock by now
  ASSERT_FALSE(served);
  // The end of one frame and at once the start of the next, with no wait between.
  FrameLock.Leave();
  FrameLock.Enter();
  EXPECT_TRUE(served) << "the main thread took the lock straight back";
  FrameLock.Leave();
  loader.join();
}

TEST(FrameLockHandOver, BackToBackFramesDoNotStarveALoader) {
  constexpr int kSections = 40;
  std::atomic<int> sections{0};
  FrameLock.Enter();
  std::thread loader([&] {
    for (int k = 0; k < kSections; ++k) {
      platform::LockGuard guard(FrameLock);
      sections += 1;
    }
  });
  int frames = 0;
  while (sections < kSections && frames < 1000) {
    std::this_thread::sleep_for(3ms);  // a frame's work, under the lock
    FrameLock.Leave();
    FrameLock.Enter();
    ++frames;
  }
  FrameLock.Leave();
  loader.join();
  EXPECT_EQ(sections.load(), kSections);
  // One section a frame boundary, with room for a loader that was slow to ask again.
  EXPECT_LE(frames, 2 * kSections + 5);
}

// A pack read hook for a running game: it records, for each read made off the
// main thread, whether FrameLock was held, and answers with tiny stand-ins,
// after `delay` (to keep a load running for a while).
class LoaderReads {
 public:
  explicit LoaderReads(std::chrono::milliseconds delay = 0ms) : main_(std::this_thread::get_id()), delay_(delay) {
    SetPackReadHook([this](const char* root, const char* folder, const char* name) {
      const bool mine = std::this_thread::get_id() == main_;
      if (!mine) {
        std::lock_guard<std::mutex> guard(mutex_);
        ++offMain_;
        if (!FrameLock.HeldByMe()) ++unlocked_;
      }
      if (!mine && delay_ > 0ms) std::this_thread::sleep_for(delay_);
      return ServeEverything(PackRequest{root, folder, name});
    });
  }
  ~LoaderReads() { SetPackReadHook(nullptr); }
  LoaderReads(const LoaderReads&) = delete;
  LoaderReads& operator=(const LoaderReads&) = delete;

  int OffMain() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return offMain_;
  }
  int Unlocked() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return unlocked_;
  }

 private:
  std::thread::id main_;
  std::chrono::milliseconds delay_;
  mutable std::mutex mutex_;
  int offMain_ = 0;
  int unlocked_ = 0;
};

int StageLoaded() {
  platform::LockGuard guard(FrameLock);
  return StgLoaded;
}

void ChooseStage() {
  StageNumber = 1;
  ThePlayer.heroine = kVeskara;
  ThePlayer.cardPosition = kCorrect;
  SoundEffectsOff = 1;
}

TEST(StgLoaderThread, LoadsTheStageSetOnItsOwnThreadWhileFramesRun) {
  HeadlessGame game;
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  if (RenderDevice == nullptr) GTEST_SKIP() << "no drawing device here";
  ChooseStage();
  int frames = 0;
  {
    // Each read of the loader takes 2 ms, so the load outlasts a frame however
    // busy the machine is and the count of frames beside it means something.
    LoaderReads reads(2ms);
    StartStgTextureThread();
    while (StageLoaded() == 0 && frames < 5000) {
      game.RunFrames(1);
      ++frames;
    }
    JoinLoaderThreads();
    EXPECT_GT(reads.OffMain(), 300) << "the whole set is read by the loader";
    EXPECT_EQ(reads.Unlocked(), reads.OffMain()) << "no pack read of the loader holds FrameLock";
  }
  ASSERT_EQ(StgLoaded, 1) << "not done after " << frames << " frames";
  EXPECT_GT(frames, 1) << "the load ran alongside the frames, not inside one";
  for (TextureSlot slot : {StageEnemyTexturesA[0], FarBackgroundTextures.Tile(1, 1), HeroineBodyTextures[0],
                           BossBodyTextures[0], SmallExplosionTextures[0], StageTitleLogoTexture}) {
    EXPECT_NE(slot, nullptr);
  }
  EXPECT_NE(TheSoundManager.heroineVoiceImages[3], nullptr);
  EXPECT_FALSE(LoaderThreadsPending()) << "joined";
}

// The main thread plays from the sound images between a loader's steps, so a
// loader frees one only under FrameLock. Outside a play stage the heroine's
// stage greeting is the first image her sound load changes: it is freed.
TEST(StgLoaderThread, FreesASoundImageOnlyUnderFrameLock) {
  StageNumber = 7;
  ThePlayer.heroine = kVeskara;
  ThePlayer.cardPosition = kCorrect;
  SoundEffectsOff = 1;
  LoaderReads reads;
  uint8_t*& greeting = TheSoundManager.heroineVoiceImages[0];
  uint32_t& greetingSize = TheSoundManager.heroineVoiceSizes[0];
  greeting = new uint8_t[4]{};
  greetingSize = 4;
  const uint8_t* const held = greeting;
  std::atomic<bool> started{false};
  FrameLock.Enter();
  std::thread loader([&] {
    started = true;
    LoadHeroineSounds();
  });
  while (!started) std::this_thread::yield();
  std::this_thread::sleep_for(100ms);  // the loader is waiting for the lock by now
  EXPECT_EQ(greeting, held) << "freed while the main thread held FrameLock";
  FrameLock.Leave();
  loader.join();
  EXPECT_EQ(greeting, nullptr);
  EXPECT_EQ(greetingSize, 0u);
  platform::LockGuard guard(FrameLock);
  ReleaseCharacterResources();
}

TEST(ArcanaLoaderThread, ReadsTheCompletedCardsPicturesOutsideFrameLock) {
  HeadlessGame game;
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  if (RenderDevice == nullptr) GTEST_SKIP() << "no drawing device here";
  for (MinorArcanaRecord& record : MinorArcanaTable.records) record.completed = 0;
  constexpr int kComplete[] = {0, 7, 30, 55};
  for (int card : kComplete) MinorArcanaTable.records[card].completed = 1;
  {
    LoaderReads reads;
    StartArcanaTextureThread();
    game.RunFrames(2);
    JoinArcanaTextureThread();
    EXPECT_EQ(reads.OffMain(), 4) << "one read a completed card";
    EXPECT_EQ(reads.Unlocked(), reads.OffMain()) << "no card read holds FrameLock";
  }
  EXPECT_EQ(ArcanaLoaded, 1);
  for (int card = 0; card < kArcanaCardSlots; ++card) {
    const bool complete = std::find(std::begin(kComplete), std::end(kComplete), card) != std::end(kComplete);
    EXPECT_EQ(ArcanaCardTextures.slot[card] != nullptr, complete) << "card " << card;
  }
  platform::LockGuard guard(FrameLock);
  for (TextureSlot& slot : ArcanaCardTextures.slot) ReleaseTexture(slot);
}

TEST(QuitDuringLoad, WaitsForTheLoadBeforeReleasingWhatItFills) {
  HeadlessGame game;
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  if (RenderDevice == nullptr) GTEST_SKIP() << "no drawing device here";
  ChooseStage();
  LoaderReads reads(2ms);
  StartStgTextureThread();
  game.RunFrames(2);
  ASSERT_EQ(StageLoaded(), 0) << "the load should still be running";
  EXPECT_EQ(game.Quit(), 0);
  EXPECT_EQ(StgLoaded, 1) << "the load ran to its end";
  EXPECT_FALSE(LoaderThreadsPending());
  EXPECT_GT(reads.OffMain(), 300);
  // Released after the load: nothing it made outlives the release.
  for (TextureSlot slot : {StageEnemyTexturesA[0], FarBackgroundTextures.Tile(1, 1), BulletTypeATexture,
                           HeroineBodyTextures[0], BossBodyTextures[0], SmallExplosionTextures[0],
                           ResultBackgroundTextures[1], StageTitleLogoTexture, ConfigDigitTextures.Tile(10, 2)}) {
    EXPECT_EQ(slot, nullptr);
  }
  for (uint8_t* image : TheSoundManager.heroineVoiceImages) EXPECT_EQ(image, nullptr);
  for (uint8_t* image : TheSoundManager.bossVoiceImages) EXPECT_EQ(image, nullptr);
  for (uint8_t* image : TheSoundManager.battleEffectImages) EXPECT_EQ(image, nullptr);
}

}  // namespace
