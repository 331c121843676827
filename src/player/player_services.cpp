// Placeholder until the player issue builds them: see the header.
#include "player/player_services.h"

#include <initializer_list>

#include <algorithm>
#include <iterator>

#include "app/scene.h"
#include "boss/boss_flow.h"
#include "editor/edit_state.h"
#include "enemy/enemy_task.h"
#include "math/angle_tables.h"
#include "math/random.h"
#include "stage/ars_magna_state.h"
#include "stage/run_counters.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace {
constexpr float kArsPowerPreset[3] = {1000.0f, 1000.0f, 300.0f};
constexpr int kArsDurationCorrect[3] = {500, 400, 900};
constexpr int kArsDurationReverse[3] = {1200, 900, 900};
constexpr int kSwordEnd[3] = {28, 30, 60};

float Row(const HeroParameterValue* table, int row, int column) { return table[row * 3 + column].asFloat; }
int IntRow(const HeroParameterValue* table, int row, int column) { return table[row * 3 + column].asInt; }

void ApplyRows(Player& player, int column, const HeroParameterValue* table) {
  player.shotPower = Row(table, 0, column);
  player.shotAngle = Row(table, 1, column);
  player.shotSpeed = Row(table, 2, column);
  player.shotInterval = IntRow(table, 3, column);
  player.shotCount = IntRow(table, 4, column);
  player.subShotPower = Row(table, 5, column);
  player.subShotRange = Row(table, 6, column);
  player.subShotCharge = Row(table, 7, column);
  player.crossRecovery = Row(table, 8, column);
  player.crossPower = Row(table, 9, column);
  player.crossDuration = IntRow(table, 10, column);
  player.crossReach = Row(table, 11, column);
  player.crossAngle = Row(table, 12, column);
  player.arsRecovery = Row(table, 15, column);
  for (int mode = 0; mode < 3; ++mode) player.moveSpeed[mode] = Row(table, 16 + mode, column);
  player.defence = Row(table, 19, column);
  player.hitHalfSize = Row(table, 20, column);
}

void SetBox(QuadStore& box, float x, float y, float half) {
  box.points[0] = {x - half, y - half};
  box.points[1] = {x + half, y - half};
  box.points[2] = {x + half, y + half};
  box.points[3] = {x - half, y + half};
}

void ClearHeroineObjects() {
  switch (ThePlayer.heroine) {
    case kVeskara:
      ClearTaskList(PSSCircleVeskaraList);
      ClearTaskList(PSSVeskaraList);
      if (ArsMagnaTimer != 0 && ThePlayer.cardPosition == kReverse) ClearTaskList(MagicBackGroundList);
      ArsMagnaTimer = 0;
      break;
    case kLapis:
      ClearTaskList(PSSCircleLapisList);
      ThePlayer.spiritCount = 0;
      if (ArsMagnaTimer != 0 && ThePlayer.cardPosition == kReverse) ClearTaskList(ArsMagnaSpilitList);
      ArsMagnaTimer = 0;
      break;
    case kThorez:
      if (ArsMagnaTimer != 0) {
        ClearTaskList(MagicBackGroundList);
        ClearTaskList(ArsMagnaDSpiralList);
        if (ThePlayer.cardPosition == kCorrect) ClockStep = 1;
        ArsMagnaTimer = 0;
      }
      ClearTaskList(PSSThorezList);
      ClearTaskList(PSSCircleThorezList);
      break;
    default:
      break;
  }
}

void ClearCooldowns(TaskList* list) {
  if (list == nullptr) return;
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    static_cast<EnemyTask*>(task)->arsMagnaCooldown = 0;
  }
}
}  // namespace

void ApplyHeroinePreset(Player& player, int heroine) {
  player.heroine = heroine;
  if (heroine < kVeskara || heroine > kThorez) return;
  // The preset's parameters are the table's built-in defaults.
  HeroParameterValue saved[kHeroParameterCount];
  std::copy(std::begin(HeroParameterTable), std::end(HeroParameterTable), saved);
  SetDefaultHeroParameters();
  ApplyRows(player, heroine - 1, HeroParameterTable);
  std::copy(std::begin(saved), std::end(saved), HeroParameterTable);
  player.arsPower = kArsPowerPreset[heroine - 1];
  player.hp = 100.0f;
  player.arsGauge = 100.0f;
  player.crossGauge = 100.0f;
  player.arsDuration =
      player.cardPosition == kReverse ? kArsDurationReverse[heroine - 1] : kArsDurationCorrect[heroine - 1];
}

void ApplyStatColumn(Player& player, int column, const HeroParameterValue* table) {
  if (column < 0 || column > 2) return;
  ApplyRows(player, column, table);
  player.arsPower = Row(table, player.cardPosition != 0 ? 13 : 14, column);
}

void RestartPlayer(PlayerDate& player) {
  const bool stageFive = StageNumber == 5;
  *player.position = stageFive ? QuadPoint{340.0f, 499.0f} : QuadPoint{-60.0f, 240.0f};
  *player.hitCentre = *player.position;
  SetBox(player.spriteQuad, player.position->x, player.position->y, 64.0f);
  for (QuadStore& entry : player.trail) entry = player.spriteQuad;
  for (int i = 0; i < 3; ++i) {
    player.speedX[i] = player.moveSpeed[i];
    player.speedY[i] = player.moveSpeed[i];
    player.speedDiagonal[i] = player.speedX[i] * CosTable[450];
  }
  std::fill(std::begin(player.hitBox), std::end(player.hitBox), 0.0f);
  player.crossFrames = 0;
  player.crossStarted = 0;
  player.facingRight = 1;
  player.moveMode = kMoveNormal;
  for (QuadPoint& corner : player.crossArea.points) corner = {0.0f, 0.0f};
  for (auto& block : player.crossScratch) std::fill(std::begin(block), std::end(block), QuadPoint{0.0f, 0.0f});
  std::fill(std::begin(player.tint), std::end(player.tint), 1.0f);
  if (RunInProgress == 0 || EditMode != 0) player.score = PlayerScore{0, 0};
  player.entryFrames = 60;
  player.invincibleFrames = 90;
  player.shotHoldFrames = 0;
  player.idleFrame = 0;
  player.crossAnimFrames = 0;
  player.swordFacing = 1;
  player.pointTotal = 0;
  player.turnStarted = 0;
  player.turnFlash = 0;
  player.hitFlag = 0;
  player.crossToggle = 0;
  player.swordVariant = 0;
  player.subShotHeld = 0;
  player.auraSize = 5;
  player.blinkCounter = 0;
  player.downFrames = 0;
  if (ContinuesLeft != ContinuesAllowed) RunBestBeat = 0;
  const int heroine = std::clamp(static_cast<int>(player.heroine), 1, 3);
  player.swordFrame = kSwordEnd[heroine - 1];
}

void UpdatePlayerLifeState() {
  PlayerDate& p = ThePlayer;
  if (p.hp > 0.0f && (p.hitFlag == 0 || p.invincibleFrames != 0)) {
    if (p.invincibleFrames == 90) {
      p.hitFlag = 0;
      p.invincibleFrames = 89;
    } else if (p.invincibleFrames >= 1 && p.entryFrames == 0) {
      p.invincibleFrames -= 1;
    }
    return;
  }
  if (p.hp > 0.0f) {
    if (p.spiritGuardFrames != 0) {
      p.invincibleFrames = 90;
      return;
    }
    p.invincibleFrames = 120;
    RunHitFlag = 1;
    if (SceneId == kSceneBossBattle) HitOnBossForm = 1;
    p.crossAnimFrames = 0;
    p.subShotHeld = 0;
    EffectRandom.Next();  // the hit voice's choice
    return;
  }
  PlayerActive = 0;
  ClearTaskList(ItemPointList);
  ClearTaskList(ItemManaOneList);
  ClearTaskList(ItemManaTenList);
  ClearHeroineObjects();
  for (TaskList* list : {EnemyTypeAList, EnemyTypeBList, EnemyTypeCList, EnemyTypeDList, EnemyTypeEList}) {
    ClearCooldowns(list);
  }
  TaskList* const bossLists[6] = {BossList, SecondBossList, ThirdBossList, FourthBossList, FifthBossList, SixthBossList};
  if (StageNumber >= 1 && StageNumber <= 6) ClearCooldowns(bossLists[StageNumber - 1]);
  if (StageNumber == 2) ClearCooldowns(JewelList);
  if (StageNumber == 3) ClearCooldowns(AnchorList);
  EffectRandom.Next();  // the death voice's choice
}
