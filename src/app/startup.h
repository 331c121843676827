// Start-up, the message loop and shutdown of the program shell.
#pragma once

#include "render/render_device.h"

// The records the loop owns for its life and hands to every frame.
extern RenderContext GameRenderContext;
extern RenderResources GameRenderResources;

// Start-up: settings, system file, world, single instance, window, renderer,
// sound, input, font and front-end assets. Returns true to enter the loop;
// false with the exit code in `exitCode` (non-zero after a failure, 0 when a
// second instance was refused).
bool StartGame(int& exitCode);

// One pass of the message loop: a message or a frame. False once the quit
// message was taken (its code in `exitCode`).
bool RunMessageLoopPass(int& exitCode);

// After the loop: releases the render buffers and the device.
void EndMessageLoop();

// The whole program: StartGame, the loop, EndMessageLoop.
int WinMain();

