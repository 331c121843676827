// Lapis's reverse Ars Magna: the spirits. Each lives until it is released
// (or its list is emptied), strengthening one of her parameters meanwhile;
// the destructor takes that back, so a spirit's buff lasts exactly as long
// as the spirit.
#include <iterator>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "enemy/enemy_task.h"
#include "math/angle_tables.h"
#include "math/colour.h"
#include "platform/gfx.h"
#include "player/ars_magna.h"
#include "player/ars_magna_hits.h"
#include "player/player_quads.h"
#include "player/player_record.h"
#include "stage/ars_magna_state.h"
#include "stage/stage_state.h"

namespace {
constexpr int kBurstFrames = 72;
constexpr int kMoveFrames = 20;
constexpr float kBurstRadius = 96.0f;
constexpr float kOrbitRadius = 64.0f;
constexpr float kAttackRadius = 128.0f;
constexpr float kBurstStep = 100.0f;
constexpr float kOrbitStep = 50.0f;
constexpr float kSpin = 100.0f;
// Twenty steps of 1.6 make 32, the gap from the burst radius 96 down to the orbit radius 64 and
// also up to the attack radius 128, so the moves join both circles without a jump.
constexpr float kStationStep = 1.6f;
// Twenty steps of 6.4 make 128, bringing the square from 160, about the size a burst ends at, down
// to the orbit size of 32.
constexpr float kShrinkStep = 6.4f;
constexpr float kRunOutSquare = 38.4f;
constexpr float kOrbitSquare = 32.0f;
constexpr int kBurstShake = 5;
constexpr int kBurstCooldown = 5;
constexpr float kSpiritDivisor = 100.0f;
constexpr int kDiagonalAngle = 450;
constexpr int kMovedSpeeds = 3;

// What each kind is: its start angle, station, slot angle, colours and buff.
struct SpiritKind {
  float startAngle;
  float stationX, stationY;
  float slotAngle;
  float glow[3];
  float base[3];
  float shotPower;
  float crossPower;
  float crossReach;
  float speed;
};
// Angles are tenths of a degree. Each station is the unit direction of its slot angle, with y
// pointing down, and each start angle lies 100 before the slot, so the first burst step lands on
// it: 1700 + 100 = 1800. Keep the three in step when changing a kind.
constexpr SpiritKind kKinds[4] = {
    {-100.0f, 1.0f, 0.0f, 0.0f, {0.3f, 1.0f, 0.3f}, {0.15f, 0.5f, 0.15f}, 0.0f, 0.0f, 0.0f, 0.0f},
    {1700.0f, -1.0f, 0.0f, 1800.0f, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.5f}, 5.0f, 0.0f, 0.0f, 0.0f},
    {2600.0f, 0.0f, -1.0f, 2700.0f, {0.0f, 0.4f, 0.8f}, {0.0f, 0.2f, 0.4f}, 0.0f, 50.0f, 20.0f, 0.0f},
    {800.0f, 0.0f, 1.0f, 900.0f, {1.0f, 0.2f, 0.2f}, {0.5f, 0.2f, 0.2f}, 0.0f, 0.0f, 0.0f, 0.5f},
};

// Kinds count from 1; a number outside 1 to 4 falls back to the first entry, so the index stays
// inside the table.
const SpiritKind& KindOf(int kind) { return kKinds[kind >= 1 && kind <= 4 ? kind - 1 : 0]; }

// The kind's speed buff on the three move modes, the diagonals recomputed.
void ApplySpeedBuff(PlayerDate& p, const SpiritKind& k, float sign) {
  // Kinds without a speed buff leave the diagonals as they are instead of recomputing them.
  if (k.speed == 0.0f) return;
  for (int i = 0; i < kMovedSpeeds; ++i) {
    p.speedX[i] += sign * k.speed;
    p.speedY[i] += sign * k.speed;
    // Derived from the speed just changed, so giving and taking back both keep it in step: 4 + 0.5
    // = 4.5 gives about 3.18.
    p.speedDiagonal[i] = p.speedX[i] * CosTable[kDiagonalAngle];
  }
}

// The kind's buff, given (+1) or taken back (-1).
void ApplyBuff(int kind, float sign) {
  // Plain sums, so each +1 needs exactly one -1 for the same kind. The constructor and destructor
  // make that pair, which is why a spirit's kind must not change while it lives.
  const SpiritKind& k = KindOf(kind);
  PlayerDate& p = ThePlayer;
  p.shotPower += sign * k.shotPower;
  p.crossPower += sign * k.crossPower;
  p.crossReach += sign * k.crossReach;
  ApplySpeedBuff(p, k, sign);
}

// Brings an angle into 0 up to but not including 3600: -50 becomes 3550 and 3600 becomes 0. The
// orbit's exact slot test relies on the latter, as the first kind's slot is 0.
float WrapTenths(float angle) {
  while (angle >= 3600.0f) angle -= 3600.0f;
  while (angle < 0.0f) angle += 3600.0f;
  return angle;
}

uint32_t Argb(const float (&c)[4]) { return ArgbFromFractions(c[0], c[1], c[2], c[3]); }

bool Bursting(const ArsMagnaSpilit* spirit) { return spirit != nullptr && spirit->state == kSpiritBurst; }

// Grows by 2 a frame from 16. Update raises stateFrame after setting burstQuad, so a pass that
// runs later sees a reach 2 greater than that quad's half size.
float BurstReach(const ArsMagnaSpilit& spirit) { return 2.0f * static_cast<float>(spirit.stateFrame) + 16.0f; }

bool InReach(const ArsMagnaSpilit& spirit, const EnemyBullet& bullet) {
  return BulletInSquareReach(bullet, spirit.burstQuad, spirit.x, spirit.y, BurstReach(spirit));
}

// Lays the base colour normally, then adds the glow on top, and leaves additive mode off for the
// next draw.
void DrawGlowing(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, const QuadStore& quad,
                 uint32_t base, uint32_t glow, int passes) {
  IssuePlayerQuad(device, quadBuffer, ArsMagnaEffectTextures[0], quad, base, 1, 1, false);
  SetAdditive(device, true);
  IssuePlayerQuad(device, quadBuffer, ArsMagnaEffectTextures[0], quad, glow, 1, passes, true);
  SetAdditive(device, false);
}
}  // namespace

// Points into the constant table, so the caller owns nothing and may keep the pointer. It holds
// three parts, without alpha.
const float* SpiritGlowColour(int kind) { return KindOf(kind).glow; }
const float* SpiritBaseColour(int kind) { return KindOf(kind).base; }

ArsMagnaSpilit::ArsMagnaSpilit(int spiritKind, float attack)
    : Move(ArsMagnaSpilitList, ThePlayer.position->x, ThePlayer.position->y), power(attack), kind(spiritKind) {
  // The buff starts with the spirit itself, before its first burst, and is given once; Reset does
  // not repeat it.
  ApplyBuff(kind, 1.0f);
  const SpiritKind& k = KindOf(kind);
  for (int c = 0; c < 3; ++c) {
    glowColour[c] = k.glow[c];
    guardColour[c] = k.glow[c];
    baseColour[c] = k.base[c];
  }
  glowColour[3] = 0.5f;
  baseColour[3] = 0.0f;
  guardColour[3] = 0.0f;
  // Comes last because it needs the kind for the start angle and the position for the burst quad.
  Reset();
}

// Runs however the spirit ends, whether released or cleared with its list, so no other place
// should take the buff back.
ArsMagnaSpilit::~ArsMagnaSpilit() { ApplyBuff(kind, -1.0f); }

// Prepares a fresh burst, at creation and after a run out. The base alpha is left alone here, so
// what a run out built up carries into the burst.
void ArsMagnaSpilit::Reset() {
  glowColour[3] = 0.5f;
  guardColour[3] = 0.0f;
  orbitRadius = kBurstRadius;
  orbitAngle = KindOf(kind).startAngle;
  stateFrame = 0;
  // Squares of zero area draw nothing, so trail places not yet filled stay unseen.
  for (QuadPoint& corner : spriteQuad.points) corner = {0.0f, 0.0f};
  for (QuadStore& square : trail) {
    for (QuadPoint& corner : square.points) corner = {0.0f, 0.0f};
  }
  SetCentredCorners(burstQuad.Get(), x, y, 16.0f, 16.0f);
  state = kSpiritBurst;
  spinAngle = 0.0f;
}

// Turns the angle first and then places the spirit around the ship's present position, so it
// follows the ship.
void ArsMagnaSpilit::Orbit(float step) {
  orbitAngle = WrapTenths(orbitAngle + step);
  const int a = WrapAngleIndex(orbitAngle);
  x = ThePlayer.position->x + orbitRadius * CosTable[a];
  y = ThePlayer.position->y + orbitRadius * SinTable[a];
}

// Puts the spirit straight out from the ship along its kind's axis, without touching orbitAngle.
void ArsMagnaSpilit::Station(float distance) {
  const SpiritKind& k = KindOf(kind);
  x = ThePlayer.position->x + distance * k.stationX;
  y = ThePlayer.position->y + distance * k.stationY;
}

// Turns the square by 10 degrees a call. The size is measured from centre to corner, so 32 gives
// sides of about 45. The corner angles 225, 315, 45 and 135 degrees keep the order top left, top
// right, bottom right, bottom left at spin 0.
void ArsMagnaSpilit::Square(float halfDiagonal) {
  spinAngle = WrapTenths(spinAngle + kSpin);
  constexpr float kCorners[4] = {2250.0f, 3150.0f, 450.0f, 1350.0f};
  for (int i = 0; i < 4; ++i) {
    const int a = WrapAngleIndex(spinAngle + kCorners[i]);
    spriteQuad.points[i] = {x + halfDiagonal * CosTable[a], y + halfDiagonal * SinTable[a]};
  }
}

int ArsMagnaSpilit::Update() {
  // Copied from the far end, so no square is overwritten before it has moved on. This must precede
  // the state's step, which replaces spriteQuad.
  for (int i = kTrailLength - 1; i >= 1; --i) trail[i] = trail[i - 1];
  trail[0] = spriteQuad;
  // Holds the count from before the step. The burst reads stateFrame itself, since it may have
  // just been set to 0.
  const float f = static_cast<float>(stateFrame);
  switch (state) {
    case kSpiritBurst:
      if (stateFrame == kBurstFrames) {
        stateFrame = 0;
        SpiritReleaseRequest = 0;
        if (releaseMark == 0) {
          // This burst ends the running Ars Magna.
          state = kSpiritSettle;
          stateFrame = 1;
          // A timer of 1 is what the sequence takes for its last frame, so the Ars Magna closes
          // after this.
          ArsMagnaTimer = 1;
          return 1;
        }
        // With the mark set, the frame runs on through the burst steps below, and their increment
        // leaves stateFrame at 1 for the move out.
        state = kSpiritMoveOut;
      }
      Orbit(kBurstStep);
      Square(2.0f * static_cast<float>(stateFrame) + 16.0f);
      SetCentredCorners(burstQuad.Get(), x, y, BurstReach(*this), BurstReach(*this));
      ScreenShake = kBurstShake;
      stateFrame += 1;
      break;
    case kSpiritOrbit:
      Orbit(kOrbitStep);
      Square(kOrbitSquare);
      stateFrame += 1;
      // Exact comparison works because the start angles are multiples of 50 and the steps are 50
      // or 100, all held exactly by a float. A request may wait up to a full turn of 72 frames, so
      // that the run out starts on the station's axis.
      if (SpiritReleaseRequest != 0 && orbitAngle == KindOf(kind).slotAngle) {
        state = kSpiritRunOut;
        stateFrame = 1;
      }
      break;
    case kSpiritSettle:
      if (stateFrame == kMoveFrames) {
        // The station moves do not use orbitRadius, so it is set here for the orbit that follows.
        orbitRadius = kOrbitRadius;
        state = kSpiritOrbit;
        stateFrame = 1;
        break;
      }
      // Moves inward: f = 1 gives 64 + 19 x 1.6 = 94.4 and f = 19 gives 65.6.
      Station(kOrbitRadius + (20.0f - f) * kStationStep);
      Square((20.0f - f) * kShrinkStep + kOrbitSquare);
      stateFrame += 1;
      break;
    case kSpiritRunOut:
      Station(kOrbitRadius + f * kStationStep);
      Square(kRunOutSquare);
      if (stateFrame == kMoveFrames) {
        // Reset sets the state back to burst and the count to 0, so the 1 must be stored after it.
        Reset();
        stateFrame = 1;
        // Only a first request starts a launch: one raised while an Ars
        // Magna runs would never be served, and the frozen world would stay frozen.
        if (ArsMagnaTimer == 0) ArsMagnaRequest = 1;
      } else {
        stateFrame += 1;
      }
      break;
    case kSpiritReleased:
      // Release starts the count at 0, so the spirit circles for 20 more frames before returning
      // 0.
      if (stateFrame == kMoveFrames) return 0;
      Orbit(kOrbitStep);
      Square(kOrbitSquare);
      stateFrame += 1;
      break;
    case kSpiritMoveOut:
      if (stateFrame == kMoveFrames) {
        orbitRadius = kAttackRadius;
        state = kSpiritAttack;
        stateFrame = 1;
        break;
      }
      // Moves outward: f = 1 gives 128 - 19 x 1.6 = 97.6 and f = 19 gives 126.4.
      Station(kAttackRadius - (20.0f - f) * kStationStep);
      Square((20.0f - f) * kShrinkStep + kOrbitSquare);
      stateFrame += 1;
      break;
    case kSpiritAttack:
      Orbit(kOrbitStep);
      Square(kOrbitSquare);
      stateFrame += 1;
      break;
    default:
      break;
  }
  return 1;
}

// Changes alpha alone, by state and apart from Update, so it has to run once a frame to keep pace
// with the moves.
void ArsMagnaSpilit::StepColours() {
  switch (state) {
    case kSpiritBurst:
      // Over 72 frames the base gains 0.3 and the glow rises from 0.5 to 1; 20 move frames at
      // 0.015 and 0.05 take off the same amounts.
      baseColour[3] += 1.0f / 240.0f;
      glowColour[3] += 1.0f / 144.0f;
      break;
    case kSpiritOrbit:
    case kSpiritAttack:
      // Set outright, which removes the rounding left by the repeated steps of 0.05.
      guardColour[3] = 1.0f;
      break;
    case kSpiritSettle:
    case kSpiritMoveOut:
      baseColour[3] -= 0.015f;
      glowColour[3] -= 0.05f;
      guardColour[3] += 0.05f;
      break;
    case kSpiritRunOut:
      baseColour[3] += 0.015f;
      glowColour[3] -= 0.05f;
      guardColour[3] -= 0.05f;
      break;
    case kSpiritReleased:
      guardColour[3] -= 0.05f;
      break;
    default:
      break;
  }
}

void ArsMagnaSpilit::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  // The blue spirit's light is laid on three times.
  const int passes = kind == 2 ? 3 : 1;
  const bool picture =
      state == kSpiritBurst || state == kSpiritSettle || state == kSpiritMoveOut || state == kSpiritRunOut;
  // During settling, moving out and running out both pictures are drawn, so one fades into the
  // other.
  const bool guard = state != kSpiritBurst;
  if (picture) DrawGlowing(device, quadBuffer, spriteQuad, Argb(baseColour), Argb(glowColour), passes);
  if (state == kSpiritBurst) {
    // Draws every fourth old square, fainter with age: the glow falls from 0.68 at 4 to 0.32 at
    // 16. The trail must therefore hold at least 17 squares.
    for (int i = 4; i <= 16; i += 4) {
      const float fi = static_cast<float>(i);
      DrawGlowing(device, quadBuffer, trail[i],
                  ArgbFromFractions(baseColour[0], baseColour[1], baseColour[2], 0.5f - 0.02f * fi),
                  ArgbFromFractions(glowColour[0], glowColour[1], glowColour[2], 0.8f - 0.03f * fi), passes);
    }
  }
  if (guard) IssuePlayerQuad(device, quadBuffer, ArsMagnaTextureC, spriteQuad, Argb(guardColour), 1, 1, false);
}

int ArsMagnaSpilit::IsOutOfReach(const EnemyTask& enemy, const ArsMagnaSpilit& spirit) {
  return OutOfSquareReach(enemy, spirit.burstQuad, spirit.x, spirit.y, BurstReach(spirit));
}

void ArsMagnaSpilit::HitEnemyList(ArsMagnaSpilit* spirit, TaskList* list) {
  if (!Bursting(spirit) || list == nullptr) return;
  // A centipede head is hit with the player's present power, while other enemies take the power
  // the spirit was made with.
  const ArsMagnaHitRule rule{spirit->power, kSpiritDivisor, ThePlayer.arsPower};
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    auto& enemy = *static_cast<EnemyTask*>(task);
    if (enemy.record == nullptr || enemy.record->illusory != 0 || enemy.arsMagnaCooldown != 0) continue;
    if (IsOutOfReach(enemy, *spirit) != 0) continue;
    // Set on the enemy, not the spirit, so while it lasts a second bursting spirit passes this
    // enemy by as well.
    enemy.arsMagnaCooldown = kBurstCooldown;
    ArsMagnaStageHit(enemy, list, rule);
  }
}

void ArsMagnaSpilit::HitBossList(ArsMagnaSpilit* spirit, TaskList* list) {
  if (!Bursting(spirit) || list == nullptr) return;
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    auto& boss = *static_cast<EnemyTask*>(task);
    // IsSolidBoss also rejects a boss without a record, so it must come before the record is read
    // below.
    if (!IsSolidBoss(boss) || boss.arsMagnaCooldown != 0 || IsOutOfReach(boss, *spirit) != 0) continue;
    boss.arsMagnaCooldown = kBurstCooldown;
    ArsMagnaBossHit(boss, ArsMagnaDamage(spirit->power, boss.record->arsMagnaDefence, kSpiritDivisor));
  }
}

void ArsMagnaSpilit::EraseBullets(ArsMagnaSpilit* spirit, TaskList* list) {
  // A spirit that orbits, moves or attacks erases nothing through this pass.
  if (!Bursting(spirit)) return;
  EraseBulletsWhere(list, [&](const EnemyBullet& bullet) { return InReach(*spirit, bullet); });
}

void ArsMagnaSpilit::EraseFourthBossBullets(ArsMagnaSpilit* spirit, TaskList* list) {
  if (!Bursting(spirit)) return;
  EraseFormationBulletsWhere(list, [&](const EnemyBullet& bullet) { return InReach(*spirit, bullet); });
}

void StepSpiritColours() {
  // The colours stand still during a pause, so the fades stay matched to the moves.
  if (ArsMagnaSpilitList == nullptr || Paused != 0) return;
  for (Task* task = ArsMagnaSpilitList->First(); task != nullptr; task = ArsMagnaSpilitList->After(task)) {
    static_cast<ArsMagnaSpilit*>(task)->StepColours();
  }
}

// Adds the speed part of the buff for each living spirit, and nothing else. The player's speeds
// must come in without it: a second addition would outlast the spirits, as each destructor takes
// its share back once.
void ApplySpiritSpeedBuffs(PlayerDate& player) {
  if (ArsMagnaSpilitList == nullptr) return;
  for (Task* task = ArsMagnaSpilitList->First(); task != nullptr; task = ArsMagnaSpilitList->After(task)) {
    ApplySpeedBuff(player, KindOf(static_cast<ArsMagnaSpilit*>(task)->kind), 1.0f);
  }
}
