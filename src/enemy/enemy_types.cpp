// Construction of the ordinary enemy classes: the per-stage size table and
// hit shapes, the colours that mark illusory, translucent and fading enemies,
// the stage-5 wait for a partition below, and the two partitions of the
// stage-5 EnemyTypeF.
#include "enemy/enemy_types.h"

#include <cmath>

#include "app/scene.h"
#include "boss/bosses.h"
#include "enemy/enemy_angles.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace {
constexpr int kClasses = 6;
constexpr int kStages = 6;
constexpr int32_t kWhite = static_cast<int32_t>(0xFFFFFFFFu);
constexpr int32_t kIllusoryColour = static_cast<int32_t>(0x99FFFFFFu);
constexpr int32_t kRed = static_cast<int32_t>(0xFFFF0000u);
constexpr uint32_t kRgbMask = 0x00FFFFFFu;
constexpr float kLargeGhostSize = 1.05f;
constexpr float kLargeSize = 0.95f;
constexpr float kMediumSize = 0.45f;

enum class SizeKind : uint8_t {
  kNone,      // no form on this stage
  kScaled,    // every value times the record's size
  kCrystal,   // the stage-4 EnemyTypeE: three sizes, the two smaller ones fixed
  kObstacle,  // the stage-4 EnemyTypeF: a large and a small picture
};

struct SizeCell {
  SizeKind kind;
  float drawW, drawH, hitW, hitH;
  int32_t circle;
  bool turned;
};

constexpr SizeCell S(float dw, float dh, float hw, float hh, int32_t circle, bool turned = false) {
  return {SizeKind::kScaled, dw, dh, hw, hh, circle, turned};
}
constexpr SizeCell kNoForm{SizeKind::kNone, 0, 0, 0, 0, 0, false};
constexpr SizeCell kCrystalCell{SizeKind::kCrystal, 0, 0, 0, 0, 1, false};
constexpr SizeCell kObstacleCell{SizeKind::kObstacle, 0, 0, 0, 0, 0, false};
constexpr SizeCell kGhost = S(64, 64, 25, 25, 1);

// [class][stage 1..6]: draw half size, hit half size, circle (1) or box, turned.
constexpr SizeCell kSizes[kClasses][kStages] = {
    {S(64, 64, 30, 30, 1), S(64, 64, 50, 40, 0, true), S(64, 64, 55, 30, 0), S(64, 64, 35, 60, 0),
     S(64, 64, 32, 32, 0), S(64, 64, 56, 56, 1)},
    {S(128, 128, 80, 80, 1), S(64, 64, 50, 50, 1), S(64, 64, 40, 40, 1), S(128, 128, 80, 120, 0),
     S(64, 64, 56, 32, 0, true), S(64, 64, 44, 58, 0, true)},
    {S(128, 128, 60, 80, 0), S(64, 64, 50, 50, 1), S(64, 64, 55, 30, 0, true), S(64, 64, 30, 55, 0),
     S(64, 64, 0, 0, 0), S(64, 64, 50, 50, 1)},
    {kGhost, kGhost, kGhost, kGhost, kGhost, kGhost},
    {S(128, 128, 55, 55, 1), S(256, 256, 200, 200, 1), S(128, 128, 100, 100, 1), kCrystalCell, kNoForm,
     S(256, 256, 200, 200, 1)},
    {kNoForm, kNoForm, kNoForm, kObstacleCell, S(20, 20, 32, 32, 0), kNoForm},
};

OrdinaryEnemySize Sized(float dw, float dh, float hw, float hh, int32_t circle, bool turned) {
  OrdinaryEnemySize s;
  s.set = true;
  s.drawHalfWidth = dw;
  s.drawHalfHeight = dh;
  s.hitHalfWidth = hw;
  s.hitHalfHeight = hh;
  s.classMode = circle;
  s.turned = turned;
  return s;
}

void ApplySize(EnemyTask& enemy, int cls) {
  if (enemy.record == nullptr) return;
  const OrdinaryEnemySize s = OrdinaryEnemySizeFor(cls, StageNumber, enemy.record->size);
  if (!s.set) return;
  enemy.drawHalfWidth = s.drawHalfWidth;
  enemy.drawHalfHeight = s.drawHalfHeight;
  enemy.hitHalfWidth = s.hitHalfWidth;
  enemy.hitHalfHeight = s.hitHalfHeight;
  enemy.classMode = s.classMode;
  if (s.turned) {
    enemy.spriteRadius = std::sqrt(s.drawHalfWidth * s.drawHalfWidth + s.drawHalfHeight * s.drawHalfHeight);
    enemy.hitRadius = std::sqrt(s.hitHalfWidth * s.hitHalfWidth + s.hitHalfHeight * s.hitHalfHeight);
    enemy.hitHalfAngle = Atan2Tenths(s.drawHalfHeight, s.drawHalfWidth);
    enemy.spriteAngle = 0.0f;
  } else {
    enemy.spriteRadius = 0.0f;
    enemy.hitRadius = 0.0f;
    enemy.hitHalfAngle = 0.0f;
  }
}

// In stage-5 play an enemy with no intact partition below it ends a timed
// phase 0 on its first frame.
void WaitForPartition(EnemyTask& enemy) {
  if (enemy.record == nullptr || StageNumber != 5 || SceneId != kSceneStagePlay) return;
  if (PartitionList != nullptr) {
    for (Task* task = PartitionList->First(); task != nullptr; task = PartitionList->After(task)) {
      const auto* partition = static_cast<const EnemyTask*>(task);
      if (partition->phase == 0 && partition->y > enemy.y) return;
    }
  }
  enemy.record->phases[0].changeValue = static_cast<float>(enemy.phaseFrame - 1);
}

// Two copies of the enemy's record in the runtime pool, each the record of a
// partition. A side without a free record or partition slot gets none.
void RaisePartitions(EnemyTask& enemy) {
  if (EnemyRecordPool == nullptr) return;
  int next = 0;
  for (int side = 0; side < 2; ++side) {
    Enemy* copy = nullptr;
    for (; next < kEnemyRecordPoolSize && copy == nullptr; ++next) {
      if (EnemyRecordPool[next].inUse == 0) copy = &EnemyRecordPool[next];
    }
    if (copy == nullptr) return;
    Enemy::Assign(copy, enemy.record);
    copy->inUse = 1;
    // The side flag and the partner id (the enemy's task id) reach the
    // partition once it takes them; the kill rules find the pair by that id.
    if (new Partition(copy) == nullptr) copy->inUse = 0;
  }
}
}  // namespace

OrdinaryEnemySize OrdinaryEnemySizeFor(int cls, int stage, float size) {
  if (cls < 0 || cls >= kClasses || stage < 1 || stage > kStages) return {};
  const SizeCell& cell = kSizes[cls][stage - 1];
  switch (cell.kind) {
    case SizeKind::kNone: return {};
    case SizeKind::kScaled:
      return Sized(cell.drawW * size, cell.drawH * size, cell.hitW * size, cell.hitH * size, cell.circle, cell.turned);
    case SizeKind::kCrystal:
      if (size > kLargeSize) return Sized(128 * size, 128 * size, 105 * size, 105 * size, 1, false);
      if (size > kMediumSize) return Sized(64, 64, 50, 50, 1, false);
      return Sized(32, 32, 22, 22, 1, false);
    case SizeKind::kObstacle:
      if (size >= kLargeSize) return Sized(128 * size, 128 * size, 53 * size, 74 * size, 0, false);
      return Sized(64 * size, 64 * size, 45 * size, 55 * size, 0, false);
  }
  return {};
}

EnemyTypeA::EnemyTypeA(Enemy* enemyRecord, float offset) : EnemyTask(EnemyTypeAList, enemyRecord, offset) {
  ApplySize(*this, 0);
  if (record == nullptr) return;
  if (StageNumber == 4) record->colour = record->illusory != 0 ? kIllusoryColour : kWhite;
  WaitForPartition(*this);
}

EnemyTypeB::EnemyTypeB(Enemy* enemyRecord, float offset) : EnemyTask(EnemyTypeBList, enemyRecord, offset) {
  ApplySize(*this, 1);
  WaitForPartition(*this);
}

EnemyTypeC::EnemyTypeC(Enemy* enemyRecord, float offset) : EnemyTask(EnemyTypeCList, enemyRecord, offset) {
  ApplySize(*this, 2);
  if (record == nullptr) return;
  if (StageNumber == 6) facing = record->startX >= 340.0f ? 1 : 0;
  WaitForPartition(*this);
  laserState = 0;
}

EnemyTypeD::EnemyTypeD(Enemy* enemyRecord, float offset) : EnemyTask(EnemyTypeDList, enemyRecord, offset) {
  ApplySize(*this, 3);
  if (record == nullptr) return;
  large = StageNumber == 1 && record->size > kLargeGhostSize ? 1 : 0;
  record->colour = large != 0 ? kEscapeExemptColour : kWhite;
  WaitForPartition(*this);
}

EnemyTypeE::EnemyTypeE(Enemy* enemyRecord, float offset) : EnemyTask(EnemyTypeEList, enemyRecord, offset) {
  ApplySize(*this, 4);
  if (record == nullptr) return;
  if (StageNumber >= 1 && StageNumber <= 3) {
    record->colour = kWhite;
  } else if (StageNumber == 4) {
    const bool largeCrystal = record->size > kLargeSize;
    glowColour[0] = glowColour[1] = glowColour[2] = 1.0f;
    glowColour[3] = largeCrystal ? 0.7333333f : 0.0f;
    // A smaller crystal fades in from nothing.
    if (!largeCrystal) record->colour = static_cast<int32_t>(static_cast<uint32_t>(record->colour) & kRgbMask);
  }
}

EnemyTypeF::EnemyTypeF(Enemy* enemyRecord, float offset) : EnemyTask(EnemyTypeFList, enemyRecord, offset) {
  ApplySize(*this, 5);
  if (record == nullptr) return;
  if (StageNumber == 4) {
    facing = y > 240.0f ? 1 : 0;
  } else if (StageNumber == 5) {
    startDurability = record->durability;
    record->colour = kRed;
    RaisePartitions(*this);
  }
}
