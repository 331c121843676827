// Stand-in pictures whose shape tells the game's draws which way they point:
// the last boss's lance, its tip at the left edge (the draw turns the picture
// half a turn past the heading), and the third boss's anchor, pointing along
// +x (the draw turns it to its heading).
#pragma once

#include <string>

#include "picture_canvas.h"
#include "pictures.h"

// One picture of the looks Lance or Anchor: `base`, `dark` and `light` are the
// pattern's colours, `label` its name.
void DrawSpecialPicture(Canvas& canvas, const PictureFile& file, Colour base, Colour dark, Colour light,
                        const std::string& label);
