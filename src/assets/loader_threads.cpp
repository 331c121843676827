// The loader threads: one joinable std::thread per kind of load. The stage
// load runs LoadStgTextures, the novel load LoadNovelAssets, the card load the
// pictures of the completed cards.
#include "assets/loader_threads.h"

#include <thread>

#include "app/app_state.h"
#include "assets/asset_sets.h"
#include "assets/texture_loader.h"
#include "assets/texture_slots.h"
#include "platform/pack.h"
#include "records/minor_arcana.h"
#include "player/player_record.h"
#include "stage/stage_state.h"
#include "story/novel_assets.h"

int StgLoaded = 0;
int NovelLoaded = 0;
int ArcanaLoaded = 0;
int NovelLoadScene = 0;

namespace {
// A thread left running at exit would end the process; the holder joins it.
struct LoaderThread {
  std::thread thread;
  ~LoaderThread() {
    if (thread.joinable()) thread.join();
  }
};

LoaderThread StgThread;
LoaderThread NovelThread;
LoaderThread ArcanaThread;

void Join(LoaderThread& loader) {
  if (!loader.thread.joinable()) return;
  int depth = 0;
  while (FrameLock.HeldByMe()) {
    FrameLock.Leave();
    ++depth;
  }
  loader.thread.join();
  for (; depth > 0; --depth) FrameLock.Enter();
}

// The thread's last act: its archives are closed first, so nothing of its
// pack access outlives it, then the flag is set.
void FinishLoad(int* flag) {
  platform::pack::Finalize();
  platform::LockGuard guard(FrameLock);
  *flag = 1;
}

void StgTextureThread() {
  LoadStgTextures();
  FinishLoad(&StgLoaded);
}

void NovelAssetThread() {
  int scene = 0, stage = 0, heroine = 0;
  {
    platform::LockGuard guard(FrameLock);
    scene = NovelLoadScene;
    stage = StageNumber;
    heroine = ThePlayer.heroine;
  }
  LoadNovelAssets(scene, stage, heroine);
  FinishLoad(&NovelLoaded);
}

// Set by the starter and cleared with ArcanaLoaded, both under FrameLock.
int ArcanaLoadRunning = 0;

// The card pictures are always the 32-bit ones, whatever ColourDepth says.
constexpr const char* kCardFolder = "arcana";
constexpr const char* kCardPicture = "32_MARCANA_TEXTURE_NUM%d.dds";

void ArcanaTextureThread() {
  for (int card = 0; card < kArcanaCardSlots; ++card) {
    // The completion test under the lock sees a completion the frame that
    // started the load made; the picture is read outside it.
    bool complete = false;
    {
      platform::LockGuard guard(FrameLock);
      complete = ArcanaCardComplete(card);
    }
    TextureSlot& slot = ArcanaCardTextures.slot[card];
    char name[kPictureNameSize];
    if (complete && FormatPictureName(name, kCardPicture, {card + 1})) {
      LoadNamedTexture(kCardFolder, name, &slot);
    } else {
      platform::LockGuard guard(FrameLock);
      ReleaseTexture(slot);
    }
  }
  platform::pack::Finalize();
  platform::LockGuard guard(FrameLock);
  ArcanaLoaded = 1;
  ArcanaLoadRunning = 0;
}

void Start(LoaderThread& loader, int* flag, void (*body)(), int* running = nullptr) {
  Join(loader);
  {
    // Cleared before the thread exists, so a load that ends at once is never
    // wiped out by a late clear.
    platform::LockGuard guard(FrameLock);
    *flag = 0;
    if (running != nullptr) *running = 1;
  }
  loader.thread = std::thread(body);
}
}  // namespace

void StartStgTextureThread() { Start(StgThread, &StgLoaded, &StgTextureThread); }
void StartNovelAssetThread() { Start(NovelThread, &NovelLoaded, &NovelAssetThread); }
void StartArcanaTextureThread() {
  Start(ArcanaThread, &ArcanaLoaded, &ArcanaTextureThread, &ArcanaLoadRunning);
}

void JoinArcanaTextureThread() { Join(ArcanaThread); }

bool ArcanaTexturesLoading() {
  platform::LockGuard guard(FrameLock);
  return ArcanaLoadRunning != 0;
}

void JoinLoaderThreads() {
  Join(StgThread);
  Join(NovelThread);
  Join(ArcanaThread);
}

bool LoaderThreadsPending() {
  return StgThread.thread.joinable() || NovelThread.thread.joinable() || ArcanaThread.thread.joinable();
}
