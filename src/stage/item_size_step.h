// The point items' rank cross-fade, which also grows or shrinks them (and so
// changes what the pickup reaches): game state that the draw only shows, so it
// is stepped with the play field's state steps, once a frame, drawn or not.
#pragma once

void StepPointItemSizes();
