// The game state that the play field's draw advanced as it drew, stepped here
// instead, once per play update at the point of the frame where the draw runs
// (after the update), whether or not the frame is then drawn: a minimised
// window, a lost device or a headless run plays exactly as a drawn frame.
// The draws only read what these steps leave.
//
// They run at the end of the play scene's case, just before the update's own
// end (input clean-up, score step, sound requests), none of which touches what
// they read; a sound they ask for is served in the same frame, not the next.
// While the window is in the background nothing updates and now nothing of
// this counts either (the draw used to go on counting there).
//
// Order, the draw's: on stages 3 and 6 the warps' picture counters, the
// heroine (the fall of the downed ship, Lapis's spirit
// guard flash), on stage 2 the eyes, on stage 5 the water's splashes, on
// stages 1 and 6 the bosses of BossList (their animation, which ends a sword
// swing, and a charge's start with its sounds), on stage 4 the objects of
// FourthBossList (the same: their animation, blink, aura and letters and a
// charge's start with its sound and form 0's voice), on stage 5 the fifth boss
// (its animation, letters and charge sound, the eclipse's size and fade and
// the eclipse form's end), the point items' size step, for Lapis reverse her
// spirits' colours (not while paused), the head-up
// display's counters (the top row's slide, the arcana pulse, the stage-3 icon
// glow, the music title's clock), the hit marker, the REPLAY label's pulse
// (during a playback), the Ars Magna launch (while its request or timer is
// set: the serve, the cut-in's counters, the attack's objects, Veskara
// reverse's opening and what the cut-in shows), the boss cut-in (its picture
// cleared while CutInTimer is 0), the pause menu (the shake stops), the menus
// over the fallen heroine and the replay save dialog (once the ship's y is 500
// or more), then in scenes 3, 5 and 6 the stage-start overlay (the white
// flash, the title logo).
//
// The steps that change play (the stage-2 eye's laser state, the bosses'
// animation, the point items' size and rank fade, the Ars Magna launch) run
// only in an update that ran the gameplay frame: a replay records no paused
// frame, so a pause must not move play. The overlays keep their own pause
// rules (a paused frame repeats its picture).
//
// Scene 28, the end-of-run menu, is drawn over the screen of the run's end
// and steps its own clocks here as well (StepGameOverScene, and the save
// dialog over it).
#pragma once

// The steps above; nothing outside the play scenes 3, 4, 5, 6 and 30 and scene 28.
void RunDrawnStateSteps();

// The heroine's part, PlayerTask::StepDrawState of every task of
// PlayerTaskList: her animations by DrawClockStep; while she is down the ship
// falls by downFrames x 0.05 px (downFrames counts up to 1000), also while
// paused; the spirit guard counts down by DrawClockStep.
void StepPlayerDrawState();
