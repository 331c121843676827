// Placeholder bodies until the texture, novel and card loaders exist: each
// load runs on a real joinable thread (one per kind of load) that loads
// nothing and only sets its done flag under FrameLock.
#include "assets/loader_threads.h"

#include <thread>

#include "app/app_state.h"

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

void SetDone(int* flag) {
  platform::LockGuard guard(FrameLock);
  *flag = 1;
}

void Start(LoaderThread& loader, int* flag) {
  Join(loader);
  {
    // Cleared before the thread exists, so a load that ends at once is never
    // wiped out by a late clear.
    platform::LockGuard guard(FrameLock);
    *flag = 0;
  }
  loader.thread = std::thread([flag] { SetDone(flag); });
}
}  // namespace

void StartStgTextureThread() { Start(StgThread, &StgLoaded); }
void StartNovelAssetThread() { Start(NovelThread, &NovelLoaded); }
void StartArcanaTextureThread() { Start(ArcanaThread, &ArcanaLoaded); }

void JoinLoaderThreads() {
  Join(StgThread);
  Join(NovelThread);
  Join(ArcanaThread);
}
