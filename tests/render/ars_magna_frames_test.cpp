// Each of the six Ars Magna attacks in a scripted run with the data set's
// pictures: the heroine keeps her post, shoots and casts her Ars Magna among
// tough enemies and standing bullets. Played undrawn (recording its input),
// drawn and then played back from the recorded input, the three runs give
// the same state hash in every frame: the launch and the attacks change
// state only in their steps and updates, and replay exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "assets/release.h"
#include "enemy/enemy_task.h"
#include "enemy/pattern_bullets.h"
#include "input/key_maps.h"
#include "player/ars_magna.h"
#include "player/player_record.h"
#include "records/replay.h"
#include "render/render_fixture.h"
#include "stage/ars_magna_state.h"
#include "stage/beat.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/picture_fixtures.h"

namespace {
using render_test::PixelAt;

struct AttackRun {
  const char* name;
  int stage;
  int heroine;
  int card;
  int frames;
};
void PrintTo(const AttackRun& run, std::ostream* out) { *out << run.name; }

constexpr AttackRun kRuns[] = {
    {"VeskaraCorrect", 1, kVeskara, kCorrect, 420}, {"VeskaraReverse", 3, kVeskara, kReverse, 280},
    {"LapisCorrect", 2, kLapis, kCorrect, 420},     {"LapisReverse", 6, kLapis, kReverse, 560},
    {"ThorezCorrect", 4, kThorez, kCorrect, 300},   {"ThorezReverse", 1, kThorez, kReverse, 300},
};

constexpr int kCastFrame = 75;         // after the heroine's entry
constexpr int kSecondCastFrame = 300;  // Lapis reverse: a second use, with one spirit present

// Tough enemies in front of the heroine's post, a third of them charging.
std::vector<Enemy> Posts(int stage) {
  std::vector<Enemy> posts;
  for (int i = 0; i < 9; ++i) {
    Enemy e = MakeEnemyRecord(i % 2, 20 + 5 * i, 280.0f + 40.0f * static_cast<float>(i % 3),
                              180.0f + 60.0f * static_cast<float>(i / 3));
    e.durability = 1.0e7f;
    e.arsMagnaDefence = 100;
    e.normalFarDefence = 5;
    e.colour = static_cast<int32_t>(0xFFFFFFFFu);
    for (EnemyPhase& phase : e.phases) {
      phase.moveKind[0] = 2;
      phase.moveKind[1] = 2;
    }
    if (i % 3 == 1) e.phases[0].charge = 1;
    posts.push_back(e);
  }
  return MakeStageTable(stage, posts);
}

// The heroine holds her post at (200, 240) and shoots; she casts at the cast frames.
void Script(int frame, ScriptedKeys& keys) {
  keys.ReleaseAll();
  keys.Hold(dik::kZ);
  if (frame == kCastFrame || frame == kSecondCastFrame) keys.Hold(dik::kV);
  const QuadPoint& ship = *ThePlayer.position;
  if (ship.x < 195.0f) keys.Hold(dik::kRight);
  if (ship.x > 205.0f) keys.Hold(dik::kLeft);
  if (ship.y < 235.0f) keys.Hold(dik::kDown);
  if (ship.y > 245.0f) keys.Hold(dik::kUp);
}

int Count(const TaskList* list) { return list != nullptr ? list->LiveCount() : 0; }

float PostDamage() {
  float lost = 0.0f;
  for (TaskList* list : {EnemyTypeAList, EnemyTypeBList}) {
    for (Task* t = list->First(); t != nullptr; t = list->After(t)) {
      lost += 1.0e7f - static_cast<EnemyTask*>(t)->record->durability;
    }
  }
  return lost;
}

// What a run showed of its attack.
struct Seen {
  int objects = 0;     // the attack's objects at their most
  int overlay = 0;     // magic overlay tiles at their most
  int blasts = 0;      // frames with a blast
  int spirits = 0;     // spirits at their most
  float reach = 0.0f;  // the heroine's cross reach at its most
};

void Look(Seen& seen, const AttackRun& run) {
  int objects = 0;
  switch (run.heroine) {
    case kVeskara:
      // The reverse Ars Magna's only objects are its overlay's tiles.
      objects = Count(ArsMagnaBlackList) + Count(ArsMagnaMiniBlackList) + Count(MagicBackGroundList);
      break;
    case kLapis:
      objects = Count(ArsMagnaMeteorList) + Count(ArsMagnaSpilitList);
      break;
    default:
      objects = Count(ArsMagnaDSpiralList);
      break;
  }
  seen.objects = std::max(seen.objects, objects);
  seen.overlay = std::max(seen.overlay, Count(MagicBackGroundList));
  // A blast counted in a frame is cleared by its end: the bursting objects tell.
  for (TaskList* list : {ArsMagnaMiniBlackList, ArsMagnaMeteorList}) {
    if (list == nullptr) continue;
    for (Task* t = list->First(); t != nullptr; t = list->After(t)) {
      const bool burst =
          list == ArsMagnaMeteorList
              ? static_cast<ArsMagnaMeteor*>(t)->frameCount == static_cast<ArsMagnaMeteor*>(t)->flightFrames + 1
              : static_cast<ArsMagnaMiniBlack*>(t)->phase == 3 && static_cast<ArsMagnaMiniBlack*>(t)->frameCount == 0;
      seen.blasts += burst ? 1 : 0;
    }
  }
  seen.spirits = std::max(seen.spirits, ThePlayer.spiritCount);
  seen.reach = std::max(seen.reach, ThePlayer.crossReach);
}

// Under the sanitizers the software rasteriser takes about a third of a
// second a frame: there every 20th frame is drawn, from the cast on.
bool Drawn(int frame) {
#if defined(__SANITIZE_ADDRESS__)
  return frame >= kCastFrame && (frame - kCastFrame) % 20 == 0;
#else
  return frame >= 0;
#endif
}

class ArsMagnaRuns : public DrawnPlay, public ::testing::WithParamInterface<AttackRun> {
 protected:
  void Begin() {
    const AttackRun& run = GetParam();
    StageRunSpec spec;
    spec.stage = run.stage;
    spec.heroine = run.heroine;
    spec.cardPosition = run.card;
    spec.gameSeed = 6200u + static_cast<uint32_t>(run.stage);
    StartStage(spec, Posts(run.stage));
  }
  uint64_t Step(int frame, bool scripted) {
    HoldKeys(frame, scripted, Script);
    // Kept alive and untouchable, standing bullets in her reach, and the
    // gauge full again for the second use: the same way in every run.
    ThePlayer.hp = 1e9f;
    ThePlayer.invincibleFrames = 100;
    if (frame == kSecondCastFrame - 1) ThePlayer.arsGauge = 100.0f;
    if (frame % 15 == 0 && frame > 60) MakeStandingBullet(260.0f + static_cast<float>(frame % 90), 240.0f);
    return runner_->Frame();
  }
  static void MakeStandingBullet(float x, float y) {
    BulletSlot slot{};
    slot.originX = x;
    slot.originY = y;
    slot.attack = 10;
    slot.bulletSize = 1.0f;
    if (auto* bullet = new EBulletTypeA(slot, slot, 0.0f, 0)) {
      bullet->x = x;
      bullet->y = y;
      bullet->hitHalfWidth = 4.0f;
      bullet->hitHalfHeight = 4.0f;
    }
  }
};

TEST_P(ArsMagnaRuns, ReplaysHashForHashAndDrawnEqualsUndrawn) {
  const AttackRun& run = GetParam();
  // Undrawn, recording its input.
  Begin();
  const float startReach = ThePlayer.crossReach;
  std::vector<uint64_t> undrawn;
  Seen seen;
  for (int frame = 0; frame < run.frames; ++frame) {
    undrawn.push_back(Step(frame, true));
    Look(seen, run);
  }
  EXPECT_GT(seen.objects, 0) << "the attack made its objects";
  EXPECT_GT(PostDamage(), 0.0f) << "the attack hurt the enemies";
  if (run.heroine == kVeskara && run.card == kReverse) {
    EXPECT_FLOAT_EQ(seen.reach, startReach + 50.0f) << "the cross boost";
    EXPECT_GT(seen.overlay, 0) << "the magic overlay";
    ASSERT_NE(FirstBeat(), nullptr);
    EXPECT_GE(FirstBeat()->count, 1) << "the sweep countered the charging enemies";
  }
  if (run.heroine == kThorez) {
    EXPECT_EQ(seen.overlay, 100) << "two grids of 50 tiles";
  }
  if (run.heroine == kVeskara && run.card == kCorrect) {
    EXPECT_GT(seen.blasts, 0) << "small spheres burst";
  }
  if (run.heroine == kLapis && run.card == kCorrect) {
    EXPECT_GT(seen.blasts, 0) << "meteors landed";
    EXPECT_EQ(MeteorsLeft, 0) << "all 20 launched";
  }
  if (run.heroine == kLapis && run.card == kReverse) {
    EXPECT_EQ(seen.spirits, 2) << "a spirit a use";
  }
  const Replay recorded = GameReplay;
  ReleaseStageResources();

  // Drawn, then played back from the recorded input, no key held.
  const auto begin = [this] { Begin(); };
  const auto step = [this](int frame, bool scripted) { return Step(frame, scripted); };
  const std::vector<uint64_t> drawn = RunDrawn(begin, step, run.frames, Drawn);
  const std::vector<uint64_t> replayed = RunReplayed(begin, step, run.frames, recorded);

  EXPECT_EQ(FirstDifference(undrawn, drawn), -1) << "drawing changes no play";
  EXPECT_EQ(FirstDifference(undrawn, replayed), -1) << "the replay plays the run again";
}

INSTANTIATE_TEST_SUITE_P(Attacks, ArsMagnaRuns, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<AttackRun>& info) { return std::string(info.param.name); });

// The cut-in shows: the heroine's picture over the whole field while it
// fades, the field again once it has gone.
TEST_F(DrawnPlay, TheCutInCoversTheFieldWhileItFades) {
  StageRunSpec spec;
  spec.heroine = kThorez;
  spec.cardPosition = kReverse;
  StartStage(spec, Posts(1));
  for (int frame = 0; frame < kCastFrame; ++frame) runner_->Frame();
  const platform::gfx::Image before = Draw();
  runner_->Keys().Hold(dik::kV);
  runner_->Frame();
  runner_->Keys().ReleaseAll();
  // Into the fade, with the quarters at rest.
  for (int i = 0; i < 34; ++i) runner_->Frame();
  ASSERT_EQ(ArsMagnaLaunchShown.picture, LaunchPicture::Fade);
  const platform::gfx::Image fading = Draw();
  int changed = 0;
  for (int y = 0; y < 480; y += 8) {
    for (int x = 40; x < 600; x += 8) changed += PixelAt(before, x, y) != PixelAt(fading, x, y) ? 1 : 0;
  }
  EXPECT_GT(changed, 70 * 60 * 3 / 4) << "the picture lies over most of the field";
}
}  // namespace
