// The final boss drawn through the game's frame draw: the pictures of form
// 2 under its cloak and of form 3 after its transformation (the README's
// screenshots, compared with docs/ on llvmpipe), and a whole fight, from the
// warp to the stage's end, drawn every frame that plays as the same fight
// never drawn.
//
// The fights use the data set's stage-6 file with the forms' durabilities
// cut, so a fight is short; the pictures are taken in an otherwise undrawn
// fight, which plays the same.
#include <gtest/gtest.h>

#include <vector>

#include "app/scene.h"
#include "assets/asset_sets.h"
#include "boss/boss_services.h"
#include "boss/sixth_boss.h"
#include "lume-data/enemy_data.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "render/render_fixture.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/final_boss_fight.h"
#include "support/picture_fixtures.h"

namespace {

class FinalBossFrames : public DrawnBossFight {
 protected:
  // The forms' durabilities divided by `weaker`.
  void Begin(int difficulty, float weaker) {
    const std::vector<Enemy> table = WeakerForms(MakeStageEnemyRecords(6, difficulty), 6, {7, 8, 10, 11}, weaker);
    StageRunSpec spec;
    spec.difficulty = difficulty;
    spec.heroine = kVeskara;
    spec.gameSeed = 3201;
    StartAtFinalBoss(*runner_, spec, &table);
    LoadStgTextures();
  }
  uint64_t Play() {
    FinalBossFightKeys(runner_->Keys());
    ThePlayer.hp = 1e9f;
    return runner_->Frame();
  }
};

// Bright pixels in the box of half size `half` around (x, y).
int BrightAround(const platform::gfx::Image& image, float x, float y, int half) {
  int bright = 0;
  for (int dy = -half; dy <= half; dy += 4) {
    for (int dx = -half; dx <= half; dx += 4) {
      const int px = std::clamp(static_cast<int>(x) + dx, 0, 639);
      const int py = std::clamp(static_cast<int>(y) + dy, 0, 479);
      const uint32_t p = render_test::PixelAt(image, px, py);
      bright += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) > 300 ? 1 : 0;
    }
  }
  return bright;
}

TEST_F(FinalBossFrames, TheCloakOfFormTwoAndTheLastForm) {
  Begin(3, 2.0f);
  int frame = 0;
  bool cloakShown = false;
  bool lastShown = false;
  for (; frame < 30000 && SceneId != kSceneStageResult && !lastShown; ++frame) {
    Play();
    const SixthBoss* boss = FinalBoss();
    if (boss == nullptr) continue;
    if (!cloakShown && boss->bossPhase == 2 && boss->cloakDraw != 0 && boss->cloaking != 0 &&
        boss->cloakShift < 4.0f && CutInTimer == 0) {
      // The body gone, a refracted patch of the background in its outline.
      const platform::gfx::Image image = Draw();
      CheckPicture(image, "final_boss_cloak");
      EXPECT_EQ(static_cast<uint32_t>(boss->record->colour) >> 24, 0u) << "the body has faded out";
      cloakShown = true;
    }
    if (!lastShown && boss->bossPhase == 3 && boss->attackStarted != 0 && CutInTimer == 0 && boss->phase == 1 &&
        boss->phaseFrame == 150) {
      // The transformed body with its lances coming out of their portals.
      const platform::gfx::Image image = Draw();
      CheckPicture(image, "final_boss_last_form");
      EXPECT_GT(BrightAround(image, boss->x, boss->y, 60), 20) << "the body shows";
      EXPECT_FALSE(LanceList->Empty());
      lastShown = true;
    }
  }
  EXPECT_TRUE(cloakShown) << "after " << frame << " frames";
  EXPECT_TRUE(lastShown) << "after " << frame << " frames";
}

TEST_F(FinalBossFrames, AFightDrawnEveryFrameEndsAsTheSameFightNeverDrawn) {
  // Undrawn first, to find the fight's length.
  const FightRuns runs = FightDrawnAndUndrawn([this] { Begin(1, 6.0f); }, [this] { return Play(); }, 20000);
  ASSERT_TRUE(runs.ended) << "the fight ends within " << runs.undrawn.size() << " frames";
  EXPECT_EQ(runs.cutIns, 3) << "three named attacks";
  EXPECT_EQ(FirstDifference(runs.drawn, runs.undrawn), -1) << "the first frame that differs of " << runs.drawn.size();
  EXPECT_EQ(SceneId, kSceneStageResult);
}
}  // namespace
