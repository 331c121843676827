// Placeholder: nothing is loaded yet, so there is nothing to release.
#include "assets/release.h"

void ReleaseSoundBuffers() {}
void ReleaseStageResources() {}
void ReleaseTextureSlots() {}
void ReleaseStageTitleTextures() {}
