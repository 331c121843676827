// The card gallery's logic: entering (the collection's percentage, card 53
// for the other 55), the step of scene 24 (list window, page-tab glow, NEW
// mark pulse, arrow pulse, the cards shown), leaving (viewed marks written by
// the entry's save at every effect level and in edit mode, the card pictures
// released, ArcanaLoaded cleared) and the card loader, which reads only the
// completed cards' pictures, at effect level 3 too.
#include "records/arcana_gallery.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/transition_state.h"
#include "app/update.h"
#include "app/world.h"
#include "assets/loader_threads.h"
#include "assets/pack_recorder.h"
#include "assets/texture_slots.h"
#include "editor/edit_state.h"
#include "input/input_state.h"
#include "input/menu_handlers.h"
#include "records/minor_arcana.h"
#include "save/environment_file.h"
#include "save/file_io.h"
#include "stage/task_lists.h"
#include "support/game_folder.h"
#include "support/stage_runner.h"

namespace {
constexpr const char* kCardFile = "./system/MinorArcanaData.bin";

void ResetCollection() {
  for (int i = 0; i < kArcanaCards; ++i) MinorArcanaTable.records[i] = MinorArcanaRecord{i, 0, 0, 0};
  MinorArcanaTable.notices.Clear();
  MinorArcanaTable.noticeFrame = 0;
}

void Complete(int card, int viewed = 1) { MinorArcanaTable.records[card] = MinorArcanaRecord{card, 512, 1, viewed}; }

// The record of `card` as the card file holds it.
MinorArcanaRecord Saved(int card) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(kCardFile, bytes, 4096) || bytes.size() != 896u) return MinorArcanaRecord{-1, -1, -1, -1};
  const uint8_t* at = bytes.data() + 16 * card;
  return {ReadI32Le(at), ReadI32Le(at + 4), ReadI32Le(at + 8), ReadI32Le(at + 12)};
}

class ArcanaGallery : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeStageWorld();
    for (const TaskListSpec& spec : kWorldTaskLists) ClearTaskList(*spec.list);
    folder_ = std::make_unique<TempGameFolder>(false);
    ResetCollection();
    EffectLevel = 0;
    EditMode = 0;
    TransitionState = TransitionRecord{};
    ChangeScene(kSceneGallery, 0, 0);
  }
  void TearDown() override {
    JoinArcanaTextureThread();
    ResetCollection();
    EffectLevel = 0;
    EditMode = 0;
    ArcanaLoaded = 0;
    folder_.reset();
  }

  std::unique_ptr<TempGameFolder> folder_;
};

struct EnterCase {
  const char* label;
  std::function<void()> collection;
  int wantPercent;
  int wantNotices;
};

TEST_F(ArcanaGallery, EnteringCountsTheCollectionAndGivesCard53ForTheOther55) {
  const std::vector<EnterCase> cases = {
      {"55 complete, 53 missing", [] { for (int c = 0; c < 56; ++c) if (c != 53) Complete(c); }, 100, 1},
      {"55 complete with 53", [] { for (int c = 0; c < 56; ++c) if (c != 10) Complete(c); }, 98, 0},
      {"all 56", [] { for (int c = 0; c < 56; ++c) Complete(c); }, 100, 0},
      {"28", [] { for (int c = 0; c < 28; ++c) Complete(c); }, 50, 0},
      {"1", [] { Complete(40); }, 1, 0},
      {"none, one at 511 points", [] { MinorArcanaTable.records[7].points = 511; }, 0, 0},
  };
  for (const EnterCase& c : cases) {
    SCOPED_TRACE(c.label);
    ResetCollection();
    c.collection();
    const bool had53 = ArcanaCardComplete(53);
    const bool had10 = ArcanaCardComplete(10);
    SceneMode = 3;
    MinorArcanaTable.GalleryShown[20] = 1;
    MinorArcanaTable.galleryHighlight = 17;
    EnterArcanaGallery();
    EXPECT_EQ(MinorArcanaTable.galleryPercent, c.wantPercent);
    ASSERT_EQ(MinorArcanaTable.notices.Size(), c.wantNotices);
    if (c.wantNotices == 1) {
      EXPECT_FALSE(had53);
      EXPECT_TRUE(ArcanaCardComplete(53));
      EXPECT_EQ(MinorArcanaTable.notices.Front().card, 53);
      EXPECT_EQ(MinorArcanaTable.records[53].viewed, 0) << "a new card";
    }
    EXPECT_EQ(ArcanaCardComplete(53), had53 || c.wantNotices == 1);
    EXPECT_EQ(ArcanaCardComplete(10), had10) << "no other card is given";
    EXPECT_TRUE(ItemArcanaList->Empty()) << "no items outside play";
    EXPECT_TRUE(ItemArcanaPieceList->Empty());
    EXPECT_EQ(SceneMode, 0);
    EXPECT_EQ(MinorArcanaTable.GalleryShown[20], 0);
    EXPECT_EQ(MinorArcanaTable.galleryHighlight, 5);
    EXPECT_EQ(MinorArcanaTable.galleryFirst, 1);
    EXPECT_EQ(MinorArcanaTable.galleryLast, 6);
  }
}

TEST_F(ArcanaGallery, ACardsPercentageAndTextsFollowItsPoints) {
  const int cases[][2] = {{0, 0}, {5, 0}, {6, 1}, {256, 50}, {511, 99}, {512, 100}};
  for (const auto& c : cases) EXPECT_EQ(CardPercent(c[0]), c[1]) << c[0] << " points";
  MinorArcanaTable.records[30].points = 511;
  EXPECT_FALSE(GalleryShowsTexts(30)) << "511 points is not complete";
  Complete(31);
  EXPECT_TRUE(GalleryShowsTexts(31));
  Complete(49);
  EXPECT_TRUE(GalleryShowsTexts(30)) << "card 49 shows every card's texts";
}

struct LeaveCase {
  const char* label;
  int effectLevel;
  int editMode;
  int wantScene;
};

TEST_F(ArcanaGallery, LeavingMarksTheShownCardsViewedBeforeTheFileIsWritten) {
  const LeaveCase cases[] = {
      {"effect level 3", 3, 0, kSceneTitleMenu},
      {"edit mode", 0, 1, kSceneEditEnemy},
      {"by the transition", 0, 0, kSceneTransition},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.label);
    ResetCollection();
    ChangeScene(kSceneGallery, 0, 0);
    EffectLevel = c.effectLevel;
    EditMode = c.editMode;
    Complete(5, 0);
    Complete(7, 0);
    Complete(8, 1);
    SaveMinorArcanaData();
    EnterArcanaGallery();
    SceneCursor = 5;
    StepArcanaGallery();
    SceneCursor = 8;  // seen before: nothing to note
    StepArcanaGallery();
    EXPECT_EQ(MinorArcanaTable.GalleryShown[5], 1);
    EXPECT_EQ(MinorArcanaTable.GalleryShown[7], 0) << "never selected";
    EXPECT_EQ(MinorArcanaTable.GalleryShown[8], 0);
    EXPECT_EQ(MinorArcanaTable.records[5].viewed, 0) << "the mark stays until the gallery is left";
    ArcanaLoaded = 1;
    LeaveArcanaGallery();
    EXPECT_EQ(SceneId, c.wantScene);
    EXPECT_EQ(ArcanaLoaded, 0);
    EXPECT_EQ(MinorArcanaTable.records[5].viewed, 1);
    EXPECT_EQ(MinorArcanaTable.records[7].viewed, 0);
    if (c.wantScene == kSceneTransition) {
      EXPECT_EQ(TransitionState.ToScene, kSceneTitleMenu);
      EXPECT_EQ(TransitionState.LoadPending, 0);
      // The fade ends by entering the title menu, which writes the file.
      ChangeScene(TransitionState.ToScene, TransitionState.ToCursor, TransitionState.ToMode);
    }
    EXPECT_EQ(Saved(5).viewed, 1) << "the entry's save has the mark";
    EXPECT_EQ(Saved(7).viewed, 0);
  }
}

// Each NEW mark in view as the step laid it out; -1 when its row has none.
std::vector<int> MarkedRows() {
  std::vector<int> rows;
  for (int v = 0; v < kGalleryWindowRows; ++v) {
    if (MinorArcanaTable.galleryView.newMark[v] >= 0.0f) rows.push_back(MinorArcanaTable.galleryFirst - 1 + v);
  }
  return rows;
}

TEST_F(ArcanaGallery, ANewCardKeepsItsMarkUntilTheGalleryIsLeftAfterItWasShown) {
  EffectLevel = 3;
  Complete(2, 0);
  Complete(4, 0);
  Complete(3, 1);
  EnterArcanaGallery();
  EXPECT_EQ(MarkedRows(), (std::vector<int>{2, 4})) << "the fade shows the marks before the first step";
  SceneCursor = 2;
  for (int i = 0; i < 10; ++i) StepArcanaGallery();
  EXPECT_EQ(MarkedRows(), (std::vector<int>{2, 4}));
  LeaveArcanaGallery();
  ChangeScene(kSceneGallery, 0, 0);
  EnterArcanaGallery();
  StepArcanaGallery();
  EXPECT_EQ(MarkedRows(), (std::vector<int>{4})) << "card 2 was shown, card 4 never";
  // A mark on another page is not in view.
  Complete(14 + 3, 0);
  StepArcanaGallery();
  EXPECT_EQ(MarkedRows(), (std::vector<int>{4}));
}

TEST_F(ArcanaGallery, TheListWindowAlwaysHoldsTheCursorRow) {
  EnterArcanaGallery();
  // Up from row 1 wraps to row 14: the window shows rows 9 to 14.
  GalleryUp();
  StepArcanaGallery();
  EXPECT_EQ(SceneCursor, 13);
  EXPECT_EQ(MinorArcanaTable.galleryFirst, 9);
  // Down from row 14 selects row 1 and the window shows rows 1 to 6.
  GalleryDown();
  StepArcanaGallery();
  EXPECT_EQ(SceneCursor, 0);
  EXPECT_EQ(MinorArcanaTable.galleryFirst, 1);
  // Any walk: the cursor row is one of the six shown.
  const int moves[] = {1, 1, 1, 1, 1, 1, 1, 1, -1, -1, 1, 1, 1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1,
                       -1, -1, -1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  for (int move : moves) {
    if (move > 0) {
      GalleryDown();
    } else {
      GalleryUp();
    }
    StepArcanaGallery();
    const int first = MinorArcanaTable.galleryFirst - 1;
    EXPECT_GE(SceneCursor, first);
    EXPECT_LT(SceneCursor, first + kGalleryWindowRows);
    EXPECT_GE(first, 0);
    EXPECT_LE(first + kGalleryWindowRows, kGalleryRows);
  }
  // Right from page 4 shows page 1.
  SceneMode = 3;
  GalleryRight();
  EXPECT_EQ(SceneMode, 0);
}

// Everything the gallery's step moves.
struct GalleryState {
  int first, last, highlight, pulse, pulseStep, cursorStep, viewHighlight;
  float cursor[4];
  float marks[kGalleryWindowRows];
  std::vector<int> shown;
  bool operator==(const GalleryState&) const = default;
};
GalleryState Capture() {
  const MinorArcanaCollection& t = MinorArcanaTable;
  GalleryState s{t.galleryFirst, t.galleryLast, t.galleryHighlight, t.newPulse, t.newPulseStep, t.galleryCursorStep,
                 t.galleryView.highlight, {}, {}, std::vector<int>(t.GalleryShown, t.GalleryShown + kArcanaCards)};
  for (int i = 0; i < 4; ++i) s.cursor[i] = t.galleryCursorColour[i];
  for (int v = 0; v < kGalleryWindowRows; ++v) s.marks[v] = t.galleryView.newMark[v];
  return s;
}

TEST_F(ArcanaGallery, TheStepRunsItsCountersInTheGalleryOnly) {
  for (int card : {0, 1, 5}) Complete(card, 0);
  EnterArcanaGallery();
  SceneCursor = 3;
  // Nothing moves outside scene 24 (the transition's fade draws the gallery, but never steps it).
  for (int scene : {kSceneTransition, kSceneTitleMenu, kSceneExtrasMenu}) {
    SceneId = scene;
    const GalleryState before = Capture();
    for (int i = 0; i < 50; ++i) StepArcanaGallery();
    EXPECT_TRUE(Capture() == before) << "scene " << scene;
  }
  SceneId = kSceneGallery;
  // The page-tab glow grows from 5 to 20 and starts again; a page flip sets it back to 5.
  std::vector<int> glow;
  for (int i = 0; i < 18; ++i) {
    StepArcanaGallery();
    glow.push_back(MinorArcanaTable.galleryView.highlight);
  }
  EXPECT_EQ(glow, (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 5, 6}));
  GalleryLeft();
  StepArcanaGallery();
  EXPECT_EQ(MinorArcanaTable.galleryView.highlight, 5);
  EXPECT_EQ(SceneMode, 3);
  SceneMode = 0;
  // Three marks in view move the pulse three steps a frame, within 0..100,
  // each mark half bright or brighter; the arrows pulse between 0.5 and 1.
  int pulseBefore = MinorArcanaTable.newPulse;
  StepArcanaGallery();
  EXPECT_EQ(MinorArcanaTable.newPulse - pulseBefore, 3);
  for (int i = 0; i < 400; ++i) {
    StepArcanaGallery();
    EXPECT_GE(MinorArcanaTable.newPulse, 0);
    EXPECT_LE(MinorArcanaTable.newPulse, 100);
    for (float mark : MinorArcanaTable.galleryView.newMark) {
      if (mark >= 0.0f) {
        EXPECT_TRUE(mark >= 0.5f && mark <= 1.0f) << mark;
      }
    }
    EXPECT_GE(MinorArcanaTable.galleryCursorColour[3], 0.48f);
    EXPECT_LE(MinorArcanaTable.galleryCursorColour[3], 1.01f);
  }
  EXPECT_EQ(MinorArcanaTable.GalleryShown[3], 0) << "card 3 is not complete";
}

// The card loader in a running update with a drawing device, every picture
// served by the hook.
class GalleryCards : public HeadlessDeviceTest {
 protected:
  void ReleaseEverything() override {
    JoinArcanaTextureThread();
    ReleaseArcanaCardTextureSlots();
    ResetCollection();
    EffectLevel = 0;
    ArcanaLoaded = 0;
  }
};

TEST_F(GalleryCards, OnlyCompletedCardsPicturesAreLoadedAtEveryEffectLevelAndLeavingReleasesThem) {
  TempGameFolder folder(false);
  for (int level : {0, 3}) {
    SCOPED_TRACE("effect level " + std::to_string(level));
    ResetCollection();
    for (int card : {3, 17, 55}) Complete(card);
    MinorArcanaTable.records[4].points = 511;
    PackRecorder pack(ServeEverything);
    ResetInputState(kSceneExtrasMenu);
    TransitionState = TransitionRecord{};
    EffectLevel = level;
    SceneFrame = 120;
    SceneCursor = 0;
    {
      platform::LockGuard guard(FrameLock);
      UpdateScene();
    }
    JoinArcanaTextureThread();
    EXPECT_EQ(ArcanaLoaded, 1);
    std::set<std::string> asked;
    for (const PackRequest& request : pack.Requests()) {
      if (request.folder == "arcana") asked.insert(request.name);
    }
    EXPECT_EQ(asked, (std::set<std::string>{"32_MARCANA_TEXTURE_NUM4.dds", "32_MARCANA_TEXTURE_NUM18.dds",
                                            "32_MARCANA_TEXTURE_NUM56.dds"}));
    for (int card = 0; card < kArcanaCards; ++card) {
      const bool loaded = ArcanaCardTextures[card] != nullptr;
      EXPECT_EQ(loaded, card == 3 || card == 17 || card == 55) << "card " << card;
    }
    if (level < 3) {
      // The transition waits for the load, then lets the gallery in.
      EXPECT_EQ(SceneId, kSceneTransition);
      {
        platform::LockGuard guard(FrameLock);
        UpdateScene();
      }
      EXPECT_EQ(TransitionState.LoadPending, 0);
      ChangeScene(kSceneGallery, 0, 0);
    }
    ASSERT_EQ(SceneId, kSceneGallery);
    LeaveArcanaGallery();
    for (int card = 0; card < kArcanaCards; ++card) EXPECT_EQ(ArcanaCardTextures[card], nullptr) << "card " << card;
    EXPECT_EQ(ArcanaLoaded, 0) << "the record editor's draw waits for it to fall";
  }
}

}  // namespace
