// The three loads that run on threads of their own while the transition and
// menu scenes go on: the stage textures, the novel assets and the card
// pictures. Each done flag is written only under FrameLock; a starter clears
// its flag before the thread exists, and the thread sets it as its last act.
//
// A loader reads and decodes without FrameLock and takes it around each
// texture creation and each change of a slot, flag or sound image
// (texture_loader.h), so its steps run between frames; FrameLock serves its
// waiters in turn, so the main thread cannot take it straight back at the
// start of the next frame. Each thread reads the packs through archives of its
// own (closed when its load ends) and builds glyphs with its own font
// (GlyphFontForThisThread). The threads are joinable: shutdown joins them
// before it releases anything they fill or read.
#pragma once

extern int StgLoaded;       // the stage textures are in
extern int NovelLoaded;     // the novel pictures and the scripts of NovelLoadScene are in
extern int ArcanaLoaded;    // the card pictures are in (the update also uses it as a latch)
extern int NovelLoadScene;  // which scripts and pictures the novel-asset thread reads: 3, 10, 19 or 21

// Each clears its done flag, waits for the previous run of the same load to
// end, and starts the load on a new thread. The stage load is LoadStgTextures,
// the novel load LoadNovelAssets (for NovelLoadScene, StageNumber and the
// heroine as they stand when it starts), the card load the completed cards' pictures.
void StartStgTextureThread();
void StartNovelAssetThread();
// The card load: for each card 0..55, the picture of a completed card into
// ArcanaCardTextures, an empty slot for any other (the completion test and the
// slot's change each in a FrameLock step, the read between them without it).
void StartArcanaTextureThread();

// Waits for the card load, if one runs (leaving the gallery releases what it fills).
void JoinArcanaTextureThread();
// True from the start of a card load until its last act; the gallery does not
// draw the card pictures meanwhile (at effect level 3 no transition waits for them).
bool ArcanaTexturesLoading();

// Waits for every load that is still running (shutdown). A caller holding
// FrameLock lets go of it while it waits, since each load step needs it, and
// holds it again as deeply as before when the wait ends.
void JoinLoaderThreads();

// True while a load has been started and its thread not yet joined (it may
// have finished its work already).
bool LoaderThreadsPending();
