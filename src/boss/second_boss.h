// SecondBoss: the boss of stage 2, three forms (0 to 2), each an enemy run by
// its record's phases through the generic enemy update. On top of the record
// it fires butterfly volleys in colour variants, throws out waves of jewels
// and launches the returning rocket punch (boss/rocket_punch.h), and keeps
// the form's clock and time-out, which the phase flow reads (boss_flow.h).
//
// Its step (this file's Step) runs after the generic update of its list; the
// picture's state (the body's animation, whose punch pose the step's centre
// shift and a returned punch read, the counter blink, the charge start with
// its sound, the letters) moves in StepDrawState, once per update in which the
// gameplay frame ran, and the draw only draws what it left.
#pragma once

#include <cstdint>

#include "boss/boss_base.h"

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

// The body's pictures by animFrame / 10, and the punch pose's.
constexpr int kSecondBossBodyFrameCount = 18;
constexpr int kSecondBossPunchFrameCount = 20;
extern const int8_t SecondBossBodyFrames[kSecondBossBodyFrameCount];
extern const int8_t SecondBossPunchFrames[kSecondBossPunchFrameCount];
// The entry of a frame table for animation counter `counter` (counter / 10),
// the last one for a counter past the table's end, the first below 0.
int SecondBossBodyFrameAt(int counter);
int SecondBossPunchFrameAt(int counter);
// How far the punch pose moves the boss's centre at pose counter `counter`: 0
// on punch picture 1, 14 on picture 2, 33 on every other.
float SecondBossPunchShift(int counter);

// The jewels of one wave: kind 1 gives 0, 1, 2, 2 and kind 2 gives 2, 4, 8, 8
// (Page .. King); 0 for another kind or difficulty.
int JewelWaveCount(int difficulty, int kind);

// What the boss's draw shows, as the drawn-state step left it.
struct SecondBossPicture {
  bool posing = false;      // the punch pose's pictures (else the body's)
  int8_t bodyPicture = 0;   // into the set `posing` picks
  int8_t blinkPicture = 0;  // the body picture the counter blink repeats
  bool blinkLit = false;
  int8_t posePicture = 0;   // the pose picture under the letters
  bool chargeShown = false;  // the current phase charges: the CHARGE letter shows
  int32_t chargeLetter = 65;
  int32_t counterLetter = 65;
};

class SecondBoss : public BossBase {
 public:
  LUME_POOLED_IN(SecondBossList)

  // On `record` (null builds a bare boss that runs nothing), form `form`.
  explicit SecondBoss(Enemy* record = nullptr, int form = 0);

  // The action of the form and enemy phase, then the clock. Always 1.
  int Step();
  // Forms 1 and 2, once: the cut-in, its sound and voice, the defences back.
  void BeginNamedAttack();
  // `kind` 1 or 2: the jewels of a wave on pool copies of template `t` (at
  // the boss), then the next wave's delay from the current phase.
  void SpawnJewelWave(int t, int kind);
  // A rocket punch from slot 8 when it is due this phase frame.
  void LaunchRocketPunch();
  // The volleys of emitters 0 to 3 that are due, every bullet a butterfly;
  // `mode` 0 keeps the variant, 1 moves it on after each repeating volley, 2
  // counts it along a centred fan's sides.
  void FireButterflyEmitters(int mode);
  // One butterfly (and its burst) from slot `slot` of the current phase in `variant`.
  void FireButterfly(int slot, int variant, int mode);

  void StepDrawState();
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int32_t butterflyVariant = 0;  // 0..7, the variant the volleys start from
  int32_t punchPose = 0;         // 1 while the punch pose plays
  int32_t animFrame = 0;         // the picture's counter
  SecondBossPicture shown;

 protected:
  void FireVolleyBullet(int slot, int fanIndex, VolleyPlace place) override;

 private:
  // The wave's countdown, and the wave when it has run out.
  void JewelStep(int t, int kind);
  // Slot 8 due in 120 frames starts the pose; while it plays the centre moves.
  void PunchPoseStep();
  void CountClock();

  bool butterflyPass_ = false;  // the volley pass makes butterflies
  int butterflyMode_ = 0;
  int workingVariant_ = 0;      // the variant the pass carries from bullet to bullet
};

// The variant of the next butterfly of a volley of `spreadKind` at `place`,
// with the pass's working variant `working` (moved on as the pass does) and
// the boss's `base` variant, in `mode`; `randomDraw` is the GameRandom draw
// of the random spreads (3 and 4), unread for the others.
int ButterflyVariantFor(int spreadKind, EnemyTask::VolleyPlace place, int mode, int base, int& working,
                        uint32_t randomDraw);
// Whether a spread kind draws a random variant for every butterfly.
bool ButterflySpreadIsRandom(int spreadKind);

// The drawn-state step of every boss of SecondBossList.
void StepSecondBossDrawStates();
