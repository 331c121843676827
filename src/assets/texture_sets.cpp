// Placeholder until the asset sets exist: nothing is loaded.
#include "assets/texture_sets.h"

void LoadStageTitleTextures() {}
void LoadMenuAssets() {}
