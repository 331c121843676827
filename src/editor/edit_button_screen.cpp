// The button screen (scene 2): which pad button gives each of the edit codes
// 1 to 10, in 40-pixel glyphs, rows 40 pixels apart, and the exit row.
#include "app/scene.h"
#include "editor/edit_text.h"
#include "editor/editor_draws.h"
#include "input/pad_map.h"
#include "render/frame_draw.h"
#include "render/glyph_text.h"
#include "render/text_catalogue.h"

namespace gfx = platform::gfx;

namespace {
constexpr float kGlyph = 40.0f;
constexpr int kExitRow = 11;

// A row's label: a sign and digits for the steps, a word or letters for the others.
struct ButtonRow {
  const char* sign = nullptr;  // "＋" or "－"
  int digits = 0;              // 1, 2 or 3: "１", "１０", "１００"
  const char* word = nullptr;
  const char* letters = nullptr;
};
constexpr ButtonRow kButtonRows[11] = {
    {},
    {"＋", 1}, {"－", 1}, {"＋", 2}, {"－", 2}, {"＋", 3}, {"－", 3},
    {nullptr, 0, "クリア"}, {nullptr, 0, nullptr, "BS"}, {nullptr, 0, "敵←→弾"}, {nullptr, 0, "決定"},
};
}  // namespace

int PadButtonShownFor(int code) {
  int shown = 0;
  for (int p = 0; p < 16; ++p) {
    if (PadButtonMap.edit[p] == code) shown = p + 1;
  }
  return shown;
}

void DrawEditButtonScreen(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (device != nullptr && quadBuffer != nullptr) {
    for (int k = 1; k <= 10; ++k) {
      const ButtonRow& row = kButtonRows[k];
      const uint32_t argb = SceneCursor == k ? kEditSelectedColour : kEditPlainColour;
      const float y = 20.0f + 40.0f * static_cast<float>(k - 1);
      if (row.sign != nullptr) {
        DrawEditLabel(device, quadBuffer, row.sign, kGlyph, 110, y, argb);
        for (int d = 0; d < row.digits; ++d) {
          DrawGlyphSquare(device, quadBuffer, DigitGlyphs[d == 0 ? 1 : 0], kGlyph, 150 + 40.0f * d, y, argb);
        }
      } else if (row.letters != nullptr) {
        DrawLetters(device, quadBuffer, row.letters, kGlyph, 110, y, argb);
      } else {
        DrawEditLabel(device, quadBuffer, row.word, kGlyph, 110, y, argb);
      }
      DrawEditLabel(device, quadBuffer, "ボタン", kGlyph, 330, y, argb);
      const int shown = PadButtonShownFor(k);
      if (shown > 0) {
        DrawSignedByteDigits(device, quadBuffer, static_cast<int8_t>(shown), 2, kGlyph, 490, y, argb);
      } else {
        // No pad button gives this code.
        DrawEditLabel(device, quadBuffer, "－", kGlyph, 450, y, argb);
        DrawEditLabel(device, quadBuffer, "－", kGlyph, 490, y, argb);
      }
    }
    DrawEditLabel(device, quadBuffer, "終了", kGlyph, 250, 420,
                  SceneCursor == kExitRow ? kEditSelectedColour : kEditPlainColour);
  }
  ApplyPendingRenderStates(device);
}
