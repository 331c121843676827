// Releasing what the loaders made. Every release skips null slots and leaves
// every slot null, so it can run twice. ReleaseSoundBuffers and
// ReleaseStageResources are placeholders until the resource release exists.
#pragma once

void ReleaseSoundBuffers();
void ReleaseStageResources();
// Every slot of the front-end set (LoadMenuAssets).
void ReleaseTextureSlots();
// The six stage-title pictures (LoadStageTitleTextures).
void ReleaseStageTitleTextures();
