// The one shared corner record: draw code writes its four corners and passes it
// to a quad drawer.
#pragma once

#include "render/quad.h"

extern QuadCorners* SharedQuad;

// Points SharedQuad at its corners (world creation).
void CreateSharedQuad();
