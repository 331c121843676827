// Stand-in drawings of the record screens' own pictures: the ranking view's
// page arrow (the other record pictures are plain labels, icons, digits and
// backgrounds of the common looks).
#pragma once

class Canvas;

// The ranking view's page arrow: a bright triangle pointing up with a dark
// outline, on clear; the view turns it to point the four ways.
void DrawRankingArrow(Canvas& canvas);
