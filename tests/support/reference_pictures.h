// The README's screenshots are the tests' reference pictures: a test that
// pictures a frame compares it with its committed PNG in docs/ (on the
// renderer that made them, within a tolerance), or, with LUME_SCREENSHOT_DIR
// set, writes the frame there instead (how the screenshots are refreshed, on
// purpose, from the source folder). Either way the frame's texts must read
// against what lies behind them (support/text_contrast.h).
#pragma once

#include <functional>
#include <string>

#include "platform/gfx.h"

namespace reference_pictures {

// The back buffer as it stands (a test failure when it cannot be read).
platform::gfx::Image ReadFrame();

// What every picture test does with its frame `image`, named `name`
// (docs/<name>.png): its texts measured for contrast, `redraw` drawing the
// same frame again into the back buffer as often as the measurement needs;
// then, with the screenshots being refreshed, the back buffer written to the
// screenshot folder, else (on the reference renderer, Mesa's llvmpipe)
// `image` compared with the reference picture: fewer than 1% of its pixels
// may have a channel more than 32 away.
void Check(const platform::gfx::Image& image, const std::string& name, const std::function<void()>& redraw);

// The same for a frame the running game drew, drawn again as its loop draws it.
void CheckGameFrame(const platform::gfx::Image& image, const std::string& name);

}  // namespace reference_pictures
