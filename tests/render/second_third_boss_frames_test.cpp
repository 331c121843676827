// The bosses of stages 2 and 3 drawn through the game's frame draw: the
// pictures of the second boss's punch pose with a punch in flight and of the
// third boss with its anchors out (the README's screenshots, compared with
// docs/ on llvmpipe), a whole fight of each drawn every frame that plays as
// the same fight never drawn, and the second boss's punch pose drawn and
// undrawn.
//
// The whole fights use the data set's stage files with the forms'
// durabilities an eighth of their own; the pictures and the pose take them
// whole, so form 1 lives to its punches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene.h"
#include "assets/release.h"
#include "boss/boss_flow.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "boss/rocket_punch.h"
#include "lume-data/enemy_data.h"
#include "overlay/boss_views.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "render/render_fixture.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/picture_fixtures.h"
#include "support/stage_boss_fight.h"

namespace {
namespace gfx = platform::gfx;

BossBase* StageBoss() {
  TaskList* list = BossListOfStage(StageNumber);
  return list == nullptr || list->Empty() ? nullptr : static_cast<BossBase*>(list->First());
}

class StageBossFrames : public DrawnBossFight {
 protected:
  void Begin(int stage, int difficulty, float weaker) {
    StageRunSpec spec;
    spec.stage = stage;
    spec.difficulty = difficulty;
    spec.heroine = kVeskara;
    spec.startAtBoss = true;
    spec.gameSeed = 2902;
    StartStage(spec, WeakerForms(MakeStageEnemyRecords(stage, difficulty), stage, {5, 6, 7}, weaker));
  }
  uint64_t Play() {
    StageBossFightKeys(runner_->Keys());
    ThePlayer.hp = 1e9f;
    return runner_->Frame();
  }
};

// Bright pixels in a 120 px square around (x, y): something is drawn there.
int BrightAround(const gfx::Image& image, float x, float y) {
  const int cx = std::clamp(static_cast<int>(x), 60, 580);
  const int cy = std::clamp(static_cast<int>(y), 60, 420);
  int bright = 0;
  for (int dy = -60; dy <= 60; dy += 6) {
    for (int dx = -60; dx <= 60; dx += 6) {
      const uint32_t p = render_test::PixelAt(image, cx + dx, cy + dy);
      bright += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) > 450 ? 1 : 0;
    }
  }
  return bright;
}

TEST_F(StageBossFrames, TheSecondBossInItsPunchPoseWithAPunchInFlight) {
  Begin(2, 3, 1.0f);
  bool shown = false;
  for (int frame = 0; frame < 6000 && !shown && SceneId != kSceneStageResult; ++frame) {
    Play();
    auto* boss = static_cast<SecondBoss*>(StageBoss());
    if (boss == nullptr || boss->punchPose == 0 || RocketPunchList->Empty()) continue;
    const auto* punch = static_cast<const RocketPunch*>(RocketPunchList->First());
    if (punch->age != 45) continue;
    const gfx::Image image = Draw();
    CheckPicture(image, "boss2_punch");
    EXPECT_GT(BrightAround(image, boss->x, boss->y), 10) << "the boss's pose";
    EXPECT_GT(BrightAround(image, punch->x, punch->y), 3) << "the fist";
    shown = true;
  }
  EXPECT_TRUE(shown);
}

TEST_F(StageBossFrames, TheThirdBossWithItsAnchorsOut) {
  Begin(3, 3, 1.0f);
  bool shown = false;
  for (int frame = 0; frame < 6000 && !shown && SceneId != kSceneStageResult; ++frame) {
    Play();
    auto* boss = static_cast<ThirdBoss*>(StageBoss());
    if (boss == nullptr || boss->bossPhase != 1 || boss->pose != ThirdBoss::kAttack || AnchorList->Empty()) continue;
    bool anchorShown = false;
    for (Task* t = AnchorList->First(); t != nullptr; t = AnchorList->After(t)) {
      const auto* anchor = static_cast<const EnemyTask*>(t);
      anchorShown = anchorShown || (anchor->x > 80.0f && anchor->x < 560.0f && anchor->y > 80.0f && anchor->y < 400.0f);
    }
    if (!anchorShown) continue;
    const gfx::Image image = Draw();
    CheckPicture(image, "boss3_anchors");
    EXPECT_GT(BrightAround(image, boss->x, boss->y), 10) << "the boss's attack pose";
    shown = true;
  }
  EXPECT_TRUE(shown);
}

class WholeFights : public StageBossFrames, public ::testing::WithParamInterface<int> {};

TEST_P(WholeFights, AFightDrawnEveryFrameEndsAsTheSameFightNeverDrawn) {
  const int stage = GetParam();
  const FightRuns runs = FightDrawnAndUndrawn([&] { Begin(stage, 1, 8.0f); }, [this] { return Play(); }, 8000);
  ASSERT_TRUE(runs.ended) << "the fight ends within " << runs.undrawn.size() << " frames";
  EXPECT_EQ(FirstDifference(runs.drawn, runs.undrawn), -1) << "the first frame that differs";
  EXPECT_EQ(SceneId, kSceneStageResult);
}

INSTANTIATE_TEST_SUITE_P(StagesTwoAndThree, WholeFights, ::testing::Values(2, 3));

TEST_F(StageBossFrames, ThePunchPosePlaysTheSameDrawnAndUndrawn) {
  // Undrawn to the first pose's start, and on through it.
  Begin(2, 2, 1.0f);
  std::vector<uint64_t> undrawn;
  size_t poseStart = 0;
  int poseFrames = 0;
  while (undrawn.size() < 8000 && poseFrames < 230) {
    undrawn.push_back(Play());
    const auto* boss = static_cast<const SecondBoss*>(StageBoss());
    if (boss != nullptr && boss->punchPose != 0 && poseStart == 0) poseStart = undrawn.size();
    if (poseStart != 0) ++poseFrames;
  }
  ASSERT_NE(poseStart, 0u) << "a punch pose within " << undrawn.size() << " frames";
  ReleaseStageResources();

  Begin(2, 2, 1.0f);
  const size_t from = poseStart > 10 ? poseStart - 10 : 0;
  const size_t to = kDrawEveryFrame ? undrawn.size() : from + kSanitizerFrames;
  std::vector<uint64_t> drawn;
  bool ended = false;
  while (drawn.size() < undrawn.size()) {
    drawn.push_back(Play());
    if (drawn.size() > from && drawn.size() <= to) DrawFrame();
    const auto* boss = static_cast<const SecondBoss*>(StageBoss());
    ended = ended || (drawn.size() > poseStart && boss != nullptr && boss->punchPose == 0);
  }
  EXPECT_TRUE(ended) << "the pose ended (at 200, or by a returned punch)";
  EXPECT_EQ(FirstDifference(drawn, undrawn), -1) << "the first frame that differs";
}
}  // namespace
