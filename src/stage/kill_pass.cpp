#include "stage/kill_pass.h"

#include <algorithm>

#include "app/scene.h"
#include "boss/boss_parts.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "enemy/bullet_owners.h"
#include "enemy/enemy_bullet.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_task.h"
#include "enemy/enemy_types.h"
#include "enemy/pattern_bullets.h"
#include "enemy/special_enemies.h"
#include "math/random.h"
#include "player/player_record.h"
#include "render/shared_quad.h"
#include "save/environment_file.h"
#include "sound/sound_manager.h"
#include "stage/beat.h"
#include "stage/effects.h"
#include "stage/explosion.h"
#include "stage/items.h"
#include "stage/markers.h"
#include "stage/run_counters.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace {
constexpr int kCounterPhase = 6;
constexpr float kTurnedRadius = 0.5f;
constexpr float kLoudKillHalf = 100.0f;
constexpr int kLoudKillShake = 16;
constexpr int kExplosionChannel = 21;
constexpr int kWallChannel = 29;
constexpr int16_t kOpenedDefence = 9999;
constexpr int kStageFiveJumpA = 7450;
constexpr int kStageFiveJumpB = 12600;
constexpr float kNoPartitionY = -500.0f;
constexpr uint32_t kCancelValue = 10;
constexpr float kSmallPoint = 10.0f;
constexpr float kLargePoint = 20.0f;
constexpr float kManaHalf = 16.0f;
constexpr uint32_t kPointChunk = 100;

// Kill sizes of the crystals, centipedes and large enemies.
constexpr float kSizeTiny = 0.45f;
constexpr float kSizeSmall = 0.95f;
constexpr float kSizeMiddle = 1.4f;
constexpr float kSizeLarge = 1.9f;
constexpr float kSizeHuge = 2.5f;

float PointHalf() { return ComboRank >= 2 ? kLargePoint : kSmallPoint; }

bool Turned(const EnemyTask& enemy) { return enemy.spriteRadius > kTurnedRadius; }

// SharedQuad as the square of half side `half` around the enemy's hit centre.
const QuadCorners* SquareArea(const EnemyTask& enemy, float half) {
  SetCentredCorners(SharedQuad, enemy.hitCentre.x, enemy.hitCentre.y, half, half);
  return SharedQuad;
}

// The kill rules' blasts draw GameRandom: how they breed is part of play.
void Explode(const QuadCorners* area) { new Explosion(area, 4 - EffectLevel, 0, GameRandom); }

void KillSound(const EnemyTask& enemy) {
  if (enemy.drawHalfHeight >= kLoudKillHalf || enemy.drawHalfWidth >= kLoudKillHalf) {
    ScreenShake = kLoudKillShake;
    RequestMenuSound(kExplosionChannel);
  } else if (SoundEffectsOff == 0) {
    TheSoundManager.PlayEffectOnFreeChannel();
  }
}

void ExplodeOnDrawQuad(EnemyTask& enemy) {
  Explode(enemy.drawQuad.Get());
  KillSound(enemy);
}

// Stages 1 to 3 and stage-5 types 0 and 1: a turned sprite explodes on the
// square of its hit width, an upright one on its sprite.
void ExplodeByHitWidth(EnemyTask& enemy) {
  Explode(Turned(enemy) ? SquareArea(enemy, enemy.hitHalfWidth) : enemy.drawQuad.Get());
  KillSound(enemy);
}

// The eyes of stages 2 and 6 take their lasers with them: they fade out.
void LaserRule(const EnemyTask& enemy) {
  const int type = enemy.record->type;
  if (type == 2 || type == 6) FadeLasersOf(enemy.taskId);
}

// Stage 6 and the common step of stage 5.
void ExplodeByDrawWidth(EnemyTask& enemy) {
  const bool square = Turned(enemy) || enemy.record->type == 5;
  Explode(square ? SquareArea(enemy, enemy.drawHalfWidth) : enemy.drawQuad.Get());
  KillSound(enemy);
  LaserRule(enemy);
}

// The boss's pose starts again from its normal picture.
void StopThirdBossAnimation(ThirdBoss& boss) { RestartThirdBossAnimation(&boss); }

template <typename Visit>
void ForEach(TaskList* list, Visit visit) {
  if (list == nullptr) return;
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) visit(task);
}

bool ElapsedChange(const EnemyPhase& phase) { return phase.changeCondition == 1; }

// The enemies waiting between two walls at B < y < A end their waiting phase on their next update.
void ReleaseBand(float a, float b) {
  auto release = [a, b](Task* task, bool byPhaseZero) {
    auto* enemy = static_cast<EnemyTask*>(task);
    if (enemy->record == nullptr) return;
    const EnemyPhase& tested = byPhaseZero ? enemy->record->phases[0] : enemy->CurrentPhase();
    if (!ElapsedChange(tested) || !(b < enemy->y && enemy->y < a)) return;
    enemy->record->phases[0].changeValue = static_cast<float>(enemy->phaseFrame - 1);
  };
  ForEach(EnemyTypeAList, [&](Task* t) { release(t, true); });
  for (TaskList* list : {EnemyTypeBList, EnemyTypeDList, CentipedeList}) {
    ForEach(list, [&](Task* t) { release(t, false); });
  }
}

// Opens one partition: its current phase leads into phase 1, which changes into
// phase 2 after elapsed frames; the change fires on its next update.
void OpenPartition(Partition& partition) {
  Enemy& r = *partition.record;
  EnemyPhase& current = partition.CurrentPhase();
  current.nextPhase = 1;
  r.phases[1].changeCondition = 1;
  r.phases[1].nextPhase = 2;
  r.phases[1].enabled = 1;
  current.changeValue = 99999.0f;
  partition.phaseFrame = 99999;
}

// A stage-5 EnemyTypeF, the keeper of two partitions: the first kill opens
// them and leaves it in play at durability 0 with every defence 9999.
void KeeperKill(EnemyTask& keeper) {
  Enemy& r = *keeper.record;
  if (r.normalFarDefence == kOpenedDefence) {
    r.durability = 0.0f;
    return;
  }
  RequestMenuSound(kWallChannel);
  r.normalNearDefence = kOpenedDefence;
  r.normalFarDefence = kOpenedDefence;
  r.arsMagnaDefence = kOpenedDefence;
  Partition* last = nullptr;
  int opened = 0;
  for (Task* task = PartitionList != nullptr ? PartitionList->First() : nullptr; task != nullptr && opened < 2;
       task = PartitionList->After(task)) {
    auto* partition = static_cast<Partition*>(task);
    if (partition->record == nullptr || partition->ownerTaskId != keeper.taskId) continue;
    OpenPartition(*partition);
    last = partition;
    opened += 1;
  }
  if (last != nullptr) {
    const Task* after = PartitionList->After(last);
    ReleaseBand(last->y, after != nullptr ? static_cast<const Move*>(after)->y : kNoPartitionY);
  }
  r.durability = 0.0f;
}

// A partition falls: with the first partition still the closed left one, the
// band between the second and third is released.
void PartitionKill(EnemyTask& partition) {
  Task* first = PartitionList != nullptr ? PartitionList->First() : nullptr;
  if (first != nullptr) {
    auto* head = static_cast<Partition*>(first);
    Task* second = PartitionList->After(first);
    if (head->partitionSide == kLeftPartition && head->phase == 0 && second != nullptr) {
      const Task* third = PartitionList->After(second);
      ReleaseBand(static_cast<Move*>(second)->y, third != nullptr ? static_cast<const Move*>(third)->y : kNoPartitionY);
    }
  }
  ExplodeOnDrawQuad(partition);
}

// Stage 3: a type-4 kill ends every warp in a burst of particles; a type-7
// kill outside phase 2 brings down the anchors, turns the chain bullets into
// items and stops the boss's chain volley.
void StageThreeRules(EnemyTask& enemy) {
  const int type = enemy.record->type;
  if (type == 4 && WarpAnimeList != nullptr) {
    TaskListCursor cursor(WarpAnimeList);
    while (cursor.HasNext()) {
      SpawnPhotonBurst(static_cast<Move*>(cursor.Advance()));
      cursor.EraseCurrent();
    }
  }
  if (type != 7 || enemy.phase == 2) return;
  ForEach(AnchorList, [](Task* t) {
    auto* anchor = static_cast<EnemyTask*>(t);
    if (anchor->phase != 2 && anchor->record != nullptr) anchor->record->durability = 0.0f;
  });
  if (EBulletTypeEList != nullptr) {
    TaskListCursor cursor(EBulletTypeEList);
    while (cursor.HasNext()) {
      auto* bullet = static_cast<EnemyBullet*>(cursor.Advance());
      if (bullet->stageIndex != 0) continue;
      ConvertBulletToItem(*bullet);
      cursor.EraseCurrent();
    }
  }
  if (ThirdBossList != nullptr && !ThirdBossList->Empty()) {
    auto* boss = static_cast<ThirdBoss*>(ThirdBossList->First());
    StopThirdBossAnimation(*boss);
    if (boss->record != nullptr) boss->Slot(0).shotsLeft = 0;
  }
}

void StageFourGlare(const EnemyTask& enemy) {
  if (EffectLevel >= 2) return;
  const float size = enemy.record->size;
  const bool full = EffectLevel == 0;
  int count = full ? 6 : 3;
  if (size > kSizeSmall) {
    count = full ? 30 : 10;
  } else if (size > kSizeTiny) {
    count = full ? 15 : 6;
  }
  SpawnCrossGlareBurst(count, enemy.x, enemy.y, enemy.hitHalfHeight);
  const int r = static_cast<int>(enemy.hitHalfHeight);
  // The particles divide by the hit height: a body under one pixel has none.
  if (!full || r < 1) return;
  for (int i = 0; i < count / 2; ++i) {
    const auto [dx, dy] = DrawSignedOffset(EffectRandom, static_cast<uint32_t>(r));
    int angle = static_cast<int32_t>(EffectRandom.Next()) % 60;
    if (angle < 0) angle += 360;
    new PhotonParticle(enemy.x + dx, enemy.y + dy, angle, 3.0f);
  }
}

// Stage 4: crystals split and glitter; every kill takes the illusory twin of the same spawn frame with it.
void StageFourRules(EnemyTask& enemy, TaskList* list) {
  if (enemy.record->type == 4) {
    SpawnEscorts(enemy);
    StageFourGlare(enemy);
  }
  ExplodeOnDrawQuad(enemy);
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    auto* other = static_cast<EnemyTask*>(task);
    if (other->record == nullptr || other->record->spawnFrame != enemy.record->spawnFrame ||
        other->record->illusory == 0) {
      continue;
    }
    if (other != &enemy) other->record->durability = 0.0f;
    break;
  }
}

// Stage 5 by record type; false when the enemy stays (the wall keeper).
bool StageFiveRules(EnemyTask& enemy, TaskList* list) {
  Enemy& r = *enemy.record;
  switch (r.type) {
    case 0:
    case 1:
      ExplodeByHitWidth(enemy);
      break;
    case 3:
      ExplodeOnDrawQuad(enemy);
      if (r.size > kSizeHuge) StageFrame = StageClock = kStageFiveJumpA;
      break;
    case 4:
      if (list == CentipedeList) {
        const int32_t id = static_cast<Centipede&>(enemy).centipedeId;
        ForEach(list, [id](Task* t) {
          auto* segment = static_cast<Centipede*>(t);
          if (segment->centipedeId == id && segment->record != nullptr) segment->record->durability = 0.0f;
        });
      }
      if (r.size > kSizeLarge) StageFrame = StageClock = kStageFiveJumpB;
      break;
    case 5:
      KeeperKill(enemy);
      return false;
    case 6:
      PartitionKill(enemy);
      break;
    default:
      break;
  }
  // Every kill but the keeper's also runs the common step: types 0, 1, 3 and 6 explode twice.
  ExplodeByDrawWidth(enemy);
  return true;
}

// The explosion, sound and stage rules of one kill; false when the enemy stays in play.
bool KillEffects(EnemyTask& enemy, TaskList* list) {
  switch (StageNumber) {
    case 1:
    case 2:
    case 3:
      ExplodeByHitWidth(enemy);
      if (StageNumber == 2) LaserRule(enemy);
      if (StageNumber == 3) StageThreeRules(enemy);
      return true;
    case 4:
      StageFourRules(enemy, list);
      return true;
    case 5:
      return StageFiveRules(enemy, list);
    case 6:
      ExplodeByDrawWidth(enemy);
      return true;
    default:
      return true;
  }
}

void ClearBulletsByRule(const EnemyTask& enemy, BulletOwnerIndex& owners, OwnBulletClearing clearing) {
  TaskList* const lists[5] = {EBulletTypeAList, EBulletTypeBList, EBulletTypeCList, EBulletTypeDList,
                              EBulletTypeEList};
  const int rule = enemy.record->bulletVanish;
  if (rule >= 1 && rule <= 5) {
    CancelBulletsToItems(lists[rule - 1]);
  } else if (rule == 6) {
    for (TaskList* list : lists) CancelBulletsToItems(list);
  } else if (rule == 7) {
    if (clearing != nullptr) {
      clearing(enemy.taskId);
    } else {
      owners.Clear(enemy.taskId);
    }
  }
}

// Kills that move the stage timeline on while a kill wait is open.
int TimelineKillWeight(const Enemy& record) {
  switch (StageNumber) {
    case 1:
      if (record.type == 1) return Difficulty == 1 ? 2 : 1;
      return record.type == 4 && record.size >= kSizeMiddle ? 1 : 0;
    case 2:
    case 3:
      if (record.type == 3) return record.size >= kSizeLarge ? 1 : 0;
      return record.type == 4 ? 1 : 0;
    default:
      return 0;
  }
}

// A point within 99 px of the heroine's hit centre: two offsets, then two signs.
QuadPoint DrawBurstTarget() {
  const auto [dx, dy] = DrawSignedOffset(GameRandom, 100u);
  return {ThePlayer.hitCentre->x + dx, ThePlayer.hitCentre->y + dy};
}

void AimAt(BulletSlot& slot, QuadPoint target) {
  slot.targetX = target.x;
  slot.targetY = target.y;
}

struct Escort {
  float dx;
  float dy;
};
constexpr Escort kLargeEscorts[3][3] = {
    {{0, -62}, {-43, 78}, {82, 65}}, {{-43, -28}, {72, -38}, {40, 97}}, {{-43, -58}, {72, -48}, {-28, 77}}};
constexpr Escort kSmallEscorts[3][5] = {{{-48, -8}, {17, 12}, {77, -73}, {85, -13}, {22, 122}},
                                        {{8, -93}, {17, 27}, {-43, 47}, {-33, 122}, {103, 42}},
                                        {{-88, 17}, {12, -108}, {17, 5}, {102, 32}, {52, 72}}};
constexpr Escort kPairEven[2] = {{-18, -15}, {18, 15}};
constexpr Escort kPairOdd[2] = {{18, -15}, {-18, 15}};
constexpr float kLargeEscortSize = 0.5f;
constexpr float kSmallEscortSize = 0.2f;

void MakeEscort(const EnemyTask& crystal, float side, const Escort& at, float size) {
  if (EnemyRecordPool == nullptr) return;
  Enemy* record = nullptr;
  for (int i = 0; i < kEnemyRecordPoolSize && record == nullptr; ++i) {
    if (EnemyRecordPool[i].inUse == 0) record = &EnemyRecordPool[i];
  }
  // The split needs a free runtime record; without one the escort is not made.
  if (record == nullptr) return;
  record->Reset();
  record->inUse = 1;
  record->type = 4;
  record->size = size;
  record->startX = crystal.x + at.dx * side;
  record->startY = crystal.y + at.dy;
  record->normalAttack = crystal.record->normalAttack;
  record->colour = static_cast<int32_t>(0xFFFFFFFFu);
  EnemyPhase& wait = record->phases[0];
  wait.nextPhase = 1;
  wait.changeCondition = 1;
  wait.changeValue = 40.0f;
  EnemyPhase& drift = record->phases[1];
  drift.enabled = 1;
  drift.speed = 0.5f;
  drift.acceleration = -0.1f;
  drift.speedLimit = -1.0f;
  drift.moveKind[0] = 1;
  drift.targetMode = 1;
  drift.targetX = static_cast<float>(GameRandom.Next() % 30u);
  if (new EnemyTypeE(record, 0.0f) == nullptr) record->inUse = 0;
}
}  // namespace

void ProcessEnemyKills(TaskList* enemies, OwnBulletClearing clearing) {
  if (enemies == nullptr) return;
  BulletOwnerIndex owners;
  TaskListCursor cursor(enemies);
  while (cursor.HasNext()) {
    auto* enemy = static_cast<EnemyTask*>(cursor.Advance());
    if (enemy->arsMagnaCooldown > 0) enemy->arsMagnaCooldown -= 1;
    Enemy* record = enemy->record;
    if (record == nullptr || record->durability > 0.0f) continue;
    if (!KillEffects(*enemy, enemies)) continue;
    DropEnemyItems(*enemy);
    if (enemy->phase != kCounterPhase && (record->returnFire == 2 || record->returnFire == 3)) {
      FireBulletBurst(record->returnFireKind, enemy->hitCentre.x, enemy->hitCentre.y, kReturnFireOwner);
    }
    ClearBulletsByRule(*enemy, owners, clearing);
    ForEach(BeatList, [](Task* t) {
      auto* beat = static_cast<Beat*>(t);
      if (beat->count > 0) beat->newCounter = 1;
    });
    if (StageKillWaitA != 0 || StageKillWaitB != 0) StageProgressKills += TimelineKillWeight(*record);
    record->inUse = 0;
    cursor.EraseCurrent();
  }
}

namespace {
bool Full(const TaskList* list) { return list == nullptr || list->FreeCount() == 0; }
}  // namespace

void DropEnemyItems(const EnemyTask& enemy) {
  const Enemy& r = *enemy.record;
  const float x = enemy.hitCentre.x;
  const float y = enemy.hitCentre.y;
  // The loops stop once a pool is full: nothing more could be made (and
  // nothing more drawn from GameRandom), and a huge score or mana drop from a
  // damaged record would otherwise keep the frame busy for ever.
  uint32_t score = static_cast<uint32_t>(r.score);
  if (score != 0) {
    const float half = PointHalf();
    while (score > kPointChunk && !Full(ItemPointList)) {
      InitItemPoint(0, kPointChunk, x, y, half);
      score -= kPointChunk;
    }
    InitItemPoint(0, score, x, y, half);
  }
  if (r.manaDrop != 0.0f) {
    float v = r.manaDrop;
    while (v > 10.0f) {
      const float less = v - 10.0f;
      if (less == v) break;  // too large for a step of 10 to show
      v = less;
    }
    while (v > 1.0f && !Full(ItemManaOneList)) {
      new ItemManaOne(x, y, 1.0f, kManaHalf, kManaHalf, 0, 0);
      v -= 1.0f;
    }
    new ItemManaOne(x, y, v, kManaHalf, kManaHalf, 0, 0);
    v = r.manaDrop;
    while (v > 10.0f && !Full(ItemManaTenList)) {
      new ItemManaTen(x, y, 10.0f, kManaHalf, kManaHalf, 0, 0);
      v -= 10.0f;
    }
  }
}

void DropPointItem(float x, float y) { InitItemPoint(0, kCancelValue, x, y, PointHalf()); }

void ConvertBulletToItem(const EnemyBullet& bullet) { InitItemPoint(1, kCancelValue, bullet.x, bullet.y, PointHalf()); }

void CancelBulletsToItems(TaskList* bullets) {
  if (bullets == nullptr) return;
  TaskListCursor cursor(bullets);
  while (cursor.HasNext()) {
    auto* bullet = static_cast<Move*>(cursor.Advance());
    InitItemPoint(1, kCancelValue, bullet->x, bullet->y, PointHalf());
    cursor.EraseCurrent();
  }
}

void CancelOwnerBulletsToItems(TaskList* bullets, int32_t ownerId) {
  if (bullets == nullptr) return;
  TaskListCursor cursor(bullets);
  while (cursor.HasNext()) {
    auto* bullet = static_cast<EnemyBullet*>(cursor.Advance());
    if (bullet->Current().ownerId != ownerId) continue;
    ConvertBulletToItem(*bullet);
    cursor.EraseCurrent();
  }
}

void FireBulletBurst(int kind, float x, float y, int32_t ownerId) {
  // A temporary record with its defaults carries the burst in slot 0 of phase 0.
  static Enemy burst;
  burst.Reset();
  BulletSlot& slot = burst.slots[0][0];
  slot.originX = x;
  slot.originY = y;
  slot.colour = static_cast<int32_t>(0xFFFFFF00u);
  constexpr int16_t kAttack[4] = {70, 80, 90, 100};
  slot.attack = kAttack[std::clamp(Difficulty, 1, 4) - 1];
  // The first point is drawn for every kind (the draws are play), but only
  // kinds 2 and 3 fly toward it: the others aim at the heroine, and any other
  // kind keeps the default target, not a point read as an angle.
  const QuadPoint first = DrawBurstTarget();
  int bullets = 1;
  switch (kind) {
    case 0: slot.targetMode = 2; slot.speed = 3.0f; break;
    case 1: slot.targetMode = 2; slot.speed = 1.0f; break;
    case 2: slot.targetMode = 0; slot.speed = 3.0f; bullets = 5; AimAt(slot, first); break;
    case 3: slot.targetMode = 0; slot.speed = 1.0f; bullets = 5; AimAt(slot, first); break;
    case 4: slot.targetMode = 2; slot.speed = 3.0f; bullets = 5; break;
    default: break;
  }
  slot.bulletSize = 1.0f;
  for (int i = 0; i < bullets; ++i) {
    new EBulletTypeA(slot, burst.slots[0][1], 0.0f, ownerId);
    // Every later bullet flies toward a fresh point near the heroine.
    slot.targetMode = 0;
    AimAt(slot, DrawBurstTarget());
  }
}

void SpawnEscorts(const EnemyTask& crystal) {
  const float size = crystal.record->size;
  const float side = crystal.x > ThePlayer.position->x ? 1.0f : -1.0f;
  if (size > kSizeSmall) {
    const uint32_t layout = GameRandom.Next() % 3u;
    for (const Escort& at : kLargeEscorts[layout]) MakeEscort(crystal, side, at, kLargeEscortSize);
    for (const Escort& at : kSmallEscorts[layout]) MakeEscort(crystal, side, at, kSmallEscortSize);
  } else if (size > kSizeTiny) {
    const bool odd = (GameRandom.Next() & 1u) != 0;
    for (const Escort& at : odd ? kPairOdd : kPairEven) MakeEscort(crystal, side, at, kSmallEscortSize);
  }
}

void SpawnCrossGlareBurst(int count, float x, float y, float radius) {
  const int r = static_cast<int>(radius);
  // The offsets divide by the radius: under one pixel there is no burst.
  if (count < 1 || r < 1) return;
  for (int i = 0; i < count; ++i) {
    const auto [dx, dy] = DrawSignedOffset(EffectRandom, static_cast<uint32_t>(r));
    const int angle = static_cast<int>(EffectRandom.Next() % 360u);
    new CrossGlare(x + dx, y + dy, angle, 1.0f);
  }
}
