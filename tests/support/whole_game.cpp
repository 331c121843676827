/*
 * Plays a run of the game with scripted keys, from the first screens to the return to the title
 * menu, then plays the saved replay back and compares the two by state hash. Both loops work
 * alike: look at the scene, release the keys, choose new ones, run one frame through Step, then
 * hash the state. Play must come before PlayBack, which needs its replay path and hashes and
 * starts at the title menu where Play ends. WatchBoss follows each of Play's steps and compares
 * the boss with what the frame before left in the members.
 */
#include "support/whole_game.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>

#include "app/app_state.h"
#include "app/scene.h"
#include "boss/boss_base.h"
#include "boss/boss_flow.h"
#include "frontend/menu_state.h"
#include "input/key_maps.h"
#include "platform/lock.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "records/ranking.h"
#include "records/replay.h"
#include "stage/stage_state.h"
#include "stage/stage_tally.h"
#include "stage/state_hash.h"
#include "stage/task_lists.h"
#include "story/letter.h"
#include "story/staff_roll.h"
#include "support/boss_fight.h"
#include "support/busy_stage.h"

namespace {
// The menus take no second key for seven frames after one.
constexpr int kMenuKeyGap = 8;
// Confirming waits for this SceneFrame, though the cursor is moved from frame 10 on.
constexpr int kTitleMenuReady = 46;
constexpr int kCharacterSelectReady = 3;
constexpr int kDifficultyInputState = 3;
constexpr int kDifficultyMinTimer = 20;
constexpr int kNameEntryReady = 60;
constexpr int kGameOverMenuShown = 100;
// The card that opens the replay save in the end-of-run menus.
constexpr int kReplaySaveCard = 33;
// The scores of the run's ranking table: top row and step.
constexpr int32_t kModestScore = 150000;
// Row k gets 150000 - 10000 * k: row 0 holds 150000 and row 3 holds 120000.
constexpr int32_t kModestStep = 10000;
// What the heroine's hp is held at before each play frame.
constexpr float kHeldHp = 100.0f;
// Bounds: a front-end screen (the staff roll is the longest, 7250 frames),
// a stage from its first play frame to its result, a form beyond its time,
// the whole run.
constexpr int kSceneLimit = 12000;
constexpr int kStageLimit = 60000;
constexpr int kFormMargin = 1200;
// The frames each form is given (BossPhaseTimers as set-up fills them).
constexpr int kFormFrames[4] = {3600, 3600, 7200, 10800};
constexpr int kRunLimit = 420000;

bool IsPlayScene(int scene) {
  return scene == kSceneStagePlay || scene == kSceneBossBattle || scene == kSceneBossEntry;
}

// Talks count as part of the stage, so the frames spent in them go towards kStageLimit too.
bool InStagePlay(int scene) { return IsPlayScene(scene) || scene == kSceneStageTalk || scene == kSceneStageEndTalk; }

// The boss of the stage's own list (not the stage-6 mid-boss).
const BossBase* StageBoss() {
  // In stage 6 a filled BossList means the mid-boss is out. Its fight must not be taken for a form
  // of the stage's boss, so null is returned until that list is empty.
  const BossBase* boss = FoughtBoss();
  if (boss == nullptr || (StageNumber == 6 && BossList != nullptr && !BossList->Empty())) return nullptr;
  return boss;
}

// Which of the three letters is still wrong, starting at `from`; -1 when none.
int WrongLetter(const char* name, const char* wanted, int from) {
  // The search starts at the letter under the cursor and wraps: from 1 it looks at 1, 2, 0. The
  // current letter is thus put right before the cursor is sent on.
  for (int k = 0; k < 3; ++k) {
    const int at = (from + k) % 3;
    if (name[at] != wanted[at]) return at;
  }
  return -1;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

// Hash of the state with ConversationActive and ScreenShake taken as 0, both put back afterwards.
// Play and PlayBack use it for runs with novel scenes, and both must choose the same hash or no
// frame would match.
uint64_t SharedStateHash() {
  const int conversation = ConversationActive;
  const int shake = ScreenShake;
  ConversationActive = 0;
  ScreenShake = 0;
  const uint64_t hash = StateHash();
  ConversationActive = conversation;
  ScreenShake = shake;
  return hash;
}

WholeGame::WholeGame() : game_(0) {}

bool WholeGame::Start() {
  if (!game_.Start()) return false;
  game_.SetDrawing(false);
  // A player who has earned the card that opens the replay save.
  MinorArcanaTable.records[kReplaySaveCard] = MinorArcanaRecord{kReplaySaveCard, 512, 1, 1};
  return true;
}

// With a key pressed at frame 100, the next may come at frame 108.
bool WholeGame::MenuKeyReady() const { return game_.FrameCount() - lastPress_ >= kMenuKeyGap; }

// The key stays down for one frame: the callers' loops release all keys before they choose again.
// Keys held without Press do not count for the gap.
void WholeGame::Press(uint8_t key) {
  game_.Keys().Hold(key);
  lastPress_ = game_.FrameCount();
}

// Between the bosses she takes on the sturdiest enemy on the field: the big
// ones hold their place until they are shot down, and some stretches of the
// stages wait for the field to be clear.
static const EnemyTask* SturdiestEnemy() {
  const EnemyTask* best = nullptr;
  for (TaskList* list : {EnemyTypeAList, EnemyTypeBList, EnemyTypeCList, EnemyTypeDList, EnemyTypeEList, KnightList}) {
    if (list == nullptr) continue;
    for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
      const auto* enemy = static_cast<const EnemyTask*>(task);
      // An enemy outside the 640 by 480 screen is passed over, as is one without a record, whose
      // durability could not be read.
      if (enemy->record == nullptr || enemy->x < 0.0f || enemy->x > 640.0f || enemy->y < 0.0f || enemy->y > 480.0f) {
        continue;
      }
      // Among equals the first one found stays, so the target does not switch between enemies of
      // the same durability while the list order holds.
      if (best == nullptr || enemy->record->durability > best->record->durability) best = enemy;
    }
  }
  return best;
}

// A boss comes first, then the sturdiest enemy, then weaving with nothing to aim at. The weave
// follows playFrame_, which also counts the frames spent on bosses and enemies.
void WholeGame::SetPlayKeys() {
  if (FoughtBoss() != nullptr) {
    BossFightKeys(game_.Keys());
  } else if (const EnemyTask* enemy = SturdiestEnemy()) {
    FightKeys(*enemy, game_.Keys());
  } else {
    WeaveAndShoot(playFrame_, game_.Keys());
  }
  ++playFrame_;
}

// Describes the moment for the `stuck` messages: scene, stage, enemies by list and, with a boss
// out, its form, durability and the four form timers.
std::string WholeGame::Where() const {
  std::ostringstream out;
  out << "scene " << SceneId << " (frame " << SceneFrame << "), stage " << StageNumber << " at stage frame "
      << StageFrame << ", run frame " << game_.FrameCount();
  const std::pair<const char*, TaskList*> enemies[] = {{"A", EnemyTypeAList}, {"B", EnemyTypeBList},
                                                        {"C", EnemyTypeCList}, {"D", EnemyTypeDList},
                                                        {"E", EnemyTypeEList}, {"knights", KnightList}};
  for (const auto& [name, list] : enemies) {
    if (list != nullptr && !list->Empty()) out << ", " << list->LiveCount() << " enemies " << name;
  }
  if (const BossBase* boss = FoughtBoss()) {
    out << ", boss form " << boss->bossPhase << (boss->dying != 0 ? " dying" : "") << " with durability "
        << (boss->record != nullptr ? boss->record->durability : 0.0f) << " and " << BossPhaseTimers[0] << "/"
        << BossPhaseTimers[1] << "/" << BossPhaseTimers[2] << "/" << BossPhaseTimers[3] << " frames left";
  }
  return out.str();
}

void WholeGame::Step() {
  {
    // The inner block gives the lock back before the frame runs. The boss time is noted here,
    // ahead of the frame, so that WatchBoss can tell whether the frame added to it.
    platform::LockGuard guard(FrameLock);
    if (IsPlayScene(SceneId)) ThePlayer.hp = kHeldHp;
    bossTimeLeft_ = StageTally.BossTimeLeft;
  }
  game_.FrameAsHeld();
}

// Must run once after each Step: falls and arrivals are found as changes from the frame before,
// and a form's fight length is a count of calls.
void WholeGame::WatchBoss(WholeGameRun& run) {
  const BossBase* boss = StageBoss();
  if (StageNumber == 6 && BossList != nullptr && !BossList->Empty() && !midBossSeen_) {
    midBossSeen_ = true;
    run.log.push_back("the mid-boss came at stage frame " + std::to_string(StageFrame));
  }
  // The mid-boss counts as fallen once the list it was seen in is empty. Clearing the flag keeps
  // one fall from being counted again on the next frame.
  if (midBossSeen_ && BossList != nullptr && BossList->Empty()) {
    midBossSeen_ = false;
    run.midBossFell += 1;
    run.log.push_back("the mid-boss fell at stage frame " + std::to_string(StageFrame));
  }
  if (boss != nullptr && bossForm_ < 0) {
    run.log.push_back("stage " + std::to_string(StageNumber) + "'s boss came at stage frame " +
                      std::to_string(StageFrame));
  }
  // With no boss out the watch starts over; form -1 makes the next boss count as newly come.
  if (boss == nullptr) {
    bossForm_ = -1;
    bossDying_ = 0;
    fightFrames_ = 0;
    return;
  }
  if (SceneId == kSceneBossBattle) ++fightFrames_;
  // A dying form is past its fall: the next form a sequence builds (the
  // final boss's form 3 after its hand-over) is no new fall.
  const bool fell = bossForm_ >= 0 && bossDying_ == 0 && (boss->bossPhase != bossForm_ || boss->dying != 0);
  if (fell) {
    run.log.push_back("stage " + std::to_string(StageNumber) + "'s boss form " + std::to_string(bossForm_) +
                      " fell after " + std::to_string(fightFrames_) + " frames");
    // A form shot down leaves time over, which the tally gains in the same frame. No gain over the
    // value Step noted means the timer ran out, and that is logged as a fault. Stages 1 to 6 go to
    // elements 0 to 5.
    if (StageTally.BossTimeLeft > bossTimeLeft_ && StageNumber >= 1 && StageNumber <= 6) {
      run.formsShotDown[static_cast<size_t>(StageNumber - 1)] += 1;
    } else {
      run.faults.push_back("stage " + std::to_string(StageNumber) + "'s boss: form " + std::to_string(bossForm_) +
                           " fell with no time left over: its time ran out");
    }
    fightFrames_ = 0;
  }
  // Kept last, since the tests above need the form and dying flag of the frame before.
  bossForm_ = boss->bossPhase;
  bossDying_ = boss->dying;
}

// Plays one run as `spec` asks and returns its log, hashes, score and replay path. A run that
// cannot go on ends the loop with a reason in `stuck`, which stays empty for a finished run.
WholeGameRun WholeGame::Play(const WholeGameSpec& spec) {
  WholeGameRun run;
  run.formsShotDown.assign(6, 0);
  {
    // The run's ranking table holds a player's modest scores, so a cleared
    // run ranks and its name is entered (the built-in rows are far above
    // what a run against the stand-in data scores).
    platform::LockGuard guard(FrameLock);
    // Row 0 serves as the pattern for each row, so fields not set below keep valid contents.
    const RankingEntry kept = RankingTable.rows[0];
    for (int k = 0; k < kRankingRows; ++k) {
      RankingTable.rows[k] = kept;
      RankingTable.rows[k].scoreHigh = 0;
      RankingTable.rows[k].scoreLow = kModestScore - kModestStep * k;
      RankingTable.rows[k].beat = 0;
    }
    // The spec counts heroine and difficulty from 1, the table from 0. The table is written out
    // first and then read back, so the game works on the modest scores.
    WriteRankingTable(spec.cardPosition != 0 ? 1 : 0, spec.heroine - 1, spec.difficulty - 1);
    ReadRankingAtStart();
  }
  const auto start = std::chrono::steady_clock::now();
  const int first = game_.FrameCount();
  size_t recorded = 0;
  bool chosen = false;      // the run was chosen in the menus
  bool lastCleared = false;  // the sixth stage's result was reached
  bool saved = false;
  bool leaving = false;     // the end row was chosen in the all-clear menu
  int scene = -1;
  int sceneFrames = 0;
  int stage = 0;
  int stageFrames = 0;
  int formFrames = 0;
  int shownScene = -1;
  for (int frame = 0; frame < kRunLimit; ++frame) {
    // 0 on the first frame of a scene, then one more for each frame it lasts.
    sceneFrames = SceneId == scene ? sceneFrames + 1 : 0;
    scene = SceneId;
    if (InStagePlay(scene)) {
      if (StageNumber != stage) run.log.push_back("stage " + std::to_string(StageNumber) + " began at run frame " +
                                                  std::to_string(game_.FrameCount()));
      // Frames outside stage play neither add to this count nor clear it; a new stage number does.
      stageFrames = StageNumber == stage ? stageFrames + 1 : 0;
      stage = StageNumber;
    }
    if (leaving && scene == kSceneTitleMenu) break;
    if (sceneFrames == 0 && scene == kSceneGameOver) {
      run.log.push_back("the end-of-run menu at run frame " + std::to_string(game_.FrameCount()));
    }
    // Stage play, the boss battle and transitions are left out here because they may rightly
    // outlast one screen's limit; the stage limit below bounds the play itself.
    if (scene != kSceneStagePlay && scene != kSceneBossBattle && scene != kSceneTransition &&
        sceneFrames > kSceneLimit) {
      run.stuck = "a screen that did not end: " + Where();
      break;
    }
    if (InStagePlay(scene) && stageFrames > kStageLimit) {
      run.stuck = "a stage that did not end: " + Where();
      break;
    }
    const BossBase* boss = StageBoss();
    // bossForm_ is the form WatchBoss saw after the last step, so a change of form starts the
    // count again. Frames outside the battle scene, such as talks, also set it to 0.
    formFrames = boss != nullptr && boss->bossPhase == bossForm_ && SceneId == kSceneBossBattle ? formFrames + 1 : 0;
    // The clamp keeps the index inside the four entries, also with no boss. Form 0 may take 3600 +
    // 1200 = 4800 frames, form 3 10800 + 1200 = 12000.
    const int formLimit = kFormFrames[std::clamp(boss != nullptr ? boss->bossPhase : 0, 0, 3)] + kFormMargin;
    if (boss != nullptr && boss->dying == 0 && formFrames > formLimit) {
      run.stuck = "a boss form that neither fell nor ran out of time: " + Where();
      break;
    }
    // The end-of-run menu is reached after a lost run too; only a stage-6 result seen earlier
    // makes it the expected end.
    if (scene == kSceneGameOver && !lastCleared) {
      run.stuck = "the run ended before the last stage was cleared: " + Where();
      break;
    }

    ScriptedKeys& keys = game_.Keys();
    // Without this a key from the last frame would stay down and not be a new press.
    keys.ReleaseAll();
    const bool ready = MenuKeyReady();
    switch (scene) {
      case kSceneLogo:
      case kSceneTitle:
        if (ready) Press(dik::kZ);
        break;
      case kSceneTitleMenu: {
        const int row = spec.novelScenes ? 0 : 1;
        if (ready && SceneFrame >= 10) {
          if (SceneCursor != row) {
            Press(dik::kDown);
          } else if (SceneFrame >= kTitleMenuReady) {
            Press(dik::kZ);
          }
        }
        break;
      }
      case kSceneCharacterSelect:
        chosen = true;
        if (ready && SceneSubState == kCharacterSelectReady) {
          // Turns the animation value into the heroine in front, 1 to 3: 1.4 gives floor(2.4) = 2.
          // Right is pressed until she is the one asked for.
          const int front = std::clamp(static_cast<int>(std::floor(MenuAnimation + 1.0f)), 1, 3);
          Press(front != spec.heroine ? dik::kRight : dik::kZ);
        }
        break;
      case kSceneCharacterSelect2:
        if (ready) Press(SceneMode != spec.cardPosition ? dik::kRight : dik::kZ);
        break;
      case kSceneDifficultySelect:
        if (ready && DifficultySelectState == kDifficultyInputState) {
          // The cursor counts from 0: difficulty 3 is row 2, reached from row 0 by two presses of
          // down.
          if (SceneCursor != spec.difficulty - 1) {
            Press(SceneCursor < spec.difficulty - 1 ? dik::kDown : dik::kUp);
          } else if (SceneTimer >= kDifficultyMinTimer) {
            Press(dik::kZ);
          }
        }
        break;
      case kSceneStageResult:
        if (StageNumber == 6) lastCleared = true;
        if (ready) Press(dik::kZ);
        break;
      case kSceneStaffRoll:
        run.staffRoll = true;
        break;
      case kSceneGameOver:
        // Without this wait, keys would be chosen before the menu has faded in. The break leaves
        // the switch, and the frame still runs.
        if (MenuFadeIn < kGameOverMenuShown || !ready) break;
        if (!saved) {
          if (spec.novelScenes) {
            // The menus offer no save after a story run: its recording is
            // written as the dialog's confirm writes it.
            platform::LockGuard guard(FrameLock);
            std::copy(spec.name, spec.name + 3, GameReplay.header.name);
            GameReplay.SetDialogState(3);
          } else if (GameReplay.DialogState == 0) {
            // Row 2 opens the save dialog; the name is entered once its state is 2.
            Press(SceneCursor != 2 ? dik::kDown : dik::kZ);
          } else if (GameReplay.DialogState == 2) {
            // SceneMode is the letter position the cursor is on. Down changes the letter there,
            // right moves on, and Z confirms when all three match.
            const int wrong = WrongLetter(GameReplay.header.name, spec.name, SceneMode);
            Press(wrong < 0 ? dik::kZ : wrong == SceneMode ? dik::kDown : dik::kRight);
          }
          // The save counts as done only when the replay itself reports nothing unsaved, not when
          // the key is pressed.
          if (GameReplay.ReplayUnsaved == 0) {
            saved = true;
            run.savedThroughMenu = !spec.novelScenes;
            run.replayPath = GameReplay.path;
          }
        } else if (GameReplay.DialogState == 0) {
          // With the replay saved, row 1 leaves the menu; `leaving` then lets the loop end at the
          // title menu.
          if (SceneCursor != 1) {
            Press(dik::kDown);
          } else {
            Press(dik::kZ);
            leaving = true;
          }
        }
        break;
      case kSceneNameEntry:
        // The entered row is used as an index below, so it must first lie inside the table.
        if (ready && SceneFrame >= kNameEntryReady && RankingTable.enteredRow >= 0 &&
            RankingTable.enteredRow < kRankingRows) {
          const char* name = RankingTable.rows[RankingTable.enteredRow].name;
          const int wrong = WrongLetter(name, spec.name, SceneMode);
          if (wrong < 0) {
            run.rankingNamed = true;
            Press(dik::kZ);
          } else {
            Press(wrong == SceneMode ? dik::kDown : dik::kRight);
          }
        }
        break;
      default:
        if (IsConversationScene(scene)) {
          // Held through Hold and not Press, so the conversation does not delay the next menu key.
          keys.Hold(dik::kV);
        } else if (IsPlayScene(scene)) {
          SetPlayKeys();
        }
        break;
    }
    Step();
    // A conversation entered from another screen (the transitions and the stage start between them do not count).
    if (SceneId != kSceneTransition && SceneId != kSceneStageStart) {
      // Conversation, transition, conversation counts once, because shownScene still names the
      // first when the second begins.
      if (SceneId != shownScene && IsConversationScene(SceneId)) ++run.conversations;
      shownScene = SceneId;
    }
    // A hash is taken only when the recording has grown, so menu frames add none. With one frame
    // recorded per step, hashes[k] belongs to recorded frame k, which is how PlayBack looks it up.
    if (GameReplay.FrameCount() > recorded && GameReplay.ReplayPlaying == 0) {
      recorded = GameReplay.FrameCount();
      run.hashes.push_back(spec.novelScenes ? SharedStateHash() : StateHash());
      // These indexes are added in rising order, which the binary search in PlayBack needs.
      if (IsConversationScene(SceneId)) run.intoConversation.push_back(recorded - 1);
    }
    WatchBoss(run);
  }
  if (run.stuck.empty() && !(leaving && SceneId == kSceneTitleMenu)) run.stuck = "the run did not end: " + Where();
  if (!chosen && run.stuck.empty()) run.stuck = "the run was never chosen";
  run.score = ThePlayer.score.low;
  run.frames = game_.FrameCount() - first;
  run.seconds = SecondsSince(start);
  return run;
}

// Finds the replay through the menus, plays it and compares each played frame with the hash from
// the run. `step` moves forward one goal at a time, so a key is pressed only on the screen that
// goal belongs to.
WholeGamePlayback WholeGame::PlayBack(const WholeGameSpec& spec, const WholeGameRun& run) {
  WholeGamePlayback result;
  // The title menu's extras, its replay row, the row of the saved file.
  enum class Goal { kExtras, kReplayRow, kListed, kPlaying } step = Goal::kExtras;
  int row = -1;
  auto start = std::chrono::steady_clock::now();
  int startFrame = game_.FrameCount();
  int scene = -1;
  int sceneFrames = 0;
  for (int frame = 0; frame < kRunLimit; ++frame) {
    sceneFrames = SceneId == scene ? sceneFrames + 1 : 0;
    scene = SceneId;
    // Coming back to the replay select after the start of playback is the sign that the replay has
    // ended.
    if (step == Goal::kPlaying && scene == kSceneReplaySelect) break;
    if (!IsPlayScene(scene) && scene != kSceneTransition && sceneFrames > kSceneLimit) {
      result.stuck = "the playback stood still: " + Where();
      break;
    }
    ScriptedKeys& keys = game_.Keys();
    keys.ReleaseAll();
    const bool ready = MenuKeyReady();
    if (step == Goal::kExtras && scene == kSceneTitleMenu && ready && SceneFrame >= kTitleMenuReady + 4) {
      if (SceneCursor != 3) {
        Press(dik::kDown);
      } else {
        Press(dik::kZ);
        step = Goal::kReplayRow;
      }
    } else if (step == Goal::kReplayRow && scene == kSceneExtrasMenu && ready && MenuAnimation > 45.0f) {
      if (SceneCursor != 1) {
        Press(dik::kDown);
      } else {
        Press(dik::kZ);
        step = Goal::kListed;
      }
    } else if (step == Goal::kListed && scene == kSceneReplaySelect && ready) {
      if (row < 0) {
        // The row is looked up once, by the path the run saved to; a file missing from the list
        // ends the playback with a reason.
        for (int i = 0; i < GameReplay.headerCount; ++i) {
          if (GameReplay.headers[static_cast<size_t>(i)].path == run.replayPath) row = i;
        }
        if (row < 0) {
          result.stuck = run.replayPath + " is not listed";
          break;
        }
      }
      if (SceneCursor != row) {
        Press(dik::kDown);
      } else {
        Press(dik::kZ);
        step = Goal::kPlaying;
        // The clock and the frame count start again here, so the time spent in the menus is not
        // part of the result.
        start = std::chrono::steady_clock::now();
        startFrame = game_.FrameCount();
      }
    }
    Step();
    // Frames on which the replay does not advance, such as loading screens, are not compared.
    if (step == Goal::kPlaying && GameReplay.ReplayPlaying != 0 && GameReplay.FramesPlayed() > result.played) {
      result.played = GameReplay.FramesPlayed();
      // The first played frame has FramesPlayed 1 and is compared with hashes[0].
      const size_t k = result.played - 1;
      const uint64_t hash = spec.novelScenes ? SharedStateHash() : StateHash();
      // Frames that led into a conversation are played but left out of both the comparison and its
      // count.
      const bool handOver = std::binary_search(run.intoConversation.begin(), run.intoConversation.end(), k);
      if (!handOver) ++result.compared;
      // Only the earliest difference is kept. A playback longer than the recording also differs,
      // at the first index past the hashes.
      if (result.firstDifference < 0 && !handOver && (k >= run.hashes.size() || hash != run.hashes[k])) {
        result.firstDifference = static_cast<long>(k);
      }
    }
  }
  // Covers the case where the frame limit ran out before playback returned to the list.
  if (result.stuck.empty() && !(step == Goal::kPlaying && SceneId == kSceneReplaySelect)) {
    result.stuck = "the playback did not end: " + Where();
  }
  result.frames = game_.FrameCount() - startFrame;
  result.seconds = SecondsSince(start);
  // Out of the list, back to the title menu.
  if (result.stuck.empty()) {
    // Leaves the game at the title menu, where another PlayBack can start. X is pressed only in
    // the list; other scenes on the way just run on, within the limit.
    for (int frame = 0; frame < kSceneLimit && SceneId != kSceneTitleMenu; ++frame) {
      game_.Keys().ReleaseAll();
      if (SceneId == kSceneReplaySelect && MenuKeyReady()) Press(dik::kX);
      Step();
    }
    if (SceneId != kSceneTitleMenu) result.stuck = "the replay select was not left: " + Where();
  }
  return result;
}
