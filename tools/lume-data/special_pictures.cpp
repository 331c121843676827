#include "special_pictures.h"

#include <algorithm>

namespace {
constexpr Colour kWhite{255, 255, 255, 255};

// The blade fills the left two thirds, narrowing to its point at x 0; a
// guard, the grip and a pommel toward the right edge.
void Lance(Canvas& c, const PictureFile& file, Colour base, Colour dark, Colour light, const std::string& label) {
  const int w = c.Width();
  const int h = c.Height();
  const int mid = h / 2;
  const int bladeEnd = w * 2 / 3;
  const int point = w / 5;
  for (int x = 0; x < bladeEnd; ++x) {
    // Full width from the point's end back to the guard, a narrowing point before it.
    const int half = x < point ? std::max(1, (h / 3) * x / point) : h / 3;
    c.FillRect(x, mid - half, x + 1, mid + half + 1, x % 2 == 0 ? light : base);
    c.Set(x, mid - half, dark);
    c.Set(x, mid + half, dark);
  }
  c.Line(2, mid, bladeEnd - 2, mid, 1, kWhite);
  c.FillRect(bladeEnd, mid - h * 3 / 8, bladeEnd + std::max(w / 24, 2), mid + h * 3 / 8, dark);
  c.FillRect(bladeEnd, mid - h / 12, w - w / 12, mid + h / 12, base);
  c.FillEllipse(w - w / 8, mid - h / 8, w - 1, mid + h / 8, light, 1, dark);
  const std::string text = file.frame > 0 ? label + " " + std::to_string(file.frame) : label;
  c.TextFitted(point, mid - h / 6, bladeEnd - 2, mid + h / 6, text, 2, dark);
}

// A ring to the left, the shank along the middle and the flukes at the right
// edge: the anchor heads along +x.
void Anchor(Canvas& c, Colour base, Colour dark, Colour light, const std::string& label) {
  const int w = c.Width();
  const int h = c.Height();
  const int mid = h / 2;
  const int thick = std::max(w / 12, 2);
  const int ring = w / 8;
  c.FillEllipse(2, mid - ring, 2 + 2 * ring, mid + ring, Colour{0, 0, 0, 0}, thick / 2 + 1, light);
  c.FillRect(2 + 2 * ring, mid - thick / 2, w - w / 6, mid + thick / 2 + 1, base);
  c.FrameRect(2 + 2 * ring, mid - thick / 2, w - w / 6, mid + thick / 2 + 1, 1, dark);
  // The crown at the right end, its two flukes swept back, and the point between them.
  const int crown = w - w / 6;
  c.Line(crown, mid, crown - w / 4, mid - h / 3, thick, base);
  c.Line(crown, mid, crown - w / 4, mid + h / 3, thick, base);
  c.Line(crown, mid - thick, w - 2, mid, thick / 2 + 1, light);
  c.Line(crown, mid + thick, w - 2, mid, thick / 2 + 1, light);
  c.TextFitted(2, h - h / 5, w - 2, h - 1, label, 1, kWhite);
}
}  // namespace

void DrawSpecialPicture(Canvas& canvas, const PictureFile& file, Colour base, Colour dark, Colour light,
                        const std::string& label) {
  if (file.entry->look == PictureLook::Lance) {
    Lance(canvas, file, base, dark, light, label);
  } else {
    Anchor(canvas, base, dark, light, label);
  }
}
