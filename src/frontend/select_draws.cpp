// The character select's wheel with its information panel (scenes 17-19)
// and the difficulty select laid over it (scene 19). Both draw from what the
// front-end step left: the wheel's corners and state, the panel's heroine and
// the difficulty select's state steps of the frame.
#include <algorithm>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "frontend/frontend_draws.h"
#include "frontend/frontend_steps.h"
#include "frontend/screen_quads.h"
#include "player/player_record.h"
#include "render/frame_draw.h"
#include "render/quad_draw.h"
#include "render/glyph_text.h"
#include "render/text_catalogue.h"
#include "save/environment_file.h"

namespace gfx = platform::gfx;

namespace {
constexpr int kLit = 1;
constexpr int kNormal = 2;
constexpr int kCorrectPicture = 1;
constexpr int kReversePicture = 2;

int HeroineIndex(int index) { return std::clamp(index, 0, 2); }

// ---- The wheel ----

void DrawPicture(gfx::Device* device, gfx::VertexBuffer* quadBuffer, gfx::Texture* texture, const float corners[8],
                 float alpha) {
  DrawQuadPoints(device, quadBuffer, texture, FadedWhite(alpha), 1, corners);
}

gfx::Texture* HeroinePicture(int heroine, int look) { return CharaSelectTextures.Tile(heroine + 1, look); }
gfx::Texture* ArsMagnaPicture(int heroine, int position, int look) {
  return CharaSelectArsMagnaTextures[HeroineIndex(heroine)].Tile(position, look);
}

void DrawEntry(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int frame) {
  float corners[8];
  // At rest around Veskara, whose place is her index as it is each heroine's:
  // Lapis left, Thorez right, Veskara in front.
  for (int heroine : {kWheelLeft, kWheelRight, kWheelCentre}) {
    WheelRestCorners(WheelPlaceOf(heroine, 0), corners);
    DrawPicture(device, quadBuffer, HeroinePicture(heroine, kNormal), corners, 1.0f);
  }
  if (EffectLevel != 3 || frame > 20) return;
  // The lowest effect level opens on Veskara's name and a light closing on the centre.
  const float f = static_cast<float>(frame);
  DrawGlyphRow(device, quadBuffer, GlyphTextLength(CharacterNameGlyphs[0]), CharacterNameGlyphs[0], 24.0f, 260.0f,
               305.0f, FadedArgb(0.03f * f, 0x8080FFu));
  DrawScreenRect(device, quadBuffer, CircleLightTexture, 64.0f * f - 960.0f, 48.0f * f - 720.0f, 1600.0f - 64.0f * f,
                 1200.0f - 48.0f * f, kOpaqueWhite);
}

// The picture crossing behind first, then the other two: the last one drawn is on top.
void DrawTurn(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int centre) {
  const bool right = SceneSubParam > 0;
  const int left = (centre + 1) % 3;
  const int rightOne = (centre + 2) % 3;
  const int crossing = right ? rightOne : left;
  const int arriving = right ? left : rightOne;
  const int order[3] = {crossing, right ? centre : arriving, right ? arriving : centre};
  for (int heroine : order) {
    DrawPicture(device, quadBuffer, HeroinePicture(heroine, kNormal), SelectPictureCorners[heroine], 1.0f);
  }
}

// The heroine chosen (and, backwards, unchosen): her picture lights up and the
// two at her sides turn into her Ars Magna pictures.
void DrawCrossFade(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int centre, int frame) {
  const float b = 0.02f * static_cast<float>(frame);
  const float a = 1.0f - b;
  const int left = (centre + 1) % 3;
  const int right = (centre + 2) % 3;
  DrawPicture(device, quadBuffer, HeroinePicture(centre, kNormal), SelectPictureCorners[centre], a);
  DrawPicture(device, quadBuffer, HeroinePicture(centre, kLit), SelectPictureCorners[centre], b);
  DrawPicture(device, quadBuffer, HeroinePicture(left, kNormal), SelectPictureCorners[left], a);
  DrawPicture(device, quadBuffer, ArsMagnaPicture(centre, kCorrectPicture, kLit), SelectPictureCorners[left], b);
  DrawPicture(device, quadBuffer, HeroinePicture(right, kNormal), SelectPictureCorners[right], a);
  DrawPicture(device, quadBuffer, ArsMagnaPicture(centre, kReversePicture, kNormal), SelectPictureCorners[right], b);
}

void DrawCardPosition(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int centre, bool correct) {
  DrawPicture(device, quadBuffer, HeroinePicture(centre, kLit), SelectPictureCorners[centre], 1.0f);
  DrawPicture(device, quadBuffer, ArsMagnaPicture(centre, kCorrectPicture, correct ? kLit : kNormal),
              SelectPictureCorners[(centre + 1) % 3], 1.0f);
  DrawPicture(device, quadBuffer, ArsMagnaPicture(centre, kReversePicture, correct ? kNormal : kLit),
              SelectPictureCorners[(centre + 2) % 3], 1.0f);
}

void DrawWheel(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int state, int frame, int centre) {
  switch (state) {
    case 1:
      DrawEntry(device, quadBuffer, frame);
      break;
    case 2:
      DrawTurn(device, quadBuffer, centre);
      break;
    case 4:
    case 7:
      DrawCrossFade(device, quadBuffer, centre, frame);
      break;
    case 5:
      DrawCardPosition(device, quadBuffer, centre, SceneMode == 1);
      break;
    case 6:
      DrawCardPosition(device, quadBuffer, centre, ThePlayer.cardPosition != kReverse);
      break;
    default:
      for (int heroine = 0; heroine < 3; ++heroine) {
        DrawPicture(device, quadBuffer, HeroinePicture(heroine, kNormal), SelectPictureCorners[heroine], 1.0f);
      }
      break;
  }
}

// ---- The information panel ----

// Stars after SPEED, SHOT and CROSS per heroine.
constexpr int kStars[3][3] = {{3, 2, 3}, {1, 3, 1}, {2, 2, 2}};
constexpr const char* kStatLabels[3] = {"SPEED", "SHOT", "CROSS"};
constexpr float kStatTops[3] = {365.0f, 395.0f, 425.0f};
constexpr float kStatLeft = 400.0f;
constexpr float kStarsLeft = 510.0f;
constexpr float kStatStep = 18.0f;
constexpr float kStatSize = 24.0f;
constexpr uint32_t kStatColour = 0x333300u;
constexpr float kNameLeft[3] = {260.0f, 284.0f, 272.0f};
constexpr uint32_t kArsMagnaNameColour = 0x734700u;

// How an Ars Magna's name and subtitle are drawn: a row of `size` squares, or
// (size 0) condensed 16 x 24 cells; no subtitle where its x is 0.
struct ArsMagnaLayout {
  float nameSize, nameX, nameY;
  float subtitleX, subtitleY;
  float line1X, line2X;
};
// By heroine, then card position (0 correct, 1 reverse).
constexpr ArsMagnaLayout kArsMagnaLayouts[3][2] = {
    {{24.0f, 195.0f, 365.0f, 0.0f, 0.0f, 260.0f, 220.0f}, {24.0f, 195.0f, 365.0f, 0.0f, 0.0f, 185.0f, 170.0f}},
    {{16.0f, 285.0f, 350.0f, 250.0f, 365.0f, 265.0f, 215.0f}, {16.0f, 285.0f, 350.0f, 270.0f, 365.0f, 160.0f, 190.0f}},
    {{24.0f, 190.0f, 365.0f, 290.0f, 365.0f, 210.0f, 165.0f}, {24.0f, 165.0f, 365.0f, 265.0f, 365.0f, 210.0f, 175.0f}},
};
constexpr float kDescriptionSize = 18.0f;
constexpr float kDescriptionTops[2] = {395.0f, 425.0f};

void DrawText(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const FontGlyph* glyphs, float size, float x,
              float y, uint32_t argb) {
  if (glyphs != nullptr) DrawGlyphRow(device, quadBuffer, GlyphTextLength(glyphs), glyphs, size, x, y, argb);
}

void DrawStats(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int heroine, float alpha) {
  const uint32_t argb = FadedArgb(alpha, kStatColour);
  for (int row = 0; row < 3; ++row) {
    float x = kStatLeft;
    for (const char* c = kStatLabels[row]; *c != '\0'; ++c, x += kStatStep) {
      DrawGlyphRowCondensed(device, quadBuffer, 1, &LetterGlyphs[*c - 'A'], kStatSize, kStatSize, x, kStatTops[row],
                            argb);
    }
    for (int star = 0; star < kStars[heroine][row]; ++star) {
      DrawGlyphRowCondensed(device, quadBuffer, 1, StarGlyphs, kStatSize, kStatSize,
                            kStarsLeft + kStatStep * static_cast<float>(star), kStatTops[row] - 2.5f, argb);
    }
  }
}

void DrawArsMagnaTexts(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int heroine, int position, float alpha) {
  const ArsMagnaLayout& l = kArsMagnaLayouts[heroine][position];
  FontGlyph* const* lines = ArsMagnaTextGlyphs[heroine][position];
  const uint32_t nameColour = FadedArgb(alpha, kArsMagnaNameColour);
  DrawText(device, quadBuffer, lines[0], l.nameSize, l.nameX, l.nameY, nameColour);
  if (l.subtitleX != 0.0f && lines[1] != nullptr) {
    DrawGlyphRowCondensed(device, quadBuffer, GlyphTextLength(lines[1]), lines[1], 16.0f, 24.0f, l.subtitleX,
                          l.subtitleY, nameColour);
  }
  const uint32_t white = FadedWhite(alpha);
  DrawText(device, quadBuffer, lines[2], kDescriptionSize, l.line1X, kDescriptionTops[0], white);
  DrawText(device, quadBuffer, lines[3], kDescriptionSize, l.line2X, kDescriptionTops[1], white);
}

// The heroine in the centre (during a turn, the one the turn started from):
// before the choice her shot and cross icons with star ratings, after it the
// Ars Magna of the card position under the cursor, cross-fading in state 4.
void DrawPanel(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const int heroine = HeroineIndex(static_cast<int>(MenuAnimation));
  DrawScreenRect(device, quadBuffer, CharaSelectRibbonTexture, 190.0f, 270.0f, 446.0f, 398.0f, kOpaqueWhite);
  float before = 1.0f;
  float after = 0.0f;
  if (SceneSubState == 4) {
    after = 0.02f * static_cast<float>(SceneFrame);
    before = 1.0f - after;
  } else if (SceneSubState >= 5) {
    before = 0.0f;
    after = 1.0f;
  }
  DrawScreenRect(device, quadBuffer, ShotIconTextures[heroine], 100.0f, 360.0f, 326.0f, 480.0f, FadedWhite(before));
  DrawScreenRect(device, quadBuffer, CrossIconTextures[heroine], 260.0f, 360.0f, 486.0f, 480.0f, FadedWhite(before));
  DrawStats(device, quadBuffer, heroine, before);
  DrawText(device, quadBuffer, CharacterNameGlyphs[heroine], 24.0f, kNameLeft[heroine], 305.0f, kOpaqueWhite);
  DrawArsMagnaTexts(device, quadBuffer, heroine, SceneMode == 1 ? 0 : 1, after);
}

// ---- The difficulty select ----

struct DifficultyLayout {
  float standLeft;   // the stand picture, 512 x 512 from y 0
  float windowTop;   // the message window, x 5..725, 220 high
  float rowsTop;     // Page's top; each row 70 lower
  float textTop;     // the heading's or the first comment line's top
  bool heading;      // the heading, else the comment lines of the cursor row
  bool cursorShows;  // a locked row shows while it is the cursor row
};

DifficultyLayout LayoutOf(int state, int timer) {
  const float t = static_cast<float>(timer);
  switch (state) {
    case 1:
      return {10.0f * t - 330.0f, 500.0f - 10.0f * t, 20.0f * t - 350.0f, 500.0f - 10.0f * t + 95.0f, true, false};
    case 2:
      return {-130.0f, 300.0f, 50.0f, 395.0f, true, false};
    case 5:
      // The comment lines drop 20 px inside the window as it starts to leave.
      return {10.0f * (t - 100.0f) - 330.0f, 5.0f * t - 300.0f, 2.0f * (800.0f - 5.0f * t) - 350.0f,
              5.0f * t - 300.0f + 95.0f, false, true};
    default:
      return {-130.0f, 300.0f, 50.0f, 375.0f, false, true};
  }
}

bool Blinking(int state, int timer) {
  if (state != 4) return false;
  for (int from : {80, 90, 100, 110}) {
    if (timer >= from && timer <= from + 4) return true;
  }
  return false;
}

void DrawDifficultyStep(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int state, int timer) {
  if (state >= 6) {
    if (EffectLevel == 3) {
      DrawScreenRect(device, quadBuffer, nullptr, 0.0f, -16.0f, 639.0f, 495.0f,
                     FadedWhite(0.02f * static_cast<float>(timer - 200)), 0);
    }
    return;
  }
  const DifficultyLayout l = LayoutOf(state, timer);
  const int heroine = HeroineIndex(ThePlayer.heroine - 1);
  DrawScreenRect(device, quadBuffer, StandTextures.Tile(heroine + 1, 1), l.standLeft, 0.0f, l.standLeft + 512.0f,
                 512.0f, kOpaqueWhite, 0);
  DrawScreenRect(device, quadBuffer, PopupWindowTextures[0], 5.0f, l.windowTop, 725.0f, l.windowTop + 220.0f,
                 kOpaqueWhite, 0);
  for (int row = 0; row < 4; ++row) {
    if (!DifficultyRowShown(row, SceneCursor, l.cursorShows)) continue;
    const bool cursor = row == SceneCursor;
    const float top = l.rowsTop + 70.0f * static_cast<float>(row);
    const float alpha = cursor && Blinking(state, timer) ? 0.0f : 1.0f;
    DrawScreenRect(device, quadBuffer, DifficultyTextures.Tile(row + 1, cursor ? kLit : kNormal), 300.0f, top, 556.0f,
                   top + 64.0f, FadedWhite(alpha));
  }
  const uint32_t black = 0xFF000000u;
  const FontGlyph(&texts)[kDifficultyCommentRows][kDifficultyCommentCapacity] = DifficultyCommentGlyphs[heroine];
  if (l.heading) {
    DrawText(device, quadBuffer, texts[0], 20.0f, 170.0f, l.textTop, black);
    return;
  }
  const int row = std::clamp(SceneCursor, 0, 3);
  for (int line = 0; line < 3; ++line) {
    DrawText(device, quadBuffer, texts[DifficultyCommentRow(row, line)], 20.0f, 170.0f,
             l.textTop + 24.0f * static_cast<float>(line), black);
  }
}
}  // namespace

void DrawCharacterSelect(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  DrawScreenRect(device, quadBuffer, CharaSelectBackgroundTextures[0], 0.0f, -16.0f, 511.0f, 495.0f, kOpaqueWhite);
  DrawScreenRect(device, quadBuffer, CharaSelectBackgroundTextures[1], 511.0f, -16.0f, 639.0f, 495.0f, kOpaqueWhite);
  if (FrontEndView.scene == SceneId) {
    DrawWheel(device, quadBuffer, FrontEndView.wheelState, FrontEndView.frame, FrontEndView.wheelCentre);
  } else {
    DrawWheel(device, quadBuffer, SceneSubState, SceneFrame, HeroineIndex(static_cast<int>(MenuAnimation)));
  }
  if (SceneSubState != 1) DrawPanel(device, quadBuffer);
  ApplyPendingRenderStates(device);
}

void DrawDifficultySelect(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  DrawScreenRect(device, quadBuffer, nullptr, 0.0f, 0.0f, 639.0f, 479.0f, 0xAA000000u, 0);
  if (FrontEndView.scene == SceneId) {
    for (int k = 0; k < FrontEndView.difficultySteps; ++k) {
      DrawDifficultyStep(device, quadBuffer, FrontEndView.difficulty[k].state, FrontEndView.difficulty[k].timer);
    }
  } else {
    DrawDifficultyStep(device, quadBuffer, DifficultySelectState, SceneTimer);
  }
  ApplyPendingRenderStates(device);
}
