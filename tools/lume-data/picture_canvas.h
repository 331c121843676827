// A small 8-bit BGRA canvas for the stand-in pictures: filled shapes, outlines
// and a built-in 3x5 pixel font (digits, capital letters, a few marks), all in
// integer arithmetic so a whole data set draws in well under a second.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Colour {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // B, G, R, A per pixel, top row first.
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

  Colour Get(int x, int y) const;
  // Pixels outside the canvas are ignored.
  void Set(int x, int y, Colour colour);
  void Fill(Colour colour);
  void FillRect(int x0, int y0, int x1, int y1, Colour colour);  // inclusive-exclusive
  void FrameRect(int x0, int y0, int x1, int y1, int thickness, Colour colour);
  // Ellipse inscribed in the rectangle; `outline` pixels of `edge` inside its border.
  void FillEllipse(int x0, int y0, int x1, int y1, Colour fill, int outline, Colour edge);
  // A round glow: alpha and brightness fall from the centre to the rim.
  void Glow(int cx, int cy, int radius, Colour colour);
  void Line(int x0, int y0, int x1, int y1, int thickness, Colour colour);

  // Width in pixels of `text` at `scale` (4 x scale per character, less the last gap).
  static int TextWidth(const std::string& text, int scale);
  // Upper-case letters, digits, '_', '-', '.', '/', '%' and ' '; other characters draw as a box.
  // A one-pixel dark shadow keeps the text readable on any colour; a faint
  // name (`shadow` false) goes without.
  void Text(int x, int y, const std::string& text, int scale, Colour colour, bool shadow = true);
  // Centred in the rectangle at the largest scale up to `maxScale` that fits;
  // text that does not fit even at scale 1 is cut from the left.
  void TextFitted(int x0, int y0, int x1, int y1, std::string text, int maxScale, Colour colour, bool shadow = true);

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};
