// FourthBoss: the stage-4 boss. Forms 0 to 2 are two objects each, a main
// body (record type 8) and a translucent twin (type 9) whose damage the boss
// flow hands on to the main body; form 3 is one main body that releases six
// fading clones (type 9). Every object moves by its own record, as every
// enemy does, but fires only from its step, where the class adds what the
// record cannot say: formations that re-steer the boss's bullets in flight
// (a muzzle orbiting the main body, waves that re-aim the live bullets, a
// convergence on the screen's centre, a swirl around it and a drift to the
// heroine's side), hand-offs in which one body ends the other's enemy phase,
// the clones and their fade, and the form's clock.
//
// The twin and the clones take the first object of FourthBossList for the
// main body; the main body takes the second for the twin (forms 0 to 2). The
// boss flow keeps that order (it builds the new main body before the new twin).
//
// Construction, the step and its one-object actions live in fourth_boss.cpp,
// the bullet formations in fourth_boss_formations.cpp, the picture and the
// state its animation moves in fourth_boss_draw.cpp; the form chain and the
// defeat are the boss flow's (boss_flow.cpp).
#pragma once

#include <cstdint>

#include "boss/boss_base.h"

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

class EnemyBullet;

// Growth a step of the form-1 muzzle orbit's radii and of the twin's spiral;
// every main body's construction takes it from its record.
extern float FourthBossGrowth;

// The fixed headings (degrees) of clone k (1..6): enemy phase 0, then enemy
// phase 1 (the first plus 210, modulo 360).
struct CloneHeadings {
  float first;
  float second;
};
constexpr CloneHeadings FourthBossCloneHeadings[7] = {
    {0, 0}, {270, 120}, {150, 0}, {30, 240}, {90, 300}, {330, 180}, {210, 60},
};
constexpr int kFourthBossClones = 6;

// The record types that tell the roles.
constexpr int8_t kFourthBossMain = 8;
constexpr int8_t kFourthBossTwin = 9;  // the twin of forms 0 to 2, a clone in form 3

// What the draw shows, as the drawn-state step left it.
struct FourthBossPicture {
  int8_t bodyFrame = 0;         // 0..2
  bool blinkLit = false;        // the red blink of the stun shows
  bool auraShown = false;       // the charge aura shows (a charge phase)
  int8_t auraPicture = 0;       // 0..7
  bool chargeShown = false;     // the CHARGE letter may show (a charge phase)
  int32_t chargeLetter = 65;    // the CHARGE letter's frame (above 64 none)
  int32_t counterLetter = 65;   // the COUNTER letter's frame (above 64 none)
};

class FourthBoss : public BossBase {
 public:
  LUME_POOLED_IN(FourthBossList)

  // On `record` (null builds a bare object that runs nothing), form `form`
  // (0..3), role `kind` (8 main body, 9 twin or clone; written into the
  // record's type) and clone index 1..6 (0 for a body). Takes out of the
  // record the values the class gives a meaning of its own, holds the
  // defences of a form waiting for its named attack at 9999, and starts a
  // clone at the main body with its two headings.
  explicit FourthBoss(Enemy* record = nullptr, int form = 0, int kind = kFourthBossMain, int cloneIndex = 0);

  // One frame after the generic update: the action of the role, form and
  // enemy phase, then (main body) the clock. 0 when a clone has faded out.
  int Step();

  // The named attack, once a form: the cut-in, its sound, the form's voice
  // (1, 2, 3 in forms 1 to 3), the defences back (the twin's too below form 3).
  void BeginNamedAttack();

  // Ends enemy phase `p`: the phase clock at the phase's elapsed-frames limit.
  void EndPhase(int p);
  // Whether the object's record is a copy in EnemyRecordPool (a clone's).
  bool OwnsPoolRecord() const;
  // A clone's pool record back to the pool (nothing for a body).
  void ReleasePoolRecord();

  // The one-object actions of the step.
  void FireMuzzles();            // EnemyTask::FireEmitters, muzzles relative to the object
  void ReleaseClones();          // form 3's main body: six clones on copies of template 12
  int Fade();                    // a clone's fade; 0 once it is gone
  void EdgeRestart();            // form 0's twin turns back from the screen's edge
  void TwinSpiral();             // form 1's twin widens its curve; its end ends the main body's phase 3
  void CountClock();             // the main body's clock and time-out

  // The bullet formations (fourth_boss_formations.cpp).
  void OrbitMuzzle(int e);       // form 1, enemy phases 1 and 2
  void Converge();               // form 1, enemy phase 4
  void WavePhaseOne(bool twin);  // form 2, enemy phase 1
  void WavePhaseThree(bool twin);  // form 2, enemy phase 3
  void Swirl();                  // form 3, enemy phase 3
  void Drift();                  // form 3, enemy phase 4

  // The state the picture moves on (fourth_boss_draw.cpp), once per update
  // in which the gameplay frame ran.
  void StepDrawState();
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int32_t animFrame = 0;
  int32_t counterClockwise = 0;  // turning sense of the next convergence or swirl
  int8_t waveCounter = 0;        // form 2: waves to come before a spent slot ends the phase
  float waveMovePA = 0;          // form 2: the live bullets' motion value at each wave of phase 1
  float waveMovePB = 0;          // and of phase 3
  float swirlSpeed = 0;          // form 3
  float driftSpeed = 0;          // form 3, px a frame
  float driftDirection[2] = {};  // form 3: unit vector toward the heroine's side
  int32_t voicePending = 0;      // form 0's twin: a voice is due in enemy phase 2
  FourthBossPicture shown;

 private:
  void MainStep();
  int TwinStep();
};

// The first and second objects of FourthBossList (the main body and, in
// forms 0 to 2, the twin); null when there is none.
FourthBoss* FourthBossMainBody();
FourthBoss* FourthBossTwin();

// Boss voice `first` + (an EffectRandom draw & `mask`) at priority 2; the
// draw is made whether or not the voice can be asked for.
void RequestFourthBossVoice(int first, uint32_t mask);

// The drawn-state step of every object of FourthBossList.
void StepFourthBossDrawStates();

// Stage 0 of `bullet` when the bullet has one (a split's child may hold only stage 1).
BulletStage* FirstStageOf(EnemyBullet& bullet);
