// The launch's cut-in, drawn from what StepArsMagnaLaunch recorded: the
// heroine's picture, cut into four quarters, slides together from outside
// the screen with two fainter copies trailing, then darkens while black bars
// at the left and right edges fade; Veskara reverse's opening sweeps a band
// across the screen at the heroine's height with three flashes.
#include "assets/texture_slots.h"
#include "platform/gfx.h"
#include "render/quad_draw.h"
#include "render/shared_quad.h"
#include "stage/ars_magna_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr float kLeft = 20.0f;
constexpr float kRight = 620.0f;
constexpr float kTop = -60.0f;
constexpr float kBottom = 540.0f;
constexpr float kMiddleX = 320.0f;
constexpr float kMiddleY = 240.0f;
constexpr float kSlidePixels = 32.0f;
constexpr int kFlashPicture = 12;

void Rect(float left, float top, float right, float bottom) { SetRectCorners(SharedQuad, left, top, right, bottom); }

// The quarters stretched outwards by d px, their inner corners at the centre.
void DrawQuarters(gfx::Device* device, gfx::VertexBuffer* quadBuffer, float d, uint32_t argb) {
  const float left = kLeft - d;
  const float right = kRight + d;
  const float top = kTop - d;
  const float bottom = kBottom + d;
  const float boxes[4][4] = {{left, top, kMiddleX, kMiddleY},
                             {kMiddleX, top, right, kMiddleY},
                             {left, kMiddleY, kMiddleX, bottom},
                             {kMiddleX, kMiddleY, right, bottom}};
  for (int q = 0; q < 4; ++q) {
    Rect(boxes[q][0], boxes[q][1], boxes[q][2], boxes[q][3]);
    DrawQuad(device, quadBuffer, ArsMagnaCutInTextures[q], SharedQuad, argb, 1);
  }
}

void DrawBars(gfx::Device* device, gfx::VertexBuffer* quadBuffer, uint32_t alpha) {
  const uint32_t black = alpha << 24;
  Rect(-20.0f, -16.0f, 20.0f, 495.0f);
  DrawQuad(device, quadBuffer, nullptr, SharedQuad, black, 0);
  Rect(659.0f, -16.0f, 619.0f, 495.0f);
  DrawQuad(device, quadBuffer, nullptr, SharedQuad, black, 0);
}

void DrawOpening(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const ArsMagnaLaunchView& view) {
  SetDestBlend(device, gfx::BlendOne);
  Rect(view.band[0], view.band[1], view.band[2], view.band[3]);
  DrawQuad(device, quadBuffer, ArsMagnaEffectTextures[view.effectFrame], SharedQuad, 0xFFFFFFFFu, 1);
  if (view.flashColour != 0) {
    Rect(view.flash[0], view.flash[1], view.flash[2], view.flash[3]);
    DrawQuad(device, quadBuffer, ArsMagnaEffectTextures[kFlashPicture], SharedQuad, view.flashColour, 1);
  }
  SetDestBlend(device, gfx::BlendInvSrcAlpha);
}
}  // namespace

void LaunchArsMagna(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const ArsMagnaLaunchView& view = ArsMagnaLaunchShown;
  switch (view.picture) {
    case LaunchPicture::Slide: {
      const int s = view.slide;
      DrawQuarters(device, quadBuffer, kSlidePixels * static_cast<float>(s), view.colour);
      DrawQuarters(device, quadBuffer, kSlidePixels * static_cast<float>(s + 5), 0x77FFFFFFu);
      DrawQuarters(device, quadBuffer, kSlidePixels * static_cast<float>(s + 10), 0x44FFFFFFu);
      DrawBars(device, quadBuffer, view.barAlpha);
      break;
    }
    case LaunchPicture::Fade:
      DrawQuarters(device, quadBuffer, 0.0f, view.colour);
      DrawBars(device, quadBuffer, view.barAlpha);
      break;
    case LaunchPicture::Opening:
      DrawOpening(device, quadBuffer, view);
      break;
    case LaunchPicture::None:
      break;
  }
}
