// The talks over the field in stage play, run without a window: the boss's
// arrival starts the talk before the battle, the battle's end the talk after
// it, and on stage 6 the mid-boss's arrival and fall the talks around it;
// each leads on to the right scene and leaves no Letter behind.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/scene.h"
#include "assets/pack_recorder.h"
#include "boss/boss_services.h"
#include "input/key_maps.h"
#include "lume-data/novel_scripts.h"
#include "platform/text.h"
#include "player/player_record.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "story/letter.h"
#include "story/novel_script.h"
#include "support/boss_fight.h"
#include "support/stage_runner.h"

namespace {

// Serves the data tool's scripts from memory; nothing else.
class Scripts {
 public:
  Scripts() {
    std::vector<NovelScriptFile> files;
    std::string error;
    EXPECT_TRUE(MakeNovelScripts(files, error)) << error;
    for (NovelScriptFile& file : files) bytes_[file.name] = std::move(file.bytes);
  }
  std::optional<std::vector<uint8_t>> Serve(const PackRequest& request) const {
    const auto found = bytes_.find(request.name);
    if (request.folder != "novel" || found == bytes_.end()) return std::vector<uint8_t>{};
    return found->second;
  }

 private:
  std::map<std::string, std::vector<uint8_t>> bytes_;
};

std::string FirstLine(const Letter* letter) {
  std::string line(letter->page->text[0]);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::string utf8;
  platform::text::Cp932ToUtf8(line, utf8);
  return utf8;
}

struct Talked {
  std::vector<int> scenes;
  std::vector<std::string> talks;
  std::vector<std::string> faults;
};

// Frames with V held in the talks (every page skipped) until `until` or `limit`;
// `poke` may move the run on at a frame.
Talked PlayTalks(StageRunner& runner, int until, int limit, const std::function<void(int frame)>& poke = {}) {
  Talked t;
  int last = SceneId;
  t.scenes.push_back(last);
  for (int frame = 0; frame < limit && SceneId != until; ++frame) {
    if (poke) poke(frame);
    runner.Keys().ReleaseAll();
    if (IsConversationScene(SceneId)) {
      runner.Keys().Hold(dik::kV);
      if (const Letter* letter = ShownLetter(); letter != nullptr && letter->page != nullptr && letter->pageIndex == 0) {
        const std::string line = FirstLine(letter);
        if (t.talks.empty() || t.talks.back() != line) t.talks.push_back(line);
      }
    } else if (!LetterList->Empty()) {
      t.faults.push_back("a Letter in scene " + std::to_string(SceneId));
    }
    ThePlayer.hp = 100.0f;
    runner.Frame();
    if (SceneId != last) t.scenes.push_back(last = SceneId);
  }
  return t;
}

class StageTalks : public ::testing::Test {
 protected:
  void Start(int stage, bool atBoss) {
    StageRunSpec spec;
    spec.stage = stage;
    spec.heroine = kThorez;
    spec.novelScenesOff = false;
    spec.startAtBoss = atBoss;
    runner_.Start(spec);
    for (int kind : {kScriptBeforeBoss, kScriptAfterBoss, kScriptBeforeMidBoss, kScriptAfterMidBoss}) {
      LoadNovelScript(kind, stage, kThorez);
    }
  }
  void TearDown() override {
    ReleaseNovelPageSets();
    LoadedNovelScripts = 0;
  }

  StageRunner runner_;
  Scripts scripts_;
  PackRecorder reads_{[this](const PackRequest& r) { return scripts_.Serve(r); }};
};

TEST_F(StageTalks, BeforeAndAfterTheBoss) {
  Start(1, true);
  const Talked before = PlayTalks(runner_, kSceneBossBattle, 3000);
  EXPECT_EQ(before.scenes, (std::vector<int>{kSceneStagePlay, kSceneStageTalk, kSceneBossEntry, kSceneBossBattle}));
  EXPECT_EQ(before.talks, (std::vector<std::string>{"ステージ１　ボス戦前"}));
  // The boss falls (its defeat sequence runs its 350 frames first).
  ASSERT_TRUE(FellTheStageBoss());
  const Talked after = PlayTalks(runner_, kSceneStageResult, 1000);
  EXPECT_EQ(after.scenes, (std::vector<int>{kSceneBossBattle, kSceneStageEndTalk, kSceneStageResult}));
  EXPECT_EQ(after.talks, (std::vector<std::string>{"ステージ１　ボス戦後"}));
  EXPECT_TRUE(LetterList->Empty());
  EXPECT_EQ(ConversationActive, 1) << "re-armed for the next conversation";
  for (const Talked* t : {&before, &after}) EXPECT_TRUE(t->faults.empty()) << t->faults.front();
}

TEST_F(StageTalks, AroundTheStageSixMidBoss) {
  Start(6, false);
  StageFrame = StageClock = 4390;
  bool felled = false;
  const Talked talks = PlayTalks(runner_, -1, 400, [&](int) {
    // Once the first talk is over and play goes on, the mid-boss falls.
    if (!felled && SceneId == kSceneStagePlay && StageFrame > 4410) {
      StageProgressKills = 1;
      felled = true;
    }
  });
  EXPECT_EQ(talks.scenes,
            (std::vector<int>{kSceneStagePlay, kSceneStageTalk, kSceneStagePlay, kSceneStageTalk, kSceneStagePlay}));
  EXPECT_EQ(talks.talks, (std::vector<std::string>{"ステージ６　中ボス戦前", "ステージ６　中ボス戦後"}));
  EXPECT_TRUE(talks.faults.empty()) << talks.faults.front();
}

}  // namespace
