// Stage play drawn through the real draw path: each stage is played headless
// by a scripted heroine (who moves and shoots, kept alive) with the data set's
// pictures and tables, to a frame with enemies, bullets and items on the
// field; that frame is drawn by RenderFrame as the game draws it. The tests
// check what a player must see (the scenery, the score digits, the play field
// changing from frame to frame) and that drawing changes no play: a run drawn
// every frame ends with the same state hash as the same run never drawn.
//
// A second run per stage (2, 4 and 5) strikes with the cross and lets its
// sub-shot go: drawn and undrawn it plays alike, and its recorded input
// played back as a replay gives the same state hash in every frame. A third
// (stages 2, 4, 5 and 6) meets the special enemies of its stage: lasers,
// crystals and walls, the mirror figure, the keeper and its partitions, the
// water, the centipede and the knights.
//
// On llvmpipe each pictured frame is also compared with the committed
// reference, the README's screenshot of its stage. With LUME_SCREENSHOT_DIR
// set, the frames are written there instead as stage1.png .. stage6.png (how
// the screenshots are refreshed, on purpose). The same holds for the pictures
// of the pause menu and of a boss cut-in over stage 1 (pause.png, cutin.png).
//
// A run paused in play and in a cut-in, drawn every frame, ends as the same
// run never drawn, and each paused frame repeats the picture before it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/scene.h"
#include "assets/release.h"
#include "boss/bosses.h"
#include "boss/laser_type_a.h"
#include "enemy/enemy_task.h"
#include "enemy/special_enemies.h"
#include "enemy/stage_enemy_file.h"
#include "input/key_maps.h"
#include "overlay/overlay_state.h"
#include "platform/gfx.h"
#include "player/player_record.h"
#include "player/sub_shots.h"
#include "records/replay.h"
#include "render/render_fixture.h"
#include "stage/stage_state.h"
#include "stage/stage_tally.h"
#include "stage/state_hash.h"
#include "stage/task_lists.h"
#include "support/busy_stage.h"
#include "support/picture_fixtures.h"
#include "support/stage_runner.h"
#include "support/text_contrast.h"

namespace {
namespace gfx = platform::gfx;
using render_test::Colours;
using render_test::Differing;

int Count(TaskList* list) { return list != nullptr ? list->LiveCount() : 0; }

struct StageShot {
  int stage;
  int heroine;
  int card;
  int from;  // the frames that may be pictured
  int to;
};
constexpr StageShot kShots[] = {{1, kVeskara, kCorrect, 700, 3100}, {2, kLapis, kReverse, 700, 3100},
                                {3, kThorez, kCorrect, 700, 3100},  {4, kVeskara, kReverse, 900, 3300},
                                {5, kLapis, kCorrect, 700, 3100},   {6, kThorez, kReverse, 300, 1100}};

class StageFrames : public DrawnPlay {
 protected:
  // The stage's run of `shot`, its pictures loaded.
  void Start(const StageShot& shot) {
    StageRunSpec spec;
    spec.stage = shot.stage;
    spec.heroine = shot.heroine;
    spec.cardPosition = shot.card;
    spec.gameSeed = 4000u + static_cast<uint32_t>(shot.stage);
    StartStage(spec);
  }

  // One play frame with the heroine kept alive.
  uint64_t Play(int frame) {
    WeaveAndShoot(frame, runner_->Keys());
    ThePlayer.hp = 1e9f;
    return runner_->Frame();
  }
};

TEST_F(StageFrames, EachStageShowsItsSceneryObjectsAndScoreMidPlay) {
  for (const StageShot& shot : kShots) {
    const std::string name = "stage " + std::to_string(shot.stage);
    // The busiest frame of a stretch of play (enemies, bullets and items on
    // the field), found in a first run and reached again by the same run.
    Start(shot);
    int best = shot.from;
    int bestScore = -1;
    for (int frame = 0; frame < shot.to; ++frame) {
      Play(frame);
      const int score = BusyFrameScore();
      if (frame >= shot.from && score > bestScore) {
        best = frame;
        bestScore = score;
      }
    }
    ReleaseStageResources();
    Start(shot);
    int frame = 0;
    while (frame <= best) Play(frame++);
    EXPECT_GE(LiveEnemies(), 1) << name;
    EXPECT_GE(LiveBullets(), 3) << name;
    // The picture shows an ordinary life gauge, not the one held up for the run.
    ThePlayer.hp = 80.0f;
    const gfx::Image image = Draw();
    ASSERT_EQ(image.width, 640u);
    // Within 1% of the reference: the same run draws the same frame.
    CheckPicture(image, "stage" + std::to_string(shot.stage));
    // Scenery everywhere below the display: many colours in each quarter of the field.
    EXPECT_GT(Colours(image, 0, 100, 320, 290), 4) << name;
    EXPECT_GT(Colours(image, 320, 100, 640, 290), 4) << name;
    EXPECT_GT(Colours(image, 0, 290, 320, 480), 4) << name;
    EXPECT_GT(Colours(image, 320, 290, 640, 480), 4) << name;
    // The score rows (x 448..636, y 0..56) carry digits.
    EXPECT_GT(Colours(image, 448, 0, 636, 56), 3) << name;
    // A few frames later the field has moved on.
    for (int k = 0; k < 20; ++k) Play(frame++);
    ThePlayer.hp = 80.0f;
    EXPECT_GT(Differing(image, Draw()), 2000) << name;
    ReleaseStageResources();
  }
}

// One stage a case, so the stages run side by side.
class DrawnAndUndrawn : public StageFrames, public ::testing::WithParamInterface<int> {};

// 900 frames reach the first kills, items and warps of every stage, all drawn.
// Under the sanitizers the software rasteriser takes about a third of a
// second a frame, so there only the last 90 are drawn: that build looks for
// memory faults in the draws, the plain build for the determinism.
constexpr int kComparedFrames = 900;
#if defined(__SANITIZE_ADDRESS__)
constexpr int kFirstDrawnFrame = kComparedFrames - 90;
#else
constexpr int kFirstDrawnFrame = 0;
#endif

TEST_P(DrawnAndUndrawn, ARunDrawnEveryFrameEndsAsTheSameRunNeverDrawn) {
  const StageShot& shot = kShots[GetParam()];
  const std::vector<uint64_t> drawn = RunDrawn([&] { Start(shot); }, [this](int frame, bool) { return Play(frame); },
                                                kComparedFrames, [](int frame) { return frame >= kFirstDrawnFrame; });
  // The same run with the pictures loaded as before (the game always has
  // them), never drawn.
  Start(shot);
  std::vector<uint64_t> undrawn;
  for (int frame = 0; frame < kComparedFrames; ++frame) undrawn.push_back(Play(frame));
  ASSERT_EQ(drawn.size(), undrawn.size());
  EXPECT_EQ(FirstDifference(drawn, undrawn), -1) << "the first frame that differs";
  EXPECT_GT(LiveEnemies() + LiveBullets(), 0) << "the run had something to draw";
}

INSTANTIATE_TEST_SUITE_P(Stages, DrawnAndUndrawn, ::testing::Values(0, 2, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Stage" + std::to_string(kShots[info.param].stage);
                         });

// Tough enemies standing in front of the heroine's post; one in three
// charges and is countered into its phase 6, which leads back to the charge,
// so the cross and the sub-shots meet enemies all the time.
std::vector<Enemy> CrossPosts(int stage) {
  std::vector<Enemy> posts;
  for (int i = 0; i < 9; ++i) {
    Enemy e = MakeEnemyRecord(i % 2, 20 + 60 * i, 270.0f + 40.0f * static_cast<float>(i % 3),
                              190.0f + 50.0f * static_cast<float>(i / 3));
    e.durability = 60000.0f;
    e.normalNearDefence = 50;
    e.chargeNearDefence = 100;
    e.normalFarDefence = 5;
    e.colour = static_cast<int32_t>(0xFFFFFFFFu);
    for (EnemyPhase& phase : e.phases) {
      phase.moveKind[0] = 2;
      phase.moveKind[1] = 2;
    }
    if (i % 3 == 1) {
      e.phases[0].charge = 1;
      EnemyPhase& counter = e.phases[6];
      counter.enabled = 1;
      counter.nextPhase = 0;
      counter.changeCondition = 1;
      counter.changeValue = 90.0f;
    }
    posts.push_back(e);
  }
  return MakeStageTable(stage, posts);
}

// The heroine keeps her post at x 200, weaving between y 200 and 280 (from
// stage 5's bottom edge she rises to it); she strikes with the cross every 40
// frames and charges her sub-shot in long stretches and lets it go. Before
// each release Thorez holds left for a while, which turns her wedge forward.
void CrossAndSubShotScript(int frame, ScriptedKeys& keys) {
  keys.ReleaseAll();
  const int cycle = frame % 260;
  if (cycle < 230) keys.Hold(dik::kZ);
  if (frame % 40 < 2) keys.Hold(dik::kX);
  const QuadPoint& ship = *ThePlayer.position;
  if (ThePlayer.heroine == kThorez && cycle >= 185 && cycle < 230) {
    keys.Hold(dik::kLeft);
    return;
  }
  if (ship.x < 195.0f) keys.Hold(dik::kRight);
  if (ship.x > 205.0f) keys.Hold(dik::kLeft);
  const float y = frame / 60 % 2 == 0 ? 200.0f : 280.0f;
  if (ship.y < y - 5.0f) keys.Hold(dik::kDown);
  if (ship.y > y + 5.0f) keys.Hold(dik::kUp);
}

// What the run used: cross hits on enemies, and the heroine's released sub-shot.
struct Used {
  bool crossHit = false;
  bool subShot = false;
};

void Look(Used& used, int heroine) {
  for (TaskList* list : {EnemyTypeAList, EnemyTypeBList, EnemyTypeCList, EnemyTypeDList, EnemyTypeEList,
                         EnemyTypeFList}) {
    for (Task* t = list->First(); t != nullptr; t = list->After(t)) {
      used.crossHit = used.crossHit || static_cast<EnemyTask*>(t)->crossHitOnce != 0;
    }
  }
  switch (heroine) {
    case kVeskara: used.subShot = used.subShot || Count(PSSVeskaraList) > 0; break;
    case kLapis:
      used.subShot = used.subShot || (ThePlayer.lapisCircle != nullptr && ThePlayer.lapisCircle->state == kSubShotFired);
      break;
    default: used.subShot = used.subShot || Count(PSSThorezList) > 0; break;
  }
}

struct SubShotRun {
  int stage;
  int heroine;
  int card;
};
constexpr SubShotRun kSubShotRuns[] = {{2, kVeskara, kCorrect}, {4, kLapis, kReverse}, {5, kThorez, kCorrect}};

class CrossAndSubShots : public StageFrames, public ::testing::WithParamInterface<int> {
 protected:
  void Begin(const SubShotRun& run) {
    StageRunSpec spec;
    spec.stage = run.stage;
    spec.heroine = run.heroine;
    spec.cardPosition = run.card;
    spec.gameSeed = 5100u + static_cast<uint32_t>(run.stage);
    StartStage(spec, CrossPosts(run.stage));
  }
  uint64_t Step(int frame, bool scripted) {
    HoldKeys(frame, scripted, CrossAndSubShotScript);
    // Kept alive and untouchable, the same way in every run.
    ThePlayer.hp = 1e9f;
    ThePlayer.invincibleFrames = 100;
    return runner_->Frame();
  }
};

TEST_P(CrossAndSubShots, ARunReplaysHashForHashAndDrawnEqualsUndrawn) {
  const SubShotRun& run = kSubShotRuns[GetParam()];
  // Undrawn, recording its input.
  Begin(run);
  std::vector<uint64_t> undrawn;
  Used used;
  for (int frame = 0; frame < kComparedFrames; ++frame) {
    undrawn.push_back(Step(frame, true));
    Look(used, run.heroine);
  }
  EXPECT_TRUE(used.crossHit) << "the cross struck enemies";
  EXPECT_TRUE(used.subShot) << "a sub-shot was let go";
  EXPECT_GT(StageTally.CounterCount, 0) << "counters";
  const Replay recorded = GameReplay;
  ReleaseStageResources();

  // Drawn, then played back from the recorded input, no key held.
  const auto begin = [&] { Begin(run); };
  const auto step = [this](int frame, bool scripted) { return Step(frame, scripted); };
  const std::vector<uint64_t> drawn =
      RunDrawn(begin, step, kComparedFrames, [](int frame) { return frame >= kFirstDrawnFrame; });
  ASSERT_EQ(recorded.seed, static_cast<int>(5100u + static_cast<uint32_t>(run.stage)));
  const std::vector<uint64_t> replayed = RunReplayed(begin, step, kComparedFrames, recorded);

  EXPECT_EQ(FirstDifference(undrawn, drawn), -1) << "drawing changes no play";
  EXPECT_EQ(FirstDifference(undrawn, replayed), -1) << "the replay plays the run again";
}

INSTANTIATE_TEST_SUITE_P(Stages, CrossAndSubShots, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Stage" + std::to_string(kSubShotRuns[info.param].stage);
                         });

// Presses the pause key for one frame of the run (F, which pauses and resumes).
void PressPause(ScriptedKeys& keys) { keys.Hold(dik::kF); }

TEST_F(StageFrames, ThePauseMenuAndABossCutInOverTheField) {
  ASSERT_EQ(InstallGameFont(), 1);
  const StageShot& shot = kShots[0];
  Start(shot);
  int frame = 0;
  while (frame < 700) Play(frame++);
  // The pause: the next frame pauses, and the menu is drawn over the field.
  WeaveAndShoot(frame, runner_->Keys());
  PressPause(runner_->Keys());
  ThePlayer.hp = 1e9f;
  runner_->Frame();
  ++frame;
  ASSERT_EQ(Paused, 1);
  ThePlayer.hp = 80.0f;
  CheckPicture(Draw(), "pause");

  // A cut-in over the resumed field: the stage-1 boss's first named attack,
  // its names at rest and glowing, the portrait at rest.
  Paused = 0;
  ClockStep = 1;
  DrawClockStep = 1;
  new Boss(nullptr, 1);
  CutInTimer = 128;
  for (int n = 0; n < 66; ++n) StepBossCutIn();
  const gfx::Image cutIn = Draw();
  CheckPicture(cutIn, "cutin");
  // The names stand where their entry puts them: the title's glyphs show at (125, 365) and after.
  EXPECT_GT(Colours(cutIn, 125, 365, 200, 381), 1);
  ClearTaskList(BossList);
  CutInTimer = 0;
  ReleaseStageResources();
}

// The frame-rate figure at the foot of the field reads over the scenery of
// every stage (its blue held to what white text would read there: the
// scenery under it stays dark), a few seconds into each, one frame drawn.
TEST_F(StageFrames, TheFrameRateFigureReadsOverEveryStagesScenery) {
  ASSERT_EQ(InstallGameFont(), 1);
  ShowFps = 1;
  FpsValue = 59.94f;
  for (const StageShot& shot : kShots) {
    const std::string name = "stage " + std::to_string(shot.stage) + " with the frame rate";
    Start(shot);
    for (int frame = 0; frame < 30; ++frame) Play(frame);
    const gfx::Image image = Draw();
    const text_contrast::FrameTexts texts = text_contrast::MeasureFrameTexts(image, [this] { DrawFrame(); });
    EXPECT_GE(texts.characters.size(), 4u) << name << ": the figure's digits were measured";
    text_contrast::ExpectReadableTexts(name, image, [this] { DrawFrame(); });
    ReleaseStageResources();
  }
  ShowFps = 0;
}

class DrawnAndUndrawnPaused : public StageFrames {};

// The pictures alike but for the arcana strip (x 51..246, y 35.5..43.5 and its glow).
bool SameOutsideArcanaStrip(const gfx::Image& a, const gfx::Image& b) {
  if (a.bgra.size() != b.bgra.size() || a.width != 640) return false;
  constexpr size_t kRow = 640 * 4;
  constexpr size_t kStripFrom = 48 * 4, kStripTo = 251 * 4;
  for (size_t y = 0; y < 480; ++y) {
    const uint8_t* ra = a.bgra.data() + y * kRow;
    const uint8_t* rb = b.bgra.data() + y * kRow;
    if (y < 33 || y > 46) {
      if (std::memcmp(ra, rb, kRow) != 0) return false;
    } else if (std::memcmp(ra, rb, kStripFrom) != 0 || std::memcmp(ra + kStripTo, rb + kStripTo, kRow - kStripTo) != 0) {
      return false;
    }
  }
  return true;
}

// Stage 1 with its music title up, paused in play at frame 300 (past the
// stage logo, which keeps rising while paused) for 60 frames, a cut-in
// requested at frame 400 and paused at frame 440 for 40 frames.
constexpr int kPausedRunFrames = 600;
bool PauseKeyAt(int frame) { return frame == 300 || frame == 360 || frame == 440 || frame == 480; }
bool DrawnAt(int frame) {
#if defined(__SANITIZE_ADDRESS__)
  return frame >= 435 && frame < 490;  // the sanitizers look for memory faults in the overlays' draws
#else
  return frame >= 0;
#endif
}

TEST_F(DrawnAndUndrawnPaused, ARunPausedInPlayAndInACutInEndsAsTheSameRunNeverDrawnAndRepeatsItsPictures) {
  const StageShot& shot = kShots[0];
  auto run = [&](bool drawn, std::vector<uint64_t>& hashes, int* repeatedFrames, int* changedPausedFrames) {
    Start(shot);
    SceneTimer = 480;  // the stage's music title, shown from its first frame
    gfx::Image last;
    for (int frame = 0; frame < kPausedRunFrames; ++frame) {
      // While paused no key is held, so the menu's cursor and confirm stay put.
      const bool pausedBefore = Paused != 0;
      WeaveAndShoot(frame, runner_->Keys());
      if (pausedBefore) runner_->Keys().ReleaseAll();
      if (PauseKeyAt(frame)) PressPause(runner_->Keys());
      if (frame == 400) CutInTimer = 128;
      ThePlayer.hp = 1e9f;
      hashes.push_back(runner_->Frame());
      if (frame == 320) {
        EXPECT_EQ(Paused, 1) << "paused in play";
        EXPECT_GT(OverlayShown.musicTimer, 0) << "with the music title up";
      }
      if (frame == 460) {
        EXPECT_EQ(Paused, 1) << "paused in the cut-in";
        EXPECT_EQ(OverlayShown.cutIn, 1);
      }
      if (!drawn || !DrawnAt(frame)) continue;
      const gfx::Image image = Draw();
      // A frame that began paused and stays paused shows what the frame before
      // showed, but for the full arcana gauge's pulse, which runs on while
      // paused as the stage-3 icon's glow does.
      if (pausedBefore && Paused != 0 && !last.bgra.empty()) {
        if (SameOutsideArcanaStrip(image, last)) {
          ++*repeatedFrames;
        } else {
          ++*changedPausedFrames;
        }
      }
      last = image;
    }
    EXPECT_EQ(CutInTimer, 0) << "the cut-in ended, 40 paused frames late";
    EXPECT_EQ(Paused, 0);
    ReleaseStageResources();
  };
  std::vector<uint64_t> drawn;
  std::vector<uint64_t> undrawn;
  int repeated = 0;
  int changed = 0;
  run(true, drawn, &repeated, &changed);
  int unused = 0;
  run(false, undrawn, &unused, &unused);
  ASSERT_EQ(drawn.size(), undrawn.size());
  EXPECT_EQ(FirstDifference(drawn, undrawn), -1) << "the first frame that differs";
  EXPECT_EQ(changed, 0) << "paused frames that moved";
  EXPECT_GT(repeated, 30) << "the run was paused and drawn";
}
// ---- The special enemies, drawn and undrawn and replayed ----

// The heroine's entry is over by then: its clear-out takes most special enemies.
constexpr int kAfterEntry = 70;

// Templates that build nothing by themselves (no boss comes in these short runs).
std::vector<Enemy> QuietTemplates(int stage) {
  std::vector<Enemy> templates(static_cast<size_t>(StageTemplateCount(stage)),
                               MakeEnemyRecord(0, 1000000, 320.0f, 240.0f));
  return templates;
}

Enemy Tough(int type, int frame, float x, float y, float durability) {
  Enemy e = MakeEnemyRecord(type, frame, x, y);
  e.durability = durability;
  e.normalAttack = 60;
  e.chargeAttack = 80;
  e.normalFarDefence = 5;
  e.normalNearDefence = 20;
  e.colour = static_cast<int32_t>(0xFFFFFFFFu);
  for (EnemyPhase& phase : e.phases) {
    phase.moveKind[0] = 2;
    phase.moveKind[1] = 2;
  }
  for (auto& slots : e.slots) {
    for (BulletSlot& slot : slots) {
      slot.bulletSize = 1.0f;
      slot.colour = static_cast<int32_t>(0xFFFFFF00u);
    }
  }
  return e;
}

void Crawl(EnemyPhase& phase, float speed, int mode, float heading) {
  phase.enabled = 1;
  phase.moveKind[0] = 1;
  phase.speed = speed;
  phase.targetMode = static_cast<int8_t>(mode);
  phase.targetX = heading;
}

void Laser(BulletSlot& slot, int first, int fire, float warn, int mode, float aimX, int every) {
  slot.fireFrame = first;
  slot.roundTrip = fire;
  slot.speed = warn;
  slot.acceleration = 0.5f;
  slot.targetMode = static_cast<int8_t>(mode);
  slot.targetX = aimX;
  slot.attack = 50;
  slot.volleyInterval = 1;
  slot.splitInterval = static_cast<int16_t>(every);
}

// Each stage's special enemies right after the heroine's entry (which clears
// the field of most of them): stage 2 two eyes firing
// aimed lasers (one leaves, the heroine shoots the other down); stage 4 two
// large crystals meeting head-on, an obstacle with a white enemy flying into
// it and the mirror figure; stage 5 a wall keeper she shoots open, a battery
// raining lasers, a centipede and the water; stage 6 two knights swinging.
std::vector<Enemy> SpecialTable(int stage) {
  std::vector<Enemy> enemies;
  std::vector<Enemy> templates = QuietTemplates(stage);
  switch (stage) {
    case 2: {
      for (int i = 0; i < 2; ++i) {
        Enemy eye = Tough(2, kAfterEntry + 10 * i, 420.0f, 150.0f + 120.0f * static_cast<float>(i), i == 0 ? 400.0f : 60000.0f);
        // Straight left along its row: the heroine keeps to the rows in turn.
        Laser(eye.slots[0][9], 20 + 15 * i, 40, 0.3f, 1, 180.0f, 80);
        if (i == 1) {
          eye.phases[0].nextPhase = 1;
          eye.phases[0].changeCondition = 1;
          eye.phases[0].changeValue = 260.0f;
          Crawl(eye.phases[1], 3.0f, 1, 270.0f);
        }
        enemies.push_back(eye);
      }
      break;
    }
    case 4: {
      for (int i = 0; i < 2; ++i) {
        Enemy crystal = Tough(4, kAfterEntry, i == 0 ? -60.0f : 700.0f, 300.0f, 60000.0f);
        Crawl(crystal.phases[0], 2.0f, 1, i == 0 ? 0.0f : 180.0f);
        enemies.push_back(crystal);
      }
      enemies.push_back(Tough(5, kAfterEntry, 560.0f, 120.0f, 60000.0f));
      Enemy pushed = Tough(0, kAfterEntry + 5, -40.0f, 120.0f, 60000.0f);
      Crawl(pushed.phases[0], 2.5f, 1, 0.0f);
      enemies.push_back(pushed);
      Enemy mirror = Tough(0, kAfterEntry + 20, 320.0f, 60.0f, 60000.0f);
      BulletSlot& gun = mirror.slots[0][0];
      gun.fireFrame = 20;
      gun.shotsLeft = 100;
      gun.speed = 2.5f;
      gun.targetMode = 2;
      gun.spreadKind = 5;
      gun.volleyInterval = 40;
      templates[13] = mirror;
      break;
    }
    case 5: {
      Enemy keeper = Tough(5, kAfterEntry, 320.0f, 80.0f, 200.0f);
      keeper.phases[0].speedLimit = 5.0f;
      Crawl(keeper.phases[1], 3.0f, 1, 0.0f);
      keeper.phases[1].changeValue = 9999.0f;
      enemies.push_back(keeper);
      Enemy battery = Tough(2, kAfterEntry, 560.0f, 40.0f, 60000.0f);
      Laser(battery.slots[0][9], 30, 40, 0.4f, 1, 90.0f, 110);
      battery.slots[0][9].wrapCount = 3;
      enemies.push_back(battery);
      Enemy centipede = Tough(4, kAfterEntry + 15, -40.0f, 320.0f, 60000.0f);
      Crawl(centipede.phases[0], 2.0f, 3, 0.0f);
      centipede.phases[0].acceleration = 3.0f;
      centipede.phases[0].nextPhase = 1;
      centipede.phases[0].changeCondition = 1;
      centipede.phases[0].changeValue = 300.0f;
      Crawl(centipede.phases[1], 2.0f, 1, 0.0f);
      centipede.phases[1].acceleration = 3.0f;
      enemies.push_back(centipede);
      Enemy water = Tough(0, 0, 320.0f, 560.0f, 99999.0f);
      water.normalFarDefence = water.normalNearDefence = water.arsMagnaDefence = 9999;
      templates[19] = water;
      break;
    }
    default: {
      for (int i = 0; i < 2; ++i) {
        Enemy knight = Tough(5, kAfterEntry + 30 * i, i == 0 ? 470.0f : 380.0f, i == 0 ? 200.0f : 330.0f, 60000.0f);
        knight.slots[0][8].fireFrame = 30;
        knight.slots[0][8].volleyInterval = 60;
        BulletSlot& gun = knight.slots[0][0];
        gun.fireFrame = 25;
        gun.shotsLeft = 100;
        gun.speed = 2.0f;
        gun.targetMode = 2;
        gun.spreadKind = 5;
        gun.volleyInterval = 50;
        enemies.push_back(knight);
      }
      break;
    }
  }
  return MakeStageTable(stage, enemies, templates);
}

// The heroine holds x 200 and a height that follows the stage's targets
// (stage 5: the keeper while it stands), shoots, and strikes with the cross now and then.
void SpecialScript(int frame, ScriptedKeys& keys) {
  keys.ReleaseAll();
  keys.Hold(dik::kZ);
  if (frame % 70 < 2) keys.Hold(dik::kX);
  const QuadPoint& ship = *ThePlayer.position;
  float y = frame / 90 % 2 == 0 ? 150.0f : 270.0f;
  if (StageNumber == 5 && !EnemyTypeFList->Empty()) {
    const auto* keeper = static_cast<const EnemyTask*>(EnemyTypeFList->First());
    if (keeper->record != nullptr && keeper->record->durability > 0.0f) y = keeper->y;
  }
  if (ship.x < 195.0f) keys.Hold(dik::kRight);
  if (ship.x > 205.0f) keys.Hold(dik::kLeft);
  if (ship.y < y - 4.0f) keys.Hold(dik::kDown);
  if (ship.y > y + 4.0f) keys.Hold(dik::kUp);
}

// What the run showed of the special enemies.
struct SpecialsSeen {
  bool beam = false;
  bool fadedByKill = false;
  bool bounced = false;
  bool pushedFlush = false;
  bool mirror = false;
  bool rain = false;
  bool opened = false;
  bool centipede = false;
  bool water = false;
  bool sword = false;
  bool heroineHit = false;
};

void LookAtSpecials(SpecialsSeen& seen) {
  for (Task* t = LaserTypeAList->First(); t != nullptr; t = LaserTypeAList->After(t)) {
    const auto* laser = static_cast<const LaserTypeA*>(t);
    seen.beam = seen.beam || laser->laserState == kLaserBeam;
    seen.rain = seen.rain || (laser->anchor == nullptr && laser->OriginY() < 0.0f);
    // A laser whose eye was shot down fades from the frame it had reached
    // (its own fade starts its count at 0 and lasts 11 frames).
    bool ownerListed = false;
    for (Task* e = EnemyTypeCList->First(); e != nullptr; e = EnemyTypeCList->After(e)) {
      ownerListed = ownerListed || static_cast<const EnemyTask*>(e)->taskId == laser->ownerId;
    }
    seen.fadedByKill = seen.fadedByKill || (laser->laserState == kLaserFading && !ownerListed && laser->frame > 12);
  }
  for (Task* t = EnemyTypeEList->First(); t != nullptr; t = EnemyTypeEList->After(t)) {
    const auto* crystal = static_cast<const EnemyTask*>(t);
    seen.bounced = seen.bounced || (crystal->x < 320.0f && crystal->aimX < -0.5f);
  }
  for (Task* w = EnemyTypeFList->First(); StageNumber == 4 && w != nullptr; w = EnemyTypeFList->After(w)) {
    const auto* wall = static_cast<const EnemyTask*>(w);
    for (Task* t = EnemyTypeAList->First(); t != nullptr; t = EnemyTypeAList->After(t)) {
      const auto* enemy = static_cast<const EnemyTask*>(t);
      seen.pushedFlush = seen.pushedFlush || enemy->x + enemy->hitHalfWidth == wall->hitQuad.points[0].x;
    }
  }
  seen.mirror = seen.mirror || !MirrorThorezList->Empty();
  for (Task* t = PartitionList->First(); t != nullptr; t = PartitionList->After(t)) {
    seen.opened = seen.opened || static_cast<const EnemyTask*>(t)->phase == 1;
  }
  seen.centipede = seen.centipede || CentipedeList->LiveCount() >= 12;
  seen.water = seen.water || !WaterList->Empty();
  for (Task* t = KnightList->First(); t != nullptr; t = KnightList->After(t)) {
    seen.sword = seen.sword || static_cast<const Knight*>(t)->swordLive != 0;
  }
  seen.heroineHit = seen.heroineHit || ThePlayer.hitFlag != 0;
}

constexpr int kSpecialFrames = 600;
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSpecialFirstDrawn = kSpecialFrames - 60;
#else
constexpr int kSpecialFirstDrawn = 0;
#endif

class SpecialEnemyRuns : public StageFrames, public ::testing::WithParamInterface<int> {
 protected:
  void Begin(int stage) {
    StageRunSpec spec;
    spec.stage = stage;
    spec.heroine = stage % 2 == 0 ? kLapis : kVeskara;
    spec.gameSeed = 6200u + static_cast<uint32_t>(stage);
    StartStage(spec, SpecialTable(stage));
  }
  uint64_t Step(int frame, bool scripted) {
    HoldKeys(frame, scripted, SpecialScript);
    // Kept alive the same way in every run; hits still land.
    ThePlayer.hp = 1e9f;
    return runner_->Frame();
  }
};

TEST_P(SpecialEnemyRuns, ARunReplaysHashForHashAndDrawnEqualsUndrawn) {
  const int stage = GetParam();
  Begin(stage);
  std::vector<uint64_t> undrawn;
  SpecialsSeen seen;
  for (int frame = 0; frame < kSpecialFrames; ++frame) {
    undrawn.push_back(Step(frame, true));
    LookAtSpecials(seen);
  }
  switch (stage) {
    case 2:
      EXPECT_TRUE(seen.beam) << "the eyes' lasers burned";
      EXPECT_TRUE(seen.fadedByKill) << "the shot eye's laser faded early";
      EXPECT_TRUE(seen.heroineHit);
      break;
    case 4:
      EXPECT_TRUE(seen.bounced) << "the crystals bounced apart";
      EXPECT_TRUE(seen.pushedFlush) << "the white enemy was held at the obstacle";
      EXPECT_TRUE(seen.mirror);
      break;
    case 5:
      EXPECT_TRUE(seen.rain) << "the battery rained lasers";
      EXPECT_TRUE(seen.opened) << "the keeper's fall opened the wall";
      EXPECT_TRUE(seen.centipede);
      EXPECT_TRUE(seen.water);
      break;
    default:
      EXPECT_TRUE(seen.sword) << "the knights swung";
      EXPECT_TRUE(seen.heroineHit);
      break;
  }
  const Replay recorded = GameReplay;
  ReleaseStageResources();

  const auto begin = [&] { Begin(stage); };
  const auto step = [this](int frame, bool scripted) { return Step(frame, scripted); };
  const std::vector<uint64_t> drawn =
      RunDrawn(begin, step, kSpecialFrames, [](int frame) { return frame >= kSpecialFirstDrawn; });
  const std::vector<uint64_t> replayed = RunReplayed(begin, step, kSpecialFrames, recorded);
  EXPECT_EQ(FirstDifference(undrawn, drawn), -1) << "drawing changes no play";
  EXPECT_EQ(FirstDifference(undrawn, replayed), -1) << "the replay plays the run again";
}

INSTANTIATE_TEST_SUITE_P(Stages, SpecialEnemyRuns, ::testing::Values(2, 4, 5, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });
}  // namespace
