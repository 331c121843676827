// The marks over a charging enemy's body: the red blink of the counter
// phase, the CHARGE and COUNTER letters and the charge aura.
#pragma once

namespace platform::gfx {
class Texture;
}  // namespace platform::gfx

class EnemyPainter;
class EnemyTask;

// The shared effects over the body picture `body`: the counter blink
// (`blinkCount` strips), the charge start with its sound, the CHARGE and
// COUNTER letters and the charge aura, which lies on the turned sprite quad
// itself when `auraOnTurnedQuad` and the enemy's quads turn. The body flashes
// with the COUNTER letter in the CHARGE letter's colour unless
// `whiteCounterBody`; `auraInsetX` pulls the aura in on both sides.
void DrawSharedEnemyEffects(EnemyTask& enemy, EnemyPainter& painter, platform::gfx::Texture* body, int blinkCount,
                            bool auraOnTurnedQuad, bool whiteCounterBody = false, float auraInsetX = 0.0f);
