// The base of every enemy bullet and its motion. A bullet carries two stages
// copied from the two bullet slots of one emitter (the bullet as fired and the
// stage it may change into) and moves by the record's two-component model:
// curves and meanders along a heading, gravity, spiral growth, round trips and
// speed limits. It can split into fans of copies, change into its second stage
// (replaced by an object of another class when the class differs), wrap around
// the screen or reflect off the edges and off wall enemies a counted number of
// times, and leaves when it is off the play field. The pattern classes add only
// sizes, halos and draws.
#pragma once

#include <cstdint>

#include "enemy/enemy_record.h"
#include "render/quad.h"
#include "stage/task_lists.h"

// One stage of a bullet: the fields of the bullet slot it was copied from.
struct BulletStage {
  int8_t bulletClass = 0;  // 0..4 EBulletTypeA..E, 5 butterfly, 6 rocket punch, 7 lance
  int32_t changeFrame = 0;  // stage 1: the age at which the bullet changes into it
  float originX = 0;        // start of the current motion leg
  float originY = 0;
  int16_t attack = 0;
  float speed = 0;  // px a frame (meander), tenths of a degree a frame (curve)
  float acceleration = 0;
  float speedLimit = 0;
  int8_t moveKind[2] = {};  // 0 curve, 1 meander, other none
  float moveA[2] = {};
  float moveB[2] = {};
  float moveP[2] = {};
  int32_t counterClockwise[2] = {};
  int32_t roundTrip = 0;
  int8_t targetMode = 0;  // 0 point, 1 fixed angle (degrees), 2 the heroine, 3 the heroine re-aimed
  float targetX = 0;
  float targetY = 0;
  int32_t changes = 0;  // stage 0: changes into stage 1 at its changeFrame
  int8_t splitMode = 0;  // 0 none, 1 split and vanish, 2 split and stay
  int16_t splitInterval = 0;
  float splitAngle = 0;
  int16_t splitCount = 0;
  int16_t splitTimes = 0;
  float gravity = 0;
  float bulletSize = 0;
  int32_t colour = 0;
  int32_t vanish = 0;
  int8_t wrapCount = 0;
  int8_t bounceCount = 0;
  float spin = 0;
  int32_t ownerId = 0;
  // A child holds only the stage it was made from; the other one is absent
  // and is never entered or read.
  bool present = false;

  // Every field of the slot of the same name; the slot's fire frame becomes the change frame.
  void CopyFrom(const BulletSlot& slot);
};

// The angle in degrees of a unit vector: acos(hx) for hy >= 0, else 360 - acos(hx).
float DirectionAngle(float hx, float hy);

// The hit box of a wall enemy (its hit centre, half sizes and hit quad) that
// bullets reflect off.
struct WallBox {
  float centreX = 0;
  float centreY = 0;
  float halfWidth = 0;
  float halfHeight = 0;
  const QuadCorners* quad = nullptr;  // top-left, top-right, bottom-right, bottom-left
};

class EnemyBullet : public Move {
 public:
  // The bullet at (x, y) in stage 0, appended to `owner`'s chain. The class
  // constructor then fills the stages, the sizes and the heading.
  explicit EnemyBullet(TaskList* owner, float x = 0.0f, float y = 0.0f);
  // A bullet made from stage `n` of `source` at (x, y): only that stage is
  // copied (the other is absent), no emitter angle, heading set, the split
  // timer at the stage's interval.
  EnemyBullet(TaskList* owner, int n, const BulletStage* source, float x, float y);
  ~EnemyBullet() override;

  // One frame: stage change, split, re-aim, speed limit, motion, round trip,
  // removal and wrap. 0 means the bullet ends.
  int Update() override;
  // Reflection at the screen edges while the current stage has bounces left.
  void BounceOnWalls();
  // Reflection on (or, with no bounces left, removal by) a wall enemy's hit
  // box; 0 means the bullet ends.
  int BounceOnObject(const WallBox& wall);
  // The heading from the current stage's target mode and the emitter angle.
  void InitHeading();
  // Makes the successor of stage `n` of `pair` by that stage's class: a split
  // bullet or a changed one. A full pool makes nothing.
  static void ChangeClass(BulletStage* pair, int n);

  BulletStage& Current() { return stages[stageIndex]; }
  const BulletStage& Current() const { return stages[stageIndex]; }
  // Stage 0 for a fired bullet, the one stage of a child.
  const BulletStage& BaseStage() const { return stages[0].present ? stages[0] : stages[stageIndex]; }

  BulletStage stages[2];
  QuadStore quad;             // sprite corners, rebuilt every frame
  float previousPosition[2];  // the position at the start of the frame's update
  int32_t stageIndex = 0;
  int32_t animFrame = 0;
  int32_t animDirection = 0;
  float drawHalfWidth = 0;
  float drawHalfHeight = 0;
  float headingX = 0;
  float headingY = 0;
  float hitHalfWidth = 0;
  float hitHalfHeight = 0;
  int32_t age = 0;
  float motionTime = 0;
  float emitterAngle = 0;  // degrees
  int32_t homingTimer = 0;
  int32_t splitTimer = 0;
  float offset1X = 0;
  float offset1Y = 0;
  float offset2X = 0;
  float offset2Y = 0;
  float progress1 = 0;
  float progress2 = 0;
  // Kept by the kill pass's index of bullets by owner while it is open (enemy/bullet_owners.h).
  EnemyBullet* ownerNext = nullptr;
  EnemyBullet* ownerPrev = nullptr;
  uint32_t ownerStamp = 0;
  uint32_t ownerBucket = 0;

 protected:
  // A new leg from the current point: the origin moves here, the change frame
  // and the split timer keep their place in the bullet's life.
  void RestartMotion(int32_t newAge, float newTime);
  // Once the speed at the motion time has passed the stage's limit (in the
  // direction the acceleration drives it), the stage goes on at that speed
  // without acceleration or limit, on a new leg from here.
  void HoldAtSpeedLimit(BulletStage& stage);
  // The upright sprite quad around the position.
  void BuildQuad();
  // Fills the stages of a bullet fired from an emitter's two slots: stage 0
  // from the fired slot, stage 1 from the changed one when the fired slot
  // changes (its fire frame the change frame), the emitter angle and the
  // split timer.
  void TakeSlots(const BulletSlot& fired, const BulletSlot& changed, float emitterAngle, int32_t ownerId);
  // Offset of motion component `c` at motion time `t`; also sets its progress.
  void MoveComponent(int c, float t, float& offsetX, float& offsetY, float& progress);

 private:
  // Step 3 of the update; true when the bullet split this frame, `keep` its result.
  bool Split(int& keep);
  // The outside rule: keep (true), wrap, or end (false).
  bool ApplyOutsideRule(float topBound);
  void Wrap();
  // Mirrors the heading on one axis and keeps the motion at the current speed.
  void ReflectX();
  void ReflectY();
};
