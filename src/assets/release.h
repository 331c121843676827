// Releasing what the loaders made. Every release skips null slots and leaves
// every slot null, so it can run twice. Placeholder until the loaders exist.
#pragma once

void ReleaseSoundBuffers();
void ReleaseStageResources();
void ReleaseTextureSlots();
void ReleaseStageTitleTextures();
