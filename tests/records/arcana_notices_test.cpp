// The notice line: notices shown one after another for 360 frames each in the
// scenes that show them, standing still everywhere else, with the alpha that
// jumps up and fades out; and the running game's gallery and notices end the
// same whether every frame was drawn or none was.
#include <gtest/gtest.h>

#include <vector>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/update.h"
#include "assets/loader_threads.h"
#include "math/colour.h"
#include "records/arcana_gallery.h"
#include "records/minor_arcana.h"
#include "support/headless_game.h"

namespace {

void ClearNotices() {
  for (int i = 0; i < kArcanaCards; ++i) MinorArcanaTable.records[i] = MinorArcanaRecord{i, 0, 0, 0};
  MinorArcanaTable.notices.Clear();
  MinorArcanaTable.noticeFrame = 0;
  MinorArcanaTable.noticeColour[3] = 0.0f;
  MinorArcanaTable.noticeAlphaStep = 1.0f;
  MinorArcanaTable.noticeView = ArcanaNoticeView{};
}

class ArcanaNotices : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearNotices();
    SceneId = kSceneTitle;
  }
  void TearDown() override { ClearNotices(); }
};

TEST_F(ArcanaNotices, AreShownOneAfterAnotherFor360FramesEach) {
  const int cards[] = {3, 9, 9, 40, 12};
  AddArcanaPoints(64, 3);
  AddArcanaPoints(500, 9);
  AddArcanaPoints(12, 9);  // completes it
  AddArcanaPoints(1, 40);
  AddArcanaPoints(512, 12);
  ASSERT_EQ(MinorArcanaTable.notices.Size(), 5);
  std::vector<int> shown;
  for (int frame = 0; frame < 5 * 360 + 10; ++frame) {
    StepArcanaNotices();
    shown.push_back(MinorArcanaTable.noticeView.shown != 0 ? MinorArcanaTable.noticeView.notice.card : -1);
  }
  for (int frame = 0; frame < static_cast<int>(shown.size()); ++frame) {
    const int want = frame < 5 * 360 ? cards[frame / 360] : -1;
    ASSERT_EQ(shown[frame], want) << "frame " << frame;
  }
  EXPECT_TRUE(MinorArcanaTable.notices.Empty());
  EXPECT_EQ(MinorArcanaTable.noticeFrame, 0);
  EXPECT_EQ(MinorArcanaTable.noticeView.notice.points, 512) << "the last notice keeps what was added";
}

TEST_F(ArcanaNotices, JumpToFullAndFadeOutAboutEvery32Frames) {
  AddArcanaPoints(64, 3);
  AddArcanaPoints(64, 4);
  std::vector<uint32_t> bytes;
  for (int frame = 0; frame < 720; ++frame) {
    StepArcanaNotices();
    bytes.push_back(ColourByte(MinorArcanaTable.noticeView.alpha));
  }
  EXPECT_EQ(bytes[0], 0u) << "the first frame shows the alpha it started with";
  EXPECT_EQ(bytes[1], ColourByte(1.0f - 1.0f / 30.0f));
  // It never fades in: a rise is always a jump to near full, the first of a
  // fade of 30 frames, and fades follow each other 31 to 33 frames apart (by
  // how the float steps round at the bottom), straight on from one notice to the next.
  std::vector<int> jumps;
  for (int frame = 1; frame < 720; ++frame) {
    if (bytes[frame] <= bytes[frame - 1]) continue;
    if (bytes[frame] > 200) {
      jumps.push_back(frame);
    } else {
      EXPECT_LE(bytes[frame], 10u) << "frame " << frame << " fades in";
    }
  }
  ASSERT_GE(jumps.size(), 20u);
  for (size_t i = 1; i < jumps.size(); ++i) {
    const int gap = jumps[i] - jumps[i - 1];
    EXPECT_TRUE(gap >= 31 && gap <= 33) << "gap " << gap << " before frame " << jumps[i];
  }
}

TEST_F(ArcanaNotices, StandStillOutsideTheScenesThatShowThem) {
  const std::vector<int> showing = {kSceneStagePlay, kSceneStageTalk, kSceneBossBattle,  kSceneBossEntry,
                                    kSceneTitle,     kSceneStageResult, kSceneNameEntry, kSceneRankingView,
                                    kSceneGallery,   kSceneReplaySelect, kSceneStageEndTalk};
  for (int scene = 0; scene <= kSceneTerminated; ++scene) {
    ClearNotices();
    SceneId = kSceneTitle;
    AddArcanaPoints(64, 3);
    AddArcanaPoints(64, 4);
    StepArcanaNotices();
    const float alpha = MinorArcanaTable.noticeColour[3];
    SceneId = scene;
    for (int i = 0; i < 400; ++i) StepArcanaNotices();
    const bool shows = std::find(showing.begin(), showing.end(), scene) != showing.end();
    EXPECT_EQ(ShowsArcanaNotices(scene), shows) << "scene " << scene;
    if (shows) {
      EXPECT_EQ(MinorArcanaTable.notices.Size(), 1) << "scene " << scene;
      EXPECT_EQ(MinorArcanaTable.noticeFrame, 41) << "scene " << scene;
      EXPECT_EQ(MinorArcanaTable.noticeView.shown, 1) << "scene " << scene;
    } else {
      EXPECT_EQ(MinorArcanaTable.notices.Size(), 2) << "scene " << scene;
      EXPECT_EQ(MinorArcanaTable.noticeFrame, 1) << "scene " << scene;
      EXPECT_EQ(MinorArcanaTable.noticeColour[3], alpha) << "scene " << scene;
      EXPECT_EQ(MinorArcanaTable.noticeView.shown, 0) << "scene " << scene << " would draw a notice";
    }
  }
}

// Everything the gallery's and the notices' steps move.
struct StepState {
  int noticeFrame, notices, viewShown, viewCard;
  float alpha, alphaStep, viewAlpha;
  int first, last, highlight, pulse, pulseStep, cursorStep, shown12, shown13, percent;
  float cursor;
  bool operator==(const StepState&) const = default;
};
StepState Capture() {
  const MinorArcanaCollection& t = MinorArcanaTable;
  return {t.noticeFrame,       t.notices.Size(),     t.noticeView.shown, t.noticeView.notice.card,
          t.noticeColour[3],   t.noticeAlphaStep,    t.noticeView.alpha, t.galleryFirst,
          t.galleryLast,       t.galleryHighlight,   t.newPulse,         t.newPulseStep,
          t.galleryCursorStep, t.GalleryShown[12],   t.GalleryShown[13], t.galleryPercent,
          t.galleryCursorColour[3]};
}

// The gallery entered directly with four new cards and three notices, the
// cursor on the last row.
void EnterGallery() {
  ClearNotices();
  for (int card : {1, 5, 12, 13}) MinorArcanaTable.records[card] = MinorArcanaRecord{card, 512, 1, 0};
  AddArcanaPoints(64, 20);
  AddArcanaPoints(128, 21);
  AddArcanaPoints(1, 22);
  ChangeScene(kSceneGallery, 0, 0);
  StartArcanaTextureThread();
  EnterArcanaGallery();
  SceneCursor = 13;
}

// Two notices' worth of frames. Under the sanitizers the software rasteriser
// is slow, so there only the last 90 frames of the drawn run are drawn: that
// build looks for memory faults in the draws, the plain build for the sameness.
constexpr int kFrames = 800;
#if defined(__SANITIZE_ADDRESS__)
constexpr int kFirstDrawnFrame = kFrames - 90;
#else
constexpr int kFirstDrawnFrame = 0;
#endif

void UpdateOnly() {
  platform::LockGuard guard(FrameLock);
  UpdateScene();
}

TEST(ArcanaSteps, TheGalleryAndTheNoticesEndTheSameDrawnEveryFrameOrNever) {
  HeadlessGame game;
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  EnterGallery();
  std::vector<StepState> drawn;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (frame >= kFirstDrawnFrame) {
      game.RunFrames(1);  // updated and drawn
    } else {
      UpdateOnly();
    }
    if (frame == 300) SceneCursor = 12;
    drawn.push_back(Capture());
  }
  JoinArcanaTextureThread();
  LeaveArcanaGallery();
  EnterGallery();
  std::vector<StepState> undrawn;
  for (int frame = 0; frame < kFrames; ++frame) {
    UpdateOnly();
    if (frame == 300) SceneCursor = 12;
    undrawn.push_back(Capture());
  }
  ASSERT_EQ(SceneId, kSceneGallery);
  for (int frame = 0; frame < kFrames; ++frame) ASSERT_TRUE(drawn[frame] == undrawn[frame]) << "frame " << frame;
  EXPECT_EQ(undrawn.back().notices, 1) << "two notices have had their 360 frames";
  EXPECT_EQ(undrawn.back().shown12, 1);
  EXPECT_EQ(undrawn.back().shown13, 1);
  JoinArcanaTextureThread();
  LeaveArcanaGallery();
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
