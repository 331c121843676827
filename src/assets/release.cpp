/*
 * Frees pictures and sound images in nested sets: the stage release runs the heroine release
 * first, then drops its own slots and images. In each release that frees sound images the effect
 * channels are stopped before the images they play from go.
 */
#include "assets/release.h"

#include <cstdint>

#include "assets/sound_images.h"
#include "assets/texture_slots.h"
#include "sound/sound_manager.h"

namespace {
void FreeSoundImages(uint8_t** images, uint32_t* sizes, int count) {
  // Passes the array elements by reference, so each pointer becomes null and its size 0 in the
  // sound manager itself.
  for (int i = 0; i < count; ++i) FreeSoundImage(images[i], sizes[i]);
}

void FreeBattleEffectImages() {
  FreeSoundImages(TheSoundManager.battleEffectImages, TheSoundManager.battleEffectSizes,
                  SoundManager::kBattleEffects);
}
}  // namespace

void ReleaseSoundBuffers() {
  TheSoundManager.StopAll();
  FreeBattleEffectImages();
}

void ReleaseCharacterResources() {
  ReleaseHeroineTextureSlots();
  TheSoundManager.StopAll();
  FreeSoundImages(TheSoundManager.heroineVoiceImages, TheSoundManager.heroineVoiceSizes,
                  SoundManager::kHeroineVoices);
}

void ReleaseStageResources() {
  ReleaseCharacterResources();
  ReleaseStageTextureSlots();
  ReleaseStageTitleTextures();
  TheSoundManager.StopAll();
  FreeSoundImages(TheSoundManager.bossVoiceImages, TheSoundManager.bossVoiceSizes, SoundManager::kBossVoices);
  FreeBattleEffectImages();
}

void ReleaseTextureSlots() { ReleaseFrontEndTextureSlots(); }
void ReleaseStageTitleTextures() { ReleaseStageTitleTextureSlots(); }
