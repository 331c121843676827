// The enemy frame step: the motion restarts (homing, speed limit, round trip,
// zigzag swing), the stop distance, the two motion components, the position
// with its facing and quads, off-screen removal, the firing decision and the
// phase clock; and the aim of the target modes.
#include "enemy/enemy_motion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "boss/laser_type_a.h"
#include "enemy/enemy_angles.h"
#include "enemy/enemy_escape.h"
#include "enemy/enemy_task.h"
#include "math/geometry.h"
#include "player/player_record.h"
#include "stage/stage_state.h"

namespace {
// Record types as table bits: 0..15 each a bit, 16 and above one bit, negative one bit.
constexpr uint32_t kHighTypes = 1u << 16;
constexpr uint32_t kNegativeTypes = 1u << 17;
// Bits 0 to 17 all set, so a row with this value also catches negative types and those of 16 and
// above.
constexpr uint32_t kAnyType = (1u << 18) - 1u;

// Takes types 0 to 15 only: bits 16 and 17 stand for whole groups, so a 16 in the list would match
// each type above 15 too.
constexpr uint32_t Types(std::initializer_list<int> types) {
  uint32_t bits = 0;
  for (int t : types) bits |= 1u << t;
  return bits;
}
// TypesFrom(8) sets bits 8 to 16: type 8 and everything above it, but not the negative types.
constexpr uint32_t TypesFrom(int first) {
  uint32_t bits = kHighTypes;
  for (int t = first; t < 16; ++t) bits |= 1u << t;
  return bits;
}

uint32_t TypeBit(int type) {
  if (type < 0) return kNegativeTypes;
  if (type >= 16) return kHighTypes;
  return 1u << type;
}

// The first row of the stage whose types hold the type wins.
template <typename Rule>
struct TypeRow {
  int stage;
  uint32_t types;
  Rule rule;
};

// A catch-all row has to stand below the narrower rows of its stage, or it would hide them. The
// fallback is returned when the stage has no rows or none of them holds the type.
template <typename Rule, size_t N>
Rule Lookup(const TypeRow<Rule> (&rows)[N], int stage, int type, Rule fallback) {
  const uint32_t bit = TypeBit(type);
  for (const TypeRow<Rule>& row : rows) {
    if (row.stage == stage && (row.types & bit) != 0) return row.rule;
  }
  return fallback;
}

using F = FacingRule;
using D = DriftRule;
// Stage 4, type 5 passes the rows for {0, 2, 3, 8, 9}, {1} and {4} and stops at {5}: facing by
// screen half, with the leftward drift. Type 6 is named in no stage-4 row and ends at the
// catch-all, which leaves the facing as it is.
constexpr TypeRow<MotionRule> kMotionRules[] = {
    {1, Types({1, 2}), {F::kLeft, D::kNone}},
    {1, kAnyType, {F::kDefault, D::kNone}},
    {2, Types({4, 6, 7}), {F::kLeft, D::kNone}},
    {2, Types({2}), {F::kLaserHold, D::kNone}},
    {2, kAnyType, {F::kDefault, D::kNone}},
    {3, Types({0, 1, 2, 3, 4, 5}), {F::kDefault, D::kNone}},
    {3, Types({6}), {F::kKeepInPhase3, D::kNone}},
    {3, kAnyType, {F::kUnchanged, D::kNone}},
    {4, Types({0, 2, 3, 8, 9}), {F::kDefault, D::kNone}},
    {4, Types({1}), {F::kLeft, D::kLeftWhileRunning}},
    {4, Types({4}), {F::kLeft, D::kNone}},
    {4, Types({5}), {F::kLowerHalf, D::kLeftWhileRunning}},
    {4, Types({10}), {F::kTowardHeroine, D::kNone}},
    {4, kAnyType, {F::kUnchanged, D::kNone}},
    {5, Types({0, 1, 3, 8}), {F::kDefault, D::kNone}},
    {5, Types({2}), {F::kLeft, D::kDownQuarterByStage}},
    {5, Types({5, 6}), {F::kLeft, D::kDownHalfByStage}},
    {5, Types({7}), {F::kLeft, D::kNone}},
    {5, kAnyType, {F::kUnchanged, D::kNone}},
    {6, Types({0, 1, 3, 6, 7, 8}), {F::kStageSix, D::kNone}},
    {6, Types({4}), {F::kLeft, D::kNone}},
    {6, kAnyType, {F::kUnchanged, D::kNone}},
};

using B = RemovalBox;
using E = EscapeRule;
constexpr TypeRow<RemovalRule> kRemovalRules[] = {
    {1, kAnyType, {B::kStandard, E::kExceptTypeSevenAndExempt}},
    {2, kAnyType, {B::kStandard, E::kExceptTypeSix}},
    {3, Types({7}), {B::kNever, E::kNone}},
    {3, kAnyType, {B::kStandard, E::kAlways}},
    {4, kAnyType, {B::kStandard, E::kLargeOnly}},
    {5, Types({0, 1}), {B::kStandard, E::kAlways}},
    {5, Types({3}), {B::kWide, E::kAlways}},
    {5, Types({2, 5, 6}), {B::kDrawTop, E::kNone}},
    {5, kAnyType, {B::kNever, E::kNone}},
    {6, Types({0, 1, 2, 3, 4, 5, 7}), {B::kStandard, E::kAlways}},
    {6, kAnyType, {B::kNever, E::kNone}},
};

// Stages 1 to 3 tell plain enemies from the others: a row for each kind.
enum class Plainness : uint8_t { kAny, kPlain, kNotPlain };
struct FireRow {
  Plainness plainness;
  FireAction action;
};
using A = FireAction;
constexpr TypeRow<FireRow> kFireRules[] = {
    {1, kAnyType, {Plainness::kPlain, A::kNearHold}},
    {1, kAnyType, {Plainness::kNotPlain, A::kFireAndChildren}},
    {2, Types({2}), {Plainness::kPlain, A::kAimedLaser}},
    {2, TypesFrom(8), {Plainness::kPlain, A::kNothing}},
    {2, kAnyType, {Plainness::kPlain, A::kNearHold}},
    {2, kAnyType, {Plainness::kNotPlain, A::kFireChildrenUnlessSix}},
    {3, kAnyType, {Plainness::kPlain, A::kNearHold}},
    {3, kAnyType, {Plainness::kNotPlain, A::kFireChildrenUnlessSixInPhaseOne}},
    {4, Types({0, 1, 2, 3, 4, 5}), {Plainness::kAny, A::kNearHold}},
    {4, Types({8, 9}), {Plainness::kAny, A::kChildrenOnly}},
    {4, Types({10}), {Plainness::kAny, A::kFireOnly}},
    {5, Types({0, 1, 3, 4, 5}), {Plainness::kAny, A::kNearHold}},
    {5, Types({2}), {Plainness::kAny, A::kLaserRain}},
    {6, Types({0, 1, 2, 3}), {Plainness::kAny, A::kNearHold}},
    {6, Types({4, 6, 7}), {Plainness::kAny, A::kFireAndChildren}},
};

// The square of 100 pixels, compared with a squared distance so that no root is needed.
constexpr float kNearSquared = 10000.0f;
// The stop distance counts only more than 30 pixels inside a 640 by 480 screen, so an enemy still
// entering from the edge is not stopped.
constexpr float kStopLeft = 30.0f, kStopRight = 609.0f, kStopTop = 30.0f, kStopBottom = 449.0f;
constexpr float kStopDistanceFloor = 0.1f;
constexpr float kPlainSizeLimit = 1.5f;
constexpr float kLargeEnemySize = 0.95f;

// 1 is left and 0 is right; the third argument decides when x did not change.
int FacingByStep(float stepX, int standing) {
  if (stepX < 0.0f) return 1;
  if (stepX > 0.0f) return 0;
  return standing;
}
}  // namespace

float SquaredDistanceToHeroine(float x, float y) {
  const float dx = x - ThePlayer.position->x;
  const float dy = y - ThePlayer.position->y;
  return dx * dx + dy * dy;
}

MotionRule MotionRuleFor(int stage, int type) {
  return Lookup(kMotionRules, stage, type, MotionRule{F::kUnchanged, D::kNone});
}

RemovalRule RemovalRuleFor(int stage, int type) {
  return Lookup(kRemovalRules, stage, type, RemovalRule{B::kNever, E::kNone});
}

// Searches by itself instead of through Lookup because a row can match stage and type and still be
// passed over for its plainness. Stage 2, type 2: a plain enemy gets the aimed laser from the
// first stage-2 row, while one that is not plain falls through to kFireChildrenUnlessSix. Stage 4,
// type 6 has no row and does nothing.
FireAction FireActionFor(int stage, int type, bool plain) {
  const uint32_t bit = TypeBit(type);
  for (const TypeRow<FireRow>& row : kFireRules) {
    if (row.stage != stage || (row.types & bit) == 0) continue;
    if (row.rule.plainness == Plainness::kPlain && !plain) continue;
    if (row.rule.plainness == Plainness::kNotPlain && plain) continue;
    return row.rule.action;
  }
  return A::kNothing;
}

// Makes the current point the new origin of the motion. Offsets are computed from the start point
// and phaseTime, not added up frame by frame, so a change of speed or direction without a new
// origin would make the enemy jump. The callers reset the clock afterwards, since the elapsed
// frames are taken from it.
void EnemyTask::RestartMotion(int elapsed, int changeRebase) {
  const int p = PhaseIndex();
  EnemyPhase& ph = record->phases[p];
  for (int k = 0; k < kBulletSlots; ++k) {
    BulletSlot& slot = record->slots[p][k];
    if (slot.volleyInterval == 0) continue;
    // Keeps a repeating slot in step with the restarted clock: fire frame 50 with 30 frames
    // elapsed becomes 20, and an overdue 25 becomes 1, not negative. Slots that do not repeat keep
    // their frame. The 64-bit subtraction cannot overflow.
    const int64_t moved = static_cast<int64_t>(slot.fireFrame) - elapsed;
    slot.fireFrame = static_cast<int32_t>(std::max<int64_t>(1, moved));
  }
  if (ph.moveKind[0] == 3) zigzagTimer = std::max(0, zigzagTimer - elapsed);
  // For condition 1 the change value is lowered along with the clock; otherwise each restart would
  // put the phase change off.
  if (ph.changeCondition == 1) {
    ph.changeValue = std::max(0.0f, ph.changeValue - static_cast<float>(changeRebase));
  }
  record->startX = x;
  record->startY = y;
}

// Applies to target mode 3 only. The clock restarts at 1, not 0, because the motion components
// still run in this call: at time 0 their offsets would be zero and the enemy would stand still
// for a frame at each re-aim.
void EnemyTask::HomingStep(int32_t rearm) {
  if (CurrentPhase().targetMode != 3) return;
  if (homingTimer != 0) {
    homingTimer -= 1;
    return;
  }
  RestartMotion(phaseFrame, phaseFrame);
  phaseFrame = 1;
  phaseTime = 1.0f;
  Aim();
  homingTimer = rearm;
}

// The sign of the limit says which direction it applies to, and 0 means no limit. Within a
// direction it catches both speeding up past the limit and braking down past it. Speed 2,
// acceleration 0.5, limit 5: at time 6 the speed is exactly 5 and nothing happens; at time 7 it is
// 5.5, so the speed becomes 5 and acceleration and limit are cleared, which keeps the test from
// firing again.
void EnemyTask::SpeedLimitStep() {
  EnemyPhase& ph = CurrentPhase();
  const float L = ph.speedLimit;
  const float V = ph.speed;
  const float a = ph.acceleration;
  const float v = a * phaseTime + V;
  const bool crossed = (L > 0.0f && ((a > 0.0f && v > L) || (V > 0.0f && a < 0.0f && v < L))) ||
                       (L < 0.0f && ((a < 0.0f && v < L) || (V < 0.0f && a > 0.0f && v > L)));
  if (!crossed) return;
  ph.acceleration = 0.0f;
  ph.speed = L;
  ph.speedLimit = 0.0f;
  RestartMotion(phaseFrame, phaseFrame);
  phaseFrame = 0;
  phaseTime = 0.0f;
}

// The roundTrip value stays set, so the enemy turns again whenever the clock passes it. With 60
// and a clock stepping by one, the turn comes at phaseFrame 61: fire frames move back by 61, the
// change value by 60.
void EnemyTask::RoundTripStep() {
  EnemyPhase& ph = CurrentPhase();
  if (!(ph.roundTrip > 0 && ph.roundTrip < phaseFrame)) return;
  // A curve must resume from the angle it had reached; from the old start angle the way back would
  // follow a different arc. The progress values are those of the previous call, as x and y are.
  if (ph.moveKind[0] == 0) ph.moveP[0] = progress1;
  if (ph.moveKind[1] == 0) ph.moveP[1] = progress2;
  ph.acceleration = -ph.acceleration;
  ph.speed = -ph.speed;
  RestartMotion(phaseFrame, ph.roundTrip);
  phaseFrame = 0;
  phaseTime = 0.0f;
}

void EnemyTask::ZigzagStep() {
  if (!(CurrentPhase().moveKind[0] == 3 && zigzagTimer <= phaseFrame)) return;
  FlipZigzag();
  RestartMotion(phaseFrame, phaseFrame);
  phaseFrame = 0;
  phaseTime = 0.0f;
}

// While ClockStep is 0 the frame number stands and only the time gains a half: 13.0 on one update,
// 13.5 on the next. Motion thus stays smooth at half speed, while whatever compares frame numbers
// sees the same frame twice.
void EnemyTask::StepPhaseClock() {
  if (returnFireCooldown != 0) returnFireCooldown = static_cast<int8_t>(returnFireCooldown - ClockStep);
  phaseFrame += ClockStep;
  phaseTime = static_cast<float>(phaseFrame) + (ClockStep == 0 ? 0.5f : 0.0f);
}

// Returns 0 once the enemy has left and 1 otherwise, also without a record. Steps 1 to 4 work on
// the position of the previous call, so they come before the motion components. Act follows the
// removal test, so an enemy that leaves does not fire in that call, and the clock moves last.
int EnemyTask::Advance() {
  if (record == nullptr) return 1;
  // 1. Homing: a re-aim from the current point every 21st call.
  HomingStep(20);
  // 2. Speed limit: the speed is held at the limit from here on.
  SpeedLimitStep();
  // 3. Stop distance.
  {
    // The reference is confined to this block because ChangePhase may select another phase; the
    // later steps fetch the current one again.
    const EnemyPhase& ph = CurrentPhase();
    if (ph.stopDistance > kStopDistanceFloor && x > kStopLeft && x < kStopRight && y > kStopTop &&
        y < kStopBottom && SquaredDistanceToHeroine(x, y) < ph.stopDistance * ph.stopDistance) {
      ChangePhase(false);
    }
  }
  // 4. Round trip: back along the same path.
  RoundTripStep();
  // 5, 6. The two motion components.
  MoveComponent(0, offset1X, offset1Y, progress1);
  MoveComponent(1, offset2X, offset2Y, progress2);
  // 7.
  UpdatePosition();
  // 8. Zigzag swing.
  ZigzagStep();
  // 9.
  if (LeftPlayArea()) {
    // The mark FreePoolRecord looks for; from here on the record can be handed to another enemy.
    record->inUse = 0;
    return 0;
  }
  // 10.
  Act();
  // 11. The phase clock.
  StepPhaseClock();
  return 1;
}

// Computes one component's offset from the start point at phaseTime. Angles are in tenths of a
// degree. Component 0 follows the aim, while a curve in component 1 ignores it.
void EnemyTask::MoveComponent(int c, float& offsetX, float& offsetY, float& progress) {
  const EnemyPhase& ph = CurrentPhase();
  const int kind = ph.moveKind[c];
  const float A = ph.moveA[c];
  const float B = ph.moveB[c];
  const float P = ph.moveP[c];
  const bool ccw = ph.counterClockwise[c] != 0;
  const float V = ph.speed;
  const float a = ph.acceleration;
  const float t = phaseTime;
  if (kind == 0) {
    // An ellipse with half-axes A and B; speed and acceleration turn the angle. A 100, B 50, P 0,
    // speed 10, time 90 gives 900, a quarter turn: the local offset is about (-100, 50)
    // counter-clockwise and (-100, -50) otherwise.
    const float theta = P + V * t + a * t * t / 2.0f;
    progress = ReduceTurnsTruncated(theta);
    // The curve's own start point, subtracted below so that the offset is zero at time 0 and the
    // enemy does not jump when the curve begins.
    float sx = A * TableCos(P);
    float sy = B * TableSin(P);
    // The stage-4 type-9 enemies start their phase-2 curve from its centre.
    if (c == 0 && StageNumber == 4 && PhaseIndex() == 2 && record->type == 9) {
      sx = 0.0f;
      sy = 0.0f;
    }
    const float localX = A * TableCos(progress) - sx;
    const float localY = ccw ? B * TableSin(progress) - sy : sy - B * TableSin(progress);
    if (c == 0) {
      // The aim scales each axis and does not rotate the curve; an aim of (1, 1) leaves it
      // unchanged.
      offsetX = aimX * localX;
      offsetY = aimY * localY;
    } else {
      offsetX = localX;
      offsetY = localY;
    }
    return;
  }
  if (kind == 1 || (kind == 3 && c == 0)) {
    // Distance along the aim; here P is an addition to the speed, not an angle.
    const float s = (P + V) * t + a * t * t / 2.0f;
    progress = s;
    if (kind == 3 || (A == 0.0f && B == 0.0f)) {
      offsetX = s * aimX;
      offsetY = s * aimY;
      return;
    }
    // A sideways wave of height B whose angle grows by A per frame. The 900 turns the cosine into
    // a negated sine, so both senses start at zero and swing to opposite sides: A 30, B 20, time
    // 30 gives 20 one way and -20 the other.
    const float wave = ReduceTurnsTruncated(A * t + (ccw ? 0.0f : 900.0f));
    progress = wave;
    const float w = B * (ccw ? TableSin(wave) : TableCos(wave));
    // (-aimY, aimX) is the aim turned a quarter, so the wave stands at right angles to the path.
    offsetX = s * aimX - w * aimY;
    offsetY = s * aimY + w * aimX;
    return;
  }
  // Component 1 has no offset for any other kind; component 2 only for "none" and zigzag.
  if (c == 0 || kind == 2 || kind == 3) {
    offsetX = 0.0f;
    offsetY = 0.0f;
  }
}

// Rebuilds the position from the start point and both offsets, then derives facing, hit centre and
// both quads from it. The old position is saved first, because the step in x and the sprite angle
// are measured against it.
void EnemyTask::UpdatePosition() {
  trail[0][0] = x;
  trail[0][1] = y;
  x = offset1X + record->startX + offset2X;
  y = offset1Y + record->startY + offset2Y;
  stepX = x - trail[0][0];

  const MotionRule rule = MotionRuleFor(StageNumber, record->type);
  const float heroineX = ThePlayer.hitCentre->x;
  const int towardHeroine = heroineX <= x ? 1 : 0;
  switch (rule.facing) {
    case F::kDefault: facing = FacingByStep(stepX, towardHeroine); break;
    case F::kLeft: facing = 1; break;
    case F::kLaserHold: facing = FacingByStep(stepX, laserState != 0 ? facing : towardHeroine); break;
    case F::kKeepInPhase3: facing = FacingByStep(stepX, phase == 3 ? facing : towardHeroine); break;
    case F::kUnchanged: break;
    case F::kLowerHalf: facing = y >= 240.0f ? 1 : 0; break;
    case F::kTowardHeroine: facing = heroineX > x ? 1 : 0; break;
    case F::kStageSix: facing = FacingByStep(stepX, heroineX <= x || heroineX > 640.0f ? 1 : 0); break;
  }
  // Drift moves the start point, since a change to x itself would be lost when the next call
  // rebuilds it. It shows one call later and adds up from call to call.
  switch (rule.drift) {
    case D::kNone: break;
    case D::kLeftWhileRunning:
      if (ClockStep != 0) record->startX -= 1.0f;
      break;
    case D::kDownQuarterByStage:
      if (StageFrame != 0) record->startY += 0.25f;
      break;
    case D::kDownHalfByStage:
      if (StageFrame != 0) record->startY += 0.5f;
      break;
  }

  hitCentre = QuadPoint{x, y};
  // Sprites with a radius turn along their direction of travel, and the hit rectangle turns with
  // them. Without movement the last angle stays.
  if (spriteRadius > 0.5f) {
    const float dx = x - trail[0][0];
    const float dy = y - trail[0][1];
    const float d = std::sqrt(dx * dx + dy * dy);
    if ((dx != 0.0f || dy != 0.0f) && d != 0.0f) {
      float angle = Atan2Tenths(dy / d, dx / d);
      // Facing left takes half a turn off: travel straight left is 1800, which becomes 0, so the
      // sprite is drawn unrotated.
      if (facing == 1) angle -= 1800.0f;
      if (angle < 0.0f) angle += 3600.0f;
      if (angle > 3600.0f) angle -= 3600.0f;
      spriteAngle = angle;
    }
    SquareCornersAt(x, y, drawQuad.Get(), spriteAngle, 0.0f, spriteRadius);
    RectangleCornersAt(hitCentre.x, hitCentre.y, hitQuad.Get(), spriteAngle, 0.0f, hitRadius, hitHalfAngle);
    return;
  }
  drawQuad.points[0] = {x - drawHalfWidth, y - drawHalfHeight};
  drawQuad.points[1] = {x + drawHalfWidth, y - drawHalfHeight};
  drawQuad.points[2] = {x + drawHalfWidth, y + drawHalfHeight};
  drawQuad.points[3] = {x - drawHalfWidth, y + drawHalfHeight};
  hitQuad.points[0] = {x - hitHalfWidth, y - hitHalfHeight};
  hitQuad.points[1] = {x + hitHalfWidth, y - hitHalfHeight};
  hitQuad.points[2] = {x + hitHalfWidth, y + hitHalfHeight};
  hitQuad.points[3] = {x - hitHalfWidth, y + hitHalfHeight};
}

// Sets the aim from the target mode: 1 reads targetX as an angle in degrees, 0 as the x of a
// point, 2 and 3 use the heroine's position. Any other mode keeps the aim it had.
void EnemyTask::Aim() {
  if (record == nullptr) return;
  const EnemyPhase& ph = CurrentPhase();
  const int mode = ph.targetMode;
  if (mode == 1) {
    const float h = WrapTenths(ph.targetX * 10.0f + angleOffset * 10.0f);
    aimX = TableCos(h);
    aimY = TableSin(h);
  } else if (mode == 0 || mode == 2 || mode == 3) {
    const float tx = mode == 0 ? ph.targetX : ThePlayer.position->x;
    const float ty = mode == 0 ? ph.targetY : ThePlayer.position->y;
    const float dx = tx - x;
    const float dy = ty - y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Standing on the target there is no direction: (1, 1), in every mode.
    if (d == 0.0f || !std::isfinite(d)) {
      aimX = 1.0f;
      aimY = 1.0f;
    } else {
      aimX = dx / d;
      aimY = dy / d;
    }
    if (angleOffset != 0.0f) {
      // The arc cosine covers only 0 to 180 degrees, so the sign of aimY picks the half: (0, -1)
      // gives 90, then 360 - 90, about 2700 tenths, and an offset of 15 degrees makes it 2850. The
      // clamp keeps a rounding excess over 1 from yielding NaN.
      const float along = std::acos(std::clamp(aimX, -1.0f, 1.0f)) * kEnemyDegreesPerRadian;
      const int32_t g = aimY >= 0.0f ? TruncToInt(along * 10.0f) : TruncToInt((360.0f - along) * 10.0f);
      const float h = WrapTenths(static_cast<float>(g) + angleOffset * 10.0f);
      aimX = TableCos(h);
      aimY = TableSin(h);
    }
  }
  // A zigzag starts half a swing off its line.
  if (ph.moveKind[0] == 3) SwingAim(ph.moveA[0] * 0.5f * 10.0f);
}

// Turns the aim by the swing, to the other side on each call. With moveA 60 and a line at 0, Aim's
// half swing gives 3300 from side 0; the full swing then leads to 300 and back to 3300, so the
// path stays centred on the line.
void EnemyTask::SwingAim(float swing) {
  float c = Atan2Tenths(aimY, aimX);
  if (zigzagSide == 1) {
    zigzagSide = 0;
    c += swing;
  } else {
    zigzagSide = 1;
    c -= swing;
  }
  c = WrapTenths(c);
  aimX = TableCos(c);
  aimY = TableSin(c);
}

void EnemyTask::FlipZigzag() {
  const EnemyPhase& ph = CurrentPhase();
  if (ph.moveKind[0] != 3) return;
  SwingAim(ph.moveA[0] * 10.0f);
  zigzagTimer = TruncToInt(ph.moveB[0]);
}

// Does more than test: on leaving it also settles the escape and removes the eye's lasers. It
// needs the quads UpdatePosition has just set, as kDrawTop reads the sprite's top corner.
bool EnemyTask::LeftPlayArea() {
  const RemovalRule rule = RemovalRuleFor(StageNumber, record->type);
  bool left = false;
  switch (rule.box) {
    case B::kNever: break;
    case B::kStandard:
      // The whole hit box must be outside: with a half width of 20 the enemy leaves at x 759 or
      // -120.
      left = x - hitHalfWidth >= 739.0f || x + hitHalfWidth <= -100.0f || y - hitHalfHeight >= 579.0f ||
             y + hitHalfHeight <= -100.0f;
      break;
    case B::kWide:
      left = x - hitHalfWidth >= 839.0f || x + hitHalfWidth <= -200.0f || y - hitHalfHeight >= 679.0f ||
             y + hitHalfHeight <= -200.0f;
      break;
    case B::kDrawTop: left = drawQuad.points[0].y >= 579.0f; break;
  }
  if (!left) return false;
  bool escaped = false;
  switch (rule.escape) {
    case E::kNone: break;
    case E::kAlways: escaped = true; break;
    case E::kExceptTypeSevenAndExempt: escaped = record->type != 7 && record->colour != kEscapeExemptColour; break;
    case E::kExceptTypeSix: escaped = record->type != 6; break;
    case E::kLargeOnly: escaped = record->size >= kLargeEnemySize; break;
  }
  if (escaped) ClearTerminatorFlag();
  // A stage-2 eye that leaves takes its lasers with it.
  if (StageNumber == 2 && record->type == 2) DeleteLasersOf(taskId);
  return true;
}

// Pushes the even slots' fire frames along with the clock, so a volley that falls due near the
// heroine waits and is fired once the enemy is far enough away. A fire frame of 0 stays 0.
void EnemyTask::HoldFire() {
  for (int k = 0; k < kBulletSlots; k += 2) {
    BulletSlot& slot = Slot(k);
    if (slot.fireFrame != 0) slot.fireFrame += 1;
  }
}

void EnemyTask::Act() {
  const int type = record->type;
  // Types 4 to 7, the exempt colour and sizes above 1.5 are never plain, nor is anything after
  // stage 3, where the table does not ask.
  const bool plain = StageNumber >= 1 && StageNumber <= 3 && (type < 4 || type > 7) &&
                     record->colour != kEscapeExemptColour && record->size <= kPlainSizeLimit;
  // Either value at 0 turns the phase's children off.
  const auto children = [this] {
    const EnemyPhase& ph = CurrentPhase();
    if (ph.childDelay != 0 && ph.childCount != 0) SpawnChildren();
  };
  switch (FireActionFor(StageNumber, type, plain)) {
    case A::kNothing: break;
    case A::kNearHold:
      if (SquaredDistanceToHeroine(x, y) <= kNearSquared) {
        HoldFire();
      } else {
        FireEmitters(true);
        children();
      }
      break;
    case A::kFireAndChildren:
      FireEmitters(true);
      children();
      break;
    case A::kFireChildrenUnlessSix:
      FireEmitters(true);
      if (type != 6) children();
      break;
    case A::kFireChildrenUnlessSixInPhaseOne:
      FireEmitters(true);
      if (type != 6 || phase != 1) children();
      break;
    case A::kChildrenOnly: children(); break;
    case A::kFireOnly: FireEmitters(true); break;
    case A::kAimedLaser: FireAimedLaser(); break;
    case A::kLaserRain: FireLaserRain(); break;
  }
}
