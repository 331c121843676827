// What the story's stand-in pictures say: the stand pictures name their
// character and pose and take a colour of their own, the background pictures
// name the place they show (the label font has capital letters and digits only).
#pragma once

#include <string>

#include "pictures.h"

// The label and hue (0..359) of a story picture ("stand" and "advbg"); false
// for any other picture, which keeps the table's label and colour.
bool NovelPictureLook(const PictureFile& file, std::string& label, int& hue);
