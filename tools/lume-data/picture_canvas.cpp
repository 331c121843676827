/*
 * Draws shapes and small block lettering into an in-memory picture of four bytes per pixel. All
 * drawing ends in Set, which drops points outside the picture, so callers may pass shapes that
 * hang over the edge. Set replaces the old pixel, alpha included, and nothing is blended, so the
 * order of calls decides what stays visible. Rectangles, boxes and ellipses take half-open bounds:
 * x1 and y1 lie just outside the shape. Text is built from a 3 by 5 bit font whose lit bits become
 * filled squares.
 */
#include "picture_canvas.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Five rows of three bits each, the left pixel in bit 2.
struct Glyph {
  char c;
  uint8_t rows[5];
};
constexpr Glyph kFont[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'_', {0, 0, 0, 0, 7}}, {'-', {0, 0, 7, 0, 0}}, {'.', {0, 0, 0, 0, 2}}, {'/', {1, 1, 2, 4, 4}},
    {' ', {0, 0, 0, 0, 0}}, {'%', {5, 1, 2, 4, 5}},
};
// The fallback of GlyphOf, drawn as a hollow box, so an unlisted character still takes up its cell
// and the text keeps its width.
constexpr Glyph kUnknown = {'?', {7, 5, 5, 5, 7}};

const Glyph& GlyphOf(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const Glyph& glyph : kFont) {
    if (glyph.c == c) return glyph;
  }
  return kUnknown;
}
}  // namespace

// The zero fill makes a new canvas fully transparent. The cast comes first so that the product is
// computed in size_t and not in int.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

Colour Canvas::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // Bytes lie in the order blue, green, red, alpha, rows top down without padding; Set must use
  // the same order.
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[2], p[1], p[0], p[3]};
}

void Canvas::Set(int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = colour.b;
  p[1] = colour.g;
  p[2] = colour.r;
  p[3] = colour.a;
}

void Canvas::Fill(Colour colour) { FillRect(0, 0, width_, height_, colour); }

void Canvas::FillRect(int x0, int y0, int x1, int y1, Colour colour) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_);
  y1 = std::min(y1, height_);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) Set(x, y, colour);
  }
}

// The frame grows inward from the bounds. The strips overlap at the corners, which does not show
// even with a translucent colour because pixels are replaced.
void Canvas::FrameRect(int x0, int y0, int x1, int y1, int thickness, Colour colour) {
  FillRect(x0, y0, x1, y0 + thickness, colour);
  FillRect(x0, y1 - thickness, x1, y1, colour);
  FillRect(x0, y0, x0 + thickness, y1, colour);
  FillRect(x1 - thickness, y0, x1, y1, colour);
}

void Canvas::FillEllipse(int x0, int y0, int x1, int y1, Colour fill, int outline, Colour edge) {
  // Doubled coordinates keep the centre and radii integral for even and odd sizes.
  const int64_t cx = x0 + x1 - 1;
  // For x0 = 0 and x1 = 4, cx is 3 and dx runs -3, -1, 1, 3, symmetric about the centre. The tests
  // below multiply four such lengths, which passes 32 bits at a size of 216 by 216, hence int64_t.
  const int64_t cy = y0 + y1 - 1;
  const int64_t rx = std::max(x1 - x0, 1);
  const int64_t ry = std::max(y1 - y0, 1);
  const int64_t inX = std::max<int64_t>(rx - 2 * outline, 1);
  const int64_t inY = std::max<int64_t>(ry - 2 * outline, 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const int64_t dx = 2 * x - cx;
      const int64_t dy = 2 * y - cy;
      if (dx * dx * ry * ry + dy * dy * rx * rx > rx * rx * ry * ry) continue;
      // With an outline of 0 this equals the outer test, so no edge colour appears.
      const bool inner = dx * dx * inY * inY + dy * dy * inX * inX <= inX * inX * inY * inY;
      Set(x, y, inner ? fill : edge);
    }
  }
}

// Alpha fades with the squared distance. With radius 10 and d2 = 25, falloff is 192 and white is
// 85. Rim pixels are written with alpha 0, so a glow erases what was there and belongs before
// whatever should lie on top.
void Canvas::Glow(int cx, int cy, int radius, Colour colour) {
  if (radius <= 0) return;
  const int r2 = radius * radius;
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (d2 > r2) continue;
      const int falloff = 255 - d2 * 255 / r2;  // 255 at the centre, 0 at the rim
      // The centre whitens so the light reads as bright on any colour.
      const int white = falloff > 160 ? (falloff - 160) * 255 / 95 : 0;
      auto mix = [&](uint8_t c) { return static_cast<uint8_t>(c + (255 - c) * white / 255); };
      Set(x, y, Colour{mix(colour.r), mix(colour.g), mix(colour.b), static_cast<uint8_t>(colour.a * falloff / 255)});
    }
  }
}

void Canvas::Line(int x0, int y0, int x1, int y1, int thickness, Colour colour) {
  // One step per pixel of the longer axis leaves no gaps; the minimum of 1 avoids dividing by zero
  // when both ends coincide.
  const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
  for (int i = 0; i <= steps; ++i) {
    const int x = x0 + (x1 - x0) * i / steps;
    const int y = y0 + (y1 - y0) * i / steps;
    FillRect(x - thickness / 2, y - thickness / 2, x - thickness / 2 + thickness, y - thickness / 2 + thickness,
             colour);
  }
}

// A character takes three columns and a gap, and the last gap is not counted: 3 characters at
// scale 2 give 24 - 2 = 22. The shadow's extra pixel is not included.
int Canvas::TextWidth(const std::string& text, int scale) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * 4 * scale - scale;
}

void Canvas::Text(int x, int y, const std::string& text, int scale, Colour colour, bool shadow) {
  const Colour dark{0, 0, 0, colour.a};
  // The whole shadow is drawn before any ink, so no letter's shadow covers its neighbour. Its
  // offset is one pixel at any scale.
  for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
    const int offset = pass == 0 ? 1 : 0;
    const Colour ink = pass == 0 ? dark : colour;
    int penX = x;
    for (char c : text) {
      const Glyph& glyph = GlyphOf(c);
      for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
          if ((glyph.rows[row] >> (2 - col) & 1) == 0) continue;
          const int px = penX + col * scale + offset;
          const int py = y + row * scale + offset;
          FillRect(px, py, px + scale, py + scale, ink);
        }
      }
      penX += 4 * scale;
    }
  }
}

// Shrinks the scale first, then at scale 1 drops characters from the front, so the end of the text
// survives: "STAGE12" in a box 20 wide becomes "AGE12", 19 wide. One character is kept even if it
// does not fit.
void Canvas::TextFitted(int x0, int y0, int x1, int y1, std::string text, int maxScale, Colour colour,
                        bool shadow) {
  const int boxW = x1 - x0;
  const int boxH = y1 - y0;
  int scale = std::max(maxScale, 1);
  while (scale > 1 && (TextWidth(text, scale) > boxW || 5 * scale > boxH)) --scale;
  while (text.size() > 1 && TextWidth(text, scale) > boxW) text.erase(0, 1);
  const int w = TextWidth(text, scale);
  Text(x0 + (boxW - w) / 2, y0 + (boxH - 5 * scale) / 2, text, scale, colour, shadow);
}
