// The head-up display: the cross-range ring around the ship, the life and
// arcana gauges, the score and high score, the boss life bars
// (overlay/life_bar.h), the stage's slash-object icons and the music title
// (overlay/music_title.h). DrawStgHud draws only; the display's own counters
// (the top row's slide, the arcana pulse, the stage-3 icon glow, the music
// title's clock) are stepped by play through StepHudState
// (stage/drawn_state_steps.h), drawn or not.
#pragma once

#include <cstdint>

namespace platform::gfx {
class Device;
class IndexBuffer;
class VertexBuffer;
}  // namespace platform::gfx

// The growth of the pulsing glow behind the stage-3 slash-object icon: 0 to 8
// in steps of 0.5, then back to 0; runs on from stage to stage.
extern float SlashChainGlow;

// Draws the display, in this order: the ring (while PlayerActive and the cross
// gauge is below 100), the status gauges, the score block, the boss life bars,
// the slash-object icons, the music title.
void DrawStgHud(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                platform::gfx::VertexBuffer* gaugeStrip, platform::gfx::IndexBuffer* gaugeIndices);

// The score block alone: the two icons and the two rows of 13 digits (high
// score above, score below), moved by TopHudSlide.
void DrawScoreBlock(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);

// The digit shown at quad `place` (0..12, left to right) of a number held as
// the two parts `low` (below 1,000,000,000) and `high` (units of
// 1,000,000,000): four digits of the high part, then nine of the low part,
// leading zeros included; each part read as unsigned 32-bit.
int ScoreDigitAt(int32_t low, int32_t high, int place);

// The top row's slide, one frame: while the ship's hit centre is at y 100 or
// less TopHudSlide falls by ClockStep down to -80, otherwise it rises by
// ClockStep back to 0.
void StepTopHudSlide();
// One step of SlashChainGlow: +0.5 while below 8, else back to 0.
void StepSlashChainGlow();
// The display's counters of one play frame: the slide, the arcana pulse
// (while the gauge is full), on stage 3 the icon glow, and the music title's clock.
void StepHudState();

// The stage's slash-object icons (stages 2 to 6; stage 3 has one, with a
// pulsing glow), each a plate with a picture of the stage's boss or special
// objects over it, moved by TopHudSlide.
void DrawSlashObjectIcons(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
