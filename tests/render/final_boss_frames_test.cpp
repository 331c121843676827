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
#include "render/play_field_fixture.h"
#include "render/render_fixture.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/final_boss_fight.h"

namespace {
using play_field::CheckOrSave;

// Under the sanitizers the software rasteriser takes about a third of a
// second a frame: there only the last 90 frames of a whole fight are drawn.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kDrawAll = false;
#else
constexpr bool kDrawAll = true;
#endif
constexpr int kSanitizerFrames = 90;
constexpr int kFormTemplates[4] = {7, 8, 10, 11};

class FinalBossFrames : public play_field::PlayFieldTest {
 protected:
  // The forms' durabilities divided by `weaker`.
  void Begin(int difficulty, float weaker) {
    std::vector<Enemy> table = MakeStageEnemyRecords(6, difficulty);
    for (int t : kFormTemplates) table[table.size() - 20 + static_cast<size_t>(t)].durability /= weaker;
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
      CheckOrSave(image, "final_boss_cloak.png", [this] { DrawFrame(); });
      EXPECT_EQ(static_cast<uint32_t>(boss->record->colour) >> 24, 0u) << "the body has faded out";
      cloakShown = true;
    }
    if (!lastShown && boss->bossPhase == 3 && boss->attackStarted != 0 && CutInTimer == 0 && boss->phase == 1 &&
        boss->phaseFrame == 150) {
      // The transformed body with its lances coming out of their portals.
      const platform::gfx::Image image = Draw();
      CheckOrSave(image, "final_boss_last_form.png", [this] { DrawFrame(); });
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
  Begin(1, 6.0f);
  std::vector<uint64_t> undrawn;
  while (undrawn.size() < 20000 && SceneId != kSceneStageResult) undrawn.push_back(Play());
  ASSERT_EQ(SceneId, kSceneStageResult) << "the fight ends within " << undrawn.size() << " frames";
  ReleaseStageResources();

  Begin(1, 6.0f);
  const size_t firstDrawn = kDrawAll ? 0 : undrawn.size() - kSanitizerFrames;
  std::vector<uint64_t> drawn;
  int cutIns = 0;
  while (drawn.size() < undrawn.size()) {
    const bool cutIn = CutInTimer != 0;
    drawn.push_back(Play());
    if (drawn.size() > firstDrawn) DrawFrame();
    cutIns += !cutIn && CutInTimer != 0 ? 1 : 0;
  }
  EXPECT_EQ(cutIns, 3) << "three named attacks";
  int first = -1;
  for (size_t i = 0; i < drawn.size() && first < 0; ++i) first = drawn[i] != undrawn[i] ? static_cast<int>(i) : -1;
  EXPECT_EQ(first, -1) << "the first frame that differs of " << drawn.size();
  EXPECT_EQ(SceneId, kSceneStageResult);
}
}  // namespace
