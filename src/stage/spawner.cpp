/*
 * Creates a stage's enemies, bosses and entry warnings by comparing the spawn frames in Enemy
 * records with StageFrame. SpawnStageEnemies first walks the table from SpawnCursor, then builds
 * the bosses from the template records, and in stages 3 and 4 also walks EnemyRecordPool. A
 * stage-4 warning can put a mirrored twin into that pool, and the pool walk makes it an enemy 120
 * frames later. The matches are exact frame comparisons, so the step has to run on each stage
 * frame: a skipped frame loses what was due on it.
 */
#include "stage/spawner.h"

#include <cmath>

#include "app/scene.h"
#include "boss/boss_flow.h"
#include "boss/bosses.h"
#include "editor/edit_state.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_types.h"
#include "enemy/special_enemies.h"
#include "math/angle_tables.h"
#include "stage/backgrounds.h"
#include "stage/markers.h"
#include "stage/record_digests.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace {
constexpr int kEditWalkEnd = 500;
constexpr int kStageSixMidBossFrame = 4368;
constexpr float kDegreesPerRadian = 57.295776f;

// The walk stops before the templates: with 80 records stage 2 walks the first 70 and stage 4 the
// first 60.
int TemplateCount() { return StageNumber >= 4 ? 20 : 10; }
int WarningLead() { return StageNumber == 3 || StageNumber == 4 ? 120 : 114; }

// The walk never reads past the records the table holds.
int WalkEnd() {
  if (StageEnemyTable == nullptr) return 0;
  const int held = StageEnemyCount < StageEnemyTableCapacity ? StageEnemyCount : StageEnemyTableCapacity;
  // Edit mode subtracts no templates and is bounded by the records held. A table shorter than its
  // template count gives a negative end, so the walk does nothing.
  const int end = EditMode != 0 ? kEditWalkEnd : StageEnemyCount - TemplateCount();
  return end < held ? end : held;
}

// False when the enemy's list had no free slot.
bool MakeOrdinaryEnemy(Enemy* record, int type) {
  // The new object is not kept here. The null tests depend on each class's operator new returning
  // null when it has no slot, since plain new reports failure by an exception.
  switch (type) {
    case 0: return new EnemyTypeA(record, 0.0f) != nullptr;
    case 1: return new EnemyTypeB(record, 0.0f) != nullptr;
    case 2: return new EnemyTypeC(record, 0.0f) != nullptr;
    case 3: return new EnemyTypeD(record, 0.0f) != nullptr;
    case 4: return new EnemyTypeE(record, 0.0f) != nullptr;
    case 5: return new EnemyTypeF(record, 0.0f) != nullptr;
    default: return false;
  }
}

// A pool record whose enemy could not be made goes back to the pool.
void MakePoolEnemy(Enemy& record) {
  // A type outside 0..5 counts as not made, so its record is freed as well.
  if (!MakeOrdinaryEnemy(&record, record.type)) record.inUse = 0;
}

void MakeStageEnemy(Enemy* record) {
  // In stage 5 type 4 is a centipede and in stage 6 type 5 is a Knight, not the ordinary classes
  // with those numbers. With no free pool record the centipede is left out.
  if (StageNumber == 5 && record->type == 4) {
    // Every segment, the head too, runs on a pool copy of the table's record.
    if (Enemy* head = FreePoolRecord()) {
      Enemy::Assign(head, record);
      MakeCentipede(head, *record);
    }
  } else if (StageNumber == 6 && record->type == 5) {
    new Knight(record);
  } else {
    // The result is ignored: a table record is not freed on failure, and the enemy is not tried
    // again because its frame has passed.
    MakeOrdinaryEnemy(record, record->type);
  }
}

void ShowCircle(const Enemy& record, float x, float y) { new magicCircle(x, y, record.size, record.type); }

void ShowWarp(const Enemy& record) {
  // The edge test uses the record's own start point, before the scroll offset is added.
  if (record.startX >= 640.0f) return;
  float ahead = 0.0f;
  if (BackgroundScrolling == 1 && NearBackGroundList != nullptr && !NearBackGroundList->Empty()) {
    // 120 frames is the warp's lead, so the offset is the background's travel until the enemy
    // enters: a scrollX of -0.5 shifts the warp by -60.
    ahead = 120.0f * static_cast<BackGroundTile*>(NearBackGroundList->First())->scrollX;
  }
  new WarpAnime(record.startX + ahead, record.startY, 1, 64.0f, 64.0f, 2, record.type, 0.0f, 0.0f);
}

float Sin(float degrees) { return SinTable[WrapAngleIndex(std::trunc(degrees) * 10.0f)]; }
float Cos(float degrees) { return CosTable[WrapAngleIndex(std::trunc(degrees) * 10.0f)]; }

float MirrorAngle(float degrees, int kind) {
  switch (kind) {
    // Negating the cosine turns 30 degrees into 150.
    case 1: return std::atan2(Sin(degrees), -Cos(degrees)) * kDegreesPerRadian;
    // Negating the sine turns 30 degrees into -30, as atan2 yields angles from -180 to 180.
    case 2: return std::atan2(-Sin(degrees), Cos(degrees)) * kDegreesPerRadian;
    default: {
      const float turned = degrees + 180.0f;
      // 300 becomes 480 and wraps to 120, while a sum of exactly 360 stays 360.
      return turned > 360.0f ? turned - 360.0f : turned;
    }
  }
}

int Inverted(int32_t flag) { return flag == 0 ? 1 : 0; }

// The field illusory has two uses: in a table record 1..3 selects the mirror kind, in a pool
// record 1 marks a twin for WalkPoolForTwins. With no free record the source enters alone.
void MakeTwin(Enemy& source) {
  Enemy* twin = FreePoolRecord();
  if (twin == nullptr) return;
  Enemy::Assign(twin, &source);
  twin->inUse = 1;
  // The mirror kind has to be read before the source's field is cleared on the next line.
  MirrorTwinRecord(*twin, source.illusory);
  source.illusory = 0;
  twin->illusory = 1;
  if (twin->startX < 640.0f) ShowCircle(*twin, twin->startX, twin->startY);
}

void ShowWarning(Enemy& record) {
  switch (StageNumber) {
    case 1:
    case 2:
      if (record.startX < 640.0f) ShowCircle(record, record.startX, record.startY);
      break;
    case 3:
      ShowWarp(record);
      break;
    case 4:
      if (record.illusory >= 1 && record.illusory <= 3) MakeTwin(record);
      if (record.startX < 640.0f) ShowCircle(record, record.startX, record.startY);
      break;
    case 5:
      // Stage 5 tests the height instead of x: a record that starts at y 0 or above the field gets
      // no circle.
      if (record.startY > 0.0f) ShowCircle(record, record.startX, record.startY);
      break;
    case 6: {
      float x = 0.0f;
      float y = 0.0f;
      // The prediction reads the scroll vector of this moment, so it relies on being called 114
      // frames before the spawn, the lead WarningLead gives stage 6.
      StageSixWarningPoint(record, x, y);
      ShowCircle(record, x, y);
      break;
    }
    default:
      break;
  }
}

void WalkTable() {
  const int f = StageFrame;
  const int lead = WarningLead();
  const int end = WalkEnd();
  // The table must be sorted by spawnFrame, because the first record beyond the warning lead ends
  // the walk and would hide an earlier frame behind it.
  for (int i = SpawnCursor; i < end; ++i) {
    Enemy& record = StageEnemyTable[i];
    if (record.inUse == 0) continue;
    if (record.spawnFrame == f) {
      MakeStageEnemy(&record);
      // Counts spawned records, not positions. Unused records make the cursor lag, so some passed
      // records are visited again, but their frames match no branch.
      SpawnCursor += 1;
    } else if (record.spawnFrame == f + lead) {
      ShowWarning(record);
    } else if (record.spawnFrame > f + lead) {
      break;
    }
  }
}

bool SpawnsNow(const Enemy* record) { return record != nullptr && record->spawnFrame == StageFrame; }

void BuildBosses() {
  switch (StageNumber) {
    case 1:
    case 2:
    case 3: {
      Enemy* record = StageTemplateRecord(5, 505);
      if (!SpawnsNow(record)) break;
      if (StageNumber == 1) new Boss(record, 0);
      if (StageNumber == 2) new SecondBoss(record, 0);
      if (StageNumber == 3) new ThirdBoss(record, 0);
      break;
    }
    case 4: {
      Enemy* body = StageTemplateRecord(15, 505);
      if (SpawnsNow(body)) {
        new FourthBoss(body, 0, 8, 0);
        Enemy* twin = StageTemplateRecord(14, 506);
        // The second body enters with the first one; its own spawnFrame is not looked at.
        if (twin != nullptr) new FourthBoss(twin, 0, 9, 0);
      }
      Enemy* mirror = StageTemplateRecord(7, 513);
      if (SpawnsNow(mirror)) new MirrorThorez(mirror, 0.0f);
      break;
    }
    case 5: {
      Enemy* water = StageTemplateRecord(1, 519);
      // The water ignores its template's spawnFrame and is made on frame 0.
      if (StageFrame == 0 && water != nullptr) {
        if (Enemy* copy = FreePoolRecord()) {
          Enemy::Assign(copy, water);
          copy->inUse = 1;
          // With the water already in place the copy goes back to the pool.
          if (new Water(copy, 0.0f) == nullptr) copy->inUse = 0;
        }
      }
      Enemy* boss = StageTemplateRecord(15, 505);
      if (SpawnsNow(boss)) new FifthBoss(boss, 0);
      break;
    }
    case 6:
      if (StageFrame == kStageSixMidBossFrame) {
        // This boss comes at a fixed frame, not at its record's, and the timer is set even when
        // there is no record to build it from.
        BossPhaseTimers[2] = EditMode != 0 ? 2700 : 3600;
        if (Enemy* record = StageTemplateRecord(15, 505)) new Boss(record, 2);
      }
      break;
    default:
      break;
  }
}

// The enemies the third boss places in the pool during its battle.
void WalkPoolForThirdBoss() {
  if (EnemyRecordPool == nullptr) return;
  for (int i = 0; i < kEnemyRecordPoolSize; ++i) {
    Enemy& record = EnemyRecordPool[i];
    if (record.inUse == 0) continue;
    if (record.spawnFrame == StageFrame) {
      if (record.type >= 0 && record.type <= 4) MakePoolEnemy(record);
    } else if (record.spawnFrame == StageFrame + 120) {
      // A record placed in the pool less than 120 frames before its spawnFrame never matches here,
      // so its enemy enters without a warp.
      ShowWarp(record);
    }
  }
}

// The stage-4 twins enter at their source record's frame.
void WalkPoolForTwins() {
  if (EnemyRecordPool == nullptr || StageFrame <= 1) return;
  for (int i = 0; i < kEnemyRecordPoolSize; ++i) {
    Enemy& record = EnemyRecordPool[i];
    // The record stays in use after its enemy is made; the exact frame match is what keeps a twin
    // from being made twice.
    if (record.inUse == 0 || record.illusory == 0 || record.spawnFrame != StageFrame) continue;
    if (record.type >= 0 && record.type <= 4) MakePoolEnemy(record);
  }
}
}  // namespace

void StageSixWarningPoint(const Enemy& record, float& x, float& y) {
  // The scroll vector changes of the stage-6 timeline that a circle's 114 frames can span.
  struct Change {
    int frame;
    float dx;
    float dy;
  };
  static constexpr Change kChanges[] = {
      {2025, 0.0f, 1.0f}, {3529, 1.0f, 0.0f}, {8572, 0.0f, -1.0f}, {12092, 1.0f, 0.0f}, {13434, 0.0f, 0.0f},
  };
  constexpr int kLead = 114;
  float dx = 0.0f;
  float dy = 0.0f;
  if (MiddleBackGroundList != nullptr && !MiddleBackGroundList->Empty()) {
    const auto* tile = static_cast<const BackGroundTile*>(MiddleBackGroundList->First());
    dx = tile->scrollX;
    dy = tile->scrollY;
  }
  // For spawnFrame 2100 the window starts at 1986 and holds the change at 2025: 39 frames run with
  // the current vector and the remaining 75 with (0, 1), which adds 75 to y.
  const int start = record.spawnFrame - kLead;
  int from = start;
  x = record.startX;
  y = record.startY;
  for (const Change& change : kChanges) {
    // Earlier changes are already part of the vector read from the tile. The entries must stay in
    // ascending order, since `from` only moves forward.
    if (change.frame < start || change.frame >= start + kLead) continue;
    const float frames = static_cast<float>(change.frame - from);
    x += frames * dx;
    y += frames * dy;
    from = change.frame;
    dx = change.dx;
    dy = change.dy;
  }
  // With no change inside the window this is the full 114 frames.
  const float rest = static_cast<float>(start + kLead - from);
  x += rest * dx;
  y += rest * dy;
}

void MirrorTwinRecord(Enemy& twin, int kind) {
  for (EnemyPhase& phase : twin.phases) {
    phase.counterClockwise[0] = Inverted(phase.counterClockwise[0]);
    phase.counterClockwise[1] = Inverted(phase.counterClockwise[1]);
  }
  for (auto& slots : twin.slots) {
    for (BulletSlot& slot : slots) {
      slot.counterClockwise[0] = Inverted(slot.counterClockwise[0]);
      slot.counterClockwise[1] = Inverted(slot.counterClockwise[1]);
    }
  }
  const bool mirrorX = kind == 1 || kind == 3;
  const bool mirrorY = kind == 2 || kind == 3;
  if (mirrorX) twin.startX = 640.0f - twin.startX;
  if (kind == 3) twin.startY = 480.0f - twin.startY;
  for (EnemyPhase& phase : twin.phases) {
    // Mode 0 holds a point in the 640 x 480 field, mode 1 an angle in targetX; other modes are
    // left as they are.
    if (phase.targetMode == 0) {
      if (mirrorX) phase.targetX = 640.0f - phase.targetX;
      if (mirrorY) phase.targetY = 480.0f - phase.targetY;
    } else if (phase.targetMode == 1) {
      phase.targetX = MirrorAngle(phase.targetX, kind);
    }
  }
  for (auto& slots : twin.slots) {
    for (BulletSlot& slot : slots) {
      if (slot.targetMode == 1) slot.targetX = MirrorAngle(slot.targetX, kind);
      // Zero is kept, because MirrorAngle would make it 180 for kinds 1 and 3 and give a rotation
      // to a volley that has none.
      if (slot.volleyRotation != 0.0f) slot.volleyRotation = MirrorAngle(slot.volleyRotation, kind);
      if (kind == 3) {
        slot.originX = 640.0f - slot.originX;
        slot.originY = 480.0f - slot.originY;
      }
    }
  }
}

void SpawnStageEnemies() {
  if (ClockStep == 0) return;
  // The helpers choose by stage number and do nothing useful outside 1..6. A second call on the
  // same StageFrame would build due bosses and pool enemies again.
  if (StageNumber < 1 || StageNumber > 6) return;
  WalkTable();
  BuildBosses();
  if (StageNumber == 3 && SceneId == kSceneBossBattle) WalkPoolForThirdBoss();
  if (StageNumber == 4) WalkPoolForTwins();
}
