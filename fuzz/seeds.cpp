// lume-fuzz-seeds --out DIR: the seed inputs of every fuzz target, one folder
// a target (DIR/dds_fuzz, ...). Files of the built data set where it holds
// them (pictures, sounds, the font, the stage enemy files, stage.bin, the
// pack and its settings), else files written by the game's own writers (the
// environment, system and card files and a replay), else files in their
// documented layout (the ranking, an older replay).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "enemy/edit_files.h"
#include "enemy/enemy_file_record.h"
#include "enemy/stage_enemy_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/dds.h"
#include "platform/png.h"
#include "platform/text.h"
#include "player/hero_parameters.h"
#include "records/minor_arcana.h"
#include "records/ranking.h"
#include "records/replay_file.h"
#include "save/environment_file.h"
#include "save/file_io.h"
#include "save/saved_values.h"
#include "save/system_file.h"

namespace fs = std::filesystem;

namespace {
std::string g_out;
int g_written = 0;

void Seed(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
  const fs::path folder = fs::path(g_out) / target;
  fs::create_directories(folder);
  if (!SaveFileAtomically((folder / name).string(), bytes)) {
    std::fprintf(stderr, "lume-fuzz-seeds: cannot write %s\n", (folder / name).c_str());
    std::exit(1);
  }
  ++g_written;
}

void SeedFile(const std::string& target, const fs::path& path) {
  const std::vector<uint8_t> bytes = fuzz::ReadFile(path.string());
  if (bytes.empty()) {
    std::fprintf(stderr, "lume-fuzz-seeds: the data set has no %s\n", path.c_str());
    std::exit(1);
  }
  Seed(target, path.filename().string(), bytes);
}

// The data set's files ending in `extension` under `folder`, smallest first.
std::vector<fs::path> FilesBySize(const fs::path& folder, const std::string& extension) {
  std::vector<std::pair<uintmax_t, fs::path>> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == extension) {
      found.emplace_back(entry.file_size(), entry.path());
    }
  }
  std::sort(found.begin(), found.end());
  std::vector<fs::path> paths;
  for (const auto& [size, path] : found) paths.push_back(path);
  return paths;
}

// The smallest picture of each layout the data set uses, and two of them as PNG.
void SeedPictures(const fs::path& data) {
  std::map<std::string, fs::path> byLayout;
  std::vector<platform::dds::Image> images;
  for (const fs::path& path : FilesBySize(data, ".dds")) {
    const std::vector<uint8_t> bytes = fuzz::ReadFile(path.string());
    platform::dds::Image image;
    std::string error;
    if (!platform::dds::Decode(bytes.data(), bytes.size(), image, error)) continue;
    const std::string layout = platform::dds::FormatName(image.format);
    if (byLayout.count(layout) != 0) continue;
    byLayout[layout] = path;
    SeedFile("dds_fuzz", path);
    if (images.size() < 2) images.push_back(std::move(image));
    if (byLayout.size() >= 6) break;
  }
  for (size_t i = 0; i < images.size(); ++i) {
    std::vector<uint8_t> png;
    const platform::dds::Image& image = images[i];
    if (!platform::EncodePng(image.width, image.height, image.pixels.data(), image.width * 4,
                             platform::PixelOrder::Bgra, png)) {
      std::exit(1);
    }
    Seed("png_fuzz", "picture" + std::to_string(i) + ".png", png);
  }
}

// Sounds made by other encoders than the game's: the streams of oggenc kept
// in fuzz/ogg (odd rates, the lowest quality, longer pages), and Debian's
// freedesktop sound theme when it is installed (.ci/run installs it).
constexpr const char* kSoundThemeFolder = "/usr/share/sounds/freedesktop/stereo";

void SeedSounds(const fs::path& data) {
  for (const char* kind : {"BGM", "EFFECT", "VOICE"}) {
    const std::vector<fs::path> sounds = FilesBySize(data / "sound" / kind, ".ogg");
    if (!sounds.empty()) SeedFile("ogg_fuzz", sounds.front());
  }
  for (const fs::path& path : FilesBySize(fs::path(LUME_FUZZ_SOURCE_DIR) / "ogg", ".ogg")) SeedFile("ogg_fuzz", path);
  std::error_code ec;
  if (!fs::is_directory(kSoundThemeFolder, ec)) {
    std::printf("lume-fuzz-seeds: no %s (sound-theme-freedesktop): the ogg target goes without its sounds\n",
                kSoundThemeFolder);
    return;
  }
  for (const fs::path& path : FilesBySize(kSoundThemeFolder, ".oga")) SeedFile("ogg_fuzz", path);
}

// The game's own writers, run in the scratch folder.
void SeedWrittenFiles() {
  fuzz::EnterScratchFolder();
  WriteEnvironmentFile(32, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0);
  SeedFile("environment_fuzz", "./system/environment.bin");
  WriteEnvironmentFile(16, 3, 1, 0, 1, 0, 0, 1, 1, 0, 1);
  Seed("environment_fuzz", "environment_low.bin", fuzz::ReadFile("./system/environment.bin"));

  SetDefaultHeroParameters();
  WriteSystemFile(&SaveData);
  SeedFile("system_fuzz", "./system/system.bin");
  // A file of a player who has played: volumes, scores, counters and a changed table.
  ControlType = 2;
  BgmVolume = 35;
  HiScoreLow = 123456789;
  HiScoreHigh = 2;
  HighestStage = 5;
  ContinuesUsedTotal = 61;
  PlaySeconds = 18000;
  ThorezPickCount = 12;
  StaffRollSkippable = 1;
  HeroParameterTable[kParamCrossAngle * 3].asFloat = 90.0f;
  HeroParameterTable[kParamCrossDuration * 3 + 1].asInt = 7;
  WriteSystemFile(&SaveData);
  Seed("system_fuzz", "system_played.bin", fuzz::ReadFile("./system/system.bin"));

  std::filesystem::remove("./system/MinorArcanaData.bin");
  LoadMinorArcanaData();
  SeedFile("card_fuzz", "./system/MinorArcanaData.bin");
  // Cards under way and complete, then a few additions (points, card).
  MinorArcanaTable.records[4] = MinorArcanaRecord{4, 300, 0, 0};
  MinorArcanaTable.records[6] = MinorArcanaRecord{6, 512, 1, 1};
  MinorArcanaTable.records[52] = MinorArcanaRecord{52, 511, 0, 0};
  uint8_t image[kArcanaFileBytes];
  BuildMinorArcanaImage(image);
  std::vector<uint8_t> withAdditions(image, image + kArcanaFileBytes);
  for (const int32_t value : {100, 4, 1, 52, 64, 9, 512, 30}) AppendI32Le(withAdditions, value);
  Seed("card_fuzz", "cards_and_additions.bin", withAdditions);
}

// 24 tables of the default rows, each entry scoreHigh, scoreLow, beat, name and date.
void SeedRanking() {
  const Ranking defaults;
  std::vector<uint8_t> file;
  for (int table = 0; table < 24; ++table) {
    for (const RankingEntry& row : defaults.rows) {
      AppendI32Le(file, row.scoreHigh);
      AppendI32Le(file, row.scoreLow);
      AppendI32Le(file, row.beat);
      file.insert(file.end(), row.name, row.name + 4);
      AppendU32Le(file, static_cast<uint32_t>(1267711509));
      AppendU32Le(file, 0);
    }
  }
  Seed("ranking_fuzz", "ranking.bin", file);
}

// A 32-byte header with the name, control type, score and seed, then frames
// of a run that moves and shoots.
void SeedReplay() {
  std::vector<uint8_t> file(32, 0);
  std::memcpy(file.data(), "AAA", 3);
  for (const int32_t value : {1, 1234567, 0, 4321}) AppendI32Le(file, value);
  for (int frame = 0; frame < 600; ++frame) {
    file.push_back(static_cast<uint8_t>(frame % 3 != 0 ? 1 : 0) | static_cast<uint8_t>(frame % 200 > 150 ? 64 : 0));
    file.push_back(static_cast<uint8_t>(frame % 90 < 40 ? 4 : 8));
  }
  Seed("replay_fuzz", "AAA20100304140509.rpy", file);

  // The same run as the game writes it now (version 2), and as the build
  // before wrote it (version 1): with the run block.
  ReplayFileContents contents;
  std::memcpy(contents.header.name, "QAZ", 4);
  contents.header.difficulty = 2;
  contents.header.version = kReplayVersion;
  contents.header.character = 2;
  contents.header.mode = 0;
  contents.header.stage = 1;
  contents.controlType = 1;
  contents.seed = 4321;
  contents.hasRunBlock = true;
  contents.run.effectLevel = 3;
  for (int i = 0; i < kHeroParameterCount; ++i) contents.run.heroTable[i] = HeroParameterTable[i];
  contents.run.stageChecksums[0] = 0x12345678u;
  contents.frames.assign(file.begin() + 48, file.end());
  Seed("replay_fuzz", "QAZ20260101120000.rpy", EncodeReplayFile(contents));
  Seed("replay_fuzz", "QAZ20250101120000.rpy", EncodeReplayFile(contents, 1));
}

// A register set of a few placed enemies and stage 1's templates (the first
// byte picks stage 1, Page), then the same set cut short of its count.
void SeedRegister() {
  std::vector<uint8_t> file = {0};
  const int records = 3 + StageTemplateCount(1);
  AppendI32Le(file, records);
  for (int i = 0; i < records; ++i) {
    Enemy record;
    record.Reset();
    record.inUse = 1;
    record.spawnFrame = 100 * (i + 1);
    std::vector<uint8_t> bytes(kEnemyFileRecordSize);
    EncodeEnemyRecord(record, bytes.data());
    file.insert(file.end(), bytes.begin(), bytes.end());
  }
  Seed("register_fuzz", "register_set1.bin", file);
  file.resize(file.size() - kEnemyFileRecordSize / 2);
  Seed("register_fuzz", "register_short.bin", file);
}

// The game's own texts, in CP932 as the scripts hold them and in UTF-8.
void SeedTexts() {
  const char* const texts[] = {
      "ORVANTIS LUME ～銀砂のヴェスカラ～",
      "登録データファイルが壊れています。ゲームを終了します",
      "ヴェスカラ　ラピス　トレーズ　ＡＢＣａｂｃ０１２　Ⅰ Ⅱ Ⅹ　♪ 正 逆 －",
  };
  int n = 0;
  for (const char* text : texts) {
    std::string cp932;
    if (!platform::text::Utf8ToCp932(text, cp932)) std::exit(1);
    Seed("text_fuzz", "text" + std::to_string(n) + ".cp932", std::vector<uint8_t>(cp932.begin(), cp932.end()));
    Seed("text_fuzz", "text" + std::to_string(n) + ".utf8", std::vector<uint8_t>(text, text + std::strlen(text)));
    ++n;
  }
}
}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0) g_out = fs::absolute(argv[i + 1]).string();
  }
  if (g_out.empty()) {
    std::fprintf(stderr, "usage: lume-fuzz-seeds --out DIR\n");
    return 2;
  }
  const fs::path game = fuzz::GameFolder();
  const fs::path data = game / "data";
  std::error_code ec;
  fs::remove_all(g_out, ec);

  SeedPictures(data);
  SeedSounds(data);
  SeedFile("font_fuzz", FilesBySize(data / "font", ".ttf").at(0));
  SeedFile("stage_tables_fuzz", game / "system" / "stage.bin");
  for (const int stage : {1, 4}) SeedFile("stage_enemy_fuzz", data / "enemydata" / StageEnemyFileName(stage, 1));
  SeedFile("pack_fuzz", game / "data2.zip");
  SeedFile("pack_settings_fuzz", game / "pack.cfg");
  Seed("pack_settings_fuzz", "folder.cfg", {'f', 'o', 'r', 'm', '=', 'f', 'o', 'l', 'd', 'e', 'r', '\n'});
  SeedWrittenFiles();
  SeedRanking();
  SeedReplay();
  SeedTexts();
  SeedRegister();
  SeedFile("arcana_pages_fuzz", data / "arcana" / "MinorArcanaPageData.txt");
  std::printf("lume-fuzz-seeds: %d seeds in %s\n", g_written, g_out.c_str());
  return 0;
}
