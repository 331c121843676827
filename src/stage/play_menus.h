// The in-play menus, acting on the confirm button while play stands still:
// the pause menu (return, retry, quit), the continue menu over the fallen
// heroine while continues are left (continue, retry, save the replay, end)
// and the game-over menu when none are left (retry, end, quit the program).
// The key handlers move SceneCursor; the overlays draw the menus.
#pragma once

// The pause button (scenes 3 and 5, right after the input): pauses or resumes
// while the heroine is in control and the pause fade has settled. A pause
// keeps ClockStep and a resume gives it back.
void TogglePause();

// While paused: the shake stops, the world stands, and the confirmed entry acts.
void UpdatePauseMenu();

// The continue and game-over menus over the fallen heroine (every play update).
void UpdateContinueMenu();

// A playback whose stage data differs from the recorded run's (a stage set up
// with other enemy data would play another run): the message, then back to
// the replay select as the pause menu's quit goes. Nothing otherwise.
// Returns whether it ended the playback.
bool EndPlaybackOfOtherStageData();
