// The stage-5 boss fight drawn through the game's frame draw: the eclipse
// of its first named attack (the README's screenshot, compared with docs/
// on llvmpipe: the body's silhouette filled with the shifted water and walls
// behind it, the body fading out over it), and a whole fight drawn every
// frame that plays as the same fight never drawn.
//
// The fights use the data set's stage-5 file with the boss's durabilities
// divided, so a fight is short.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/scene.h"
#include "boss/boss_flow.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "input/key_maps.h"
#include "lume-data/enemy_data.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "render/render_fixture.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/fifth_boss_fight.h"
#include "support/picture_fixtures.h"

namespace {
namespace gfx = platform::gfx;

class FifthBossFrames : public DrawnBossFight {
 protected:
  void Begin(int difficulty, float weaker) {
    StageRunSpec spec;
    spec.stage = 5;
    spec.difficulty = difficulty;
    spec.heroine = kLapis;
    spec.startAtBoss = true;
    spec.gameSeed = 5151;
    StartStage(spec, WeakerForms(MakeStageEnemyRecords(5, difficulty), 5, {5, 6, 7, 8}, weaker));
  }
  uint64_t Play() {
    FifthBossFightKeys(runner_->Keys());
    ThePlayer.hp = 1e9f;
    return runner_->Frame();
  }
};

TEST_F(FifthBossFrames, TheEclipseOfTheFirstNamedAttack) {
  Begin(1, 1.0f);
  bool shown = false;
  for (int frame = 0; frame < 6000 && !shown; ++frame) {
    const FifthBoss* boss = FirstFifthBoss();
    // She holds her fire at the station, so her shots' sparks leave the boss's place clear.
    const bool hold = boss != nullptr && boss->bossPhase == 1 && boss->phase == 3;
    FifthBossFightKeys(runner_->Keys());
    if (hold) runner_->Keys().Release(dik::kZ);
    ThePlayer.hp = 1e9f;
    runner_->Frame();
    boss = FirstFifthBoss();
    // Closed, at its station: the body faded out, its silhouette 4 px off the background behind it.
    if (boss != nullptr && boss->bossPhase == 1 && boss->phase == 3 && boss->phaseFrame == 40 &&
        boss->eclipseForm == 1) {
      const gfx::Image image = Draw();
      CheckPicture(image, "fifth_boss_eclipse");
      EXPECT_EQ(static_cast<uint32_t>(boss->record->colour) >> 24, 0u) << "the body has faded out";
      // The silhouette is the background shifted by the eclipse's size: a
      // larger shift changes the picture inside the boss's quad (far more than
      // a second draw of the same frame does, whose sparks move on).
      auto* eclipse = FirstFifthBoss();
      const float size = eclipse->eclipseSize;
      const gfx::Image again = Draw();
      eclipse->eclipseSize = 40.0f;
      const gfx::Image shifted = Draw();
      eclipse->eclipseSize = size;
      const QuadPoint* q = eclipse->drawQuad.points;
      const auto changedInside = [&](const gfx::Image& other) {
        int n = 0;
        for (int y = static_cast<int>(q[0].y); y <= static_cast<int>(q[2].y); ++y) {
          for (int x = static_cast<int>(q[0].x); x <= static_cast<int>(q[1].x); ++x) {
            if (x < 0 || y < 0 || x >= 640 || y >= 480) continue;
            n += render_test::PixelAt(image, x, y) != render_test::PixelAt(other, x, y) ? 1 : 0;
          }
        }
        return n;
      };
      EXPECT_GT(changedInside(shifted), changedInside(again) + 500) << "the silhouette moved";
      shown = true;
    }
  }
  EXPECT_TRUE(shown);
}

TEST_F(FifthBossFrames, AFightDrawnEveryFrameEndsAsTheSameFightNeverDrawn) {
  // Undrawn first, to find the fight's length.
  int eclipseFrames = 0;
  const FightRuns runs = FightDrawnAndUndrawn([this] { Begin(3, 6.0f); }, [this] { return Play(); }, 8000, [&] {
    const FifthBoss* boss = FirstFifthBoss();
    eclipseFrames += boss != nullptr && boss->eclipseForm != 0 ? 1 : 0;
  });
  ASSERT_TRUE(runs.ended) << "the fight ends within " << runs.undrawn.size() << " frames";
  EXPECT_EQ(runs.cutIns, 3) << "the three named attacks";
  EXPECT_GT(eclipseFrames, 0);
  EXPECT_EQ(FirstDifference(runs.drawn, runs.undrawn), -1) << "the first frame that differs";
  EXPECT_EQ(SceneId, kSceneStageResult);
}
}  // namespace
