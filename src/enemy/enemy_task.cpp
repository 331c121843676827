// The phase machine: construction on a record, the per-frame phase check and
// the phase change with its snapshot.
#include "enemy/enemy_task.h"

#include <cmath>

#include "boss/laser_type_a.h"
#include "enemy/enemy_angles.h"

namespace {
constexpr int kStopPhase = 5;
constexpr int kCounterPhase = 6;
// Applied to x and y separately, so the target is reached inside a 20 by 20 square, edges
// included, not a circle.
constexpr float kTargetReach = 10.0f;

bool ValidPhase(int p) { return p >= 0 && p < kEnemyPhases; }

// Looks only at the even slots, which hold the bullets as fired. The test is for exactly zero, so
// a negative count never counts as spent.
bool EvenSlotsSpent(const Enemy& record, int p) {
  for (int k = 0; k < kBulletSlots; k += 2) {
    if (record.slots[p][k].shotsLeft != 0) return false;
  }
  return true;
}
}  // namespace

// A null record leaves the task with an id and its default fields only. Otherwise the phase index
// is still 0 here, so the snapshot and the aim both come from phase 0.
EnemyTask::EnemyTask(TaskList* owner, Enemy* taskRecord, float offset)
    : Move(owner), record(taskRecord), angleOffset(offset) {
  taskId = NextEnemyTaskId;
  NextEnemyTaskId += 1;
  if (record == nullptr) return;
  x = record->startX;
  y = record->startY;
  trail[0][0] = x;
  trail[0][1] = y;
  hitCentre = QuadPoint{x, y};
  TakeSnapshot();
  const EnemyPhase& first = record->phases[0];
  zigzagSide = first.counterClockwise[0] != 0 ? 1 : 0;
  // The first swing comes after half the span: a moveB of 45 gives 22.5, cut to 22 frames.
  zigzagTimer = TruncToInt(first.moveB[0] * 0.5f);
  Aim();
  chargeActive = first.charge != 0 ? 1 : 0;
  record->inUse = 1;
  childRearm = first.childDelay != 0 ? 1 : 0;
  childCountdown = first.childDelay;
  maxDurability = record->durability;
}

EnemyTask::~EnemyTask() {
  if (attachedLasers > 0) DetachLasersFrom(this);
}

void EnemyTask::TakeSnapshot() {
  const int p = PhaseIndex();
  for (int k = 0; k < kBulletSlots; ++k) {
    const BulletSlot& slot = record->slots[p][k];
    savedShots[k] = slot.shotsLeft;
    savedFireFrames[k] = slot.fireFrame;
    savedVolleyRotations[k] = slot.volleyRotation;
    savedSlotAngles[k][0] = slot.moveP[0];
    savedSlotAngles[k][1] = slot.moveP[1];
    // Not saved but cleared, so each phase starts with its emitters unturned.
    emitterAngles[k] = 0.0f;
  }
  const EnemyPhase& ph = record->phases[p];
  savedChangeValue = ph.changeValue;
  savedCharge = ph.charge;
  savedSpeed = ph.speed;
  savedAcceleration = ph.acceleration;
  savedSpeedLimit = ph.speedLimit;
}

int EnemyTask::Update() {
  if (record == nullptr) return 1;
  CheckPhaseChange();
  return Advance();
}

bool EnemyTask::CheckPhaseChange() {
  if (record == nullptr) return false;
  if (killed != 0) {
    counterFlash = 0;
    // The flag is used up even when phase 6 is disabled, and that frame then skips the ordinary
    // change condition too.
    killed = 0;
    if (record->phases[kCounterPhase].enabled == 0) return false;
    ChangePhase(true);
    return true;
  }
  const EnemyPhase& ph = CurrentPhase();
  const int next = ph.nextPhase;
  // A next phase outside the record's phases is never entered.
  if (!ValidPhase(next) || record->phases[next].enabled == 0) return false;
  bool change = false;
  switch (ph.changeCondition) {
    case 0: change = ph.changeValue > record->durability; break;
    // The fraction is dropped: a change value of 90.5 ends the phase at frame 90.
    case 1: change = phaseFrame >= TruncToInt(ph.changeValue); break;
    case 2: change = EvenSlotsSpent(*record, PhaseIndex()); break;
    case 3:
      change = ph.targetMode == 0 && std::fabs(x - ph.targetX) <= kTargetReach &&
               std::fabs(y - ph.targetY) <= kTargetReach;
      break;
    default: break;
  }
  if (change) ChangePhase(false);
  return change;
}

void EnemyTask::ChangePhase(bool toCounterPhase) {
  if (record == nullptr) return;
  const int p = PhaseIndex();
  EnemyPhase& left = record->phases[p];
  // The write-back must come before the new snapshot, which would otherwise overwrite the saved
  // values. It also means that a phase re-entering itself restarts from its entry values.
  for (int k = 0; k < kBulletSlots; ++k) {
    BulletSlot& slot = record->slots[p][k];
    slot.shotsLeft = savedShots[k];
    slot.fireFrame = savedFireFrames[k];
    slot.volleyRotation = savedVolleyRotations[k];
    slot.moveP[0] = savedSlotAngles[k][0];
    slot.moveP[1] = savedSlotAngles[k][1];
  }
  left.changeValue = savedChangeValue;
  left.charge = savedCharge;
  left.speed = savedSpeed;
  left.acceleration = savedAcceleration;
  left.speedLimit = savedSpeedLimit;

  int q = p;
  if (toCounterPhase) {
    q = kCounterPhase;
  } else if (left.stopDistance > 0.0f) {
    q = kStopPhase;
  } else {
    // An outside caller with a broken next phase re-enters the current one.
    q = ValidPhase(left.nextPhase) ? left.nextPhase : p;
    // Charge is switched on only when going from a phase without it to one with it. Between two
    // charged phases chargeActive keeps its present value, and nothing here clears it.
    if (left.charge == 0 && record->phases[q].charge != 0) chargeActive = 1;
  }

  phaseTime = 0.0f;
  phaseFrame = 0;
  homingTimer = 20;
  // The new phase's motion is measured from where the enemy stands now. The snapshot does not
  // cover the start point, so the old one is lost.
  record->startX = x;
  record->startY = y;
  // Set before the snapshot below, which finds its phase through PhaseIndex.
  phase = q;
  const EnemyPhase& entered = record->phases[q];
  zigzagSide = entered.counterClockwise[0] != 0 ? 1 : 0;
  zigzagTimer = TruncToInt(entered.moveB[0] * 0.5f);
  Aim();
  phaseAux = 0.0f;
  childTurn = 0.0f;
  for (float& turn : volleyTurn) turn = 0.0f;
  TakeSnapshot();
  childRearm = entered.childDelay != 0 ? 1 : 0;
  childCountdown = entered.childDelay;
}
