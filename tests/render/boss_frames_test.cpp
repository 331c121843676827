// The stage-1 boss fight drawn through the game's frame draw: the pictures
// of a named attack's cut-in and of the defeat (the README's screenshots,
// compared with docs/ on llvmpipe), a whole fight drawn every frame that
// plays as the same fight never drawn, and a 200-frame pause in the middle
// of a sword swing, drawn and undrawn, that leaves the fight where it would
// have been without it.
//
// The fights use the data set's stage-1 file with the boss's durabilities a
// quarter of their own (the whole fight an eighth), so a fight is short; for
// the pictures and the pause the scripted heroine holds her fire until the
// boss has swung its sword once, so the fight runs through its whole cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scene.h"
#include "assets/release.h"
#include "boss/boss_flow.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "input/key_maps.h"
#include "lume-data/enemy_data.h"
#include "math/random.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "render/render_fixture.h"
#include "stage/stage_state.h"
#include "stage/state_hash.h"
#include "stage/task_lists.h"
#include "support/boss_fight.h"
#include "support/picture_fixtures.h"

namespace {
namespace gfx = platform::gfx;

Boss* FirstBoss() { return BossList == nullptr || BossList->Empty() ? nullptr : static_cast<Boss*>(BossList->First()); }

class BossFrames : public DrawnBossFight {
 protected:
  // `holdFire`: she holds her fire until the boss has swung its sword once;
  // the forms' durabilities divided by `weaker`.
  void Begin(int difficulty = 1, bool holdFire = true, float weaker = 4.0f) {
    StageRunSpec spec;
    spec.stage = 1;
    spec.difficulty = difficulty;
    spec.heroine = kVeskara;
    spec.startAtBoss = true;
    spec.gameSeed = 2101;
    StartStage(spec, WeakerForms(MakeStageEnemyRecords(1, difficulty), 1, {5, 6, 7}, weaker));
    swung_ = !holdFire;
  }
  // One frame of the fight, kept alive; she shoots once the boss has swung.
  // `also` is a key held besides (0 none).
  uint64_t Play(uint8_t also = 0) {
    BossFightKeys(runner_->Keys());
    const Boss* boss = FirstBoss();
    swung_ = swung_ || (boss != nullptr && boss->action == Boss::kSwing);
    if (!swung_) runner_->Keys().Release(dik::kZ);
    if (also != 0) runner_->Keys().Hold(also);
    ThePlayer.hp = 1e9f;
    return runner_->Frame();
  }
  bool swung_ = false;
};

TEST_F(BossFrames, TheCutInOfTheFirstNamedAttackAndTheBosssDefeat) {
  ASSERT_EQ(InstallGameFont(), 1);
  Begin(3);
  int frame = 0;
  int cutInSteps = -1;
  bool cutInShown = false;
  bool defeatShown = false;
  for (; frame < 9000 && SceneId != kSceneStageResult && !defeatShown; ++frame) {
    Play();
    if (cutInSteps < 0 && CutInTimer != 0) cutInSteps = 0;
    if (cutInSteps >= 0 && !cutInShown && ++cutInSteps == 66) {
      // The names at rest and glowing over the field, the portrait at rest.
      const gfx::Image image = Draw();
      CheckPicture(image, "boss_cutin");
      EXPECT_EQ(FirstBoss()->bossPhase, 1);
      cutInShown = true;
    }
    const Boss* boss = FirstBoss();
    if (boss != nullptr && boss->dying != 0 && boss->defeatCountdown == 119) {
      // Blasts over the boss, sparks flying, the field shaking.
      const gfx::Image image = Draw();
      CheckPicture(image, "boss_defeat");
      const QuadPoint& at = boss->hitCentre;
      const int x = std::clamp(static_cast<int>(at.x), 70, 570);
      const int y = std::clamp(static_cast<int>(at.y), 70, 410);
      int bright = 0;
      for (int dy = -60; dy <= 60; dy += 6) {
        for (int dx = -60; dx <= 60; dx += 6) {
          const uint32_t p = render_test::PixelAt(image, x + dx, y + dy);
          bright += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) > 600 ? 1 : 0;
        }
      }
      EXPECT_GT(bright, 10) << "the blasts light the boss's place";
      defeatShown = true;
    }
  }
  EXPECT_TRUE(cutInShown);
  EXPECT_TRUE(defeatShown) << "after " << frame << " frames";
}

TEST_F(BossFrames, AFightDrawnEveryFrameEndsAsTheSameFightNeverDrawn) {
  // Undrawn first, to find the fight's length.
  const FightRuns runs = FightDrawnAndUndrawn([this] { Begin(1, false, 8.0f); }, [this] { return Play(); }, 6000);
  ASSERT_TRUE(runs.ended) << "the fight ends within " << runs.undrawn.size() << " frames";
  EXPECT_EQ(runs.cutIns, 2) << "both named attacks";
  EXPECT_EQ(runs.defeatFrames, 350) << "the whole defeat";
  EXPECT_EQ(FirstDifference(runs.drawn, runs.undrawn), -1) << "the first frame that differs";
  EXPECT_EQ(SceneId, kSceneStageResult);
}

// The boss and what it has made, as one number (for runs whose pause menus
// differ): its record, its cycle, the strikes, the bullets, GameRandom.
uint64_t FightFingerprint() {
  StateHasher h;
  if (const Boss* boss = FirstBoss()) {
    for (float v : {boss->x, boss->y, boss->record->durability, boss->phaseTime}) h.Float(v);
    for (int v : {boss->bossPhase, boss->phase, boss->phaseFrame, int{boss->action}, int{boss->animCounter},
                  boss->actionFrame, boss->lmdCounter}) {
      h.Int(v);
    }
  }
  for (TaskList* list : {LMDList, EBulletTypeAList, EBulletTypeBList, EBulletTypeCList, EBulletTypeEList}) {
    for (Task* t = list->First(); t != nullptr; t = list->After(t)) {
      h.Float(static_cast<Move*>(t)->x);
      h.Float(static_cast<Move*>(t)->y);
    }
  }
  for (int timer : BossPhaseTimers) h.Int(timer);
  h.Bytes(GameRandom.State().data(), GameRandom.State().size() * sizeof(uint32_t));
  h.Int(GameRandom.Index());
  h.Float(ThePlayer.position->x);
  h.Float(ThePlayer.position->y);
  return h.Value();
}

class SwordSwingPause : public BossFrames {
 protected:
  // A fight to the middle of the boss's first sword swing, then (with
  // `pause`) 200 frames paused, then `after` frames; the fingerprints of the
  // frames in which the fight ran, and (with `hashes`) every frame's state hash.
  std::vector<uint64_t> Fight(bool pause, bool draw, int after, std::vector<uint64_t>* hashes) {
    Begin();
    std::vector<uint64_t> ran;
    const auto keep = [&](uint64_t hash) {
      if (hashes != nullptr) hashes->push_back(hash);
    };
    const auto step = [&](uint8_t also) {
      keep(Play(also));
      ran.push_back(FightFingerprint());
    };
    int frames = 0;
    while (frames < 6000 && !(FirstBoss() != nullptr && FirstBoss()->action == Boss::kSwing &&
                              FirstBoss()->animCounter == 20)) {
      step(0);
      ++frames;
    }
    EXPECT_EQ(FirstBoss()->action, Boss::kSwing) << "a swing within " << frames << " frames";
    if (pause) {
      const int8_t counter = FirstBoss()->animCounter;
      // F pauses; 200 frames with nothing held; F again resumes, and that frame is the fight's next.
      runner_->Keys().ReleaseAll();
      runner_->Keys().Hold(dik::kF);
      keep(runner_->Frame());
      EXPECT_EQ(Paused, 1);
      for (int i = 0; i < 200; ++i) {
        runner_->Keys().ReleaseAll();
        keep(runner_->Frame());
        if (draw && (kDrawEveryFrame || i >= 200 - kSanitizerFrames / 2)) DrawFrame();
        EXPECT_EQ(FirstBoss()->animCounter, counter) << "paused frame " << i;
        EXPECT_EQ(FirstBoss()->action, Boss::kSwing) << "paused frame " << i;
      }
      step(dik::kF);
      EXPECT_EQ(Paused, 0);
      after -= 1;
    }
    for (int i = 0; i < after; ++i) {
      step(0);
      if (draw && (kDrawEveryFrame || i < kSanitizerFrames / 2)) DrawFrame();
    }
    return ran;
  }
};

TEST_F(SwordSwingPause, APauseInTheMiddleOfASwingEndsInTheSameStateDrawnOrNot) {
  const std::vector<uint64_t> reference = Fight(false, false, 150, nullptr);
  ReleaseStageResources();
  std::vector<uint64_t> drawnHashes;
  const std::vector<uint64_t> drawn = Fight(true, true, 150, &drawnHashes);
  ReleaseStageResources();
  std::vector<uint64_t> undrawnHashes;
  const std::vector<uint64_t> undrawn = Fight(true, false, 150, &undrawnHashes);
  EXPECT_EQ(drawnHashes, undrawnHashes) << "drawn and undrawn, the paused run is one run";
  ASSERT_EQ(drawn.size(), reference.size());
  EXPECT_EQ(FirstDifference(drawn, reference), -1)
      << "the first fight frame that differs from the run without the pause";
  EXPECT_TRUE(FirstBoss() != nullptr && FirstBoss()->phase != 3) << "the swing ended and the fight went on";
}
}  // namespace
