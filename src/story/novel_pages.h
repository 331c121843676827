// The loaded novel scripts (page sets) and the novel-scene pictures.
// Placeholder until the novel scenes exist: no set is ever loaded.
#pragma once

// Deletes every loaded page set and nulls it.
void ReleaseNovelPageSets();
// Releases every novel-scene texture.
void ReleaseNovelTextures();
