// The play-field draw's layer order, read back as pixels: on stages 1 and 4
// the near background covers the bullets and effects but not the head-up
// display; on stages 2, 3, 5 and 6 it lies under every object; on stage 5 the
// EnemyTypeC objects lie between the far and the middle background. And the
// head-up display: the digits shown for a score, the top row's slide, the
// stage's slash-object icons.
#include "stage/stage_draw.h"

#include <gtest/gtest.h>

#include <string>

#include "assets/texture_slots.h"
#include "boss/boss_flow.h"
#include "enemy/pattern_bullets.h"
#include "overlay/hud.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "render/quad_draw.h"
#include "render/render_fixture.h"
#include "save/saved_values.h"
#include "stage/ars_magna_state.h"
#include "stage/backgrounds.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
using render_test::Near;
using render_test::PixelAt;
namespace gfx = platform::gfx;

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kYellow = 0xFFFFFF00u;
constexpr uint32_t kMagenta = 0xFFFF00FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

// A square of one texture in a list walked only by DrawTaskList.
template <TaskList** List>
class Marker : public Move {
 public:
  LUME_POOLED_IN(*List)
  Marker(float x, float y, gfx::Texture* texture) : Move(*List, x, y), texture(texture) {}
  int Update() override { return 1; }
  void Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) override {
    QuadStore q;
    q.points[0] = {x - 10, y - 10};
    q.points[1] = {x + 10, y - 10};
    q.points[2] = {x + 10, y + 10};
    q.points[3] = {x - 10, y + 10};
    DrawQuad(device, quadBuffer, texture, q.Get(), kWhite, 1);
  }
  gfx::Texture* texture;
};

// The digit whose test colour (red 20 + 23 d) shows at (x, y); '?' for none.
char DigitShown(const gfx::Image& image, int x, int y) {
  const uint32_t p = PixelAt(image, x, y);
  const int red = render_test::Channel(p, 16);
  const int digit = (red - 20 + 11) / 23;
  if (render_test::Channel(p, 8) < 200 || digit < 0 || digit > 9) return '?';
  return static_cast<char>('0' + digit);
}

BulletSlot PlainSlot(float x, float y) {
  Enemy e;
  e.Reset();
  BulletSlot s = e.slots[0][0];
  s.originX = x;
  s.originY = y;
  s.speed = 0.0f;
  s.bulletSize = 1.0f;
  s.colour = static_cast<int32_t>(kWhite);
  return s;
}

class PlayFieldDraw : public render_test::RenderDeviceTest {
 protected:
  void SetUp() override {
    RenderDeviceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    MakeStageWorld();
    CreateSharedQuad();
    Clear();
    PlayerActive = 0;
    ThePlayer.hp = 0.0f;
    ThePlayer.arsGauge = 0.0f;
    ThePlayer.score = PlayerScore{0, 0};
    HiScoreLow = 0;
    HiScoreHigh = 0;
    TopHudSlide = 0;
    ArsMagnaTimer = 0;
    BossPhaseTimers[0] = 3600;
    for (int d = 0; d < 10; ++d) PointDigitTextures.slot[d] = SolidTexture(kWhite);
  }
  void TearDown() override {
    Clear();
    FarBackgroundTextures = {};
    MiddleBackgroundTextures = {};
    NearBackgroundTextures = {};
    PointDigitTextures = {};
    BulletTypeATexture = nullptr;
    RenderDeviceTest::TearDown();
  }
  static void Clear() {
    for (TaskList* list : {FarBackGroundList, MiddleBackGroundList, NearBackGroundList, EBulletTypeAList,
                           ExplosionList, EnemyTypeCList}) {
      ClearTaskList(list);
    }
  }
  gfx::Image DrawField() {
    RenderDeviceTest::Clear(kBlack);
    DrawStgScene(device_, &resources_);
    return Read();
  }
};

TEST_F(PlayFieldDraw, TheNearLayerCoversTheFieldOnStagesOneAndFourAndLiesUnderItElsewhere) {
  for (int stage = 1; stage <= 6; ++stage) {
    const std::string name = "stage " + std::to_string(stage);
    Clear();
    StageNumber = stage;
    NearBackgroundTextures.slot[0] = SolidTexture(kGreen);
    BulletTypeATexture = SolidTexture(kRed);
    new NearBackGround(320.0f, 240.0f, 0.0f, 0.0f, 0, 0, 0.5f, 0.0f);
    const BulletSlot slot = PlainSlot(200.0f, 300.0f);
    ASSERT_NE(new EBulletTypeA(slot, slot, 0.0f, 0), nullptr);
    new Marker<&ExplosionList>(400.0f, 300.0f, SolidTexture(kBlue));
    const gfx::Image image = DrawField();
    const bool over = stage == 1 || stage == 4;
    if (over) {
      EXPECT_TRUE(Near(PixelAt(image, 200, 300), kGreen)) << name << ": the bullet lies under the near layer";
      EXPECT_TRUE(Near(PixelAt(image, 400, 300), kGreen)) << name << ": the effect lies under the near layer";
    } else {
      EXPECT_TRUE(Near(PixelAt(image, 200, 300), kRed)) << name << ": the bullet lies over the near layer";
      EXPECT_TRUE(Near(PixelAt(image, 400, 300), kBlue)) << name << ": the effect lies over the near layer";
    }
    // The score's first digit (x 448..480, y 24..56) over the near tile, on every stage.
    EXPECT_TRUE(Near(PixelAt(image, 452, 45), kWhite)) << name << ": the display lies over everything";
    // Stage 6 lays its near layer on additively at its alpha; elsewhere it is opaque.
    if (stage == 6) {
      EXPECT_TRUE(Near(PixelAt(image, 300, 400), 0xFF008000u, 3)) << name;
    } else {
      EXPECT_TRUE(Near(PixelAt(image, 300, 400), kGreen)) << name;
    }
  }
}

TEST_F(PlayFieldDraw, StageFiveDrawsItsEyesBetweenTheFarAndTheMiddleLayers) {
  StageNumber = 5;
  FarBackgroundTextures.slot[0] = SolidTexture(kBlue);
  MiddleBackgroundTextures.slot[0] = SolidTexture(kYellow);
  new FarBackGround(624.0f, 240.0f, 0.0f, 0.0f, 0, 0);                    // x 368..880
  new MiddleBackGround(240.0f, 240.0f, 0.0f, 0.0f, 0, 0, 0.5f, 0.005f);   // x -16..496
  gfx::Texture* eye = SolidTexture(kMagenta);
  new Marker<&EnemyTypeCList>(300.0f, 240.0f, eye);
  new Marker<&EnemyTypeCList>(550.0f, 240.0f, eye);
  const gfx::Image image = DrawField();
  EXPECT_TRUE(Near(PixelAt(image, 300, 240), kYellow)) << "under the middle layer";
  EXPECT_TRUE(Near(PixelAt(image, 550, 240), kMagenta)) << "over the far layer";
  EXPECT_TRUE(Near(PixelAt(image, 600, 400), kBlue));
}

TEST_F(PlayFieldDraw, TheScoreRowsShowThirteenDigitsOfBothParts) {
  // Each digit's picture marks only its left 8 of 32 px, so the 13 px pitch leaves every mark in view.
  for (int d = 0; d < 10; ++d) {
    std::vector<uint32_t> texels(32 * 32, 0u);
    const uint32_t colour = 0xFF000000u | static_cast<uint32_t>(20 + 23 * d) << 16 | 0x00FF00u;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 8; ++x) texels[static_cast<size_t>(y * 32 + x)] = colour;
    }
    PointDigitTextures.slot[d] = MakeTexture(32, 32, texels);
  }
  UsePointSampling();
  struct Row {
    PlayerScore score;
    PlayerScore high;
    const char* scoreText;
    const char* highText;
  };
  const Row rows[] = {
      {{234567890, 1}, {0, 0}, "0001234567890", "0000000000000"},
      {{5, 12345}, {999999999, 9999}, "2345000000005", "9999999999999"},
      // A part read as unsigned: 4294967295, of which the row shows the last nine digits.
      {{-1, 0}, {7, 0}, "0000294967295", "0000000000007"},
  };
  for (const Row& row : rows) {
    ThePlayer.score = row.score;
    HiScoreLow = row.high.low;
    HiScoreHigh = row.high.high;
    const gfx::Image image = DrawField();
    std::string shownScore;
    std::string shownHigh;
    for (int place = 0; place < 13; ++place) {
      const int left = place < 4 ? 448 + 13 * place : 500 + 13 * (place - 4);
      shownScore += DigitShown(image, left + 4, 45);  // the score row only (y 24..56)
      shownHigh += DigitShown(image, left + 4, 8);    // the high score row only (y 0..32)
    }
    EXPECT_EQ(shownScore, row.scoreText);
    EXPECT_EQ(shownHigh, row.highText);
  }
  EXPECT_EQ(ScoreDigitAt(234567890, 1, 3), 1);
  EXPECT_EQ(ScoreDigitAt(234567890, 1, 4), 2);
  EXPECT_EQ(ScoreDigitAt(0, 12345, 0), 2) << "only the last four digits of the high part";
}

TEST_F(PlayFieldDraw, TheTopRowSlidesUpWhileTheShipIsNearTheTopAndTheDrawFollowsIt) {
  struct Row {
    float shipY;
    int clockStep;
    int from;
    int want;
  };
  const Row rows[] = {{100.0f, 1, 0, -1},    {100.5f, 1, -10, -9}, {100.5f, 1, 0, 0},  {50.0f, 1, -80, -80},
                      {50.0f, 0, -10, -10},  {300.0f, 0, -10, -10}};
  for (const Row& row : rows) {
    ThePlayer.hitCentre->y = row.shipY;
    ClockStep = row.clockStep;
    TopHudSlide = row.from;
    StepTopHudSlide();
    EXPECT_EQ(TopHudSlide, row.want) << "ship at " << row.shipY << ", clock step " << row.clockStep << ", from "
                                     << row.from;
  }
  ClockStep = 1;
  // Drawn 30 px up, the score's first digit leaves y 45 and stands at y 15.
  TopHudSlide = -30;
  const gfx::Image image = DrawField();
  EXPECT_TRUE(Near(PixelAt(image, 452, 15), kWhite));
  EXPECT_TRUE(Near(PixelAt(image, 452, 45 - 30 + 32), kBlack)) << "below both rows";
  TopHudSlide = 0;
}
TEST_F(PlayFieldDraw, EachStageShowsItsSlashObjectIconsWithTheirPicturesOverThePlates) {
  SlashObjectTexture = SolidTexture(0xFF404040u);
  gfx::Texture* const pictures[] = {SolidTexture(kRed), SolidTexture(kGreen), SolidTexture(kBlue),
                                    SolidTexture(kYellow), SolidTexture(kWhite)};
  BossPropTexturesA.slot[0] = pictures[0];
  BossBulletTextures.slot[0] = pictures[2];
  StageEnemyTexturesD.slot[0] = pictures[1];
  SpecialEnemyTextures.slot[0] = pictures[1];
  SpecialEnemyTextures.slot[1] = pictures[4];  // tinted red over the first
  BossPropTexturesB.slot[1] = pictures[3];
  LanceEffectTextures.slot[0] = pictures[3];
  FeatherEffectTexture = pictures[2];
  struct Row {
    int stage;
    uint32_t first;   // at the middle of icon 0 (x 295..340, y 10..55)
    uint32_t second;  // at the middle of icon 1 (x 340..385)
  };
  const Row rows[] = {{1, kBlack, kBlack},   {2, kRed, kBlue},  {3, kRed, kBlack},        {4, kBlue, kGreen},
                      {5, kRed, kYellow},    {6, kYellow, kBlue}, {7, kBlack, kBlack}};
  for (const Row& row : rows) {
    StageNumber = row.stage;
    RenderDeviceTest::Clear(kBlack);
    DrawSlashObjectIcons(device_, quad_);
    const gfx::Image image = Read();
    const std::string name = "stage " + std::to_string(row.stage);
    EXPECT_TRUE(Near(PixelAt(image, 317, 32), row.first)) << name;
    EXPECT_TRUE(Near(PixelAt(image, 362, 32), row.second)) << name;
    if (row.stage >= 2 && row.stage <= 6) {
      EXPECT_TRUE(Near(PixelAt(image, 296, 11), row.stage == 3 ? 0xFF404040u : row.first)) << name << ": the plate";
    }
  }
  // Stage 2's punch picture stands on a square of its own, x 330..395 and y 0..65.
  StageNumber = 2;
  RenderDeviceTest::Clear(kBlack);
  DrawSlashObjectIcons(device_, quad_);
  EXPECT_TRUE(Near(PixelAt(Read(), 335, 60), kBlue));
  // The icons follow the top row's slide.
  StageNumber = 4;
  TopHudSlide = -30;
  RenderDeviceTest::Clear(kBlack);
  DrawSlashObjectIcons(device_, quad_);
  const gfx::Image slid = Read();
  EXPECT_TRUE(Near(PixelAt(slid, 317, 10), kBlue));
  EXPECT_TRUE(Near(PixelAt(slid, 317, 30), kBlack));
  TopHudSlide = 0;
  SlashObjectTexture = nullptr;
  FeatherEffectTexture = nullptr;
  BossPropTexturesA = {};
  BossPropTexturesB = {};
  BossBulletTextures = {};
  StageEnemyTexturesD = {};
  SpecialEnemyTextures = {};
  LanceEffectTextures = {};
  StageNumber = 1;
}
}  // namespace
