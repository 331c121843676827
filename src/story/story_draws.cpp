/*
 * Draws the staff roll from the counters that StaffRollStep leaves behind, changing none of them.
 * Each state paints from back to front: ending picture, then a veil of white or black, then the
 * closing picture and the credit lines. Fades are computed afresh from the frame counts, so the
 * divisors must agree with the state lengths in the step code.
 */
#include "story/story_draws.h"

#include <algorithm>

#include "math/colour.h"
#include "render/quad_draw.h"
#include "stage/task_lists.h"
#include "story/novel_assets.h"
#include "story/staff_roll.h"

namespace gfx = platform::gfx;

namespace {
constexpr uint32_t kWhiteRgb = 0xFFFFFFu;
constexpr uint32_t kBlackRgb = 0x000000u;
constexpr uint32_t kMenuShade = 0xCC000000u;

struct Drawer {
  gfx::Device* device;
  gfx::VertexBuffer* buffer;
  QuadStore quad;

  // A null texture gives a plain rectangle in the given colour, as used for the veils.
  void Rect(gfx::Texture* texture, float left, float top, float right, float bottom, uint32_t argb) {
    SetRectCorners(quad.Get(), left, top, right, bottom);
    DrawQuad(device, buffer, texture, quad.Get(), argb, 1);
  }
  // Background pair 1..3 over the screen: the 512-px left picture and the 128-px right one.
  void Pair(int pair, float alpha) {
    const uint32_t argb = FadedArgb(alpha, kWhiteRgb);
    // Both halves take the same alpha and share the edge at x 511, so the pair fades as one
    // picture.
    Rect(NovelBackgroundTextures.Tile(pair, 1), 0, -16, 511, 495, argb);
    Rect(NovelBackgroundTextures.Tile(pair, 2), 511, -16, 639, 495, argb);
  }
};

// The ending pictures: pair 3 first, pair 2 under the credits, pair 1 the closing picture.
constexpr int kFirstPicture = 3;
constexpr int kCreditsPicture = 2;
constexpr int kClosingPicture = 1;
}  // namespace

void DrawStaffRoll(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (device == nullptr) return;
  Drawer d{device, quadBuffer, {}};
  const float frame = static_cast<float>(StaffRollFrame);
  switch (StaffRollState) {
    case 0:
      d.Pair(kFirstPicture, 1.0f);
      // Opaque white at frame 0, half at 30, and 1/60 left at 59.
      d.Rect(nullptr, 0, 0, 639, 479, FadedArgb(1.0f - frame / 60.0f, kWhiteRgb));
      break;
    case 1:
      d.Pair(kFirstPicture, 1.0f);
      break;
    case 2: {
      // At frame 25 the credits picture has alpha 0.25 and the first picture, drawn over it, 0.75.
      const float c = frame / 100.0f;
      d.Pair(kCreditsPicture, c);
      d.Pair(kFirstPicture, 1.0f - c);
      break;
    }
    case 3:
      d.Pair(kCreditsPicture, 1.0f);
      // Reaches 0.8 at frame 200 and ends at 0.804, where the counter stops.
      d.Rect(nullptr, -16, -16, 655, 495, FadedArgb(0.004f * frame, kBlackRgb));
      if (CreditFrame > kStaffRollSkipFrame) {
        // The fade runs to 61, hence the cap at 1.
        const uint32_t argb = FadedArgb(std::min(static_cast<float>(ClosingPictureFade) / 60.0f, 1.0f), kWhiteRgb);
        d.Rect(NovelBackgroundTextures.Tile(kClosingPicture, 1), 170, 120, 426, 359, argb);
        d.Rect(NovelBackgroundTextures.Tile(kClosingPicture, 2), 426, 120, 469, 359, argb);
      }
      // Drawn last so that the lines stand above the veil and the closing picture.
      DrawTaskList(EndingLetterList, device, quadBuffer);
      break;
    case 4:
      d.Pair(kCreditsPicture, 1.0f);
      // StaffRollFrame is back at 0 in this state, so the shade is fixed: 0xCC is 204/255, or 0.8,
      // which carries on the darkness of the credits without a visible jump.
      d.Rect(nullptr, -16, -16, 655, 495, kMenuShade);
      DrawTaskList(EndingLetterList, device, quadBuffer);
      break;
    default:
      break;
  }
}
