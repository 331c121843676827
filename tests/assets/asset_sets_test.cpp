// The asset sets: what each set loader asks the packs for (counted per folder
// from the game's lists, with the names that tell stages, heroines and card
// positions apart), which slots it fills, and what a set does when its files
// are missing.
#include "assets/asset_sets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "assets/release.h"
#include "assets/sound_images.h"
#include "assets/texture_sets.h"
#include "assets/texture_slots.h"
#include "pack_recorder.h"
#include "platform/audio.h"
#include "player/player_record.h"
#include "save/environment_file.h"
#include "sound/sound_manager.h"
#include "sound/test_tones.h"
#include "stage/stage_state.h"

namespace {

// Checks the asset set loaders by recording what they request from the packs. A test picks stage,
// heroine, card position and colour depth with Select, puts up a PackRecorder whose serve function
// decides which files are found, runs a loader, and compares the recorded requests or the filled
// slots with expected ones. The choices, the texture slots and the sound images are all globals,
// so they must be set before the loader runs and the images freed afterwards. Tests that look at
// texture slots use a fixture with a drawing device; the others need only the requests or the
// sound images.
void FreeAllSoundImages() {
  for (int i = 0; i < SoundManager::kHeroineVoices; ++i) {
    FreeSoundImage(TheSoundManager.heroineVoiceImages[i], TheSoundManager.heroineVoiceSizes[i]);
  }
  for (int i = 0; i < SoundManager::kBossVoices; ++i) {
    FreeSoundImage(TheSoundManager.bossVoiceImages[i], TheSoundManager.bossVoiceSizes[i]);
  }
  for (int i = 0; i < SoundManager::kBattleEffects; ++i) {
    FreeSoundImage(TheSoundManager.battleEffectImages[i], TheSoundManager.battleEffectSizes[i]);
  }
}

// Sets the globals that the loaders read instead of taking parameters, so it has to run before the
// load. The depth ends up in the picture names: 16 gives names that begin with "16_".
void Select(int stage, int heroine, int position, int depth) {
  StageNumber = stage;
  ThePlayer.heroine = heroine;
  ThePlayer.cardPosition = position;
  ColourDepth = depth;
}

// The length test comes first because the sizes are unsigned: a text shorter than the tail would
// make the subtraction wrap to a huge position. For "Normal4.ogg" and ".dds" it compares the 4
// characters from position 11 - 4 = 7 and finds ".ogg", so the answer is false.
bool EndsWith(const std::string& text, const char* tail) {
  const std::string t(tail);
  return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}

// One run of LoadStgTextures with its choices and the requests it should make. The folder map is
// compared as a whole, so a folder that is requested but not listed here fails the test as surely
// as a wrong count. Entries in the two name lists are full paths, folder and file name together.
struct StgCase {
  int stage, heroine, position, depth;
  std::map<std::string, int> perFolder;  // requests per folder, from the game's lists
  std::vector<std::string> present;      // requests that must be among them
  std::vector<std::string> absent;       // requests that must not
};

// The six rows take each stage once and each heroine in both card positions, three rows at depth
// 32 and three at 16. Counts move with the choice: "gadget/stg" is 117 in the plain rows, 118 in
// both Lapis rows, where the general laser is requested from that folder, and 120 on stage 6.
// Stage 6 also asks for pictures from "boss1" besides its own "boss6". A new picture in a set
// means raising the count in each row whose choices request it.
const StgCase kStgCases[] = {
    {1, kVeskara, kCorrect, 32,
     {{"enemy/stage1", 24}, {"stage/stage1", 27}, {"bullet", 10}, {"character1", 51}, {"boss1", 50},
      {"gadget/stg", 117}, {"other", 21}, {"sound/VOICE/veskara", 46}, {"sound/EFFECT", 36},
      {"sound/VOICE/boss1", 23}},
     {"character1/32_STG_Character2_Down1.dds", "character1/32_STG_Character2_Down2.dds",
      "character1/32_STG_Character1_ArsMagna_BIGCircle_14.dds", "bullet/32_STG_Bullet_TypeC.dds",
      "bullet/32_STG_Bullet_TypeD.dds", "gadget/stg/32_STG_BONUSPOINT_BG1_2.dds",
      "other/32_OTHER_STAGE_TITLE_STAGE1.dds", "sound/VOICE/veskara/veskara_0.ogg",
      "sound/VOICE/veskara/veskara_15A.ogg", "sound/EFFECT/Battle1_1.ogg", "sound/EFFECT/Battle9_1A.ogg",
      "sound/EFFECT/Battle22_1.ogg", "sound/EFFECT/Battle0.ogg", "sound/VOICE/boss1/boss1_0.ogg"},
     {"sound/VOICE/veskara/veskara_55.ogg", "sound/VOICE/boss1/boss1_13.ogg", "sound/VOICE/boss1/boss1_18.ogg",
      "gadget/stg/32_STG_GENERAL_LASER.dds"}},
    {2, kLapis, kReverse, 16,
     {{"enemy/stage2", 37}, {"stage/stage2", 30}, {"bullet", 10}, {"character2", 39}, {"boss2", 51},
      {"gadget/stg", 118}, {"other", 21}, {"sound/VOICE/lapis", 47}, {"sound/EFFECT", 36},
      {"sound/VOICE/boss2", 23}},
     {"gadget/stg/16_STG_GENERAL_LASER.dds", "bullet/16_STG_ENEMY_BULLET_FIRE.dds",
      "bullet/16_STG_Bullet_TypeD.dds", "character2/16_STG_Character2_SpilitBarrier_11.dds",
      "character2/16_Player_Lapis_SubShot.dds", "boss2/16_STG_BOSS2_LASER.dds",
      "enemy/stage2/16_STG_Enemy_EvilEye_Attack_Anime12.dds", "sound/VOICE/lapis/lapis_16B.ogg",
      "sound/VOICE/lapis/lapis_55.ogg", "sound/EFFECT/Battle10_2B.ogg", "sound/EFFECT/Battle30_2.ogg",
      "sound/EFFECT/Battle31.ogg"},
     {"character2/16_STG_Character2_CutIn_Correct_1.dds", "sound/VOICE/lapis/lapis_16A.ogg"}},
    {3, kThorez, kCorrect, 32,
     {{"enemy/stage3", 15}, {"stage/stage3", 27}, {"bullet", 10}, {"character3", 27}, {"boss3", 33},
      {"gadget/stg", 117}, {"other", 21}, {"sound/VOICE/thorez", 47}, {"sound/EFFECT", 36},
      {"sound/VOICE/boss3", 23}},
     {"stage/stage3/32_STG_BACKGROUND_STAGE3_FLOAT_ISLAND.dds", "bullet/32_STG_Bullet_TypeE.dds",
      "character3/32_STG_Character3_CutIn_Correct4.dds", "character3/32_STG_Character3_ArsMagna_BG.dds",
      "boss3/32_STG_BOSS3_WARPFIELD.dds", "other/32_OTHER_STAGE_TITLE_STAGE3.dds"},
     {"character3/32_STG_Character3_CutIn_Reverse1.dds"}},
    {4, kThorez, kReverse, 16,
     {{"enemy/stage4", 31}, {"stage/stage4", 33}, {"bullet", 10}, {"character3", 27}, {"boss4", 21},
      {"gadget/stg", 117}, {"other", 21}, {"sound/VOICE/thorez", 47}, {"sound/EFFECT", 36},
      {"sound/VOICE/boss4", 29}},
     {"bullet/16_STG_ENEMY_BULLET_SCYTHE.dds", "boss4/16_STG_Character3_Normal_Anime6.dds",
      "boss4/16_STG_BOSS4_BG_CUTIN4.dds", "gadget/stg/16_STG_BOSS_LIFEFRAME_4.dds",
      "character3/16_STG_Character3_CutIn_Reverse4.dds", "sound/VOICE/boss4/boss4_13.ogg",
      "sound/VOICE/boss4/boss4_28.ogg"},
     {"gadget/stg/16_STG_BOSS_LIFEFRAME.dds"}},
    {5, kLapis, kCorrect, 32,
     {{"enemy/stage5", 32}, {"stage/stage5", 36}, {"bullet", 10}, {"character2", 39}, {"boss5", 22},
      {"gadget/stg", 118}, {"other", 21}, {"sound/VOICE/lapis", 47}, {"sound/EFFECT", 36},
      {"sound/VOICE/boss5", 27}},
     {"stage/stage5/32_STG_BACKGROUND_STAGE5_MIDDLE_11_2.dds", "enemy/stage5/32_STG_Enemy_Gimmick4.dds",
      "boss5/32_STG_BOSS5_MISSILE_EXP8.dds", "gadget/stg/32_STG_GENERAL_LASER.dds",
      "character2/32_STG_Character2_ArsMagna_Explosion_10.dds"},
     {"stage/stage5/32_STG_BACKGROUND_STAGE5_MIDDLE_1_3.dds"}},
    {6, kVeskara, kReverse, 16,
     {{"enemy/stage6", 33}, {"stage/stage6", 18}, {"bullet", 10}, {"character1", 45}, {"boss6", 63},
      {"boss1", 51}, {"gadget/stg", 120}, {"other", 21}, {"sound/VOICE/veskara", 47}, {"sound/EFFECT", 36},
      {"sound/VOICE/boss6", 29}},
     {"stage/stage6/16_STG_BACKGROUND_STAGE6_FAR_4.dds", "stage/stage6/16_STG_BACKGROUND_STAGE6_MIDDLE_13.dds",
      "stage/stage6/16_STG_BACKGROUND_STAGE6_NEAR.dds", "boss1/16_STG_GENERAL_LASER.dds",
      "boss1/16_STG_BOSS1_CUTIN4.dds", "boss6/16_STG_BOSSF_CUTIN4.dds",
      "gadget/stg/16_STG_BOSS_LIFEGAUGE_LONG.dds", "gadget/stg/16_STG_GENERAL_DEBRIS.dds",
      "character1/16_STG_Character1_AM_Effect_17.dds", "sound/VOICE/veskara/veskara_59.ogg"},
     {"character1/16_STG_Character1_ArsMagna_Ring.dds"}},
};

TEST(StgTextureSet, AsksEachFolderForTheNamesOfItsStageHeroineAndPosition) {
  for (const StgCase& c : kStgCases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + ", heroine " + std::to_string(c.heroine) + ", position " +
                 std::to_string(c.position) + ", depth " + std::to_string(c.depth));
    Select(c.stage, c.heroine, c.position, c.depth);
    // The expected counts include 36 effect files and the voices although this flag is 1, so
    // switching effects off does not keep the loader from requesting sound files.
    SoundEffectsOff = 1;
    // Serving nothing is enough here, since a request is recorded whether or not a file comes
    // back. The recorder is made afresh in each pass, so one row's requests do not add to the next
    // row's counts.
    PackRecorder pack(ServeNothing);
    LoadStgTextures();
    EXPECT_EQ(pack.CountByFolder(), c.perFolder);
    for (const std::string& path : c.present) EXPECT_TRUE(pack.Asked(path)) << path;
    for (const std::string& path : c.absent) EXPECT_FALSE(pack.Asked(path)) << path;
    // Searching backwards from position 0 can match only at the very start of the name, so a
    // result of 0 means the name begins with the prefix. Sound files carry no depth prefix and are
    // left out by the ".dds" test.
    const std::string prefix = std::to_string(c.depth) + "_";
    for (const PackRequest& request : pack.Requests()) {
      if (EndsWith(request.name, ".dds")) {
        EXPECT_EQ(request.name.rfind(prefix, 0), 0u) << request.Path();
      }
      EXPECT_EQ(request.root, "data");
    }
  }
}

TEST(StgTextureSet, EveryHeroineAndPositionAsksForItsOwnPictures) {
  struct Row {
    int heroine, position, pictures;
  };
  // Own pictures plus those of the card position (and Veskara's sub-shot, Thorez's Ars Magna).
  const Row rows[] = {{kVeskara, kCorrect, 51}, {kVeskara, kReverse, 45}, {kLapis, kCorrect, 39},
                      {kLapis, kReverse, 39},   {kThorez, kCorrect, 27},  {kThorez, kReverse, 27}};
  for (const Row& row : rows) {
    SCOPED_TRACE("heroine " + std::to_string(row.heroine) + ", position " + std::to_string(row.position));
    // Stage and depth stay fixed, so a difference between rows comes from the heroine or the card
    // position alone. Veskara shows the position's effect, with 51 pictures against 45, while
    // Lapis and Thorez have equal counts in both.
    Select(2, row.heroine, row.position, 32);
    SoundEffectsOff = 1;
    PackRecorder pack(ServeNothing);
    LoadHeroineAssets();
    const std::string folder = "character" + std::to_string(row.heroine);
    // Indexing the map gives 0 for a folder that was not requested, so a wrong folder shows up as
    // a count mismatch and not as an exception.
    EXPECT_EQ(pack.CountByFolder()[folder], row.pictures);
  }
  FreeAllSoundImages();
}

TEST(StgTextureSet, StagesOutsideOneToSixLoadNoStagePart) {
  // 0 and 7 are the nearest values on either side of the valid range.
  for (int stage : {0, 7}) {
    SCOPED_TRACE(stage);
    Select(stage, kVeskara, kCorrect, 32);
    SoundEffectsOff = 1;
    PackRecorder pack(ServeNothing);
    LoadStgTextures();
    const std::map<std::string, int> counts = pack.CountByFolder();
    // Bullet pictures count as part of the stage: their folder is missing here too, although its
    // count is 10 for each valid stage in the table above.
    for (const char* folder : {"enemy/stage7", "stage/stage7", "bullet", "boss7", "sound/VOICE/boss7"}) {
      EXPECT_EQ(counts.count(folder), 0u) << folder;
    }
    // What does not depend on the stage still loads. Against the plain rows of kStgCases,
    // "gadget/stg" drops from 117 to 115 and "other" from 21 to 20, while Veskara's 51 pictures
    // are unchanged.
    EXPECT_EQ(counts.at("character1"), 51);
    EXPECT_EQ(counts.at("gadget/stg"), 115);  // no boss life bar
    EXPECT_EQ(counts.at("other"), 20);        // no stage-start logo
  }
  FreeAllSoundImages();
}

TEST(StageTitleSet, AsksForTheFourPicturesOfTheStageAndTheBackground) {
  Select(3, kVeskara, kCorrect, 16);
  PackRecorder pack(ServeNothing);
  LoadStageTitleTextures();
  std::vector<std::string> asked;
  for (const PackRequest& request : pack.Requests()) asked.push_back(request.Path());
  const std::vector<std::string> expected = {
      "other/16_OTHER_STITLE_CORRECT_STAGE3.dds", "other/16_OTHER_STITLE_REVERSE_STAGE3.dds",
      "other/16_OTHER_STITLE_TITLE_STAGE3.dds",   "other/16_OTHER_STITLE_TOWER_STAGE3.dds",
      "other/16_OTHER_STAGETITLE_BG1.dds",        "other/16_OTHER_STAGETITLE_BG2.dds",
  };
  // Comparing whole vectors checks the order as well, and a seventh request would fail. The
  // pictures for both card positions are requested whichever one is selected.
  EXPECT_EQ(asked, expected);
  for (int stage : {0, 7}) {
    // The recorder still holds the six requests of stage 3, so without clearing it the check for
    // an empty list would fail. Outside 1 to 6 even the two backgrounds, whose names carry no
    // stage number, are not requested.
    pack.Clear();
    StageNumber = stage;
    LoadStageTitleTextures();
    EXPECT_TRUE(pack.Requests().empty()) << stage;
  }
}

TEST(MenuSet, AsksForTheFrontEndWithTheStandsAlwaysInFullColour) {
  // Depth 16 is chosen so that the stands' fixed "32_" prefix differs from the setting; at 32 the
  // two could not be told apart.
  Select(1, kVeskara, kCorrect, 16);
  SoundEffectsOff = 0;
  PackRecorder pack(ServeNothing);
  LoadMenuAssets();
  const std::map<std::string, int> expected = {
      {"other", 165}, {"stand", 42}, {"gadget/adv", 4}, {"sound/EFFECT", 5}};
  EXPECT_EQ(pack.CountByFolder(), expected);
  for (const PackRequest& request : pack.Requests()) {
    if (!EndsWith(request.name, ".dds")) continue;
    const char* prefix = request.folder == "stand" ? "32_" : "16_";
    EXPECT_EQ(request.name.rfind(prefix, 0), 0u) << request.Path();
  }
  // The stand pictures are read at full colour without touching the setting.
  EXPECT_EQ(ColourDepth, 16);
  for (const char* path :
       {"stand/32_ADV_CHARA7_STAND6.dds", "other/16_OTHER_TITLE_MENU15_2.dds",
        "other/16_OTHER_CHARA_SELECT_ARSMAGNA3_2_2.dds", "other/16_CONFIG_SLOW2.dds", "other/16_MARCANA_NUMBER11.dds",
        "other/16_OTHERS_REPLAY_ICON3.dds", "gadget/adv/16_ADV_POPUP_WINDOW4.dds", "sound/EFFECT/Normal4.ogg"}) {
    EXPECT_TRUE(pack.Asked(path)) << path;
  }
  FreeAllSoundImages();
}

TEST(SoundImages, HeroineAndBossVoicesFollowTheirSlotTables) {
  Select(5, kThorez, kCorrect, 32);
  SoundEffectsOff = 1;
  PackRecorder pack(ServeEverything);
  // Numbers in the voice file names follow the stage. The last voice is the stage plus 53: 58 here
  // on stage 5, and 55 and 59 in the table's rows for stages 2 and 6.
  LoadHeroineSounds();
  LoadBossVoices();
  // Voice slots: 0 the stage greeting, 1 and 2 one of three takes, 6..8 with the card letter, 46 the stage's last.
  const auto& voices = TheSoundManager.heroineVoiceImages;
  for (int slot = 0; slot < SoundManager::kHeroineVoices; ++slot) EXPECT_NE(voices[slot], nullptr) << slot;
  EXPECT_TRUE(pack.Asked("sound/VOICE/thorez/thorez_4.ogg"));
  EXPECT_TRUE(pack.Asked("sound/VOICE/thorez/thorez_58.ogg"));
  EXPECT_TRUE(pack.Asked("sound/VOICE/thorez/thorez_17A.ogg"));
  int takes = 0;
  // Each hit adds 1, so a total of 1 means exactly one take was requested. Which of the three it
  // is may differ, so the test does not name it.
  for (int n : {6, 7, 8}) takes += pack.Asked("sound/VOICE/thorez/thorez_" + std::to_string(n) + ".ogg");
  EXPECT_EQ(takes, 1);
  // Boss slots 18 and 22 stay empty on stage 5; slot 14 is take 19 or 20.
  const auto& boss = TheSoundManager.bossVoiceImages;
  for (int slot = 0; slot < SoundManager::kBossVoices; ++slot) {
    // Comparing two truth values checks both directions: slots 18 and 22 must be empty and the
    // others must be filled. It agrees with kStgCases, where stage 5 requests 27 boss voices
    // against 29 on stages 4 and 6.
    EXPECT_EQ(boss[slot] == nullptr, slot == 18 || slot == 22) << slot;
  }
  EXPECT_TRUE(pack.Asked("sound/VOICE/boss5/boss5_2.ogg"));   // Thorez's greeting
  EXPECT_TRUE(pack.Asked("sound/VOICE/boss5/boss5_34.ogg"));  // slot 28
  // Unequal answers mean that one of the two takes was requested and the other was not.
  EXPECT_NE(pack.Asked("sound/VOICE/boss5/boss5_19.ogg"), pack.Asked("sound/VOICE/boss5/boss5_20.ogg"));
  FreeAllSoundImages();
}

TEST(SoundImages, AnEmptyEffectFileLeavesItsImageNullAndItsChannelSilent) {
  platform::audio::SetManualPull(true);
  TheSoundManager.InitStreams();
  Select(1, kVeskara, kCorrect, 32);
  SoundEffectsOff = 0;
  const std::vector<uint8_t> tone = test_tones::Glide(0.1, 22050, 1);
  auto serve = [&](const PackRequest& request) -> std::optional<std::vector<uint8_t>> {
    return EndsWith(request.name, ".ogg") ? tone : TinyDds();
  };
  {
    // A first load with real tones fills the effects, so the second load has to clear an earlier
    // sound and not merely leave an unused slot alone. The block ends this recorder's life before
    // the next one is set up.
    PackRecorder pack(serve);
    LoadHeroineSounds();
  }
  // Effect i plays on channel i + 3, so this is effect 3, one of the two that are emptied below.
  // Without a buffer here, finding none later would prove nothing.
  ASSERT_TRUE(TheSoundManager.Channel(3 + 3).HasBuffer());
  PackRecorder pack([&](const PackRequest& request) -> std::optional<std::vector<uint8_t>> {
    // An optional holding an empty vector is a file that was found but has no bytes, which is
    // different from a file that is not found.
    if (request.name == "Battle3.ogg" || request.name == "Battle7.ogg") return std::vector<uint8_t>{};
    return serve(request);
  });
  // The battle effects are loaded by the same call as the heroine's voices, which is why a test of
  // effects goes through it.
  LoadHeroineSounds();
  for (int i = 0; i < SoundManager::kBattleEffects; ++i) {
    const bool empty = i == 3 || i == 7;
    EXPECT_EQ(TheSoundManager.battleEffectImages[i] == nullptr, empty) << i;
    EXPECT_EQ(TheSoundManager.battleEffectSizes[i] == 0, empty) << i;
    EXPECT_EQ(TheSoundManager.Channel(i + 3).HasBuffer(), !empty) << i;
  }
  FreeAllSoundImages();
  TheSoundManager.StopAll();
  // Manual pulling is a global switch, so it is turned off again for the tests that follow.
  platform::audio::SetManualPull(false);
}

// ---- Slots, with a real drawing device ----

class SetSlotsTest : public HeadlessDeviceTest {
 protected:
  // The tests below mix the menu, stage title, heroine and stage sets, so all four groups of slots
  // are released here. The sound images go too, because the stage and menu loaders fill those
  // along with the pictures.
  void ReleaseEverything() override {
    ReleaseFrontEndTextureSlots();
    ReleaseStageTitleTextureSlots();
    ReleaseHeroineTextureSlots();
    ReleaseStageTextureSlots();
    FreeAllSoundImages();
  }
};

TEST_F(SetSlotsTest, TheStgSetFillsTheSlotsOfItsStageAndLeavesTheOthersNull) {
  Select(6, kLapis, kReverse, 32);
  SoundEffectsOff = 1;
  PackRecorder pack(ServeEverything);
  LoadStgTextures();
  // The list copies the slots' values as they are at this moment, so it has to be built after the
  // load.
  for (TextureSlot slot :
       {BossCutInTextures.Tile(kCutInStage, 4), BossCutInTextures.Tile(kCutInSixthBoss, 1),
        BossCutInTextures.Tile(kCutInFinalForm, 4), SpecialEnemyTextures[8], StageEnemyTexturesD[8],
        GhostTextures[2], FarBackgroundTextures.Tile(4, 1), MiddleBackgroundTextures.Tile(13, 1),
        NearBackgroundTextures.Tile(1, 1), BulletTypeBTextures[6], BulletTextureC, BulletTextureD,
        ArsMagnaTexturesE[10], ArsMagnaTexturesD[0], ArsMagnaTextureC, ArsMagnaEffectTextures[0],
        ArsMagnaCutInTextures[3], TargetLockTexture, HeroineDownTextures[0], BossBulletTextures[9],
        BossPropTexturesB[11], BlackHoleEffectTextures[9], FeatherEffectTexture, GeneralLaserTexture,
        BossLifeGaugeLongTexture, DebrisTexture, BonusBackgroundTextures[1], PointDigitTextures[9],
        ConfigDigitTextures.Tile(10, 2), StageTitleLogoTexture}) {
    EXPECT_NE(slot, nullptr);
  }
  // Several of these are neighbours of filled slots and mark where this choice stops:
  // HeroineDownTextures[0] is filled and [1] is not, and the near background has tile 1 but not
  // tile 2. Others belong to sets that were not loaded, such as the title background of the menu.
  for (TextureSlot slot :
       {FarBackgroundTextures.Tile(1, 2), MiddleBackgroundTextures.Tile(1, 2), NearBackgroundTextures.Tile(2, 1),
        EvilEyeAttackTextures[0], HeroineTurnTexture, HeroineDownTextures[1], ArsMagnaEffectTextures[1],
        ArsMagnaTexture, BossLaserTexture, WarpTextures[0], MissileTargetTexture, BossCutInTextures.Tile(kCutInTwin, 1),
        TitleBackgroundTextures[0], StageTitleNameTexture}) {
    EXPECT_EQ(slot, nullptr);
  }
  ReleaseStageTextureSlots();
  ReleaseHeroineTextureSlots();
  // The slots are read anew here, since the values copied into the lists above would not show the
  // release.
  EXPECT_EQ(BossCutInTextures.Tile(kCutInStage, 4), nullptr);
  EXPECT_EQ(ArsMagnaTexturesE[10], nullptr);
  EXPECT_EQ(ConfigDigitTextures.Tile(10, 2), nullptr);
}

TEST_F(SetSlotsTest, MenuAndStageTitleSetsFillTheirSlotsAndTheirReleasesEmptyThem) {
  Select(4, kVeskara, kCorrect, 32);
  SoundEffectsOff = 1;
  PackRecorder pack(ServeEverything);
  LoadMenuAssets();
  LoadStageTitleTextures();
  // Addresses are kept instead of values, so the same lists can be checked after the loads and
  // again after each release.
  const std::vector<TextureSlot*> menu = {
      &TitleMenuTextures.slot[29], &StandTextures.slot[41], &ConfigLabelTextures.slot[2 * kConfigSlow - 1],
      &CharaSelectArsMagnaTextures[2].slot[3], &DifficultyTextures.slot[7], &PopupWindowTextures.slot[3],
      &ArcanaNumberTextures.slot[10], &CircleLogoTextures.slot[1], &RankingCursorTexture, &ArcanaNewTexture};
  const std::vector<TextureSlot*> title = {&StageTitleCorrectTexture, &StageTitleReverseTexture,
                                           &StageTitleNameTexture, &StageTitleTowerTexture,
                                           &StageTitleBackgroundTextures.slot[1]};
  for (TextureSlot* slot : menu) EXPECT_NE(*slot, nullptr);
  for (TextureSlot* slot : title) EXPECT_NE(*slot, nullptr);
  // Tiles count from 1 and slots from 0. With two pictures to a label, the second picture of label
  // n is slot 2 * (n - 1) + 1, which is 2 * n - 1.
  EXPECT_EQ(ConfigLabelTextures.Tile(kConfigSlow, 2), ConfigLabelTextures.slot[2 * kConfigSlow - 1]);

  // The title set goes first while the menu set is still loaded, which shows that releasing one
  // leaves the other's slots alone.
  ReleaseStageTitleTextures();
  for (TextureSlot* slot : title) EXPECT_EQ(*slot, nullptr);
  for (TextureSlot* slot : menu) EXPECT_NE(*slot, nullptr);
  ReleaseTextureSlots();
  for (TextureSlot* slot : menu) EXPECT_EQ(*slot, nullptr);
  ReleaseTextureSlots();  // a second release finds nothing to do
  ReleaseStageTitleTextures();
  for (TextureSlot* slot : menu) EXPECT_EQ(*slot, nullptr);
}

TEST_F(SetSlotsTest, MissingFilesEmptyTheSlotsOfAReloadedSet) {
  Select(2, kThorez, kCorrect, 32);
  SoundEffectsOff = 0;
  {
    PackRecorder pack(ServeEverything);
    LoadStgTextures();
    LoadMenuAssets();
  }
  ASSERT_NE(StageEnemyTexturesD[8], nullptr);
  ASSERT_NE(StandTextures.Tile(1, 1), nullptr);
  // Both sets are loaded again with the same choices but no files. A loader that kept the old
  // picture when a file is missing would leave these slots filled, so null here shows that the
  // reload replaces what was there.
  PackRecorder pack(ServeNothing);
  LoadStgTextures();
  LoadMenuAssets();
  for (TextureSlot slot : {StageEnemyTexturesD[8], HeroineCrossTextures[9], BossPoseTextures[17],
                           MiddleBackgroundTextures.Tile(7, 3), ChargeAuraTextures[7], StandTextures.Tile(1, 1),
                           TitleBackgroundTextures[1], ConfigDigitTextures.Tile(1, 1)}) {
    EXPECT_EQ(slot, nullptr);
  }
  // The same holds for sound: images from the first load must not outlive a reload that finds no
  // files.
  for (int i = 0; i < SoundManager::kBattleEffects; ++i) EXPECT_EQ(TheSoundManager.battleEffectImages[i], nullptr);
  for (int i = 0; i < SoundManager::kHeroineVoices; ++i) EXPECT_EQ(TheSoundManager.heroineVoiceImages[i], nullptr);
}

}  // namespace
