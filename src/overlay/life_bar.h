// The boss life bar across the bottom of the screen: a frame, a gauge
// segment for every boss form still to come (the current one shortened to
// the durability it has left) and the seconds left of the current form; the
// stage-6 final form and the stage-6 mid-boss have one long gauge instead.
// The whole bar fades while the ship is low on the screen, near it.
#pragma once

#include <cstdint>

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

enum class LifeBarPart : uint8_t {
  Frame,      // BossLifeFrameTexture
  Segment,    // BossLifeGaugeTexture, inset
  LongFrame,  // BossLifeFrameLongTexture
  LongGauge,  // BossLifeGaugeLongTexture, inset
  Time,       // three 16 px digits, the units at x 608, y 428
};

struct LifeBarPiece {
  LifeBarPart part;
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  int seconds = 0;  // Time only
};

inline constexpr int kMaxLifeBarPieces = 12;

// The bars' colour: white, its alpha 1 until the ship's hit centre reaches
// y 280, then falling by 0.005 a pixel to 0 at y 480.
uint32_t BossLifeBarColour();

// What the bars show now, in drawing order: the boss battle's bar (scene 5,
// the first object of the stage's boss list; on stage 6 only while no boss
// defeat runs), then on stage 6 in every scene the mid-boss's while BossList
// holds one. Returns the number of pieces written.
int BossLifeBarPieces(LifeBarPiece* out, int capacity);

// Draws the pieces in the bars' colour.
void DrawBossLifeBars(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
