// Routes through the front end of the real game, headless, by scripted keys:
// from the logo (skipped with Z) and the title into the menu, to each row's
// target scene, entered on the frame its clock gives, at effect level 0
// (through the page-turn transition) and 3 (directly). Presses that come too
// early are ignored: in the menu before its frame 46, in a sub-menu until its
// fade has passed 45.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/scene.h"
#include "frontend/menu_state.h"
#include "input/key_maps.h"
#include "records/minor_arcana.h"
#include "records/replay.h"
#include "save/saved_values.h"
#include "stage/stage_state.h"
#include "support/front_end_game.h"
#include "support/replay_files.h"

namespace {
// Z on the logo jumps to the title's idle frame; Z there starts its 50-frame
// exit, and the menu is entered in frame 59 with its clock at 1 after it.
constexpr int kSkipLogo = 1;
constexpr int kLeaveTitle = 9;
constexpr int kMenuEntered = 59;
constexpr int kTooEarly = kMenuEntered + 45;       // the menu's clock reads 45
constexpr int kChoose = kTooEarly + 8;             // 53: taken
constexpr int kSubTooEarly = kChoose + 38;         // the sub-menu's fade reads 38
constexpr int kSubChoose = kSubTooEarly + 8;       // 46: taken
constexpr int kActs = 20;                          // a choice acts 20 frames later
constexpr int kTransitionFrames = 130;             // peel and fade, the target entered in the 131st

struct Route {
  const char* label;
  void (*given)();
  std::vector<std::pair<int, uint8_t>> keys;  // frame, key
  int target;
  int actsOn;  // the frame on which the menu's clock acts
  bool direct; // entered without a transition at every effect level
  bool (*also)();
};

void PracticeOpen() {
  HighestStage = 3;
  PracticeUnlocked = 1;
}

void ReplayFileSaved() { WriteTestReplay({.name = "VES"}); }

using K = std::vector<std::pair<int, uint8_t>>;
const K kToMenu = {{kSkipLogo, dik::kZ}, {kLeaveTitle, dik::kZ}};
K With(const K& more) {
  K keys = kToMenu;
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}
K Downs(int count, int from, const K& then) {
  K keys;
  for (int k = 0; k < count; ++k) keys.emplace_back(from + 8 * k, dik::kDown);
  keys.insert(keys.end(), then.begin(), then.end());
  return With(keys);
}
const K kMainChoice = {{kTooEarly, dik::kZ}, {kChoose, dik::kZ}};
K SubChoice(int downs) {
  K keys = {{kChoose, dik::kZ}};
  for (int k = 0; k < downs; ++k) keys.emplace_back(kChoose + 14 + 8 * k, dik::kDown);
  keys.emplace_back(kSubTooEarly, dik::kZ);
  keys.emplace_back(kSubChoose, dik::kZ);
  return keys;
}

const Route kRoutes[] = {
    {"story", nullptr, With(kMainChoice), kSceneCharacterSelect, kChoose + kActs, false,
     [] { return NovelScenesOff == 0 && PracticeMode == 0; }},
    {"without novels", nullptr, Downs(1, 64, kMainChoice), kSceneCharacterSelect, kChoose + kActs, false,
     [] { return NovelScenesOff == 1 && StageNumber == 1 && PracticeMode == 0; }},
    {"configuration", nullptr, Downs(3, 64, kMainChoice), kSceneConfig, kChoose + kActs, false,
     [] { return SceneCursor == 2; }},
    {"practice stage 3", PracticeOpen, Downs(2, 64, SubChoice(2)), kSceneCharacterSelect,
     kSubChoose + kActs, false, [] { return NovelScenesOff == 1 && PracticeMode == 1 && StageNumber == 3; }},
    {"locked practice gives the extras: gallery", nullptr, Downs(2, 64, SubChoice(0)), kSceneGallery,
     kSubChoose + kActs, false, [] { return SceneMode == 0; }},
    {"replay select", ReplayFileSaved, Downs(2, 64, SubChoice(1)), kSceneReplaySelect, kSubChoose + kActs, false,
     [] { return GameReplay.headerCount == 1; }},
    {"ranking past the empty replay row", nullptr, Downs(2, 64, SubChoice(1)), kSceneRankingView,
     kSubChoose + kActs, false, nullptr},
    {"quit", nullptr, Downs(4, 64, kMainChoice), kSceneQuit, kChoose + kActs, true, nullptr},
};

class FrontEndRoutes : public testing::TestWithParam<int> {};

TEST_P(FrontEndRoutes, EachRowReachesItsSceneOnItsFrame) {
  const int level = GetParam();
  FrontEndGame game(level);
  ASSERT_TRUE(game.Start());
  game.SetDrawing(false);
  bool first = true;
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(std::string(route.label) + " at effect level " + std::to_string(level));
    if (!first) game.Restart();
    first = false;
    HighestStage = 0;
    PracticeUnlocked = 0;
    std::filesystem::remove_all("Replay");
    if (route.given != nullptr) route.given();
    std::map<int, uint8_t> keys(route.keys.begin(), route.keys.end());
    const int expected = route.actsOn + (level == 3 || route.direct ? 0 : kTransitionFrames);
    int entered = -1;
    for (int frame = 1; frame <= expected + 2 && entered < 0; ++frame) {
      const auto key = keys.find(frame);
      game.Frame(key != keys.end() ? key->second : 0);
      if (frame == kMenuEntered) {
        EXPECT_EQ(SceneId, kSceneTitleMenu) << "the menu on its frame";
      }
      if (SceneId == route.target) entered = frame;
    }
    EXPECT_EQ(entered, expected);
    if (route.also != nullptr) {
      EXPECT_TRUE(route.also());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ByEffectLevel, FrontEndRoutes, testing::Values(0, 3),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
