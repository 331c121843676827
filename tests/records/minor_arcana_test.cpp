// The card collection: AddArcanaPoints with its completion, rewards, notices
// and the card items of stage play; "./system/MinorArcanaData.bin" written and
// read back, made when missing, and a short or overlong file.
#include "records/minor_arcana.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <vector>

#include "app/scene.h"
#include "app/world.h"
#include "math/random.h"
#include "save/file_io.h"
#include "stage/items.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/game_folder.h"
#include "support/log_lines.h"
#include "support/stage_runner.h"

namespace {
constexpr const char* kPath = "./system/MinorArcanaData.bin";

class MinorArcana : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeStageWorld();
    for (const TaskListSpec& spec : kWorldTaskLists) ClearTaskList(*spec.list);
    for (int i = 0; i < kArcanaCards; ++i) MinorArcanaTable.records[i] = MinorArcanaRecord{i, 0, 0, 0};
    MinorArcanaTable.notices.Clear();
    ContinuesAllowed = 5;
    PracticeUnlocked = 0;
    SceneId = kSceneStagePlay;
  }
  void TearDown() override {
    for (const TaskListSpec& spec : kWorldTaskLists) ClearTaskList(*spec.list);
    for (MinorArcanaRecord& r : MinorArcanaTable.records) r = MinorArcanaRecord{};
    MinorArcanaTable.notices.Clear();
    ContinuesAllowed = 5;
    PracticeUnlocked = 0;
  }
};

TEST_F(MinorArcana, PointsAddUpAndACardCompletesAt512) {
  AddArcanaPoints(511, 4);
  EXPECT_EQ(MinorArcanaTable.records[4].points, 511);
  EXPECT_EQ(MinorArcanaTable.records[4].completed, 0);
  MinorArcanaTable.records[4].viewed = 1;
  AddArcanaPoints(1, 4);
  const MinorArcanaRecord& r = MinorArcanaTable.records[4];
  EXPECT_EQ(r.points, 512);
  EXPECT_EQ(r.completed, 1);
  EXPECT_EQ(r.viewed, 0);
  ASSERT_EQ(MinorArcanaTable.notices.Size(), 2);
  EXPECT_EQ(MinorArcanaTable.notices.At(1).completedNow, 1);

  // A complete card takes nothing more and queues nothing.
  AddArcanaPoints(64, 4);
  EXPECT_EQ(MinorArcanaTable.notices.Size(), 2);
  EXPECT_EQ(r.points, 512);
}

TEST_F(MinorArcana, CardItemsMirrorTheAmountAddedInPlay) {
  // 500 + 64: the card takes 12, the notice keeps 64.
  MinorArcanaTable.records[9].points = 500;
  AddArcanaPoints(64, 9);
  EXPECT_EQ(ItemArcanaList->LiveCount(), 1);
  EXPECT_EQ(ItemArcanaPieceList->LiveCount(), 2);
  EXPECT_EQ(MinorArcanaTable.notices.Front().points, 64);
  for (TaskList* list : {ItemArcanaList, ItemArcanaPieceList}) {
    for (Task* t = list->First(); t != nullptr; t = list->After(t)) {
      const auto* item = static_cast<const Item*>(t);
      EXPECT_GE(item->x, 500.0f);
      EXPECT_LE(item->x, 619.0f);
      EXPECT_LE(item->y, -50.0f);
      EXPECT_GE(item->y, -1049.0f);
      EXPECT_EQ(item->fallingIn, 1);
    }
  }

  // A completion from nothing: 51 cards and 2 pieces. Their fall is show:
  // three EffectRandom values each (place and height), GameRandom untouched,
  // so a replay plays alike whatever cards the player has.
  ClearTaskList(ItemArcanaList);
  ClearTaskList(ItemArcanaPieceList);
  const MersenneTwister game = GameRandom;
  MersenneTwister effect = EffectRandom;
  for (int i = 0; i < 53 * 3; ++i) effect.Next();
  AddArcanaPoints(512, 10);
  EXPECT_EQ(ItemArcanaList->LiveCount(), 51);
  EXPECT_EQ(ItemArcanaPieceList->LiveCount(), 2);
  EXPECT_EQ(GameRandom.Index(), game.Index());
  EXPECT_EQ(GameRandom.Last(), game.Last());
  EXPECT_EQ(EffectRandom.Index(), effect.Index());
  EXPECT_EQ(EffectRandom.Last(), effect.Last());

  // Outside stage play and the boss battle: a notice, no items.
  ClearTaskList(ItemArcanaList);
  ClearTaskList(ItemArcanaPieceList);
  SceneId = kSceneStageTalk;
  AddArcanaPoints(100, 11);
  EXPECT_TRUE(ItemArcanaList->Empty());
  EXPECT_EQ(MinorArcanaTable.notices.Size(), 3);
}

// A damaged card file's points anywhere in an int: the sums never overflow,
// and the card items of a huge gain stop once their pools are full.
TEST_F(MinorArcana, PointsOfADamagedFileAddUpWithoutOverflow) {
  TempGameFolder folder(false);
  std::vector<uint8_t> image;
  for (int i = 0; i < kArcanaCards; ++i) {
    const int32_t points = i == 3 ? INT32_MAX - 5 : i == 4 ? INT32_MIN : i == 5 ? -1000 : 0;
    for (int32_t v : {i, points, 0, 0}) AppendI32Le(image, v);
  }
  ASSERT_TRUE(SaveFileAtomically(kPath, image));
  ASSERT_EQ(LoadMinorArcanaData(), 2);
  // The load brings the damaged points into range ...
  EXPECT_EQ(MinorArcanaTable.records[3].points, 512);
  EXPECT_EQ(MinorArcanaTable.records[4].points, 0);
  EXPECT_EQ(MinorArcanaTable.records[5].points, 0);

  // ... and AddArcanaPoints holds whatever it meets in memory.
  MinorArcanaTable.records[3].points = INT32_MAX - 5;
  MinorArcanaTable.records[3].completed = 0;
  MinorArcanaTable.records[4].points = INT32_MIN;
  MinorArcanaTable.records[5].points = -1000;
  AddArcanaPoints(100, 3);
  EXPECT_EQ(MinorArcanaTable.records[3].completed, 1) << "far past 512";
  EXPECT_EQ(MinorArcanaTable.records[3].points, 512);
  AddArcanaPoints(INT32_MIN, 4);
  EXPECT_EQ(MinorArcanaTable.records[4].points, INT32_MIN) << "held at the least int";
  EXPECT_EQ(MinorArcanaTable.records[4].completed, 0);
  AddArcanaPoints(INT32_MAX, 0);
  EXPECT_EQ(MinorArcanaTable.records[0].completed, 1);
  EXPECT_EQ(MinorArcanaTable.notices.Size(), 3);

  // From -1000 a completion adds 1512 points' worth of items; from -2e9,
  // billions: the pools fill and the call still returns.
  ClearTaskList(ItemArcanaList);
  ClearTaskList(ItemArcanaPieceList);
  AddArcanaPoints(2000, 5);
  EXPECT_EQ(ItemArcanaList->LiveCount(), 151);
  EXPECT_EQ(ItemArcanaPieceList->LiveCount(), 2);
  MinorArcanaTable.records[4].points = -2000000000;
  AddArcanaPoints(INT32_MAX, 4);
  EXPECT_EQ(MinorArcanaTable.records[4].completed, 1);
  EXPECT_EQ(ItemArcanaList->FreeCount(), 0);
}

TEST_F(MinorArcana, CompletionsGiveTheirRewards) {
  SceneId = kSceneTitleMenu;
  AddArcanaPoints(512, 6);
  EXPECT_EQ(ContinuesAllowed, 7);
  AddArcanaPoints(512, 23);
  EXPECT_EQ(ContinuesAllowed, 9);
  AddArcanaPoints(512, 52);
  EXPECT_EQ(PracticeUnlocked, 1);
  AddArcanaPoints(512, 56);
  AddArcanaPoints(512, -1);
  EXPECT_EQ(MinorArcanaTable.notices.Size(), 3) << "no card outside 0..55";
}

TEST_F(MinorArcana, TheNoticeQueueKeepsItsOrderPastItsReserve) {
  ArcanaNoticeQueue queue;
  for (int i = 0; i < 600; ++i) {
    queue.Push(ArcanaNotice{i % 56, i, 0});
    if (i % 3 == 0) queue.PopFront();
  }
  ASSERT_EQ(queue.Size(), 400);
  for (int i = 0; i < queue.Size(); ++i) EXPECT_EQ(queue.At(i).points, 200 + i);
}

TEST_F(MinorArcana, TheFileIsMadeWhenMissingAndReadBack) {
  TempGameFolder folder(false);
  // Missing: every card at 0, written at once.
  for (MinorArcanaRecord& r : MinorArcanaTable.records) r = MinorArcanaRecord{7, 7, 7, 7};
  EXPECT_EQ(LoadMinorArcanaData(), 0);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(kPath, bytes, 4096));
  ASSERT_EQ(bytes.size(), 896u);
  for (int i = 0; i < kArcanaCards; ++i) {
    EXPECT_EQ(ReadI32Le(bytes.data() + 16 * i), i);
    EXPECT_EQ(ReadI32Le(bytes.data() + 16 * i + 4), 0);
  }

  // Round trip, with the stored rewards applied again at the load.
  MinorArcanaTable.records[6] = MinorArcanaRecord{6, 512, 1, 1};
  MinorArcanaTable.records[52] = MinorArcanaRecord{52, 512, 1, 0};
  MinorArcanaTable.records[30] = MinorArcanaRecord{30, 300, 0, 0};
  SaveMinorArcanaData();
  for (MinorArcanaRecord& r : MinorArcanaTable.records) r = MinorArcanaRecord{};
  EXPECT_EQ(LoadMinorArcanaData(), 2);
  EXPECT_EQ(MinorArcanaTable.records[6].viewed, 1);
  EXPECT_EQ(MinorArcanaTable.records[30].points, 300);
  EXPECT_EQ(MinorArcanaTable.records[55].index, 55);
  EXPECT_EQ(ContinuesAllowed, 7);
  EXPECT_EQ(PracticeUnlocked, 1);
}

TEST_F(MinorArcana, AShortFileFillsWholeRecordsAndALongOneOnlyItsFirst896Bytes) {
  TempGameFolder folder(false);
  std::vector<uint8_t> image;
  for (int i = 0; i < kArcanaCards; ++i) {
    for (int32_t v : {i, 100 + i, 0, 0}) AppendI32Le(image, v);
  }
  // 40 bytes: records 0 and 1, and half of record 2, which keeps what it held.
  for (MinorArcanaRecord& r : MinorArcanaTable.records) r = MinorArcanaRecord{-1, -1, 0, 0};
  ASSERT_TRUE(SaveFileAtomically(kPath, image.data(), 40));
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadMinorArcanaData(), 2);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(LogLinesNaming(log, "./system/MinorArcanaData.bin holds 40 of its 896 bytes"), 1) << log;
  EXPECT_EQ(MinorArcanaTable.records[1].points, 101);
  EXPECT_EQ(MinorArcanaTable.records[2].points, -1);
  EXPECT_EQ(MinorArcanaTable.records[55].points, -1);

  // Garbage past the records is never read.
  std::vector<uint8_t> longer = image;
  longer.resize(100000, 0xFF);
  ASSERT_TRUE(SaveFileAtomically(kPath, longer));
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadMinorArcanaData(), 2);
  log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(LogLinesNaming(log, "./system/MinorArcanaData.bin is longer than its 896 bytes"), 1) << log;
  EXPECT_EQ(MinorArcanaTable.records[55].points, 155);
  EXPECT_EQ(MinorArcanaTable.fileOffset, 896);
}
}  // namespace

namespace {
struct StoredCase {
  const char* label;
  MinorArcanaRecord stored;
  MinorArcanaRecord loaded;
};

TEST_F(MinorArcana, StoredValuesAreBroughtIntoRangeOnLoad) {
  TempGameFolder folder(false);
  const StoredCase cases[] = {
      {"as written", {0, 300, 0, 0}, {0, 300, 0, 0}},
      {"negative points", {1, -5, 0, 0}, {1, 0, 0, 0}},
      {"too many points", {2, 600, 0, 0}, {2, 512, 1, 0}},
      {"512 points, not marked complete", {3, 512, 0, 1}, {3, 512, 1, 1}},
      // The flag follows the points: a completion always stores 512.
      {"marked complete short of 512", {4, 100, 1, 0}, {4, 100, 0, 0}},
      {"a flag of 7", {5, 100, 7, 0}, {5, 100, 0, 0}},
      {"a negative flag", {6, 10, -1, 0}, {6, 10, 0, 0}},
      {"a viewed mark of 9", {7, 100, 0, 9}, {7, 100, 0, 1}},
      {"the index as it stands", {99, 511, 0, 0}, {99, 511, 0, 0}},
      {"every byte 0xFF", {-1, -1, -1, -1}, {-1, 0, 0, 1}},
  };
  std::vector<uint8_t> image;
  for (int i = 0; i < kArcanaCards; ++i) {
    const MinorArcanaRecord r = i < static_cast<int>(std::size(cases)) ? cases[i].stored : MinorArcanaRecord{i, 0, 0, 0};
    for (int32_t v : {r.index, r.points, r.completed, r.viewed}) AppendI32Le(image, v);
  }
  // Card 52 stored with 512 points but no flag: complete, so practice opens.
  WriteI32Le(image.data() + 16 * 52 + 4, 512);
  ASSERT_TRUE(SaveFileAtomically(kPath, image));
  testing::internal::CaptureStderr();
  ASSERT_EQ(LoadMinorArcanaData(), 2);
  const std::string log = testing::internal::GetCapturedStderr();
  // Every row but the two as they stand, and card 52.
  EXPECT_EQ(LogLinesNaming(log, "./system/MinorArcanaData.bin 9 cards brought into range"), 1) << log;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const MinorArcanaRecord& r = MinorArcanaTable.records[i];
    const MinorArcanaRecord& want = cases[i].loaded;
    EXPECT_EQ(r.index, want.index) << cases[i].label;
    EXPECT_EQ(r.points, want.points) << cases[i].label;
    EXPECT_EQ(r.completed, want.completed) << cases[i].label;
    EXPECT_EQ(r.viewed, want.viewed) << cases[i].label;
  }
  EXPECT_EQ(PracticeUnlocked, 1);
  EXPECT_EQ(ContinuesAllowed, 5) << "card 6, a flag of -1 without the points, completes nothing";
}
}  // namespace
