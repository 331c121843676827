// Thorez's dark spiral: a turning square around the ship that grows for 33
// frames, grinds what it reaches for 80 and fades for 20.
#include "app/scene.h"
#include "assets/texture_slots.h"
#include "enemy/enemy_task.h"
#include "math/colour.h"
#include "math/geometry.h"
#include "platform/gfx.h"
#include "player/ars_magna.h"
#include "player/ars_magna_hits.h"
#include "player/player_quads.h"
#include "player/player_record.h"
#include "stage/stage_state.h"

namespace {
constexpr int kGrowFrames = 32;  // frameCount at which the last growth leads into the grinding
constexpr int kGrindFrames = 80;
constexpr int kFadeFrames = 20;
constexpr float kGrowth = 8.0f;
constexpr float kReachShare = 0.75f;
constexpr float kFade = 0.05f;
constexpr int kSpiralShake = 5;
constexpr int kGrindCooldown = 5;
constexpr float kSpiralDivisor = 100.0f;

// Accepts a null spiral, so the damage passes may be called while none exists. Growing and fading
// spirals hit nothing.
bool Grinding(const ArsMagnaDSpiral* spiral) { return spiral != nullptr && spiral->phase == 2; }

bool InReach(const ArsMagnaDSpiral& spiral, const EnemyBullet& bullet) {
  return BulletInSquareReach(bullet, spiral.reachQuad, spiral.x, spiral.y, spiral.reach);
}
}  // namespace

// The attack power is taken once at the start; a later change of the player's power does not reach
// this spiral. Both quads begin as a single point on the ship, so they cover no area before the
// first Update.
ArsMagnaDSpiral::ArsMagnaDSpiral(float attack)
    : Move(ArsMagnaDSpiralList, ThePlayer.position->x, ThePlayer.position->y), power(attack) {
  for (QuadPoint& corner : spiralQuad.points) corner = {x, y};
  for (QuadPoint& corner : reachQuad.points) corner = {x, y};
}

int ArsMagnaDSpiral::Update() {
  // The centre is read again on each update, so the spiral follows the ship.
  x = ThePlayer.position->x;
  y = ThePlayer.position->y;
  switch (phase) {
    case 1:
      // The 33rd growth is the last: the grinding starts after it.
      if (frameCount == kGrowFrames) {
        phase = 2;
        frameCount = 0;
      }
      // Runs on the switching frame too: counts 0 to 32 make 33 growths, adding 264 to the radius
      // and 198 to the reach.
      radius += kGrowth;
      reach = kReachShare * radius;
      colour[3] += 1.0f / 32.0f;
      break;
    case 2:
      // The switch into this phase leaves frameCount at 1 after the shared increment, so the
      // spiral stands in phase 2 after 80 updates, counting the one that switched.
      if (frameCount == kGrindFrames) {
        phase = 3;
        frameCount = 0;
      }
      break;
    case 3:
      // Faded before the end test, so counts 1 to 20 take off 20 x 0.05 = 1 in alpha altogether.
      colour[3] -= kFade;
      if (frameCount == kFadeFrames) return 0;
      break;
    default:
      break;
  }
  RotateSquareCorners(&turnAngle, x, y, spiralQuad.Get(), turnStep, radius);
  // The drawn square turns, so hits use this separate upright one, which the box test needs.
  SetCentredCorners(reachQuad.Get(), x, y, reach, reach);
  ScreenShake = kSpiralShake;
  frameCount += 1;
  return 1;
}

void ArsMagnaDSpiral::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  IssuePlayerQuad(device, quadBuffer, ArsMagnaEffectTextures[0], spiralQuad,
                  ArgbFromFractions(colour[0], colour[1], colour[2], colour[3]), 1, 1, false);
}

int ArsMagnaDSpiral::IsOutOfReach(const EnemyTask& enemy, const ArsMagnaDSpiral& spiral) {
  return OutOfSquareReach(enemy, spiral.reachQuad, spiral.x, spiral.y, spiral.reach);
}

void ArsMagnaDSpiral::HitEnemyList(ArsMagnaDSpiral* spiral, TaskList* list) {
  if (!Grinding(spiral) || list == nullptr) return;
  const ArsMagnaHitRule rule{spiral->power, kSpiralDivisor, spiral->power};
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    auto& enemy = *static_cast<EnemyTask*>(task);
    // The record test must come first, because the illusory flag is read through it.
    if (enemy.record == nullptr || enemy.record->illusory != 0 || enemy.arsMagnaCooldown != 0) continue;
    if (IsOutOfReach(enemy, *spiral) != 0) continue;
    // The cooldown sits on the segment, not on a centipede's head, so five body segments reached
    // in one pass cost their shared head 50.
    enemy.arsMagnaCooldown = kGrindCooldown;
    ArsMagnaStageHit(enemy, list, rule);
  }
}

void ArsMagnaDSpiral::HitBossList(ArsMagnaDSpiral* spiral, TaskList* list) {
  if (!Grinding(spiral) || list == nullptr) return;
  // The spiral grinds translucent copies too.
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    auto& boss = *static_cast<EnemyTask*>(task);
    // The record is tested here because, unlike the spirits' pass, this one does not go through
    // IsSolidBoss.
    if (boss.record == nullptr || boss.arsMagnaCooldown != 0 || IsOutOfReach(boss, *spiral) != 0) continue;
    boss.arsMagnaCooldown = kGrindCooldown;
    ArsMagnaBossHit(boss, ArsMagnaDamage(spiral->power, boss.record->arsMagnaDefence, kSpiralDivisor));
  }
}

void ArsMagnaDSpiral::EraseBullets(ArsMagnaDSpiral* spiral, TaskList* list) {
  if (!Grinding(spiral)) return;
  // EraseBulletsWhere copes with a null list, so just the spiral is tested here.
  EraseBulletsWhere(list, [&](const EnemyBullet& bullet) { return InReach(*spiral, bullet); });
}

// One bullet in reach can be enough to clear the whole list: while the boss steers its formation,
// the first one erased ends it.
void ArsMagnaDSpiral::EraseFourthBossBullets(ArsMagnaDSpiral* spiral, TaskList* list) {
  if (!Grinding(spiral)) return;
  EraseFormationBulletsWhere(list, [&](const EnemyBullet& bullet) { return InReach(*spiral, bullet); });
}
