// The stage timelines, called directly at chosen stage frames: the kill waits
// of stages 1 to 3 (opened, closed by kills or by their end frame, with the
// same result), the list changes at their closing, the closing sections, the
// boss hand-over and the stage-6 table.
#include "stage/stage_timeline.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scene.h"
#include "app/world.h"
#include "boss/bosses.h"
#include "enemy/enemy_types.h"
#include "enemy/pattern_bullets.h"
#include "enemy/special_enemies.h"
#include "sound/sound_manager.h"
#include "stage/backgrounds.h"
#include "stage/beat.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "story/letter.h"
#include "support/stage_runner.h"

namespace {
// Calls the timeline at hand-picked frames, so a test sees what those calls do together with the
// state the globals and lists carry between them. The frames in between are not run. Enemies made
// by the tests point at records owned by the fixture, which therefore have to outlive the lists'
// contents.
class StageTimeline : public ::testing::Test {
 protected:
  // Several tests call this again halfway to get a fresh stage, so it has to set every global a
  // previous case may have changed. StageFrame and StageClock are left out because At writes both
  // before each run. The records of earlier cases stay allocated.
  void SetUp() override {
    MakeStageWorld();
    // Objects left by an earlier case of the same test would otherwise be counted or changed by
    // the next one.
    for (const TaskListSpec& spec : kWorldTaskLists) ClearTaskList(*spec.list);
    SceneId = kSceneStagePlay;
    StageKillWaitA = StageKillWaitB = StageProgressKills = 0;
    TimelineHold = 0;
    BackgroundScrolling = 1;
    ConversationActive = 0;
    NovelScenesOff = 0;
    WarpState = 0;
    TheSoundManager.BgmFadeLevel = 0;  // a long run before this one may have faded it out
  }
  // Runs before records_ is destroyed, so the enemies are gone while the records they point at
  // still exist.
  void TearDown() override {
    for (const TaskListSpec& spec : kWorldTaskLists) ClearTaskList(*spec.list);
  }

  // A record kept by the test, so enemies can point at it.
  Enemy* Record(float size = 1.0f) {
    // Each record has its own allocation: when the vector grows, the owning pointers move but the
    // records don't, so pointers handed out earlier stay valid.
    records_.push_back(std::make_unique<Enemy>());
    Enemy* record = records_.back().get();
    record->Reset();
    record->size = size;
    // Starts above zero, so that a durability of 0 later shows that the timeline ended the enemy.
    record->durability = 1.0f;
    return record;
  }

  // Runs the timeline once. Frame and clock start out equal, so any difference afterwards was made
  // by the timeline. If a run jumps ahead, the next At overwrites that jump with its own frame.
  void At(int stage, int frame) {
    StageNumber = stage;
    StageFrame = frame;
    StageClock = frame;
    RunStageTimeline();
  }

  std::vector<std::unique_ptr<Enemy>> records_;
};

// The waits as the stages have them: stage, which, opening frame, kills reset, kills to close, end frame.
struct WaitRow {
  int stage;
  int second;
  int opens;
  // True where opening the wait sets StageProgressKills to zero; on stage 1 the count is carried
  // on.
  bool resets;
  int kills;
  // Serves twice: reaching it closes the wait without kills, and a wait closed by kills moves
  // StageFrame to it.
  int end;
};
// Read the first row as follows: opened at 2600, the wait is still open at 2620 with one kill, and
// with two kills at 2621 it closes and StageFrame becomes 3800.
constexpr WaitRow kWaits[] = {
    {1, 0, 2600, false, 2, 3800}, {1, 1, 5820, false, 1, 7020}, {2, 0, 2700, true, 1, 4980},
    {2, 1, 5750, true, 1, 8700},  {3, 0, 5500, true, 1, 7000},  {3, 1, 8750, true, 1, 10250},
};

std::string Name(const WaitRow& row) {
  return "stage " + std::to_string(row.stage) + (row.second != 0 ? " wait B" : " wait A");
}

// Returns the global itself by reference, so each check reads the flag as the last run left it.
int& WaitFlag(const WaitRow& row) { return row.second != 0 ? StageKillWaitB : StageKillWaitA; }

// Takes each row through both ways of closing and compares the results. The kill count is raised
// by hand, since no enemies are made here.
TEST_F(StageTimeline, KillWaitsOpenHoldAndCloseByKillsOrByTheirEndFrame) {
  for (const WaitRow& row : kWaits) {
    SetUp();
    // Seven leftover kills are enough to close any of the waits, so they show that the reset
    // works. Rows without a reset have to start at zero, or the carried kills would close the wait
    // as it opens.
    StageProgressKills = row.resets ? 7 : 0;
    At(row.stage, row.opens - 1);
    EXPECT_EQ(WaitFlag(row), 0) << Name(row);
    // Set again just before the opening frame, so that the zero checked below is the work of that
    // one call.
    StageProgressKills = row.resets ? 7 : 0;
    At(row.stage, row.opens);
    EXPECT_EQ(WaitFlag(row), 1) << Name(row);
    EXPECT_EQ(StageProgressKills, 0) << Name(row) << ": kills from before the wait are dropped where it resets them";
    EXPECT_EQ(BackgroundScrolling, 0) << Name(row);
    EXPECT_EQ(TimelineHold, 1) << Name(row);
    At(row.stage, row.opens + 10);
    EXPECT_EQ(WaitFlag(row), 1) << Name(row) << ": no kills yet";

    // Closed by the kills...
    StageProgressKills = row.kills - 1;
    At(row.stage, row.opens + 20);
    EXPECT_EQ(WaitFlag(row), 1) << Name(row) << ": one kill short";
    StageProgressKills = row.kills;
    At(row.stage, row.opens + 21);
    // Kept in locals because the second way of closing, further down, overwrites the globals.
    const int killFrame = StageFrame;
    const int killClock = StageClock;
    const int killHold = TimelineHold;
    EXPECT_EQ(WaitFlag(row), 0) << Name(row);
    EXPECT_EQ(killFrame, row.end) << Name(row);
    // After a jump the clock is one ahead of the frame: the first row ends with StageFrame 3800
    // and StageClock 3801.
    EXPECT_EQ(killClock, row.end + 1) << Name(row);
    EXPECT_EQ(BackgroundScrolling, 1) << Name(row);

    // ... or by the end frame, with the same result.
    SetUp();
    // No kills are counted after the fresh SetUp, so only the end frame can close the wait this
    // time.
    At(row.stage, row.opens);
    At(row.stage, row.end);
    EXPECT_EQ(WaitFlag(row), 0) << Name(row);
    EXPECT_EQ(StageFrame, killFrame) << Name(row);
    EXPECT_EQ(StageClock, killClock) << Name(row);
    // Compared with the first closing instead of a fixed number, because the hold does not have to
    // be released here: stage 2 keeps it after wait B until frame 8800.
    EXPECT_EQ(TimelineHold, killHold) << Name(row);
    EXPECT_EQ(BackgroundScrolling, 1) << Name(row);
  }
}

// Neither closing wait A nor opening wait B clears the count on stage 1. The two kills that end
// the first wait at 2700 are still there at 5820, so the second opens and closes in a single call
// and the stage jumps to 7020.
TEST_F(StageTimeline, StageOneCarriesItsKillsIntoTheSecondWait) {
  At(1, 2600);
  StageProgressKills = 2;
  At(1, 2700);
  EXPECT_EQ(StageFrame, 3800);
  At(1, 5820);
  EXPECT_EQ(StageKillWaitB, 0) << "two kills are already counted: the wait closes at once";
  EXPECT_EQ(StageFrame, 7020);
}

TEST_F(StageTimeline, ClosingTheWaitsChangesWholeLists) {
  // Stage 1, wait B: the C enemies die and the E enemies make no more children.
  auto* c = new EnemyTypeC(Record());
  Enemy* eRecord = Record();
  // All four phases get the same delay, so the checks can tell the two that are zeroed (1 and 2)
  // from the two that must keep their 30.
  for (int p = 0; p < 4; ++p) eRecord->phases[p].childDelay = 30;
  new EnemyTypeE(eRecord);
  // The count is zero, so the wait stays open here and the next call closes it by its end frame.
  At(1, 5820);
  At(1, 7020);
  EXPECT_EQ(c->record->durability, 0.0f);
  EXPECT_EQ(eRecord->phases[0].childDelay, 30);
  EXPECT_EQ(eRecord->phases[1].childDelay, 0);
  EXPECT_EQ(eRecord->phases[2].childDelay, 0);
  EXPECT_EQ(eRecord->phases[3].childDelay, 30);

  // Stages 2 and 3, wait A: only the large D enemies go on to phase 3.
  for (int stage : {2, 3}) {
    SetUp();
    // The two sizes lie on either side of the limit: 1.6 passes, while 1.5 itself must not.
    auto* large = new EnemyTypeD(Record(1.6f));
    auto* edge = new EnemyTypeD(Record(1.5f));
    At(stage, stage == 2 ? 2700 : 5500);
    At(stage, stage == 2 ? 4980 : 7000);
    EXPECT_EQ(large->phase, 3) << stage;
    EXPECT_EQ(edge->phase, 0) << stage << ": size 1.5 is not above 1.5";
  }

  // Stage 2, wait B: the E enemies to phase 3 at frame 2999, the middle
  // layer renumbered, the hold kept until 8800.
  SetUp();
  auto* e = new EnemyTypeE(Record());
  // Made in this order, the tiles are also read back in chain order below, so the expected 40, 40,
  // 41 checks the sequence as well as the values.
  for (int row : {9, 3, 4}) new MiddleBackGround(0, 0, 0, 0, row, 0);
  At(2, 5750);
  At(2, 8700);
  EXPECT_EQ(e->phase, 3);
  EXPECT_EQ(e->phaseFrame, 2999);
  std::vector<int> rows;
  for (Task* t = MiddleBackGroundList->First(); t != nullptr; t = MiddleBackGroundList->After(t)) {
    rows.push_back(static_cast<BackGroundTile*>(t)->layoutRow);
  }
  EXPECT_EQ(rows, (std::vector<int>{40, 40, 41}));
  EXPECT_EQ(TimelineHold, 1);
  // Closing the wait and releasing the hold are separate steps on this stage, 100 frames apart.
  // The frame before the release is tested to pin it to 8800.
  At(2, 8799);
  EXPECT_EQ(TimelineHold, 1);
  At(2, 8800);
  EXPECT_EQ(TimelineHold, 0);

  // Stage 3, wait B: every E enemy to phase 3 at frame 999.
  SetUp();
  // A small size on purpose: unlike the D enemies above, E enemies change phase whatever their
  // size.
  auto* e3 = new EnemyTypeE(Record(0.2f));
  At(3, 8750);
  At(3, 10250);
  EXPECT_EQ(e3->phase, 3);
  EXPECT_EQ(e3->phaseFrame, 999);
}

TEST_F(StageTimeline, StageTwoHardensItsCrystalsAtFrame7250) {
  auto* e = new EnemyTypeE(Record());
  At(2, 7249);
  // One frame early the defence is still 1, so the 500 below comes from frame 7250 itself.
  EXPECT_EQ(e->record->arsMagnaDefence, 1);
  At(2, 7250);
  EXPECT_EQ(e->record->normalNearDefence, 50);
  EXPECT_EQ(e->record->normalFarDefence, 25);
  EXPECT_EQ(e->record->chargeNearDefence, 25);
  EXPECT_EQ(e->record->chargeFarDefence, 50);
  EXPECT_EQ(e->record->arsMagnaDefence, 500);
}

// Frame 1 sets the hold and frame 200 releases it. The check at 199 shows that the release does
// not come a frame early.
TEST_F(StageTimeline, TheStartHoldsTheBeatTimer) {
  At(4, 1);
  EXPECT_EQ(TimelineHold, 1);
  At(4, 199);
  EXPECT_EQ(TimelineHold, 1);
  At(4, 200);
  EXPECT_EQ(TimelineHold, 0);
}

// Where each stage fades its music and hands over to its boss.
struct EndRow {
  int stage;
  int hold;
  // The section where fading is allowed starts here; the level itself moves on frames divisible by
  // three, so the first step can come up to two frames later.
  int fade;
  int handOver;
};
// On stage 5 the fade and the hand-over start on the same frame, 12701.
constexpr EndRow kEnds[] = {{1, 10400, 10501, 10701}, {2, 10200, 10251, 10451}, {3, 11300, 11501, 11701},
                            {4, 12300, 12501, 12601}, {5, 10000, 12701, 12701}};

// Each stage is run twice: first for what the hand-over does to the objects on the field, then,
// after a fresh SetUp, for the hold and the pace of the fade.
TEST_F(StageTimeline, ClosingSectionsFadeTheMusicAndHandOverToTheBoss) {
  for (const EndRow& row : kEnds) {
    SetUp();
    const std::string name = "stage " + std::to_string(row.stage);
    At(row.stage, row.handOver - 1);
    EXPECT_EQ(ConversationActive, 0) << name;
    // Made after the previous call, so whatever happens to these objects is done by the hand-over
    // frame alone.
    new EBulletTypeA(BulletSlot{}, BulletSlot{}, 0.0f, 0);
    new Beat();
    auto* a = new EnemyTypeA(Record());
    auto* d = new EnemyTypeD(Record());
    At(row.stage, row.handOver);
    EXPECT_EQ(ConversationActive, 1) << name;
    // Comparing two truth values checks both directions: the enemy must end on stage 3 and must
    // survive on the other four.
    EXPECT_EQ(a->record->durability == 0.0f, row.stage == 3) << name << ": stage 3 ends its A enemies";
    EXPECT_EQ(d->record->durability == 0.0f, row.stage == 1) << name << ": stage 1 ends its D enemies";
    EXPECT_TRUE(EBulletTypeAList->Empty()) << name << ": the bullets are erased into items";
    EXPECT_EQ(ItemPointList->LiveCount(), 1) << name;
    EXPECT_EQ(static_cast<Beat*>(BeatList->First())->animationTimer, 89) << name;
    EXPECT_EQ(SceneId, kSceneStagePlay) << name << ": no boss yet";

    SetUp();
    At(row.stage, row.hold);
    EXPECT_EQ(TimelineHold, 1) << name;
    const int level = TheSoundManager.BgmFadeLevel;
    // Rounds the fade frame up to a multiple of three. For 10501 the remainder is 1, so 2 is added
    // and the result is 10503; for 10251 the remainder is 0 and the outer modulo keeps the
    // addition at 0 instead of 3.
    const int firstFade = row.fade + (3 - row.fade % 3) % 3;
    // Also a multiple of three, but before the section: 10500 for stage 1. It shows that the start
    // frame counts and not just the divisibility.
    At(row.stage, firstFade - 3);
    At(row.stage, firstFade - 1);
    EXPECT_EQ(TheSoundManager.BgmFadeLevel, level) << name << ": no fade before its frame";
    At(row.stage, firstFade);
    EXPECT_EQ(TheSoundManager.BgmFadeLevel, level + 1) << name;
    // One frame after a step the level has to stay, which rules out a fade on each frame.
    At(row.stage, firstFade + 1);
    EXPECT_EQ(TheSoundManager.BgmFadeLevel, level + 1) << name << ": every third frame";
  }
}

// The hand-over is asked for again on later frames until the boss has arrived. With novel scenes
// on it leads to the talk, with them off straight to the boss entry.
TEST_F(StageTimeline, TheHandOverWaitsForTheBossToEnter) {
  for (int novels : {1, 0}) {
    SetUp();
    NovelScenesOff = novels == 0 ? 1 : 0;
    Boss* boss = new Boss(Record(), 0);
    At(1, 10701);
    EXPECT_EQ(BackgroundScrolling, 0) << "a boss in its list stops the background";
    EXPECT_EQ(SceneId, kSceneStagePlay);
    // Set by hand, because the boss is not updated in this test and would not arrive by itself.
    boss->arrived = 1;  // its entrance is over
    At(1, 10702);
    EXPECT_EQ(SceneId, novels != 0 ? kSceneStageTalk : kSceneBossEntry);
    if (novels == 0) {
      EXPECT_EQ(SceneFrame, 0);
    }
  }
  // Stage 5 keeps its background running.
  SetUp();
  new FifthBoss(Record(), 0);
  At(5, 12701);
  EXPECT_EQ(BackgroundScrolling, 1);
}

TEST_F(StageTimeline, StagesFourAndFiveSkipBurstAndSink) {
  // This jump follows the same rule as the kill waits: the clock ends one ahead of the frame.
  At(4, 6600);
  EXPECT_EQ(StageFrame, 6900);
  EXPECT_EQ(StageClock, 6901);
  new MirrorThorez(Record(), 0.0f);
  new MirrorThorez(Record(), 0.0f);
  At(4, 8899);
  EXPECT_EQ(MirrorThorezList->LiveCount(), 2);
  At(4, 8900);
  EXPECT_TRUE(MirrorThorezList->Empty());

  new Water(Record(), 0.0f);
  // Starts at a scroll of -1, so the -4 found at the end must come from the timeline.
  new NearBackGround(0, 0, 0, -1.0f, 0, 0);
  At(5, 12899);
  EXPECT_EQ(WaterList->LiveCount(), 1);
  At(5, 12900);
  EXPECT_TRUE(WaterList->Empty());
  At(5, 13300);
  EXPECT_EQ(BackgroundScrolling, 0);
  const auto* tile = static_cast<BackGroundTile*>(NearBackGroundList->First());
  EXPECT_EQ(tile->scrollY, -4.0f) << "the near layer sinks 4 px a frame";
}

// Reads the first tile in the chain and uses the pointer unchecked, so a test must make a middle
// layer tile before calling it.
float MiddleScrollX() { return static_cast<BackGroundTile*>(MiddleBackGroundList->First())->scrollX; }
float MiddleScrollY() { return static_cast<BackGroundTile*>(MiddleBackGroundList->First())->scrollY; }

TEST_F(StageTimeline, StageSixTurnsItsScrollAndTalksWithTheMidBoss) {
  // The tile starts out scrolling along x. Frame 2025 turns it to y and frame 3529 turns it back,
  // so each check differs from the state before it.
  new MiddleBackGround(0, 0, 1.0f, 0.0f, 0, 0);
  At(6, 2025);
  EXPECT_EQ(MiddleScrollX(), 0.0f);
  EXPECT_EQ(MiddleScrollY(), 1.0f);
  At(6, 3529);
  EXPECT_EQ(MiddleScrollX(), 1.0f);
  EXPECT_EQ(TimelineHold, 1);
  auto* knight = new Knight(Record());
  At(6, 4350);
  EXPECT_EQ(knight->record->durability, 0.0f);
  At(6, 4400);
  EXPECT_EQ(ConversationActive, 1);
  EXPECT_EQ(SceneId, kSceneStageTalk);
  EXPECT_EQ(LetterList->LiveCount(), 1);

  // Without novel scenes the mid-boss talk only marks the conversation.
  SetUp();
  NovelScenesOff = 1;
  At(6, 4400);
  EXPECT_EQ(ConversationActive, 1);
  EXPECT_EQ(SceneId, kSceneStagePlay);
}

// Two ways past the mid-boss, with different targets: 7779 when the kill is counted after frame
// 5545, and 7899 when frame 5545 finds no boss in the list. Here frame and clock end up equal,
// unlike after a kill wait.
TEST_F(StageTimeline, StageSixJumpsPastTheMidBoss) {
  // Fallen late: the after-talk jumps to 7779 and the rest of the section waits.
  new Boss(Record(), 2);
  At(6, 5545);
  EXPECT_EQ(StageFrame, 5545) << "the mid-boss is still there";
  EXPECT_EQ(BackgroundScrolling, 0);
  // The boss object is still in its list, so it is the kill count that starts the after-talk at
  // frame 6000.
  StageProgressKills = 1;
  At(6, 6000);
  EXPECT_EQ(StageFrame, 7779);
  EXPECT_EQ(StageClock, 7779);
  EXPECT_EQ(StageProgressKills, 0);
  EXPECT_EQ(SceneId, kSceneStageTalk);

  // Fallen early: no jump then, and frame 5545 finds no mid-boss.
  SetUp();
  // A kill counted before 5545 moves nothing at frame 5000; the jump comes from frame 5545 finding
  // the list empty.
  StageProgressKills = 1;
  At(6, 5000);
  EXPECT_EQ(StageFrame, 5000);
  At(6, 5545);
  EXPECT_EQ(StageFrame, 7899);
  EXPECT_EQ(StageClock, 7899);
}

TEST_F(StageTimeline, StageSixWarpsOnceTheStageIsCleared) {
  new EnemyTypeA(Record());
  At(6, 13434);
  EXPECT_EQ(WarpState, 0) << "an enemy is left";
  ClearTaskList(EnemyTypeAList);
  // A bullet does not hold the warp back as an enemy does; it is turned into an item when the warp
  // starts.
  new EBulletTypeA(BulletSlot{}, BulletSlot{}, 0.0f, 0);
  At(6, 13500);
  EXPECT_EQ(WarpState, 1);
  EXPECT_TRUE(EBulletTypeAList->Empty());
  EXPECT_EQ(ItemPointList->LiveCount(), 1);
  // Put back by hand, so that a warp started at frame 18000 would show.
  WarpState = 0;
  At(6, 18000);
  EXPECT_EQ(WarpState, 0) << "only up to frame 17999";

  // From 20001 the final boss is handed over.
  auto* boss = new SixthBoss(Record(), 0);
  boss->Step();
  EXPECT_EQ(boss->clockArmed, 0) << "form 0 arrives with its phase 1";
  // The phase is moved on by hand and the boss stepped again, so that it counts as arrived when
  // the hand-over asks for it at 20001.
  boss->phase = 1;
  boss->Step();
  NovelScenesOff = 1;
  At(6, 20000);
  EXPECT_EQ(TimelineHold, 1);
  EXPECT_EQ(SceneId, kSceneStagePlay);
  At(6, 20001);
  EXPECT_EQ(SceneId, kSceneBossEntry);
}
}  // namespace
