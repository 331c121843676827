// The Ars Magna in stage play: the request the player raises, the launch that
// serves it (a 64-frame cut-in over a frozen world, then the attack's
// objects), the running sequence that counts the timer down, and the damage
// passes that apply the running attack to the stage's lists once a frame.
//
// The launch is stepped as a state step where the play field's draw follows
// the update (stage/drawn_state_steps.h): the step serves the request,
// counts the cut-in, makes the objects, plays Veskara's reverse opening and
// records what the cut-in shows; LaunchArsMagna, called by the play-field
// draw, draws only those recorded values.
#pragma once

#include <cstdint>

class TaskList;

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

extern int ArsMagnaRequest;       // raised by the player task or a spirit; the world stands while it is set
extern int ArsMagnaTimer;         // frames left of the running Ars Magna (0 none)
extern int ArsMagnaBlastCount;    // meteor and small-sphere bursts this frame
extern int SpiritReleaseRequest;  // Lapis reverse: the spirits run out for a new burst
extern int ArsMagnaCutInSlide;    // 32 at serve, down to 0
extern int ArsMagnaCutInFade;     // 32 at serve, down to 0 after the slide
extern int ArsMagnaOpeningFrame;  // frames since the fade ended (Veskara reverse's opening: 0..50)
extern uint32_t ArsMagnaCutInColour;
// 1 while Veskara reverse's cross boost (+50 reach, +20 angle, +3 recovery)
// is given: from the opening's last frame to the Ars Magna's last frame, so
// only a boost that was given is taken back.
extern int ArsMagnaCrossBoost;
extern int MeteorSpawnTimers[4];  // frames until each meteor spawner fires; Lapis reverse: [0] marks the first frame
extern int MeteorsLeft;           // meteors still to launch

// What the launch's cut-in shows in this frame, recorded by the step.
enum class LaunchPicture : uint8_t { None, Slide, Fade, Opening };
struct ArsMagnaLaunchView {
  LaunchPicture picture = LaunchPicture::None;
  int slide = 0;                  // Slide: the slide counter s (quarters stretched by 32 s px)
  uint32_t colour = 0xFFFFFFFFu;  // Slide and Fade: the quarters' colour
  uint32_t barAlpha = 0;          // Slide and Fade: the edge bars' alpha byte
  int effectFrame = 0;            // Opening: the sweep picture 0..16
  float band[4] = {};             // Opening: left, top, right, bottom of the sweep band
  uint32_t flashColour = 0;       // Opening: the flash over the screen, 0 when none
  float flash[4] = {};            // left, top, right, bottom of the flash
};
extern ArsMagnaLaunchView ArsMagnaLaunchShown;

// One frame of the launch (while the request or the timer is set): serve,
// 32 frames of slide, 32 of fade, then the objects and the request released
// (Veskara reverse first plays its 51-frame opening and boosts the cross).
// Counters hold while paused. A serve empties the black sphere lists, so a
// sphere left over from the last Ars Magna cannot block the new one.
void StepArsMagnaLaunch();
// The cut-in as the step recorded it: the heroine's picture in four quarters,
// the edge bars, Veskara reverse's sweep band and flashes. Draws only.
void LaunchArsMagna(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer);
// The magic overlay of `kind` (1 Thorez correct, 2 Thorez reverse, 3 Veskara
// reverse): two drifting grids of 50 tiles each.
void MakeMagicOverlay(int kind);

// The running Ars Magna's frame in the gameplay frame's first half: the
// heroine's Ars Magna objects, the meteor spawners or the spirits, the end of
// the overlay and of the boost on the last frame; the timer counts down (not
// while paused). With no Ars Magna running it only readies a pending one.
void UpdateArsMagnaSequence();

// The damage passes of the gameplay frame's second half, by heroine and card
// position: the black sphere's wave and the blasts, the sweep, the blasts,
// the spirits' bursts, the dark spiral.
void ApplyArsMagnaDamage(TaskList* enemies);
void ApplyArsMagnaDamageToBosses(TaskList* bosses);
void ApplyArsMagnaToBullets(TaskList* bullets);
// The stage-4 boss battle's formation pass on EBulletTypeAList, in place of its bullet pass.
void ApplyArsMagnaToFourthBossBullets();
