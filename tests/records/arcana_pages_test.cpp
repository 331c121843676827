// The card page texts: the data set's "MinorArcanaPageData.txt" as the game
// reads it from the pack (57 records of four lines, CP932, CR LF, double-byte
// characters that fit the gallery), and damaged files (short, unterminated,
// without CRs, empty, too long) split without reading past their end.
#include "records/arcana_pages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/pack_access.h"
#include "assets/pack_recorder.h"
#include "lume-data/arcana_data.h"
#include "platform/text.h"
#include "records/minor_arcana.h"
#include "support/game_folder.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Utf8(const std::string& cp932) {
  std::string out;
  platform::text::Cp932ToUtf8(cp932, out);
  return out;
}

// Parses into a fresh set of records; the file is copied into a buffer of
// exactly its size, so a read past its end is one the sanitizers see.
std::unique_ptr<ArcanaPageText[]> Parse(const std::vector<uint8_t>& file) {
  auto pages = std::make_unique<ArcanaPageText[]>(kArcanaPageTexts);
  std::unique_ptr<uint8_t[]> exact(file.empty() ? nullptr : new uint8_t[file.size()]);
  std::copy(file.begin(), file.end(), exact.get());
  ParseArcanaPageBuffer({exact.get(), file.size()}, std::span<ArcanaPageText, kArcanaPageTexts>(pages.get(), kArcanaPageTexts));
  return pages;
}

// Characters of a CP932 text, each of which must take two bytes.
int DoubleByteCharacters(const std::string& cp932, bool& allDouble) {
  int count = 0;
  allDouble = true;
  for (size_t at = 0; at < cp932.size();) {
    const platform::text::DecodedChar c = platform::text::DecodeCp932Char(std::string_view(cp932).substr(at));
    allDouble = allDouble && c.valid && c.length == 2;
    at += std::max<size_t>(c.length, 1);
    ++count;
  }
  return count;
}

TEST(ArcanaPageFile, TheDataSetsFileIsWhatTheGameReads) {
  TempGameFolder folder;
  ASSERT_TRUE(LoadPackSettings());
  LoadArcanaPageFile();
  const std::vector<uint8_t> file = MinorArcanaTable.pageFile;
  MinorArcanaTable.pageFile.clear();
  ASSERT_FALSE(file.empty()) << "no arcana/MinorArcanaPageData.txt in the data set";
  EXPECT_EQ(file, MakeArcanaPageFile());

  int lines = 0;
  for (size_t i = 0; i < file.size(); ++i) {
    if (file[i] != '\n') continue;
    ++lines;
    ASSERT_GT(i, 0u);
    EXPECT_EQ(file[i - 1], '\r') << "line " << lines << " ends without CR";
  }
  EXPECT_EQ(lines, 285);
  EXPECT_EQ(file.back(), '\n');

  const auto pages = Parse(file);
  for (int k = 0; k < kArcanaPageTexts; ++k) {
    const ArcanaPageText& page = pages[k];
    EXPECT_EQ(page.card, k);
    for (int j = 0; j < kArcanaPageLines; ++j) {
      const ArcanaPageLine& line = page.lines[j];
      SCOPED_TRACE("record " + std::to_string(k) + " line " + std::to_string(j) + ": " + Utf8(line.text));
      bool allDouble = false;
      const int characters = DoubleByteCharacters(line.text, allDouble);
      EXPECT_TRUE(allDouble) << "single-byte or undecodable characters";
      EXPECT_GT(characters, 0);
      EXPECT_EQ(line.length, characters);
      EXPECT_GE(static_cast<int>(line.glyphs.size()), line.length);
      // What the gallery has room for: names of 8 squares (13 condensed on the court rows), texts of 17.
      const int row = k % 14;
      const int room = j == 0 ? (k < kArcanaCards && row >= 11 ? 13 : 8) : 17;
      if (j < 3) {
        EXPECT_LE(characters, room);
      }
    }
  }
  const ArcanaPageText& hidden = pages[kArcanaHiddenCardPage];
  EXPECT_EQ(Utf8(hidden.lines[1].text), "？？？？？？");
  EXPECT_EQ(Utf8(hidden.lines[2].text), "未取得");
  // The cards say which they are, what they give and how they fill.
  EXPECT_EQ(Utf8(pages[0].lines[0].text), "杖のⅠ");
  EXPECT_EQ(Utf8(pages[26].lines[0].text), "聖杯のクイーン");
  EXPECT_EQ(Utf8(pages[6].lines[1].text), "コンティニュー回数が２回増える");
  EXPECT_EQ(Utf8(pages[40].lines[1].text), "特になし");
  EXPECT_EQ(Utf8(pages[14].lines[2].text), "ステージ１ボス第１形態撃破");
  EXPECT_EQ(Utf8(pages[53].lines[2].text), "他の５５枚をすべて完成");
}

// The two-byte "あ" and "い" in CP932.
const std::string kA = "\x82\xA0";
const std::string kI = "\x82\xA2";

std::string Block(const std::string& word, const std::string& end = "\r\n") {
  std::string block = kA + end;  // the heading
  for (int j = 0; j < kArcanaPageLines; ++j) block += word + end;
  return block;
}

std::string Blocks(int count, const std::string& end = "\r\n") {
  std::string file;
  for (int k = 0; k < count; ++k) file += Block(kA + kI, end);
  return file;
}

struct DamagedCase {
  const char* label;
  std::string file;
  int wholeRecords;    // records 0..n-1 hold "あい" on every line
  int lastLineFilled;  // record n's lines filled before the file ends (0 none)
};

TEST(ArcanaPageFile, DamagedFilesAreSplitWithinTheirBytes) {
  const std::string longLine(100000, 'x');
  const std::vector<DamagedCase> cases = {
      {"empty", "", 0, 0},
      {"one line", kA, 0, 0},
      {"short: two blocks and two lines", Blocks(2) + kA + "\r\n" + kA + kI + "\r\n" + kA + kI + "\r\n", 2, 2},
      {"short: cut inside a line", Blocks(3) + kA + "\r\n" + kA, 3, 1},
      {"unterminated", Blocks(56) + kA + "\r\n" + kA + kI + "\r\n" + kA + kI + "\r\n" + kA + kI + "\r\n" + kA + kI,
       57, 0},
      {"no CRs", Blocks(57, "\n"), 57, 0},
      {"too many blocks", Blocks(300), 57, 0},
      {"a lead byte at the very end", Blocks(1) + kA + "\r\n\x82", 1, 1},
      {"a line of 100000 bytes", Blocks(5) + kA + "\r\n" + longLine + "\r\n", 5, 1},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.label);
    const auto pages = Parse(Bytes(c.file));
    for (int k = 0; k < kArcanaPageTexts; ++k) {
      EXPECT_EQ(pages[k].card, k);
      for (int j = 0; j < kArcanaPageLines; ++j) {
        const ArcanaPageLine& line = pages[k].lines[j];
        ASSERT_LE(static_cast<int>(line.text.size()), kArcanaPageLineBytes) << k << "/" << j;
        EXPECT_GE(static_cast<int>(line.glyphs.size()), ArcanaLineCount(line));
        if (k < c.wholeRecords) {
          EXPECT_EQ(line.text, kA + kI) << k << "/" << j;
          EXPECT_EQ(line.length, 2) << k << "/" << j;
        } else if (k == c.wholeRecords && j < c.lastLineFilled) {
          EXPECT_FALSE(line.text.empty()) << k << "/" << j;
        } else {
          EXPECT_TRUE(line.text.empty()) << k << "/" << j << " should be missing";
          EXPECT_EQ(ArcanaLineCount(line), 0);
        }
      }
    }
  }
}

TEST(ArcanaPageFile, AnOverlongLineIsCutBetweenCharacters) {
  std::string line;
  for (int i = 0; i < 100; ++i) line += "x" + kA;  // three bytes a step: a cut at 128 falls inside one
  const auto pages = Parse(Bytes(kA + "\r\n" + line + "\r\n"));
  const std::string& kept = pages[0].lines[0].text;
  EXPECT_EQ(kept.size(), 127u);
  EXPECT_EQ(kept, line.substr(0, 127));
  // Unterminated and odd: the last line keeps its whole bytes.
  const auto odd = Parse(Bytes(kA + "\r\n" + kA + "x"));
  EXPECT_EQ(odd[0].lines[0].text, kA + "x");
  EXPECT_EQ(odd[0].lines[0].length, 1);
}

TEST(ArcanaPageFile, WithoutTheFileEveryTextStaysEmpty) {
  TempGameFolder folder;
  PackRecorder pack(ServeNothing);
  MinorArcanaTable.pageTexts[3].lines[0].text = "left over";
  ParseArcanaPages(nullptr);
  EXPECT_TRUE(pack.Asked("arcana/MinorArcanaPageData.txt"));
  EXPECT_TRUE(MinorArcanaTable.pageFile.empty());
  EXPECT_TRUE(MinorArcanaTable.pageTexts[3].lines[0].text.empty());
  EXPECT_EQ(MinorArcanaTable.pageTexts[3].card, 3);
}

}  // namespace
