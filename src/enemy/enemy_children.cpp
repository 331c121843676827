// Child enemies: the countdown of a phase's children, the formation of each
// burst around the parent, chains of children that run faster one after
// another, the stage-3 portal that opens before a burst, and the records the
// children get (copies of the stage's child templates in the runtime pool).
//
// A child that cannot be made (no free record, a full list, a type that
// makes nothing) still uses up one of the phase's children, and a record taken
// for it goes back to the pool.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "editor/edit_state.h"
#include "enemy/centipede.h"
#include "enemy/enemy_angles.h"
#include "enemy/enemy_fire.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_task.h"
#include "enemy/enemy_types.h"
#include "enemy/special_enemies.h"
#include "enemy/stage_enemy_file.h"
#include "math/random.h"
#include "stage/markers.h"
#include "stage/record_digests.h"
#include "stage/stage_state.h"

namespace {
constexpr int kPortalLead = 120;
constexpr int kEditTemplateBase = 500;

int PoolIndex(const Enemy* record) {
  return record == nullptr ? -1 : static_cast<int>(record - EnemyRecordPool);
}

Enemy* PoolRecord(int index) {
  return EnemyRecordPool != nullptr && index >= 0 && index < kEnemyRecordPoolSize ? &EnemyRecordPool[index]
                                                                                    : nullptr;
}

}  // namespace

Enemy* EnemyTask::ChildTemplate() {
  if (StageEnemyTable == nullptr) return nullptr;
  const int pick = CurrentPhase().childTemplate;
  const int index =
      EditMode != 0 ? kEditTemplateBase + pick : StageEnemyCount - StageTemplateCount(StageNumber) + pick;
  if (index < 0 || index >= StageEnemyTableCapacity || (EditMode == 0 && index >= StageEnemyCount)) return nullptr;
  NoteRecordReached(&StageEnemyTable[index]);
  return &StageEnemyTable[index];
}

int EnemyTask::AllocChildRecord() {
  const Enemy* source = ChildTemplate();
  if (source == nullptr) return -1;
  Enemy* record = FreePoolRecord();
  if (record == nullptr) return -1;
  Enemy::Assign(record, source);
  record->inUse = 1;
  return PoolIndex(record);
}

bool EnemyTask::MakeChild(Enemy* child, float childAngleOffset, int fanIndex) {
  switch (child->type) {
    case 0: return new EnemyTypeA(child, childAngleOffset) != nullptr;
    case 1: return new EnemyTypeB(child, childAngleOffset) != nullptr;
    case 2: return new EnemyTypeC(child, childAngleOffset) != nullptr;
    case 3: return new EnemyTypeD(child, childAngleOffset) != nullptr;
    case 4:
      if (StageNumber == 5) return MakeCentipede(child, *child);
      return new EnemyTypeE(child, childAngleOffset) != nullptr;
    // Anchors: kind 0 (type 7), and kind 1 (type 8) found by its fan index.
    case 7: return new Anchor(0, child, childAngleOffset, 0) != nullptr;
    case 8: return new Anchor(1, child, childAngleOffset, fanIndex) != nullptr;
    default: return false;
  }
}

int EnemyTask::SpawnChild(int recordIndex, float childAngleOffset, int fanIndex) {
  EnemyPhase& ph = CurrentPhase();
  const auto make = [&](int index, int fan) {
    Enemy* child = PoolRecord(index);
    if (child != nullptr && !MakeChild(child, childAngleOffset, fan)) child->inUse = 0;
  };
  if (ph.childChain == 0) {
    make(recordIndex, fanIndex);
    ph.childCount -= 1;
    return ph.childCount != 0 ? 1 : 0;
  }
  if (ph.childChainCount <= 0) {
    if (Enemy* unused = PoolRecord(recordIndex)) unused->inUse = 0;
    return 1;
  }
  int current = recordIndex;
  for (int k = 0; k < ph.childChainCount; ++k) {
    make(current, 0);
    ph.childCount -= 1;
    if (ph.childCount == 0) return 0;
    // No record is taken after the last member: it would stay in use unused.
    if (k + 1 == ph.childChainCount) break;
    current = AllocChildRecord();
    if (Enemy* next = PoolRecord(current)) {
      next->startX += x;
      next->startY += y;
      const float steps = static_cast<float>(k + 1);
      next->phases[0].speed += steps * ph.childSpeedStep;
      next->phases[0].acceleration += steps * ph.childAccelStep;
    }
  }
  return 1;
}

void EnemyTask::SpawnChildren() {
  if (record == nullptr) return;
  EnemyPhase& ph = CurrentPhase();
  if (StageNumber == 3 && childCountdown == kPortalLead) {
    const Enemy* source = ChildTemplate();
    new WarpAnime(x, y, 1, 64.0f, 64.0f, 2, source != nullptr ? source->type : 0, 0.0f, 0.0f);
  }
  if (childCountdown != 0) {
    childCountdown -= ClockStep;
  } else {
    // One child: its record at the parent, moved along a line or turned by
    // `turn` degrees through the parent's motion components; false ends the call.
    const auto spawn = [&](float turn, int fan, float shiftX, float shiftY, const uint32_t* speedDraw) {
      const int index = AllocChildRecord();
      float childOffset = 0.0f;
      if (Enemy* child = PoolRecord(index)) {
        child->startX += x + shiftX;
        child->startY += y + shiftY;
        if (speedDraw != nullptr) child->phases[0].speed = RandomSpreadSpeed(child->phases[0].speed, *speedDraw);
        for (int c = 0; c < 2; ++c) {
          const int kind = ph.moveKind[c];
          if (kind == 1 || kind == 3) {
            childOffset = WrapDegrees(childOffset + turn);
          } else if (kind == 0) {
            child->phases[0].moveP[c] = WrapTenths(child->phases[0].moveP[c] + turn * 10.0f);
          }
        }
      }
      return SpawnChild(index, childOffset, fan) != 0;
    };
    const int n = ph.childSpreadCount;
    const float s = ph.childSpread;
    switch (ph.childFormation) {
      case 0:
        if (!spawn(0.0f, 0, 0.0f, 0.0f, nullptr)) return;
        for (int i = 1; i <= n; ++i) {
          if (!spawn(s * static_cast<float>(i), i, 0.0f, 0.0f, nullptr)) return;
        }
        for (int i = 1; i <= n; ++i) {
          if (!spawn(-s * static_cast<float>(i), -i, 0.0f, 0.0f, nullptr)) return;
        }
        break;
      case 1:
        for (const float side : {1.0f, -1.0f}) {
          for (int i = 1; i <= n; ++i) {
            if (!spawn(side * s * (static_cast<float>(2 * i - 1) / 2.0f), 0, 0.0f, 0.0f, nullptr)) return;
          }
        }
        break;
      case 2: {
        // The line runs across the heading of the children's phase, taken from their template.
        const Enemy* source = ChildTemplate();
        const float heading = source != nullptr ? source->phases[PhaseIndex()].targetX : 0.0f;
        if (!spawn(0.0f, 0, 0.0f, 0.0f, nullptr)) return;
        const float theta = WrapTenths(10.0f * heading);
        const float acrossX = TableSin(theta);
        const float acrossY = -TableCos(theta);
        for (const float side : {1.0f, -1.0f}) {
          for (int i = 1; i <= n; ++i) {
            const float along = side * s * static_cast<float>(i);
            if (!spawn(0.0f, 0, along * acrossX, along * acrossY, nullptr)) return;
          }
        }
        break;
      }
      case 3:
      case 4:
        for (int i = 0; i < n; ++i) {
          const uint32_t r1 = GameRandom.Next();
          const uint32_t r2 = GameRandom.Next();
          uint32_t r3 = 0;
          if (ph.childFormation == 3) r3 = GameRandom.Next();
          const float turn = RandomSpreadTurn(s, r1, r2);
          if (!spawn(turn, 0, 0.0f, 0.0f, ph.childFormation == 3 ? &r3 : nullptr)) return;
        }
        break;
      default:
        if (!spawn(0.0f, 0, 0.0f, 0.0f, nullptr)) return;
        break;
    }
    // The accumulated rotation only swings its own sign; no formation is turned by it.
    if (ph.childRotation != 0.0f) {
      childTurn += ph.childRotation;
      if (ph.childReverseLimit != 0.0f && std::fabs(childTurn) >= ph.childReverseLimit) {
        ph.childRotation = -ph.childRotation;
      }
    }
    childCountdown = ph.childDelay;
  }
  if (childRearm == 1) {
    childCountdown = ph.childDelay;
    childRearm = 0;
  }
}
