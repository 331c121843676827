// The resource releases: each empties exactly its own slots and sound images,
// leaves every other set as it was, and does nothing when run again.
#include "assets/release.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "assets/asset_sets.h"
#include "assets/sound_images.h"
#include "assets/texture_sets.h"
#include "assets/texture_slots.h"
#include "pack_recorder.h"
#include "player/player_record.h"
#include "save/environment_file.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"

namespace {

// One kind of thing a release may empty: its whole extent, to test for
// emptiness, and a few entries every load of the test fills.
struct Group {
  const char* name;
  // Both getters read the globals at the moment of the call, so calling one again after a release
  // shows the new state.
  std::vector<const void*> (*all)();
  // Entries that are in the full extent but not here may stay null after a load without failing
  // the test. For the heroine pictures that covers the cross, the effects and the target lock.
  std::vector<const void*> (*filled)();
};

// Copies the pointer values, not the addresses of the slots, so the result is a snapshot that
// later releases do not alter. The template lets texture slots and sound images share one list
// type; nothing in the list is ever dereferenced.
template <typename T>
void Append(std::vector<const void*>& out, T* const* first, int count) {
  for (int i = 0; i < count; ++i) out.push_back(first[i]);
}

const Group kHeroineTextures = {
    "heroine pictures",
    [] {
      std::vector<const void*> out;
      Append(out, HeroineBodyTextures.slot, HeroineBodyTextures.kCapacity);
      Append(out, HeroineCrossTextures.slot, HeroineCrossTextures.kCapacity);
      Append(out, ArsMagnaCutInTextures.slot, ArsMagnaCutInTextures.kCapacity);
      Append(out, ArsMagnaEffectTextures.slot, ArsMagnaEffectTextures.kCapacity);
      out.push_back(HeroineTurnTexture);
      out.push_back(HeroineShotTexture);
      out.push_back(TargetLockTexture);
      return out;
    },
    [] {
      return std::vector<const void*>{HeroineBodyTextures[0], ArsMagnaCutInTextures[3], HeroineTurnTexture,
                                      HeroineShotTexture};
    }};
const Group kHeroineVoices = {
    "heroine voices",
    [] {
      std::vector<const void*> out;
      Append(out, TheSoundManager.heroineVoiceImages, SoundManager::kHeroineVoices);
      return out;
    },
    [] { return std::vector<const void*>{TheSoundManager.heroineVoiceImages[3]}; }};
const Group kStageTextures = {
    "stage pictures",
    [] {
      std::vector<const void*> out;
      Append(out, StageEnemyTexturesA.slot, StageEnemyTexturesA.kCapacity);
      // A tiled set keeps its tiles in one flat array, so its extent is groups times tiles.
      Append(out, FarBackgroundTextures.slot, FarBackgroundTextures.kGroups * FarBackgroundTextures.kTiles);
      Append(out, BossBodyTextures.slot, BossBodyTextures.kCapacity);
      Append(out, SmallExplosionTextures.slot, SmallExplosionTextures.kCapacity);
      out.push_back(BulletTypeATexture);
      out.push_back(StageTitleLogoTexture);
      // One entry stands for each of these two arrays; the sets above are compared in full.
      out.push_back(PauseRetryTextures[0]);
      out.push_back(ResultBackgroundTextures[1]);
      return out;
    },
    [] {
      return std::vector<const void*>{StageEnemyTexturesA[0], BossBodyTextures[0], BulletTypeATexture,
                                      StageTitleLogoTexture, ResultBackgroundTextures[1]};
    }};
// Loaded with both the front end and the shooting part, and released with either.
const Group kDigitTextures = {
    "the digit pairs",
    [] {
      std::vector<const void*> out;
      Append(out, ConfigDigitTextures.slot, ConfigDigitTextures.kGroups * ConfigDigitTextures.kTiles);
      return out;
    },
    [] { return std::vector<const void*>{ConfigDigitTextures.Tile(1, 1), ConfigDigitTextures.Tile(10, 2)}; }};
const Group kStageTitleTextures = {
    "stage-title pictures",
    [] {
      std::vector<const void*> out = {StageTitleCorrectTexture, StageTitleReverseTexture, StageTitleNameTexture,
                                      StageTitleTowerTexture};
      Append(out, StageTitleBackgroundTextures.slot, StageTitleBackgroundTextures.kCapacity);
      return out;
    },
    [] { return std::vector<const void*>{StageTitleCorrectTexture, StageTitleBackgroundTextures[1]}; }};
const Group kBossVoices = {
    "boss voices",
    [] {
      std::vector<const void*> out;
      Append(out, TheSoundManager.bossVoiceImages, SoundManager::kBossVoices);
      return out;
    },
    [] { return std::vector<const void*>{TheSoundManager.bossVoiceImages[0], TheSoundManager.bossVoiceImages[4]}; }};
const Group kBattleEffects = {
    "battle effects",
    [] {
      std::vector<const void*> out;
      Append(out, TheSoundManager.battleEffectImages, SoundManager::kBattleEffects);
      return out;
    },
    [] {
      return std::vector<const void*>{TheSoundManager.battleEffectImages[0], TheSoundManager.battleEffectImages[35]};
    }};
const Group kFrontEndTextures = {
    "front-end pictures",
    [] {
      std::vector<const void*> out;
      Append(out, TitleMenuTextures.slot, TitleMenuTextures.kGroups * TitleMenuTextures.kTiles);
      Append(out, StandTextures.slot, StandTextures.kGroups * StandTextures.kTiles);
      Append(out, GeneralBackgroundTextures.slot, GeneralBackgroundTextures.kCapacity);
      return out;
    },
    [] {
      return std::vector<const void*>{TitleMenuTextures.slot[0], StandTextures.Tile(7, 6),
                                      GeneralBackgroundTextures[1]};
    }};

// The order matters only within a test: the snapshots taken before a release are matched to their
// groups by index.
const Group* const kGroups[] = {&kHeroineTextures, &kHeroineVoices, &kStageTextures,    &kDigitTextures,
                                &kStageTitleTextures, &kBossVoices, &kBattleEffects, &kFrontEndTextures};

// One row of the table: a release and the groups it must leave wholly null. Any group not listed
// must keep exactly the pointers it had, so a release that gains or loses a set needs its row
// changed too.
struct ReleaseCase {
  const char* name;
  void (*release)();
  std::vector<const Group*> emptied;
};

// The stage release covers seven of the eight groups, all but the front end. The digit pairs
// appear in two rows because either release empties them.
const ReleaseCase kReleases[] = {
    {"ReleaseSoundBuffers", ReleaseSoundBuffers, {&kBattleEffects}},
    {"ReleaseCharacterResources", ReleaseCharacterResources, {&kHeroineTextures, &kHeroineVoices}},
    {"ReleaseStageResources",
     ReleaseStageResources,
     {&kHeroineTextures, &kHeroineVoices, &kStageTextures, &kDigitTextures, &kStageTitleTextures, &kBossVoices,
      &kBattleEffects}},
    {"ReleaseTextureSlots", ReleaseTextureSlots, {&kFrontEndTextures, &kDigitTextures}},
    {"ReleaseStageTitleTextures", ReleaseStageTitleTextures, {&kStageTitleTextures}},
};

// True for an empty list as well, so a group's extent must have entries for the check to mean
// anything.
bool AllNull(const std::vector<const void*>& entries) {
  for (const void* entry : entries) {
    if (entry != nullptr) return false;
  }
  return true;
}

bool NoneNull(const std::vector<const void*>& entries) {
  for (const void* entry : entries) {
    if (entry == nullptr) return false;
  }
  return true;
}

// Every entry of every group, as it stands.
std::vector<const void*> Everything() {
  std::vector<const void*> out;
  for (const Group* group : kGroups) {
    const std::vector<const void*> entries = group->all();
    out.insert(out.end(), entries.begin(), entries.end());
  }
  return out;
}

// Groups are matched by address, which works because the rows and the group table point at the
// same constants.
bool Emptied(const ReleaseCase& row, const Group* group) {
  for (const Group* g : row.emptied) {
    if (g == group) return true;
  }
  return false;
}

// Needs the drawing device of the base class, since the loads turn the served pictures into
// textures. The slots and sound images are globals, so each test has to leave them empty for the
// next.
class Releases : public HeadlessDeviceTest {
 protected:
  void SetUp() override {
    HeadlessDeviceTest::SetUp();
    // A skip or failed assertion in the base set-up only returns from that function, so it has to
    // be checked here before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    // Set before any load, because the choice of heroine and card position affects which files are
    // loaded.
    StageNumber = 1;
    ThePlayer.heroine = kVeskara;
    ThePlayer.cardPosition = kCorrect;
    ColourDepth = 32;
    SoundEffectsOff = 1;
  }
  // The base class calls this on tear-down, before the device goes, and the first test calls it
  // between rows. The first two releases cover all eight groups between them; the third repeats
  // the battle effects, which is harmless once they are null.
  void ReleaseEverything() override {
    ReleaseStageResources();
    ReleaseTextureSlots();
    ReleaseSoundBuffers();
  }
  // Every set the releases cover, from tiny stand-in files.
  static void LoadEverything() {
    // The recorder unhooks itself when this function returns, so the loads must run to their end
    // in here. Sound files are answered with four bytes, enough for a non-null image.
    PackRecorder pack(ServeEverything);
    LoadMenuAssets();
    LoadStageTitleTextures();
    LoadStgTextures();
  }
};

TEST_F(Releases, EachEmptiesItsOwnSetsOnlyAndASecondRunChangesNothing) {
  for (const ReleaseCase& row : kReleases) {
    SCOPED_TRACE(row.name);
    LoadEverything();
    // Without this check a set that failed to load would pass as emptied.
    for (const Group* group : kGroups) ASSERT_TRUE(NoneNull(group->filled())) << group->name << " did not load";
    std::vector<std::vector<const void*>> before;
    for (const Group* group : kGroups) before.push_back(group->all());

    row.release();
    // For the sound buffer row, only index 6, the battle effects, must be null; the other seven
    // groups must equal their snapshots.
    for (size_t g = 0; g < std::size(kGroups); ++g) {
      const Group* group = kGroups[g];
      if (Emptied(row, group)) {
        EXPECT_TRUE(AllNull(group->all())) << group->name << " not emptied";
      } else {
        EXPECT_EQ(group->all(), before[g]) << group->name << " touched";
      }
    }
    // Taken after the first release, so the comparison covers the emptied groups and the untouched
    // ones together.
    const std::vector<const void*> once = Everything();
    row.release();
    EXPECT_EQ(Everything(), once) << "the second release changed something";
    // A narrow release leaves most sets loaded; clearing them lets the next row load from empty.
    ReleaseEverything();
  }
}

TEST_F(Releases, NothingLoadedReleasesWithoutEffect) {
  for (const ReleaseCase& row : kReleases) {
    SCOPED_TRACE(row.name);
    row.release();
    // Checks every group, not just the row's own, so a release that created something would fail
    // too.
    EXPECT_TRUE(AllNull(Everything()));
  }
}

TEST_F(Releases, LapisCorrectGivesBackAllTenExplosions) {
  // Replaces the heroine chosen in the set-up, and must come before the load.
  ThePlayer.heroine = kLapis;
  ThePlayer.cardPosition = kCorrect;
  {
    PackRecorder pack(ServeEverything);
    LoadHeroineAssets();
  }
  // Indexes 0 to 9 are reported as explosions 1 to 10. An assertion here stops the test, since the
  // release proves nothing about pictures that never loaded.
  for (int i = 0; i < 10; ++i) ASSERT_NE(ArsMagnaEffectTextures[i], nullptr) << "explosion " << i + 1;
  ReleaseCharacterResources();
  // Runs over the whole capacity rather than the ten just checked, so a leftover in any further
  // slot is caught.
  for (int i = 0; i < ArsMagnaEffectTextures.kCapacity; ++i) EXPECT_EQ(ArsMagnaEffectTextures[i], nullptr) << i;
  EXPECT_TRUE(AllNull(kHeroineVoices.all()));
}

}  // namespace
