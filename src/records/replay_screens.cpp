// The replay select screen (scene 25), the REPLAY MODE label over a playback
// and the save dialog, with the steps that move their window, pulse and
// dialog states. The draws only draw.
#include <algorithm>
#include <cstdint>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "frontend/frontend_draws.h"
#include "frontend/screen_quads.h"
#include "math/colour.h"
#include "records/record_steps.h"
#include "records/record_time.h"
#include "records/replay.h"
#include "render/frame_draw.h"
#include "render/glyph_numbers.h"
#include "render/glyph_text.h"
#include "render/text_catalogue.h"

namespace gfx = platform::gfx;

namespace {
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlack = 0xFF000000u;

// ---- The select screen ----
constexpr float kHeadingSize = 40.0f;
constexpr float kHeadingY = 20.0f;
// DrawWord gets no length for its places, so a table needs at least one x for each letter of its
// word: six for REPLAY, four for MODE.
constexpr float kReplayX[6] = {130.0f, 162.0f, 194.0f, 226.0f, 258.0f, 290.0f};
constexpr float kModeX[4] = {362.0f, 394.0f, 426.0f, 458.0f};
constexpr float kRowTop = 74.0f;
constexpr float kRowStep = 32.0f;
constexpr float kNumberSize = 24.0f;
constexpr float kLetterWidth = 20.0f;
constexpr float kLetterHeight = 24.0f;
constexpr float kNameX[3] = {98.8f, 114.8f, 130.8f};
constexpr float kPromptSize = 16.0f;
constexpr float kPromptX = 220.0f;
constexpr float kPromptY = 440.0f;

// ---- The label ----
constexpr float kLabelSize = 16.0f;
constexpr float kLabelY = 462.5f;
constexpr float kLabelReplayX[6] = {10.0f, 22.0f, 34.0f, 46.0f, 58.0f, 70.0f};
constexpr float kLabelModeX[4] = {94.0f, 106.0f, 118.0f, 130.0f};

// ---- The save dialog ----
constexpr float kDialogSize = 17.5f;
// SetDialogState starts the moving size and y at the same 17.5 and 250. States 1 and 2 draw from
// these constants and state 3 from the moving fields, so a change on one side alone makes the
// words jump when the squeeze begins.
constexpr float kDialogY = 250.0f;
constexpr float kInputX[5] = {400.0f, 418.5f, 437.0f, 455.5f, 474.0f};
constexpr float kNameWordX[4] = {511.0f, 529.5f, 548.0f, 566.5f};
constexpr float kCompleteX = 418.5f;
constexpr float kCompleteStep = 18.5f;
constexpr float kDialogNameSize = 15.0f;
constexpr float kDialogNameX[3] = {475.0f, 489.5f, 504.0f};
constexpr float kDialogNameY = 285.0f;

// Keeps the glyph index within 0..25 whatever the character: NUL gives -65 and so 0, the A; 'a'
// gives 32 and so 25, the Z. A blank would be drawn as A too.
int LetterIndex(char letter) { return std::clamp(letter - 'A', 0, 25); }

uint32_t ArgbOf(const float (&c)[4]) { return ArgbFromFractions(c[0], c[1], c[2], c[3]); }

void DrawWord(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const FontGlyph* letters, const char* word,
              const float* xs, float width, float height, float y, uint32_t argb) {
  for (int i = 0; word[i] != '\0'; ++i) {
    DrawGlyphCell(device, quadBuffer, letters[LetterIndex(word[i])], xs[i], y, width, height, argb);
  }
}

// The difficulty in its kanji: Page and Knight and Queen two records each, King one.
struct DifficultyKanji {
  int first;
  int count;
};
// Indexed by difficulty - 1; the first number counts into DifficultyKanjiGlyphs. Queen is 3, so
// row 2 gives records 4 and 5; King's single record is 6.
constexpr DifficultyKanji kDifficultyKanji[4] = {{0, 2}, {2, 2}, {4, 2}, {6, 1}};

void DrawListRow(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const ReplayHeader& h, int number, float y,
                 uint32_t argb) {
  DrawDigits(device, quadBuffer, number, number < 10 ? 1 : 2, kNumberSize, 70.0f, y, argb);
  for (int i = 0; i < 3; ++i) {
    DrawGlyphCell(device, quadBuffer, LetterGlyphs[LetterIndex(h.name[i])], kNameX[i], y, kLetterWidth,
                  kLetterHeight, argb);
  }
  const RecordDate d = LocalRecordDate(h.date);
  // Year, month, day, hour and minute stand 48 units apart (175.6, 223.6, 271.6 and so on). The
  // remainder keeps the year to two digits: 2031 becomes 31.
  DrawDigits(device, quadBuffer, d.year % 100, 2, kNumberSize, 175.6f, y, argb);
  DrawGlyphNarrow(device, quadBuffer, SlashGlyphs[0], kNumberSize, 194.8f, y, argb);
  DrawDigits(device, quadBuffer, d.month, 2, kNumberSize, 223.6f, y, argb);
  DrawGlyphNarrow(device, quadBuffer, SlashGlyphs[0], kNumberSize, 242.8f, y, argb);
  DrawDigits(device, quadBuffer, d.day, 2, kNumberSize, 271.6f, y, argb);
  DrawDigits(device, quadBuffer, d.hour, 2, kNumberSize, 319.6f, y, argb);
  DrawGlyphNarrow(device, quadBuffer, ColonGlyphs[0], kNumberSize, 338.8f, y, argb);
  DrawDigits(device, quadBuffer, d.minute, 2, kNumberSize, 367.6f, y, argb);
  // The clamp keeps the texture index within 0..2. The picture is drawn in white, so the red of
  // the cursor's row does not tint it.
  DrawScreenRect(device, quadBuffer, ReplayIconTextures[std::clamp(h.character, 1, 3) - 1], 398.8f, y - 8.0f, 430.8f,
                 y + 24.0f, kOpaqueWhite);
  // The marks are stored the other way round from the mode: mode 1 takes record 0, mode 0 record
  // 1.
  DrawGlyphSquare(device, quadBuffer, CardMarkGlyphs[h.mode != 0 ? 0 : 1][0], kNumberSize, 436.8f, y, argb);
  DrawDigits(device, quadBuffer, h.stage, 1, kNumberSize, 468.8f, y, argb);
  DrawGlyphCell(device, quadBuffer, LetterGlyphs['S' - 'A'], 488.0f, y, kLetterWidth, kLetterHeight, argb);
  DrawGlyphCell(device, quadBuffer, LetterGlyphs['T' - 'A'], 507.2f, y, kLetterWidth, kLetterHeight, argb);
  if (h.difficulty >= 1 && h.difficulty <= 4) {
    const DifficultyKanji& k = kDifficultyKanji[h.difficulty - 1];
    for (int i = 0; i < k.count; ++i) {
      DrawGlyphSquare(device, quadBuffer, DifficultyKanjiGlyphs[k.first + i], kNumberSize,
                      538.4f + kNumberSize * static_cast<float>(i), y, argb);
    }
  }
}

// The name the dialog edits: the letter at SceneMode yellow, the others red.
void DrawDialogName(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const Replay& replay) {
  // Only the alpha comes from the colour array, so the name fades with the text while red 0xFF0000
  // and yellow 0xFFFF00 are chosen letter by letter.
  const uint32_t alpha = ColourByte(replay.dialogNameColour[3]) << 24;
  for (int i = 0; i < 3; ++i) {
    const uint32_t argb = alpha | 0xFF0000u | (i == SceneMode ? 0x00FF00u : 0u);
    DrawGlyphSquare(device, quadBuffer, AsciiLetterGlyphs[LetterIndex(replay.header.name[i])], kDialogNameSize,
                    kDialogNameX[i], kDialogNameY, argb);
  }
}

void DrawCompleteWord(gfx::Device* device, gfx::VertexBuffer* quadBuffer, float width, float height, float y,
                      uint32_t argb) {
  const char* word = "COMPLETE";
  for (int k = 0; word[k] != '\0'; ++k) {
    DrawGlyphCell(device, quadBuffer, AsciiLetterGlyphs[LetterIndex(word[k])],
                  kCompleteX + kCompleteStep * static_cast<float>(k), y, width, height, argb);
  }
}
}  // namespace

// Swings the pulse between 1.0 and 0.5, about fifty calls each way. All four channels move
// together, so the text darkens as it fades. The turn is tested before the move, so the start has
// to be 1.0 with a step of 1, as ListFiles leaves it: the first call turns the step to -1 and
// gives 0.99. A start at -1 would climb past 1.0 instead.
void StepReplayPulse() {
  Replay& r = GameReplay;
  if (r.pulseColour[3] >= 1.0f || r.pulseColour[3] <= 0.5f) r.pulseStep = -r.pulseStep;
  for (float& c : r.pulseColour) c += static_cast<float>(r.pulseStep) * 0.01f;
}

// Scrolls the window just far enough to hold the cursor's row, even after a jump of several rows.
// SceneCursor counts from 0, the window from 1. Both ends are inclusive and move together: with
// 1..N shown, going down to N + 1 makes it 2..N + 1.
void StepReplaySelect() {
  Replay& r = GameReplay;
  const int c = SceneCursor + 1;
  if (c < r.listFirst) {
    r.listFirst = c;
    r.listLast = c + kReplayListRows - 1;
  }
  if (c > r.listLast) {
    r.listLast = c;
    r.listFirst = c - (kReplayListRows - 1);
  }
  StepReplayPulse();
}

// Moves the dialog one step along its states. State 2 has no case here: the dialog rests there
// until SetDialogState(3) has written the file, and a failed write puts it back there.
void StepReplaySaveDialog() {
  Replay& r = GameReplay;
  switch (r.DialogState) {
    case 1:
      r.dialogTextColour[3] += 0.01f;
      r.dialogNameColour[3] += 0.01f;
      // SetDialogState(1) zeroes both alphas and they rise in step, so testing the text's is
      // enough.
      if (r.dialogTextColour[3] >= 1.0f) r.DialogState = 2;
      break;
    case 3:
      // The y moves by half of what the height loses, so y plus half the height stays at 258.75.
      // These steps are exact in a float: from 17.5 the height reaches exactly 0 after 35 calls,
      // and state 4 brings both values back to where they began.
      r.dialogGlyphHeight -= 0.5f;
      r.dialogTextY += 0.25f;
      if (r.dialogGlyphHeight <= 0.0f) r.DialogState = 4;
      break;
    case 4:
      r.dialogGlyphHeight += 0.5f;
      r.dialogTextY -= 0.25f;
      if (r.dialogGlyphHeight >= kDialogSize) r.DialogState = 5;
      break;
    case 5:
      r.dialogTextColour[3] -= 0.01f;
      r.dialogNameColour[3] -= 0.01f;
      if (r.dialogTextColour[3] <= 0.0f) {
        // SceneMode has been the index of the letter being edited, so it is cleared with the
        // cursor and the playing flag before the dialog is gone.
        SceneCursor = 0;
        r.DialogState = 0;
        r.ReplayPlaying = 0;
        SceneMode = 0;
      }
      break;
    default:
      break;
  }
}

void DrawReplaySelect(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const Replay& r = GameReplay;
  DrawScreenRect(device, quadBuffer, GeneralBackgroundTextures[0], 0.0f, -16.0f, 511.0f, 495.0f, kOpaqueWhite);
  DrawScreenRect(device, quadBuffer, GeneralBackgroundTextures[1], 511.0f, -16.0f, 639.0f, 495.0f, kOpaqueWhite);
  DrawWord(device, quadBuffer, LetterGlyphs, "REPLAY", kReplayX, kHeadingSize, kHeadingSize, kHeadingY, kOpaqueWhite);
  DrawWord(device, quadBuffer, LetterGlyphs, "MODE", kModeX, kHeadingSize, kHeadingSize, kHeadingY, kOpaqueWhite);
  const int cursorRow = SceneCursor + 1;
  const int rows = std::min(std::min(r.headerCount, static_cast<int>(r.headers.size())), kReplayListRows);
  for (int k = 0; k < rows; ++k) {
    const int number = r.listFirst + k;
    // Stops a window that reaches past the last file: with three files, room for three rows and
    // listFirst at 2, k = 2 gives number 4.
    if (number < 1 || number > static_cast<int>(r.headers.size())) break;
    const float y = kRowTop + kRowStep * static_cast<float>(k);
    DrawListRow(device, quadBuffer, r.headers[static_cast<size_t>(number - 1)].header, number, y,
                number == cursorRow ? kRed : kBlack);
  }
  DrawGlyphRow(device, quadBuffer, GlyphTextLength(PushShotKeyGlyphs), PushShotKeyGlyphs, kPromptSize, kPromptX,
               kPromptY, ArgbOf(r.pulseColour));
  ApplyPendingRenderStates(device);
}

void DrawReplayLabel(Replay* replay, gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const uint32_t argb = ArgbOf(replay->pulseColour);
  DrawWord(device, quadBuffer, LetterGlyphs, "REPLAY", kLabelReplayX, kLabelSize, kLabelSize, kLabelY, argb);
  DrawWord(device, quadBuffer, LetterGlyphs, "MODE", kLabelModeX, kLabelSize, kLabelSize, kLabelY, argb);
}

void DrawReplaySaveDialog(Replay* replay, gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const Replay& r = *replay;
  const uint32_t text = ArgbOf(r.dialogTextColour);
  switch (r.DialogState) {
    case 1:
    case 2:
      DrawWord(device, quadBuffer, AsciiLetterGlyphs, "INPUT", kInputX, kDialogSize, kDialogSize, kDialogY, text);
      DrawWord(device, quadBuffer, AsciiLetterGlyphs, "NAME", kNameWordX, kDialogSize, kDialogSize, kDialogY, text);
      break;
    case 3:
      DrawWord(device, quadBuffer, AsciiLetterGlyphs, "INPUT", kInputX, r.dialogGlyphWidth, r.dialogGlyphHeight,
               r.dialogTextY, text);
      DrawWord(device, quadBuffer, AsciiLetterGlyphs, "NAME", kNameWordX, r.dialogGlyphWidth, r.dialogGlyphHeight,
               r.dialogTextY, text);
      break;
    case 4:
      // The words change from INPUT NAME to COMPLETE when the height has reached 0, so the switch
      // is not seen.
      DrawCompleteWord(device, quadBuffer, r.dialogGlyphWidth, r.dialogGlyphHeight, r.dialogTextY, text);
      break;
    case 5:
      DrawCompleteWord(device, quadBuffer, r.dialogGlyphWidth, r.dialogGlyphHeight, kDialogY, text);
      break;
    default:
      return;
  }
  DrawDialogName(device, quadBuffer, r);
}
