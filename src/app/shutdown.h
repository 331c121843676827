// The quit scene and the release of everything start-up made.
#pragma once

// The update of scene 31: saves, releases, enters scene 32 and posts the quit.
void RunQuitScene();

// Releases what start-up made; called once, from the quit scene.
void ShutdownGame();
