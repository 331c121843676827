// The FourthBoss's bullet formations: the steps that re-steer bullets already
// in flight. A bullet is the boss's own when its stage 0 carries the object's
// task id, and white when stage 0's colour is 0xFFFFFFFF; a bullet without a
// stage 0 (a split's child made from stage 1) is neither.
//
// The convergence and the end of form 2's phase 3 move a bullet's age onto
// its stage-1 change frame: the pattern bullet's update compares the two
// before it moves, so the bullet changes at its next (or second) update.
#include <cmath>

#include "boss/boss_services.h"
#include "boss/fourth_boss.h"
#include "enemy/enemy_angles.h"
#include "enemy/enemy_bullet.h"
#include "math/angle_tables.h"
#include "math/random.h"
#include "player/player_record.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace {
constexpr int32_t kWhite = static_cast<int32_t>(0xFFFFFFFFu);
constexpr float kCentreX = 320.0f;
constexpr float kCentreY = 240.0f;
constexpr float kHighLane = 60.0f;
constexpr float kLowLane = 420.0f;
constexpr float kSwirlHeading = 45.0f;
constexpr int kSwirlVoices = 26;  // 26..27
// The drift's bullets count as on screen within this box.
constexpr float kDriftLeft = -40.0f, kDriftRight = 680.0f, kDriftTop = -40.0f, kDriftBottom = 520.0f;

template <typename Visit>
void ForEachBullet(TaskList* list, Visit visit) {
  if (list == nullptr) return;
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    visit(*static_cast<EnemyBullet*>(task));
  }
}

bool White(const BulletStage* s) { return s != nullptr && s->colour == kWhite; }
bool Own(const BulletStage* s, int32_t id) { return s != nullptr && s->ownerId == id; }

// Slot 0 of the current phase is spent: the wave is over.
bool WaveSpent(FourthBoss& boss) { return boss.Slot(0).shotsLeft == 0; }

// The next wave: slot 0's shots as the phase began, due on this phase frame.
void RefillWave(FourthBoss& boss) {
  BulletSlot& slot = boss.Slot(0);
  slot.shotsLeft = boss.savedShots[0];
  slot.fireFrame += 1;
}

bool LastStepOf(const FourthBoss& boss, const EnemyPhase& ph) {
  return ph.changeCondition == 1 && boss.phaseFrame == TruncToInt(ph.changeValue);
}
}  // namespace

BulletStage* FirstStageOf(EnemyBullet& bullet) { return bullet.stages[0].present ? &bullet.stages[0] : nullptr; }

void FourthBoss::OrbitMuzzle(int e) {
  BulletSlot& slot = record->slots[e][0];
  // The radii grow on every step (frozen ones too), so each volley comes from a wider orbit.
  slot.moveA[0] += FourthBossGrowth;
  slot.moveB[0] += FourthBossGrowth;
  if (slot.fireFrame == phaseFrame) {
    // The orbit's angle in one remainder step: a huge or negative product stays in the table.
    const int i = WrapAngleIndex(slot.speedLimit * phaseTime);
    const float t = slot.moveA[0] * CosTable[i];
    float u = slot.moveB[0] * SinTable[i];
    if (counterClockwise == 0) u = -u;
    const int a = WrapAngleIndex(slot.targetX * 10.0f);
    slot.originX = CosTable[a] * t;
    slot.originY = SinTable[a] * u;
    FireMuzzles();
  }
  const EnemyPhase& ph = record->phases[e];
  if (!(ph.changeCondition == 1 && phaseFrame + 1 == TruncToInt(ph.changeValue))) return;
  // The phase's last step: the orbit folds up for the next visit.
  slot.originX = 0.0f;
  slot.originY = 0.0f;
  slot.moveA[0] = 0.0f;
  slot.moveB[0] = 0.0f;
  if (e != 2) return;
  // The hand-off: the waiting twin leaves its phase 1 for a curve that widens from radius 0.
  FourthBoss* twin = FourthBossTwin();
  if (twin == nullptr || twin == this || twin->record == nullptr || twin->phase != 1) return;
  twin->EndPhase(1);
  const int n = twin->record->phases[1].nextPhase;
  if (n < 0 || n >= kEnemyPhases) return;
  EnemyPhase& curve = twin->record->phases[n];
  curve.moveA[0] = 0.0f;
  curve.moveB[0] = 0.0f;
  curve.counterClockwise[0] = counterClockwise;
  curve.moveP[0] = 1800.0f;
}

void FourthBoss::Converge() {
  const int32_t id = taskId;
  ForEachBullet(EBulletTypeAList, [id](EnemyBullet& b) {
    if (!Own(FirstStageOf(b), id)) return;
    BulletStage& next = b.stages[1];
    next.targetMode = 0;
    next.targetX = kCentreX;
    next.targetY = kCentreY;
    b.motionTime = static_cast<float>(next.changeFrame);
    b.age = next.changeFrame;
  });
  ForEachBullet(EBulletTypeEList, [id](EnemyBullet& b) {
    if (!Own(FirstStageOf(b), id)) return;
    BulletStage& next = b.stages[1];
    // Away from the centre, along the line through the bullet.
    next.targetMode = 1;
    next.targetX = std::atan2(b.y - kCentreY, b.x - kCentreX) * kEnemyDegreesPerRadian;
    b.motionTime = static_cast<float>(next.changeFrame);
    b.age = next.changeFrame;
  });
  counterClockwise = 1 - counterClockwise;
}

void FourthBoss::WavePhaseOne(bool twin) {
  const int e = PhaseIndex();
  // A broken formation spends every wave at once: the phase runs out within a few steps.
  if (FourthBossFormation == 0) record->slots[1][0].shotsLeft = 0;
  if (!twin) BeginNamedAttack();
  if (WaveSpent(*this)) {
    if (waveCounter == 0) {
      EndPhase(e);
      float& lane = record->phases[2].targetY;
      if (!twin) {
        lane = (GameRandom.Next() & 1u) != 0 ? kHighLane : kLowLane;
      } else {
        // The twin takes the other lane from the main body's.
        const FourthBoss* main = FourthBossMainBody();
        const bool mainHigh = main != nullptr && main != this && main->record != nullptr &&
                              main->record->phases[2].targetY == kHighLane;
        lane = mainHigh ? kLowLane : kHighLane;
      }
    }
    waveCounter = static_cast<int8_t>(waveCounter - 1);
    const int32_t id = taskId;
    const float moveP = waveMovePA;
    ForEachBullet(EBulletTypeAList, [&](EnemyBullet& b) {
      BulletStage* s = FirstStageOf(b);
      if (Own(s, id) && (twin || White(s))) s->moveP[1] = moveP;
    });
    RefillWave(*this);
  }
  FireMuzzles();
  if (LastStepOf(*this, CurrentPhase())) {
    waveCounter = 2;
    record->slots[1][0].moveP[1] = 0.0f;
  }
}

void FourthBoss::WavePhaseThree(bool twin) {
  const int e = PhaseIndex();
  if (WaveSpent(*this)) {
    const int32_t id = taskId;
    const float moveP = waveMovePB;
    ForEachBullet(EBulletTypeBList, [&](EnemyBullet& b) {
      BulletStage* s = FirstStageOf(b);
      if (Own(s, id) && White(s)) s->moveP[1] = moveP;
    });
    RefillWave(*this);
    if (waveCounter == 0) {
      EndPhase(e);
      // The main body turns every such bullet on screen into its stage 1 at its second update.
      if (!twin) ForEachBullet(EBulletTypeBList, [](EnemyBullet& b) { b.stages[1].changeFrame = b.age + 1; });
    }
    waveCounter = static_cast<int8_t>(waveCounter - 1);
  }
  FireMuzzles();
  if (LastStepOf(*this, CurrentPhase())) {
    waveCounter = 0;
    record->slots[3][0].moveP[1] = 0.0f;
    if (!twin) FourthBossFormation = 1;
  }
}

void FourthBoss::Swirl() {
  const int ccw = counterClockwise;
  const float speed = -swirlSpeed;
  const float sense = ccw == 1 ? 10.0f : -10.0f;
  ForEachBullet(EBulletTypeAList, [&](EnemyBullet& b) {
    BulletStage* s = FirstStageOf(b);
    if (!White(s)) return;
    s->counterClockwise[0] = ccw;
    s->speed = speed;
    const float dx = kCentreX - b.x;
    const float dy = kCentreY - b.y;
    const float r = std::sqrt(dx * dx + dy * dy) / CosTable[450];
    s->moveA[0] = r;
    s->moveB[0] = r;
    // The angle by atan2 of the offset itself: a bullet on the centre has radius 0 and angle 0, not 0 / 0.
    float start = std::atan2(dy, dx) * kEnemyDegreesPerRadian * sense - 1800.0f;
    // atan2 lies within half a turn, so one turn brings the start into range.
    if (start < 0.0f) start += 3600.0f;
    s->moveP[0] = start;
    s->originX = b.x;
    s->originY = b.y;
    s->moveKind[0] = 0;
    s->targetMode = 1;
    s->targetX = kSwirlHeading;
    b.age = 0;
    b.motionTime = 0.0f;
    b.InitHeading();
  });
  RequestFourthBossVoice(kSwirlVoices, 1u);
  counterClockwise = 1 - ccw;
}

void FourthBoss::Drift() {
  if (phaseFrame == 1) {
    const float dx = ThePlayer.position->x - kCentreX;
    const float dy = ThePlayer.position->y - kCentreY;
    const float d = std::sqrt(dx * dx + dy * dy);
    // A heroine on the centre gives no side to drift to.
    driftDirection[0] = d > 0.0f ? dx / d : 0.0f;
    driftDirection[1] = d > 0.0f ? dy / d : 0.0f;
  }
  const float stepX = driftDirection[0] * driftSpeed;
  const float stepY = driftDirection[1] * driftSpeed;
  bool onScreen = false;
  ForEachBullet(EBulletTypeAList, [&](EnemyBullet& b) {
    BulletStage* s = FirstStageOf(b);
    if (!White(s)) return;
    s->originX += stepX;
    s->originY += stepY;
    onScreen = onScreen || (b.x >= kDriftLeft && b.x <= kDriftRight && b.y >= kDriftTop && b.y <= kDriftBottom);
  });
  if (onScreen) return;
  // The formation has left: it goes without items, with every crystal.
  if (EBulletTypeAList != nullptr) {
    TaskListCursor cursor(EBulletTypeAList);
    while (cursor.HasNext()) {
      if (White(FirstStageOf(*static_cast<EnemyBullet*>(cursor.Advance())))) cursor.EraseCurrent();
    }
  }
  if (EnemyTypeEList != nullptr) {
    for (Task* task = EnemyTypeEList->First(); task != nullptr; task = EnemyTypeEList->After(task)) {
      auto* crystal = static_cast<EnemyTask*>(task);
      if (crystal->record != nullptr) crystal->record->durability = 0.0f;
    }
  }
  EndPhase(PhaseIndex());
}
