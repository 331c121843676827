// The boss cut-in of a named attack: the boss's portrait zooming in to rest
// with two larger ghost copies while dark bars fade in at the screen's edges
// and the attack's names slide in; then the names glow, the portrait darkens
// to transparent black and the names fade. Its clock is stepped by play
// (StepBossCutIn, overlay_state.h); the draw shows what the step recorded.
#pragma once

struct AttackNameEntry;

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

// The picture set the portrait comes from (BossCutInSet): the stage's own;
// in the final battle (stage 6, scene 5) the final form's while the last
// object of SixthBossList is in form 3, else the sixth boss's.
int CutInPictureSet();

// The names shown: the entry of the stage and the form of the first object
// of the stage's boss list (none without one); on stage 6 before StageFrame
// 10000 the mid-boss's, from 10000 that of the first SixthBoss's form 1 to 3.
const AttackNameEntry* CutInNames();

// One frame of the cut-in as OverlayShown holds it: the portrait, the bars
// (and on stage 4 the twins' columns), then the names. Nothing while no
// frame is recorded.
void DrawBossCutIn(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
