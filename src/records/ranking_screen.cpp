// The ranking screen for the name entry (scene 22) and the view (scene 23):
// the shown table with its heroine, card position and difficulty as a title,
// and in the view four pulsing arrows for the page keys. The arrow pulse is
// stepped in the update; the draw only draws.
#include <algorithm>
#include <cstdint>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "frontend/frontend_draws.h"
#include "frontend/screen_quads.h"
#include "math/angle_tables.h"
#include "math/colour.h"
#include "platform/gfx.h"
#include "records/ranking.h"
#include "records/record_steps.h"
#include "records/record_time.h"
#include "render/frame_draw.h"
#include "render/glyph_numbers.h"
#include "render/glyph_text.h"
#include "render/quad_draw.h"
#include "render/text_catalogue.h"

namespace gfx = platform::gfx;

namespace {
// Colours are packed as alpha, red, green, blue from the top byte down, so the leading FF makes
// each of the three opaque.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kYellow = 0xFFFFFF00u;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr float kRowSize = 15.0f;
constexpr float kRowTop = 100.0f;
constexpr float kRowStep = 22.5f;
// The letters stand 12.5 apart, the same step as the NAME heading above them; a change to one
// needs the other.
constexpr float kNameX[3] = {125.0f, 137.5f, 150.0f};
constexpr float kArrowCorner = 12.0f;  // each corner's distance from the arrow's centre
constexpr int kArrowPasses = 3;

constexpr const char* kHeroineNames[3] = {"VESKARA", "LAPIS", "THOREZ"};
constexpr const char* kDifficultyNames[4] = {"PAGE", "KNIGHT", "QUEEN", "KING"};

// A character outside A..Z is pulled to the nearer end, so the glyph index stays in 0..25: '@'
// gives -1 and becomes 0, 'a' gives 32 and becomes 25.
int LetterIndex(char letter) { return std::clamp(letter - 'A', 0, 25); }

// A word of LetterGlyphs as squares of `size`, `step` apart.
void DrawWord(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const char* word, float size, float x, float y,
              float step, uint32_t argb) {
  // Every character goes through LetterIndex, so a word may hold capitals alone; a space would be
  // drawn as an A.
  for (int i = 0; word[i] != '\0'; ++i) {
    DrawGlyphSquare(device, quadBuffer, LetterGlyphs[LetterIndex(word[i])], size, x + step * static_cast<float>(i), y,
                    argb);
  }
}

// The arrows: centre and turn (tenths of a degree); the picture points up unturned.
struct Arrow {
  float x, y;
  int angle;
};
// A turn of 2700 moves the picture's top-left corner from 2250 to 4950, which is 1350 after the
// wrap, the bottom-left. The upward picture therefore points left, and 900 points right.
constexpr Arrow kArrows[4] = {{60.0f, 40.0f, 2700}, {420.0f, 40.0f, 900}, {490.0f, 65.0f, 1800}, {490.0f, 20.0f, 0}};

void DrawArrow(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const Arrow& arrow, uint32_t argb) {
  // Top-left, top-right, bottom-right, bottom-left of the unturned square.
  constexpr int kCornerAngles[4] = {2250, 3150, 450, 1350};
  // x and y alternate, in the corner order of kCornerAngles. The unturned top-left lies at 225
  // degrees, where cosine and sine are both about -0.707, so it sits about 8.5 left of and above
  // the centre and the square is about 17 wide.
  float points[8];
  for (int k = 0; k < 4; ++k) {
    const int index = WrapAngleIndex(static_cast<float>(arrow.angle + kCornerAngles[k]));
    points[2 * k] = arrow.x + kArrowCorner * CosTable[index];
    points[2 * k + 1] = arrow.y + kArrowCorner * SinTable[index];
  }
  // The caller sets the destination blend to one, so each pass adds to what the last one left and
  // the arrow grows brighter than a single pass would make it.
  for (int pass = 0; pass < kArrowPasses; ++pass) DrawQuadPoints(device, quadBuffer, RankingCursorTexture, argb, 0, points);
}

// `editedLetter` is negative for a row not being edited, and the name then takes the row's own
// colour. From 0 to 2 it picks the yellow letter while the other two stay red.
void DrawRow(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const RankingEntry& e, int r, uint32_t argb,
             int editedLetter) {
  // `r` counts from 0 but the rank shown from 1: row 0 is rank 1 at y 100, row 2 is rank 3 at y
  // 145.
  const float y = kRowTop + kRowStep * static_cast<float>(r);
  const int rank = r + 1;
  DrawDigits(device, quadBuffer, rank, rank < 10 ? 1 : 2, kRowSize, 90.0f, y, argb);
  for (int i = 0; i < 3; ++i) {
    const uint32_t letter = editedLetter < 0 ? argb : i == editedLetter ? kYellow : kRed;
    DrawGlyphSquare(device, quadBuffer, LetterGlyphs[LetterIndex(e.name[i])], kRowSize, kNameX[i], y, letter);
  }
  DrawDigitsUnsigned(device, quadBuffer, static_cast<uint32_t>(e.scoreHigh), 4, kRowSize, 232.5f, y, argb);
  DrawDigitsUnsigned(device, quadBuffer, static_cast<uint32_t>(e.scoreLow), 9, kRowSize, 340.0f, y, argb);
  DrawDigits(device, quadBuffer, e.beat, 3, kRowSize, 408.75f, y, argb);
  const RecordDate d = LocalRecordDate(e.date);
  // Two digits of the year are shown, so 1970 appears as 70, which is also what a time that cannot
  // be converted gives.
  DrawDigits(device, quadBuffer, d.year % 100, 2, kRowSize, 465.0f, y, argb);
  DrawGlyphNarrow(device, quadBuffer, SlashGlyphs[0], kRowSize, 478.5f, y, argb);
  DrawDigits(device, quadBuffer, d.month, 2, kRowSize, 499.25f, y, argb);
  DrawGlyphNarrow(device, quadBuffer, SlashGlyphs[0], kRowSize, 512.75f, y, argb);
  DrawDigits(device, quadBuffer, d.day, 2, kRowSize, 533.5f, y, argb);
}
}  // namespace

void StepRankingView() {
  Ranking& t = RankingTable;
  // The turn is decided on alpha before the move, so at alpha 1 with a step of 1 the step becomes
  // -1 and alpha goes to 0.99. Red, green and blue move by the same amount without a test of their
  // own.
  if (t.cursorColour[3] >= 1.0f || t.cursorColour[3] <= 0.5f) t.cursorPulseStep = -t.cursorPulseStep;
  for (float& c : t.cursorColour) c += static_cast<float>(t.cursorPulseStep) * 0.01f;
}

void DrawRanking(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const Ranking& t = RankingTable;
  // The background is two textures that meet at x 511; the left one covers 0 to 511 and the right
  // one the rest up to 639.
  DrawScreenRect(device, quadBuffer, GeneralBackgroundTextures[0], 0.0f, -16.0f, 511.0f, 495.0f, t.backgroundColour);
  DrawScreenRect(device, quadBuffer, GeneralBackgroundTextures[1], 511.0f, -16.0f, 639.0f, 495.0f, t.backgroundColour);
  const uint32_t heading = t.headingColour;
  DrawWord(device, quadBuffer, kHeroineNames[std::clamp(t.pageCharacter, 0, 2)], 35.0f, 70.0f, 20.0f, 27.5f, heading);
  DrawWord(device, quadBuffer, t.pageMode == 0 ? "REVERSE" : "CORRECT", 25.0f, 245.0f, 28.75f, 22.5f, heading);
  // An out-of-range difficulty leaves its word out, unlike the heroine above, whose index is
  // clamped to a name.
  if (t.pageDifficulty >= 0 && t.pageDifficulty <= 3) {
    DrawWord(device, quadBuffer, kDifficultyNames[t.pageDifficulty], 25.0f, 435.0f, 28.75f, 22.5f, heading);
  }
  DrawWord(device, quadBuffer, "NAME", 15.0f, 122.0f, 75.0f, 12.5f, heading);
  DrawWord(device, quadBuffer, "POINT", 15.0f, 247.0f, 75.0f, 12.5f, heading);
  DrawWord(device, quadBuffer, "BEAT", 15.0f, 381.5f, 75.0f, 12.5f, heading);
  DrawWord(device, quadBuffer, "DATE", 15.0f, 476.5f, 75.0f, 12.5f, heading);
  const bool entry = SceneId == kSceneNameEntry;
  for (int r = 0; r < kRankingRows; ++r) {
    const bool entered = entry && r == t.enteredRow;
    // In the name entry SceneMode is the position of the letter being edited; -1 tells DrawRow
    // that the row has none.
    DrawRow(device, quadBuffer, t.rows[r], r, entered ? kRed : kBlack, entered ? SceneMode : -1);
  }
  if (SceneId == kSceneRankingView) {
    const float* c = t.cursorColour;
    const uint32_t argb = ArgbFromFractions(c[0], c[1], c[2], c[3]);
    SetDestBlend(device, gfx::BlendOne);
    for (const Arrow& arrow : kArrows) DrawArrow(device, quadBuffer, arrow, argb);
    // The blend is put back before the key glyphs, which share the arrows' pulsing colour but are
    // not meant to add up like them.
    SetDestBlend(device, gfx::BlendInvSrcAlpha);
    DrawGlyphRow(device, quadBuffer, GlyphTextLength(PushShotKeyGlyphs), PushShotKeyGlyphs, 16.0f, 220.0f, 440.0f,
                 argb);
  }
  ApplyPendingRenderStates(device);
}
