// The per-frame update: input, the case of the current scene, the end-of-update steps.
#pragma once

void UpdateScene();
