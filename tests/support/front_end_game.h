// The real game from its start, headless, played through the front end by
// scripted keys: the logo, the title, the menus and on into a stage. Sound is
// off (a voice playing in real time would decide when the difficulty select
// lets go), both random seeds are fixed, and the loader threads finish between
// frames, so a run is the same every time. Drawing can be switched off for any
// frame (the window minimised: the update runs, the draw does not); the
// transition, whose clock lives in its draw, then runs that draw without a
// device in the same place of the frame, so undrawn runs pass transitions too.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "support/headless_game.h"
#include "support/stage_runner.h"

class FrontEndGame {
 public:
  explicit FrontEndGame(int effectLevel = 0);
  ~FrontEndGame();
  FrontEndGame(const FrontEndGame&) = delete;
  FrontEndGame& operator=(const FrontEndGame&) = delete;

  // The start-up; false (with a test failure) when it ended the program.
  bool Start();
  // One frame with `key` (a DIK code, 0 for none) held through it.
  void Frame(uint8_t key = 0);
  // One frame with the keys Keys() holds, as they are.
  void FrameAsHeld();
  ScriptedKeys& Keys() { return keys_; }
  void Frames(int count);
  // A key held for one frame, then the seven frames in which the menus take no key.
  void Tap(uint8_t key);
  // Frames until `done` holds, at most `limit`; whether it came.
  bool RunUntil(const std::function<bool()>& done, int limit);
  // Whether the frames that follow are drawn.
  void SetDrawing(bool on);
  // Back to the program's first frame for another run in the same process: the
  // stage left, the front end's pictures loaded again, the scene and front-end
  // values as start-up leaves them, the seeds and the frame count set again.
  void Restart();
  // Frames run since the start.
  int FrameCount() const { return frames_; }
  HeadlessGame& Game() { return *game_; }

 private:
  std::unique_ptr<HeadlessGame> game_;
  ScriptedKeys keys_;
  int frames_ = 0;
  bool drawing_ = true;
};
