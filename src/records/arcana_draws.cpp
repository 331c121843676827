// The Minor Arcana screens: the gallery of scene 24 and the notice line at
// the foot of the screen. Both only draw: the gallery's list window, pulses
// and shown marks come from its step (arcana_gallery.h), the notice and its
// alpha from the notice step (minor_arcana.h).
#include <algorithm>

#include "app/scene.h"
#include "assets/loader_threads.h"
#include "assets/texture_slots.h"
#include "frontend/frontend_draws.h"
#include "math/colour.h"
#include "platform/gfx.h"
#include "records/arcana_gallery.h"
#include "records/minor_arcana.h"
#include "render/frame_draw.h"
#include "render/quad_draw.h"
#include "render/shared_quad.h"
#include "render/text_catalogue.h"

namespace gfx = platform::gfx;

namespace {
// Paints the gallery and the notice from MinorArcanaTable, SceneMode and SceneCursor without
// changing them. Rectangles go through one shared quad that is overwritten for the next, so it has
// to be drawn before it is refilled. In the gallery, later pieces cover earlier ones: background,
// collection percentage, tabs, list, arrows, detail pane, then the card picture. Glowing pieces
// switch to additive blending and must switch back, or the following pieces would be added to the
// screen too. The notice uses the same glyph helpers with a single faded colour.
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// ---- Where things go ----

struct Rect {
  float left, top, right, bottom;
};

constexpr Rect kBackgroundLeft = {0.0f, -16.0f, 511.0f, 495.0f};
constexpr Rect kBackgroundRight = {511.0f, -16.0f, 639.0f, 495.0f};

// A number of pictures: the leading "1" of 100, the tens, the units and the
// percent sign, each at its own left edge, on one row.
struct PercentLayout {
  float hundreds, tens, units, percent;
  float top, size;
};
constexpr PercentLayout kCollectionPercent = {210.0f, 228.0f, 246.0f, 270.0f, 20.0f, 30.0f};
constexpr PercentLayout kCardPercent = {140.0f, 150.8f, 161.6f, 176.0f, 417.5f, 18.0f};
constexpr int kPercentSign = 10;

// Tabs are 64 wide on a step of 68, leaving 4 between neighbours: tab 3 runs from 228 to 292.
constexpr float kTabLeft = 24.0f, kTabStep = 68.0f, kTabSize = 64.0f, kTabTop = 55.0f;
constexpr uint32_t kTabGlowNormal = 0x4D4D4D4Du;
constexpr uint32_t kTabGlowAdditive = 0xCCFFFFFFu;

constexpr float kRowTop = 138.0f, kRowStep = 22.0f;
constexpr float kLabelX = 34.0f, kNameX = 94.0f;
constexpr Rect kNewMark = {9.0f, 0.0f, 31.0f, 22.0f};  // its top is the row's

constexpr Rect kArrowDown = {265.0f, 235.0f, 297.0f, 267.0f};
constexpr Rect kArrowUp = {265.0f, 172.0f, 297.0f, 140.0f};  // turned upside down

// The detail pane: a heading, then its line under it.
struct PaneRow {
  int heading;  // of ArcanaHeadingGlyphs
  float y;
  int line;     // the page line drawn under it; -1 none
};
// The last heading has no page line because the card's percentage is drawn beneath it, at 417.5.
constexpr PaneRow kPaneRows[] = {{0, 290.0f, 1}, {2, 340.0f, 2}, {1, 390.0f, -1}};
constexpr float kPaneHeadingX = 34.0f, kPaneLineX = 44.0f, kPaneLineOffset = 25.0f, kPaneLineSize = 15.0f;

constexpr Rect kCardPicture = {300.0f, 54.0f, 704.0f, 458.0f};
constexpr float kCreditY = 451.0f, kCreditHeadingX = 350.0f, kCreditNameX = 500.0f, kCreditSize = 17.0f;
// Card 40's credit is drawn in two pieces, the second from here.
constexpr int kSplitCreditCard = 40;
constexpr int kSplitCreditFirstPart = 3;
constexpr float kSplitCreditSecondX = 560.0f;

// The notice line.
constexpr float kNoticeY = 465.0f;
constexpr float kNoticeWordWidth = 10.0f, kNoticeHeight = 14.0f, kNoticeDigitWidth = 14.0f;

void Quad(gfx::Device* device, gfx::VertexBuffer* quad, gfx::Texture* texture, const Rect& r, uint32_t argb,
          int count = 1) {
  // Overwrites the shared corners, so nothing may rely on them after another call.
  SetRectCorners(SharedQuad, r.left, r.top, r.right, r.bottom);
  DrawQuadWithBuffer(device, quad, texture, SharedQuad, argb, 1, count);
}

void Additive(gfx::Device* device, bool on) { SetDestBlend(device, on ? gfx::BlendOne : gfx::BlendInvSrcAlpha); }

void DrawPercent(gfx::Device* device, gfx::VertexBuffer* quad, const PercentLayout& at, int percent, uint32_t argb,
                 int count) {
  auto digit = [&](int picture, float left) {
    Quad(device, quad, ArcanaNumberTextures[picture], {left, at.top, left + at.size, at.top + at.size}, argb, count);
  };
  if (percent >= 100) digit(1, at.hundreds);
  // Leading zeros are left out but the digits keep their places. The remainder matters at 100: 100
  // / 10 is 10, which is the percent sign's picture, and % 10 turns it into 0.
  if (percent >= 10) digit(percent / 10 % 10, at.tens);
  digit(percent % 10, at.units);
  digit(kPercentSign, at.percent);
}

void DrawText(gfx::Device* device, gfx::VertexBuffer* quad, const FontGlyph* glyphs, float width, float height,
              float x, float y, uint32_t argb) {
  DrawGlyphRowCondensed(device, quad, GlyphTextLength(glyphs), glyphs, width, height, x, y, argb);
}

void DrawLine(gfx::Device* device, gfx::VertexBuffer* quad, const ArcanaPageLine& line, float size, float x, float y,
              uint32_t argb) {
  DrawGlyphRow(device, quad, ArcanaLineCount(line), line.glyphs.data(), size, x, y, argb);
}

void DrawLineCondensed(gfx::Device* device, gfx::VertexBuffer* quad, const ArcanaPageLine& line, float width,
                       float height, float x, float y, uint32_t argb) {
  DrawGlyphRowCondensed(device, quad, ArcanaLineCount(line), line.glyphs.data(), width, height, x, y, argb);
}

// The index is not checked here; callers pass a card already in range or the hidden card's page.
const ArcanaPageText& Page(int index) { return MinorArcanaTable.pageTexts[index]; }

void DrawTabs(gfx::Device* device, gfx::VertexBuffer* quad) {
  for (int p = 0; p < kGalleryPages; ++p) {
    const float left = kTabLeft + kTabStep * static_cast<float>(p);
    const bool current = p == SceneMode;
    if (current) Additive(device, true);
    Quad(device, quad, ArcanaIconTextures[p], {left, kTabTop, left + kTabSize, kTabTop + kTabSize}, kWhite);
    if (current) Additive(device, false);
  }
  // Without a valid page there is no tab to glow, and the texture lookup below would run outside
  // the tab icons.
  if (SceneMode < 0 || SceneMode >= kGalleryPages) return;
  // The glow spreads by half the highlight on all four sides. At highlight 20 it grows by 10, so
  // tab 1, normally 92 to 156, glows from 82 to 166.
  const float grow = static_cast<float>(MinorArcanaTable.galleryView.highlight) / 2.0f;
  const float left = kTabLeft + kTabStep * static_cast<float>(SceneMode);
  const Rect glow = {left - grow, kTabTop - grow, left + kTabSize + grow, kTabTop + kTabSize + grow};
  gfx::Texture* tab = ArcanaIconTextures[SceneMode];
  // Two layers share the rectangle: a faint one in normal blending, then a stronger one that adds
  // light.
  Quad(device, quad, tab, glow, kTabGlowNormal);
  Additive(device, true);
  Quad(device, quad, tab, glow, kTabGlowAdditive);
  Additive(device, false);
}

// The six rows of the list window: label, name (or the hidden card's) and NEW mark.
void DrawList(gfx::Device* device, gfx::VertexBuffer* quad) {
  const MinorArcanaCollection& t = MinorArcanaTable;
  const uint32_t cursorColour = ArgbFromFractions(0.3f, 0.3f, 1.0f, 1.0f);
  for (int v = 0; v < kGalleryWindowRows; ++v) {
    // galleryFirst counts from 1 while rows count from 0: a value of 9 lists rows 8 to 13. A row
    // outside the page leaves its place blank and does not move the others.
    const int row = t.galleryFirst - 1 + v;
    if (row < 0 || row >= kGalleryRows) continue;
    // Cards are numbered straight through the pages, so row 5 of page 2 is card 2 x 14 + 5 = 33.
    const int card = SceneMode * kGalleryRows + row;
    if (card < 0 || card >= kArcanaCards) continue;
    const float y = kRowTop + kRowStep * static_cast<float>(v);
    const uint32_t colour = row == SceneCursor ? cursorColour : kWhite;
    // The first ten rows are labelled with numerals; rows 10 to 13 take names 0 to 3.
    if (row < 10) {
      DrawGlyphRowCondensed(device, quad, 1, &RomanNumeralGlyphs[row], 15.0f, 20.0f, kLabelX, y, colour);
    } else {
      DrawText(device, quad, DifficultyNameGlyphs[row - 10], 10.0f, 20.0f, kLabelX, y, colour);
    }
    if (ArcanaCardComplete(card)) {
      const ArcanaPageLine& name = Page(card).lines[0];
      // The court cards' longer names are condensed.
      if (row <= 10) {
        DrawLine(device, quad, name, 20.0f, kNameX, y, colour);
      } else {
        DrawLineCondensed(device, quad, name, 15.0f, 20.0f, kNameX, y, colour);
      }
    } else {
      // An incomplete card shows the placeholder even when card 49 has opened its texts in the
      // detail pane.
      DrawLine(device, quad, Page(kArcanaHiddenCardPage).lines[1], 20.0f, kNameX, y, colour);
    }
    // Marks are indexed by place in the window, not by card, so they must have been laid out for
    // the same window position. -1 means no mark; otherwise the level, 0.5 to 1, scales colour and
    // alpha together.
    const float mark = t.galleryView.newMark[v];
    if (mark >= 0.0f) {
      Quad(device, quad, ArcanaNewTexture, {kNewMark.left, y, kNewMark.right, y + kNewMark.bottom},
           ArgbFromFractions(mark, mark, mark, mark));
    }
  }
}

void DrawArrows(gfx::Device* device, gfx::VertexBuffer* quad, uint32_t pulse) {
  // Both arrows are drawn wherever the window stands, at the ends of the list as well.
  Additive(device, true);
  Quad(device, quad, ArcanaCursorTexture, kArrowDown, pulse, 2);
  Quad(device, quad, ArcanaCursorTexture, kArrowUp, pulse, 1);
  Additive(device, false);
}

void DrawPane(gfx::Device* device, gfx::VertexBuffer* quad, gfx::VertexBuffer* gaugeStrip, gfx::IndexBuffer* gaugeIndices,
              int card, uint32_t pulse) {
  // Only the texts are withheld; the percentage below still comes from the selected card's own
  // record.
  const ArcanaPageText& page = Page(GalleryShowsTexts(card) ? card : kArcanaHiddenCardPage);
  for (const PaneRow& row : kPaneRows) {
    DrawText(device, quad, ArcanaHeadingGlyphs[row.heading], 15.0f, 20.0f, kPaneHeadingX, row.y, kWhite);
    if (row.line >= 0) {
      DrawLine(device, quad, page.lines[row.line], kPaneLineSize, kPaneLineX, row.y + kPaneLineOffset, kWhite);
    }
  }
  // Points are scaled against 512 and truncated, so 300 points give 58.
  const int percent = CardPercent(MinorArcanaTable.records[card].points);
  DrawPercentGauge(percent, device, ArcanaGaugeTextures[0], ArcanaGaugeTextures[1], kWhite, gaugeStrip, gaugeIndices,
                   quad);
  Additive(device, true);
  DrawPercent(device, quad, kCardPercent, percent, pulse, 2);
  Additive(device, false);
}

// Which of the twelve court-card credits `card` has; -1 for any other card.
int CreditOf(int card) {
  // Only rows 11 to 13 carry a credit, three to a page: card 40 is page 2, row 12, giving 2 x 3 +
  // 1 = 7, and card 55 gives the last, 11.
  const int row = card % kGalleryRows;
  if (row < 11) return -1;
  return card / kGalleryRows * 3 + (row - 11);
}

void DrawCardPicture(gfx::Device* device, gfx::VertexBuffer* quad, int card) {
  // At effect level 3 the gallery is on screen while its pictures load.
  if (!ArcanaCardComplete(card) || ArcanaTexturesLoading()) return;
  Quad(device, quad, ArcanaCardTextures[card], kCardPicture, kWhite);
  const int credit = CreditOf(card);
  // Cards without a credit end here with just their picture; going on would index the names with
  // -1.
  if (credit < 0) return;
  DrawText(device, quad, IllustratorGlyphs, 8.5f, 17.0f, kCreditHeadingX, kCreditY, kWhite);
  const FontGlyph* name = IllustratorNameGlyphs[credit];
  const int length = GlyphTextLength(name);
  // The length test keeps the second piece from being drawn with a count of zero or less; a short
  // name goes out whole.
  if (card == kSplitCreditCard && length > kSplitCreditFirstPart) {
    DrawGlyphRow(device, quad, kSplitCreditFirstPart, name, kCreditSize, kCreditNameX, kCreditY, kWhite);
    DrawGlyphRow(device, quad, length - kSplitCreditFirstPart, name + kSplitCreditFirstPart, kCreditSize,
                 kSplitCreditSecondX, kCreditY, kWhite);
  } else {
    DrawGlyphRow(device, quad, length, name, kCreditSize, kCreditNameX, kCreditY, kWhite);
  }
}

void DrawDigit(gfx::Device* device, gfx::VertexBuffer* quad, int value, float x, uint32_t argb) {
  // Draws only the units digit, so callers divide first: for 245 they pass 2, 24 and 245 to get 2,
  // 4 and 5. The clamp makes a negative value show 0 and not index before the digits.
  const int digit = std::clamp(value, 0, 999) % 10;
  DrawGlyphRowCondensed(device, quad, 1, &DigitGlyphs[digit], kNoticeDigitWidth, kNoticeHeight, x, kNoticeY, argb);
}

void DrawNoticeWord(gfx::Device* device, gfx::VertexBuffer* quad, const FontGlyph* word, float x, uint32_t argb) {
  DrawText(device, quad, word, kNoticeWordWidth, kNoticeHeight, x, kNoticeY, argb);
}
}  // namespace

void DrawArcanaGallery(gfx::Device* device, gfx::VertexBuffer* quadBuffer, gfx::VertexBuffer* gaugeStrip,
                       gfx::IndexBuffer* gaugeIndices) {
  // The shared quad is checked once here because the helpers write to it without looking.
  if (device == nullptr || quadBuffer == nullptr || SharedQuad == nullptr) return;
  const MinorArcanaCollection& t = MinorArcanaTable;
  Quad(device, quadBuffer, ArcanaBackgroundTextures[0], kBackgroundLeft, kWhite);
  Quad(device, quadBuffer, ArcanaBackgroundTextures[1], kBackgroundRight, kWhite);
  // This percentage is counted when the gallery is entered, not on each draw.
  DrawPercent(device, quadBuffer, kCollectionPercent, t.galleryPercent, kWhite, 1);
  DrawTabs(device, quadBuffer);
  DrawList(device, quadBuffer);
  const float* c = t.galleryCursorColour;
  // The arrows and the card's percentage share this colour, so they pulse in step.
  const uint32_t pulse = ArgbFromFractions(c[0], c[1], c[2], c[3]);
  DrawArrows(device, quadBuffer, pulse);
  // An out-of-range selection comes back as card 0, which keeps the record and page lookups below
  // in bounds.
  const int card = GallerySelectedCard();
  DrawPane(device, quadBuffer, gaugeStrip, gaugeIndices, card, pulse);
  DrawCardPicture(device, quadBuffer, card);
  ApplyPendingRenderStates(device);
}

void DrawArcanaNotices(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const ArcanaNoticeView& view = MinorArcanaTable.noticeView;
  if (device == nullptr || quadBuffer == nullptr || view.shown == 0) return;
  // One colour serves the whole line, so its words and digits fade together.
  const uint32_t argb = FadedArgb(view.alpha, 0xFFFFFF);
  // Cards count from 0 but are shown from 1 with two digits: card 0 reads 01 and card 55 reads 56.
  const int number = view.notice.card + 1;
  // The line says what the card is now, whatever the notice was queued for.
  if (ArcanaCardComplete(view.notice.card)) {
    DrawNoticeWord(device, quadBuffer, ArcanaNoticeGlyphs[3], 180.0f, argb);  // Complete
    DrawNoticeWord(device, quadBuffer, ArcanaNoticeGlyphs[4], 250.0f, argb);  // Collecting
    DrawNoticeWord(device, quadBuffer, ArcanaNoticeGlyphs[1], 340.0f, argb);  // MinorArcana
    DrawNoticeWord(device, quadBuffer, NoLabelGlyphs, 440.0f, argb);
    DrawDigit(device, quadBuffer, number / 10, 460.0f, argb);
    DrawDigit(device, quadBuffer, number, 470.0f, argb);
    return;
  }
  // Points come from the notice itself, not from the card's running total, and keep their leading
  // zeros: 45 is shown as 045.
  const int points = view.notice.points;
  DrawNoticeWord(device, quadBuffer, ArcanaNoticeGlyphs[0], 180.0f, argb);  // Obtain
  DrawNoticeWord(device, quadBuffer, NoLabelGlyphs, 235.0f, argb);
  DrawDigit(device, quadBuffer, number / 10, 255.0f, argb);
  DrawDigit(device, quadBuffer, number, 265.0f, argb);
  DrawNoticeWord(device, quadBuffer, ArcanaNoticeGlyphs[1], 285.0f, argb);  // MinorArcana
  DrawDigit(device, quadBuffer, points / 100, 385.0f, argb);
  DrawDigit(device, quadBuffer, points / 10, 395.0f, argb);
  DrawDigit(device, quadBuffer, points, 405.0f, argb);
  DrawNoticeWord(device, quadBuffer, ArcanaNoticeGlyphs[2], 425.0f, argb);  // Piece
}
