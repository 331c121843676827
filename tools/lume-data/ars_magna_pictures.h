// The stand-in pictures of the Ars Magna attacks, drawn so that a player can
// tell what each is: the cut-in as one picture of the heroine in four
// quarters, the sweep band with its front moving across, the meteor with its
// tail, the black spheres, and the dark spiral.
#pragma once

#include <string>

#include "picture_canvas.h"
#include "pictures.h"

// One picture of the looks CutInQuarter, Sweep, Meteor, Sphere or Spiral:
// `base`, `dark` and `light` are the pattern's colours, `label` its name.
void DrawArsMagnaPicture(Canvas& canvas, const PictureFile& file, Colour base, Colour dark, Colour light,
                         const std::string& label);
