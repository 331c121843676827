// Placeholder until the Ars Magna attacks exist: the request and timer that
// stage play waits on, the launch's counters run as a state step, the
// sequence that counts the timer down, and the damage passes (which deal no
// damage here). No Ars Magna object is made and nothing is drawn.
#pragma once

#include <cstdint>

class TaskList;

extern int ArsMagnaRequest;       // raised by the player task; the world stands while it is set
extern int ArsMagnaTimer;         // frames left of the running Ars Magna
extern int ArsMagnaBlastCount;    // meteor and sphere bursts this frame
extern int SpiritReleaseRequest;  // Lapis reverse: release the spirits
extern int ArsMagnaCutInSlide;    // 32 at serve, down to 0
extern int ArsMagnaCutInFade;     // 32 at serve, down to 0 after the slide
extern int ArsMagnaOpeningFrame;  // frames since the fade ended (Veskara reverse's opening: 0..50)
extern uint32_t ArsMagnaCutInColour;

// One frame of the launch, at the point of the frame where the play field
// draws it (while the request or the timer is set): serve, 32 frames of
// slide, 32 of fade, then the request is released (Veskara reverse first
// plays its 51-frame opening and boosts the cross). Counters hold while paused.
void StepArsMagnaLaunch();

// The running Ars Magna's frame in the gameplay frame's first half: the
// timer counts down (not while paused); its last frame undoes the Veskara
// reverse boost and gives Thorez's correct half-speed world its full step back.
void UpdateArsMagnaSequence();

// The damage passes of the gameplay frame's second half.
void ApplyArsMagnaDamage(TaskList* enemies);
void ApplyArsMagnaToBoss(TaskList* bosses);
void ApplyArsMagnaToBullets(TaskList* bullets);
// The stage-4 boss battle's formation pass, in place of the EBulletTypeA pass.
void ApplyArsMagnaToFourthBossBullets();
