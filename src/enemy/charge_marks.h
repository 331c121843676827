// The marks over a charging enemy's or boss's body: the red blink of the
// counter phase, the CHARGE and COUNTER letters, the charge aura and the
// blue after-images of a charge. The clocks behind them run by one rule for
// every class (the charge_marks:: steps); the classes differ only in where
// and over what they draw them.
#pragma once

#include <cstdint>

namespace platform::gfx {
class Texture;
}  // namespace platform::gfx

class EnemyPainter;
class EnemyTask;

namespace charge_marks {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlinkRed = 0xFFFF0000u;
// The counter phase blinks 10 frames lit and 10 dark.
constexpr int kBlinkFrames = 10;
// The aura's 8 pictures, 5 frames each.
constexpr int kAuraFrames = 40;
constexpr int kAuraFramesEach = 5;
// A letter grows 25 px a frame to frame 5, then stands at 128 px fading to
// frame 64; after that it is gone (and its clock holds).
constexpr int kLetterGrow = 5;
constexpr int kLetterEnd = 64;

// One frame of the counter blink (`counterBlink` counts -10..9 by
// ClockStep); whether the blink is lit on this frame.
bool StepBlink(int32_t& counterBlink);

// The aura picture `drawFrame` shows, then one frame of its clock while
// `running` (0..39 by ClockStep).
int StepAura(int8_t& drawFrame, bool running);
// The aura picture of clock frame `drawFrame`.
constexpr int AuraPicture(int drawFrame) { return drawFrame / kAuraFramesEach; }

// One frame of the letters' clocks: the CHARGE letter's holds once over, the
// COUNTER letter's stops at kLetterEnd + 1.
void StepLetters(int32_t& chargeFlash, int32_t& counterFlash);

// Whether a letter `n` frames old is growing (its body flashes with it).
constexpr bool LetterGrowing(int n) { return n <= kLetterGrow; }
// The colour of a fading letter `n` frames old: alpha stays, red, green and
// blue fall by 4 a frame.
uint32_t LetterFade(int n);
// The letter `n` frames after its start, centred on (cx, cy): growing,
// then fading; nothing after kLetterEnd.
void DrawLetter(EnemyPainter& painter, platform::gfx::Texture* letter, int n, float cx, float cy);

// The blue of after-image `k` (0 the newest), fading by a tenth an image.
uint32_t AfterImageColour(int k);

}  // namespace charge_marks

// The shared effects over the body picture `body`: the counter blink
// (`blinkCount` strips), the charge start with its sound, the CHARGE and
// COUNTER letters and the charge aura, which lies on the turned sprite quad
// itself when `auraOnTurnedQuad` and the enemy's quads turn. The body flashes
// with the COUNTER letter in the CHARGE letter's colour unless
// `whiteCounterBody`; `auraInsetX` pulls the aura in on both sides.
void DrawSharedEnemyEffects(EnemyTask& enemy, EnemyPainter& painter, platform::gfx::Texture* body, int blinkCount,
                            bool auraOnTurnedQuad, bool whiteCounterBody = false, float auraInsetX = 0.0f);
