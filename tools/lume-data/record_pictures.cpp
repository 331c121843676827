/*
 * Draws a triangle row by row on a cleared canvas, laying a shorter bright span over each dark
 * one.
 */
#include "record_pictures.h"

#include <algorithm>

#include "picture_canvas.h"

void DrawRankingArrow(Canvas& c) {
  const int w = c.Width();
  const int h = c.Height();
  c.Fill(Colour{0, 0, 0, 0});
  const Colour ink{24, 20, 28, 255};
  const Colour fill{255, 236, 160, 255};
  // The tip at the top, the base across the lower sixth.
  const int top = h / 8;
  const int base = h * 7 / 8;
  for (int y = top; y < base; ++y) {
    // Half-width grows linearly from the tip: at 64 x 64, row 32 gives 24 * 30 / 48 = 15.
    const int half = (y - top) * (w / 2 - 2) / std::max(base - top, 1);
    c.FillRect(w / 2 - half - 1, y, w / 2 + half + 1, y + 1, ink);
    // Rows by the tip and base stay all ink, closing the outline.
    if (y > top + 1 && y < base - 2 && half > 2) c.FillRect(w / 2 - half + 1, y, w / 2 + half - 1, y + 1, fill);
  }
}
