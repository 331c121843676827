// The three loads that run on threads of their own while the transition and
// menu scenes go on: the stage textures, the novel assets and the card
// pictures. Each done flag is written only under FrameLock; a starter clears
// its flag before the thread exists, and the thread sets it as its last act.
#pragma once

extern int StgLoaded;       // the stage textures are in
extern int NovelLoaded;     // the novel pictures and the scripts of NovelLoadScene are in
extern int ArcanaLoaded;    // the card pictures are in (the update also uses it as a latch)
extern int NovelLoadScene;  // which scripts and pictures the novel-asset thread reads: 3, 10, 19 or 21

// Each clears its done flag, waits for the previous run of the same load to
// end, and starts the load on a new thread.
void StartStgTextureThread();
void StartNovelAssetThread();
void StartArcanaTextureThread();

// Waits for every load that is still running (shutdown). A caller holding
// FrameLock lets go of it while it waits, since each load step needs it.
void JoinLoaderThreads();
