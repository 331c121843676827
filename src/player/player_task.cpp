// The control step of the ship and the life states.
#include "player/player_task.h"

#include <algorithm>
#include <cstdint>

#include "app/scene.h"
#include "boss/boss_flow.h"
#include "boss/laser_type_a.h"
#include "boss/boss_services.h"
#include "boss/rocket_punch.h"
#include "enemy/enemy_task.h"
#include "enemy/enemy_types.h"
#include "enemy/special_bullets.h"
#include "enemy/special_enemies.h"
#include "input/input_records.h"
#include "math/angle_tables.h"
#include "math/random.h"
#include "player/ars_magna.h"
#include "player/item_pickup.h"
#include "player/player_record.h"
#include "player/player_sounds.h"
#include "player/sub_shots.h"
#include "save/environment_file.h"
#include "save/saved_values.h"
#include "stage/ars_magna_state.h"
#include "stage/beat.h"
#include "stage/explosion.h"
#include "stage/kill_pass.h"
#include "stage/play_rules.h"
#include "stage/run_counters.h"
#include "stage/stage_state.h"
#include "stage/stage_tally.h"
#include "stage/task_lists.h"

namespace {
constexpr float kFullGauge = 100.0f;
constexpr float kSpriteHalf = 64.0f;
constexpr int kTurnCooldown = 15;
constexpr int kCrossLock = 30;
constexpr int kShootingHold = 10;  // shotHoldFrames from which the ship is in Shooting mode
constexpr int kLongestHold = 60;
constexpr int kEntryVoiceFrame = 10;    // entryFrames at which the stage voice and the clear-out come
constexpr int kEntryVoiceLatestStageFrame = 100;
constexpr float kEntryDrift = 2.0f;          // px a frame to the right
constexpr float kStageFiveEntryRise = 1.5f;  // px a frame upward on stage 5
// These three numbers work together in UpdatePlayerLifeState. An unguarded hit sets 120, 30 calls
// count down to 90, and the call that finds exactly 90 clears hitFlag and leaves 89 frames of
// protection. kGuardFrames equals kStunEnd so that a guarded hit frees the ship on the next call.
// A start value below kStunEnd would never meet that test, and the flag would count as a new hit
// once the count reached 0.
constexpr int kStunFrames = 120;
constexpr int kGuardFrames = 90;
constexpr int kStunEnd = 90;

enum ControlTypes : int { kTypeA = 0, kTypeB = 1, kTypeC = 2 };

bool Reverse(const PlayerDate& p) { return p.cardPosition == kReverse; }

// ---- The clear-out at the end of the entry ----

// Which members of a list lose their durability when the heroine arrives.
enum class Arrival : uint8_t { All, SmallTypeD, SizeBelowPointFour, SizeAtMostOnePointSix };
// A row holds the address of a list pointer, not the list itself, so the pointer is read when the
// clear-out runs and the tables can still be compile-time constants.
struct ArrivalClear {
  TaskList** list;
  Arrival which;
};
constexpr ArrivalClear kStageOneArrival[] = {{&EnemyTypeDList, Arrival::SmallTypeD}, {&EnemyTypeCList, Arrival::All}};
constexpr ArrivalClear kStageTwoArrival[] = {
    {&EnemyTypeDList, Arrival::SmallTypeD}, {&EnemyTypeCList, Arrival::All}, {&JewelList, Arrival::All}};
constexpr ArrivalClear kStageThreeArrival[] = {
    {&EnemyTypeDList, Arrival::SmallTypeD}, {&EnemyTypeCList, Arrival::All}, {&AnchorList, Arrival::All}};
constexpr ArrivalClear kStageFourArrival[] = {{&EnemyTypeDList, Arrival::All},
                                              {&EnemyTypeCList, Arrival::All},
                                              {&EnemyTypeEList, Arrival::SizeBelowPointFour}};
constexpr ArrivalClear kStageFiveArrival[] = {{&EnemyTypeDList, Arrival::SmallTypeD},
                                              {&BitList, Arrival::All},
                                              {&CentipedeList, Arrival::SizeAtMostOnePointSix}};
constexpr ArrivalClear kStageSixArrival[] = {{&EnemyTypeDList, Arrival::SmallTypeD},
                                             {&EnemyTypeCList, Arrival::All},
                                             {&EnemyTypeEList, Arrival::All},
                                             {&KnightList, Arrival::All}};
struct ArrivalTable {
  const ArrivalClear* rows;
  int count;
};
// The row count is deduced from the array, so adding a row to a stage's table needs no second
// edit.
template <size_t N>
constexpr ArrivalTable Rows(const ArrivalClear (&rows)[N]) {
  return {rows, static_cast<int>(N)};
}
constexpr ArrivalTable kArrival[6] = {Rows(kStageOneArrival),  Rows(kStageTwoArrival), Rows(kStageThreeArrival),
                                      Rows(kStageFourArrival), Rows(kStageFiveArrival), Rows(kStageSixArrival)};

// SmallTypeD casts to EnemyTypeD, so it may be used only in rows whose list holds that type. The
// limits differ at the edge: a size of exactly 1.0 or 1.6 is cleared, a size of exactly 0.4 is
// not.
bool ClearedOnArrival(const EnemyTask& enemy, Arrival which) {
  const float size = enemy.record->size;
  switch (which) {
    case Arrival::All: return true;
    case Arrival::SmallTypeD: return static_cast<const EnemyTypeD&>(enemy).large == 0 && size <= 1.0f;
    case Arrival::SizeBelowPointFour: return size < 0.4f;
    case Arrival::SizeAtMostOnePointSix: return size <= 1.6f;
  }
  return false;
}

// Nothing is erased here, so plain First/After stepping stays valid. DropRocketPunches erases as
// it goes and needs a cursor for that.
void ClearOnArrival(TaskList* list, Arrival which) {
  if (list == nullptr) return;
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    auto* enemy = static_cast<EnemyTask*>(task);
    // The kill pass of the frame takes it.
    if (enemy->record != nullptr && ClearedOnArrival(*enemy, which)) enemy->record->durability = 0.0f;
  }
}

// Every rocket punch goes up in an explosion (scenery, from EffectRandom) and leaves.
void DropRocketPunches() {
  if (RocketPunchList == nullptr) return;
  TaskListCursor cursor(RocketPunchList);
  while (cursor.HasNext()) {
    auto* punch = static_cast<RocketPunch*>(cursor.Advance());
    // The explosion takes its place from the punch's quad, so it has to be made before
    // EraseCurrent.
    new Explosion(punch->quad.Get(), 4 - EffectLevel, 0, EffectRandom);
    cursor.EraseCurrent();
  }
}

void ClearFieldOnArrival() {
  ClearOnArrival(EnemyTypeAList, Arrival::All);
  ClearOnArrival(EnemyTypeBList, Arrival::All);
  // kArrival has six rows indexed by StageNumber - 1, so any other stage number must stop here,
  // with types A and B already cleared.
  if (StageNumber < 1 || StageNumber > 6) return;
  const ArrivalTable& table = kArrival[StageNumber - 1];
  for (int i = 0; i < table.count; ++i) ClearOnArrival(*table.rows[i].list, table.rows[i].which);
  if (StageNumber == 1 || StageNumber == 6) ClearTaskList(LMDList);
  if (StageNumber == 2) DropRocketPunches();
}

// Unlike ClearFieldOnArrival, which DriftIn calls at a single count, this runs on every drift
// frame, so bullets that appear while the ship is still coming in are cancelled too.
void CancelBulletsOnEntry() {
  for (TaskList* list : {EBulletTypeAList, EBulletTypeBList, EBulletTypeCList, EBulletTypeDList, EBulletTypeEList}) {
    CancelBulletsToItems(list);
  }
  switch (StageNumber) {
    case 1:
      ClearTaskList(LMDList);
      break;
    case 2:
      DropRocketPunches();
      CancelBulletsToItems(ButterflyBulletList);
      break;
    case 5:
      CancelBulletsToItems(MissileList);
      FadeAllLasers();
      break;
    case 6:
      CancelBulletsToItems(FeatherList);
      CancelBulletsToItems(LanceList);
      break;
    default:
      break;
  }
}

bool AnyButtonButPause() {
  const ButtonFlags& b = ButtonRecord;
  return b.shot != 0 || b.leftShot != 0 || b.cross != 0 || b.arsMagna != 0 || b.turn != 0 || b.leftTurn != 0 ||
         b.slow != 0;
}

bool AnyDirection() {
  const DirectionFlags& d = DirectionRecord;
  return d.up != 0 || d.down != 0 || d.right != 0 || d.left != 0;
}

// ---- Life states ----

void CancelSubShots(PlayerDate& p) {
  // Veskara's and Thorez's circles are reached through their lists, Lapis's through the player's
  // pointer. Clearing subShotHeld afterwards makes DriveSubShots start with a new request instead
  // of sending a release to circles that were already cancelled.
  for (TaskList* list : {PSSCircleVeskaraList, PSSCircleThorezList}) {
    if (list == nullptr) continue;
    for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
      static_cast<PlayerSubShot*>(task)->state = kSubShotCancel;
    }
  }
  if (p.lapisCircle != nullptr) p.lapisCircle->Cancel();
  p.subShotHeld = 0;
}

void ClearList(TaskList* list) { ClearTaskList(list); }

// The heroine's circles and, whenever the Ars Magna's count is reset, every
// list of her Ars Magna with it: an object left over would go on with its
// buffs and take them back from the values a continue gives.
void ClearHeroineObjectsAtDeath(PlayerDate& p) {
  // Read before the switch because its cases set ArsMagnaTimer to 0, while the decision to clear
  // the magic background still depends on whether the Ars Magna was running.
  const bool arsMagnaRuns = ArsMagnaTimer != 0;
  switch (p.heroine) {
    case kVeskara:
      ClearList(PSSCircleVeskaraList);
      ClearList(PSSVeskaraList);
      ClearList(ArsMagnaBlackList);
      ClearList(ArsMagnaMiniBlackList);
      if (arsMagnaRuns && Reverse(p)) ClearList(MagicBackGroundList);
      ArsMagnaTimer = 0;
      // The boost goes with the parameters a continue or a new run gives.
      ArsMagnaCrossBoost = 0;
      break;
    case kLapis:
      ClearList(PSSCircleLapisList);
      p.spiritCount = 0;
      ClearList(ArsMagnaSpilitList);
      ClearList(ArsMagnaMeteorList);
      ArsMagnaTimer = 0;
      break;
    case kThorez:
      if (arsMagnaRuns) {
        ClearList(MagicBackGroundList);
        ClearList(ArsMagnaDSpiralList);
        if (!Reverse(p)) ClockStep = 1;
        ArsMagnaTimer = 0;
      }
      ClearList(PSSThorezList);
      ClearList(PSSCircleThorezList);
      break;
    default:
      break;
  }
  // Nothing of the heroine's follows her circles any more.
  p.veskaraCircles[0] = nullptr;
  // DriveSubShots and CancelSubShots test these pointers for null before using them, so null is
  // what keeps them away from circles whose lists were just cleared.
  p.veskaraCircles[1] = nullptr;
  p.lapisCircle = nullptr;
  p.thorezCircle = nullptr;
}

void ClearArsMagnaCooldowns(TaskList* list) {
  if (list == nullptr) return;
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    static_cast<EnemyTask*>(task)->arsMagnaCooldown = 0;
  }
}

// Setting PlayerActive to 0 also ends the life-state step, which runs while it is 1, so the death
// is handled once. It turns off ClampToField as well, which leaves the ship free to pass the
// field's edge.
void GoDown(PlayerDate& p) {
  PlayerActive = 0;
  ClearTaskList(ItemPointList);
  ClearTaskList(ItemManaOneList);
  ClearTaskList(ItemManaTenList);
  BreakBeatChain();
  ClearHeroineObjectsAtDeath(p);
  for (TaskList* list : {EnemyTypeAList, EnemyTypeBList, EnemyTypeCList, EnemyTypeDList, EnemyTypeEList}) {
    ClearArsMagnaCooldowns(list);
  }
  TaskList* const bossLists[6] = {BossList, SecondBossList, ThirdBossList, FourthBossList, FifthBossList, SixthBossList};
  // The range test guards the index: stage 1 reads bossLists[0], stage 6 reads bossLists[5].
  if (StageNumber >= 1 && StageNumber <= 6) ClearArsMagnaCooldowns(bossLists[StageNumber - 1]);
  if (StageNumber == 2) ClearArsMagnaCooldowns(JewelList);
  if (StageNumber == 3) ClearArsMagnaCooldowns(AnchorList);
  const uint32_t r = EffectRandom.Next();
  // The remainder 0..2 picks one of the three down voices, 15..17. The draw from EffectRandom is
  // made even when the request is then refused.
  RequestHeroineVoice(kDownVoice + static_cast<int>(r % 3), 3, 3);
}

// ---- Cross marks ----

// Stage 1's cross also strikes EnemyTypeF, so its marks are cleared too: an
// F enemy struck once could otherwise never be struck again.
TaskList** const kStageOneCrossLists[] = {&EnemyTypeAList, &EnemyTypeBList, &EnemyTypeCList, &EnemyTypeDList,
                                          &EnemyTypeEList, &EnemyTypeFList, &BossList};
TaskList** const kStageTwoCrossLists[] = {&EnemyTypeAList, &EnemyTypeBList, &EnemyTypeCList, &EnemyTypeDList,
                                          &EnemyTypeEList, &EnemyTypeFList, &SecondBossList, &JewelList};
TaskList** const kStageThreeCrossLists[] = {&EnemyTypeAList, &EnemyTypeBList, &EnemyTypeCList, &EnemyTypeDList,
                                            &EnemyTypeEList, &EnemyTypeFList, &ThirdBossList, &AnchorList};
TaskList** const kStageFourCrossLists[] = {&EnemyTypeAList, &EnemyTypeBList, &EnemyTypeCList,
                                           &EnemyTypeDList, &EnemyTypeEList, &FourthBossList};
TaskList** const kStageFiveCrossLists[] = {&EnemyTypeAList, &EnemyTypeBList, &EnemyTypeDList, &CentipedeList,
                                           &EnemyTypeFList, &BitList,        &FifthBossList};
TaskList** const kStageSixCrossLists[] = {&EnemyTypeAList, &EnemyTypeBList, &EnemyTypeCList, &EnemyTypeDList,
                                          &EnemyTypeEList, &KnightList,     &BossList,       &SixthBossList};
// Same scheme as the arrival tables: addresses of list pointers, read at the moment
// ResetCrossHitFlags runs. A list missing from its stage's group keeps its marks from one cross
// attack to the next.
struct CrossListGroup {
  TaskList** const* lists;
  int count;
};
template <size_t N>
constexpr CrossListGroup Group(TaskList** const (&lists)[N]) {
  return {lists, static_cast<int>(N)};
}
const CrossListGroup kCrossLists[6] = {Group(kStageOneCrossLists),  Group(kStageTwoCrossLists),
                                       Group(kStageThreeCrossLists), Group(kStageFourCrossLists),
                                       Group(kStageFiveCrossLists), Group(kStageSixCrossLists)};

}  // namespace

// Everything here is derived from the position, so it must run after the last movement of the
// frame. The hit box is stored left, right, top, bottom: at (100, 200) with hitHalfSize 2 it
// becomes 98, 102, 198, 202, while the sprite spans 36..164 across.
void RebuildShipGeometry(PlayerDate& p) {
  const float x = p.position->x;
  const float y = p.position->y;
  SetCentredCorners(p.spriteQuad.Get(), x, y, kSpriteHalf, kSpriteHalf);
  *p.hitCentre = *p.position;
  const float r = p.hitHalfSize;
  p.hitBox[0] = p.hitCentre->x - r;
  p.hitBox[1] = p.hitCentre->x + r;
  p.hitBox[2] = p.hitCentre->y - r;
  p.hitBox[3] = p.hitCentre->y + r;
}

void BuildCrossArea(PlayerDate& p) {
  const float x = p.position->x;
  const float y = p.position->y;
  const float reach = p.crossReach;
  QuadPoint* c = p.crossArea.points;
  if (p.heroine == kLapis) {
    SetCentredCorners(p.crossArea.Get(), x, y, reach, reach);
    return;
  }
  // The sine table is indexed in tenths of a degree, hence the factor 10; the cast drops any
  // fraction of a degree. With crossAngle 30 and a reach of 120, s is 60 and inner is 20: facing
  // right, the wedge runs from (x, y -+ 20) at the ship to (x + 120, y -+ 60) at its far end.
  const int degrees = static_cast<int>(p.crossAngle);
  const float s = SinTable[WrapAngleIndex(degrees * 10)] * reach;
  const float inner = s / 3.0f;
  // Both branches keep the corner order top left, top right, bottom right, bottom left, so facing
  // left swaps the narrow and the wide side rather than mirroring the indices.
  if (p.facingRight != 0) {
    c[0] = {x, y - inner};
    c[1] = {x + reach, y - s};
    c[2] = {x + reach, y + s};
    c[3] = {x, y + inner};
  } else {
    c[0] = {x - reach, y - s};
    c[1] = {x, y - inner};
    c[2] = {x, y + inner};
    c[3] = {x - reach, y + s};
  }
}

// Called when a cross attack starts. Without it, an enemy marked by the previous attack would
// still count as struck.
void ResetCrossHitFlags() {
  if (StageNumber < 1 || StageNumber > 6) return;
  const CrossListGroup& group = kCrossLists[StageNumber - 1];
  for (int i = 0; i < group.count; ++i) {
    TaskList* list = *group.lists[i];
    if (list == nullptr) continue;
    for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
      static_cast<EnemyTask*>(task)->crossHitOnce = 0;
    }
  }
  // Feathers carry their own mark, crossHitDone, so they cannot share the EnemyTask loop above.
  if (StageNumber == 6 && FeatherList != nullptr) {
    for (Task* task = FeatherList->First(); task != nullptr; task = FeatherList->After(task)) {
      static_cast<Feather*>(task)->crossHitDone = 0;
    }
  }
}

PlayerTask::PlayerTask(float x, float y, PlayerDate* date)
    : Move(PlayerTaskList, x, y), playerDate(date != nullptr ? date : &ThePlayer) {}

void PlayerTask::ShiftTrail() {
  PlayerDate& p = *playerDate;
  p.trail[0] = p.spriteQuad;
  for (int i = 19; i >= 1; --i) p.trail[i] = p.trail[i - 1];
}

void PlayerTask::DriftIn() {
  PlayerDate& p = *playerDate;
  if (StageNumber == 5) {
    p.position->y -= kStageFiveEntryRise;
  } else {
    p.position->x += kEntryDrift;
  }
  // An hp of exactly 0 keeps the drift going; the count stops at 0.
  if (p.entryFrames > 0) {
    p.entryFrames -= 1;
    // The test follows the decrement, so it is met once per entry: a count of 60 reaches 10 on the
    // 50th drift frame. An entry that starts at 10 or less never plays the voice or clears the
    // field.
    if (p.entryFrames == kEntryVoiceFrame) {
      if (StageFrame <= kEntryVoiceLatestStageFrame) RequestHeroineVoice(kStageVoice, 3, 3);
      ClearFieldOnArrival();
    }
  }
  CancelBulletsOnEntry();
}

// While a button is held the count climbs from 0, turns on Shooting at 10, and then swings between
// 60 and 10 as shotHoldStep changes sign. It turns round at 10 and not lower, so the mode stays on
// for the whole hold.
void PlayerTask::StepShotHold(bool shotHeld) {
  PlayerDate& p = *playerDate;
  if (shotHeld) {
    p.shotHoldFrames += shotHoldStep;
    if (p.shotHoldFrames >= kShootingHold) p.moveMode = kMoveShooting;
    if (shotHoldStep < 0 && p.shotHoldFrames <= kShootingHold) {
      shotHoldStep = 1;
    } else if (shotHoldStep > 0 && p.shotHoldFrames >= kLongestHold) {
      shotHoldStep = -1;
    }
    if (p.shotHoldFrames > kLongestHold) {
      p.shotHoldFrames = kLongestHold - 1;
      shotHoldStep = -1;
    }
    // Reached when a button is pressed with the count at 0 and the step still -1 from a hold
    // released on the way down: the sum of -1 is put back to 0.
    if (p.shotHoldFrames < 0) {
      p.shotHoldFrames = 0;
      shotHoldStep = 1;
    }
  } else if (p.shotHoldFrames != 0) {
    // A release cuts a long hold to 10 and takes one off in the same frame, so 45 becomes 9 and
    // Shooting ends at once. The rest drains by one a frame.
    if (p.shotHoldFrames > kShootingHold) p.shotHoldFrames = kShootingHold;
    p.shotHoldFrames -= 1;
  }
}

// subShotHeld is a latch between the two halves: it stops further requests during a hold and lets
// the release go out once. A request that returns 0 leaves it unset, so it is made again on the
// next Shooting frame.
void PlayerTask::DriveSubShots() {
  PlayerDate& p = *playerDate;
  if (p.moveMode == kMoveShooting) {
    if (p.subShotHeld != 0) return;
    switch (p.heroine) {
      case kVeskara:
        for (PSSCircleVeskara* circle : p.veskaraCircles) {
          if (circle != nullptr) p.subShotHeld = circle->RequestState(kSubShotAppear);
        }
        break;
      case kLapis:
        if (p.lapisCircle != nullptr) p.subShotHeld = p.lapisCircle->RequestState(kSubShotCharge);
        break;
      case kThorez:
        if (p.thorezCircle != nullptr) p.subShotHeld = p.thorezCircle->RequestState(kSubShotCharge);
        break;
      default:
        break;
    }
    return;
  }
  if (p.subShotHeld == 0) return;
  switch (p.heroine) {
    case kVeskara:
      for (PSSCircleVeskara* circle : p.veskaraCircles) {
        if (circle != nullptr) circle->RequestState(kSubShotRelease);
      }
      break;
    case kLapis:
      if (p.lapisCircle != nullptr) p.lapisCircle->RequestState(kSubShotRelease);
      break;
    case kThorez:
      if (p.thorezCircle != nullptr) p.thorezCircle->RequestState(kSubShotFired);
      break;
    default:
      break;
  }
  p.subShotHeld = 0;
}

// The cooldown is not tested here; callers must have seen turnCooldown at 0.
void PlayerTask::Turn() {
  PlayerDate& p = *playerDate;
  p.facingRight = p.facingRight != 0 ? 0 : 1;
  p.turnStarted = 1;
  p.crossAnimFrames = 0;
  turnCooldown = kTurnCooldown;
}

void PlayerTask::StepTurning() {
  const PlayerDate& p = *playerDate;
  if (turnCooldown == 0) {
    // Type B has a button for each side, and pressing the side already faced does nothing and
    // costs no cooldown. The other types flip on the turn button, so holding it turns the ship
    // every 15 frames.
    if (ControlType == kTypeB) {
      if (ButtonRecord.turn != 0 && p.facingRight == 0) {
        Turn();
      } else if (ButtonRecord.leftTurn != 0 && p.facingRight != 0) {
        Turn();
      }
    } else if (ButtonRecord.turn != 0) {
      Turn();
    }
  }
  if (turnCooldown > 0) turnCooldown -= 1;
}

void PlayerTask::StepFiring() {
  const PlayerDate& p = *playerDate;
  bool fire = false;
  if (ControlType == kTypeC) {
    // Each shot button fires its own way, turning the ship first when it can.
    if (ButtonRecord.shot != 0) {
      // A turn still cooling down does not hold the shot back: the volley then leaves in the old
      // direction. Turning comes before Fire so that the volley uses the new facing.
      if (p.facingRight == 0 && turnCooldown == 0) Turn();
      fire = true;
    } else if (ButtonRecord.leftShot != 0) {
      if (p.facingRight != 0 && turnCooldown == 0) Turn();
      fire = true;
    }
  } else {
    fire = ButtonRecord.shot != 0;
  }
  if (fire && shotCooldown == 0 && crossLock == 0) Fire();
  if (shotCooldown > 0) shotCooldown -= 1;
}

// The lock of 30 loses one in the frame it is set, which blocks firing on the following 29 frames.
// StepFiring has already run by then, so a volley can still leave on the starting frame.
void PlayerTask::StepCrossAttack() {
  PlayerDate& p = *playerDate;
  if (ButtonRecord.cross != 0 && p.crossGauge >= kFullGauge) {
    // The duration is added, not assigned, so an attack started while another is running extends
    // it.
    p.crossFrames += p.crossDuration;
    p.crossStarted = 1;
    crossLock = kCrossLock;
    p.crossGauge = 0.0f;
    RequestPlayerEffect(kCrossStartChannel);
    RequestHeroineVoice(p.crossToggle == 0 ? kCrossVoice : kCrossVoice + 1, 1, 1);
    // The gauge refills only while the cross button is up, so holding the button after an attack
    // keeps the gauge where it is.
    ResetCrossHitFlags();
  } else if (p.crossGauge < kFullGauge && ButtonRecord.cross == 0) {
    p.crossGauge = std::min(p.crossGauge + p.crossRecovery, kFullGauge);
  }
  if (crossLock > 0) crossLock -= 1;
}

void PlayerTask::StepArsMagnaTrigger() {
  PlayerDate& p = *playerDate;
  // Spirits on their way out (a guard or the end of an Ars Magna released
  // them) would take a request none of them can serve: the press waits
  // until they have gone.
  const bool spiritsLeaving = p.heroine == kLapis && Reverse(p) && PlayRulesAtLeast(1) && OnlyReleasedSpirits();
  if (ButtonRecord.arsMagna != 0 && p.arsGauge >= kFullGauge && BossDefeated == 0 && ArsMagnaTimer == 0 &&
      !spiritsLeaving) {
    if (p.heroine == kVeskara && Reverse(p)) p.crossGauge = 0.0f;
    // With spirits still out, the press sends them off first through SpiritReleaseRequest instead
    // of asking for the Ars Magna directly. UpdatePlayerLifeState reads that request to give the
    // gauge back if a guarded hit spends the spirits before the burst.
    if (p.heroine == kLapis && Reverse(p) && ArsMagnaSpilitList != nullptr && !ArsMagnaSpilitList->Empty()) {
      SpiritReleaseRequest = 1;
    } else {
      ArsMagnaRequest = 1;
    }
    p.arsGauge = 0.0f;
    if (SceneId == kSceneBossBattle) {
      StageTally.ArsMagnaFlag = 0;
      ArsMagnaOnBossForm = 1;
    }
  }
  // This also runs on the frame of use, so a spent gauge restarts at arsRecovery rather than 0.
  // The voice plays once per fill, because a gauge at 100 no longer enters this block.
  if (p.arsGauge < kFullGauge) {
    p.arsGauge += p.arsRecovery;
    if (p.arsGauge >= kFullGauge) {
      p.arsGauge = kFullGauge;
      const uint32_t r = EffectRandom.Next();
      RequestHeroineVoice(kGaugeFullVoice + static_cast<int>(r % 3), 3, 3);
    }
  }
}

void PlayerTask::MoveByDirections() {
  PlayerDate& p = *playerDate;
  // The mode indexes the three-entry speed tables, so it is clamped before use.
  const int mode = std::clamp(static_cast<int>(p.moveMode), 0, 2);
  const float diagonal = p.speedDiagonal[mode];
  const DirectionFlags& d = DirectionRecord;
  QuadPoint& at = *p.position;
  // Diagonals are tested first and have their own speed, used on both axes. Opposite keys are
  // settled by the order: up beats down when a side key is held, down beats up otherwise, and
  // right beats left.
  if (d.up != 0 && d.right != 0) {
    at.x += diagonal;
    at.y -= diagonal;
  } else if (d.up != 0 && d.left != 0) {
    at.x -= diagonal;
    at.y -= diagonal;
  } else if (d.down != 0 && d.right != 0) {
    at.x += diagonal;
    at.y += diagonal;
  } else if (d.down != 0 && d.left != 0) {
    at.x -= diagonal;
    at.y += diagonal;
  } else if (d.down != 0) {
    at.y += p.speedY[mode];
  } else if (d.up != 0) {
    at.y -= p.speedY[mode];
  } else if (d.right != 0) {
    at.x += p.speedX[mode];
  } else if (d.left != 0) {
    at.x -= p.speedX[mode];
  }
}

// An x past an edge is set one pixel inside it, a y exactly on it. A warp or an inactive ship is
// left alone because it may have to leave the field.
void PlayerTask::ClampToField() {
  if (WarpState != 0 || PlayerActive != 1) return;
  QuadPoint& at = *playerDate->position;
  if (at.x > 639.0f) at.x = 638.0f;
  if (at.x < 0.0f) at.x = 1.0f;
  if (at.y > 479.0f) at.y = 479.0f;
  if (at.y < 0.0f) at.y = 0.0f;
}

int PlayerTask::Update() {
  PlayerDate& p = *playerDate;
  ShiftTrail();
  // A stunned ship takes no input and its cooldowns and gauges stand still; only the trail and the
  // geometry are kept up until UpdatePlayerLifeState clears hitFlag.
  if (p.hitFlag != 0) {
    RebuildShipGeometry(p);
    return 1;
  }
  if (p.entryFrames != 0 || p.hp == 0.0f) {
    DriftIn();
  } else {
    if (!AnyButtonButPause() && !AnyDirection()) {
      AttractItems(ItemPointList);
      AttractItems(ItemManaOneList);
      AttractItems(ItemManaTenList);
    }
    // The order of these steps matters. The mode is rebuilt from Normal, StepShotHold may raise it
    // to Shooting, and DriveSubShots must read it before the cross or slow button overrides it;
    // otherwise pressing slow would release a held sub-shot. MoveByDirections comes last and uses
    // the final mode.
    p.moveMode = kMoveNormal;
    StepShotHold(ButtonRecord.shot != 0 || ButtonRecord.leftShot != 0);
    DriveSubShots();
    if (ButtonRecord.cross != 0 || ButtonRecord.slow != 0) p.moveMode = kMoveCross;
    StepTurning();
    StepFiring();
    StepCrossAttack();
    StepArsMagnaTrigger();
    MoveByDirections();
  }
  ClampToField();
  RebuildShipGeometry(p);
  // StepCrossAttack has already run, so an attack started this frame gets its area at once, built
  // around the moved and clamped position.
  if (p.crossFrames != 0) BuildCrossArea(p);
  return 1;
}

void UpdatePlayerLifeState() {
  PlayerDate& p = ThePlayer;
  // A hit is new only when hitFlag is set with no invincible frames left. An hp of 0 or less
  // always falls through to GoDown.
  if (p.hp > 0.0f && (p.hitFlag == 0 || p.invincibleFrames != 0)) {
    if (p.invincibleFrames == kStunEnd) {
      p.hitFlag = 0;
      p.invincibleFrames = kStunEnd - 1;
    } else if (p.invincibleFrames >= 1 && p.entryFrames == 0) {
      // The count waits while the ship is still drifting in, so the protection is not used up
      // before the player has control.
      p.invincibleFrames -= 1;
    }
    return;
  }
  if (p.hp > 0.0f) {
    // A guarded hit returns early, so it keeps the beat chain and the sub-shots and does not mark
    // the run as hit.
    if (p.spiritGuardFrames != 0) {
      p.invincibleFrames = kGuardFrames;
      // The spirits are spent on the hit unless an Ars Magna holds them.
      if (ArsMagnaTimer == 0) {
        // A use they were running out for has not begun: with them gone no
        // burst would serve it, so the gauge it cost comes back.
        if (PlayRulesAtLeast(1) && SpiritReleaseRequest != 0) {
          p.arsGauge = kFullGauge;
          SpiritReleaseRequest = 0;
          ArsMagnaRequest = 0;
        }
        ReleaseAllSpirits();
      }
      RequestPlayerEffect(kShotGuardChannel);
      return;
    }
    p.invincibleFrames = kStunFrames;
    BreakBeatChain();
    RunHitFlag = 1;
    if (SceneId == kSceneBossBattle) HitOnBossForm = 1;
    p.crossAnimFrames = 0;
    CancelSubShots(p);
    const uint32_t r = EffectRandom.Next();
    RequestHeroineVoice(kHitVoice + static_cast<int>(r % 3), 2, 2);
    return;
  }
  GoDown(p);
}
