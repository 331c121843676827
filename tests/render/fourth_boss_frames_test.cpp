// The stage-4 boss fight drawn through the game's frame draw: form 3's main
// body with its six translucent clones spreading out over their standing
// white bullets (the README's screenshot, compared with docs/ on llvmpipe),
// and a whole fight drawn every frame that plays as the same fight never
// drawn (the picture's counters and a charge's start with its sound and
// voice move with the gameplay frame, not with the draw).
//
// The fights use the data set's stage-4 file with the main bodies'
// durabilities an eighth of their own for the whole fight, so it is short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/scene.h"
#include "boss/boss_flow.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "enemy/stage_enemy_file.h"
#include "lume-data/enemy_data.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/boss_fight.h"
#include "support/picture_fixtures.h"

namespace {
namespace gfx = platform::gfx;

FourthBoss* MainBody() {
  return FourthBossList == nullptr || FourthBossList->Empty() ? nullptr
                                                              : static_cast<FourthBoss*>(FourthBossList->First());
}

int Clones() {
  int n = 0;
  const FourthBoss* main = MainBody();
  if (main == nullptr || main->bossPhase != 3) return 0;
  for (Task* t = FourthBossList->After(main); t != nullptr; t = FourthBossList->After(t)) ++n;
  return n;
}

class FourthBossFrames : public DrawnBossFight {
 protected:
  // The fight on `difficulty` with the main bodies' durabilities divided by `weaker`.
  void Begin(int difficulty, float weaker) {
    StageRunSpec spec;
    spec.stage = 4;
    spec.difficulty = difficulty;
    spec.heroine = kLapis;
    spec.startAtBoss = true;
    spec.gameSeed = 4104;
    StartStage(spec, WeakerForms(MakeStageEnemyRecords(4, difficulty), 4, {5, 7, 9, 11}, weaker));
  }
  // One frame of the fight, kept alive.
  uint64_t Play() {
    BossFightKeys(runner_->Keys());
    ThePlayer.hp = 1e9f;
    return runner_->Frame();
  }
};

TEST_F(FourthBossFrames, FormThreesClonesSpreadingFromTheMainBody) {
  Begin(3, 1.0f);
  int frame = 0;
  int withClones = 0;
  bool shown = false;
  for (; frame < 12000 && SceneId != kSceneStageResult && !shown; ++frame) {
    Play();
    withClones = Clones() == 6 ? withClones + 1 : 0;
    if (withClones == 45) {
      // The six clones a little way out on their first headings, fading.
      const gfx::Image image = Draw();
      CheckPicture(image, "boss4_clones");
      const FourthBoss* main = MainBody();
      EXPECT_EQ(main->bossPhase, 3);
      for (Task* t = FourthBossList->After(main); t != nullptr; t = FourthBossList->After(t)) {
        const auto* clone = static_cast<const FourthBoss*>(t);
        EXPECT_GT(std::hypot(clone->x - main->x, clone->y - main->y), 80.0f) << "out of the main body";
        EXPECT_LE(static_cast<uint32_t>(clone->record->colour) >> 24, 0x77u) << "translucent";
      }
      shown = true;
    }
  }
  EXPECT_TRUE(shown) << "six clones for 45 frames within " << frame << " frames";
}

TEST_F(FourthBossFrames, AFightDrawnEveryFrameEndsAsTheSameFightNeverDrawn) {
  // Undrawn first, to find the fight's length.
  int mostClones = 0;
  const FightRuns runs = FightDrawnAndUndrawn([this] { Begin(2, 8.0f); }, [this] { return Play(); }, 8000,
                                              [&] { mostClones = std::max(mostClones, Clones()); });
  ASSERT_TRUE(runs.ended) << "the fight ends within " << runs.undrawn.size() << " frames";
  EXPECT_EQ(runs.cutIns, 3) << "the named attacks of forms 1 to 3";
  EXPECT_EQ(mostClones, 6) << "form 3 fought with its clones";
  EXPECT_EQ(runs.defeatFrames, 350) << "the whole defeat";
  EXPECT_EQ(FirstDifference(runs.drawn, runs.undrawn), -1) << "the first frame that differs";
  EXPECT_EQ(SceneId, kSceneStageResult);
}
}  // namespace
