// Globals of the program shell: the frame lock, the frame clock and the window
// state that the loop hands to the update and the draw.
#pragma once

#include <cstdint>

#include "platform/lock.h"

// Held by the main thread around each frame's update and draw, and by every
// loader step between frames.
extern platform::FairRecursiveLock FrameLock;

extern int WindowActive;       // 1: this pass found the window in the foreground
extern int QuitRequested;      // set by the close box or Escape
extern int MainWindow;         // 1 once the game window is up (the sound and loaders check it)
extern int FramesThisSecond;   // frames begun in the current one-second window
extern uint32_t SecondStartTime;
extern uint32_t FrameDueTime;  // offset from SecondStartTime at which this frame is due
extern uint32_t FrameClockNow;
extern uint32_t FrameClockElapsed;
extern int PlaySeconds;        // closed one-second windows, saved in the system file
extern float FpsValue;         // last frame-rate measure (only while ShowFps)
