// The picture sets loaded on the main thread: the stage-title pictures of the
// coming stage and the front end's menu pictures and effect sounds. Slots in
// assets/texture_slots.h; names start with ColourDepth, except the stand
// pictures, which are always the 32-bit ones.
#pragma once

// The four title pictures of StageNumber (1..6; nothing otherwise) and the two
// background pieces. Released by ReleaseStageTitleTextures.
void LoadStageTitleTextures();
// Every front-end picture ("other", "stand", "gadget/adv") and the five menu
// effects ("Normal0.ogg".. into the first battle effect images, and unless
// SoundEffectsOff into effect channels 3..7). Released by ReleaseTextureSlots.
void LoadMenuAssets();
