// One pass of the 60 Hz frame clock: frame n of each one-second window is due
// at trunc(n * 1000 / 60) ms after the window began; a late frame does not
// wait, and nothing is caught up when a window closes. The wait sleeps and
// yields only for its last 2 ms.
#pragma once

struct RenderContext;
struct RenderResources;

// Runs one update (in the foreground, or anywhere once a quit is requested)
// and one draw under FrameLock, then waits for the frame's due time.
void RunFrame(RenderContext* context, RenderResources* resources);
