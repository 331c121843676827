// The two texture releases of the front end and the stage title; the sound and
// stage releases are placeholders that release nothing yet.
#include "assets/release.h"

#include "assets/texture_slots.h"

void ReleaseSoundBuffers() {}
void ReleaseStageResources() {}
void ReleaseTextureSlots() { ReleaseFrontEndTextureSlots(); }
void ReleaseStageTitleTextures() { ReleaseStageTitleTextureSlots(); }
