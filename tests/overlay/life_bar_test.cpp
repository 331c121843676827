// The boss life bars: their pieces by stage, form and durability (the
// segments, the long gauges, the seconds), what they leave out, their fade
// by the ship's y, and the bar as pixels with its digits.
#include "overlay/life_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "boss/boss_flow.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "player/player_record.h"
#include "render/glyph_numbers.h"
#include "render/render_fixture.h"
#include "render/text_catalogue.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {
namespace gfx = platform::gfx;

// One expected piece. The seconds default to 0 so that rows can leave them out; Expect compares
// them for Time pieces alone.
struct Span {
  LifeBarPart part;
  float left;
  float right;
  int seconds = 0;
};

// Used for failure messages. The names are indexed by the numeric value of LifeBarPart, so their
// order has to follow the enum's.
std::string Describe(const std::vector<LifeBarPiece>& pieces) {
  const char* names[] = {"frame", "segment", "long frame", "long gauge", "time"};
  std::string out;
  for (const LifeBarPiece& p : pieces) {
    out += names[static_cast<int>(p.part)];
    out += " " + std::to_string(p.left) + ".." + std::to_string(p.right);
    if (p.part == LifeBarPart::Time) out += " =" + std::to_string(p.seconds);
    out += "; ";
  }
  return out;
}

class LifeBars : public ::testing::Test {
 protected:
  // Sets the scene to the boss battle, because the main bar is shown in no other. A test of
  // another scene changes SceneId itself.
  void SetUp() override {
    MakeStageWorld();
    Clear();
    FillBossPhaseTimers();
    BossDefeated = 0;
    SceneId = kSceneBossBattle;
  }
  void TearDown() override {
    Clear();
    FillBossPhaseTimers();
    BossDefeated = 0;
    SceneId = kSceneStagePlay;
  }
  // Empties the six lists together, since Put may fill any one of them and a boss left from an
  // earlier case would add its pieces to the next.
  static void Clear() {
    for (TaskList* list : {BossList, SecondBossList, ThirdBossList, FourthBossList, FifthBossList, SixthBossList}) {
      ClearTaskList(list);
    }
  }
  // A boss of `stage` in `form`, built at durability 1000 and left with `fraction` of it.
  Enemy* Put(int stage, int form, float fraction) {
    // Takes a fresh record at every call, and Clear does not wind used_ back, so one test may make
    // at most 32 bosses. The longest table here has 12 rows.
    Enemy& record = records_[used_++];
    // Set before the constructor runs, because the gauge divides the durability left by the one
    // the boss started with. Lowering it earlier would make every boss look full.
    record.durability = 1000.0f;
    switch (stage) {
      case 1: new Boss(&record, form); break;
      case 2: new SecondBoss(&record, form); break;
      case 3: new ThirdBoss(&record, form); break;
      case 4: new FourthBoss(&record, form); break;
      case 5: new FifthBoss(&record, form); break;
      case 6: new SixthBoss(&record, form); break;
      default: break;
    }
    record.durability = 1000.0f * fraction;
    return &record;
  }
  static std::vector<LifeBarPiece> Pieces() {
    LifeBarPiece out[kMaxLifeBarPieces];
    // The return value is the number of pieces written, so entries of out past n are never read.
    // With no bar n is 0 and the vector is empty.
    const int n = BossLifeBarPieces(out, kMaxLifeBarPieces);
    return std::vector<LifeBarPiece>(out, out + n);
  }
  static void Expect(const std::vector<Span>& want, const std::string& name) {
    const std::vector<LifeBarPiece> got = Pieces();
    // A failed ASSERT leaves this function but not the calling test. It guards the indexing of got
    // below, and the caller still goes on to its next case.
    ASSERT_EQ(got.size(), want.size()) << name << ": " << Describe(got);
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].part, want[i].part) << name << " piece " << i << ": " << Describe(got);
      EXPECT_NEAR(got[i].left, want[i].left, 1e-3f) << name << " piece " << i;
      EXPECT_NEAR(got[i].right, want[i].right, 1e-3f) << name << " piece " << i;
      if (want[i].part == LifeBarPart::Time) {
        EXPECT_EQ(got[i].seconds, want[i].seconds) << name;
      }
    }
  }

  Enemy records_[32];
  int used_ = 0;
};

using P = LifeBarPart;

// Checks the layout for stages of three forms, stages of four and the final form's single long
// gauge. Forms already beaten have no segment, so the pieces start at the current form.
TEST_F(LifeBars, EachFormStillToComeHasASegmentTheCurrentOneShortenedFromItsLeft) {
  struct Row {
    const char* name;
    int stage;
    int form;
    float fraction;
    std::vector<Span> pieces;
  };
  // The right edge stays and the left moves in by the share lost. Three-form stages move it over
  // 200: form 1 at half gives 220 + 100 = 320. Four-form stages move it over 150: a quarter left
  // gives 17 + 150 x 0.75 = 129.5. The long gauge moves it over 600: 17 + 600 x 0.75 = 467. A Time
  // piece spans the units digit, 608..624, whatever the number of digits.
  const Row rows[] = {
      {"stage 1 form 0 full", 1, 0, 1.0f,
       {{P::Frame, 2, 639}, {P::Segment, 17, 218.3f}, {P::Segment, 220, 421.3f}, {P::Segment, 423, 624.3f},
        {P::Time, 608, 624, 60}}},
      {"stage 1 form 1 at half", 1, 1, 0.5f,
       {{P::Frame, 2, 639}, {P::Segment, 320, 421.3f}, {P::Segment, 423, 624.3f}, {P::Time, 608, 624, 60}}},
      {"stage 3 form 2 at a tenth", 3, 2, 0.1f,
       {{P::Frame, 2, 639}, {P::Segment, 423 + 180, 624.3f}, {P::Time, 608, 624, 120}}},
      {"stage 4 form 0 at a quarter", 4, 0, 0.25f,
       {{P::Frame, 2, 639},
        {P::Segment, 129.5f, 167},
        {P::Segment, 170, 320},
        {P::Segment, 323, 473},
        {P::Segment, 476, 626},
        {P::Time, 608, 624, 60}}},
      {"stage 5 form 3 full", 5, 3, 1.0f, {{P::Frame, 2, 639}, {P::Segment, 476, 626}, {P::Time, 608, 624, 180}}},
      {"stage 6 form 2 full", 6, 2, 1.0f, {{P::Frame, 2, 639}, {P::Segment, 423, 624.3f}, {P::Time, 608, 624, 120}}},
      {"stage 6 final form at a quarter", 6, 3, 0.25f,
       {{P::LongFrame, 2, 639}, {P::LongGauge, 467, 625.3f}, {P::Time, 608, 624, 180}}},
      {"stages 1-5 at 0: the frame alone", 2, 1, 0.0f, {{P::Frame, 2, 639}}},
      {"below 0 as well", 4, 2, -0.5f, {{P::Frame, 2, 639}}},
      {"stage 6 at 0: the frame and the time", 6, 1, 0.0f, {{P::Frame, 2, 639}, {P::Time, 608, 624, 60}}},
      {"the final form at 0: no gauge, the time", 6, 3, 0.0f, {{P::LongFrame, 2, 639}, {P::Time, 608, 624, 180}}},
      {"a small copy of the final boss alone: no bar", 6, 10, 0.5f, {}},
  };
  for (const Row& row : rows) {
    // Comes before Put so that the row's boss is alone in its list.
    Clear();
    StageNumber = row.stage;
    Put(row.stage, row.form, row.fraction);
    Expect(row.pieces, row.name);
  }
}

// The copy is put in first and so comes first in the list. Taking the first entry as it stands
// would give no bar; the expected pieces equal those of the final form alone at a quarter.
TEST_F(LifeBars, ASmallCopyAheadOfTheFinalBossIsPassedOver) {
  StageNumber = 6;
  Put(6, 10, 0.5f);
  Put(6, 3, 0.25f);
  Expect({{P::LongFrame, 2, 639}, {P::LongGauge, 467, 625.3f}, {P::Time, 608, 624, 180}},
         "the final form behind a copy");
}

// Takes away one condition at a time and restores it before the next, so that each missing piece
// has a single cause.
TEST_F(LifeBars, WhatTheBarLeavesOut) {
  StageNumber = 1;
  Expect({}, "an empty list");
  Enemy* record = Put(1, 0, 1.0f);
  SceneId = kSceneStagePlay;
  Expect({}, "only the boss battle shows the main bar");
  SceneId = kSceneBossBattle;
  // The clocks are indexed by form, so entry 0 is this boss's. A value of -1 removes the Time
  // piece and leaves the three segments at full length.
  BossPhaseTimers[0] = -1;
  Expect({{P::Frame, 2, 639}, {P::Segment, 17, 218.3f}, {P::Segment, 220, 421.3f}, {P::Segment, 423, 624.3f}},
         "a clock run below 0 shows no time");
  // Refills the clocks first, so that the missing time below comes from the durability and not
  // from the -1 set above.
  FillBossPhaseTimers();
  // Every ordered comparison with NaN is false, so a plain test for 0 or less would let it through
  // to the gauge's left edge.
  record->durability = std::numeric_limits<float>::quiet_NaN();
  Expect({{P::Frame, 2, 639}}, "a NaN durability, as none left");

  // A start durability of 0 gives nothing to divide by: no gauge.
  Clear();
  Enemy empty;
  empty.durability = 0.0f;
  new Boss(&empty, 0);
  // Raised above 0 after construction, so that the boss counts as alive and the start value alone
  // explains the missing gauge. Dividing 500 by 0 would give infinity.
  empty.durability = 500.0f;
  Expect({{P::Frame, 2, 639}}, "start durability 0");

  // A form below 0 has no clock either.
  Clear();
  // Form -1 would index the clocks before their first entry. The test asks just that no Time piece
  // appears and leaves the other pieces open.
  Put(1, -1, 1.0f);
  for (const LifeBarPiece& piece : Pieces()) EXPECT_NE(piece.part, LifeBarPart::Time) << "form -1";

  // Stage 6 with its defeat running: no main bar.
  Clear();
  StageNumber = 6;
  Put(6, 1, 1.0f);
  BossDefeated = 1;
  Expect({}, "stage 6 while BossDefeated");
  // Put back before the stage changes: the boss is still in its list, so the stage number alone
  // has to account for the empty result that follows.
  BossDefeated = 0;

  // Outside the six stages there is no bar.
  StageNumber = 7;
  Expect({}, "the ending");
}

// In stage 6 a form 2 boss in BossList is the mid-boss. Its bar does not depend on the boss battle
// scene, and its pieces come after the main bar's, so they are drawn on top.
TEST_F(LifeBars, TheMidBossHasTheLongBarInEverySceneDrawnOverTheFinalBoss) {
  StageNumber = 6;
  SceneId = kSceneStagePlay;
  // 3600 frames at 60 to the second give the 60 seconds expected below. The index is the
  // mid-boss's form, 2.
  BossPhaseTimers[2] = 3600;  // the mid-boss's clock
  Put(1, 2, 1.0f);
  Expect({{P::LongFrame, 2, 639}, {P::LongGauge, 17, 625.3f}, {P::Time, 608, 624, 60}}, "the mid-boss in play");
  // Changes the record that the first Put handed out. At 0 the mid-boss loses its time as well,
  // whereas the stage-6 boss keeps it.
  records_[0].durability = 0.0f;
  Expect({{P::LongFrame, 2, 639}}, "fallen: neither gauge nor time");
  // Half of the 1000 it started with, so the long gauge below begins at 17 + 600 x 0.5 = 317.
  records_[0].durability = 500.0f;
  SceneId = kSceneBossBattle;
  Put(6, 0, 1.0f);
  Expect({{P::Frame, 2, 639},
          {P::Segment, 17, 218.3f},
          {P::Segment, 220, 421.3f},
          {P::Segment, 423, 624.3f},
          {P::Time, 608, 624, 60},
          {P::LongFrame, 2, 639},
          {P::LongGauge, 317, 625.3f},
          {P::Time, 608, 624, 60}},
         "both in the boss battle: the mid-boss last");
  // The same form 2 boss in the same scene, but in stage 5, where BossList gives no mid-boss bar.
  StageNumber = 5;
  Clear();
  Put(1, 2, 1.0f);
  SceneId = kSceneStagePlay;
  Expect({}, "another stage's BossList");
}

// The alpha falls in a straight line from 255 at y 280 to 0 at y 480 and is held at both ends. At
// 380 half of 255 is 127.5, which rounds to 0x80; at 479 a two-hundredth is 1.275, which gives
// 0x01; at 530 it stays 0.
TEST_F(LifeBars, TheBarFadesWhileTheShipIsLow) {
  QuadPoint centre{320.0f, 0.0f};
  // The replacement points at a local, so the old pointer has to be back before the test returns.
  // The loop uses EXPECT and not ASSERT so that a failure still reaches that line.
  QuadPoint* kept = ThePlayer.hitCentre;
  ThePlayer.hitCentre = &centre;
  const struct {
    float y;
    uint32_t colour;
  } rows[] = {{100.0f, 0xFFFFFFFFu}, {280.0f, 0xFFFFFFFFu}, {300.0f, 0xE5FFFFFFu}, {380.0f, 0x80FFFFFFu},
              {479.0f, 0x01FFFFFFu}, {480.0f, 0x00FFFFFFu}, {530.0f, 0x00FFFFFFu}};
  for (const auto& row : rows) {
    centre.y = row.y;
    EXPECT_EQ(BossLifeBarColour(), row.colour) << "ship at y " << row.y;
  }
  ThePlayer.hitCentre = kept;
}

// The bar drawn: a see-through frame, a solid gauge and digits of their own colours.
class LifeBarPixels : public render_test::RenderDeviceTest {
 protected:
  void SetUp() override {
    RenderDeviceTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so it is checked
    // here before anything needs the device.
    if (IsSkipped() || HasFatalFailure()) return;
    UsePointSampling();
    MakeStageWorld();
    for (TaskList* list : {BossList, SixthBossList}) ClearTaskList(list);
    FillBossPhaseTimers();
    BossDefeated = 0;
    kept_ = ThePlayer.hitCentre;
    // The centre is at y 200, above the 280 where the fade begins, so the bar is drawn at full
    // alpha and the colours read back unblended.
    ThePlayer.hitCentre = &centre_;
    BossLifeFrameTexture = SolidTexture(0x00000000u);
    BossLifeGaugeTexture = SolidTexture(0xFF00C000u);
    // Red carries the digit, 20 for each unit, and blue is full. A pixel therefore tells which
    // digit was drawn: 1 gives red 20 and 9 gives red 180.
    for (int d = 0; d < 10; ++d) DigitGlyphs[d].texture = SolidTexture(0xFF000000u | static_cast<uint32_t>(d * 20) << 16 | 0xFFu);
  }
  void TearDown() override {
    // The texture slots and the hit centre are globals that outlast the fixture, so nothing of
    // this test may stay in them.
    for (FontGlyph& digit : DigitGlyphs) digit.texture = nullptr;
    BossLifeFrameTexture = nullptr;
    BossLifeGaugeTexture = nullptr;
    ClearTaskList(BossList);
    ThePlayer.hitCentre = kept_;
    SceneId = kSceneStagePlay;
    RenderDeviceTest::TearDown();
  }
  QuadPoint centre_{320.0f, 200.0f};
  QuadPoint* kept_ = nullptr;
};

TEST_F(LifeBarPixels, SegmentsCoverTheirSpansAndTheSecondsShowInThreeDigits) {
  StageNumber = 1;
  SceneId = kSceneBossBattle;
  Enemy record;
  record.durability = 1000.0f;
  new Boss(&record, 0);
  // 7140 frames, which is 119 seconds: three digits, the last unlike the other two, so a wrong
  // order or a dropped digit would show.
  BossPhaseTimers[0] = 3600 + 59 * 60;  // 119 seconds
  Clear(0xFF000000u);
  DrawBossLifeBars(device_, quad_);
  const gfx::Image image = Read();
  using render_test::Near;
  using render_test::PixelAt;
  // Along y 470: the three segments 17..218.3, 220..421.3 and 423..624.3
  // (pixel centres on whole numbers, as pre-transformed vertices have them).
  for (int x : {16, 219, 422, 625}) EXPECT_TRUE(Near(PixelAt(image, x, 470), 0xFF000000u)) << "x " << x;
  // With the bare pixels above, this brackets each edge: 218 lies inside a segment ending at
  // 218.3, while 219 falls in the gap before 220.
  for (int x : {17, 218, 220, 421, 423, 624}) EXPECT_TRUE(Near(PixelAt(image, x, 470), 0xFF00C000u)) << "x " << x;
  // The digits 1, 1, 9 at x 576, 592 and 608, rows 428..444.
  const int expected[3] = {1, 1, 9};
  for (int i = 0; i < 3; ++i) {
    const int x = 576 + 16 * i + 8;
    EXPECT_TRUE(Near(PixelAt(image, x, 436), 0xFF0000FFu | static_cast<uint32_t>(expected[i] * 20) << 16))
        << "digit " << i;
  }
  // The middle of the square a fourth digit would take, 560..576. The gauge's green shows there
  // because the last segment runs behind the digits.
  EXPECT_TRUE(Near(PixelAt(image, 568, 436), 0xFF00C000u)) << "nothing left of the hundreds";
}

}  // namespace

namespace {
// The digit count is fixed: short values get zeros, long ones lose their high digits (1234 in 3 is
// 234), and a minus takes one more square on the left.
TEST_F(LifeBarPixels, SignedDigitsDrawExactlyTheirCountWithLeadingZerosAndTheMinusLeftOfThem) {
  const int minus = EditLabelIndex("－");
  // A negative index would read outside EditLabelGlyphs in the next line, so the test stops here.
  ASSERT_GE(minus, 0);
  EditLabelGlyphs[minus][0].texture = SolidTexture(0xFFFFFF00u);
  struct Row {
    int value;
    int digits;
    const char* shown;  // left to right from x - (digits - 1) x 20, '-' the minus
  };
  // The smallest int ends in 48, and its magnitude does not fit in an int, so this row catches a
  // plain negation.
  const Row rows[] = {{60, 3, "060"}, {7, 1, "7"}, {1234, 3, "234"}, {-5, 2, "-05"}, {0, 4, "0000"},
                      {std::numeric_limits<int>::min(), 2, "-48"}};
  using render_test::Near;
  using render_test::PixelAt;
  for (const Row& row : rows) {
    ShakeOffsetX = 7;  // not moved by the shake
    Clear(0xFF000000u);
    DrawSignedDigits(device_, quad_, row.value, row.digits, 20.0f, 400.0f, 100.0f, 0xFFFFFFFFu);
    ShakeOffsetX = 0;
    const gfx::Image image = Read();
    const std::string shown = row.shown;
    const int squares = static_cast<int>(shown.size());
    // The x passed in, 400, is the left of the units square. For "-05" the three squares begin at
    // 400 - 2 x 20 = 360, the minus first.
    const int firstLeft = 400 - (squares - 1) * 20;
    for (int i = 0; i < squares; ++i) {
      const char c = shown[static_cast<size_t>(i)];
      const uint32_t want = c == '-' ? 0xFFFFFF00u : 0xFF0000FFu | static_cast<uint32_t>((c - '0') * 20) << 16;
      EXPECT_TRUE(Near(PixelAt(image, firstLeft + 20 * i + 10, 110), want)) << row.value << " square " << i;
    }
    // Samples the middle of the next square to the left, where an extra digit or an unwanted minus
    // would appear.
    EXPECT_TRUE(Near(PixelAt(image, firstLeft - 10, 110), 0xFF000000u)) << row.value << ": nothing further left";
    EXPECT_TRUE(Near(PixelAt(image, 425, 110), 0xFF000000u)) << row.value << ": nothing right of the units";
  }
  // The fixture's TearDown clears the digit glyphs but not this label.
  EditLabelGlyphs[minus][0].texture = nullptr;
}
}  // namespace
