// The novel-asset load: which pictures and which scripts it reads for each
// scene and stage, always the 32-bit pictures whatever the colour depth, and
// the thread that runs it.
#include "story/novel_assets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene.h"
#include "assets/loader_threads.h"
#include "assets/pack_recorder.h"
#include "player/player_record.h"
#include "save/environment_file.h"
#include "stage/stage_state.h"
#include "story/novel_cast.h"
#include "story/novel_script.h"
#include "support/game_folder.h"

namespace {

// One row is one load and what it must read. A row with pictures false expects no read at all
// outside the novel folder, so a stray picture read fails it.
struct LoadCase {
  int scene;
  int stage;
  int heroine;
  bool pictures;
  std::vector<std::string> scripts;  // in the order read
};

class NovelLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadPackSettings());
    // The depth is set to 16 so that the 32_ prefix checked below cannot come from the player's
    // setting.
    ColourDepth = 16;
  }
  void TearDown() override {
    // The page sets, the textures and the depth are globals that outlive the fixture, so they are
    // put back here for whatever test runs next.
    ReleaseNovelPageSets();
    ReleaseNovelTextures();
    LoadedNovelScripts = 0;
    ColourDepth = 32;
  }

  // Members are built in order and destroyed in reverse, so the folder exists before the recorder
  // and outlasts it.
  TempGameFolder folder_;
  // The scripts come from the data set; the pictures are answered as missing (there is no device to make them).
  PackRecorder reads_{[](const PackRequest& request) -> std::optional<std::vector<uint8_t>> {
    if (request.folder == "novel") return std::nullopt;
    return std::vector<uint8_t>{};
  }};
};

// Keeps the order of the reads and any repeats, so comparing the result with a list also catches a
// script read twice or out of turn.
std::vector<std::string> Names(const std::vector<PackRequest>& requests, const std::string& folder) {
  std::vector<std::string> names;
  for (const PackRequest& r : requests) {
    if (r.folder == folder) names.push_back(r.name);
  }
  return names;
}

TEST_F(NovelLoad, EachSceneReadsItsScriptsAndPictures) {
  const LoadCase cases[] = {
      {kSceneStagePlay, 1, 1, true, {"BeforeBoss_Veskara_Stage1.txt", "AfterBoss_Veskara_Stage1.txt"}},
      {kScenePreStageNovel, 4, 2, false, {"BeforeBoss_Lapis_Stage4.txt", "AfterBoss_Lapis_Stage4.txt"}},
      {kSceneStageStart, 6, 3, false,
       {"BeforeBoss_Thorez_Stage6.txt", "AfterBoss_Thorez_Stage6.txt", "BeforeMBoss_Thorez_Stage6.txt",
        "AfterMBoss_Thorez_Stage6.txt"}},
      {kSceneDifficultySelect, 1, 1, true, {"Interlude_Stage1.txt", "Novel_Veskara_Stage1.txt"}},
      {kSceneStageTitle, 6, 3, true, {"Interlude_Stage6.txt", "Novel_Thorez_Stage6.txt"}},
      {kSceneStageResult, 3, 2, true, {"Interlude_Stage3.txt", "Novel_Lapis_Stage3.txt"}},
      {kSceneStageResult, 7, 2, true, {"Novel_Lapis_Ending.txt"}},
      {kScenePreStageNovel, 7, 1, false, {"Novel_Veskara_Ending.txt"}},
      {kSceneTitle, 7, 3, false, {"Novel_Thorez_Ending.txt"}},
      {kSceneTitle, 3, 1, false, {}},
      {kSceneDifficultySelect, 8, 1, true, {}},
  };
  for (const LoadCase& c : cases) {
    const std::string what = "scene " + std::to_string(c.scene) + " stage " + std::to_string(c.stage);
    // Requests add up across loads; without the clear, each row would be checked against the reads
    // of the rows before it.
    reads_.Clear();
    LoadNovelAssets(c.scene, c.stage, c.heroine);
    const std::vector<PackRequest> requests = reads_.Requests();
    EXPECT_EQ(Names(requests, "novel"), c.scripts) << what;

    // The click icon, the name plate and the four text windows, the stage's background pairs and its stands.
    size_t pictures = 0;
    if (c.pictures) {
      pictures += 6;
      // A set number of 0 means the stage has no such pair; any other adds the two files ending in
      // _1 and _2. Stage 2 with heroine 1 has two pairs, so it adds 4.
      for (int pair = 1; pair <= 3; ++pair) pictures += NovelBackgroundSet(c.stage, c.heroine, pair) != 0 ? 2 : 0;
      // Cast ids start at 1, and an id without poses adds nothing to the sum.
      for (int id = 1; id <= kCastIds; ++id) pictures += static_cast<size_t>(CastOf(c.stage, id).poses);
    }
    // Whatever is not a script must be a picture, so this also fails when the script list above
    // did not match.
    EXPECT_EQ(requests.size() - c.scripts.size(), pictures) << what;
    for (const PackRequest& r : requests) {
      if (r.folder != "novel") {
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test.
        EXPECT_EQ(r.name.rfind("32_", 0), 0u) << what << ": " << r.name;
      }
    }
    EXPECT_EQ(ColourDepth, 16) << "the load keeps the player's colour depth";
    if (!c.scripts.empty()) {
      // The value tells which group of scripts is in memory, not how many files were read: stage 6
      // at the stage start reads four and gives 2, a stage result reads two and gives 1. The
      // ending gives 1 in every scene that loads it.
      EXPECT_EQ(LoadedNovelScripts, c.scene == kSceneStagePlay || c.scene == kScenePreStageNovel ||
                                            c.scene == kSceneStageStart
                                        ? (c.stage == 7 ? 1 : 2)
                                        : 1)
          << what;
    }
    ReleaseNovelPageSets();
    // Back to 0, so that the value seen in the next row can only come from its own load.
    LoadedNovelScripts = 0;
  }
}

TEST_F(NovelLoad, ThePicturesOfAStage) {
  // Stage 6 for Thorez: pair 3 is picture set 14, cast id 5 has no pictures and keeps what it held.
  platform::gfx::Texture* const held = reinterpret_cast<platform::gfx::Texture*>(0x5005);
  // Slots run cast id by cast id, kCastPoses to each, both counted from 1 outside: index 4 *
  // kCastPoses is id 5, pose 1, the tile read back below. The pointer is only a marker and is
  // never dereferenced here.
  StandTextures.slot[4 * kCastPoses] = held;
  LoadNovelAssets(kSceneStageTitle, 6, 3);
  EXPECT_EQ(StandTextures.Tile(5, 1), held);
  // The marker must go before ReleaseNovelTextures runs below and in TearDown, since it points to
  // no real texture.
  StandTextures.slot[4 * kCastPoses] = nullptr;
  // The file name carries the picture set's number, not the pair's: pair 3 asks for 14.
  EXPECT_TRUE(reads_.Asked("advbg/32_ADV_BG_14_1.dds"));
  EXPECT_TRUE(reads_.Asked("advbg/32_ADV_BG_14_2.dds"));
  EXPECT_TRUE(reads_.Asked("advbg/32_ADV_BG_6_1.dds"));
  EXPECT_TRUE(reads_.Asked("stand/32_ADV_CHARA11_STAND4.dds")) << "cast id 6 is Hiver, four poses";
  EXPECT_TRUE(reads_.Asked("stand/32_ADV_CHARA6_STAND4.dds")) << "cast id 7 is Maria";
  EXPECT_FALSE(reads_.Asked("stand/32_ADV_CHARA11_STAND5.dds"));
  EXPECT_TRUE(reads_.Asked("gadget/adv/32_ADV_POPUP_WINDOW4.dds"));
  EXPECT_EQ(InterludePages.count, 5);
  EXPECT_GT(StageNovelPages.count, 3);

  // Stage 2 leaves pair 3 as it is.
  reads_.Clear();
  LoadNovelAssets(kSceneStageResult, 2, 1);
  // Two pairs of two pictures each; reading pair 3 as well would make 6.
  EXPECT_EQ(reads_.CountByFolder()["advbg"], 4);
  // Releasing empty slots, twice, is harmless.
  ReleaseNovelTextures();
  ReleaseNovelTextures();
  EXPECT_EQ(ClickIconTexture, nullptr);
}

TEST_F(NovelLoad, TheThreadLoadsForTheSceneItWasStartedFor) {
  // The thread is given no arguments, so the scene, stage and heroine must stand in these globals
  // before it starts.
  NovelLoadScene = kSceneStageStart;
  StageNumber = 2;
  ThePlayer.heroine = 3;
  StartNovelAssetThread();
  // The results are written on the other thread and may be read only after the join.
  JoinLoaderThreads();
  EXPECT_EQ(NovelLoaded, 1);
  EXPECT_EQ(Names(reads_.Requests(), "novel"),
            (std::vector<std::string>{"BeforeBoss_Thorez_Stage2.txt", "AfterBoss_Thorez_Stage2.txt"}));
  EXPECT_EQ(LoadedNovelScripts, 2);
  EXPECT_EQ(BeforeBossPages.count, 5);
  EXPECT_EQ(AfterBossPages.count, 4);
  // TearDown does not reset this flag.
  NovelLoaded = 0;
}

TEST_F(NovelLoad, AMissingScriptLeavesItsArrayEmpty) {
  // This recorder answers in place of the fixture's, so that even the script is not found.
  PackRecorder none(ServeNothing);
  LoadNovelScript(kScriptBeforeBoss, 1, 1);
  EXPECT_EQ(BeforeBossPages.pages, nullptr);
  EXPECT_EQ(BeforeBossPages.count, 0);
  // The value follows the kind of script asked for, even when no page came of it.
  EXPECT_EQ(LoadedNovelScripts, 2);
}

}  // namespace
