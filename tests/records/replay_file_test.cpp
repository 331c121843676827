// The replay file and the select list: the two layouts written and read back,
// the frame bits, the reader's answer to every damaged or out-of-range file,
// the list (name order, each row's own file, at most 99, damaged and
// unreadable files left out) and a playback asked for a file that went away.
#include "records/replay_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/scene.h"
#include "input/input_records.h"
#include "platform/message_box.h"
#include "player/player_record.h"
#include "records/replay.h"
#include "save/file_io.h"
#include "save/saved_values.h"
#include "stage/stage_state.h"
#include "support/game_folder.h"
#include "support/replay_files.h"

namespace {
namespace fs = std::filesystem;

ReplayFileContents SomeRun(bool runBlock) {
  ReplayFileContents c;
  c.header.difficulty = 3;
  c.header.date = 1278950400;
  std::memcpy(c.header.name, "QAZ", 4);
  c.header.character = 2;
  c.header.mode = 0;
  c.header.stage = 4;
  c.controlType = 1;
  c.scoreLow = 123456789;
  c.scoreHigh = 2;
  c.seed = 9876;
  c.hasRunBlock = runBlock;
  c.run.effectLevel = 2;
  for (int i = 0; i < kHeroParameterCount; ++i) c.run.heroTable[i].asFloat = 0.5f * static_cast<float>(i);
  for (int s = 0; s < kReplayStages; ++s) c.run.stageChecksums[s] = s < 3 ? 0x1000u + static_cast<uint32_t>(s) : 0u;
  for (int k = 0; k < 7; ++k) {
    c.frames.push_back(static_cast<uint8_t>(k * 9));
    c.frames.push_back(static_cast<uint8_t>(k % 16));
  }
  return c;
}

TEST(ReplayFile, BothLayoutsReadBackAsWritten) {
  for (bool runBlock : {false, true}) {
    SCOPED_TRACE(runBlock ? "version 1" : "version 0");
    const ReplayFileContents written = SomeRun(runBlock);
    const std::vector<uint8_t> image = EncodeReplayFile(written);
    EXPECT_EQ(image.size(), (runBlock ? 48u + 4 + kReplayRunBlockBytes : 48u) + 14u) << "the frames last";
    EXPECT_EQ(ReadI32Le(image.data() + 4), runBlock ? 1 : 0) << "the reserved word is the version";
    EXPECT_EQ(ReadI32Le(image.data() + 44), 9876) << "the seed at 44";
    ReplayFileContents read;
    ASSERT_EQ(ParseReplayFile(image.data(), image.size(), &read), ReplayReadError::kNone);
    EXPECT_EQ(read.header.difficulty, 3);
    EXPECT_EQ(read.header.date, 1278950400);
    EXPECT_STREQ(read.header.name, "QAZ");
    EXPECT_EQ(read.header.character, 2);
    EXPECT_EQ(read.header.mode, 0);
    EXPECT_EQ(read.header.stage, 4);
    EXPECT_EQ(read.controlType, 1);
    EXPECT_EQ(read.scoreLow, 123456789);
    EXPECT_EQ(read.scoreHigh, 2);
    EXPECT_EQ(read.seed, 9876);
    EXPECT_EQ(read.frames, written.frames);
    EXPECT_EQ(read.hasRunBlock, runBlock);
    if (runBlock) {
      EXPECT_EQ(read.run.effectLevel, 2);
      EXPECT_EQ(std::memcmp(read.run.heroTable, written.run.heroTable, sizeof read.run.heroTable), 0);
      EXPECT_EQ(std::memcmp(read.run.stageChecksums, written.run.stageChecksums, sizeof read.run.stageChecksums), 0);
    }
  }
}

TEST(ReplayFile, ALongerRunBlockOfALaterVersionIsSkipped) {
  std::vector<uint8_t> image = EncodeReplayFile(SomeRun(true));
  // 40 more bytes in the block: its length says so, the frames follow it.
  WriteU32Le(image.data() + 48, static_cast<uint32_t>(kReplayRunBlockBytes + 40));
  image.insert(image.begin() + 52 + static_cast<std::ptrdiff_t>(kReplayRunBlockBytes), 40, 0xEE);
  ReplayFileContents read;
  ASSERT_EQ(ParseReplayFile(image.data(), image.size(), &read), ReplayReadError::kNone);
  EXPECT_EQ(read.frames, SomeRun(true).frames);
}

TEST(ReplayFrames, TheFlagsBecomeBitsAndComeBack) {
  Replay replay;
  ButtonRecord = ButtonFlags{};
  DirectionRecord = DirectionFlags{};
  ButtonRecord.shot = 1;
  ButtonRecord.slow = 1;
  ButtonRecord.pause = 1;
  DirectionRecord.up = 1;
  DirectionRecord.left = 1;
  replay.RecordFrame();
  ButtonRecord = ButtonFlags{};
  DirectionRecord = DirectionFlags{};
  ButtonRecord.cross = 7;  // any non-zero flag is one bit
  ButtonRecord.leftTurn = 1;
  DirectionRecord.down = 1;
  replay.RecordFrame();
  const std::vector<uint8_t> expected = {0x41, 0x0A, 0x24, 0x01};
  // What the frames of the record look like in a file.
  ASSERT_EQ(replay.FrameCount(), 2u);
  const TempGameFolder folder(false);
  Difficulty = 1;
  ThePlayer.heroine = 1;
  ThePlayer.cardPosition = 1;
  ControlType = 0;
  replay.header.name[0] = 'B';
  ASSERT_EQ(replay.WriteFile(), 1);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(replay.path, bytes, kReplayMaxFileBytes));
  ReplayFileContents read;
  ASSERT_EQ(ParseReplayFile(bytes.data(), bytes.size(), &read), ReplayReadError::kNone);
  EXPECT_EQ(read.frames, expected) << "shot and slow 0x41, up and left 0x0A; the pause is not recorded";

  // Played: every flag from its bit, the live pause flag left as it is.
  Replay player;
  player.path = replay.path;
  player.ReadFile();
  ASSERT_EQ(player.readOk, 1);
  ButtonRecord = ButtonFlags{};
  ButtonRecord.pause = 1;
  ButtonRecord.cross = 1;
  player.PlayFrame();
  EXPECT_EQ(ButtonRecord.shot, 1);
  EXPECT_EQ(ButtonRecord.slow, 1);
  EXPECT_EQ(ButtonRecord.cross, 0);
  EXPECT_EQ(ButtonRecord.pause, 1);
  EXPECT_EQ(DirectionRecord.up, 1);
  EXPECT_EQ(DirectionRecord.left, 1);
  EXPECT_EQ(DirectionRecord.down, 0);
  player.PlayFrame();
  EXPECT_EQ(ButtonRecord.cross, 1);
  EXPECT_EQ(ButtonRecord.leftTurn, 1);
  EXPECT_EQ(DirectionRecord.down, 1);
  EXPECT_EQ(player.FramesPlayed(), 2u);
  // Past the last frame the live keys drive.
  ButtonRecord = ButtonFlags{};
  ButtonRecord.turn = 1;
  player.PlayFrame();
  EXPECT_EQ(ButtonRecord.turn, 1);
  EXPECT_EQ(player.FramesPlayed(), 2u);
}

// Each damaged file and the reader's answer.
struct Damage {
  const char* label;
  bool runBlock;
  std::function<void(std::vector<uint8_t>&)> damage;
  ReplayReadError expected;
  int frames = -1;  // frames read, when it reads
};

void SetI32(std::vector<uint8_t>& b, size_t at, int32_t v) { WriteI32Le(b.data() + at, v); }

const std::vector<Damage>& Damages() {
  static const std::vector<Damage> damages = {
      {"empty", false, [](auto& b) { b.clear(); }, ReplayReadError::kTooShort},
      {"47 bytes", false, [](auto& b) { b.resize(47); }, ReplayReadError::kTooShort},
      {"48 bytes: no frames", false, [](auto& b) { b.resize(48); }, ReplayReadError::kNone, 0},
      {"odd length: the lone last byte ignored", false, [](auto& b) { b.push_back(0x7F); }, ReplayReadError::kNone, 7},
      {"odd length with a run block", true, [](auto& b) { b.pop_back(); }, ReplayReadError::kNone, 6},
      {"over the size cap", false, [](auto& b) { b.resize(kReplayMaxFileBytes + 1); }, ReplayReadError::kTooLong},
      {"at the size cap", false, [](auto& b) { b.resize(kReplayMaxFileBytes); }, ReplayReadError::kNone,
       static_cast<int>((kReplayMaxFileBytes - 48) / 2)},
      {"difficulty 0", false, [](auto& b) { SetI32(b, 0, 0); }, ReplayReadError::kDifficulty},
      {"difficulty 5", false, [](auto& b) { SetI32(b, 0, 5); }, ReplayReadError::kDifficulty},
      {"version 2", false, [](auto& b) { SetI32(b, 4, 2); }, ReplayReadError::kVersion},
      {"version -1", false, [](auto& b) { SetI32(b, 4, -1); }, ReplayReadError::kVersion},
      {"a small letter", false, [](auto& b) { b[17] = 'a'; }, ReplayReadError::kName},
      {"a letter after Z", false, [](auto& b) { b[18] = '['; }, ReplayReadError::kName},
      {"a letter before A", false, [](auto& b) { b[16] = '@'; }, ReplayReadError::kName},
      {"no NUL after the name", false, [](auto& b) { b[19] = 'D'; }, ReplayReadError::kName},
      {"heroine 0", false, [](auto& b) { SetI32(b, 20, 0); }, ReplayReadError::kCharacter},
      {"heroine 4", false, [](auto& b) { SetI32(b, 20, 4); }, ReplayReadError::kCharacter},
      {"card position 2", false, [](auto& b) { SetI32(b, 24, 2); }, ReplayReadError::kMode},
      {"card position -1", false, [](auto& b) { SetI32(b, 24, -1); }, ReplayReadError::kMode},
      {"control type -1", false, [](auto& b) { SetI32(b, 32, -1); }, ReplayReadError::kControlType},
      {"control type 3", false, [](auto& b) { SetI32(b, 32, 3); }, ReplayReadError::kControlType},
      {"any stage and seed", false, [](auto& b) { SetI32(b, 28, 99); SetI32(b, 44, -5); }, ReplayReadError::kNone, 7},
      {"version 1 without its block", false, [](auto& b) { SetI32(b, 4, 1); b.resize(50); }, ReplayReadError::kTooShort},
      {"a block cut short", true, [](auto& b) { b.resize(48 + 4 + 100); }, ReplayReadError::kTooShort},
      {"a block under 280 bytes", true, [](auto& b) { SetI32(b, 48, 279); }, ReplayReadError::kBlockLength},
      {"a block over its cap", true, [](auto& b) { SetI32(b, 48, 1 << 30); }, ReplayReadError::kBlockLength},
      {"a block longer than the file", true, [](auto& b) { SetI32(b, 48, 60000); }, ReplayReadError::kTooShort},
      {"effect level 4", true, [](auto& b) { SetI32(b, 52, 4); }, ReplayReadError::kEffectLevel},
      {"effect level -1", true, [](auto& b) { SetI32(b, 52, -1); }, ReplayReadError::kEffectLevel},
      {"a parameter not a number", true,
       [](auto& b) { WriteF32Le(b.data() + 56, std::numeric_limits<float>::quiet_NaN()); },
       ReplayReadError::kParameters},
      {"an infinite parameter", true,
       [](auto& b) { WriteF32Le(b.data() + 56 + 4 * 2, std::numeric_limits<float>::infinity()); },
       ReplayReadError::kParameters},
      {"any value in an int row", true, [](auto& b) { SetI32(b, 56 + 4 * 9, 0x7FC00000); }, ReplayReadError::kNone, 7},
  };
  return damages;
}

TEST(ReplayFile, EveryDamagedFileIsRefusedWithItsReason) {
  for (const Damage& d : Damages()) {
    SCOPED_TRACE(d.label);
    std::vector<uint8_t> image = EncodeReplayFile(SomeRun(d.runBlock));
    d.damage(image);
    ReplayFileContents read;
    read.seed = -777;
    const ReplayReadError got = ParseReplayFile(image.data(), image.size(), &read);
    EXPECT_EQ(got, d.expected) << ReplayReadErrorText(got);
    if (d.expected == ReplayReadError::kNone) {
      EXPECT_EQ(static_cast<int>(read.frames.size() / 2), d.frames);
    } else {
      EXPECT_EQ(read.seed, -777) << "nothing taken from a refused file";
    }
  }
}

// The same damages as files: the list leaves the refused ones out, and a
// playback of one is refused with the message.
TEST(ReplayList, ListsOnlyWhatPlaysAndRefusesTheRest) {
  const TempGameFolder folder(false);
  fs::create_directories("./Replay");
  int readable = 0;
  int n = 0;
  for (const Damage& d : Damages()) {
    if (std::string(d.label).find("cap") != std::string::npos) continue;  // 8 MiB files are tested above
    std::vector<uint8_t> image = EncodeReplayFile(SomeRun(d.runBlock));
    d.damage(image);
    char name[64];
    std::snprintf(name, sizeof name, "./Replay/F%02d.rpy", n++);
    ASSERT_TRUE(SaveFileAtomically(name, image));
    if (d.expected == ReplayReadError::kNone) ++readable;
  }
  // Neither a folder nor a link to nothing is a replay; nor a file of another extension.
  fs::create_directories("./Replay/DIR.rpy");
  fs::create_symlink("./Replay/nowhere", "./Replay/LINK.rpy");
  SaveFileAtomically("./Replay/NOTE.txt", EncodeReplayFile(SomeRun(false)));
  GameReplay = Replay{};
  GameReplay.ListFiles();
  EXPECT_EQ(GameReplay.headerCount, readable);
  EXPECT_EQ(GameReplay.ReplayPlaying, 1);
  for (const ReplayListEntry& entry : GameReplay.headers) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(entry.path, bytes, kReplayMaxFileBytes)) << entry.path;
    EXPECT_EQ(ParseReplayFile(bytes.data(), bytes.size(), nullptr), ReplayReadError::kNone) << entry.path;
  }
  // Only refused files: the extras menu offers no list.
  fs::remove_all("./Replay");
  fs::create_directories("./Replay");
  std::vector<uint8_t> bad = EncodeReplayFile(SomeRun(false));
  bad.resize(40);
  SaveFileAtomically("./Replay/BAD.rpy", bad);
  EXPECT_EQ(HasReplayFiles(), 0);
  WriteTestReplay();
  EXPECT_EQ(HasReplayFiles(), 1);
  GameReplay.ReplayPlaying = 0;
}

TEST(ReplayList, NameOrderEachRowItsOwnFileAndNoMoreThan99) {
  const TempGameFolder folder(false);
  // 120 files, written in an order of their own.
  for (int i = 0; i < 120; ++i) {
    const int k = (i * 37) % 120;
    TestReplay r;
    char letters[4] = {static_cast<char>('A' + k / 26 % 26), static_cast<char>('A' + k % 26), 'X', '\0'};
    r.name = letters;
    r.date = 1262347200 + k;
    r.stage = 1 + k % 6;
    WriteTestReplay(r);
  }
  GameReplay = Replay{};
  GameReplay.ListFiles();
  ASSERT_EQ(GameReplay.headerCount, kReplayListMax);
  ASSERT_EQ(GameReplay.headers.size(), static_cast<size_t>(kReplayListMax));
  for (int i = 0; i < kReplayListMax; ++i) {
    const ReplayListEntry& e = GameReplay.headers[static_cast<size_t>(i)];
    EXPECT_EQ(e.header.date, 1262347200 + i) << "row " << i << " is the " << i + 1 << "th name";
    if (i > 0) {
      EXPECT_LT(GameReplay.headers[static_cast<size_t>(i - 1)].path, e.path);
    }
  }
  // A row plays its own file.
  SceneCursor = 41;
  GameReplay.StartPlayback();
  EXPECT_EQ(GameReplay.readOk, 1);
  EXPECT_EQ(GameReplay.path, GameReplay.headers[41].path);
  EXPECT_EQ(StageNumber, 1) << "from stage 1, whatever stage it ended on";
  EXPECT_EQ(SceneId, kSceneStageTitle);
  GameReplay.RestorePlayerSettings();
  GameReplay.ReplayPlaying = 0;
}

TEST(ReplayList, AFileGoneBeforeItsPlaybackIsRefusedAndTheListStays) {
  const TempGameFolder folder(false);
  const std::string first = WriteTestReplay({.name = "ONE"});
  WriteTestReplay({.name = "TWO"});
  GameReplay = Replay{};
  GameReplay.ListFiles();
  ASSERT_EQ(GameReplay.headerCount, 2);
  ChangeScene(kSceneReplaySelect, 0, 1);
  SceneCursor = 0;
  fs::remove(first);
  static std::vector<std::string> shown;
  shown.clear();
  platform::SetMessageBoxObserver(
      [](const char* text, const char* caption) { shown.push_back(std::string(caption ? caption : "") + ": " + text); });
  const int controlType = ControlType;
  StartAtBoss = 1;
  GameReplay.StartPlayback();
  platform::SetMessageBoxObserver(nullptr);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "error: リプレイファイルが存在していません。選択画面に戻ります");
  EXPECT_EQ(SceneId, kSceneReplaySelect);
  EXPECT_EQ(GameReplay.headerCount, 2) << "the list as it was";
  EXPECT_EQ(GameReplay.keptSettings, 0) << "nothing kept aside";
  EXPECT_EQ(ControlType, controlType);
  EXPECT_EQ(StartAtBoss, 1) << "nothing changed";

  // The other row still plays, and a practice's start at the boss is not taken along.
  SceneCursor = 1;
  GameReplay.StartPlayback();
  EXPECT_EQ(SceneId, kSceneStageTitle);
  EXPECT_EQ(StartAtBoss, 0);
  GameReplay.RestorePlayerSettings();
  GameReplay.ReplayPlaying = 0;
}
}  // namespace
