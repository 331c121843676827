/*
 * Paints each picture from shapes sized by the canvas's own width and height. DrawArsMagnaPicture
 * picks one painter by the entry's look, and the painters share no state, only constants and small
 * colour and text helpers. The cut-in is painted on a canvas of twice the size and one quarter
 * copied out; the other looks draw straight onto the given canvas. The frame number picks the
 * cut-in's quarter and moves the sweep's front, is merely printed on meteor and sphere, and is
 * unused by the spiral. Later shapes go over earlier ones, so the order of the calls is part of
 * each picture.
 */
#include "ars_magna_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kBlack{0, 0, 0, 255};
constexpr Colour kClear{0, 0, 0, 0};

// Alpha is mixed like the colour channels. The difference is taken in int, so going down works
// too: 200 to 100 at t 128 gives 200 - 50 = 150. Outside 0..255 the result could leave the byte
// range and wrap in the cast.
Colour Mix(Colour a, Colour b, int t) {  // t 0..255 from a to b
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}
Colour WithAlpha(Colour c, int alpha) { return {c.r, c.g, c.b, static_cast<uint8_t>(std::clamp(alpha, 0, 255))}; }

// The heroine a pattern belongs to, by its "CharacterN" part.
std::string HeroineName(const char* pattern) {
  // Only the one character after the nine letters counts, so "Character12" gives the name for 1. A
  // pattern that ends there yields the terminating zero and falls to the default.
  const char* at = std::strstr(pattern, "Character");
  if (at == nullptr) return "HEROINE";
  switch (at[9]) {
    case '1':
      return "VESKARA";
    case '2':
      return "LAPIS";
    case '3':
      return "THOREZ";
    default:
      return "HEROINE";
  }
}

// A pattern without "Reverse", in exactly this case, counts as CORRECT, even if it names no
// position.
const char* CardName(const char* pattern) { return std::strstr(pattern, "Reverse") != nullptr ? "REVERSE" : "CORRECT"; }

// The whole cut-in, 2w x 2h: the heroine's bust on a framed backdrop, her name
// and card position across the middle; each file is one quarter of it.
void CutInQuarter(Canvas& c, const PictureFile& file, Colour base, Colour dark, Colour light) {
  const int w = c.Width();
  const int h = c.Height();
  // Every quarter repaints the whole picture, so lines meet at the seams only if the four files
  // have the same size.
  Canvas whole(2 * w, 2 * h);
  const int W = 2 * w;
  const int H = 2 * h;
  // The factor stays below 160 of 255, so even the bottom row keeps some of the dark colour.
  for (int y = 0; y < H; ++y) whole.FillRect(0, y, W, y + 1, WithAlpha(Mix(dark, base, y * 160 / H), 230));
  const int outline = std::max(W / 64, 2);
  whole.FillEllipse(W / 6, H / 2, W * 5 / 6, H + H / 3, Mix(base, kWhite, 60), outline, kBlack);  // shoulders
  whole.FillEllipse(W * 5 / 16, H / 8, W * 11 / 16, H * 9 / 16, light, outline, kBlack);          // head
  for (int side : {-1, 1}) {                                                                      // eyes
    const int ex = W / 2 + side * W / 12;
    whole.FillEllipse(ex - W / 40, H * 5 / 16, ex + W / 40, H * 3 / 8, kBlack, 0, kBlack);
  }
  whole.FrameRect(0, 0, W, H, std::max(W / 48, 3), kWhite);
  // Clear outer corners: the picture is blended over the field.
  const int cut = W / 8;
  // Each row clears one pixel less than the row above, giving a triangle mirrored into all four
  // corners. With W 512, row 0 clears 64 pixels at each end and row 63 just one. It has to follow
  // the frame, whose corners it cuts off too.
  for (int y = 0; y < cut; ++y) {
    for (int x = 0; x < cut - y; ++x) {
      for (int px : {x, W - 1 - x}) {
        for (int py : {y, H - 1 - y}) whole.Set(px, py, kClear);
      }
    }
  }
  const std::string name = HeroineName(file.entry->pattern);
  whole.TextFitted(W / 8, H / 2 + H / 16, W * 7 / 8, H / 2 + H / 5, name, 8, kWhite);
  whole.TextFitted(W / 8, H / 2 + H / 5, W * 7 / 8, H / 2 + H / 3,
                   std::string("ARS MAGNA ") + CardName(file.entry->pattern), 5, kWhite);
  // Frames 1..4: top-left, top-right, bottom-left, bottom-right.
  const int q = std::clamp(file.frame, 1, 4) - 1;
  // The clamp sends frames below 1 to the top-left quarter and those above 4 to the bottom-right.
  // Frame 3 gives q 2, so the copy starts at (0, h).
  const int ox = (q % 2) * w;
  const int oy = (q / 2) * h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) c.Set(x, y, whole.Get(ox + x, oy + y));
  }
}

// Veskara's reverse opening: a band at her height, its bright front further
// right in each frame, with the frame number.
void Sweep(Canvas& c, const PictureFile& file, Colour base, Colour light, const std::string& label) {
  const int w = c.Width();
  const int h = c.Height();
  const int frame = std::max(file.frame, 1);
  // Frame 1 puts the front at column 0 and frame 17 at the last column; with w 129 it moves 8
  // pixels a frame.
  const int front = (frame - 1) * (w - 1) / 16;
  for (int x = 0; x < w; ++x) {
    // Lit behind the front, brightest at it, dark ahead.
    const int behind = front - x;
    int intensity = 0;
    // With w 100, a column 10 pixels behind gets 255 - 40 = 215, and from 49 pixels on the floor
    // of 60 holds.
    if (behind >= 0) intensity = std::max(255 - behind * 400 / std::max(w, 1), 60);
    // The full-bright strip reaches to both sides of the front, so a few columns ahead are lit;
    // beyond them the value is 0 and the pixels are fully transparent.
    const int edge = std::abs(behind) < std::max(w / 32, 2) ? 255 : intensity;
    for (int y = 0; y < h; ++y) {
      // Fades from 255 at mid-height to 0 at the top and bottom rows: with h 9, row 4 gives 255,
      // row 2 gives 128 and row 0 gives 0. The max keeps a canvas one pixel high from dividing by
      // zero.
      const int across = 255 - std::abs(2 * y - (h - 1)) * 255 / std::max(h - 1, 1);
      const int a = edge * across / 255;
      c.Set(x, y, WithAlpha(Mix(base, kWhite, edge * 3 / 4), a));
    }
  }
  c.FrameRect(0, h / 2 - h / 8, w, h / 2 + h / 8, 1, WithAlpha(light, 200));
  c.TextFitted(2, h / 2 - h / 10, w - 2, h / 2 + h / 10, label + " " + std::to_string(frame), 2, kWhite);
}

// Falling from the upper left towards the lower right: the rock ahead, its tail behind.
void Meteor(Canvas& c, const PictureFile& file, Colour base, Colour dark, const std::string& label) {
  const int w = c.Width();
  const int h = c.Height();
  const int r = std::min(w, h) / 5;
  const int cx = w * 5 / 8;
  const int cy = h * 5 / 8;
  // Runs from the far end inwards so the nearer, stronger glows lie on top: k 6 has 3/8 of the
  // radius and alpha 50, k 1 the full radius and alpha 175.
  for (int k = 6; k >= 1; --k) {
    const int tx = cx - k * w / 14;
    const int ty = cy - k * h / 14;
    c.Glow(tx, ty, r * (9 - k) / 8, WithAlpha(Mix(base, kWhite, 128), 200 - k * 25));
  }
  c.FillEllipse(cx - r, cy - r, cx + r, cy + r, Mix(dark, base, 128), std::max(r / 6, 2), kBlack);
  // The highlight sits up and left of the centre, on the side the tail trails from.
  c.FillEllipse(cx - r / 2, cy - r / 2, cx, cy, Mix(base, kWhite, 96), 0, kBlack);
  c.TextFitted(2, h - h / 6, w - 2, h - 2, label, 2, kWhite);
  if (file.frame > 0) c.TextFitted(cx - r, cy - r / 2, cx + r, cy + r / 2, std::to_string(file.frame), 3, kWhite);
}

// A black sphere: a dark ball inside a bright rim.
void Sphere(Canvas& c, const PictureFile& file, Colour base, Colour light, const std::string& label) {
  const int w = c.Width();
  const int h = c.Height();
  const int r = std::min(w, h) / 2 - 1;
  c.Glow(w / 2, h / 2, r, WithAlpha(light, 160));
  // The ball covers the middle of the glow and leaves its outer quarter showing. On a 128-pixel
  // square r is 63, the ball's radius 47 and its outline 5.
  const int inner = r * 3 / 4;
  c.FillEllipse(w / 2 - inner, h / 2 - inner, w / 2 + inner, h / 2 + inner, Mix(kBlack, base, 40),
                std::max(inner / 8, 2), Mix(base, kWhite, 128));
  c.TextFitted(w / 2 - inner, h / 2 - inner / 3, w / 2 + inner, h / 2 + inner / 3,
               file.frame > 0 ? std::to_string(file.frame) : label, 3, kWhite);
}

// Thorez's dark spiral: four dark arms winding out from the centre.
void Spiral(Canvas& c, Colour base, Colour dark, const std::string& label) {
  const int w = c.Width();
  const int h = c.Height();
  const double r = std::min(w, h) / 2.0 - 2.0;
  // The arms are stamped as separate squares with gaps between the arms, so the background has to
  // be cleared first.
  c.Fill(kClear);
  for (int arm = 0; arm < 4; ++arm) {
    for (int i = 0; i < 400; ++i) {
      const double t = i / 400.0;
      // The arms start a quarter turn apart and each winds 7 radians, a little over one full turn,
      // while its distance from the centre grows with t.
      const double a = arm * 1.5707963 + t * 7.0;
      const int x = static_cast<int>(w / 2.0 + std::cos(a) * r * t);
      const int y = static_cast<int>(h / 2.0 + std::sin(a) * r * t);
      // Arms thicken outwards: with r 62, from 2 pixels at the centre to 9 at the tip. The minimum
      // of 2 keeps them visible on small canvases.
      const int thick = std::max(static_cast<int>(r * 0.12 * (0.3 + t)), 2);
      c.FillRect(x - thick / 2, y - thick / 2, x + thick / 2 + 1, y + thick / 2 + 1,
                 WithAlpha(Mix(dark, base, static_cast<int>(t * 200)), static_cast<int>(255 - t * 80)));
    }
  }
  c.FillEllipse(1, 1, w - 1, h - 1, kClear, 2, WithAlpha(base, 200));
  c.TextFitted(w / 4, h / 2 - h / 12, w * 3 / 4, h / 2 + h / 12, label, 2, kWhite);
}
}  // namespace

void DrawArsMagnaPicture(Canvas& canvas, const PictureFile& file, Colour base, Colour dark, Colour light,
                         const std::string& label) {
  switch (file.entry->look) {
    case PictureLook::CutInQuarter:
      CutInQuarter(canvas, file, base, dark, light);
      break;
    case PictureLook::Sweep:
      Sweep(canvas, file, base, light, label);
      break;
    case PictureLook::Meteor:
      Meteor(canvas, file, base, dark, label);
      break;
    case PictureLook::Sphere:
      Sphere(canvas, file, base, light, label);
      break;
    case PictureLook::Spiral:
      Spiral(canvas, base, dark, label);
      break;
    // Any other look leaves the canvas as it was.
    default:
      break;
  }
}
