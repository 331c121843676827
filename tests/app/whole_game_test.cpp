// The whole game from start-up to the end, headless and undrawn, through the
// real menus with scripted keys (tests/support/whole_game.h): a story run
// with every conversation, the ending and the staff roll, and a run without
// novel scenes for each of the other two heroines, each through all six
// stages and their bosses to the all-clear menu, where the replay is saved
// and the name entered in the ranking. The saved replay is then played back
// from the replay select and compared with the recording frame by frame. A
// story run plays back as a run without novel scenes, so its comparison
// leaves out what only the presentation reads.
//
// Each run is a test of its own and prints its length in frames, its wall
// time and the playback's result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "player/player_record.h"
#include "records/ranking.h"
#include "support/whole_game.h"

// Shown by its label in the test's messages.
void PrintTo(const WholeGameSpec& spec, std::ostream* out) { *out << spec.label; }

namespace {

// Every stage's conversations: the interlude, the stage's novel, the talks
// before and after its boss (and around the stage-6 mid-boss), then the ending.
constexpr int kStoryConversations = 6 * 4 + 2 + 1;
// A story run's play frames that hand over to a conversation: before and
// after each boss, and before and after the stage-6 mid-boss.
constexpr size_t kStoryHandOvers = 6 * 2 + 2;
// The first boss's forms.
// The forms of each stage's boss, every one shot down.
constexpr int kBossForms[6] = {3, 3, 3, 4, 4, 4};

const WholeGameSpec kRuns[] = {
    {"StoryVeskaraCorrect", kVeskara, kCorrect, 2, true, "VES"},
    {"LapisReverseWithoutNovels", kLapis, kReverse, 1, false, "LAP"},
    {"ThorezCorrectWithoutNovels", kThorez, kCorrect, 2, false, "THO"},
};

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : "; ") + line;
  return out;
}

class WholeGameRuns : public testing::TestWithParam<WholeGameSpec> {};

TEST_P(WholeGameRuns, PlaysFromStartUpToTheEndAndItsReplayPlaysFrameForFrame) {
  const WholeGameSpec& spec = GetParam();
  WholeGame game;
  ASSERT_TRUE(game.Start());
  const WholeGameRun run = game.Play(spec);
  RecordProperty("run_frames", run.frames);
  RecordProperty("run_seconds", std::to_string(run.seconds));
  RecordProperty("recorded_frames", static_cast<int>(run.hashes.size()));
  std::printf("[ run      ] %s: %d frames (%zu recorded) in %.1f s, score %lld\n", spec.label, run.frames,
              run.hashes.size(), run.seconds, static_cast<long long>(run.score));
  ASSERT_TRUE(run.stuck.empty()) << "stopped at " << run.stuck << "\nafter: " << Join(run.log);

  EXPECT_TRUE(run.faults.empty()) << Join(run.faults);
  for (int stage = 1; stage <= 6; ++stage) {
    EXPECT_EQ(run.formsShotDown[static_cast<size_t>(stage - 1)], kBossForms[stage - 1])
        << "stage " << stage << "'s boss forms, each shot down";
  }
  EXPECT_EQ(run.midBossFell, 1) << "the stage-6 mid-boss fell";
  EXPECT_EQ(run.conversations, spec.novelScenes ? kStoryConversations : 0);
  EXPECT_EQ(run.staffRoll, spec.novelScenes) << "the ending's staff roll comes with the story";
  EXPECT_TRUE(run.rankingNamed) << "the run ranked and its name was entered";
  RankingEntry rows[kRankingRows];
  ReadRankingTable(spec.cardPosition != 0 ? 1 : 0, spec.heroine - 1, rows, spec.difficulty - 1);
  const bool ranked = std::any_of(std::begin(rows), std::end(rows), [&](const RankingEntry& row) {
    return std::strncmp(row.name, spec.name, 3) == 0 && row.scoreLow == run.score;
  });
  EXPECT_TRUE(ranked) << "the ranking file holds the run under " << spec.name;
  EXPECT_EQ(run.savedThroughMenu, !spec.novelScenes) << "the menus offer the save for a run without novel scenes";
  ASSERT_FALSE(run.replayPath.empty()) << "the replay was saved";
  EXPECT_TRUE(std::filesystem::exists(run.replayPath));
  EXPECT_EQ(std::filesystem::path(run.replayPath).filename().string().substr(0, 3), spec.name);

  const WholeGamePlayback playback = game.PlayBack(spec, run);
  RecordProperty("playback_frames", playback.frames);
  RecordProperty("playback_seconds", std::to_string(playback.seconds));
  RecordProperty("playback_first_difference", static_cast<int>(playback.firstDifference));
  RecordProperty("playback_compared_frames", static_cast<int>(playback.compared));
  std::printf("[ playback ] %s: %zu of %zu frames played (%zu compared) in %d frames, %.1f s; %s\n", spec.label,
              playback.played, run.hashes.size(), playback.compared, playback.frames, playback.seconds,
              playback.firstDifference < 0 && playback.played == run.hashes.size() && playback.stuck.empty()
                  ? "every frame's hash equals the recording's"
                  : "differs");
  ASSERT_TRUE(playback.stuck.empty()) << playback.stuck;
  EXPECT_EQ(playback.firstDifference, -1) << "the first played frame whose hash differs";
  EXPECT_EQ(playback.played, run.hashes.size()) << "every recorded frame played";
  EXPECT_EQ(run.intoConversation.size(), spec.novelScenes ? kStoryHandOvers : 0u);
  EXPECT_EQ(playback.compared, playback.played - run.intoConversation.size());
}

INSTANTIATE_TEST_SUITE_P(Runs, WholeGameRuns, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<WholeGameSpec>& info) { return info.param.label; });

}  // namespace
