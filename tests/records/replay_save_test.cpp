// Saving a replay: the folder made when missing, a save that cannot be
// written reported, kept and taken again once it can, two saves within one
// second under two names, and the all-clear of a run at the lowest effect
// level saved with all its frames after the stage was reset.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/update.h"
#include "assets/loader_threads.h"
#include "input/key_maps.h"
#include "platform/lock.h"
#include "platform/message_box.h"
#include "player/player_record.h"
#include "records/record_time.h"
#include "records/replay.h"
#include "records/replay_file.h"
#include "save/environment_file.h"
#include "save/file_io.h"
#include "stage/stage_state.h"
#include "support/game_folder.h"
#include "support/stage_runner.h"

namespace {
namespace fs = std::filesystem;

constexpr int64_t kSavedAt = 1278950400;

std::vector<std::string> g_messages;
void Keep(const char* text, const char* caption) { g_messages.push_back(std::string(caption ? caption : "") + ": " + text); }

size_t FramesIn(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, kReplayMaxFileBytes)) return 0;
  ReplayFileContents c;
  if (ParseReplayFile(bytes.data(), bytes.size(), &c) != ReplayReadError::kNone) return 0;
  return c.frames.size() / 2;
}

// A recording of a few frames of stage 1, as play leaves it.
class ReplaySave : public ::testing::Test {
 protected:
  void SetUp() override {
    g_messages.clear();
    platform::SetMessageBoxObserver(&Keep);
    RecordTimeOverride = kSavedAt;
    StageRunSpec spec;
    spec.difficulty = 2;
    runner_.Start(spec);
    runner_.Run(40, [](int frame, ScriptedKeys& keys) {
      keys.ReleaseAll();
      keys.Hold(dik::kZ);
      if (frame % 3 == 0) keys.Hold(dik::kLeft);
    });
    ASSERT_EQ(GameReplay.FrameCount(), 40u);
    std::memcpy(GameReplay.header.name, "QAZ", 4);
    GameReplay.DialogState = 2;
  }
  void TearDown() override {
    platform::SetMessageBoxObserver(nullptr);
    RecordTimeOverride = -1;
  }
  StageRunner runner_;
};

TEST_F(ReplaySave, TheFolderIsMadeWhenMissing) {
  fs::remove_all("./Replay");
  GameReplay.SetDialogState(3);
  EXPECT_EQ(GameReplay.DialogState, 3);
  EXPECT_EQ(GameReplay.ReplayUnsaved, 0);
  EXPECT_EQ(GameReplay.path, ReplayFileName("QAZ", kSavedAt, ""));
  EXPECT_EQ(FramesIn(GameReplay.path), 40u);
  EXPECT_EQ(GameReplay.FrameCount(), 40u) << "writing keeps the recording";
  EXPECT_TRUE(g_messages.empty());
  EXPECT_FALSE(fs::exists(GameReplay.path + ".tmp")) << "written through a temporary file, then renamed";
}

TEST_F(ReplaySave, ASaveThatCannotBeWrittenIsReportedKeptAndRetried) {
  const std::string target = ReplayFileName("QAZ", kSavedAt, "");
  // Two ways the folder takes no file (a read-only folder is no bar to root,
  // which runs these tests in CI): "./Replay" a file, then the file's
  // temporary name taken by a folder.
  struct Bar {
    const char* label;
    void (*set)(const std::string& target);
  };
  const Bar bars[] = {
      {"./Replay is a file", [](const std::string&) {
         fs::remove_all("./Replay");
         SaveFileAtomically("./Replay", std::vector<uint8_t>{1, 2, 3});
       }},
      {"no file can be made in ./Replay", [](const std::string& t) {
         fs::remove_all("./Replay");
         fs::create_directories(t + ".tmp");
       }},
  };
  for (const Bar& bar : bars) {
    SCOPED_TRACE(bar.label);
    g_messages.clear();
    GameReplay.DialogState = 2;
    GameReplay.ReplayUnsaved = 1;
    bar.set(target);
    GameReplay.SetDialogState(3);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0].rfind("error: ", 0), 0u) << g_messages[0];
    EXPECT_EQ(GameReplay.DialogState, 2) << "back at the name, no COMPLETE";
    EXPECT_EQ(GameReplay.ReplayUnsaved, 1) << "still to be saved";
    EXPECT_EQ(GameReplay.FrameCount(), 40u) << "the recording kept";
    EXPECT_STREQ(GameReplay.header.name, "QAZ");
    // The way cleared, the same confirm saves it.
    fs::remove_all("./Replay");
    GameReplay.SetDialogState(3);
    EXPECT_EQ(GameReplay.DialogState, 3);
    EXPECT_EQ(GameReplay.ReplayUnsaved, 0);
    EXPECT_EQ(GameReplay.path, target);
    EXPECT_EQ(FramesIn(target), 40u);
    EXPECT_EQ(g_messages.size(), 1u);
  }
}

TEST_F(ReplaySave, SavesInOneSecondGetNamesOfTheirOwn) {
  fs::remove_all("./Replay");
  std::vector<std::string> paths;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(GameReplay.WriteFile(), 1);
    paths.push_back(GameReplay.path);
  }
  EXPECT_EQ(paths[0], ReplayFileName("QAZ", kSavedAt, ""));
  EXPECT_EQ(paths[1], ReplayFileName("QAZ", kSavedAt, "_2"));
  EXPECT_EQ(paths[2], ReplayFileName("QAZ", kSavedAt, "_3"));
  for (const std::string& path : paths) EXPECT_EQ(FramesIn(path), 40u) << path << ": no save stores fewer frames";
  GameReplay.ListFiles();
  EXPECT_EQ(GameReplay.headerCount, 3);
  GameReplay.ReplayPlaying = 0;
}

// At the lowest effect level the last stage's result resets the stage before
// the end-of-run menu offers the save: the recording must outlive the reset.
TEST_F(ReplaySave, TheAllClearAtTheLowestEffectLevelKeepsItsFrames) {
  fs::remove_all("./Replay");
  const size_t frames = GameReplay.FrameCount();
  GameReplay.DialogState = 0;
  EffectLevel = 3;
  NovelScenesOff = 1;
  StageNumber = 6;
  RunInProgress = 0;
  NovelLoaded = 1;
  ChangeScene(kSceneStageResult, 0, 1);
  SceneFrame = 10000;
  SceneTimer = 0;
  {
    platform::LockGuard guard(FrameLock);
    UpdateScene();
  }
  EXPECT_NE(SceneId, kSceneStageResult) << "the result was left (to the staff roll)";
  EXPECT_EQ(GameReplay.FrameCount(), frames);
  EXPECT_EQ(GameReplay.ReplayUnsaved, 1);
  GameReplay.DialogState = 2;
  GameReplay.SetDialogState(3);
  EXPECT_EQ(FramesIn(GameReplay.path), frames);
  EffectLevel = 0;
}
}  // namespace
