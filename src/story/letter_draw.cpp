// Letter::Draw: one page of a conversation, in order: the background, the
// stand pictures (speakers last and bright), the text window, the name
// plates, the ruby and text lines as far as the typewriter has come, the
// click icon of a complete page and the page effect over everything. It
// changes nothing: the page effect's counter, the icon's bob and the
// speaker's side are the Letter step's (letter.cpp).
#include <algorithm>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "platform/gfx.h"
#include "render/glyph_text.h"
#include "render/quad_draw.h"
#include "render/text_catalogue.h"
#include "stage/stage_state.h"
#include "story/letter.h"
#include "story/novel_assets.h"
#include "story/novel_cast.h"

namespace gfx = platform::gfx;

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kVeil = 0x88000000u;
constexpr uint32_t kStandBehind = 0xFFAAAAAAu;
constexpr uint32_t kWindowColour = 0xDDFFFFFFu;
constexpr uint32_t kNameColour = 0xFF000000u;
constexpr uint32_t kRubyColour = 0xFF997152u;
constexpr uint32_t kReviewRubyColour = 0xFF555555u;
constexpr uint32_t kReviewTextColour = 0xFF0055AAu;
constexpr uint32_t kShadowColour = 0xFF2D1500u;
constexpr float kNameSize = 20.0f;
constexpr float kLineStep = 32.0f;

// The text window of each style: its rectangle by the speaker's side and the
// text's shift; and where the click icon sits.
struct WindowPlace {
  float top, bottom;
  float leftOnRight, rightOnRight;  // speaker on the right (side 1)
  float leftOnLeft, rightOnLeft;    // speaker on the left (side 0)
  float textShift;
  float iconRight, iconLeft, iconTop;
};
constexpr WindowPlace kWindows[4] = {
    {275, 495, -75, 645, 5, 725, 0, -75, 5, 275},
    {285, 505, -105, 615, 40, 760, -30, -105, 40, 285},
    {280, 500, -75, 645, 5, 725, 0, -75, 5, 280},
    {280, 500, -30, 690, -30, 690, 40, -35, -35, 280},
};

LetterDrawObserver Observer = nullptr;

struct Drawer {
  gfx::Device* device;
  gfx::VertexBuffer* buffer;
  QuadStore quad;

  void Rect(gfx::Texture* texture, float left, float top, float right, float bottom, uint32_t argb, int upright) {
    if (Observer != nullptr) {
      LetterDrawPiece piece;
      piece.texture = texture;
      piece.left = left;
      piece.top = top;
      piece.right = right;
      piece.bottom = bottom;
      piece.colour = argb;
      piece.upright = upright;
      Observer(piece);
    }
    if (device == nullptr) return;
    SetRectCorners(quad.Get(), left, top, right, bottom);
    DrawQuad(device, buffer, texture, quad.Get(), argb, upright);
  }
  void Row(int count, const FontGlyph* glyphs, float size, float x, float y, uint32_t argb) {
    if (glyphs == nullptr || count < 1) return;
    if (Observer != nullptr) {
      LetterDrawPiece piece;
      piece.glyphs = glyphs;
      piece.count = count;
      piece.size = size;
      piece.left = x;
      piece.top = y;
      piece.colour = argb;
      Observer(piece);
    }
    if (device != nullptr) DrawGlyphRow(device, buffer, count, glyphs, size, x, y, argb);
  }
  void Filter(uint32_t filter) {
    if (device == nullptr) return;
    device->SetSamplerState(0, gfx::SamplerState::MinFilter, filter);
    device->SetSamplerState(0, gfx::SamplerState::MagFilter, filter);
  }
};

// The page effect's full-screen colour for the counter the step has reached;
// false when the effect draws no quad now.
bool EffectColour(const Letter& letter, uint32_t& argb) {
  const int c = letter.effectCounter;
  const uint32_t alpha = static_cast<uint32_t>(c) << 26;  // 4 x c in the alpha byte
  switch (letter.page->pageMode) {
    case 1:
      argb = kWhite;
      return (c >= 10 && c <= 14) || (c >= 50 && c <= 52) || (c >= 55 && c <= 60);
    case 2:
      argb = alpha;
      return letter.Complete();
    case 4:
      argb = 0xFF000000u - alpha;
      return true;
    case 5:
      argb = alpha + 0xFFFFFFu;
      return letter.Complete();
    case 6:
      argb = 0xFFFFFFFFu - alpha;
      return true;
    default:
      return false;
  }
}
}  // namespace

void Letter::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (page == nullptr || (device == nullptr && Observer == nullptr)) return;
  Drawer d{device, quadBuffer, {}};
  const int stage = StageNumber;

  // Background.
  if (page->background == 0) {
    d.Rect(nullptr, 0, 0, 639, 479, kVeil, 1);
  } else if (page->background >= 1 && page->background <= 3) {
    d.Rect(NovelBackgroundTextures.Tile(page->background, 1), 0, -16, 511, 495, kWhite, 1);
    d.Rect(NovelBackgroundTextures.Tile(page->background, 2), 511, -16, 639, 495, kWhite, 1);
  }

  // Stands, point-sampled: those who listen first, dimmed, then the speakers.
  d.Filter(gfx::FilterNone);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = kNovelStandSlots - 1; i >= 0; --i) {
      const NovelStandSlot& slot = page->stands[i];
      if ((slot.speaking != 0) != (pass == 1) || !StandPictureShown(slot)) continue;
      const QuadPoint& at = standOffsets[i];
      const float shift = 10.0f * slot.offset + at.x;
      const float left = StandSide(slot) != 0 ? 254.0f : -136.0f;
      const float top = 4.0f + CastDrop(slot.character) + at.y;
      d.Rect(StandTextures.Tile(slot.character, slot.pose), left + shift, top, left + 512.0f + shift, top + 512.0f,
             pass == 0 ? kStandBehind : kWhite, standFlip[i]);
    }
  }
  d.Filter(gfx::FilterLinear);

  // The text window follows the speaker drawn on top.
  const int side = SpeakerSide();
  const int style = PageWindowStyle(*page);
  const WindowPlace& w = kWindows[style];
  d.Rect(PopupWindowTextures[style], side != 0 ? w.leftOnRight : w.leftOnLeft, w.top,
         side != 0 ? w.rightOnRight : w.rightOnLeft, w.bottom, kWindowColour, side);

  // Name plates, also for a speaker whose picture is hidden; a cast id
  // outside the cast names no one and gets no plate.
  for (int i = kNovelStandSlots - 1; i >= 0; --i) {
    const NovelStandSlot& slot = page->stands[i];
    if (slot.speaking == 0 || slot.character < 1 || slot.character > kCastIds) continue;
    const bool right = StandSide(slot) != 0;
    d.Rect(NameWindowTexture, right ? 447.0f : -63.0f, 432, right ? 703.0f : 193.0f, 496, kWhite, right ? 0 : 1);
    const int name = CastOf(stage, slot.character).speakerName;
    if (name < 0) continue;
    const int length = std::clamp(GlyphTextLength(CharacterNameGlyphs[name]), 1, 5);
    const float x = (right ? 580.0f : 60.0f) - 10.0f * static_cast<float>(length);
    d.Row(length, CharacterNameGlyphs[name], kNameSize, x, 455, kNameColour);
  }

  // Ruby and text, revealed with the typewriter: two ruby characters a text character.
  const bool reviewing = Reviewing();
  const uint32_t rubyColour = reviewing ? kReviewRubyColour : kRubyColour;
  const uint32_t colour = reviewing ? kReviewTextColour : textColour;
  const float textSize = textCell - 4.0f;
  const float x = side != 0 ? 86.0f + w.textShift : 166.0f - w.textShift;
  float y = style == 1 ? 366.0f : 346.0f;
  int text = shownChars;
  int ruby = 2 * shownChars;
  for (int k = 0; k < kNovelLines; ++k) {
    const float rubyY = y - (rubySize - 2.0f);
    if (ruby > rubyLengths[k]) {
      d.Row(rubyLengths[k], rubyGlyphs[k], rubySize, x, rubyY, rubyColour);
      ruby -= 2 * lineLengths[k];
    } else {
      d.Row(ruby, rubyGlyphs[k], rubySize, x, rubyY, rubyColour);
      ruby -= rubyLengths[k];
    }
    const int count = std::min(text, static_cast<int>(lineLengths[k]));
    d.Row(count, textGlyphs[k], textSize, x + 0.5f, y + 0.5f, kShadowColour);
    d.Row(count, textGlyphs[k], textSize, x, y, colour);
    if (text <= lineLengths[k]) break;
    text -= lineLengths[k];
    y += kLineStep;
  }

  // The click icon of a complete page.
  if (Complete()) {
    const float b = side != 0 ? w.iconRight : w.iconLeft;
    const float h = w.iconTop;
    d.Rect(ClickIconTexture, b + 350.0f, h + 160.0f + iconBob, b + 374.0f, h + 184.0f + iconBob, kWhite, 1);
  }

  // The page effect over everything; a transition's fade into the page shows none.
  uint32_t effect = 0;
  if (SceneId != kSceneTransition && EffectColour(*this, effect)) d.Rect(nullptr, 0, 0, 639, 479, effect, 1);
}

void SetLetterDrawObserver(LetterDrawObserver observer) { Observer = observer; }
