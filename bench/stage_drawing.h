// The drawing the drawn-frame benchmarks share: the stage pictures linked into
// the runner's game folder, the pack settings, a headless window and the
// game's render device with its buffers and standard states; all of it,
// with the stage's pictures, given back at the end.
#pragma once

#include "render/render_device.h"

class StageDrawing {
 public:
  // False (and nothing to draw with) when the device or the data set is missing.
  bool Open(const char* title);
  ~StageDrawing();

  RenderContext context;
  RenderResources resources;

 private:
  bool open_ = false;
};
