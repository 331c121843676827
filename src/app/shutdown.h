// The quit scene and the release of everything start-up made.
#pragma once

// The update of scene 31: saves, releases, enters scene 32 and posts the quit.
void RunQuitScene();

// What the quit scene saves, for a process that is about to end without it
// (its display went away): nothing is released, no loader is waited for.
void SaveBeforeLostDisplay();

// Releases what start-up made; called once, from the quit scene.
void ShutdownGame();
