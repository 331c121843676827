// A whole story run in the running game, headless, at effect levels 0 and 3:
// from the chosen difficulty through every stage's interlude, title, novel,
// the talks before and after the boss (and around the stage-6 mid-boss), the
// results, the ending and the staff roll to the all-clear menu. The reader
// skips through every page; the runs start at each boss, which the test fells
// (it makes the boss die, and for the mid-boss raises StageProgressKills
// itself). The frame after each scene change and each new conversation is
// drawn as a player sees it, the others are not: a draw only draws, so the run
// is the same (a run never drawn is held to it), and the software rasteriser
// draws about a hundred frames in place of ten thousand.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/startup.h"
#include "boss/boss_services.h"
#include "input/key_maps.h"
#include "platform/text.h"
#include "player/player_record.h"
#include "save/saved_values.h"
#include "stage/stage_setup.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "story/letter.h"
#include "support/boss_fight.h"
#include "support/front_end_game.h"
#include "support/stage_runner.h"

namespace {

std::string Utf8(const char* stored) {
  std::string line(stored);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::string out;
  platform::text::Cp932ToUtf8(line, out);
  return out;
}

// The scenes a player passes through, without the transitions and the stage start.
std::vector<int> ExpectedChain() {
  std::vector<int> chain = {kSceneDifficultySelect};
  for (int stage = 1; stage <= 6; ++stage) {
    chain.insert(chain.end(), {kSceneInterlude, kSceneStageTitle, kScenePreStageNovel, kSceneStagePlay});
    if (stage == 6) {
      chain.insert(chain.end(), {kSceneStageTalk, kSceneStagePlay, kSceneStageTalk, kSceneStagePlay});
    }
    chain.insert(chain.end(), {kSceneStageTalk, kSceneBossEntry, kSceneBossBattle, kSceneStageEndTalk,
                               kSceneStageResult});
  }
  chain.insert(chain.end(), {kSceneInterlude, kSceneStaffRoll, kSceneGameOver});
  return chain;
}

// The first line of every conversation's first page, in order.
std::vector<std::string> ExpectedTalks(const char* heroine) {
  static const char* const kDigits[] = {"", "１", "２", "３", "４", "５", "６"};
  std::vector<std::string> talks;
  for (int stage = 1; stage <= 6; ++stage) {
    const std::string n = kDigits[stage];
    talks.push_back("幕間　ステージ" + n + "の前");
    talks.push_back(std::string(heroine) + "編　" + n + "／６");
    if (stage == 6) {
      talks.push_back("ステージ６　中ボス戦前");
      talks.push_back("ステージ６　中ボス戦後");
    }
    talks.push_back("ステージ" + n + "　ボス戦前");
    talks.push_back("ステージ" + n + "　ボス戦後");
  }
  talks.push_back(std::string(heroine) + "編　エンディング");
  return talks;
}

struct StoryRun {
  std::vector<int> chain;
  std::vector<std::string> talks;
  std::vector<std::string> faults;
  int frames = 0;
  int framesToDraw = 0;  // the frames the run asked to be drawn
  int framesDrawn = 0;   // the frames the game drew
};

std::string Describe(const std::vector<int>& chain) {
  std::ostringstream out;
  for (int scene : chain) out << scene << ' ';
  return out.str();
}

enum class Drawn { AtChanges, Never };

// The run from the game's first frames (after its start or a restart).
StoryRun PlayStory(FrontEndGame& game, int heroine, Drawn drawn) {
  StoryRun run;
  ScriptedKeys& keys = game.Keys();
  game.Frames(2);
  const int drawnBefore = GameRenderContext.presentedFrames;
  {
    platform::LockGuard guard(FrameLock);
    // A run chosen in the menus: Veskara, Lapis or Thorez on Page, a player who has seen the roll once.
    ThePlayer.heroine = heroine;
    ThePlayer.cardPosition = kCorrect;
    Difficulty = 1;
    NovelScenesOff = 0;
    PracticeMode = 0;
    StageNumber = 1;
    StaffRollSkippable = 1;
    ChangeScene(kSceneDifficultySelect, 0, 1);
    StartAtBoss = 1;
    DifficultySelectState = 7;
  }
  int last = -1;
  int framesInScene = 0;
  int stageSixStep = 0;
  std::string lastTalk;
  for (int frame = 0; frame < 40000 && game.Game().Running(); ++frame) {
    bool done = false;
    bool draw = false;
    {
      platform::LockGuard guard(FrameLock);
      const int scene = SceneId;
      framesInScene = scene == last ? framesInScene + 1 : 0;
      draw = scene != last;
      if (scene != last && scene != kSceneTransition && scene != kSceneStageStart) run.chain.push_back(scene);
      last = scene;
      keys.ReleaseAll();
      if (IsConversationScene(scene)) {
        if (const Letter* letter = ShownLetter(); letter != nullptr && letter->page != nullptr) {
          const std::string line = Utf8(letter->page->text[0]);
          if (letter->pageIndex == 0 && line != lastTalk) {
            run.talks.push_back(lastTalk = line);
            draw = true;
          }
        }
        keys.Hold(dik::kV);  // skip: the next page at once
      } else if (scene != kSceneTransition && LetterList != nullptr && !LetterList->Empty()) {
        run.faults.push_back("a Letter left behind in scene " + std::to_string(scene));
      }
      if (scene == kSceneStageResult || scene == kSceneStaffRoll) keys.Hold(dik::kZ);
      if (scene == kSceneStagePlay || scene == kSceneBossBattle || scene == kSceneBossEntry) ThePlayer.hp = 100.0f;
      if (scene == kSceneBossBattle && framesInScene == 30) FellTheStageBoss();
      // Stage 6: back to the mid-boss, felled at once, then on to the boss as a start at the boss would.
      if (scene == kSceneStagePlay && StageNumber == 6) {
        if (stageSixStep == 0) {
          StageFrame = StageClock = 4390;
          stageSixStep = 1;
        } else if (stageSixStep == 1 && run.chain.size() >= 2 && run.chain[run.chain.size() - 2] == kSceneStageTalk) {
          StageProgressKills = 1;
          stageSixStep = 2;
        } else if (stageSixStep == 2 && framesInScene == 5 && run.chain[run.chain.size() - 2] == kSceneStageTalk) {
          StageFrame = StageClock = kBossStartFrames[5];
          stageSixStep = 3;
        }
      }
      done = scene == kSceneGameOver && framesInScene > 30;
    }
    if (done) break;
    draw = drawn == Drawn::AtChanges && draw;
    run.framesToDraw += draw ? 1 : 0;
    game.SetDrawing(draw);
    game.FrameAsHeld();
    run.frames = frame;
  }
  run.framesDrawn = GameRenderContext.presentedFrames - drawnBefore;
  {
    platform::LockGuard guard(FrameLock);
    if (LetterList != nullptr && !LetterList->Empty()) run.faults.push_back("a Letter is left at the end");
    if (ConversationActive != 1) run.faults.push_back("the conversation flag is not re-armed");
  }
  return run;
}

class StoryRunTest : public ::testing::TestWithParam<int> {};

TEST_P(StoryRunTest, EveryConversationOfARunInItsPlace) {
  FrontEndGame game(GetParam());
  ASSERT_TRUE(game.Start());
  const StoryRun run = PlayStory(game, kLapis, Drawn::AtChanges);
  EXPECT_EQ(run.chain, ExpectedChain()) << Describe(run.chain);
  EXPECT_EQ(run.talks, ExpectedTalks("ラピス"));
  EXPECT_TRUE(run.faults.empty()) << run.faults.front();
  EXPECT_EQ(StaffRollSkippable, 1);
  RecordProperty("frames", run.frames);
  EXPECT_GT(run.framesToDraw, static_cast<int>(run.chain.size())) << "every scene and conversation drawn";
  EXPECT_EQ(run.framesDrawn, run.framesToDraw);
#if defined(__SANITIZE_ADDRESS__)
  // That build looks for memory faults in the draws; the plain build holds the
  // run to the same run never drawn.
  return;
#endif
  // The drawn frames changed nothing: never drawn, the run takes the same path
  // through the same conversations in the same number of frames.
  game.Restart();
  const StoryRun undrawn = PlayStory(game, kLapis, Drawn::Never);
  EXPECT_EQ(undrawn.chain, run.chain) << Describe(undrawn.chain);
  EXPECT_EQ(undrawn.talks, run.talks);
  EXPECT_EQ(undrawn.frames, run.frames);
  EXPECT_EQ(undrawn.framesDrawn, 0);
  EXPECT_TRUE(undrawn.faults.empty()) << undrawn.faults.front();
}

INSTANTIATE_TEST_SUITE_P(EffectLevels, StoryRunTest, ::testing::Values(0, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
