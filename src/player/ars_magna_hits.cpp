/*
 * Turns an Ars Magna hit into lost durability and tells whether an enemy or bullet stands within
 * an attack's square. A damage pass asks a reach test first, then calls the stage hit or the boss
 * hit, which change the durability in the task's record and raise the damage number. Neither hit
 * looks at reach or cooldown, so the caller has to. The formation and sweep helpers change shared
 * stage state directly.
 */
#include "player/ars_magna_hits.h"

#include <algorithm>

#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "enemy/centipede.h"
#include "enemy/enemy_task.h"
#include "player/sub_shot_passes.h"
#include "save/environment_file.h"
#include "stage/beat.h"
#include "stage/effects.h"
#include "stage/stage_state.h"

namespace {
constexpr float kBodySegmentDamage = 10.0f;
constexpr float kHeadDivisor = 100.0f;
constexpr int32_t kCentipedeType = 4;  // on stage 5; on stage 4 the crystals, which show no number
constexpr uint32_t kSolidBossColour = 0xEFFFFFFFu;

void Number(float damage, const EnemyTask& at, const EnemyTask& owner) { SpawnHitNumber(damage, at, owner); }

// Corners run top left, top right, bottom right, bottom left. A left edge at exactly 639 or a
// right edge at exactly 0 already counts as off.
bool OffScreen(const QuadStore& quad) {
  const QuadPoint* c = quad.points;
  return c[0].x >= 639.0f || c[1].x <= 0.0f || c[1].y >= 479.0f || c[2].y <= 0.0f;
}

// The two boxes overlap (touching edges count).
bool BoxesOverlap(float left, float right, float top, float bottom, const QuadStore& box) {
  // Corners 0, 1 and 3 stand for the whole box, so it must be upright; a turned square would give
  // wrong edges.
  const QuadPoint* b = box.points;
  return !(right < b[0].x || left > b[1].x || bottom < b[0].y || top > b[3].y);
}

bool Within(float ax, float ay, float bx, float by, float distance) {
  const float dx = ax - bx;
  const float dy = ay - by;
  return dx * dx + dy * dy <= distance * distance;
}

// A centipede segment: a body makes its head pay 10, a head pays its own damage twice.
void HitCentipede(EnemyTask& segment, const ArsMagnaHitRule& rule) {
  EnemyTask& head = CentipedeHead(segment);
  if (head.record == nullptr) return;
  float damage = kBodySegmentDamage;
  if (!IsCentipedeBody(segment)) {
    // With headPower 50 and defence 2000 the damage is 50 - 20 = 30: the head loses 60, while the
    // number shows 30.
    damage = ArsMagnaDamage(rule.headPower, head.record->arsMagnaDefence, kHeadDivisor);
    // Once as the head, once more as the first object of its body.
    head.record->durability -= damage;
  }
  head.record->durability -= damage;
  Number(damage, segment, head);
}
}  // namespace

float ArsMagnaDamage(float power, int32_t defence, float divisor) {
  // Tested before the subtraction, since 9500 / 100 takes off just 95 and a power of 120 would
  // still deal 25.
  if (defence >= kArsMagnaImmune) return 0.0f;
  return std::max(power - static_cast<float>(defence) / divisor, 0.0f);
}

void ArsMagnaStageHit(EnemyTask& enemy, TaskList* list, const ArsMagnaHitRule& rule) {
  if (enemy.record == nullptr) return;
  Enemy& r = *enemy.record;
  switch (StageNumber) {
    case 1:
    case 2:
    case 3:
    case 6:
      break;
    case 4:
      if (r.illusory != 0) return;
      break;
    case 5:
      // Only the centipede's own list holds its segments.
      if (list == CentipedeList && list != nullptr && r.type == kCentipedeType) {
        // Return here, or the segment's own record would pay as well under the common rule below.
        HitCentipede(enemy, rule);
        return;
      }
      break;
    default:
      return;
  }
  const float damage = ArsMagnaDamage(rule.power, r.arsMagnaDefence, rule.divisor);
  r.durability -= damage;
  if (StageNumber == 4 && r.type == kCentipedeType) return;
  Number(damage, enemy, enemy);
}

bool IsSolidBoss(const EnemyTask& boss) {
  // Compared unsigned, so the top byte decides first: 0xF0000000 passes and 0x80FFFFFF does not.
  return boss.record != nullptr && static_cast<uint32_t>(boss.record->colour) >= kSolidBossColour;
}

void ArsMagnaBossHit(EnemyTask& boss, float damage, bool numberFirst) {
  if (boss.record == nullptr) return;
  if (numberFirst) Number(damage, boss, boss);
  // Damage 50 on durability 30 gives -20, which becomes 1 below; damage 30 leaves 0.
  boss.record->durability -= damage;
  if (!numberFirst) Number(damage, boss, boss);
  // An Ars Magna never fells a boss itself.
  if (boss.record->durability < 0.0f) boss.record->durability = 1.0f;
}

int OutOfSquareReach(const EnemyTask& enemy, const QuadStore& box, float cx, float cy, float reach) {
  if (OffScreen(enemy.hitQuad)) return 1;
  const QuadPoint& c = enemy.hitCentre;
  const float hw = enemy.hitHalfWidth;
  const float hh = enemy.hitHalfHeight;
  if (!BoxesOverlap(c.x - hw, c.x + hw, c.y - hh, c.y + hh, box)) return 1;
  // The box is built around hitCentre, but the distance runs to the enemy's position. A half width
  // of 20 and a reach of 80 allow up to 100.
  return Within(cx, cy, enemy.x, enemy.y, hw + reach) ? 0 : 1;
}

bool BulletInSquareReach(const EnemyBullet& bullet, const QuadStore& box, float cx, float cy, float reach) {
  const float hw = bullet.hitHalfWidth;
  const float hh = bullet.hitHalfHeight;
  if (!BoxesOverlap(bullet.x - hw, bullet.x + hw, bullet.y - hh, bullet.y + hh, box)) return false;
  return Within(cx, cy, bullet.x, bullet.y, hw + reach);
}

bool FourthBossSteersFormation() {
  EnemyTask* boss = FourthBossMain();
  if (boss == nullptr) return false;
  const int phase = static_cast<FourthBoss*>(boss)->bossPhase;
  return phase == 2 || phase == 3;
}

void EndFourthBossFormation(TaskList* list) {
  FourthBossFormation = 0;
  // This changes the list itself, so a caller walking it with a cursor must stop right after.
  CancelBulletsToItems(list);
}

bool SweepCounter(EnemyTask& enemy) {
  if (!InChargePhase(enemy)) return false;
  enemy.CurrentPhase().charge = 0;
  enemy.killed = 1;
  // The combo only: the sweep's counters do not count in the stage tally.
  if (Beat* beat = FirstBeat()) {
    beat->count = std::min(beat->count + 1, kBeatMaxCount);
    beat->newCounter = 1;
  }
  return true;
}
