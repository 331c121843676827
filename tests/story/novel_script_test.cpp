// The script parser and the script names: the format's pages, parameter rows,
// text and ruby lines with their limits and comments, and what a script that
// breaks the format gives (every search stays inside the text).
#include "story/novel_script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "story/story_fixture.h"

namespace {
using story_test::Cp932;
using story_test::Pages;
using story_test::ScriptPage;
using story_test::ScriptText;

// Turns a stored CP932 line into UTF-8 for comparison, without the CR that may still end it. Only
// one CR is taken off, so a second one would show up as a difference.
std::string Line(const char* stored) {
  std::string line(stored);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::string utf8;
  platform::text::Cp932ToUtf8(line, utf8);
  return utf8;
}

// The example page of the format.
const char* const kExample =
    "#PageNumber\r\n1\r\n#Parameta\r\n"
    "01,02,01,05,00,10,00,00\r\n02,01,00,00,01,10,00,00\r\n00,00,00,00,00,00,00,00\r\n"
    "00,00,00,00,00,00,00,00\r\n00,00,00,00,00,00,00,00\r\n04,01,00,00,00,00,02,00\r\n"
    "#Text\r\nＡＢＣＤ\r\nＥＦＧ\r\n#Ruby\r\nａｂｃｄｅｆｇｈ\r\n#End\r\n";

// The rows are read by column. A stand row gives character, pose, speaking, motion, side, slide
// factor and offset; the sixth row belongs to the page and gives mode, background and window style
// in its first three columns and the music cue in its seventh.
TEST(NovelScript, TheExamplePage) {
  Pages pages(kExample);
  ASSERT_EQ(pages.Count(), 1);
  const NovelPage& page = pages[0];
  const NovelStandSlot& first = page.stands[0];
  EXPECT_EQ(first.character, 1);
  EXPECT_EQ(first.pose, 2);
  EXPECT_EQ(first.speaking, 1);
  EXPECT_EQ(first.motion, 5);
  EXPECT_EQ(first.side, 0);
  EXPECT_EQ(first.slideFactor, 10);
  EXPECT_EQ(page.stands[1].character, 2);
  EXPECT_EQ(page.stands[1].side, 1);
  EXPECT_EQ(page.stands[2].character, 0);
  EXPECT_EQ(page.pageMode, 4);
  EXPECT_EQ(page.background, 1);
  EXPECT_EQ(page.windowStyle, 0);
  EXPECT_EQ(page.musicCue, 2);
  EXPECT_EQ(Line(page.text[0]), "ＡＢＣＤ");
  EXPECT_EQ(Line(page.text[1]), "ＥＦＧ");
  EXPECT_STREQ(page.text[2], "");
  EXPECT_EQ(Line(page.ruby[0]), "ａｂｃｄｅｆｇｈ") << "the last page's ruby, up to #End";
  // A stored line keeps the CR that ended it, which ends every length count.
  EXPECT_EQ(page.text[0][8], '\r');
  EXPECT_EQ(NovelLineLength(page.text[0]), 4);
  EXPECT_EQ(NovelLineLength(page.ruby[0]), 8);
  EXPECT_EQ(NovelLineLength(page.text[2]), 0);
}

// One page's text section, and what its lines become.
struct LineCase {
  const char* what;
  std::string text;  // the lines between #Text and #Ruby, UTF-8 with CR LF
  std::string ruby;
  // May list fewer lines than a page holds; the lines left out are not checked, and those that
  // must be empty are listed as "".
  std::vector<std::string> wantText;
  std::vector<std::string> wantRuby;
};

// The default character takes three bytes in UTF-8 but two in CP932, so Chars(20) is a stored line
// of exactly 40 bytes, the limit for text, and Chars(40) one of 80, the limit for ruby.
std::string Chars(int n, const char* c = "あ") {
  std::string s;
  for (int i = 0; i < n; ++i) s += c;
  return s;
}

TEST(NovelScript, LinesOfTheTextAndRubySections) {
  // After a full line the reader steps over the two bytes where CR LF is due. In the 44-byte case
  // those bytes are か, which is lost, and き begins the next line; with ruby, ぅ is lost in the same
  // way. A lone LF is recognised there, so that the first character behind it is not swallowed.
  const LineCase cases[] = {
      {"a 40-byte line is whole and the next starts behind its CR LF", Chars(20) + "\r\nいう\r\n", "",
       {Chars(20), "いう"}, {}},
      {"a 44-byte line loses bytes 41 and 42; 43 and 44 are the next line", Chars(20) + "かき\r\nさ\r\n", "",
       {Chars(20), "き", "さ"}, {}},
      {"comment lines do not count", "#note\r\nい\r\n#another\r\nう\r\nえ\r\nお\r\n", "#note\r\nか\r\n",
       {"い", "う", "え"}, {"か"}},
      {"lines past the third are ignored", "い\r\nう\r\nえ\r\nお\r\n", "", {"い", "う", "え"}, {}},
      {"an 80-byte ruby line is whole", "い\r\n", Chars(40, "ぁ") + "\r\nぃ\r\n", {"い"}, {Chars(40, "ぁ"), "ぃ"}},
      {"an 84-byte ruby line goes on as the next", "い\r\n", Chars(40, "ぁ") + "ぅぇ\r\n", {"い"},
       {Chars(40, "ぁ"), "ぇ"}},
      {"one text line and no ruby", "い\r\n", "", {"い", "", ""}, {"", "", ""}},
      {"line ends of LF alone", "いう\nえ\n", "か\n", {"いう", "え"}, {"か"}},
      {"a full line ended by LF alone keeps the next line whole", Chars(20) + "\nいう\n", "", {Chars(20), "いう"}, {}},
      {"an empty line counts as a line", "\r\nい\r\n", "", {"", "い"}, {}},
  };
  for (const LineCase& c : cases) {
    // Each parameter row takes 25 bytes: eight two-digit numbers, seven commas and CR LF. The 150
    // zeros fill the space of six rows without any line end, so #Text is found here although it
    // does not begin a line.
    const std::string script = "#PageNumber\r\n1\r\n#Parameta\r\n" + std::string(6 * 25, '0') + "#Text\r\n" + c.text +
                               "#Ruby\r\n" + c.ruby + "#End\r\n";
    Pages pages(script);
    // Fatal, because the checks below index page 0.
    ASSERT_EQ(pages.Count(), 1) << c.what;
    for (size_t k = 0; k < c.wantText.size(); ++k) EXPECT_EQ(Line(pages[0].text[k]), c.wantText[k]) << c.what;
    for (size_t k = 0; k < c.wantRuby.size(); ++k) EXPECT_EQ(Line(pages[0].ruby[k]), c.wantRuby[k]) << c.what;
  }
}

// A whole script that breaks the format, and what each page keeps.
struct BrokenCase {
  const char* what;
  std::string script;
  int wantPages;
  // Null for the scripts that give no page, as there is nothing to look into.
  std::function<void(Pages&)> check;
};

TEST(NovelScript, ScriptsThatBreakTheFormat) {
  const std::string zeros = "00,00,00,00,00,00,00,00\r\n";
  // Six rows, five stands and the page's own, with values other than zero in the first and last. A
  // page that lost its parameters can thus be told from one that kept them.
  const std::string params = "01,02,01,00,01,10,03,00\r\n" + zeros + zeros + zeros + zeros + "05,02,03,00,00,00,04,00\r\n";
  // A section counts only when the marker that closes it is found: text needs #Ruby, and the last
  // page's ruby needs #End. That is why a missing #Ruby also empties the text. The NUL is added as
  // a one-character string, since a literal "\0" would append nothing; the #Ruby and the second
  // page behind it are out of reach, so one page with empty text remains.
  const BrokenCase cases[] = {
      {"no #End: the last page keeps its text and parameters, its ruby stays empty",
       "#PageNumber\r\n1\r\n#Parameta\r\n" + params + "#Text\r\nい\r\n#Ruby\r\nか\r\n", 1,
       [](Pages& p) {
         EXPECT_EQ(Line(p[0].text[0]), "い");
         EXPECT_STREQ(p[0].ruby[0], "");
         EXPECT_EQ(p[0].pageMode, 5);
       }},
      {"no #Parameta: zero parameters",
       "#PageNumber\r\n1\r\n#Text\r\nい\r\n#Ruby\r\nか\r\n#End\r\n", 1,
       [](Pages& p) {
         EXPECT_EQ(p[0].stands[0].character, 0);
         EXPECT_EQ(p[0].musicCue, 0);
         EXPECT_EQ(Line(p[0].text[0]), "い");
       }},
      {"no #Text: the text stays empty", "#PageNumber\r\n1\r\n#Parameta\r\n" + params + "#Ruby\r\nか\r\n#End\r\n", 1,
       [](Pages& p) {
         EXPECT_STREQ(p[0].text[0], "");
         EXPECT_EQ(Line(p[0].ruby[0]), "か");
         EXPECT_EQ(p[0].stands[0].pose, 2);
       }},
      {"no #Ruby: neither section is read, nor the next page's taken",
       "#PageNumber\r\n1\r\n#Parameta\r\n" + params + "#Text\r\nい\r\n#PageNumber\r\n2\r\n#Parameta\r\n" + params +
           "#Text\r\nう\r\n#Ruby\r\nか\r\n#End\r\n",
       2,
       [](Pages& p) {
         // The search for #Ruby has to stop at the next #PageNumber. Running on, it would find
         // page 2's marker and give page 1 text that is not its own.
         EXPECT_STREQ(p[0].text[0], "");
         EXPECT_STREQ(p[0].ruby[0], "");
         EXPECT_EQ(Line(p[1].text[0]), "う");
         EXPECT_EQ(Line(p[1].ruby[0]), "か");
       }},
      {"no #PageNumber: no page", "#Parameta\r\n" + params + "#Text\r\nい\r\n#Ruby\r\n#End\r\n", 0, nullptr},
      {"an empty text", "", 0, nullptr},
      {"rows cut short: the numbers that are missing are 0",
       "#PageNumber\r\n1\r\n#Parameta\r\n01,02\r\n#Text\r\nい\r\n#Ruby\r\n#End\r\n", 1,
       [](Pages& p) {
         EXPECT_EQ(p[0].stands[0].character, 1);
         EXPECT_EQ(p[0].stands[0].pose, 2);
         EXPECT_EQ(p[0].stands[0].speaking, 0);
         EXPECT_EQ(Line(p[0].text[0]), "い");
       }},
      {"numbers that are not two digits give their byte arithmetic as a signed byte",
       "#PageNumber\r\n1\r\n#Parameta\r\n0a,!!,99,10,07,xx,-5,00\r\n" + zeros + zeros + zeros + zeros +
           "77,66,55,00,00,00,99,00\r\n#Text\r\n#Ruby\r\n#End\r\n",
       1,
       [](Pages& p) {
         // Each number is (first - '0') x 10 + (second - '0') with no check for digits, kept in a
         // signed byte.
         const NovelStandSlot& s = p[0].stands[0];
         EXPECT_EQ(s.character, 49);     // 0 x 10 + ('a' - '0')
         EXPECT_EQ(s.pose, 91);          // ('!' - '0') x 11 = -165, kept modulo 256
         EXPECT_EQ(s.speaking, 99);
         EXPECT_EQ(s.motion, 10);
         EXPECT_EQ(s.side, 7);
         // 'x' - '0' is 72, so the sum is 792; less 3 x 256 that leaves 24.
         EXPECT_EQ(s.slideFactor, static_cast<int8_t>(72 * 11));
         EXPECT_EQ(s.offset, -30 + 5);   // ('-' - '0') x 10 + 5
         EXPECT_EQ(p[0].pageMode, 77);
         EXPECT_EQ(p[0].windowStyle, 55);
         // The page keeps the raw 55; the range is applied only when the style is asked for, and
         // likewise the stand keeps side 7. Code that reads the fields directly must expect such
         // values.
         EXPECT_EQ(PageWindowStyle(p[0]), 0) << "a window style outside 0..3 draws as 0";
         EXPECT_EQ(StandSide(s), 1) << "a side other than 0 is the right";
       }},
      {"a NUL ends the text", std::string("#PageNumber\r\n1\r\n#Parameta\r\n") + params + "#Text\r\nい\r\n" +
                                  std::string(1, '\0') + "#PageNumber\r\n2\r\n#Ruby\r\n#End\r\n",
       1, [](Pages& p) { EXPECT_STREQ(p[0].text[0], ""); }},
  };
  for (const BrokenCase& c : cases) {
    Pages pages(c.script);
    EXPECT_EQ(pages.Count(), c.wantPages) << c.what;
    if (c.wantPages == 0) {
      EXPECT_EQ(pages.Set().pages, nullptr) << c.what;
    }
    // The checks index the pages they expect, so they run only when the count is right; a wrong
    // count has already been reported above.
    if (c.check && pages.Count() == c.wantPages) {
      SCOPED_TRACE(c.what);
      c.check(pages);
    }
  }
}

TEST(NovelScript, MoreThan127PagesAreCutAt127) {
  std::string script;
  // No number follows #PageNumber and no rows follow #Parameta: pages are counted by their
  // markers, not by the numbers written under them.
  for (int i = 0; i < 130; ++i) script += "#PageNumber\r\n#Parameta\r\n#Text\r\nい\r\n#Ruby\r\n";
  script += "#End\r\n";
  Pages pages(script);
  EXPECT_EQ(pages.Count(), 127);
  // Index 126 is the last page kept, and it is still filled in completely.
  EXPECT_EQ(Line(pages[126].text[0]), "い");
}

TEST(NovelScript, EveryPageOfAScriptInOrder) {
  std::vector<ScriptPage> written;
  for (int k = 0; k < 6; ++k) {
    // Each page differs in character, text length and ruby length, so a section taken from a
    // neighbour shows at once. Page 0 has character 1, one text character and no ruby; page 5 has
    // 6, six and five.
    written.push_back({{"0" + std::to_string(k + 1) + ",01,00,00,00,00,00,00"}, {Chars(k + 1, "か")}, {Chars(k, "ぁ")}});
  }
  Pages pages(ScriptText(written));
  ASSERT_EQ(pages.Count(), 6);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(pages[k].stands[0].character, k + 1) << k;
    EXPECT_EQ(NovelLineLength(pages[k].text[0]), k + 1) << k;
    EXPECT_EQ(NovelLineLength(pages[k].ruby[0]), k) << k;
  }
}

TEST(NovelScript, FileNamesByKindHeroineAndStage) {
  struct Row {
    int kind;
    int heroine;
    int stage;
    const char* name;  // null: no name
  };
  // The heroine is checked only where the name has a word for her: the interlude accepts 0, while
  // the stage novel refuses 0 and the ending refuses 4. Kinds outside the known ones on either
  // side are refused too.
  const Row rows[] = {
      {kScriptStageNovel, 1, 1, "Novel_Veskara_Stage1.txt"},
      {kScriptBeforeBoss, 2, 3, "BeforeBoss_Lapis_Stage3.txt"},
      {kScriptAfterBoss, 3, 5, "AfterBoss_Thorez_Stage5.txt"},
      {kScriptBeforeMidBoss, 1, 6, "BeforeMBoss_Veskara_Stage6.txt"},
      {kScriptAfterMidBoss, 2, 6, "AfterMBoss_Lapis_Stage6.txt"},
      {kScriptInterlude, 0, 4, "Interlude_Stage4.txt"},  // no heroine word
      {kScriptEnding, 3, 7, "Novel_Thorez_Ending.txt"},  // no stage number
      {kScriptStageNovel, 0, 1, nullptr},
      {kScriptEnding, 4, 7, nullptr},
      {7, 1, 1, nullptr},
      {-1, 1, 1, nullptr},
  };
  for (const Row& row : rows) {
    char name[128];
    const bool named = NovelScriptName(row.kind, row.heroine, row.stage, name);
    EXPECT_EQ(named, row.name != nullptr) << row.kind << " " << row.heroine;
    // A refused name must still leave an empty string in the buffer, so the caller never reads it
    // unset.
    EXPECT_STREQ(name, row.name != nullptr ? row.name : "") << row.kind << " " << row.heroine;
  }
  // One array serves both, so loading one replaces the other; a stage 7 load reads the ending and
  // no interlude.
  EXPECT_EQ(NovelScriptSet(kScriptInterlude), NovelScriptSet(kScriptEnding)) << "the interlude and the ending share";
  EXPECT_EQ(NovelScriptSet(kScriptBeforeMidBoss), &BeforeMidBossPages);
  EXPECT_EQ(NovelScriptLoadedValue(kScriptInterlude), 1);
  EXPECT_EQ(NovelScriptLoadedValue(kScriptAfterBoss), 2);
}

}  // namespace
