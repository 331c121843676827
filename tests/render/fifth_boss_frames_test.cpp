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
#include "render/play_field_fixture.h"
#include "render/render_fixture.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/fifth_boss_fight.h"

namespace {
using play_field::CheckOrSave;
namespace gfx = platform::gfx;

// Under the sanitizers the software rasteriser takes about a third of a
// second a frame: there only the last 90 frames of a whole fight are drawn.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kDrawAll = false;
#else
constexpr bool kDrawAll = true;
#endif
constexpr int kSanitizerFrames = 90;

class FifthBossFrames : public play_field::PlayFieldTest {
 protected:
  void Begin(int difficulty, float weaker) {
    std::vector<Enemy> table = MakeStageEnemyRecords(5, difficulty);
    for (size_t t = 5; t <= 8; ++t) table[table.size() - 20 + t].durability /= weaker;
    StageRunSpec spec;
    spec.stage = 5;
    spec.difficulty = difficulty;
    spec.heroine = kLapis;
    spec.startAtBoss = true;
    spec.gameSeed = 5151;
    runner_->Start(spec, table);
    LoadStgTextures();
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
      CheckOrSave(image, "fifth_boss_eclipse.png", [this] { DrawFrame(); });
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
  Begin(3, 6.0f);
  std::vector<uint64_t> undrawn;
  while (undrawn.size() < 8000 && SceneId != kSceneStageResult) undrawn.push_back(Play());
  ASSERT_EQ(SceneId, kSceneStageResult) << "the fight ends within " << undrawn.size() << " frames";
  ReleaseStageResources();

  Begin(3, 6.0f);
  const size_t firstDrawn = kDrawAll ? 0 : undrawn.size() - kSanitizerFrames;
  std::vector<uint64_t> drawn;
  int cutIns = 0;
  int eclipseFrames = 0;
  while (drawn.size() < undrawn.size()) {
    const bool cutIn = CutInTimer != 0;
    drawn.push_back(Play());
    if (drawn.size() > firstDrawn) DrawFrame();
    cutIns += !cutIn && CutInTimer != 0 ? 1 : 0;
    const FifthBoss* boss = FirstFifthBoss();
    eclipseFrames += boss != nullptr && boss->eclipseForm != 0 ? 1 : 0;
  }
  EXPECT_EQ(cutIns, 3) << "the three named attacks";
  EXPECT_GT(eclipseFrames, 0);
  int first = -1;
  for (size_t i = 0; i < drawn.size() && first < 0; ++i) first = drawn[i] != undrawn[i] ? static_cast<int>(i) : -1;
  EXPECT_EQ(first, -1) << "the first frame that differs";
  EXPECT_EQ(SceneId, kSceneStageResult);
}
}  // namespace
