// The gameplay frame's order: every pass is recorded by the frame's observer
// and compared with the order the stage, the heroine and the card position
// call for; the freeze of the first half during a cut-in or an Ars Magna
// request; what a defeated boss and a fallen heroine leave out.
#include "stage/gameplay_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/scene.h"
#include "app/world.h"
#include "boss/boss_services.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "stage/ars_magna_state.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
// The tests run UpdateGameFrame on a stage world, record each pass as a string and compare the
// record with a list built by hand for the same stage, heroine, card and flags. StageUpdates,
// StageDamage and StageKills give the parts that differ by stage, and Expected joins them with the
// passes that the stages share. The observer is a plain function, so it reaches the running test's
// trace through this pointer. The pointer must be set before the observer is installed and cleared
// after it is removed.
std::vector<std::string>* g_trace = nullptr;

// "pass list", with "null" for the flow functions that walk no list.
void Record(const char* pass, const TaskList* list) {
  // There is no check for null here, so the observer may be installed only while g_trace points to
  // a trace.
  g_trace->push_back(std::string(pass) + " " + TaskListName(list));
}

using Trace = std::vector<std::string>;

void Add(Trace& t, const std::string& pass, std::initializer_list<const char*> lists) {
  // One entry is added per list, in the order given. A pass name comes up in several Add calls
  // where another pass falls between its lists.
  for (const char* list : lists) t.push_back(pass + " " + list);
}

// The stage lists of the first half, as the stage walks them.
Trace StageUpdates(int stage) {
  Trace t;
  switch (stage) {
    case 1:
      // The order of the enemy lists is part of what is tested and differs by stage: D comes after
      // E here, and A comes last. Sorting the names would make the test fail.
      Add(t, "update", {"EnemyTypeBList", "EnemyTypeCList", "EnemyTypeEList", "EnemyTypeDList", "EnemyTypeAList"});
      Add(t, "step", {"BossList"});
      Add(t, "update", {"LMDList"});
      break;
    case 2:
      // The jewels are updated and stepped before the first enemy list, so both passes stand ahead
      // of the enemies.
      Add(t, "update", {"JewelList"});
      Add(t, "step", {"JewelList"});
      Add(t, "update",
          {"EnemyTypeAList", "EnemyTypeBList", "EnemyTypeCList", "EnemyTypeDList", "EnemyTypeEList", "SecondBossList"});
      Add(t, "step", {"SecondBossList"});
      Add(t, "update", {"ButterflyBulletList"});
      Add(t, "step", {"RocketPunchList"});
      Add(t, "update", {"LaserTypeAList"});
      break;
    case 3:
      Add(t, "update",
          {"EnemyTypeEList", "EnemyTypeBList", "EnemyTypeCList", "EnemyTypeDList", "EnemyTypeAList", "ThirdBossList"});
      // EBulletTypeEList is stepped here and updated again later with the other bullets, so it
      // shows up twice before the collisions.
      Add(t, "step", {"ThirdBossList", "EBulletTypeEList"});
      Add(t, "update", {"AnchorList"});
      Add(t, "step", {"AnchorList"});
      Add(t, "update", {"WarpAnimeList"});
      break;
    case 4:
      Add(t, "update", {"EnemyTypeDList", "EnemyTypeEList", "EnemyTypeFList", "EnemyTypeAList", "EnemyTypeBList",
                        "EnemyTypeCList", "MirrorThorezList", "FourthBossList"});
      Add(t, "step", {"FourthBossList"});
      break;
    case 5:
      Add(t, "update", {"EnemyTypeAList", "EnemyTypeBList", "EnemyTypeCList", "EnemyTypeDList"});
      Add(t, "step", {"CentipedeList"});
      Add(t, "update", {"PartitionList", "EnemyTypeFList"});
      // The fifth boss is stepped before it is updated, the reverse of bosses two to four. Stage 6
      // does the same with SixthBossList.
      Add(t, "step", {"FifthBossList"});
      Add(t, "update", {"FifthBossList"});
      Add(t, "step", {"BitList"});
      // The missile targets are updated just before the missiles are stepped.
      Add(t, "update", {"WaterList", "LaserTypeAList", "MissileTargetList"});
      Add(t, "step", {"MissileList"});
      break;
    case 6:
      Add(t, "update", {"EnemyTypeDList", "EnemyTypeCList", "EnemyTypeAList", "EnemyTypeBList", "EnemyTypeEList"});
      Add(t, "step", {"KnightList"});
      Add(t, "update", {"WarpAnimeList"});
      Add(t, "step", {"BossList", "SixthBossList"});
      Add(t, "update", {"SixthBossList", "LMDList", "LanceList"});
      Add(t, "step", {"LanceList"});
      Add(t, "update", {"FeatherList"});
      break;
  }
  return t;
}

Trace StageKills(int stage) {
  Trace t;
  // Stages 1 to 4 go through all six enemy lists for kills, even where StageUpdates walks no
  // EnemyTypeFList. Stages 5 and 6 name their own.
  const std::initializer_list<const char*> aToF = {"EnemyTypeAList", "EnemyTypeBList", "EnemyTypeCList",
                                                   "EnemyTypeDList", "EnemyTypeEList", "EnemyTypeFList"};
  switch (stage) {
    case 1:
      Add(t, "kills", aToF);
      t.push_back("UpdateBossPhases null");
      break;
    case 2:
      Add(t, "kills", aToF);
      t.push_back("UpdateSecondBossPhases null");
      // The jewels come after the boss phases, while the anchors of stage 3 come before them.
      Add(t, "kills", {"JewelList"});
      break;
    case 3:
      Add(t, "kills", aToF);
      Add(t, "kills", {"AnchorList"});
      t.push_back("UpdateThirdBossPhases null");
      break;
    case 4:
      Add(t, "kills", aToF);
      t.push_back("UpdateFourthBossPhases null");
      break;
    case 5:
      Add(t, "kills", {"EnemyTypeAList", "EnemyTypeBList", "EnemyTypeCList", "EnemyTypeDList"});
      // The phases of the fifth boss fall between two groups of kill passes, so the lists of this
      // stage cannot be joined into one call.
      t.push_back("UpdateFifthBossPhases null");
      Add(t, "kills", {"CentipedeList", "PartitionList", "EnemyTypeFList", "WaterList", "BitList"});
      break;
    case 6:
      Add(t, "kills", {"EnemyTypeAList", "EnemyTypeBList", "EnemyTypeCList", "EnemyTypeDList", "EnemyTypeEList",
                       "KnightList"});
      t.push_back("UpdateMidBossPhase null");
      t.push_back("UpdateSixthBossPhases null");
      // The debris is updated among the kills and not in the first half, so it goes on during a
      // cut-in or an Ars Magna request.
      Add(t, "update", {"DebrisList"});
      break;
  }
  return t;
}

Trace StageDamage(int stage, bool bossBattle) {
  Trace t;
  const std::initializer_list<const char*> aToE = {"EnemyTypeAList", "EnemyTypeBList", "EnemyTypeCList",
                                                   "EnemyTypeDList", "EnemyTypeEList"};
  switch (stage) {
    case 1:
      Add(t, "damage", aToE);
      Add(t, "boss-damage", {"BossList"});
      break;
    case 2:
      Add(t, "damage", aToE);
      Add(t, "boss-damage", {"SecondBossList"});
      Add(t, "damage", {"JewelList"});
      Add(t, "bullet-damage", {"ButterflyBulletList"});
      break;
    case 3:
      Add(t, "damage", aToE);
      Add(t, "boss-damage", {"ThirdBossList"});
      Add(t, "damage", {"AnchorList"});
      break;
    case 4:
      Add(t, "damage", aToE);
      Add(t, "boss-damage", {"FourthBossList"});
      break;
    case 5:
      // This stage has no damage pass for EnemyTypeCList, though that list is updated and has a
      // kill pass.
      Add(t, "damage", {"EnemyTypeAList", "EnemyTypeBList", "EnemyTypeDList", "EnemyTypeEList", "CentipedeList"});
      Add(t, "boss-damage", {"FifthBossList"});
      Add(t, "bullet-damage", {"MissileList"});
      Add(t, "damage", {"BitList"});
      break;
    case 6:
      Add(t, "damage", aToE);
      Add(t, "damage", {"KnightList"});
      Add(t, "bullet-damage", {"LanceList", "FeatherList"});
      Add(t, "boss-damage", {"BossList", "SixthBossList"});
      break;
  }
  // Only in the boss battle of stage 4 does a pass without a list replace the one for
  // EBulletTypeAList. That list has its damage pass here and so only while an Ars Magna runs; the
  // other four bullet lists have theirs in each frame.
  if (stage == 4 && bossBattle) {
    t.push_back("fourth-boss-bullets null");
  } else {
    Add(t, "bullet-damage", {"EBulletTypeAList"});
  }
  return t;
}

// Stage, heroine and card have no defaults and must be given. The rest default to an ordinary
// frame: stage play, heroine up, boss standing, no Ars Magna, so a test sets only what it is
// about.
struct FrameCase {
  int stage;
  int heroine;
  int card;
  int scene = kSceneStagePlay;
  bool playerActive = true;
  bool bossDefeated = false;
  bool arsMagnaRunning = false;
};

// The whole frame as the case calls for it.
Trace Expected(const FrameCase& c) {
  // The reverse card adds lists for Lapis alone; for the other two heroines the card changes
  // nothing in the order.
  const bool lapisReverse = c.heroine == kLapis && c.card == kReverse;
  Trace t;
  if (c.stage == 6 && !c.bossDefeated) Add(t, "update", {"BlackHoleList"});
  // A fallen heroine loses her own update, the collide passes of PlayerTaskList and
  // PlayerShotList, and the life state. Her shots are still updated, and so are the lists that
  // hang on the heroine's identity.
  if (c.playerActive) Add(t, "update", {"PlayerTaskList"});
  Add(t, "update", {"PlayerShotList"});
  if (c.heroine == kVeskara) Add(t, "update", {"PSSCircleVeskaraList", "PSSVeskaraList"});
  if (c.heroine == kLapis) Add(t, "update", {"PSSCircleLapisList"});
  if (lapisReverse) Add(t, "update", {"SpilitBulletList", "ArsMagnaSpilitList"});
  if (c.heroine == kThorez) Add(t, "update", {"PSSCircleThorezList", "PSSThorezList"});
  // A defeated boss takes out the whole stage block. The bullets, the effects and the kill passes
  // stay, and a defeat pass is added at the very end.
  if (!c.bossDefeated) {
    const Trace stage = StageUpdates(c.stage);
    t.insert(t.end(), stage.begin(), stage.end());
  }
  // This pass stands outside the block above, so it runs even after the boss is defeated.
  if (c.stage == 4) Add(t, "marbles", {"EnemyTypeEList"});
  const std::initializer_list<const char*> bullets = {"EBulletTypeAList", "EBulletTypeBList", "EBulletTypeCList",
                                                      "EBulletTypeDList", "EBulletTypeEList"};
  // The same five lists in the same order serve the update, the bounce-walls pass and, in stages 4
  // and 5, the bullet-walls pass.
  Add(t, "update", bullets);
  if (c.playerActive) Add(t, "collide", {"PlayerTaskList", "PlayerShotList"});
  if (c.heroine == kVeskara) Add(t, "collide", {"PSSVeskaraList"});
  if (c.heroine == kLapis) Add(t, "collide", {"PSSCircleLapisList"});
  if (lapisReverse) Add(t, "collide", {"SpilitBulletList"});
  if (c.heroine == kThorez) Add(t, "collide", {"PSSCircleThorezList"});
  Add(t, "bounce-walls", bullets);
  if (c.stage == 4) {
    Add(t, "push-out", {"EnemyTypeAList", "EnemyTypeBList", "EnemyTypeCList", "EnemyTypeDList"});
    // EnemyTypeEList is left out of the push-out above because it has a wall pass of its own.
    Add(t, "bounce-off-walls", {"EnemyTypeEList"});
    Add(t, "bullet-walls", bullets);
  }
  if (c.stage == 5) {
    Add(t, "push-out", {"EnemyTypeAList", "EnemyTypeBList", "EnemyTypeDList"});
    Add(t, "centipede-walls", {"CentipedeList"});
    Add(t, "break-partitions", {"WaterList"});
    Add(t, "bullet-walls", bullets);
  }
  Add(t, "update",
      {"HitEffectList", "ExplosionList", "PhotonParticleList", "CrossGlareList", "FireEffectList", "ShotEffectList",
       "CircleEffectList", "BeatList", "MagicCircleList", "ItemPointList", "ItemArcanaPieceList", "ItemArcanaList",
       "ItemManaOneList", "ItemManaTenList", "FarBackGroundList", "MiddleBackGroundList", "NearBackGroundList"});
  // The sequence comes after the effects and backgrounds but before the damage numbers, so
  // DamageEffectList cannot join the long list above.
  t.push_back("ars-magna-sequence null");
  Add(t, "update", {"DamageEffectList"});
  if (c.arsMagnaRunning) {
    const Trace damage = StageDamage(c.stage, c.scene == kSceneBossBattle);
    t.insert(t.end(), damage.begin(), damage.end());
  }
  // The second half of the frame starts with this pass. The freeze test looks for its first entry
  // to cut the trace, so a change in the name or order here must be made there too.
  Add(t, "bullet-damage", {"EBulletTypeBList", "EBulletTypeCList", "EBulletTypeDList", "EBulletTypeEList"});
  if (c.playerActive) t.push_back("life-state null");
  const Trace kills = StageKills(c.stage);
  t.insert(t.end(), kills.begin(), kills.end());
  if (c.bossDefeated) t.push_back("defeat null");
  return t;
}

class GameFrameOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeStageWorld();
    for (const TaskListSpec& spec : kHeroineTaskLists) {
      // The tests switch heroines from frame to frame, so the lists of all of them must exist.
      // Those that are there already are kept and not created a second time.
      if (*spec.list == nullptr) {
        ASSERT_TRUE(CreateTaskLists(&spec, 1));
      }
    }
    g_trace = &trace_;
    SetGameFramePassObserver(&Record);
  }
  void TearDown() override {
    // The observer goes first, so no pass can be recorded through a null pointer.
    SetGameFramePassObserver(nullptr);
    g_trace = nullptr;
  }

  Trace RunFrame(const FrameCase& c) {
    StageNumber = c.stage;
    ThePlayer.heroine = c.heroine;
    ThePlayer.cardPosition = c.card;
    SceneId = c.scene;
    PlayerActive = c.playerActive ? 1 : 0;
    BossDefeated = 0;
    ClockStep = 1;
    ArsMagnaRequest = 0;
    // Any frame without an Ars Magna needs the timer at 0, or the damage passes would appear in
    // its trace.
    ArsMagnaTimer = c.arsMagnaRunning ? 100 : 0;
    CutInTimer = 0;
    // Full life for each run keeps damage from an earlier frame in the same world from carrying
    // over.
    ThePlayer.hp = 100.0f;
    trace_.clear();
    BossDefeated = c.bossDefeated ? 1 : 0;
    UpdateGameFrame();
    // These two go back because the freeze and wall tests call UpdateGameFrame themselves and do
    // not set them.
    BossDefeated = 0;
    SceneId = kSceneStagePlay;
    return trace_;
  }

  Trace trace_;
};

std::string Describe(const FrameCase& c) {
  // Only the four values of the case are named; callers add the flags, such as a fallen heroine,
  // to the text.
  return "stage " + std::to_string(c.stage) + " heroine " + std::to_string(c.heroine) + " card " +
         std::to_string(c.card) + " scene " + std::to_string(c.scene);
}

void ExpectSameTrace(const Trace& actual, const Trace& expected, const std::string& what) {
  const size_t n = std::min(actual.size(), expected.size());
  for (size_t i = 0; i < n; ++i) {
    if (actual[i] != expected[i]) {
      ADD_FAILURE() << what << ": pass " << i << " is \"" << actual[i] << "\", expected \"" << expected[i] << "\"";
      // One missing pass shifts all the later ones, so only the first difference is reported.
      return;
    }
  }
  // This is reached only if the common part agrees, and it catches passes missing or added at the
  // end.
  EXPECT_EQ(actual.size(), expected.size()) << what;
}

TEST_F(GameFrameOrder, EveryStageHeroineAndCardPosition) {
  for (int stage = 1; stage <= 6; ++stage) {
    // The loop counts through the heroine constants, so it needs them to be consecutive, with
    // kVeskara first and kThorez last.
    for (int heroine = kVeskara; heroine <= kThorez; ++heroine) {
      for (int card : {kReverse, kCorrect}) {
        const FrameCase c{stage, heroine, card};
        ExpectSameTrace(RunFrame(c), Expected(c), Describe(c));
      }
    }
  }
}

TEST_F(GameFrameOrder, DamagePassesWhileAnArsMagnaRuns) {
  for (int stage = 1; stage <= 6; ++stage) {
    // Both scenes are run because the scene changes the expected order in stage 4, where the boss
    // battle swaps the pass for EBulletTypeAList.
    for (int scene : {kSceneStagePlay, kSceneBossBattle}) {
      FrameCase c{stage, kThorez, kCorrect, scene};
      c.arsMagnaRunning = true;
      ExpectSameTrace(RunFrame(c), Expected(c), Describe(c) + " with the Ars Magna");
    }
  }
}

TEST_F(GameFrameOrder, FallenHeroineAndDefeatedBoss) {
  for (int stage = 1; stage <= 6; ++stage) {
    // Lapis with the reverse card has the extra spirit lists, which shows that these are still
    // walked when she is down.
    FrameCase down{stage, kLapis, kReverse};
    down.playerActive = false;
    ExpectSameTrace(RunFrame(down), Expected(down), Describe(down) + " heroine down");
    FrameCase defeated{stage, kVeskara, kCorrect, kSceneBossBattle};
    defeated.bossDefeated = true;
    ExpectSameTrace(RunFrame(defeated), Expected(defeated), Describe(defeated) + " boss defeated");
  }
}

TEST_F(GameFrameOrder, CutInAndArsMagnaRequestStandTheFirstHalfStill) {
  for (int stage = 1; stage <= 6; ++stage) {
    const FrameCase c{stage, kVeskara, kCorrect};
    Trace full = Expected(c);
    // Everything after the first half: the bullet passes, the life state, the kills.
    const auto secondHalf = std::find(full.begin(), full.end(), "bullet-damage EBulletTypeBList");
    // If the marker were not in the full trace, this would be empty and the comparison would fail
    // on the count.
    const Trace expected(secondHalf, full.end());
    for (int freeze = 0; freeze < 2; ++freeze) {
      // The globals are set by hand because RunFrame puts CutInTimer and ArsMagnaRequest to 0
      // before the frame.
      StageNumber = stage;
      ThePlayer.heroine = kVeskara;
      ThePlayer.cardPosition = kCorrect;
      PlayerActive = 1;
      trace_.clear();
      // Just one of the two is set in each round, so each is shown to stop the first half by
      // itself.
      CutInTimer = freeze == 0 ? 10 : 0;
      ArsMagnaRequest = freeze == 1 ? 1 : 0;
      UpdateGameFrame();
      CutInTimer = 0;
      ArsMagnaRequest = 0;
      ExpectSameTrace(trace_, expected, "stage " + std::to_string(stage) + (freeze == 0 ? " cut-in" : " request"));
    }
  }
}

TEST_F(GameFrameOrder, WallPassesOnlyWhileTheWorldMoves) {
  // Only these two stages have the wall passes named below. The bounce-walls pass runs in each
  // stage and is not among the names, so this test says nothing about it.
  for (int stage : {4, 5}) {
    StageNumber = stage;
    ThePlayer.heroine = kVeskara;
    PlayerActive = 1;
    ClockStep = 0;
    trace_.clear();
    UpdateGameFrame();
    ClockStep = 1;
    for (const std::string& pass : trace_) {
      for (const char* wallPass : {"push-out", "bounce-off-walls", "bullet-walls", "centipede-walls", "break-"}) {
        // A search from the end limited to position 0 gives 0 only if the entry begins with the
        // name, so "break-" matches "break-partitions WaterList".
        EXPECT_NE(pass.rfind(wallPass, 0), 0u) << "stage " << stage << ": " << pass;
      }
    }
  }
}
}  // namespace
