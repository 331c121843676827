// Helpers of the story tests: scripts written as UTF-8 and parsed as the
// game parses them (CP932), and a conversation run without a window: the two
// Letter slots, each frame the conversation scene's update, the Letter step
// and the end-of-update clear of the direction flags.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/scene.h"
#include "input/input_records.h"
#include "platform/text.h"
#include "save/environment_file.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "story/letter.h"
#include "story/novel_pages.h"
#include "story/novel_script.h"

namespace story_test {

inline std::string Cp932(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(platform::text::Utf8ToCp932(utf8, out)) << utf8;
  return out;
}

// One page of a script as the format writes it: six parameter rows, the text
// and ruby lines (UTF-8), each line ended with CR LF.
struct ScriptPage {
  std::vector<std::string> rows;  // fewer than six: the rest are zero rows
  std::vector<std::string> text;
  std::vector<std::string> ruby;
};

inline std::string ScriptText(const std::vector<ScriptPage>& pages) {
  std::string out;
  int number = 1;
  for (const ScriptPage& page : pages) {
    out += "#PageNumber\r\n" + std::to_string(number++) + "\r\n#Parameta\r\n";
    for (size_t r = 0; r < 6; ++r) out += (r < page.rows.size() ? page.rows[r] : "00,00,00,00,00,00,00,00") + "\r\n";
    out += "#Text\r\n";
    for (const std::string& line : page.text) out += line + "\r\n";
    out += "#Ruby\r\n";
    for (const std::string& line : page.ruby) out += line + "\r\n";
  }
  return out + "#End\r\n";
}

// A parsed page array, owned.
class Pages {
 public:
  explicit Pages(const std::string& utf8Script) {
    const std::string cp932 = Cp932(utf8Script);
    set_.pages = ParseNovelScript(&set_.count, cp932);
  }
  ~Pages() { ReleasePageSet(set_); }
  Pages(const Pages&) = delete;
  Pages& operator=(const Pages&) = delete;

  NovelPageSet& Set() { return set_; }
  NovelPage& operator[](int i) { return set_.pages[i]; }
  int Count() const { return set_.count; }

 private:
  NovelPageSet set_;
};

// `count` plain pages of four characters each, the k-th with row 6 `sixth(k)`.
inline std::vector<ScriptPage> PlainPages(int count, std::initializer_list<std::string> sixths = {}) {
  std::vector<ScriptPage> pages;
  auto sixth = sixths.begin();
  for (int k = 0; k < count; ++k) {
    ScriptPage page;
    page.rows = {"01,01,01,00,00,10,00,00", "00,00,00,00,00,00,00,00", "00,00,00,00,00,00,00,00",
                 "00,00,00,00,00,00,00,00", "00,00,00,00,00,00,00,00",
                 sixth != sixths.end() ? *sixth++ : "00,00,00,00,00,00,00,00"};
    page.text = {"ＡＢＣＤ"};
    pages.push_back(page);
  }
  return pages;
}

// The conversation scenes' frame, without the rest of the scene update.
class ConversationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    letters_ = std::make_unique<TaskList>(sizeof(Letter), 2);
    LetterList = letters_.get();
    SceneId = kSceneStageTalk;
    SceneFrame = 0;
    StageNumber = 1;
    EffectLevel = 0;
    BgmOff = 1;
    ButtonRecord = ButtonFlags{};
    DirectionRecord = DirectionFlags{};
    ConversationActive = 0;
    NovelMusicPlaying = 0;
    NovelPageHidden = 0;
    ScreenShake = ShakeOffsetX = ShakeOffsetY = 0;
  }
  void TearDown() override {
    ClearTaskList(LetterList);
    LetterList = nullptr;
    BgmOff = 1;
  }

  static void Frame() {
    UpdateConversation();
    RunLetterStep();
    DirectionRecord = DirectionFlags{};
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  static Letter* Shown() { return ShownLetter(); }
  // Frames until the page on screen is complete (at most `limit`).
  static int FramesUntilComplete(int limit = 400) {
    int frames = 0;
    while (Shown() != nullptr && !Shown()->Complete() && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }

  std::unique_ptr<TaskList> letters_;
};

}  // namespace story_test
