/*
 * Lays out the current stage's music title between two note glyphs and draws it with an opacity
 * set by a timer. DrawMusicTitle reads the timer from OverlayShown, asks MusicTitleGlyphs for the
 * glyphs and their x positions, and draws each glyph twice, black beneath white. The layout comes
 * from a table keyed by stage and scene and does not depend on the timer, which is only read here.
 */
#include "overlay/music_title.h"

#include <cctype>

#include "app/scene.h"
#include "math/colour.h"
#include "overlay/overlay_state.h"
#include "render/glyph_text.h"
#include "render/text_catalogue.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
// Letters advance by these fixed steps, not by glyph widths, so a changed title needs its x0 and
// steps tuned by hand.
struct MusicTitle {
  int stage;
  bool boss;  // the boss battle's title, else stage play's
  const char* title;
  float x0;         // the opening note's left edge
  float firstStep;  // capital to second letter
  float step;       // letter to letter
  float spaceWidth; // added after a space
  float lastStep;   // last letter to the closing note
  bool condensed;
};

// One row per stage and scene kind. A row's letters plus its two notes have to fit
// kMaxTitleGlyphs; spaces take no entry.
constexpr MusicTitle kTitles[] = {
    {1, false, "Forest shine", 240.0f, 12.0f, 12.0f, 12.0f, 18.0f, false},
    {1, true, "Thunderclaps", 230.0f, 12.0f, 12.0f, 0.0f, 18.0f, false},
    {2, false, "Updraft", 260.0f, 15.0f, 15.0f, 0.0f, 21.0f, false},
    {2, true, "Noble magic", 220.0f, 15.0f, 15.0f, 12.0f, 21.0f, false},
    {3, false, "Water reflection", 210.0f, 16.0f, 12.0f, 12.0f, 18.0f, false},
    {3, true, "Commandmemtu of master mariner", 135.0f, 12.0f, 12.0f, 14.0f, 15.0f, true},
    {4, false, "Crystal cave", 240.0f, 16.0f, 12.0f, 12.0f, 18.0f, false},
    {4, true, "Scherzo for twin", 210.0f, 16.0f, 12.0f, 12.0f, 18.0f, false},
    {5, false, "Ancient magic ruins", 190.0f, 16.0f, 12.0f, 12.0f, 18.0f, false},
    {5, true, "Imitation mind", 210.0f, 16.0f, 12.0f, 12.0f, 18.0f, false},
    {6, false, "Chain of fate", 240.0f, 16.0f, 12.0f, 12.0f, 18.0f, false},
    {6, true, "Take down the justice sword", 150.0f, 12.0f, 12.0f, 14.0f, 15.0f, true},
};

constexpr float kTop = 420.0f;
constexpr float kCapitalOffset = 18.0f;  // capital right of the opening note
constexpr float kCondensedCapitalOffset = 17.0f;
// Glyph cells: the black copy, then the white one.
constexpr float kShadowSize = 20.0f, kTextSize = 16.0f;
constexpr float kCondensedNoteShadow = 18.0f;
constexpr float kCondensedShadowWidth = 14.0f, kCondensedShadowHeight = 18.0f;
constexpr float kCondensedTextWidth = 12.0f, kCondensedTextHeight = 16.0f;
constexpr int kFadeInFrom = 400, kFullFrom = 300, kFadeOutFrom = 100;

// Null outside stage play and the boss battle, or for a stage without a row; MusicTitleGlyphs then
// returns 0 and nothing is drawn.
const MusicTitle* FindTitle(int stage, int scene) {
  if (scene != kSceneStagePlay && scene != kSceneBossBattle) return nullptr;
  for (const MusicTitle& title : kTitles) {
    if (title.stage == stage && title.boss == (scene == kSceneBossBattle)) return &title;
  }
  return nullptr;
}

const FontGlyph* LetterGlyph(char c, bool capital) {
  // The cctype functions are undefined for negative values, which a plain char can hold, hence the
  // cast.
  const unsigned char u = static_cast<unsigned char>(c);
  if (std::isalpha(u) == 0) return nullptr;
  return capital ? &LetterGlyphs[std::toupper(u) - 'A'] : &SmallLetterGlyphs[std::tolower(u) - 'a'];
}
}  // namespace

int MusicTitleGlyphs(int stage, int scene, TitleGlyph* out, int capacity, bool* condensed) {
  const MusicTitle* title = FindTitle(stage, scene);
  if (title == nullptr || capacity <= 0) return 0;
  // Written only once a title is found, so the caller has to set its own default first.
  if (condensed != nullptr) *condensed = title->condensed;
  int count = 0;
  // A null glyph or a full array adds nothing, while x still moves on in the loop. With one place
  // too few, the closing note is what goes missing.
  auto add = [&](const FontGlyph* glyph, float x, bool note) {
    if (glyph != nullptr && count < capacity) out[count++] = {glyph, x, note};
  };
  add(&NoteGlyphs[0], title->x0, true);
  float x = title->x0 + (title->condensed ? kCondensedCapitalOffset : kCapitalOffset);
  int letters = 0;
  bool afterSpace = false;
  for (const char* c = title->title; *c != '\0'; ++c) {
    if (*c == ' ') {
      // A space only sets a flag, so several in a row would widen the gap once and a trailing one
      // would not shift the closing note.
      afterSpace = true;
      continue;
    }
    // The space width comes on top of the normal step. In "Noble magic" N is at 220 + 18 = 238, o
    // at 253, e at 298 and m at 298 + 15 + 12 = 325.
    if (letters == 1) x += title->firstStep;
    if (letters > 1) x += title->step;
    if (afterSpace) x += title->spaceWidth;
    afterSpace = false;
    add(LetterGlyph(*c, letters == 0), x, false);
    ++letters;
  }
  // x is still the last letter's own position: in "Updraft" the t is at 278 + 6 * 15 = 368, so the
  // note goes to 368 + 21 = 389.
  add(&NoteGlyphs[0], x + title->lastStep, true);
  return count;
}

uint32_t MusicTitleAlpha(int timer) {
  float a = 1.0f;
  // Timer 400 gives 0, 350 gives 0.5 and 300 gives 1, which meets the flat stretch from 299 down
  // to 100; below it, 50 gives 0.5.
  if (timer >= kFullFrom) a = static_cast<float>(kFadeInFrom - timer) * 0.01f;
  if (timer < kFadeOutFrom) a = static_cast<float>(timer) * 0.01f;
  return ColourByte(a);
}

void DrawMusicTitle(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const int timer = OverlayShown.musicTimer;
  if (timer == 0) return;
  TitleGlyph glyphs[kMaxTitleGlyphs];
  bool condensed = false;
  const int count = MusicTitleGlyphs(StageNumber, SceneId, glyphs, kMaxTitleGlyphs, &condensed);
  const uint32_t alpha = MusicTitleAlpha(timer) << 24;
  // Alpha with no colour bits is black, so both copies fade together.
  const uint32_t black = alpha;
  const uint32_t white = alpha | 0x00FFFFFFu;
  for (int i = 0; i < count; ++i) {
    const TitleGlyph& g = glyphs[i];
    if (!condensed) {
      // The larger black copy has to come first, or it would cover the white one.
      DrawGlyph(device, quadBuffer, *g.glyph, kShadowSize, g.x, kTop, black);
      DrawGlyph(device, quadBuffer, *g.glyph, kTextSize, g.x, kTop, white);
    } else if (g.note) {
      // Notes keep a square cell in a condensed title; only the letters take the narrow one.
      DrawGlyph(device, quadBuffer, *g.glyph, kCondensedNoteShadow, g.x, kTop, black);
      DrawGlyph(device, quadBuffer, *g.glyph, kTextSize, g.x, kTop, white);
    } else {
      DrawGlyphRowCondensed(device, quadBuffer, 1, g.glyph, kCondensedShadowWidth, kCondensedShadowHeight, g.x, kTop,
                            black);
      DrawGlyphRowCondensed(device, quadBuffer, 1, g.glyph, kCondensedTextWidth, kCondensedTextHeight, g.x, kTop,
                            white);
    }
  }
}
