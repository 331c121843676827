/*
 * Places the boss attack names and turns one frame of them into a list of glyph runs.
 * FindAttackName picks a table row by stage and phase, the glyph getters fetch its texts from the
 * catalogue, and AttackNameRuns chooses between sliding, glowing and fading and writes the runs
 * through a RunList. The order of the list is the drawing order, so shadows are written before the
 * text they lie under.
 */
#include "overlay/attack_names.h"

#include <cmath>

#include "math/colour.h"
#include "render/text_catalogue.h"

namespace {
// The trails use the grey of the text at lower alpha: 0x88 is 136 of 255, about half, and 0x44 is
// 68, about a quarter.
constexpr uint32_t kShadow = 0xFF000000u;
constexpr uint32_t kText = 0xFFAAAAAAu;
constexpr uint32_t kFirstTrail = 0x88AAAAAAu;
constexpr uint32_t kSecondTrail = 0x44AAAAAAu;
constexpr uint32_t kGlowWhite = 0xFFFFFFFFu;
constexpr uint32_t kGlowGrey = 0xFFAAAAAAu;
// Fades above this glow. At 50 itself the fading branch runs with 50 x 0.02 = 1, which is full
// alpha, so the text is still opaque where the two branches meet.
constexpr int kGlowFrom = 50;

// Glyph cells: the words' text and shadow, the title's text and shadow.
constexpr float kWordWidth = 16.0f, kWordHeight = 24.0f;
// A shadow starts at the same point as its text, so the larger cell shows only to the right and
// below. Since the advance follows the cell width, it also drifts further right with each glyph.
constexpr float kWordShadowWidth = 17.0f, kWordShadowHeight = 28.0f;
constexpr float kTitleWidth = 16.0f, kTitleHeight = 16.0f;
constexpr float kTitleShadowWidth = 17.0f, kTitleShadowHeight = 20.0f;

// Offsets from the resting place per slide step: a negative dy starts above and falls, a positive
// dx starts to the right. At step 10, kFall6 stands 60 pixels above rest.
constexpr SlideStep kFall6{0.0f, -6.0f};
constexpr SlideStep kFall2_5{0.0f, -2.5f};
constexpr SlideStep kFromLeft6{-6.0f, 0.0f};
constexpr SlideStep kFromRight10{10.0f, 0.0f};
constexpr SlideStep kFromLeft10{-10.0f, 0.0f};
constexpr SlideStep kFromRight6{6.0f, 0.0f};
}  // namespace

// clang-format off
const AttackNameEntry BossAttackNames[kAttackNameCount] = {
    // stage, phase, title x, y, words {first, count, x}, words, subtitle y, steps, glow, lit words, lit title
    {1, 1, 125.0f, 365.0f, {{0, 2, 60.0f}, {2, 6, 92.0f}, {8, 4, 180.0f}}, 3, 380.0f, kFall6, kFromRight10,
     kGlowWhite, false, false},                                                        // LaMaisonDieu
    {1, 2, 95.0f, 365.0f, {{0, 2, 60.0f}, {2, 6, 92.0f}, {8, 2, 180.0f}, {10, 3, 212.0f}}, 4, 380.0f, kFall6,
     kFromRight10, kGlowGrey, false, false},                                           // LaMaisondeFeu
    {2, 1, 110.0f, 135.0f, {{0, 5, 80.0f}, {5, 5, 160.0f}}, 2, 150.0f, kFall2_5, kFromRight10, kGlowGrey,
     true, true},                                                                      // GolemEmeth
    {2, 2, 85.0f, 135.0f, {{0, 4, 50.0f}, {4, 2, 114.0f}, {6, 9, 146.0f}}, 3, 150.0f, kFall2_5, kFromRight10,
     kGlowGrey, true, true},                                                           // Shemhamephorash
    {3, 1, 487.5f, 325.0f, {{0, 5, 490.0f}}, 1, 340.0f, kFall2_5, kFromLeft10, kGlowGrey, false, false},  // adios
    {3, 2, 485.0f, 325.0f, {{0, 11, 460.0f}}, 1, 340.0f, kFall2_5, kFromLeft10, kGlowGrey, true, true},   // Reconquista
    {4, 1, 300.0f, 385.0f, {{0, 4, 300.0f}}, 1, 400.0f, kFromLeft6, kFromRight6, kGlowGrey, true, true},
    {4, 2, 300.0f, 385.0f, {{0, 9, 270.0f}}, 1, 400.0f, kFromLeft6, kFromRight6, kGlowGrey, true, true},
    {4, 3, 297.5f, 385.0f, {{0, 11, 265.0f}}, 1, 400.0f, kFromLeft6, kFromRight6, kGlowGrey, true, true},
    {5, 1, 75.0f, 155.0f, {{0, 12, 10.0f}, {12, 7, 178.0f}}, 2, 170.0f, kFall2_5, kFromRight10, kGlowGrey,
     true, true},                                                                      // MODE：Partial / Eclipse
    {5, 2, 75.0f, 155.0f, {{0, 10, 20.0f}, {10, 7, 156.0f}}, 2, 170.0f, kFall2_5, kFromRight10, kGlowGrey,
     true, true},                                                                      // MODE：Total / Eclipse
    {5, 3, 75.0f, 155.0f, {{0, 14, 5.0f}, {14, 7, 197.0f}}, 2, 170.0f, kFall2_5, kFromRight10, kGlowGrey,
     true, true},                                                                      // MODE：Penumbral / Eclipse
    {6, 0, 90.0f, 365.0f, {{0, 2, 40.0f}, {2, 4, 72.0f}, {6, 2, 128.0f}, {8, 5, 160.0f}}, 4, 380.0f, kFall6,
     kFromRight10, kGlowGrey, false, true},                                            // LaTourdeBabel
    {6, 1, 510.0f, 365.0f, {{0, 3, 500.0f}, {3, 2, 548.0f}}, 2, 380.0f, kFall6, kFromLeft10, kGlowGrey,
     false, false},                                                                    // ヤマヌ / アメ
    {6, 2, 510.0f, 365.0f, {{0, 3, 500.0f}, {3, 2, 548.0f}}, 2, 380.0f, kFall6, kFromLeft10, kGlowGrey,
     false, false},                                                                    // ナゲク / テン
    {6, 3, 510.0f, 365.0f, {{0, 3, 500.0f}, {3, 2, 548.0f}}, 2, 380.0f, kFall6, kFromLeft10, kGlowGrey,
     true, true},                                                                      // オワル / ソラ
};
// clang-format on

const AttackNameEntry* FindAttackName(int stage, int phase, bool midBoss) {
  // Phase 0 is the mid-boss's mark in the table, so an ordinary caller asking for phase 0 is
  // turned away here instead of being given the mid-boss's row.
  if (!midBoss && phase == 0) return nullptr;
  // With `midBoss` set the caller's phase is ignored. Stage 6 has the one row marked 0, so other
  // stages then find nothing.
  const int wanted = midBoss ? 0 : phase;
  for (const AttackNameEntry& entry : BossAttackNames) {
    if (entry.stage == stage && entry.bossPhase == wanted) return &entry;
  }
  return nullptr;
}

namespace {
// The row's position in BossAttackNameGlyphs, where [0] is the title and [1] the subtitle; the
// getters below take a negative result as no text.
int GlyphEntry(const AttackNameEntry& entry) { return BossAttackNameEntry(entry.stage, entry.bossPhase); }
}  // namespace

const FontGlyph* AttackTitleGlyphs(const AttackNameEntry& entry) {
  const int e = GlyphEntry(entry);
  return e >= 0 ? BossAttackNameGlyphs[e][0] : nullptr;
}

const FontGlyph* AttackSubtitleGlyphs(const AttackNameEntry& entry) {
  const int e = GlyphEntry(entry);
  return e >= 0 ? BossAttackNameGlyphs[e][1] : nullptr;
}

// Counted from the text itself: the table holds glyph counts for the subtitle's words but none for
// the title.
int AttackTitleLength(const AttackNameEntry& entry) { return GlyphTextLength(AttackTitleGlyphs(entry)); }

namespace {
// The runs of one frame, written in order; runs past the capacity are dropped.
class RunList {
 public:
  // Looks the texts up once per frame. It keeps a reference to the entry and writes into the
  // caller's array, so both must outlive the list.
  RunList(const AttackNameEntry& entry, GlyphRun* out, int capacity)
      : entry_(entry), out_(out), capacity_(capacity), title_(AttackTitleGlyphs(entry)),
        subtitle_(AttackSubtitleGlyphs(entry)), titleLength_(AttackTitleLength(entry)) {}

  // Word `w` at slide step u.
  void Word(int w, int u, float width, float height, uint32_t argb, bool additive = false) {
    // A word is a slice of the one subtitle text, starting at glyph `first`. All words share the
    // subtitle's y and step, so they move as one line and keep their spacing.
    const AttackNameWord& word = entry_.words[w];
    const SlideStep& s = entry_.subtitleStep;
    Add({subtitle_ + word.first, word.count, width, height, word.x + Offset(u, s.dx),
         entry_.subtitleY + Offset(u, s.dy), argb, additive});
  }
  void Title(int u, float width, float height, uint32_t argb, bool additive = false) {
    const SlideStep& s = entry_.titleStep;
    Add({title_, titleLength_, width, height, entry_.titleX + Offset(u, s.dx), entry_.titleY + Offset(u, s.dy), argb,
         additive});
  }
  int Count() const { return count_; }

 private:
  // The offset of slide step u: its integer part, cut toward zero.
  static float Offset(int u, float step) { return std::trunc(static_cast<float>(u) * step); }
  void Add(const GlyphRun& run) {
    if (run.glyphs == nullptr || count_ >= capacity_) return;
    out_[count_++] = run;
  }

  const AttackNameEntry& entry_;
  GlyphRun* out_;
  int capacity_;
  const FontGlyph* title_;
  const FontGlyph* subtitle_;
  int titleLength_;
  int count_ = 0;
};
}  // namespace

// A slide above 0 takes precedence over any fade. The caller must give room for `capacity` runs;
// four words need 20 runs while sliding and 10 while fading.
int AttackNameRuns(const AttackNameEntry& entry, int slide, int fade, GlyphRun* out, int capacity) {
  RunList runs(entry, out, capacity);
  const int words = entry.wordCount;
  if (slide > 0) {
    // Each trailing copy stands where its run stood one and two steps before.
    for (int w = 0; w < words; ++w) {
      runs.Word(w, slide, kWordShadowWidth, kWordShadowHeight, kShadow);
      runs.Word(w, slide, kWordWidth, kWordHeight, kText);
    }
    // Later runs cover earlier ones, so the translucent copies go over the solid text. With slide
    // 1 and a step of -2.5 the text stands at -2 and its copies at -5 and -7.
    for (int w = 0; w < words; ++w) runs.Word(w, slide + 1, kWordWidth, kWordHeight, kFirstTrail);
    for (int w = 0; w < words; ++w) runs.Word(w, slide + 2, kWordWidth, kWordHeight, kSecondTrail);
    runs.Title(slide, kTitleShadowWidth, kTitleShadowHeight, kShadow);
    runs.Title(slide, kTitleWidth, kTitleHeight, kText);
    runs.Title(slide + 1, kTitleWidth, kTitleHeight, kFirstTrail);
    runs.Title(slide + 2, kTitleWidth, kTitleHeight, kSecondTrail);
  } else if (fade > kGlowFrom) {
    for (int w = 0; w < words; ++w) {
      runs.Word(w, 0, kWordShadowWidth, kWordShadowHeight, kShadow);
      // Entries without this flag show only the black shadow as a base, so their letters get all
      // their light from the additive repeats.
      if (entry.wordsLitBeforeGlow) runs.Word(w, 0, kWordWidth, kWordHeight, kText);
    }
    runs.Title(0, kTitleShadowWidth, kTitleShadowHeight, kShadow);
    if (entry.titleLitBeforeGlow) runs.Title(0, kTitleWidth, kTitleHeight, kText);
    // Fade 51 gives one repeat, 52 gives two and 65 gives eight. With four words that is at most
    // 10 base runs and 40 repeats, which fits kMaxNameRuns.
    const int repeats = (fade - kGlowFrom) / 2 + 1;
    for (int k = 0; k < repeats; ++k) {
      // The additive runs all come after the normal ones, so whoever draws the list has to change
      // the blend mode only once.
      for (int w = 0; w < words; ++w) runs.Word(w, 0, kWordWidth, kWordHeight, entry.glowColour, true);
      runs.Title(0, kTitleWidth, kTitleHeight, entry.glowColour, true);
    }
  } else {
    // The shifted byte leaves the colour bits 0, so it serves as the black shadow's colour as it
    // is. Fade 45 gives 0.9 and byte 229, hence 0xE5AAAAAA for the text; a fade of 0 or less still
    // writes its runs, fully transparent.
    const uint32_t alpha = ColourByte(static_cast<float>(fade) * 0.02f) << 24;
    for (int w = 0; w < words; ++w) {
      runs.Word(w, 0, kWordShadowWidth, kWordShadowHeight, alpha);
      runs.Word(w, 0, kWordWidth, kWordHeight, alpha | 0x00AAAAAAu);
    }
    runs.Title(0, kTitleShadowWidth, kTitleShadowHeight, alpha);
    runs.Title(0, kTitleWidth, kTitleHeight, alpha | 0x00AAAAAAu);
  }
  return runs.Count();
}
