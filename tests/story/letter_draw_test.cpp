// What a Letter draws, through the draw hook: the stands of speakers and
// listeners, the name plates, the text window and the text by the speaker's
// side, the typewriter's reveal with the ruby, the review colours, the page
// effects, and the background.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "assets/texture_slots.h"
#include "render/text_catalogue.h"
#include "story/letter.h"
#include "story/novel_assets.h"
#include "story/novel_glyphs.h"
#include "story/story_fixture.h"

namespace {
using story_test::ConversationTest;
using story_test::Pages;
using story_test::ScriptPage;
using story_test::ScriptText;
using Texture = platform::gfx::Texture;

// The draw hook takes a plain function, which cannot carry a fixture with it, so the running test
// leaves its vector here.
std::vector<LetterDrawPiece>* g_pieces = nullptr;
void Record(const LetterDrawPiece& piece) {
  if (g_pieces != nullptr) g_pieces->push_back(piece);
}

// Makes a pointer that serves as a label. There is no texture behind it, so it may be compared but
// not read through.
Texture* Tag(uintptr_t value) { return reinterpret_cast<Texture*>(value); }
// Gives each stand its own value: id 2 in pose 3 is 0x1023. All stands lie between 0x1000 and
// 0x2000, clear of the windows at 0x2000 and the backgrounds at 0x3000, so a test can tell the
// kind of picture from the range.
Texture* StandTag(int id, int pose) { return Tag(0x1000 + 0x10 * static_cast<uintptr_t>(id) + pose); }

// Fills the texture tables with labels and collects the pieces a Letter reports while drawing. The
// tests then look at which picture was drawn, where, in what colour and in what order, without a
// device or a font.
class LetterDraws : public ConversationTest {
 protected:
  void SetUp() override {
    ConversationTest::SetUp();
    for (int id = 1; id <= 7; ++id) {
      // Ids and poses count from 1 and each id has six places: id 2 in pose 3 goes to index 8.
      for (int pose = 1; pose <= 6; ++pose) StandTextures.slot[(id - 1) * 6 + pose - 1] = StandTag(id, pose);
    }
    for (int i = 0; i < 4; ++i) PopupWindowTextures.slot[i] = Tag(0x2000 + static_cast<uintptr_t>(i));
    for (int i = 0; i < 6; ++i) NovelBackgroundTextures.slot[i] = Tag(0x3000 + static_cast<uintptr_t>(i));
    NameWindowTexture = Tag(0x4000);
    ClickIconTexture = Tag(0x4001);
    g_pieces = &pieces_;
    SetLetterDrawObserver(&Record);
  }
  void TearDown() override {
    // The hook is taken out before the vector it writes to is given up, and the labels are removed
    // before the base class cleans up, so it finds no made-up pointers in the tables.
    SetLetterDrawObserver(nullptr);
    g_pieces = nullptr;
    for (Texture*& slot : StandTextures.slot) slot = nullptr;
    for (Texture*& slot : PopupWindowTextures.slot) slot = nullptr;
    for (Texture*& slot : NovelBackgroundTextures.slot) slot = nullptr;
    NameWindowTexture = ClickIconTexture = nullptr;
    ConversationTest::TearDown();
  }

  // A conversation over `page`, its glyph records made (without a font they have no textures).
  Letter* Show(Pages& pages) {
    // The glyph records come first, because the tests recognise names and lines of text by the
    // address of their glyphs.
    for (int i = 0; i < pages.Count(); ++i) BuildNovelPageGlyphs(&pages[i], nullptr);
    StartConversation(pages.Set());
    return Shown();
  }
  // Draws without moving time on; that is left to Frame. The pieces are returned as a copy, so a
  // later draw does not change a result a test still holds.
  std::vector<LetterDrawPiece> DrawOnce() {
    pieces_.clear();
    Shown()->Draw(nullptr, nullptr);
    return pieces_;
  }
  // Leaves out rows of text, so a search for the null texture finds plain quads and nothing else.
  static std::vector<LetterDrawPiece> With(const std::vector<LetterDrawPiece>& pieces, Texture* texture) {
    std::vector<LetterDrawPiece> out;
    for (const LetterDrawPiece& p : pieces) {
      if (p.glyphs == nullptr && p.texture == texture) out.push_back(p);
    }
    return out;
  }
  // Keeps the order of drawing and includes the text's shadow, so callers that count rows have to
  // sort it out themselves.
  static std::vector<LetterDrawPiece> Rows(const std::vector<LetterDrawPiece>& pieces) {
    std::vector<LetterDrawPiece> out;
    for (const LetterDrawPiece& p : pieces) {
      if (p.glyphs != nullptr) out.push_back(p);
    }
    return out;
  }
  // The full-screen quads without a picture (the veil and the page effects).
  static std::vector<LetterDrawPiece> ScreenQuads(const std::vector<LetterDrawPiece>& pieces) {
    std::vector<LetterDrawPiece> out;
    for (const LetterDrawPiece& p : pieces) {
      // A quad counts as full-screen by its left and right edges, 0 and 639; its height is not
      // looked at.
      if (p.glyphs == nullptr && p.texture == nullptr && p.left == 0 && p.right == 639) out.push_back(p);
    }
    return out;
  }

  std::vector<LetterDrawPiece> pieces_;
};

// In a slot's string the first field is the cast id, the second the pose, the third whether it
// speaks, the fifth the side (0 left, 1 right) and the seventh the offset. Listeners are drawn
// before speakers and in grey, so a speaker lies on top.
TEST_F(LetterDraws, SpeakersAreDrawnLastAndBrightWithTheirPlates) {
  // Slot 1 Veskara speaking on the left, slot 2 Lapis listening, slot 3 Thorez speaking on the right.
  Pages pages(ScriptText({ScriptPage{
      {"01,01,01,00,00,10,00,00", "02,03,00,00,01,10,00,00", "03,02,01,00,01,10,01,00"}, {"ＡＢ"}, {}}}));
  Show(pages);
  Frame();
  const std::vector<LetterDrawPiece> pieces = DrawOnce();
  std::vector<Texture*> stands;
  for (const LetterDrawPiece& p : pieces) {
    // Picks the stands by their range of labels, in drawing order, which is the thing under test
    // here.
    if (p.glyphs == nullptr && reinterpret_cast<uintptr_t>(p.texture) >= 0x1000 &&
        reinterpret_cast<uintptr_t>(p.texture) < 0x2000) {
      stands.push_back(p.texture);
    }
  }
  EXPECT_EQ(stands, (std::vector<Texture*>{StandTag(2, 3), StandTag(3, 2), StandTag(1, 1)}))
      << "the listener first, then the speakers from slot 5 down";
  const LetterDrawPiece lapis = With(pieces, StandTag(2, 3)).at(0);
  EXPECT_EQ(lapis.colour, 0xFFAAAAAAu);
  EXPECT_FLOAT_EQ(lapis.left, 254.0f);
  // The stand is 512 px wide, from 254 to 766, and so runs past the right edge at 639.
  EXPECT_FLOAT_EQ(lapis.right, 766.0f);
  EXPECT_EQ(lapis.upright, 1);
  const LetterDrawPiece thorez = With(pieces, StandTag(3, 2)).at(0);
  EXPECT_EQ(thorez.colour, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(thorez.left, 264.0f) << "offset 1: 10 px to the right";
  const LetterDrawPiece veskara = With(pieces, StandTag(1, 1)).at(0);
  EXPECT_FLOAT_EQ(veskara.left, -136.0f);
  EXPECT_FLOAT_EQ(veskara.top, 4.0f);
  EXPECT_FLOAT_EQ(veskara.bottom, 516.0f);
  EXPECT_EQ(veskara.upright, 0) << "the left half is mirrored";

  // The window follows the lowest-numbered speaker: Veskara, on the left.
  EXPECT_EQ(Shown()->speakerSide, 0);
  const LetterDrawPiece window = With(pieces, PopupWindowTextures[0]).at(0);
  EXPECT_FLOAT_EQ(window.left, 5.0f);
  EXPECT_FLOAT_EQ(window.right, 725.0f);
  EXPECT_EQ(window.upright, 0);

  // The plates come in the same order as the speakers' stands: slot 3 first, then slot 1.
  const std::vector<LetterDrawPiece> plates = With(pieces, NameWindowTexture);
  ASSERT_EQ(plates.size(), 2u);
  EXPECT_FLOAT_EQ(plates[0].left, 447.0f) << "slot 3's plate on the right, mirrored";
  EXPECT_EQ(plates[0].upright, 0);
  EXPECT_FLOAT_EQ(plates[1].left, -63.0f);
  std::vector<LetterDrawPiece> names;
  for (const LetterDrawPiece& p : Rows(pieces)) {
    // Names are told from the page's text by their glyph size of 20.
    if (p.size == 20.0f) names.push_back(p);
  }
  ASSERT_EQ(names.size(), 2u);
  // The name table counts from 0 while cast ids count from 1, so id 3 finds its name at index 2.
  EXPECT_EQ(names[0].glyphs, CharacterNameGlyphs[2]);
  EXPECT_EQ(names[0].count, 4);
  // Names are centred on the plate: four glyphs of 20 px are 80 px wide, so the row starts 40 px
  // left of 580. The other name starts 50 px left of 60, half the width of five glyphs.
  EXPECT_FLOAT_EQ(names[0].left, 580.0f - 40.0f);
  EXPECT_EQ(names[1].glyphs, CharacterNameGlyphs[0]);
  EXPECT_FLOAT_EQ(names[1].left, 60.0f - 50.0f);
  EXPECT_FLOAT_EQ(names[1].top, 455.0f);
  EXPECT_EQ(names[1].colour, 0xFF000000u);
}

TEST_F(LetterDraws, HiddenPicturelessAndLoweredStands) {
  // Stage 2: cast id 6 (the schoolgirl) has no picture, pose 10 hides, Justice stands 60 px lower.
  StageNumber = 2;
  Pages pages(ScriptText({ScriptPage{
      {"06,01,01,00,00,10,00,00", "01,10,01,00,01,10,00,00", "04,01,00,00,01,10,00,00", "05,05,00,00,01,10,00,00",
       "02,09,00,00,00,10,00,00"},
      {"ＡＢ"},
      {}}}));
  Show(pages);
  // Set to the right by hand. The first speaker is written on the left but has no picture here, so
  // a side of 1 at the end shows that it was passed over.
  Shown()->speakerSide = 1;
  Frame();
  const std::vector<LetterDrawPiece> pieces = DrawOnce();
  EXPECT_TRUE(With(pieces, StandTag(6, 1)).empty()) << "no picture on this stage";
  EXPECT_TRUE(With(pieces, StandTag(1, 10)).empty());
  EXPECT_TRUE(With(pieces, StandTag(5, 5)).empty()) << "Maria has four poses";
  // A pose outside the table has to be skipped altogether; drawn with a null texture it would turn
  // up here as a second plain quad.
  EXPECT_TRUE(With(pieces, nullptr).size() == 1) << "only the veil: no pose outside the table draws a plain quad";
  const LetterDrawPiece justice = With(pieces, StandTag(4, 1)).at(0);
  // The usual top of 4 plus the 60 px; the bottom moves by the same amount, from 516 to 576.
  EXPECT_FLOAT_EQ(justice.top, 64.0f);
  EXPECT_FLOAT_EQ(justice.bottom, 576.0f);
  EXPECT_EQ(With(pieces, NameWindowTexture).size(), 2u) << "both speakers keep their plates";
  bool schoolgirl = false;
  // On this stage the name of id 6 is at index 11, and not at 5 as the rule of id minus one would
  // give.
  for (const LetterDrawPiece& p : Rows(pieces)) schoolgirl = schoolgirl || p.glyphs == CharacterNameGlyphs[11];
  EXPECT_TRUE(schoolgirl);
  EXPECT_EQ(Shown()->speakerSide, 1) << "no speaker with a picture: the side stays";
}

// Id 7 is the last with a plate. The ids around the range, 0, 8, -1 and 99, speak as well but must
// draw neither plate nor name.
TEST_F(LetterDraws, OnlyASpeakerOfTheCastHasANamePlate) {
  struct Row {
    const char* slot;
    size_t plates;
  };
  const Row rows[] = {
      {"07,01,01,00,00,10,00,00", 1}, {"08,01,01,00,00,10,00,00", 0}, {"99,01,01,00,01,10,00,00", 0},
      {"-1,01,01,00,01,10,00,00", 0}, {"00,01,01,00,00,10,00,00", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.slot);
    StageNumber = 3;
    Pages pages(ScriptText({ScriptPage{{row.slot}, {"ＡＢ"}, {}}}));
    Show(pages);
    Frame();
    const std::vector<LetterDrawPiece> pieces = DrawOnce();
    EXPECT_EQ(With(pieces, NameWindowTexture).size(), row.plates);
    size_t names = 0;
    for (const LetterDrawPiece& p : Rows(pieces)) names += p.size == 20.0f ? 1 : 0;
    // An upper limit, which for the rows without a plate means that no name may be drawn.
    EXPECT_LE(names, row.plates) << "no name without its plate";
    // Ends the conversation while this row's pages still exist, and leaves the list empty for the
    // next row.
    ClearTaskList(LetterList);
  }
}

TEST_F(LetterDraws, TheTypewriterRevealsTextAndRubyTogether) {
  Pages pages(ScriptText({ScriptPage{{}, {"ＡＢ", "ＣＤＥＦ", "ＧＨ"}, {"ａｂｃｄ", "ｅｆｇｈｉｊｋｌ"}}}));
  Show(pages);
  Shown()->shownChars = 3;
  Frame();
  // The counts below hold for exactly three characters, so the test stops if the frame has
  // revealed another one.
  ASSERT_EQ(Shown()->shownChars, 3);
  struct Row {
    int line;  // text line k, or ruby line 10 + k
    int count;
    float y;
    uint32_t colour;
  };
  // Turns the pieces back into line numbers by their glyph address, in drawing order. A row that
  // belongs to neither the text nor the ruby of this page is dropped.
  auto rows = [&](const std::vector<LetterDrawPiece>& pieces) {
    std::vector<Row> out;
    for (const LetterDrawPiece& p : Rows(pieces)) {
      if (p.colour == 0xFF2D1500u) continue;  // the text's shadow
      for (int k = 0; k < 3; ++k) {
        if (p.glyphs == pages[0].textGlyphs[k]) out.push_back({k, p.count, p.top, p.colour});
        if (p.glyphs == pages[0].rubyGlyphs[k]) out.push_back({10 + k, p.count, p.top, p.colour});
      }
    }
    return out;
  };
  const std::vector<Row> reading = rows(DrawOnce());
  ASSERT_EQ(reading.size(), 4u) << "line 1 and its ruby, then part of line 2 and its ruby; line 3 not yet";
  const Row want[] = {{10, 4, 338, 0xFF997152u}, {0, 2, 346, 0xFF997152u}, {11, 2, 370, 0xFF997152u},
                      {1, 1, 378, 0xFF997152u}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(reading[i].line, want[i].line) << i;
    EXPECT_EQ(reading[i].count, want[i].count) << i;
    EXPECT_FLOAT_EQ(reading[i].y, want[i].y) << i;
    EXPECT_EQ(reading[i].colour, want[i].colour) << i;
  }
  // Zero already counts as looking back; the same page is then drawn in the review colours without
  // a further frame.
  Shown()->backSteps = 0;
  const std::vector<Row> review = rows(DrawOnce());
  ASSERT_EQ(review.size(), 4u);
  EXPECT_EQ(review[0].colour, 0xFF555555u) << "ruby while reviewing";
  EXPECT_EQ(review[1].colour, 0xFF0055AAu) << "text while reviewing";
  EXPECT_TRUE(With(DrawOnce(), ClickIconTexture).empty()) << "no click icon before the page is complete";
}

TEST_F(LetterDraws, TheWindowTextAndIconByStyleAndSide) {
  struct Case {
    int style;  // as written: 7 is drawn as 0
    int side;
    float windowLeft, windowTop;
    float textX, textY;
    float iconLeft, iconTop;
  };
  // In style 0 the right side moves everything 80 px to the left: the window from 5 to -75, the
  // text from 166 to 86 and the icon from 355 to 275. Style 3 is the same on both sides. Style 7
  // must match style 0.
  const Case cases[] = {
      {0, 0, 5, 275, 166, 346, 355, 435},   {0, 1, -75, 275, 86, 346, 275, 435},
      {1, 0, 40, 285, 196, 366, 390, 445},  {1, 1, -105, 285, 56, 366, 245, 445},
      {2, 1, -75, 280, 86, 350 - 4, 275, 440}, {3, 0, -30, 280, 126, 346, 315, 440},
      {3, 1, -30, 280, 126, 346, 315, 440}, {7, 1, -75, 275, 86, 346, 275, 435},
  };
  for (const Case& c : cases) {
    const std::string slot = "01,01,01,00,0" + std::to_string(c.side) + ",10,00,00";
    // The sixth slot belongs to the window and not to a person; its third field is the style.
    const std::string sixth = "00,00,0" + std::to_string(c.style) + ",00,00,00,00,00";
    Pages pages(ScriptText({ScriptPage{{slot, "", "", "", "", sixth}, {"ＡＢ"}, {}}}));
    Show(pages);
    // The icon appears once the page is complete, so all of its characters are shown at once.
    Shown()->shownChars = Shown()->totalChars;
    Frame();
    const std::vector<LetterDrawPiece> pieces = DrawOnce();
    const int style = c.style > 3 ? 0 : c.style;
    SCOPED_TRACE("style " + std::to_string(c.style) + " side " + std::to_string(c.side));
    const LetterDrawPiece window = With(pieces, PopupWindowTextures[style]).at(0);
    EXPECT_FLOAT_EQ(window.left, c.windowLeft);
    EXPECT_FLOAT_EQ(window.top, c.windowTop);
    // Side 0 draws the window mirrored and side 1 upright, so the flag equals the side.
    EXPECT_EQ(window.upright, c.side);
    // The page's text is the last row drawn, after the speaker's name and the text's shadow.
    const LetterDrawPiece text = Rows(pieces).back();
    EXPECT_FLOAT_EQ(text.left, c.textX);
    EXPECT_FLOAT_EQ(text.top, c.textY);
    const LetterDrawPiece icon = With(pieces, ClickIconTexture).at(0);
    EXPECT_FLOAT_EQ(icon.left, c.iconLeft);
    EXPECT_FLOAT_EQ(icon.right, c.iconLeft + 24.0f);
    EXPECT_FLOAT_EQ(icon.top, c.iconTop);
    ClearTaskList(LetterList);
  }
}

TEST_F(LetterDraws, TheClickIconBobsInAFiftyFrameCycle) {
  Pages pages(ScriptText({ScriptPage{{}, {"ＡＢ"}, {}}}));
  Show(pages);
  Shown()->shownChars = Shown()->totalChars;
  std::vector<float> bob;
  for (int frame = 0; frame < 100; ++frame) {
    Frame();
    // 435 is the icon's resting height for style 0, so the list holds the distance moved. Entry i
    // is taken after i + 1 frames, which makes bob[29] the state after 30 frames.
    bob.push_back(With(DrawOnce(), ClickIconTexture).at(0).top - 435.0f);
  }
  EXPECT_FLOAT_EQ(bob[19], 0.0f);
  EXPECT_FLOAT_EQ(bob[29], 10.0f) << "ten frames down";
  EXPECT_FLOAT_EQ(bob[39], 10.0f) << "ten still";
  EXPECT_FLOAT_EQ(bob[49], 0.0f) << "and ten back up";
  EXPECT_FLOAT_EQ(bob[79], bob[29]) << "every fifty frames";
}

// Each page is drawn twice: after a number of frames for its effect and background, and again
// during the scene transition, when effects must neither show nor advance.
TEST_F(LetterDraws, PageEffectsAndBackgrounds) {
  struct Case {
    const char* what;
    const char* sixth;
    int frames;
    bool complete;
    std::vector<uint32_t> quads;  // the full-screen quads without a picture, in order
    int pictures;                 // background pictures drawn
  };
  // The fades change the alpha by 4 a frame, written as a shift by 26. Ten frames from black leave
  // 255 - 40 = 215, and 63 frames from white leave 3. A fade out counts upwards instead: five
  // frames give an alpha of 20.
  const Case cases[] = {
      {"the field under a veil", "00,00,00,00,00,00,00,00", 1, false, {0x88000000u}, 0},
      {"a fade in from black", "04,02,00,00,00,00,00,00", 10, false, {0xFF000000u - (10u << 26)}, 2},
      {"a fade in from white", "06,03,00,00,00,00,00,00", 63, false, {0xFFFFFFFFu - (63u << 26)}, 2},
      {"a fade to black waits for the page", "02,01,00,00,00,00,00,00", 3, false, {}, 2},
      {"a fade to black", "02,01,00,00,00,00,00,00", 5, true, {5u << 26}, 2},
      {"a fade to white", "05,01,00,00,00,00,00,00", 5, true, {(5u << 26) + 0xFFFFFFu}, 2},
      {"a flash", "01,01,00,00,00,00,00,00", 12, false, {0xFFFFFFFFu}, 2},
      {"between the flashes", "01,01,00,00,00,00,00,00", 20, false, {}, 2},
      {"no background", "00,05,00,00,00,00,00,00", 1, false, {}, 0},
  };
  for (const Case& c : cases) {
    Pages pages(ScriptText({ScriptPage{{"", "", "", "", "", c.sixth}, {"ＡＢＣＤＥＦ"}, {}}}));
    Show(pages);
    // Completed before the frames run, because a fade out starts counting when the page is
    // complete; all five frames then count.
    if (c.complete) Shown()->shownChars = Shown()->totalChars;
    Frames(c.frames);
    const std::vector<LetterDrawPiece> pieces = DrawOnce();
    std::vector<uint32_t> quads;
    for (const LetterDrawPiece& p : ScreenQuads(pieces)) quads.push_back(p.colour);
    EXPECT_EQ(quads, c.quads) << c.what;
    int pictures = 0;
    for (const LetterDrawPiece& p : pieces) {
      const auto tag = reinterpret_cast<uintptr_t>(p.texture);
      // The range covers the six background labels, 0x3000 to 0x3005.
      if (p.glyphs == nullptr && tag >= 0x3000 && tag < 0x3006) ++pictures;
    }
    EXPECT_EQ(pictures, c.pictures) << c.what;
    // The fade into a conversation scene shows the page without its effect, and nothing moves.
    SceneId = kSceneTransition;
    // Read before the Step below, which has to leave it alone while the scene is still changing.
    const int counter = Shown()->effectCounter;
    std::vector<uint32_t> during;
    for (const LetterDrawPiece& p : ScreenQuads(DrawOnce())) during.push_back(p.colour);
    Shown()->Step();
    EXPECT_EQ(Shown()->effectCounter, counter) << c.what;
    // The veil belongs to the page and not to its effects, so it is the one quad that stays during
    // the transition.
    if (!c.quads.empty() && c.quads[0] == 0x88000000u) {
      EXPECT_EQ(during, c.quads) << c.what;
    } else {
      EXPECT_TRUE(during.empty()) << c.what;
    }
    // Put back for the next case, whose frames would otherwise run under the transition and not
    // advance.
    SceneId = kSceneStageTalk;
    ClearTaskList(LetterList);
  }
}

}  // namespace
