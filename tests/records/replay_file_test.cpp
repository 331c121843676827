// The replay file and the select list: the three layouts written and read
// back, and each made byte by byte from the format's offsets; the file name of
// a time of saving in any time zone; the frame bits, the reader's answer to
// every damaged or out-of-range file, the list (name order, each row's own
// file, ".rpy" in any case, at most 99, damaged and unreadable files left out)
// and a playback asked for a file that went away.
#include "records/replay_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/scene.h"
#include "input/input_records.h"
#include "platform/message_box.h"
#include "player/player_record.h"
#include "records/record_time.h"
#include "records/replay.h"
#include "save/crc32.h"
#include "save/file_io.h"
#include "save/saved_values.h"
#include "stage/play_rules.h"
#include "stage/stage_state.h"
#include "support/game_folder.h"
#include "support/replay_files.h"

namespace {
namespace fs = std::filesystem;

// A heroine table as the system file's clamp leaves it: the built-in values.
void FillDefaultTable(HeroParameterValue (&table)[kHeroParameterCount]) {
  for (int row = 0; row < kHeroParameterRows; ++row) {
    for (int h = 0; h < 3; ++h) {
      const float value = DefaultHeroParameter(row, h + 1);
      if (IsIntegerHeroRow(row)) {
        table[row * 3 + h].asInt = static_cast<int32_t>(value);
      } else {
        table[row * 3 + h].asFloat = value;
      }
    }
  }
}

ReplayFileContents SomeRun(int version) {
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
  c.hasRunBlock = version >= 1;
  c.run.effectLevel = 2;
  FillDefaultTable(c.run.heroTable);
  c.run.heroTable[kParamShotPower * 3 + 1].asFloat = 61.25f;  // not a built-in value
  for (int s = 0; s < kReplayStages; ++s) c.run.stageChecksums[s] = s < 3 ? 0x1000u + static_cast<uint32_t>(s) : 0u;
  c.run.playRules = version >= 2 ? kPlayRulesCurrent : 0;
  for (int k = 0; k < 7; ++k) {
    c.frames.push_back(static_cast<uint8_t>(k * 9));
    c.frames.push_back(static_cast<uint8_t>(k % 16));
  }
  return c;
}

std::vector<uint8_t> SomeImage(int version) { return EncodeReplayFile(SomeRun(version), version); }

// A version-2 image's checksum made again after a change: the CRC-32 of all
// its bytes but the four at 340 that hold it.
void Reseal(std::vector<uint8_t>& b) {
  const uint32_t head = Crc32(b.data(), 340);
  WriteU32Le(b.data() + 340, Crc32(b.data() + 344, b.size() - 344, head));
}

// A version-2 image grown to `frames` frames, counted and sealed.
void GrowTo(std::vector<uint8_t>& b, size_t frames) {
  const size_t framesAt = 52 + ReadU32Le(b.data() + 48);
  b.resize(framesAt + 2 * frames, 0x05);
  WriteU32Le(b.data() + 336, static_cast<uint32_t>(frames));
  Reseal(b);
}

// Every field of `read` as `want` holds it; the run block's in a layout that has one.
void ExpectContents(const ReplayFileContents& read, const ReplayFileContents& want) {
  EXPECT_EQ(read.header.version, want.header.version);
  EXPECT_EQ(read.header.difficulty, want.header.difficulty);
  EXPECT_EQ(read.header.date, want.header.date);
  EXPECT_STREQ(read.header.name, want.header.name);
  EXPECT_EQ(read.header.character, want.header.character);
  EXPECT_EQ(read.header.mode, want.header.mode);
  EXPECT_EQ(read.header.stage, want.header.stage);
  EXPECT_EQ(read.controlType, want.controlType);
  EXPECT_EQ(read.scoreLow, want.scoreLow);
  EXPECT_EQ(read.scoreHigh, want.scoreHigh);
  EXPECT_EQ(read.seed, want.seed);
  EXPECT_EQ(read.frames, want.frames);
  EXPECT_EQ(read.hasRunBlock, want.hasRunBlock);
  if (!want.hasRunBlock) return;
  EXPECT_EQ(read.run.effectLevel, want.run.effectLevel);
  EXPECT_EQ(std::memcmp(read.run.heroTable, want.run.heroTable, sizeof read.run.heroTable), 0);
  EXPECT_EQ(std::memcmp(read.run.stageChecksums, want.run.stageChecksums, sizeof read.run.stageChecksums), 0);
  EXPECT_EQ(read.run.playRules, want.run.playRules);
}

TEST(ReplayFile, EveryLayoutReadsBackAsWritten) {
  const struct {
    int version;
    size_t size;
  } layouts[] = {{0, 48 + 14}, {1, 48 + 4 + 280 + 14}, {2, 48 + 4 + 292 + 14}};
  for (const auto& layout : layouts) {
    SCOPED_TRACE("version " + std::to_string(layout.version));
    ReplayFileContents written = SomeRun(layout.version);
    const std::vector<uint8_t> image = EncodeReplayFile(written, layout.version);
    EXPECT_EQ(image.size(), layout.size) << "the frames last";
    EXPECT_EQ(ReadI32Le(image.data() + 4), layout.version) << "the reserved word is the version";
    EXPECT_EQ(ReadI32Le(image.data() + 44), 9876) << "the seed at 44";
    ReplayFileContents read;
    ASSERT_EQ(ParseReplayFile(image.data(), image.size(), &read), ReplayReadError::kNone);
    written.header.version = layout.version;
    ExpectContents(read, written);
  }
  // New files are version 2.
  EXPECT_EQ(ReadI32Le(EncodeReplayFile(SomeRun(2)).data() + 4), 2);
}

TEST(ReplayFile, ALongerRunBlockOfALaterVersionIsSkipped) {
  for (int version : {1, 2}) {
    SCOPED_TRACE("version " + std::to_string(version));
    std::vector<uint8_t> image = SomeImage(version);
    // 40 more bytes in the block: its length says so, the frames follow it.
    const uint32_t length = ReadU32Le(image.data() + 48);
    WriteU32Le(image.data() + 48, length + 40);
    image.insert(image.begin() + 52 + static_cast<std::ptrdiff_t>(length), 40, 0xEE);
    if (version == 2) Reseal(image);
    ReplayFileContents read;
    ASSERT_EQ(ParseReplayFile(image.data(), image.size(), &read), ReplayReadError::kNone);
    EXPECT_EQ(read.frames, SomeRun(version).frames);
    if (version == 2) {
      // The checksum covers the skipped bytes too.
      image[52 + length + 20] ^= 0x10;
      EXPECT_EQ(ParseReplayFile(image.data(), image.size(), &read), ReplayReadError::kChecksum);
    }
  }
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
  int version;  // of the image damaged
  std::function<void(std::vector<uint8_t>&)> damage;
  ReplayReadError expected;
  int frames = -1;  // frames read, when it reads
};

void SetI32(std::vector<uint8_t>& b, size_t at, int32_t v) { WriteI32Le(b.data() + at, v); }
void SetF32(std::vector<uint8_t>& b, size_t at, float v) { WriteF32Le(b.data() + at, v); }
// The file offset of a heroine parameter.
constexpr size_t ParameterAt(int row, int heroine) { return 56 + 4 * static_cast<size_t>(row * 3 + heroine - 1); }
// A change to a version-2 image with its checksum made again, so the reader
// gets as far as the field changed.
std::function<void(std::vector<uint8_t>&)> Sealed(std::function<void(std::vector<uint8_t>&)> change) {
  return [change](std::vector<uint8_t>& b) {
    change(b);
    Reseal(b);
  };
}
// Every entry of the table at its row's least or most, as the clamp allows.
void TableAtEdge(std::vector<uint8_t>& b, bool high) {
  for (int row = 0; row < kHeroParameterRows; ++row) {
    const HeroParameterRange range = HeroParameterRowRange(row);
    const float value = high ? range.high : range.low;
    for (int h = 1; h <= 3; ++h) {
      if (IsIntegerHeroRow(row)) {
        SetI32(b, ParameterAt(row, h), static_cast<int32_t>(value));
      } else {
        SetF32(b, ParameterAt(row, h), value);
      }
    }
  }
}

const std::vector<Damage>& Damages() {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static const std::vector<Damage> damages = {
      {"empty", 0, [](auto& b) { b.clear(); }, ReplayReadError::kTooShort},
      {"47 bytes", 0, [](auto& b) { b.resize(47); }, ReplayReadError::kTooShort},
      {"48 bytes: no frames", 0, [](auto& b) { b.resize(48); }, ReplayReadError::kNone, 0},
      {"odd length: the lone last byte ignored", 0, [](auto& b) { b.push_back(0x7F); }, ReplayReadError::kNone, 7},
      {"odd length with a run block", 1, [](auto& b) { b.pop_back(); }, ReplayReadError::kNone, 6},
      {"version 1 cut in half: what it holds plays", 1, [](auto& b) { b.resize(b.size() - 8); }, ReplayReadError::kNone, 3},
      {"over the size cap", 0, [](auto& b) { b.resize(kReplayMaxFileBytes + 1); }, ReplayReadError::kTooLong},
      {"at the size cap", 0, [](auto& b) { b.resize(kReplayMaxFileBytes); }, ReplayReadError::kNone,
       static_cast<int>((kReplayMaxFileBytes - 48) / 2)},
      {"version 2 over the size cap", 2, [](auto& b) { GrowTo(b, kReplayMaxFrames + 1); }, ReplayReadError::kTooLong},
      {"version 2 at the size cap", 2, [](auto& b) { GrowTo(b, kReplayMaxFrames); }, ReplayReadError::kNone,
       static_cast<int>(kReplayMaxFrames)},
      {"difficulty 0", 0, [](auto& b) { SetI32(b, 0, 0); }, ReplayReadError::kDifficulty},
      {"difficulty 5", 0, [](auto& b) { SetI32(b, 0, 5); }, ReplayReadError::kDifficulty},
      {"version 3", 0, [](auto& b) { SetI32(b, 4, 3); }, ReplayReadError::kVersion},
      {"version -1", 0, [](auto& b) { SetI32(b, 4, -1); }, ReplayReadError::kVersion},
      {"a small letter", 0, [](auto& b) { b[17] = 'a'; }, ReplayReadError::kName},
      {"a letter after Z", 0, [](auto& b) { b[18] = '['; }, ReplayReadError::kName},
      {"a letter before A", 0, [](auto& b) { b[16] = '@'; }, ReplayReadError::kName},
      {"no NUL after the name", 0, [](auto& b) { b[19] = 'D'; }, ReplayReadError::kName},
      {"heroine 0", 0, [](auto& b) { SetI32(b, 20, 0); }, ReplayReadError::kCharacter},
      {"heroine 4", 0, [](auto& b) { SetI32(b, 20, 4); }, ReplayReadError::kCharacter},
      {"card position 2", 0, [](auto& b) { SetI32(b, 24, 2); }, ReplayReadError::kMode},
      {"card position -1", 0, [](auto& b) { SetI32(b, 24, -1); }, ReplayReadError::kMode},
      {"control type -1", 0, [](auto& b) { SetI32(b, 32, -1); }, ReplayReadError::kControlType},
      {"control type 3", 0, [](auto& b) { SetI32(b, 32, 3); }, ReplayReadError::kControlType},
      {"any stage and seed", 0, [](auto& b) { SetI32(b, 28, 99); SetI32(b, 44, -5); }, ReplayReadError::kNone, 7},
      {"version 1 without its block", 0, [](auto& b) { SetI32(b, 4, 1); b.resize(50); }, ReplayReadError::kTooShort},
      {"a block cut short", 1, [](auto& b) { b.resize(48 + 4 + 100); }, ReplayReadError::kTooShort},
      {"a block under 280 bytes", 1, [](auto& b) { SetI32(b, 48, 279); }, ReplayReadError::kBlockLength},
      {"a block over its cap", 1, [](auto& b) { SetI32(b, 48, 1 << 30); }, ReplayReadError::kBlockLength},
      {"a block longer than the file", 1, [](auto& b) { SetI32(b, 48, 60000); }, ReplayReadError::kTooShort},
      {"effect level 4", 1, [](auto& b) { SetI32(b, 52, 4); }, ReplayReadError::kEffectLevel},
      {"effect level -1", 1, [](auto& b) { SetI32(b, 52, -1); }, ReplayReadError::kEffectLevel},
      {"a parameter not a number", 1, [](auto& b) { SetF32(b, 56, kNaN); }, ReplayReadError::kParameters},
      {"an infinite parameter", 1, [](auto& b) { SetF32(b, 56 + 4 * 2, kInfinity); }, ReplayReadError::kParameters},
      // The clamp the system file's table goes through, at the replay's door.
      {"a NaN's bits in an int row", 1, [](auto& b) { SetI32(b, 56 + 4 * 9, 0x7FC00000); },
       ReplayReadError::kParameterRange},
      {"a cross angle of 3e9", 1, [](auto& b) { SetF32(b, ParameterAt(kParamCrossAngle, 1), 3e9f); },
       ReplayReadError::kParameterRange},
      {"a shot power of 3e38", 1, [](auto& b) { SetF32(b, ParameterAt(kParamShotPower, 2), 3e38f); },
       ReplayReadError::kParameterRange},
      {"a cross duration of INT_MAX", 1,
       [](auto& b) { SetI32(b, ParameterAt(kParamCrossDuration, 3), std::numeric_limits<int32_t>::max()); },
       ReplayReadError::kParameterRange},
      {"a defence of -1e30", 1, [](auto& b) { SetF32(b, ParameterAt(kParamDefence, 1), -1e30f); },
       ReplayReadError::kParameterRange},
      {"a shot count of 0", 1, [](auto& b) { SetI32(b, ParameterAt(kParamShotCount, 2), 0); },
       ReplayReadError::kParameterRange},
      {"a table never written (entry 48 at 0)", 1, [](auto& b) { SetF32(b, ParameterAt(kParamNormalSpeed, 1), 0.0f); },
       ReplayReadError::kParameterRange},
      {"every row at its least", 1, [](auto& b) { TableAtEdge(b, false); }, ReplayReadError::kNone, 7},
      {"every row at its most", 1, [](auto& b) { TableAtEdge(b, true); }, ReplayReadError::kNone, 7},
      {"version 2: a defence of -1e30", 2, [](auto& b) { SetF32(b, ParameterAt(kParamDefence, 2), -1e30f); },
       ReplayReadError::kParameterRange},
      {"version 2: every row at its most", 2, Sealed([](auto& b) { TableAtEdge(b, true); }), ReplayReadError::kNone, 7},
      // Version 2's count and checksum: a cut, grown or damaged file is refused.
      {"version 2 cut in half", 2, [](auto& b) { b.resize(b.size() - 8); }, ReplayReadError::kFrameCount},
      {"version 2 a byte short", 2, [](auto& b) { b.pop_back(); }, ReplayReadError::kFrameCount},
      {"version 2 a frame longer", 2, [](auto& b) { b.push_back(0); b.push_back(0); }, ReplayReadError::kFrameCount},
      {"version 2 without frames", 2, [](auto& b) { b.resize(52 + 292); }, ReplayReadError::kFrameCount},
      {"version 2 counting a frame more", 2, Sealed([](auto& b) { SetI32(b, 336, 8); }), ReplayReadError::kFrameCount},
      {"version 2 counting none, sealed so", 2, Sealed([](auto& b) { SetI32(b, 336, 0); b.resize(52 + 292); }),
       ReplayReadError::kNone, 0},
      {"version 2 a frame bit flipped", 2, [](auto& b) { b[b.size() - 3] ^= 0x04; }, ReplayReadError::kChecksum},
      {"version 2 another seed", 2, [](auto& b) { SetI32(b, 44, 9877); }, ReplayReadError::kChecksum},
      {"version 2 another stage checksum", 2, [](auto& b) { b[308] ^= 1; }, ReplayReadError::kChecksum},
      {"version 2 its checksum changed", 2, [](auto& b) { b[341] ^= 0x80; }, ReplayReadError::kChecksum},
      {"version 2 a block of version 1's length", 2, [](auto& b) { SetI32(b, 48, 280); }, ReplayReadError::kBlockLength},
      {"version 2 a block under 292 bytes", 2, [](auto& b) { SetI32(b, 48, 291); }, ReplayReadError::kBlockLength},
      {"version 2 a block cut short", 2, [](auto& b) { b.resize(52 + 290); }, ReplayReadError::kTooShort},
      {"version 1 relabelled version 2", 1, [](auto& b) { SetI32(b, 4, 2); }, ReplayReadError::kBlockLength},
      // The play rules it was recorded by: this build's and older ones play, a newer build's cannot.
      {"version 2 play rules newer than this build's", 2, [](auto& b) { SetI32(b, 332, kPlayRulesCurrent + 1); },
       ReplayReadError::kPlayRules},
      {"version 2 play rules -1", 2, [](auto& b) { SetI32(b, 332, -1); }, ReplayReadError::kPlayRules},
      {"version 2 play rules 0", 2, Sealed([](auto& b) { SetI32(b, 332, 0); }), ReplayReadError::kNone, 7},
      {"version 2 play rules this build's", 2, Sealed([](auto& b) { SetI32(b, 332, kPlayRulesCurrent); }),
       ReplayReadError::kNone, 7},
      // Longer than the list reads of a file's head: its end is checked too.
      {"version 2 of 40000 frames", 2, [](auto& b) { GrowTo(b, 40000); }, ReplayReadError::kNone, 40000},
      {"version 2 of 40000 frames, its last byte flipped", 2, [](auto& b) { GrowTo(b, 40000); b.back() ^= 1; },
       ReplayReadError::kChecksum},
      {"version 2 of 40000 frames, its last frame cut", 2, [](auto& b) { GrowTo(b, 40000); b.resize(b.size() - 2); },
       ReplayReadError::kFrameCount},
  };
  return damages;
}

TEST(ReplayFile, EveryDamagedFileIsRefusedWithItsReason) {
  for (const Damage& d : Damages()) {
    SCOPED_TRACE(d.label);
    std::vector<uint8_t> image = SomeImage(d.version);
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
    std::vector<uint8_t> image = SomeImage(d.version);
    d.damage(image);
    char name[64];
    std::snprintf(name, sizeof name, "./Replay/F%02d.rpy", n++);
    ASSERT_TRUE(SaveFileAtomically(name, image));
    if (d.expected == ReplayReadError::kNone) ++readable;
  }
  // Neither a folder nor a link to nothing is a replay; nor a file of another extension.
  fs::create_directories("./Replay/DIR.rpy");
  fs::create_symlink("./Replay/nowhere", "./Replay/LINK.rpy");
  SaveFileAtomically("./Replay/NOTE.txt", SomeImage(2));
  // ".rpy" in any case, as another system may have named a copy.
  for (const char* copy : {"./Replay/UPPER.RPY", "./Replay/MIXED.Rpy"}) {
    SaveFileAtomically(copy, SomeImage(2));
    ++readable;
  }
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
  std::vector<uint8_t> bad = SomeImage(0);
  bad.resize(40);
  SaveFileAtomically("./Replay/BAD.rpy", bad);
  std::vector<uint8_t> cut = SomeImage(2);
  cut.pop_back();
  SaveFileAtomically("./Replay/CUT.rpy", cut);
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

// The three layouts as a file holds them, every field put at its offset by
// hand: each reads, and the writer makes the same bytes from what was read.
TEST(ReplayFile, EachLayoutMadeByteByByteReads) {
  const uint8_t frames[6] = {0x41, 0x0A, 0x24, 0x01, 0x7F, 0x0F};
  HeroParameterValue table[kHeroParameterCount];
  FillDefaultTable(table);
  table[kParamCrossReach * 3 + 2].asFloat = 97.5f;
  for (int version : {0, 1, 2}) {
    SCOPED_TRACE("version " + std::to_string(version));
    const size_t framesAt = version == 0 ? 48 : version == 1 ? 332 : 344;
    std::vector<uint8_t> b(framesAt + sizeof frames, 0);
    WriteI32Le(&b[0], 2);                   // difficulty: Knight
    WriteI32Le(&b[4], version);             // version
    WriteU32Le(&b[8], 1267711509u);         // date, low word
    WriteU32Le(&b[12], 0u);                 // date, high word
    std::memcpy(&b[16], "ABC", 4);          // name and its NUL
    WriteI32Le(&b[20], 3);                  // heroine: Thorez
    WriteI32Le(&b[24], 1);                  // card position: correct
    WriteI32Le(&b[28], 5);                  // stage
    WriteI32Le(&b[32], 2);                  // control type C
    WriteI32Le(&b[36], 987654321);          // score below 1e9
    WriteI32Le(&b[40], 1);                  // score in units of 1e9
    WriteI32Le(&b[44], 4321);               // seed
    if (version >= 1) {
      WriteU32Le(&b[48], version == 1 ? 280u : 292u);  // block length
      WriteI32Le(&b[52], 1);                            // effect level
      for (int i = 0; i < kHeroParameterCount; ++i) WriteI32Le(&b[56 + 4 * i], table[i].asInt);
      WriteU32Le(&b[308], 0xA1B2C3D4u);  // stage 1's checksum
      WriteU32Le(&b[312], 0x01020304u);  // stage 2's
      // stages 3 to 6 not played: 0
    }
    if (version == 2) {
      WriteI32Le(&b[332], kPlayRulesCurrent);  // play-rules revision
      WriteU32Le(&b[336], 3u);                 // frame count
    }
    std::memcpy(&b[framesAt], frames, sizeof frames);
    if (version == 2) {
      // The CRC-32 of every byte but its own four.
      WriteU32Le(&b[340], Crc32(&b[344], b.size() - 344, Crc32(&b[0], 340)));
    }
    ReplayFileContents want;
    want.header = {.difficulty = 2, .version = version, .date = 1267711509, .name = {'A', 'B', 'C', '\0'},
                   .character = 3, .mode = 1, .stage = 5};
    want.controlType = 2;
    want.scoreLow = 987654321;
    want.scoreHigh = 1;
    want.seed = 4321;
    want.frames.assign(std::begin(frames), std::end(frames));
    want.hasRunBlock = version >= 1;
    want.run.effectLevel = 1;
    std::memcpy(want.run.heroTable, table, sizeof table);
    want.run.stageChecksums[0] = 0xA1B2C3D4u;
    want.run.stageChecksums[1] = 0x01020304u;
    want.run.playRules = version == 2 ? kPlayRulesCurrent : 0;
    ReplayFileContents read;
    ASSERT_EQ(ParseReplayFile(b.data(), b.size(), &read), ReplayReadError::kNone);
    ExpectContents(read, want);
    EXPECT_EQ(EncodeReplayFile(read, version), b) << "the writer lays the fields out alike";
  }
}

// The name is the local time of saving: the same in every zone for the same
// wall-clock time.
TEST(ReplayFile, TheNameIsTheLocalTimeOfSaving) {
  const char* const previous = std::getenv("TZ");
  const std::string kept = previous != nullptr ? previous : "";
  const struct {
    const char* zone;
    int64_t date;  // 2010-03-04 14:05:09 there
  } zones[] = {{"UTC0", 1267711509}, {"JST-9", 1267679109}, {"EST5", 1267729509}};
  const TempGameFolder folder(false);
  for (const auto& zone : zones) {
    SCOPED_TRACE(zone.zone);
    setenv("TZ", zone.zone, 1);
    tzset();
    EXPECT_EQ(ReplayFileName("ABC", zone.date, ""), "./Replay/ABC20100304140509.rpy");
    EXPECT_EQ(ReplayFileName("ABC", zone.date, "_2"), "./Replay/ABC20100304140509_2.rpy");
    // Saved: the file under that name, its header holding the time itself.
    fs::remove_all("./Replay");
    RecordTimeOverride = zone.date;
    Replay replay;
    std::memcpy(replay.header.name, "ABC", 4);
    Difficulty = 1;
    ThePlayer.heroine = 1;
    ThePlayer.cardPosition = 1;
    ASSERT_EQ(replay.WriteFile(), 1);
    EXPECT_EQ(replay.path, "./Replay/ABC20100304140509.rpy");
    EXPECT_TRUE(fs::exists("./Replay/ABC20100304140509.rpy"));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(replay.path, bytes, kReplayMaxFileBytes));
    EXPECT_EQ(ReadU32Le(bytes.data() + 8), static_cast<uint32_t>(zone.date));
  }
  RecordTimeOverride = -1;
  if (previous != nullptr) {
    setenv("TZ", kept.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}
}  // namespace
