// The picture sets loaded on the main thread: the stage-title pictures of the
// coming stage and the front end's menu pictures and effect sounds.
#pragma once

void LoadStageTitleTextures();
void LoadMenuAssets();
