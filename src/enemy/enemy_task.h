// EnemyTask: the base of every enemy and boss object. It binds one Enemy
// record to a pooled object and runs the record's seven phases: each phase
// moves the enemy by two motion components, fires the five emitters of its
// ten bullet slots, spawns children and ends on its change condition.
//
// While a phase runs, the record's values of that phase are live state:
// restarts, volleys and counters change them in the record. The task keeps a
// snapshot taken at phase entry and writes it back when the phase is left, so
// a phase entered again starts from the values it had the first time.
//
// The phase machine lives in enemy_task.cpp, the frame step and movement in
// enemy_motion.cpp, firing in enemy_fire.cpp, children in enemy_children.cpp,
// the slot-9 laser attacks in enemy_lasers.cpp and the wall and crystal tests in
// enemy_walls.cpp.
#pragma once

#include <cstdint>

#include "enemy/enemy_bullet.h"
#include "enemy/enemy_record.h"
#include "render/quad.h"
#include "stage/task_lists.h"

constexpr int kEnemyTrailLength = 20;
constexpr int kEnemyEmitters = 5;
// The colour that marks an enemy whose escape does not spoil the no-escape bonus.
constexpr int32_t kEscapeExemptColour = static_cast<int32_t>(0x88FFFFFFu);

class EnemyTask : public Move {
 public:
  // Builds the task on `record` (not owned; null builds a bare task that
  // runs no phases) and appends it to `owner`: position from the record's
  // start point, phase 0 entered, the next task id taken, the record marked
  // in use. `angleOffset` (degrees) turns the aim of the target modes.
  EnemyTask(TaskList* owner, Enemy* record, float angleOffset = 0.0f);
  // Lasers that follow the task keep the origin they last read.
  ~EnemyTask() override;

  // The phase check, then the frame step; 0 asks the walker to delete the task.
  int Update() override;

  // A counter leads into phase 6 (when enabled); otherwise the current
  // phase's change condition may lead to its next phase. True when the phase changed.
  bool CheckPhaseChange();
  // Leaves the current phase (its snapshot written back) for phase 6 with
  // `toCounterPhase`, else phase 5 when the phase has a stop distance, else
  // its next phase; enters that phase.
  void ChangePhase(bool toCounterPhase);

  // One frame of motion, removal, firing and the phase clock; 0 when the
  // enemy left the play area (its record is then free).
  int Advance();
  // The position from the start point and the component offsets; facing,
  // drift and both quads.
  void UpdatePosition();
  // The aim vector of the current phase from its target mode.
  void Aim();
  // Swings a zigzag's aim to the other side of its line.
  void FlipZigzag();
  // Turns the aim `swing` tenths of a degree, the other way than the last turn.
  void SwingAim(float swing);

  // Fires the emitters whose slots are due this phase frame; with `absolute`
  // the slots' origins are offsets from the enemy.
  void FireEmitters(bool absolute);
  // One bullet (and its burst) from slot `slot` of the current phase.
  void FireBullet(int slot, int fanIndex);
  // One bullet of the fired slot's class from the emitter's two slots.
  // Virtual: the final boss also makes lances.
  virtual void MakeBullet(const BulletSlot& fired, const BulletSlot& changed, float emitterAngle, int fanIndex);

  // The slot-9 laser attacks of stage 2 (aimed) and stage 5 (rain).
  void FireAimedLaser();
  void FireLaserRain();

  // The child countdown and, when it runs out, one burst of children.
  void SpawnChildren();
  // Children from pool record `recordIndex` (-1 when none could be had);
  // 1 while the phase still has children to give, 0 when it has none.
  int SpawnChild(int recordIndex, float childAngleOffset, int fanIndex);
  // The first free pool record filled with the current phase's child
  // template and marked in use; -1 when no record or no template.
  int AllocChildRecord();

  // Wall passes of stages 4 and 5, with (object, wall) as the wall loops call
  // them. Always 1.
  int PushOutOfPartition(EnemyTask* wall);
  int BounceOffEnemyTypeF(EnemyTask* wall);
  // What every push ends with: the start point on the new position, upright
  // quads (turned ones with `turnedQuads`, along the last step), the volleys'
  // fire frames kept in rhythm, the elapsed-time change value and the zigzag
  // timer moved on, and the phase one frame old.
  void RestartAfterPush(bool turnedQuads);
  // Fires the emitters of the first `emitters` slot pairs that are due (the
  // knight and the fifth boss use four).
  void FireEmitterRange(bool absolute, int emitters);
  // Emitter `e` alone when it is due; true when it fired a volley.
  bool FireEmitter(int e, bool absolute);

  // Where a bullet stands in its volley's spread: the lead (a fan's centre, a
  // line's first bullet, a single bullet), either side of a fan, or elsewhere
  // (the rest of a line, the random spreads).
  enum class VolleyPlace : int8_t { kLead, kFirstSide, kSecondSide, kOther };

  // The current phase as an index into the record's arrays.
  int PhaseIndex() const { return phase >= 0 && phase < kEnemyPhases ? phase : 0; }
  EnemyPhase& CurrentPhase() { return record->phases[PhaseIndex()]; }
  BulletSlot& Slot(int k) { return record->slots[PhaseIndex()][k]; }

  Enemy* record = nullptr;
  BulletStage bulletStages[2];
  QuadStore drawQuad;
  float trail[kEnemyTrailLength][4] = {};  // entry 0: x, y before this frame's move
  float emitterAngles[kBulletSlots] = {};  // degrees; entries 0..4 turn emitters 0..4
  float phaseAux = 0;
  float drawHalfWidth = 0;
  float drawHalfHeight = 0;
  float aimX = 0;
  float aimY = 0;
  int32_t phase = 0;
  float hitHalfWidth = 0;
  float hitHalfHeight = 0;
  QuadPoint hitCentre{};
  QuadStore hitQuad;
  int32_t phaseFrame = 0;
  float phaseTime = 0;  // phaseFrame, plus 0.5 while ClockStep is 0
  int32_t homingTimer = 20;
  int32_t classMode = 0;  // hit shape: 1 a circle of radius hitHalfWidth, 0 hitQuad
  int32_t facing = 0;     // 1 facing left
  int32_t chargeActive = 0;
  int32_t chargeFlash = 64;
  int32_t killed = 0;  // a counter hit: the next phase check leads into phase 6
  int32_t counterFlash = 64;
  int8_t drawFrame = 0;
  int8_t returnFireCooldown = 0;
  float offset1X = 0;
  float offset1Y = 0;
  float offset2X = 0;
  float offset2Y = 0;
  float progress1 = 0;
  float progress2 = 0;
  float maxDurability = 0;
  int16_t savedShots[kBulletSlots] = {};
  int32_t savedFireFrames[kBulletSlots] = {};
  float savedVolleyRotations[kBulletSlots] = {};
  float savedSlotAngles[kBulletSlots][2] = {};
  int32_t savedCharge = 0;
  float savedChangeValue = 0;
  float savedSpeed = 0;
  float savedAcceleration = 0;
  float savedSpeedLimit = 0;
  int32_t zigzagTimer = 0;
  float spriteRadius = 0;  // above 0.5 the quads turn with the heading
  float hitRadius = 0;
  float hitHalfAngle = 0;  // tenths of a degree
  float spriteAngle = 0;   // tenths of a degree
  int32_t childCountdown = 0;
  float stepX = 0;
  float auxFloat = 0;
  int32_t childRearm = 0;
  float angleOffset = 0;  // degrees
  int32_t counterBlink = 0;
  int32_t arsMagnaCooldown = 0;
  int32_t taskId = 0;
  int32_t laserState = 0;
  float volleyTurn[kEnemyEmitters] = {};  // tenths of a degree since the last reversal
  float childTurn = 0;
  int32_t auxFlag = 0;
  int32_t zigzagSide = 0;
  int32_t crossHitOnce = 0;  // set by a cross hit, cleared when a cross attack starts
  int32_t attachedLasers = 0;  // lasers whose origin follows this task

 protected:
  // A new leg of the motion from the current point: fire frames of repeating
  // slots, the zigzag timer and an elapsed-time change value move onto the new
  // clock (`changeRebase` frames off the change value), the start point here.
  void RestartMotion(int elapsed, int changeRebase);
  // One motion component of the current phase: its offset and progress at phaseTime.
  void MoveComponent(int c, float& offsetX, float& offsetY, float& progress);
  // The steps of Advance that special enemies reuse in steps of their own:
  // a homing phase re-aims when its timer runs out (and rearms it at
  // `rearm`); a speed crossing its limit is held there; a round trip turns
  // back along the path; a zigzag swings at its timer; the phase clock.
  void HomingStep(int32_t rearm);
  // One bullet of a volley: FireBullet, unless a class makes bullets of its own.
  virtual void FireVolleyBullet(int slot, int fanIndex, VolleyPlace place);
  void SpeedLimitStep();
  void RoundTripStep();
  void ZigzagStep();
  void StepPhaseClock();

 private:
  // Copies the current phase's slot state, charge, change value and speeds into the snapshot.
  void TakeSnapshot();
  // Off-screen removal by stage and type; true when the enemy leaves.
  bool LeftPlayArea();
  // Firing, lasers and children by stage and type.
  void Act();
  void HoldFire();
  // Turns emitter `e` (slot `slot`) by `degrees` through its motion components.
  void TurnEmitter(int e, int slot, float degrees);
  void FireVolley(int e, int slot);
  // Makes the child of `childRecord` by its type; false when nothing was made.
  bool MakeChild(Enemy* childRecord, float childAngleOffset, int fanIndex);
  // The child template of the current phase; null when it lies outside the table.
  Enemy* ChildTemplate();
};
