// What a playback takes from its file and what a recording may become: the
// play rules each version plays by, the stage-data check each version holds,
// and a recording past the file size cap, which is not offered for saving.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scene.h"
#include "input/input_records.h"
#include "input/play_handlers.h"
#include "platform/message_box.h"
#include "player/hero_parameters.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "records/replay.h"
#include "records/replay_file.h"
#include "save/file_io.h"
#include "save/saved_values.h"
#include "stage/play_rules.h"
#include "stage/stage_state.h"
#include "support/game_folder.h"
#include "support/replay_files.h"

namespace {
namespace fs = std::filesystem;

// Every revision a file may hold plays by itself; files without one by the
// first rules; and every way out gives a new run the newest rules back. A
// recording holds the revision its run played by.
TEST(ReplayPlayRules, APlaybackPlaysByItsFilesRulesAndANewRunByTheNewest) {
  const TempGameFolder folder(false);
  struct Row {
    std::string label;
    TestReplay spec;
    int32_t expected;
  };
  std::vector<Row> rows = {{"version 0", {.runBlock = false}, 0}, {"version 1", {.runBlock = true, .version = 1}, 0}};
  for (int32_t revision = 0; revision <= kPlayRulesCurrent; ++revision) {
    rows.push_back({"version 2, revision " + std::to_string(revision),
                    {.runBlock = true, .version = 2, .playRules = revision}, revision});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    fs::remove_all("./Replay");
    GameReplay = Replay{};
    ListOneTestReplay(row.spec);
    ASSERT_EQ(GameReplay.headerCount, 1);
    PlayRulesRevision = -7;
    GameReplay.StartPlayback();
    ASSERT_EQ(GameReplay.readOk, 1);
    EXPECT_EQ(SceneId, kSceneStageTitle);
    EXPECT_EQ(PlayRulesRevision, row.expected);
    GameReplay.RestorePlayerSettings();
    EXPECT_EQ(PlayRulesRevision, kPlayRulesCurrent);
    GameReplay.ReplayPlaying = 0;
  }
  // A recording notes the revision its run plays by and the file holds it
  // at 332; the file then plays by it.
  for (int32_t revision = 0; revision <= kPlayRulesCurrent; ++revision) {
    SCOPED_TRACE("recorded by revision " + std::to_string(revision));
    fs::remove_all("./Replay");
    GameReplay = Replay{};
    SetDefaultHeroParameters();
    PlayRulesRevision = revision;
    GameReplay.NoteRunSettings();
    EXPECT_EQ(GameReplay.run.playRules, revision);
    Difficulty = 1;
    ThePlayer.heroine = 1;
    ThePlayer.cardPosition = 1;
    ASSERT_EQ(GameReplay.WriteFile(), 1);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(GameReplay.path, bytes, kReplayMaxFileBytes));
    EXPECT_EQ(ReadI32Le(bytes.data() + 4), 2) << "written as version 2";
    EXPECT_EQ(ReadI32Le(bytes.data() + 332), revision);
    GameReplay.ListFiles();
    SceneCursor = 0;
    PlayRulesRevision = -7;
    GameReplay.StartPlayback();
    EXPECT_EQ(PlayRulesRevision, revision);
    GameReplay.RestorePlayerSettings();
    GameReplay.ReplayPlaying = 0;
  }
  // Whatever revision is in force, not this build's newest alone.
  PlayRulesRevision = kPlayRulesCurrent + 3;
  GameReplay = Replay{};
  GameReplay.NoteRunSettings();
  EXPECT_EQ(GameReplay.run.playRules, kPlayRulesCurrent + 3);
  PlayRulesRevision = kPlayRulesCurrent;

  // A newer build's file is not listed, so it cannot play by rules this build lacks.
  fs::remove_all("./Replay");
  WriteTestReplay({.runBlock = true, .version = 2, .playRules = kPlayRulesCurrent + 1});
  EXPECT_EQ(HasReplayFiles(), 0);
  GameReplay = Replay{};
}

// Each stage's set-up gives the checksum of its enemy table and the digest of
// all its data: a recording keeps the digest; a playback compares what its
// version recorded.
TEST(ReplayStageData, EachVersionComparesWhatItRecorded) {
  constexpr uint32_t kEnemies = 0x1111u;
  constexpr uint32_t kDigest = 0x2222u;
  const struct {
    const char* label;
    int version;
    uint32_t recorded;  // in the file; 0: the stage was not played
    uint32_t enemies;   // at this set-up
    uint32_t digest;
    bool mismatch;
  } rows[] = {
      {"version 1, the same enemies", 1, kEnemies, kEnemies, kDigest + 1, false},
      {"version 1, other enemies", 1, kEnemies, kEnemies + 1, kDigest, true},
      {"version 2, the same data", 2, kDigest, kEnemies + 1, kDigest, false},
      {"version 2, other tiles", 2, kDigest, kEnemies, kDigest + 1, true},
      {"version 2 holding an enemy checksum alone", 2, kEnemies, kEnemies, kDigest, true},
      {"version 2, a stage not recorded", 2, 0, kEnemies, kDigest, false},
      {"version 0: nothing to compare", 0, 0, kEnemies, kDigest, false},
  };
  for (const auto& row : rows) {
    Replay replay;
    replay.ReplayPlaying = 1;
    replay.header.version = row.version;
    replay.hasRunBlock = row.version >= 1;
    replay.run.stageChecksums[2] = row.recorded;
    replay.NoteStageData(3, row.enemies, row.digest);
    EXPECT_EQ(replay.StageDataMismatch, row.mismatch ? 1 : 0) << row.label;
  }
  // Recording, whatever the last file played was: the digest, 0 kept as 1.
  for (const uint32_t digest : {kDigest, 0u}) {
    Replay replay;
    replay.header.version = 1;
    replay.NoteRunSettings();
    replay.NoteStageData(2, kEnemies, digest);
    EXPECT_EQ(replay.run.stageChecksums[1], digest != 0 ? digest : 1u);
    EXPECT_EQ(replay.StageDataMismatch, 0);
  }
}

// A recording is kept up to the most frames a file may hold: saved and listed
// at the cap; a frame past it is not kept, the save is not offered and a
// save asked for anyway fails with its message, until the next recording.
TEST(ReplayRecording, PastTheSizeCapItIsNoLongerOffered) {
  const TempGameFolder folder(false);
  static std::vector<std::string> shown;
  shown.clear();
  platform::SetMessageBoxObserver([](const char* text, const char*) { shown.emplace_back(text); });
  GameReplay = Replay{};
  GameReplay.RestartRecording();
  SetDefaultHeroParameters();
  GameReplay.NoteRunSettings();
  ContinuesAllowed = 3;
  ContinuesLeft = 3;
  NovelScenesOff = 1;
  PracticeMode = 0;
  MinorArcanaTable.records[33].completed = 1;
  Difficulty = 1;
  ThePlayer.heroine = 1;
  ThePlayer.cardPosition = 1;
  ButtonRecord = ButtonFlags{};
  DirectionRecord = DirectionFlags{};
  ButtonRecord.shot = 1;
  for (size_t k = 0; k < kReplayMaxFrames; ++k) GameReplay.RecordFrame();
  ASSERT_EQ(GameReplay.FrameCount(), kReplayMaxFrames);
  EXPECT_FALSE(GameReplay.RecordingTooLong());
  EXPECT_TRUE(ReplaySaveOffered()) << "at the cap";
  ASSERT_EQ(GameReplay.WriteFile(), 1);
  EXPECT_LE(fs::file_size(GameReplay.path), kReplayMaxFileBytes);
  EXPECT_GT(fs::file_size(GameReplay.path) + 2, kReplayMaxFileBytes) << "no frame more would fit";
  {
    Replay lister;
    lister.ListFiles();
    EXPECT_EQ(lister.headerCount, 1) << "what was saved at the cap is listed";
  }
  fs::remove_all("./Replay");

  GameReplay.RecordFrame();
  EXPECT_EQ(GameReplay.FrameCount(), kReplayMaxFrames) << "a frame past the cap is not kept";
  EXPECT_TRUE(GameReplay.RecordingTooLong());
  EXPECT_FALSE(ReplaySaveOffered());
  GameReplay.DialogState = 2;
  GameReplay.SetDialogState(3);
  EXPECT_EQ(shown.size(), 1u) << "a save asked for anyway fails";
  EXPECT_EQ(GameReplay.ReplayUnsaved, 1);
  EXPECT_FALSE(fs::exists("./Replay"));

  GameReplay.RestartRecording();
  EXPECT_FALSE(GameReplay.RecordingTooLong());
  EXPECT_TRUE(ReplaySaveOffered()) << "a new recording may be saved again";
  platform::SetMessageBoxObserver(nullptr);
  MinorArcanaTable.records[33].completed = 0;
  ButtonRecord = ButtonFlags{};
  GameReplay = Replay{};
}
}  // namespace
