// Releasing what the loaders made: the shooting part's set with its sounds, its
// heroine part, the front-end set and the effect sounds. Every release skips
// null slots and leaves every slot and sound image null, so running one twice
// does nothing the second time. Main thread only, under FrameLock, while no
// loader fills the same slots (callers join or wait for the done flag first).
// Music (channel 0) and the page turn (channel 39) are never touched.
#pragma once

// The effect channels 1..38 stopped, then the 36 battle effect images freed
// (the first five are the front end's menu effects).
void ReleaseSoundBuffers();
// The heroine's pictures, the effect channels stopped, the 47 heroine voice
// images freed.
void ReleaseCharacterResources();
// ReleaseCharacterResources, then the stage's pictures and those every stage
// shares (with the continue digits and the stage-start logo), the stage-title
// pictures, the effect channels stopped, the 29 boss voice and the 36 battle
// effect images freed.
void ReleaseStageResources();
// Every slot of the front-end set (LoadMenuAssets).
void ReleaseTextureSlots();
// The six stage-title pictures (LoadStageTitleTextures).
void ReleaseStageTitleTextures();
