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
#include "render/play_field_fixture.h"
#include "render/render_fixture.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/boss_fight.h"

namespace {
using play_field::CheckOrSave;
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

// Under the sanitizers the software rasteriser takes about a third of a
// second a frame: there only the last 90 frames of a whole fight are drawn.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kDrawAll = false;
#else
constexpr bool kDrawAll = true;
#endif
constexpr int kSanitizerFrames = 90;

class FourthBossFrames : public play_field::PlayFieldTest {
 protected:
  // The fight on `difficulty` with the main bodies' durabilities divided by `weaker`.
  void Begin(int difficulty, float weaker) {
    std::vector<Enemy> table = MakeStageEnemyRecords(4, difficulty);
    const size_t first = table.size() - static_cast<size_t>(StageTemplateCount(4));
    for (size_t t : {5, 7, 9, 11}) table[first + t].durability /= weaker;
    StageRunSpec spec;
    spec.stage = 4;
    spec.difficulty = difficulty;
    spec.heroine = kLapis;
    spec.startAtBoss = true;
    spec.gameSeed = 4104;
    runner_->Start(spec, table);
    LoadStgTextures();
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
      CheckOrSave(image, "boss4_clones.png", [this] { DrawFrame(); });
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
  Begin(2, 8.0f);
  std::vector<uint64_t> undrawn;
  while (undrawn.size() < 8000 && SceneId != kSceneStageResult) undrawn.push_back(Play());
  ASSERT_EQ(SceneId, kSceneStageResult) << "the fight ends within " << undrawn.size() << " frames";
  ReleaseStageResources();

  Begin(2, 8.0f);
  const size_t firstDrawn = kDrawAll ? 0 : undrawn.size() - kSanitizerFrames;
  std::vector<uint64_t> drawn;
  int cutIns = 0;
  int defeatFrames = 0;
  int mostClones = 0;
  while (drawn.size() < undrawn.size()) {
    const bool cutIn = CutInTimer != 0;
    drawn.push_back(Play());
    if (drawn.size() > firstDrawn) DrawFrame();
    cutIns += !cutIn && CutInTimer != 0 ? 1 : 0;
    defeatFrames += BossDefeated != 0 ? 1 : 0;
    mostClones = std::max(mostClones, Clones());
  }
  EXPECT_EQ(cutIns, 3) << "the named attacks of forms 1 to 3";
  EXPECT_EQ(mostClones, 6) << "form 3 fought with its clones";
  EXPECT_EQ(defeatFrames, 350) << "the whole defeat";
  int first = -1;
  for (size_t i = 0; i < drawn.size() && first < 0; ++i) first = drawn[i] != undrawn[i] ? static_cast<int>(i) : -1;
  EXPECT_EQ(first, -1) << "the first frame that differs";
  EXPECT_EQ(SceneId, kSceneStageResult);
}
}  // namespace
