// The stand-in pictures and stage tables of the data set: the pictures decode
// to their listed size and layout, show their frame and their transparency,
// every picture the game's loaders ask for is in the built data set, and the
// tile tables stay within the groups the game loads for each layer, and the
// scenery stays darker and calmer than everything of the play drawn on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/asset_sets.h"
#include "assets/pack_access.h"
#include "assets/sound_images.h"
#include "assets/texture_sets.h"
#include "lume-data/pictures.h"
#include "lume-data/stage_tables_file.h"
#include "pack_recorder.h"
#include "platform/dds.h"
#include "player/player_record.h"
#include "save/environment_file.h"
#include "save/stage_tables.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"
#include "support/game_folder.h"
#include "support/text_contrast.h"

namespace {

bool Transparent(PictureLook look) {
  return look != PictureLook::Far && look != PictureLook::Screen && look != PictureLook::Card &&
         look != PictureLook::ArcanaBackground;
}

TEST(DataSetPictures, EveryPictureDecodesToItsSizeInTheLayoutOfItsDepth) {
  const std::vector<PictureFile> files = ListPictureFiles();
  ASSERT_GT(files.size(), 2000u);
  for (const PictureFile& file : files) {
    SCOPED_TRACE(file.folder + "/" + file.name);
    const std::vector<uint8_t> bytes = DrawPictureFile(file);
    platform::dds::Image image;
    std::string error;
    ASSERT_TRUE(platform::dds::Decode(bytes.data(), bytes.size(), image, error)) << error;
    EXPECT_EQ(image.width, static_cast<uint32_t>(file.width));
    EXPECT_EQ(image.height, static_cast<uint32_t>(file.height));
    EXPECT_EQ(file.name.substr(0, 3), std::to_string(file.depth) + "_");
    const bool clear = Transparent(file.entry->look);
    if (file.depth == 32) {
      EXPECT_EQ(image.format, platform::dds::Format::A8R8G8B8);
    } else {
      EXPECT_EQ(image.format, clear ? platform::dds::Format::A4R4G4B4 : platform::dds::Format::R5G6B5);
    }
    int seeThrough = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4) seeThrough += image.pixels[i] == 0;
    if (clear) {
      EXPECT_GT(seeThrough, 0) << "a blended picture needs clear pixels";
    } else {
      EXPECT_EQ(seeThrough, 0) << "an opaque picture has no clear pixels";
    }
  }
}

TEST(DataSetPictures, TheFramesOfASeriesLookDifferent) {
  std::map<std::string, std::vector<uint8_t>> firstFrames;
  int compared = 0;
  for (const PictureFile& file : ListPictureFiles()) {
    if (file.depth != 32 || file.frame == 0 || file.frame > 2) continue;
    const std::string key = file.folder + "/" + file.entry->pattern + "/" + std::to_string(file.group);
    if (file.frame == 1) {
      firstFrames[key] = DrawPictureFile(file);
    } else if (firstFrames.count(key) != 0) {
      EXPECT_NE(DrawPictureFile(file), firstFrames[key]) << file.folder << "/" << file.name;
      ++compared;
    }
  }
  EXPECT_GT(compared, 150);
}

// Luminance figures of a picture's shown pixels (alpha at least one half).
struct Brightness {
  double darkest = 1.0;
  double brightest = 0.0;
  double mean = 0.0;
};

Brightness BrightnessOf(const PictureFile& file) {
  const std::vector<uint8_t> bytes = DrawPictureFile(file);
  platform::dds::Image image;
  std::string error;
  EXPECT_TRUE(platform::dds::Decode(bytes.data(), bytes.size(), image, error)) << error;
  Brightness b;
  int shown = 0;
  for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    if (image.pixels[i + 3] < 128) continue;
    const double l = text_contrast::RelativeLuminance(image.pixels[i + 2], image.pixels[i + 1], image.pixels[i]);
    b.darkest = std::min(b.darkest, l);
    b.brightest = std::max(b.brightest, l);
    b.mean += l;
    ++shown;
  }
  if (shown > 0) b.mean /= shown;
  return b;
}

bool InFolder(const PictureFile& file, const char* prefix) { return file.folder.rfind(prefix, 0) == 0; }

// What lies behind the play stays behind it: each stage's scenery is dark and
// calm, its name in it no more than 3 : 1 (WCAG's least for what must be
// seen at all, so it never reads like a text of the game), and everything of
// the play shows brighter than the brightest scenery: the bullets with a
// white heart, the enemies, bosses and heroines in their colours.
TEST(DataSetPictures, TheSceneryStaysDarkAndCalmUnderEverythingOfThePlay) {
  constexpr double kSceneryCeiling = 0.07;
  double scenery = 0.0;
  int sceneryPictures = 0;
  int shots = 0;
  int figures = 0;
  for (const PictureFile& file : ListPictureFiles()) {
    if (file.depth != 32 || !InFolder(file, "stage/")) continue;
    const PictureLook look = file.entry->look;
    if (look != PictureLook::Far && look != PictureLook::Layer && look != PictureLook::Near) continue;
    const Brightness b = BrightnessOf(file);
    EXPECT_LE(b.brightest, kSceneryCeiling) << file.folder << "/" << file.name;
    EXPECT_LE(text_contrast::ContrastRatio(b.brightest, b.darkest), 3.0) << file.folder << "/" << file.name;
    scenery = std::max(scenery, b.brightest);
    ++sceneryPictures;
  }
  EXPECT_GT(sceneryPictures, 100);
  for (const PictureFile& file : ListPictureFiles()) {
    if (file.depth != 32) continue;
    const PictureLook look = file.entry->look;
    const bool shot = look == PictureLook::Bullet && (InFolder(file, "bullet") || InFolder(file, "boss"));
    const bool figure = (look == PictureLook::Enemy || look == PictureLook::Boss || look == PictureLook::Heroine) &&
                        (InFolder(file, "enemy/") || InFolder(file, "boss") || InFolder(file, "character"));
    if (!shot && !figure) continue;
    const Brightness b = BrightnessOf(file);
    EXPECT_GT(b.mean, 2.0 * scenery) << file.folder << "/" << file.name << " stands out from the scenery";
    if (shot) {
      EXPECT_GE(b.brightest, 0.95) << file.folder << "/" << file.name << " has a white heart";
      ++shots;
    } else {
      ++figures;
    }
  }
  EXPECT_GT(shots, 10);
  EXPECT_GT(figures, 100);
}

TEST(DataSetPictures, NoTwoRowsWriteTheSameFile) {
  std::set<std::string> names;
  size_t expected = 0;
  for (const PictureEntry& entry : PictureTable()) {
    const size_t pictures = static_cast<size_t>(std::max(entry.count, 1)) * std::max(entry.groups, 1);
    expected += entry.fixedName ? pictures : 2 * pictures;
  }
  EXPECT_EQ(ListPictureFiles().size(), expected);
}

// Runs every set loader the game has, for every stage, heroine, card position
// and colour depth, against the built data set; returns what they asked for.
std::vector<PackRequest> AskForEverything() {
  PackRecorder pack([](const PackRequest&) { return std::nullopt; });
  SoundEffectsOff = 1;
  for (int depth : {32, 16}) {
    ColourDepth = depth;
    LoadMenuAssets();
    for (int heroine : {kVeskara, kLapis, kThorez}) {
      for (int position : {kCorrect, kReverse}) {
        ThePlayer.heroine = heroine;
        ThePlayer.cardPosition = position;
        LoadHeroineAssets();
      }
    }
    for (int stage = 1; stage <= 6; ++stage) {
      StageNumber = stage;
      ThePlayer.heroine = 1 + stage % 3;
      ThePlayer.cardPosition = stage % 2;
      LoadStageTitleTextures();
      LoadStgTextures();
    }
  }
  return pack.Requests();
}

TEST(BuiltDataSet, HoldsEveryPictureTheGameAsksFor) {
  TempGameFolder folder;
  ASSERT_TRUE(LoadPackSettings());
  const std::vector<PackRequest> requests = AskForEverything();
  for (int i = 0; i < SoundManager::kHeroineVoices; ++i) {
    FreeSoundImage(TheSoundManager.heroineVoiceImages[i], TheSoundManager.heroineVoiceSizes[i]);
  }
  for (int i = 0; i < SoundManager::kBossVoices; ++i) {
    FreeSoundImage(TheSoundManager.bossVoiceImages[i], TheSoundManager.bossVoiceSizes[i]);
  }
  for (int i = 0; i < SoundManager::kBattleEffects; ++i) {
    FreeSoundImage(TheSoundManager.battleEffectImages[i], TheSoundManager.battleEffectSizes[i]);
  }

  std::set<std::string> checked;
  std::vector<std::string> missing;
  for (const PackRequest& request : requests) {
    // The sounds join this check with the sound set.
    if (request.name.size() < 4 || request.name.compare(request.name.size() - 4, 4, ".dds") != 0) continue;
    if (!checked.insert(request.Path()).second) continue;
    if (ReadPackFile(request.root.c_str(), request.folder.c_str(), request.name.c_str()).empty()) {
      missing.push_back(request.Path());
    }
  }
  EXPECT_GT(checked.size(), 2000u);
  std::string list;
  for (size_t i = 0; i < missing.size() && i < 20; ++i) list += "\n  " + missing[i];
  EXPECT_TRUE(missing.empty()) << missing.size() << " pictures missing:" << list;
}

// The group of a background picture name: the first number after its layer
// word, 1 when there is none (the stage-6 near tile, the floating island).
int GroupOf(const std::string& name, const std::string& layer) {
  const size_t at = name.find(layer);
  if (at == std::string::npos) return 0;
  size_t p = at + layer.size();
  if (p < name.size() && name[p] == '_') ++p;
  if (p >= name.size() || !std::isdigit(static_cast<unsigned char>(name[p]))) return 1;
  return std::stoi(name.substr(p));
}

TEST(BuiltDataSet, TileTablesStayWithinTheGroupsOfEachLayer) {
  std::ifstream in(BuiltGameFolder() + "/system/stage.bin", std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(file.size(), static_cast<size_t>(kStageFileSize));
  EXPECT_EQ(file, MakeStageTablesFile());
  ColourDepth = 32;
  for (int stage = 1; stage <= 6; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    PackRecorder pack(ServeNothing);
    StageNumber = stage;
    LoadBackgroundTextures();
    int groups[3] = {};  // near, middle, far: the order of the file
    for (const PackRequest& request : pack.Requests()) {
      groups[0] = std::max(groups[0], GroupOf(request.name, "_NEAR"));
      groups[1] = std::max({groups[1], GroupOf(request.name, "_MIDDLE"), GroupOf(request.name, "FLOAT_ISLAND")});
      groups[2] = std::max(groups[2], GroupOf(request.name, "_FAR"));
    }
    const char* layers[3] = {"near", "middle", "far"};
    for (int layer = 0; layer < 3; ++layer) {
      ASSERT_GT(groups[layer], 0) << layers[layer];
      const uint8_t* table = file.data() + (stage - 1) * kStageBlockSize + layer * kTileTableSize;
      for (int row = 0; row < kTileTableSize; ++row) {
        ASSERT_GE(table[row], 1) << layers[layer] << " row " << row;
        ASSERT_LE(table[row], groups[layer]) << layers[layer] << " row " << row;
      }
    }
  }
}

}  // namespace
