/*
 * Defines the shell's shared globals, starting with the window active and every count zero.
 */
#include "app/app_state.h"

platform::FairRecursiveLock FrameLock;

int WindowActive = 1;
int QuitRequested = 0;
int MainWindow = 0;
int FramesThisSecond = 0;
uint32_t SecondStartTime = 0;
uint32_t FrameDueTime = 0;
uint32_t FrameClockNow = 0;
uint32_t FrameClockElapsed = 0;
int PlaySeconds = 0;
float FpsValue = 0.0f;
