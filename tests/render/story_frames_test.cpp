// The story drawn through the running game's own frame: a page of a stage
// novel (background, stands, window, name plate, text with ruby, click icon)
// and the staff roll's credits, each compared on llvmpipe with the README's
// screenshot (written there instead with LUME_SCREENSHOT_DIR set, as
// conversation.png and staff_roll.png); and a conversation drawn every frame
// ends as the same conversation never drawn, at effect levels 0 and 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/update.h"
#include "assets/loader_threads.h"
#include "input/key_maps.h"
#include "math/random.h"
#include "platform/input.h"
#include "player/player_record.h"
#include "render/render_device.h"
#include "render/render_fixture.h"
#include "save/environment_file.h"
#include "stage/stage_state.h"
#include "stage/state_hash.h"
#include "stage/task_lists.h"
#include "story/letter.h"
#include "story/novel_assets.h"
#include "story/novel_pages.h"
#include "story/novel_script.h"
#include "story/staff_roll.h"
#include "support/headless_game.h"
#include "support/picture_fixtures.h"
#include "support/stage_runner.h"

namespace {
namespace gfx = platform::gfx;
using render_test::Colours;

class StoryFrames : public GamePictures {
 protected:
  HeadlessOptions Options() const override { return SilentOptions(); }
  void SetUp() override {
    GamePictures::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    platform::input::SetScriptedSource(&keys_);
    game_->RunFrames(2);
  }
  void TearDown() override {
    platform::input::SetScriptedSource(nullptr);
    GamePictures::TearDown();
  }

  // Lapis's stage-1 story with its pictures, in the scene before the stage, from page `index`.
  void ShowStageNovel(int index) {
    platform::LockGuard guard(FrameLock);
    StageNumber = 1;
    ThePlayer.heroine = kLapis;
    NovelScenesOff = 0;
    ReleaseStoryPageSets();
    LoadNovelAssets(kSceneDifficultySelect, 1, kLapis);
    ChangeScene(kScenePreStageNovel, 0, 1);
    StartConversation(StageNovelPages);
    if (index > 0) {
      ClearTaskList(LetterList);
      new Letter(&StageNovelPages.pages[index], RenderDevice, StageNovelPages.count, index, -1);
    }
    ArcanaLoaded = 1;  // the stage's own load is not this test's
  }

  ScriptedKeys keys_;
};

TEST_F(StoryFrames, APageOfAConversation) {
  // Page 3: the guide enters from the right and speaks, ruby over both lines.
  ShowStageNovel(2);
  // The page's updates alone (its draws only draw), then one frame as the game draws it.
  for (int frame = 0; frame < 149; ++frame) {
    platform::LockGuard guard(FrameLock);
    UpdateScene();
  }
  game_->RunFrames(1);
  {
    platform::LockGuard guard(FrameLock);
    ASSERT_NE(ShownLetter(), nullptr);
    EXPECT_TRUE(ShownLetter()->Complete());
    EXPECT_EQ(ShownLetter()->typingAllowed, 1) << "the entry is over";
  }
  gfx::Image image;
  ASSERT_TRUE(ReadFramePixels(image));
  EXPECT_GT(Colours(image, 0, 0, 640, 270), 6) << "the background and the stands";
  EXPECT_GT(Colours(image, 80, 320, 560, 420), 3) << "the window with its text";
  ASSERT_EQ(image.width, 640u);
  CheckPicture(image, "conversation");
}

TEST_F(StoryFrames, TheStaffRollsCredits) {
  {
    platform::LockGuard guard(FrameLock);
    NovelScenesOff = 0;
    LoadNovelAssets(kSceneStageResult, 7, kLapis);
    ChangeScene(kSceneStaffRoll, 0, 1);
    StaffRollState = StaffRollFrame = CreditFrame = ClosingPictureFade = 0;
    // The roll's schedule alone up to the cast list, then one frame as the game draws it.
    while (StaffRollState < 3 || CreditFrame < 400) StaffRollStep();
  }
  game_->RunFrames(1);
  {
    platform::LockGuard guard(FrameLock);
    EXPECT_EQ(EndingLetterList->LiveCount(), 9);
  }
  gfx::Image image;
  ASSERT_TRUE(ReadFramePixels(image));
  EXPECT_GT(Colours(image, 130, 150, 560, 440), 3) << "names over the darkened picture";
  ASSERT_EQ(image.width, 640u);
  CheckPicture(image, "staff_roll");
}

// A conversation with every kind of page: fades, flashes, a shake, stands that
// enter, hop and leave. Compared frame by frame: the state hash (which takes
// the Letter and SceneFrame), the shake and the cosmetic generator.
struct ConversationFrame {
  uint64_t hash;
  int shake;
  int effectDraws;
  bool operator==(const ConversationFrame&) const = default;
};

int g_letterDraws = 0;
void CountLetterDraws(const TaskList* list, ListWalk walk) {
  if (list == LetterList && walk == ListWalk::Draw) ++g_letterDraws;
}

class DrawnAndUndrawnTalk : public StoryFrames, public ::testing::WithParamInterface<int> {};

#if defined(__SANITIZE_ADDRESS__)
constexpr int kTalkFrames = 120;  // the software rasteriser is slow under the sanitizers
#else
constexpr int kTalkFrames = 1200;
#endif

TEST_P(DrawnAndUndrawnTalk, AConversationDrawnEveryFrameEndsAsTheSameNeverDrawn) {
  // Stage 3 for Lapis: the talk before the boss (a shake), the interlude
  // (a fade from white, flashes, a fade to white) and her story (a fade from
  // black, the music falling silent, a fade to black), one after the other.
  NovelPageSet* const talks[] = {&BeforeBossPages, &InterludePages, &StageNovelPages};
  auto run = [&](bool drawn) {
    std::vector<ConversationFrame> frames;
    int talk = 0;
    {
      platform::LockGuard guard(FrameLock);
      EffectLevel = GetParam();
      StageNumber = 3;
      ThePlayer.heroine = kLapis;
      ReleaseNovelPageSets();
      LoadNovelAssets(kSceneStageResult, 3, kLapis);
      LoadNovelScript(kScriptBeforeBoss, 3, kLapis);
      ChangeScene(kSceneInterlude, 0, 1);
      EffectRandom.Seed(77);
      StartConversation(*talks[0]);
    }
    for (int frame = 0; frame < kTalkFrames && talk < 3; ++frame) {
      keys_.ReleaseAll();
      if (frame % 25 == 0) keys_.Hold(dik::kZ);
      if (drawn) {
        game_->RunFrames(1);
      } else {
        platform::LockGuard guard(FrameLock);
        UpdateScene();
      }
      platform::LockGuard guard(FrameLock);
      frames.push_back({StateHash(), ShakeOffsetY, EffectRandom.Index()});
      if (ConversationActive == 0 && ++talk < 3) StartConversation(*talks[talk]);
    }
    EXPECT_EQ(SceneId, kSceneInterlude);
    if (kTalkFrames >= 1200) {
      EXPECT_EQ(talk, 3) << "all three conversations were read through";
    }
    return frames;
  };
  SetListDrawObserver(&CountLetterDraws);
  const std::vector<ConversationFrame> drawn = run(true);
  const int drawnWalks = g_letterDraws;
  const std::vector<ConversationFrame> undrawn = run(false);
  SetListDrawObserver(nullptr);
  EXPECT_GE(drawnWalks, static_cast<int>(drawn.size()) - 30) << "the first run drew its pages";
  EXPECT_LE(g_letterDraws - drawnWalks, 3) << "the second drew only the snapshot each conversation's end takes";
  ASSERT_EQ(drawn.size(), undrawn.size());
  EXPECT_EQ(FirstDifference(drawn, undrawn), -1) << "the first frame that differs";
}

INSTANTIATE_TEST_SUITE_P(EffectLevels, DrawnAndUndrawnTalk, ::testing::Values(0, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
