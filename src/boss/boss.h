// Boss: the stage-1 boss (forms 0 to 2) and the stage-6 mid-boss (one form,
// built as form 2). It runs its record's enemy phases as a fixed cycle of
// actions in place of the generic enemy update: the base pattern (phase 0),
// a pause before a choice (4), a rush at the heroine that turns into a charge
// (1 and 2), a sword stand (3), the stun after a counter (6) and the entrance
// or named-attack walk (5). Forms 1 and 2 also call pillar strikes (LMD) down
// on the heroine. The boss flow ends its forms (boss_flow.h).
//
// The steps live in boss.cpp, the named-attack walk in named_attack.cpp, the
// picture and the state its animation moves (the end of the sword swing, the
// charge start with its sounds, the letters) in boss_draw.cpp.
#pragma once

#include <cstdint>

#include "boss/boss_base.h"

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

// What the boss's draw shows, as the drawn-state step left it.
struct BossPicture {
  int8_t bodyFrame = 0;         // 0..2 of the set the action picks
  bool blinkLit = false;        // the red blink of the stun shows
  bool auraShown = false;       // the charge aura shows (a charge phase)
  int8_t auraPicture = 0;       // its picture before the step moved it on
  int8_t auraPictureAfter = 0;  // and after, for the aura over the CHARGE letter's start
  int32_t chargeLetter = 65;    // the CHARGE letter's frame (above 64 none)
  int32_t counterLetter = 65;   // the COUNTER letter's frame (above 64 none)
};

class Boss : public BossBase {
 public:
  LUME_POOLED_IN(BossList)

  // Actions, which pick the body's picture set.
  enum Action : int8_t { kBase = 0, kStand = 1, kRushing = 2, kSwing = 3 };

  // On `record` (null builds a bare boss that runs nothing), form `form`: it
  // starts in enemy phase 5 (form 0's entrance leads into phase 0).
  explicit Boss(Enemy* record = nullptr, int form = 0);

  // One frame: nothing while a cut-in runs; the trail, the counter, the end of
  // the base pattern, the action of the enemy phase and form, the time limit.
  // Always 1 (a boss never leaves its list by its step).
  int Step();

  // The named-attack walk of forms 1 and 2 (enemy phase 5, every frame): to
  // the nearer side at its own height, immune, then the cut-in, its sound and
  // voice, the defences back, and the base pattern.
  void BeginNamedAttack();
  // Phase 4: the record's motion until 180 frames have passed (on stage 6 at
  // once), then a rush (phase 1 or 2, by GameRandom) or a sword stand, in turn.
  void ChooseAction();
  // Phases 1 and 2: the rush at the heroine, weaving, a charge once it moves
  // forward, a bounce at the field's edge and the run back to the nearer side.
  void Rush();
  // Phase 3: the swing at slot 8's fire frame; done once slot 8 is spent and the swing is over.
  void SwordStand();
  // Phase 6: 120 frames stunned, then the walk to the side it faces.
  void CounterStun();
  // Back to the base pattern.
  void NextAction();
  // Form 1: one pillar strike at the heroine every lmdInterval frames.
  void StrikeSingle();
  // Form 2 and the mid-boss: the strikes of the stage's and difficulty's pattern.
  void StrikePattern();

  // Enters enemy phase `p` from here: the slots of the phase left restored,
  // the phase clock at 0, the motion starting here, aimed, the slots saved.
  void EnterPhase(int p);

  // The state the boss's picture moves on (see boss_draw.cpp), once per update
  // in which the gameplay frame ran.
  void StepDrawState();
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int8_t animCounter = 0;
  int8_t lastDrawnPhase = 0;
  int8_t action = kBase;
  int32_t actionFrame = 0;  // frames of the current action; 0 on its first
  int32_t lmdCounter = 0;   // frames since the last pillar strike
  int32_t lmdInterval = 250;
  float savedRushSpeed = 0;       // a negative rush speed while the run back uses 1.0
  int32_t rushSpeedReplaced = 0;  // the run back holds savedRushSpeed's place
  int32_t charging = 0;           // the current rush has turned into a charge
  int32_t standNext = 0;          // the next choice is a sword stand
  int32_t stunWalking = 0;        // the stun's walk to the side has begun
  int32_t arrived = 0;            // form 0 has finished its entrance
  BossPicture shown;

 private:
  // The slots of the current phase back as they were entered, the emitter angles 0.
  void RestoreSlots();
  // The current phase's shot counts and fire frames as its entry state.
  void SaveSlots();
  // The phase set, its clock at 0 and the motion's start at the boss.
  void StartPhase(int p);
  void AdvancePhaseClock();
  // The boss at the start plus `d` along the aim (the walks and the run back).
  void MoveAlongAim(float d);
  // A pillar strike at (x, y); none when LMDList is full.
  void PlaceStrike(float x, float y);
};

// The drawn-state step of every boss of BossList.
void StepBossDrawStates();

// The spread of the form-2 pillar pattern: 200 px at full durability, falling
// toward 50 as the durability falls; 200 for a start durability of 0 or less,
// which the formula would divide by.
constexpr float kFullStrikeSpread = 200.0f;
float StrikeSpread(float durability, int startDurability);
