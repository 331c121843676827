#include "stage/markers.h"

magicCircle::magicCircle(float x, float y, float, int) : Move(MagicCircleList, x, y) {}
int magicCircle::Update() { return 0; }
void magicCircle::Draw(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}

Debris::Debris(float x, float y, int layer) : Move(DebrisList, x, y), layer(layer) {}
int Debris::Update() { return 0; }
void Debris::Draw(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}
void Debris::DrawOnLayer(platform::gfx::Device*, platform::gfx::VertexBuffer*, int) const {}

EndingLetter::EndingLetter(int lifetime, float x, float y, const FontGlyph* text, int glyphCount, float glyphSize)
    : Move(EndingLetterList, x, y),
      drawX(x),
      drawY(y),
      text(text),
      glyphCount(glyphCount),
      glyphSize(glyphSize),
      lifetime(lifetime) {}
int EndingLetter::Update() { return 0; }
void EndingLetter::Draw(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}

WarpAnime::WarpAnime(float x, float y, int textureKind, float halfWidth, float halfHeight, int mode, int pictureKind,
                     float destinationX, float destinationY)
    : Move(WarpAnimeList, x, y),
      destinationX(destinationX),
      destinationY(destinationY),
      mode(mode),
      halfWidth(halfWidth),
      halfHeight(halfHeight),
      textureKind(textureKind),
      pictureKind(pictureKind) {}
int WarpAnime::Update() { return 0; }
void WarpAnime::Draw(platform::gfx::Device*, platform::gfx::VertexBuffer*) {}
void WarpAnime::Reset() {}
void WarpAnime::StepPicture() {}

void DrawWarpGrid(const WarpAnime*, platform::gfx::Device*, platform::gfx::VertexBuffer*, platform::gfx::IndexBuffer*) {}
