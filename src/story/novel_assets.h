// The story's pictures and the novel-asset load. The load runs on its own
// thread (assets/loader_threads.h) for the scene named by NovelLoadScene: the
// click icon, name plate, text windows, the stage's background pairs and
// stand pictures, and the scripts the coming scenes show. Story pictures are
// always the 32-bit set; the depth goes with each load and ColourDepth is
// never changed.
#pragma once

#include <span>

#include "assets/texture_slots.h"

extern TextureSlot ClickIconTexture;
extern TextureSlot NameWindowTexture;
// Background pair 1..3 of the page: Tile(pair, 1) the left picture (512 px
// wide), Tile(pair, 2) the right one (128 px).
extern TextureGroups<3, 2> NovelBackgroundTextures;

// Releases every story picture that is set (the backgrounds, the stands, the
// text windows, the click icon and the name plate) and nulls its slot.
void ReleaseNovelTextures();

// The picture set that background pair 1..3 of `stage` (1..7) takes for
// `heroine`; 0 leaves the pair as it is.
int NovelBackgroundSet(int stage, int heroine, int pair);
// Whether a load for `scene` takes the pictures (scenes 3, 19, 20 and 21).
bool NovelLoadTakesPictures(int scene);
// The script kinds a load for `scene` on `stage` reads, in order.
std::span<const int> NovelScriptsToLoad(int scene, int stage);

// The load itself, as the thread runs it: the pictures when the scene takes
// them, then the scripts. Each file is read and made under FrameLock.
void LoadNovelAssets(int scene, int stage, int heroine);
