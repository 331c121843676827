/*
 * Moves enemy bullets by formula: a position is worked out from an origin, a time and two motion
 * components instead of being added up frame by frame. A bullet holds two stages of settings, and
 * Update first handles the change to the second, then splitting, homing, the speed limit, movement
 * and the screen rules. Whatever bends the path midway makes the present position the new origin
 * and restarts the time, so speed gained so far must be folded into the stage first. Children are
 * made through ChangeClass from the stage pair, and a result of 0 from Update or BounceOnObject
 * means that the bullet is finished.
 */
#include "enemy/enemy_bullet.h"

#include <algorithm>
#include <cmath>

#include "app/scene.h"
#include "boss/boss_services.h"
#include "enemy/bullet_neighbours.h"
#include "enemy/bullet_owners.h"
#include "enemy/pattern_bullets.h"
#include "math/angle_tables.h"
#include "math/random.h"
#include "player/player_record.h"
#include "save/environment_file.h"
#include "stage/stage_state.h"

namespace {
constexpr float kDegreesPerRadian = 57.2957763671875f;
constexpr float kTurn = 3600.0f;

// Whole turns off an angle in tenths until its truncated value lies in
// 0..3599 (the remainder is exact, as repeated subtraction would be).
float ReduceTurns(float angle) {
  if (!std::isfinite(angle)) return 0.0f;
  if (std::trunc(angle) >= kTurn || std::trunc(angle) < 0.0f) {
    angle = std::fmod(angle, kTurn);
    if (std::trunc(angle) < 0.0f) angle += kTurn;
    if (std::trunc(angle) >= kTurn) angle -= kTurn;
  }
  return angle;
}

// A heading angle in tenths brought into 0..3600 by whole turns, as a table index.
int HeadingIndex(float angle) {
  if (!std::isfinite(angle)) return 0;
  angle = std::fmod(angle, kTurn);
  // -900 becomes 2700, so a heading to the left of zero still finds its table entry.
  if (angle < 0.0f) angle += kTurn;
  return WrapAngleIndex(angle);
}

// Degrees kept in 0..360 by one turn at most, as the split layout does.
float WrapDegreesOnce(float degrees) {
  if (degrees < 0.0f) return degrees + 360.0f;
  if (degrees >= 360.0f) return degrees - 360.0f;
  return degrees;
}

// One turn at most, so the result lies in range only if the input was less than a turn outside it.
float WrapTenthsOnce(float tenths) {
  if (tenths < 0.0f) return tenths + kTurn;
  if (tenths >= kTurn) return tenths - kTurn;
  return tenths;
}
}  // namespace

// Takes over the settings but not ownerId, which the caller sets. The slot's fireFrame becomes
// changeFrame, the age at which this stage takes over.
void BulletStage::CopyFrom(const BulletSlot& slot) {
  bulletClass = slot.bulletClass;
  changeFrame = slot.fireFrame;
  originX = slot.originX;
  originY = slot.originY;
  attack = slot.attack;
  speed = slot.speed;
  acceleration = slot.acceleration;
  speedLimit = slot.speedLimit;
  for (int c = 0; c < 2; ++c) {
    moveKind[c] = slot.moveKind[c];
    moveA[c] = slot.moveA[c];
    moveB[c] = slot.moveB[c];
    moveP[c] = slot.moveP[c];
    counterClockwise[c] = slot.counterClockwise[c];
  }
  roundTrip = slot.roundTrip;
  targetMode = slot.targetMode;
  targetX = slot.targetX;
  targetY = slot.targetY;
  changes = slot.changes;
  splitMode = slot.splitMode;
  splitInterval = slot.splitInterval;
  splitAngle = slot.splitAngle;
  splitCount = slot.splitCount;
  splitTimes = slot.splitTimes;
  gravity = slot.gravity;
  bulletSize = slot.bulletSize;
  colour = slot.colour;
  vanish = slot.vanish;
  wrapCount = slot.wrapCount;
  bounceCount = slot.bounceCount;
  spin = slot.spin;
  present = true;
}

float DirectionAngle(float hx, float hy) {
  // Single precision throughout: straight down is then exactly 90 degrees.
  const float c = std::isnan(hx) ? 1.0f : std::clamp(hx, -1.0f, 1.0f);
  const float degrees = std::acos(c) * kDegreesPerRadian;
  // acos covers 0 to 180 only, so the sign of hy picks the half: (0, -1) gives 360 - 90 = 270,
  // straight up on screen.
  return hy >= 0.0f ? degrees : 360.0f - degrees;
}

EnemyBullet::EnemyBullet(TaskList* owner, float x, float y) : Move(owner, x, y), previousPosition{x, y} {}

EnemyBullet::EnemyBullet(TaskList* owner, int n, const BulletStage* source, float x, float y)
    : Move(owner, x, y), previousPosition{x, y} {
  // A child runs on one stage of the pair, and any n other than 1 counts as 0. The stage and
  // emitterAngle must be in place before InitHeading, which reads both.
  stageIndex = n == 1 ? 1 : 0;
  stages[stageIndex] = source[stageIndex];
  stages[stageIndex].present = true;
  emitterAngle = 0.0f;
  InitHeading();
  splitTimer = stages[stageIndex].splitInterval;
}

EnemyBullet::~EnemyBullet() { ForgetIndexedBullet(*this); }

// Corners run from top left to top right, bottom right and bottom left. Wrap relies on this order
// to read the edges.
void EnemyBullet::BuildQuad() {
  quad.points[0] = {x - drawHalfWidth, y - drawHalfHeight};
  quad.points[1] = {x + drawHalfWidth, y - drawHalfHeight};
  quad.points[2] = {x + drawHalfWidth, y + drawHalfHeight};
  quad.points[3] = {x - drawHalfWidth, y + drawHalfHeight};
}

void EnemyBullet::TakeSlots(const BulletSlot& fired, const BulletSlot& changed, float angle, int32_t ownerId) {
  stages[0].CopyFrom(fired);
  stages[0].ownerId = ownerId;
  // Without a change the second stage is not copied; Update tests its present flag before it looks
  // at changeFrame.
  if (fired.changes != 0) {
    stages[1].CopyFrom(changed);
    stages[1].ownerId = ownerId;
  }
  emitterAngle = angle;
  stages[0].changes = fired.changes;
  // The second stage is the last one, so it must not ask for another change.
  stages[1].changes = 0;
  stages[1].changeFrame = changed.fireFrame;
  splitTimer = stages[0].splitInterval;
}

// Starts a new leg at the present position. Age is the clock for the pending change and split, so
// both are moved to the new count before age is overwritten: a change due at 100 and restarted at
// age 40 becomes due at 60.
void EnemyBullet::RestartMotion(int32_t newAge, float newTime) {
  BulletStage& stage = Current();
  stage.originX = x;
  stage.originY = y;
  if (stages[1].present && stages[1].changeFrame > 0) stages[1].changeFrame -= age;
  if (splitTimer > 0) splitTimer -= age;
  age = newAge;
  motionTime = newTime;
}

// Ends acceleration once the speed passes its limit, whether by speeding up or slowing down, in
// either sign; a limit of 0 means none. With speed 3, acceleration 0.5 and limit 5, time 4 gives
// exactly 5 and goes on, while time 5 gives 5.5, which is then kept as the constant speed.
void EnemyBullet::HoldAtSpeedLimit(BulletStage& stage) {
  const float L = stage.speedLimit;
  const float a = stage.acceleration;
  const float s = stage.speed;
  const float v = a * motionTime + s;
  const bool reached = (L < 0.0f && ((a < 0.0f && v < L) || (s < 0.0f && a > 0.0f && v > L))) ||
                       (L > 0.0f && ((a > 0.0f && v > L) || (s > 0.0f && a < 0.0f && v < L)));
  if (reached) {
    stage.acceleration = 0.0f;
    stage.speed = v;
    stage.speedLimit = 0.0f;
    // Time 1 rather than 0 lets the bullet still advance in this frame.
    RestartMotion(1, 1.0f);
  }
}

// Mode 0 aims at a fixed point, 2 and 3 at the player, and 1 reads targetX as a direction in
// degrees. Other modes keep the heading they have.
void EnemyBullet::InitHeading() {
  const BulletStage& stage = Current();
  float tenths = 0.0f;
  switch (stage.targetMode) {
    case 0:
    case 2:
    case 3: {
      const float tx = stage.targetMode == 0 ? stage.targetX : ThePlayer.position->x;
      const float ty = stage.targetMode == 0 ? stage.targetY : ThePlayer.position->y;
      const float dx = tx - x;
      const float dy = ty - y;
      const float d = std::sqrt(dx * dx + dy * dy);
      // A target on the bullet gives (1, 1), not a unit vector.
      const float hx = d == 0.0f ? 1.0f : dx / d;
      const float hy = d == 0.0f ? 1.0f : dy / d;
      // With no emitter angle the exact vector is kept; the table route below would round it to
      // tenths of a degree.
      if (emitterAngle == 0.0f) {
        headingX = hx;
        headingY = hy;
        return;
      }
      tenths = std::trunc(DirectionAngle(hx, hy) * 10.0f) + emitterAngle * 10.0f;
      break;
    }
    case 1:
      tenths = stage.targetX * 10.0f + emitterAngle * 10.0f;
      break;
    default:
      return;
  }
  const int index = HeadingIndex(tenths);
  headingX = CosTable[index];
  headingY = SinTable[index];
}

void EnemyBullet::MoveComponent(int c, float t, float& offsetX, float& offsetY, float& progress) {
  const BulletStage& stage = Current();
  const float A = stage.moveA[c];
  const float B = stage.moveB[c];
  const float P = stage.moveP[c];
  const bool ccw = stage.counterClockwise[c] != 0;
  const float s = stage.speed;
  const float a = stage.acceleration;
  switch (stage.moveKind[c]) {
    case 1: {  // meander: distance along the heading, a wave across it
      // Here moveP is extra speed: with P 0, speed 2, acceleration 0.5 and time 4 the distance is
      // 8 + 4 = 12.
      const float d = t * (P + s) + t * t * a / 2.0f;
      progress = d;
      if (A == 0.0f && B == 0.0f) {
        offsetX = d * headingX;
        offsetY = d * headingY;
        return;
      }
      // Starting the cosine at 90 degrees makes both waves begin at zero, so the bullet leaves its
      // origin without a jump; the two turning senses swing to opposite sides first.
      progress = ReduceTurns(A * t + (ccw ? 0.0f : 900.0f));
      const int wave = WrapAngleIndex(progress);
      const float w = B * (ccw ? SinTable[wave] : CosTable[wave]);
      // (-headingY, headingX) is the heading turned by a quarter, which puts the wave across the
      // path.
      offsetX = d * headingX - w * headingY;
      offsetY = d * headingY + w * headingX;
      return;
    }
    case 0: {  // curve: an ellipse from its start angle, scaled by the heading
      progress = ReduceTurns(t * t * a / 2.0f + s * t + P);
      float sx = 0.0f;
      float sy = 0.0f;
      // Subtracting the start point makes the offset zero at time 0, so the bullet itself lies on
      // the curve. With spin the origin stays the centre instead.
      if (stage.spin == 0.0f) {
        const int start = WrapAngleIndex(P);
        sx = A * CosTable[start];
        sy = B * SinTable[start];
      }
      const int at = WrapAngleIndex(progress);
      const float localX = A * CosTable[at] - sx;
      const float localY = ccw ? B * SinTable[at] - sy : sy - B * SinTable[at];
      offsetX = localX * headingX;
      offsetY = localY * headingY;
      return;
    }
    default:
      offsetX = 0.0f;
      offsetY = 0.0f;
      return;
  }
}

// Fires a fan of children when age meets the split timer. The children read their settings from
// this bullet's own stages, so these are altered for each child and put back if the bullet lives
// on. The result is what Update returns.
bool EnemyBullet::Split(int& result) {
  BulletStage& stage = Current();
  if (stage.splitMode == 0 || age != splitTimer || stage.splitTimes == 0) return false;
  // Lowered before the children are made, so they receive the reduced count.
  stage.splitTimes -= 1;
  const float keptTarget = stage.targetX;
  const int8_t keptMode = stage.targetMode;
  const float keptAngles[2] = {stage.moveP[0], stage.moveP[1]};
  const float keptOriginX = stage.originX;
  const float keptOriginY = stage.originY;
  stage.originX = x;
  stage.originY = y;
  // The fan is laid out around the current heading.
  if (stage.targetMode != 1) {
    stage.targetX = std::trunc(DirectionAngle(headingX, headingY));
    stage.targetMode = 1;
  }
  const float layoutTarget = stage.targetX;
  // With one straight component, direction 90, angle 15 and count 2, the first side gives 105 and
  // 120 and the second 75 and 60. Curves turn their start angle instead, in tenths.
  for (const float side : {1.0f, -1.0f}) {
    for (int i = 0; i < stage.splitCount; ++i) {
      for (int c = 0; c < 2; ++c) {
        if (stage.moveKind[c] == 1) {
          stage.targetX = WrapDegreesOnce(stage.targetX + side * stage.splitAngle);
        } else if (stage.moveKind[c] == 0) {
          stage.moveP[c] = WrapTenthsOnce(stage.moveP[c] + side * stage.splitAngle * 10.0f);
        }
      }
      ChangeClass(stages, stageIndex);
    }
    // The second side must start from the same middle as the first.
    stage.targetX = layoutTarget;
    stage.moveP[0] = keptAngles[0];
    stage.moveP[1] = keptAngles[1];
  }
  // In mode 1 the children replace the bullet, so its altered settings need no restoring.
  if (stage.splitMode == 1) {
    result = 0;
    return true;
  }
  stage.targetX = keptTarget;
  stage.targetMode = keptMode;
  stage.originX = keptOriginX;
  stage.originY = keptOriginY;
  // Update returns right after a split without ageing the bullet, so the timer has to move on or
  // the same age would match again.
  if (stage.splitTimes != 0) splitTimer += stage.splitInterval;
  result = 1;
  return true;
}

void EnemyBullet::Wrap() {
  BulletStage& stage = Current();
  const QuadPoint* q = quad.points;
  // The edges come from the quad, so BuildQuad must have run for the present position. A bullet
  // past the right edge re-enters with its hit box just left of the screen.
  if (q[0].x >= 639.0f) {
    x = -hitHalfWidth;
  } else if (q[1].x <= 0.0f) {
    x = 639.0f + hitHalfWidth;
  }
  if (q[0].y >= 479.0f) {
    y = -hitHalfHeight;
  } else if (q[2].y <= 0.0f) {
    y = 479.0f + hitHalfHeight;
  }
  // The new leg starts at the speed the components had reached.
  float speed = 0.0f;
  for (int c = 0; c < 2; ++c) {
    const float reached = stage.acceleration * motionTime + stage.speed;
    if (stage.moveKind[c] == 0) speed += reached;
    if (stage.moveKind[c] == 1) speed += reached + stage.moveP[c];
  }
  stage.speed = speed;
  stage.originX = x;
  stage.originY = y;
  // Unlike a restart, the pending change and split come that many frames later.
  age = 0;
  motionTime = 0.0f;
  stage.wrapCount -= 1;
}

// Returns false when the bullet is to be dropped. It counts as outside once its drawn size has
// left the screen completely; a bullet with wraps left is moved across, and one with bounces left
// is kept.
bool EnemyBullet::ApplyOutsideRule(float topBound) {
  const bool outside = x - drawHalfWidth >= 639.0f || x + drawHalfWidth <= 0.0f || y - drawHalfHeight >= 479.0f ||
                       y + drawHalfHeight <= topBound;
  if (!outside) return true;
  const BulletStage& stage = Current();
  if (stage.wrapCount > 0) {
    Wrap();
    return true;
  }
  // Stage-3 chain bullets are left to the recycling pass.
  return stage.bounceCount > 0 || (StageNumber == 3 && stage.bulletClass == 4);
}

int EnemyBullet::Update() {
  previousPosition[0] = x;
  previousPosition[1] = y;

  // Stage change.
  if (stages[1].present && stages[1].changeFrame == age && Current().changes != 0 && stages[0].bulletClass != 6) {
    // The next stage starts where the bullet is now, whether it goes on in this object or in a
    // child.
    stages[1].originX = x;
    stages[1].originY = y;
    stageIndex = 1;
    // Another class needs another object, so a child takes over and this bullet ends. The same
    // class goes on in place, from time 1.
    if (stages[0].bulletClass != stages[1].bulletClass) {
      ChangeClass(stages, 1);
      return 0;
    }
    age = 1;
    motionTime = 1.0f;
    InitHeading();
    stages[1].changes = 0;
    if (stages[1].splitMode != 0) splitTimer = stages[1].splitInterval;
  }

  int splitResult = 1;
  if (Split(splitResult)) return splitResult;

  BulletStage& stage = Current();
  if (stage.targetMode == 3) {
    // With a ClockStep of 1 the timer counts 20 updates down to 0 and the next one aims again,
    // starting a new leg towards the player's present position.
    if (homingTimer != 0) {
      homingTimer -= ClockStep;
    } else {
      RestartMotion(1, 1.0f);
      InitHeading();
      homingTimer = 20;
    }
  }

  HoldAtSpeedLimit(stage);

  // Read only now, because homing or the speed limit may just have restarted the time.
  const float t = motionTime;
  MoveComponent(0, t, offset1X, offset1Y, progress1);
  MoveComponent(1, t, offset2X, offset2Y, progress2);
  // On stage 4 a straight second component only drifts the origin (below).
  if (StageNumber == 4 && stage.moveKind[1] == 1 && stage.moveA[1] == 0.0f && stage.moveB[1] == 0.0f) {
    offset2X = 0.0f;
    offset2Y = 0.0f;
  }
  if (stage.gravity != 0.0f) offset1Y += t * t * (stage.gravity * 0.5f);
  x = offset1X + stage.originX + offset2X;
  y = stage.originY + offset1Y + offset2Y;
  if (StageNumber == 4 && stage.moveP[1] < -1.0f) {
    // The shift comes after x is set, so it shows from the next frame on. Speed 2 with moveP -3
    // moves the origin by 1 px a frame, the side depending on the first component's turning sense.
    stage.originX += (stage.speed + stage.moveP[1]) * (stage.counterClockwise[0] != 0 ? 1.0f : -1.0f);
  }
  // The outside rule below may call Wrap, which reads these corners.
  BuildQuad();

  // A spinning curve opens into a spiral around its origin.
  if (stage.spin != 0.0f) {
    for (int c = 0; c < 2; ++c) {
      if (stage.moveKind[c] != 0) continue;
      stage.moveA[c] += stage.spin;
      stage.moveB[c] += stage.spin;
    }
  }

  // A roundTrip of 60 reverses the motion at age 61. Curves take the angle they have reached as
  // their new start, or they would jump back to the old one.
  if (ClockStep != 0 && stage.roundTrip > 0 && stage.roundTrip < age) {
    if (stage.moveKind[0] == 0) stage.moveP[0] = progress1;
    if (stage.moveKind[1] == 0) stage.moveP[1] = progress2;
    stage.acceleration = -stage.acceleration;
    stage.speed = -stage.speed;
    RestartMotion(0, 0.0f);
  }

  if (StageNumber >= 1 && StageNumber <= 6) {
    // Falling bullets may rise far above the screen and come back.
    const float topBound = BaseStage().gravity > 0.0001f ? -100000.0f : 0.0f;
    // Other stages have passed the strict rule by this point, so the wide margin below decides
    // alone only on stage 4.
    if (StageNumber != 4 && !ApplyOutsideRule(topBound)) return 0;
    if (SceneId == kSceneBossBattle && Current().bulletClass == 0 && BossDefeated == 0) {
      if (x >= 1280.0f || x <= -640.0f || y >= 960.0f || y <= -480.0f) return 0;
    } else if (!ApplyOutsideRule(topBound)) {
      return 0;
    }
  }

  age += ClockStep;
  // While the clock stands still age does not grow and the time rests half a frame ahead: age 12
  // gives 12.5, without adding up.
  motionTime = static_cast<float>(age) + (ClockStep == 0 ? 0.5f : 0.0f);
  return 1;
}

void EnemyBullet::ReflectX() {
  headingX = -headingX;
  BulletStage& stage = Current();
  // The caller restarts the time next, which would lose the speed gained by acceleration: speed 2,
  // acceleration 0.5 and time 4 go on as 4.
  if (stage.acceleration != 0.0f) stage.speed += motionTime * stage.acceleration;
}

void EnemyBullet::ReflectY() {
  headingY = -headingY;
  BulletStage& stage = Current();
  if (stage.acceleration != 0.0f) stage.speed += motionTime * stage.acceleration;
}

void EnemyBullet::BounceOnWalls() {
  BulletStage& stage = Current();
  if (stage.bounceCount == 0) return;
  if (x + hitHalfWidth <= 639.0f && x - hitHalfWidth >= 0.0f && y + hitHalfHeight <= 479.0f &&
      y - hitHalfHeight >= 0.0f) {
    return;
  }
  // A side wall takes precedence, so in a corner one call turns the bullet in x alone. It is set
  // back against the wall, so that its hit box no longer crosses that edge.
  if (x + hitHalfWidth > 639.0f || x - hitHalfWidth < 0.0f) {
    ReflectX();
    x = x + hitHalfWidth > 639.0f ? 639.0f - hitHalfWidth : hitHalfWidth;
  } else {
    ReflectY();
    y = y - hitHalfHeight < 0.0f ? hitHalfHeight : 479.0f - hitHalfHeight;
  }
  stage.originX = x;
  stage.originY = y;
  BuildQuad();
  RestartMotion(1, 1.0f);
  stage.bounceCount -= 1;
}

// Returns 1 when the bullet misses or bounces and 0 when it has no bounces left and ends on the
// object. An object outside the screen is not hit.
int EnemyBullet::BounceOnObject(const WallBox& wall) {
  const float cx = wall.centreX;
  const float cy = wall.centreY;
  const float hw = wall.halfWidth;
  const float hh = wall.halfHeight;
  if (wall.quad == nullptr) return 1;
  const QuadCorners& q = *wall.quad;
  const bool onScreen = q.corners[0]->x < 639.0f && q.corners[1]->x > 0.0f && q.corners[1]->y < 479.0f &&
                        q.corners[2]->y > 0.0f;
  const bool overlap = x - hitHalfWidth < cx + hw && x + hitHalfWidth > cx - hw && y + hitHalfHeight > cy - hh &&
                       y - hitHalfHeight < cy + hh;
  if (!onScreen || !overlap) return 1;

  BulletStage& stage = Current();
  if (stage.bounceCount == 0) {
    const int particles = EffectLevel == 0 ? 3 : EffectLevel == 1 ? 5 : 0;
    for (int i = 0; i < particles; ++i) {
      // Three numbers are drawn for a particle and the third sets its angle; leaving out a draw
      // would shift the later values of EffectRandom.
      EffectRandom.Next();
      EffectRandom.Next();
      const int32_t r = static_cast<int32_t>(EffectRandom.Next());
      int degrees = r % 360;
      // The signed remainder lies in -359..359, so its sign is dropped.
      if (degrees < 0) degrees = -degrees;
      MakePhotonParticle(x, y, degrees, 3.0f);
    }
    return 0;
  }

  const float dx = x - cx;
  const float dy = y - cy;
  // The axis with the smaller overlap is the side that was hit. With half sizes adding up to 20
  // both ways, dx 18 and dy 5 give 76 and 375, so x is reflected; equal values are a corner and
  // reflect both.
  const float ox = (hitHalfWidth + hw) * (hitHalfWidth + hw) - dx * dx;
  const float oy = (hitHalfHeight + hh) * (hitHalfHeight + hh) - dy * dy;
  bool inX = false;
  bool inY = false;
  if (ox >= 0.0f) {
    if (oy < 0.0f || oy > ox) {
      inX = true;
    } else if (oy < ox) {
      inY = true;
    } else {
      inX = true;
      inY = true;
    }
  } else {
    inY = oy >= 0.0f;
  }
  if (inX) {
    ReflectX();
    // Placed just outside the side it lies on, so the same contact is not found again.
    x = dx <= 0.0f ? (cx - hw) - hitHalfWidth : (cx + hw) + hitHalfWidth;
  }
  if (inY) {
    ReflectY();
    y = dy <= 0.0f ? (cy - hh) - hitHalfHeight : (cy + hh) + hitHalfHeight;
  }
  stage.bounceCount -= 1;
  stage.originX = x;
  stage.originY = y;
  RestartMotion(1, 1.0f);
  return 1;
}

// Makes one child from stage n of the pair, choosing the maker by that stage's class; an unknown
// class makes nothing. This bullet goes on existing until its caller ends it.
void EnemyBullet::ChangeClass(BulletStage* pair, int n) {
  n = n == 1 ? 1 : 0;
  const BulletStage& stage = pair[n];
  switch (stage.bulletClass) {
    case 0:
      // A class 5 bullet that turns into class 0 bursts instead of making a single ordinary child.
      if (pair[0].present && pair[0].bulletClass == 5) {
        BurstButterfly(pair, n);
        return;
      }
      EBulletTypeA::ConstructChild(n, pair);
      return;
    case 1:
      EBulletTypeB::ConstructChild(n, pair);
      return;
    case 2:
      EBulletTypeC::ConstructChild(n, pair);
      return;
    case 3:
      EBulletTypeD::ConstructChild(n, pair);
      return;
    case 4:
      EBulletTypeE::ConstructChild(n, pair);
      return;
    case 5:
      // Class 5 children come from the first stage only, with one of eight variants, 0 to 7, drawn
      // from GameRandom.
      if (n == 0) {
        const int variant = static_cast<int>(GameRandom.Next() & 7u);
        MakeButterflyChild(pair, variant);
      }
      return;
    case 6:
      MakeRocketPunchChild(n, pair);
      return;
    default:
      return;
  }
}
