// Drawing the front end changes nothing: one scripted run of the real game
// from the logo through the title, the menu, the heroine, card position and
// difficulty choice and the stage title into stage play, traced frame by
// frame (every front-end clock and machine, the wheel's corners, the
// transition's phase, the effect generator and the state hash), is the same
// drawn every frame, never drawn, and drawn only while a transition runs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/scene.h"
#include "app/transition_state.h"
#include "frontend/menu_state.h"
#include "input/key_maps.h"
#include "math/random.h"
#include "render/render_device.h"
#include "stage/state_hash.h"
#include "support/front_end_game.h"

namespace {

constexpr int kValues = 15;
constexpr int kFloats = 2 + 24;

// The front end's values; in stage play also the play state's hash (in the
// front end it would hash what the last run's play left in the lists).
struct TraceRow {
  int values[kValues];
  float floats[kFloats];
  uint64_t hash;

  bool operator==(const TraceRow& o) const {
    return std::memcmp(values, o.values, sizeof values) == 0 && std::memcmp(floats, o.floats, sizeof floats) == 0 &&
           hash == o.hash;
  }
};

TraceRow Trace() {
  TraceRow row{{SceneId, SceneFrame, SceneTimer, SceneCursor, SceneMode, SceneSubState, SceneSubParam,
                DifficultySelectState, LogoStep, PressStartPulse, PressStartPulseStep, TitleVoiceSpeaker,
                TransitionState.Phase, TransitionState.Counter, EffectRandom.Index()},
               {MenuAnimation, TitleEffectAngle},
               SceneId == kSceneStagePlay ? StateHash() : 0};
  std::memcpy(row.floats + 2, SelectPictureCorners, sizeof SelectPictureCorners);
  return row;
}

// The player's keys, by what is on screen: each press waits for its moment
// and for the eight frames in which the menus take no second key.
class Player {
 public:
  uint8_t KeyFor(int frame) {
    if (step_ >= std::size(kSteps) || frame - lastPress_ < 8) return 0;
    const Step& step = kSteps[step_];
    if (!step.ready()) return 0;
    ++step_;
    lastPress_ = frame;
    return step.key;
  }
  bool Done() const { return step_ >= std::size(kSteps); }
  size_t Steps() const { return step_; }

 private:
  struct Step {
    bool (*ready)();
    uint8_t key;
  };
  static constexpr Step kSteps[] = {
      {[] { return SceneId == kSceneLogo && SceneFrame == 40; }, dik::kX},  // skips to the end of the intro
      {[] { return SceneId == kSceneTitle && SceneFrame == 300; }, dik::kZ},
      {[] { return SceneId == kSceneTitleMenu && SceneFrame >= 10; }, dik::kDown},  // the run without novels
      {[] { return SceneId == kSceneTitleMenu && SceneFrame >= 46; }, dik::kZ},
      {[] { return SceneId == kSceneCharacterSelect && SceneSubState == 3; }, dik::kRight},
      {[] { return SceneId == kSceneCharacterSelect && SceneSubState == 3; }, dik::kZ},
      {[] { return SceneId == kSceneCharacterSelect2; }, dik::kLeft},
      {[] { return SceneId == kSceneCharacterSelect2; }, dik::kZ},
      {[] { return SceneId == kSceneDifficultySelect && DifficultySelectState == 3; }, dik::kDown},
      {[] { return SceneId == kSceneDifficultySelect && DifficultySelectState == 3; }, dik::kZ},
  };
  size_t step_ = 0;
  int lastPress_ = -100;
};

constexpr int kPlayFrames = 60;
constexpr int kFrameLimit = 3000;
// Under the sanitizers the software rasteriser takes a good part of a second a
// frame: there the drawn run draws every 25th frame and the run drawn in the
// transitions is left out. That build looks for memory faults in the draws,
// the plain build for the determinism.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDrawEvery = 25;
constexpr bool kDrawTransitionsAlone = false;
#else
constexpr int kDrawEvery = 1;
constexpr bool kDrawTransitionsAlone = true;
#endif

enum class Drawn { EveryFrame, Never, InTransitions };

std::vector<TraceRow> TraceRun(FrontEndGame& game, Drawn drawn) {
  std::vector<TraceRow> trace;
  Player player;
  int played = 0;
  for (int frame = 1; frame <= kFrameLimit && played < kPlayFrames; ++frame) {
    game.SetDrawing((drawn == Drawn::EveryFrame && frame % kDrawEvery == 0) ||
                    (drawn == Drawn::InTransitions && SceneId == kSceneTransition));
    game.Frame(player.KeyFor(frame));
    trace.push_back(Trace());
    if (player.Done() && SceneId == kSceneStagePlay) ++played;
  }
  EXPECT_EQ(played, kPlayFrames) << "the run reached stage play; it stands in scene " << SceneId << " at frame "
                                 << SceneFrame << " (state " << int{SceneSubState} << ", " << DifficultySelectState
                                 << ") after " << player.Steps() << " presses";
  return trace;
}

int FirstDifference(const std::vector<TraceRow>& a, const std::vector<TraceRow>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (!(a[i] == b[i])) {
      for (int k = 0; k < kValues; ++k) {
        if (a[i].values[k] != b[i].values[k]) ADD_FAILURE() << "value " << k << ": " << a[i].values[k] << " vs " << b[i].values[k];
      }
      for (int k = 0; k < kFloats; ++k) {
        if (a[i].floats[k] != b[i].floats[k]) ADD_FAILURE() << "float " << k << ": " << a[i].floats[k] << " vs " << b[i].floats[k];
      }
      return static_cast<int>(i) + 1;
    }
  }
  return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size())) + 1;
}

class FrontEndTrace : public testing::TestWithParam<int> {};

TEST_P(FrontEndTrace, ARunIsTheSameDrawnEveryFrameNeverDrawnAndDrawnOnlyInTransitions) {
  const int level = GetParam();
  FrontEndGame game(level);
  ASSERT_TRUE(game.Start());
  if (RenderDevice == nullptr) GTEST_SKIP() << "no drawing device here";
  const std::vector<TraceRow> drawn = TraceRun(game, Drawn::EveryFrame);
  ASSERT_FALSE(HasFailure());
  std::vector<Drawn> others = {Drawn::Never};
  // At effect level 0 the run goes through three page turns, whose clock is their draw.
  if (level == 0 && kDrawTransitionsAlone) others.push_back(Drawn::InTransitions);
  for (Drawn other : others) {
    game.Restart();
    const std::vector<TraceRow> trace = TraceRun(game, other);
    EXPECT_EQ(FirstDifference(drawn, trace), -1)
        << (other == Drawn::Never ? "never drawn" : "drawn in transitions") << ": the first frame that differs";
  }
}

INSTANTIATE_TEST_SUITE_P(ByEffectLevel, FrontEndTrace, testing::Values(0, 3),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
