// The story's stand-in pictures, drawn to say what they are: each stand
// picture a figure in its character's colour with the character's name and
// pose, each background a simple scene with the name of its place, the text
// windows translucent panels that name their style in a corner (clear of the
// text), the name plate a plain plate and the click icon an arrow.
#pragma once

#include "picture_canvas.h"
#include "pictures.h"

// Draws `file` into `canvas` when it is a story picture ("stand", "advbg",
// the windows, plate and icon of "gadget/adv"); false for any other picture.
bool DrawNovelPicture(const PictureFile& file, Canvas& canvas);
