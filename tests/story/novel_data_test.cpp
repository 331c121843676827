// The data set's novel scripts: every script a story run loads is in the
// pack, parses into 4 to 8 pages, names its scene on the first page and uses
// only what its stage has (cast ids with names, poses that exist, loaded
// background pairs); together they use every page mode, window style, stand
// motion, ruby and comment lines and the music cues.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/pack_access.h"
#include "lume-data/novel_scripts.h"
#include "story/novel_assets.h"
#include "story/novel_cast.h"
#include "story/novel_script.h"
#include "story/story_fixture.h"
#include "support/game_folder.h"

namespace {

// A stored line can still carry its CR LF, which is cut off before the conversion so that the
// result compares equal to a plain label. The conversion's own result is not looked at here; the
// pack test converts each whole script and checks that.
std::string Utf8(const char* stored) {
  std::string line(stored);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  std::string out;
  platform::text::Cp932ToUtf8(line, out);
  return out;
}

// What a script's name says of it.
struct Named {
  std::string name;
  int kind;
  int heroine;  // 0 for the interludes
  int stage;
};

// The total is 69: 6 interludes, and for each of 3 heroines 6 stages of 3 kinds plus two mid-boss
// talks on stage 6 and an ending, which is 21. Endings carry stage 7.
std::vector<Named> EveryScriptARunLoads() {
  std::vector<Named> all;
  for (int stage = 1; stage <= 6; ++stage) all.push_back({"", kScriptInterlude, 0, stage});
  for (int heroine = 1; heroine <= 3; ++heroine) {
    for (int stage = 1; stage <= 6; ++stage) {
      for (int kind : {kScriptStageNovel, kScriptBeforeBoss, kScriptAfterBoss}) all.push_back({"", kind, heroine, stage});
    }
    all.push_back({"", kScriptBeforeMidBoss, heroine, 6});
    all.push_back({"", kScriptAfterMidBoss, heroine, 6});
    all.push_back({"", kScriptEnding, heroine, 7});
  }
  for (Named& n : all) {
    char name[128];
    // Interludes belong to no heroine, but the name function takes one, so 1 is passed in place of
    // 0.
    EXPECT_TRUE(NovelScriptName(n.kind, n.heroine == 0 ? 1 : n.heroine, n.stage, name));
    n.name = name;
  }
  return all;
}

// The first page's first line by kind.
std::string SceneLabel(const Named& n) {
  static const char* const kHeroines[] = {"", "ヴェスカラ", "ラピス", "トレーズ"};
  // The digit is looked up before the switch for every kind, endings included, so the table has to
  // reach 7 although no ending label prints it.
  static const char* const kDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７"};
  const std::string number = kDigits[n.stage];
  switch (n.kind) {
    case kScriptStageNovel: return std::string(kHeroines[n.heroine]) + "編　" + number + "／６";
    case kScriptBeforeBoss: return "ステージ" + number + "　ボス戦前";
    case kScriptAfterBoss: return "ステージ" + number + "　ボス戦後";
    case kScriptBeforeMidBoss: return "ステージ６　中ボス戦前";
    case kScriptAfterMidBoss: return "ステージ６　中ボス戦後";
    case kScriptInterlude: return "幕間　ステージ" + number + "の前";
    // Endings use the default branch, so a new kind without a case of its own would be given an
    // ending's label.
    default: return std::string(kHeroines[n.heroine]) + "編　エンディング";
  }
}

// This relies on the order of the kinds: the boss and mid-boss talks must stay together between
// these two ends, and the stage novels, interludes and endings outside them.
bool OverTheField(int kind) { return kind >= kScriptBeforeBoss && kind <= kScriptAfterMidBoss; }

TEST(NovelData, TheDataToolWritesTheScriptsARunLoads) {
  std::vector<NovelScriptFile> made;
  std::string error;
  ASSERT_TRUE(MakeNovelScripts(made, error)) << error;
  std::set<std::string> names;
  for (const NovelScriptFile& file : made) names.insert(file.name);
  const std::vector<Named> all = EveryScriptARunLoads();
  ASSERT_EQ(all.size(), 69u);
  // Equal counts together with each needed name being found mean that the tool writes no script
  // beyond those needed, as long as the 69 names differ.
  EXPECT_EQ(made.size(), all.size());
  for (const Named& n : all) EXPECT_EQ(names.count(n.name), 1u) << n.name;
}

TEST(NovelData, EveryScriptIsInThePackAndKeepsToItsStage) {
  TempGameFolder folder;
  ASSERT_TRUE(LoadPackSettings());
  // These sets and the counts below gather over all scripts and are checked after the loop, since
  // no single script has to use everything.
  std::set<int> modes, styles, motions, cues;
  int silences = 0;
  int rubyLines = 0;
  int commentLines = 0;
  for (const Named& n : EveryScriptARunLoads()) {
    SCOPED_TRACE(n.name);
    const std::vector<uint8_t> bytes = ReadPackFile("data", "novel", n.name.c_str());
    // An assert leaves the whole test, so the first script missing from the pack hides the results
    // of those after it.
    ASSERT_FALSE(bytes.empty());
    const std::string text(bytes.begin(), bytes.end());
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
      // The at > 0 part comes first so that a line feed as the very first byte fails the check
      // instead of reading before the text.
      ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "every line ends with CR LF";
    }
    std::string utf8;
    EXPECT_TRUE(platform::text::Cp932ToUtf8(text, utf8)) << "the whole script is CP932";
    // A line starting with # that is not one of the five tags counts as a comment. The search
    // needs a CR LF before the #, so the script's very first line is not counted.
    for (size_t at = utf8.find("\r\n#"); at != std::string::npos; at = utf8.find("\r\n#", at + 1)) {
      // Adding 2 steps over the CR LF that was found. For "#Text" at offset 2 the next CR LF is at
      // 7, and 7 - 0 - 2 gives its 5 characters. On a last line with no CR LF the length is huge
      // and substr stops at the end.
      const std::string line = utf8.substr(at + 2, utf8.find("\r\n", at + 2) - at - 2);
      if (line != "#PageNumber" && line != "#Parameta" && line != "#Text" && line != "#Ruby" && line != "#End") {
        ++commentLines;
      }
    }

    int count = 0;
    NovelPageSet set;
    set.pages = ParseNovelScript(&count, text);
    set.count = count;
    EXPECT_GE(count, 4);
    EXPECT_LE(count, 8);
    // The range checks above let the test go on, so this assert guards the read of page 0 below.
    ASSERT_GT(count, 0);
    EXPECT_EQ(Utf8(set.pages[0].text[0]), SceneLabel(n)) << "the first page names its scene";
    for (int p = 0; p < count; ++p) {
      const NovelPage& page = set.pages[p];
      SCOPED_TRACE("page " + std::to_string(p + 1));
      modes.insert(page.pageMode);
      styles.insert(page.windowStyle);
      cues.insert(page.musicCue);
      silences += page.musicCue == 99 ? 1 : 0;
      EXPECT_TRUE(page.pageMode >= 0 && page.pageMode <= 6);
      EXPECT_TRUE(page.windowStyle >= 0 && page.windowStyle <= 3);
      EXPECT_TRUE(page.musicCue == 99 || (page.musicCue >= 0 && page.musicCue <= 5));
      if (OverTheField(n.kind)) {
        EXPECT_EQ(page.background, 0) << "a talk over the field shows the field";
      } else {
        // The pair must exist for this stage and heroine; interludes ask with heroine 1, as they
        // do for their name.
        EXPECT_NE(NovelBackgroundSet(n.stage, n.heroine == 0 ? 1 : n.heroine, page.background), 0)
            << "background " << int(page.background) << " is not loaded on stage " << n.stage;
      }
      for (int k = 0; k < kNovelLines; ++k) {
        // Double-byte characters only: the byte length is twice the characters.
        const std::string stored(page.text[k]);
        // The stored line may end in a CR, so bytes are counted up to it: ten double-byte
        // characters must give 20. A single-byte character among them would upset the ratio.
        EXPECT_EQ(stored.find('\r') == std::string::npos ? stored.size() : stored.find('\r'),
                  static_cast<size_t>(2 * NovelLineLength(page.text[k])));
        rubyLines += NovelLineLength(page.ruby[k]) > 0 ? 1 : 0;
      }
      for (const NovelStandSlot& slot : page.stands) {
        // Character 0 marks an empty slot, whose other numbers are not checked and whose motion is
        // not counted as used.
        if (slot.character == 0) continue;
        motions.insert(slot.motion);
        EXPECT_TRUE(slot.character >= 1 && slot.character <= 7);
        EXPECT_TRUE(slot.side == 0 || slot.side == 1);
        EXPECT_TRUE(slot.slideFactor >= 0 && slot.slideFactor <= 10);
        // The cast is looked up by stage as well as id, so an id that is fine on one stage may
        // lack pictures on another. Without a picture group the hidden pose is the one value
        // allowed.
        const CastMember member = CastOf(n.stage, slot.character);
        if (member.pictureGroup == 0) {
          EXPECT_EQ(slot.pose, kHiddenPose) << "cast id " << int(slot.character) << " has no pictures here";
        } else {
          EXPECT_TRUE(slot.pose == kHiddenPose || CastPictureShown(n.stage, slot.character, slot.pose))
              << "cast id " << int(slot.character) << " pose " << int(slot.pose);
        }
        if (slot.speaking != 0) {
          // A negative speakerName means there is no name to show, so such a member must not be
          // marked as speaking.
          EXPECT_GE(member.speakerName, 0) << "a speaker with a name plate";
        }
      }
    }
    // The parsed pages belong to this set and are released before the next script is read.
    ReleasePageSet(set);
  }
  // Comparing whole sets works both ways: each value must occur somewhere, and no other may. The
  // motions below are only required to occur, so further values are allowed there.
  EXPECT_EQ(modes, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(styles, (std::set<int>{0, 1, 2, 3}));
  for (int motion : {2, 3, 4, 5, 6}) EXPECT_EQ(motions.count(motion), 1u) << "motion " << motion;
  EXPECT_EQ(cues, (std::set<int>{0, 1, 2, 3, 4, 5, 99}));
  // Exactly one page in all the scripts stops the music, so adding another 99 means changing this
  // count too.
  EXPECT_EQ(silences, 1);
  EXPECT_GT(rubyLines, 20);
  EXPECT_GT(commentLines, 60);
}

}  // namespace
