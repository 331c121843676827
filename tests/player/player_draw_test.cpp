// The heroine's ship on screen: the state step that advances what is shown
// (idle orders, blink and hit flash, the cross pictures, the sword, the
// aura's pulse, the fall) and the draw's passes (trail, shot-hold glow),
// watched through the draw observer with stand-in picture handles.
#include <gtest/gtest.h>

#include <vector>

#include "assets/texture_slots.h"
#include "player/player_quads.h"
#include "player_fixture.h"

namespace {
using platform::gfx::Texture;
using player_test::PlayerWorld;

// Global because the observer is handed over as a plain function pointer, which has no fixture to
// write to. Quads pile up here until Frame() clears them.
std::vector<PlayerQuadDraw> g_draws;
void RecordDraw(const PlayerQuadDraw& draw) { g_draws.push_back(draw); }

// Distinct handles that are never dereferenced: the draw only passes them on.
unsigned char g_pictures[64];
// Tests tell pictures apart by address alone, so the index ranges given out in SetUp must not
// overlap: body from 0, cross from 20, down from 40, then 50 and 51. A table grown past its range
// would make two pictures compare equal.
Texture* Picture(int i) { return reinterpret_cast<Texture*>(&g_pictures[i]); }

class ShipDrawing : public PlayerWorld {
 protected:
  void SetUp() override {
    // The base goes first: it builds the world and the heroine whose task_ the tests draw.
    PlayerWorld::SetUp();
    for (int i = 0; i < HeroineBodyTextures.kCapacity; ++i) HeroineBodyTextures.slot[i] = Picture(i);
    for (int i = 0; i < HeroineCrossTextures.kCapacity; ++i) HeroineCrossTextures.slot[i] = Picture(20 + i);
    for (int i = 0; i < HeroineDownTextures.kCapacity; ++i) HeroineDownTextures.slot[i] = Picture(40 + i);
    HeroineTurnTexture = Picture(50);
    ShotCircleTexture = Picture(51);
    SetPlayerDrawObserver(&RecordDraw);
    g_draws.clear();
  }
  void TearDown() override {
    // The observer and the picture tables are globals that outlive the fixture, so they are
    // emptied before another test could draw with these fake handles.
    SetPlayerDrawObserver(nullptr);
    for (auto& slot : HeroineBodyTextures.slot) slot = nullptr;
    for (auto& slot : HeroineCrossTextures.slot) slot = nullptr;
    for (auto& slot : HeroineDownTextures.slot) slot = nullptr;
    HeroineTurnTexture = nullptr;
    ShotCircleTexture = nullptr;
    PlayerWorld::TearDown();
  }
  // One frame's state step and draw; the quads drawn.
  std::vector<PlayerQuadDraw> Frame() {
    // Cleared first, so the result holds this frame's quads alone. The step precedes the draw
    // because it picks the picture and colours the draw uses; Update() is not called, so a test
    // that needs movement runs it itself.
    g_draws.clear();
    task_->StepDrawState();
    task_->Draw(nullptr, nullptr);
    return g_draws;
  }
  // Counts observer records, not repeats: a quad recorded with count 3 adds one.
  static int Drawn(const std::vector<PlayerQuadDraw>& draws, Texture* texture) {
    int n = 0;
    for (const PlayerQuadDraw& d : draws) n += d.texture == texture ? 1 : 0;
    return n;
  }
};

// The fall grows by 0.05 px for each frame already down: the first downed frame adds 0 and the
// second 0.05. The draw with PlayerActive set adds nothing.
TEST_F(ShipDrawing, AHeroineOutOfRangeDrawsNothingButADownedShipStillFalls) {
  ThePlayer.heroine = 7;
  EXPECT_TRUE(Frame().empty());
  PlayerActive = 0;
  const float y = ThePlayer.position->y;
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(ThePlayer.position->y, y + 0.05f) << "so the menus over her still come";
  PlayerActive = 1;
}

TEST_F(ShipDrawing, EachHeroineRunsHerIdleCycle) {
  // Picture numbers for each 10-frame slot of a 120-frame cycle. For Lapis, frame 95 is slot 9,
  // picture 7. Veskara needs no table: her 90 frames show pictures 0 to 8 in order.
  const int lapis[12] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 7, 6, 7};
  const int thorez[12] = {0, 1, 2, 1, 3, 4, 5, 4, 0, 1, 2, 1};
  for (int heroine = 1; heroine <= 3; ++heroine) {
    MakeHeroine(heroine);
    const int cycle = heroine == kVeskara ? 90 : 120;
    // The 25 extra frames run past the wrap: frame 125 of 120 is slot 0 again.
    for (int k = 0; k < cycle + 25; ++k) {
      const std::vector<PlayerQuadDraw> draws = Frame();
      const int slot = (k % cycle) / 10;
      const int picture = heroine == kVeskara ? slot : heroine == kLapis ? lapis[slot] : thorez[slot];
      ASSERT_EQ(task_->bodyTexture, Picture(picture)) << "heroine " << heroine << " frame " << k;
      ASSERT_EQ(Drawn(draws, Picture(picture)), 1) << "the body alone: no trail while she stands";
    }
  }
}

TEST_F(ShipDrawing, InvincibilityBlinksAndTheHitStunFlashesRed) {
  struct Row {
    // The frames left pick the effect: 50 gives a faint white blink, 5 frames on and 5 off, while
    // 100 gives opaque red, 10 on and 10 off.
    int invincible;
    uint32_t flash;
    int on, off;
  };
  for (const Row& row : {Row{50, 0x40FFFFFFu, 5, 5}, Row{100, 0xFFFF0000u, 10, 10}}) {
    MakeHeroine(kThorez);
    ThePlayer.invincibleFrames = row.invincible;
    std::vector<uint32_t> colours;
    // Two full periods, 20 or 40 frames, so the return to the flash is checked as well as its end.
    for (int k = 0; k < 2 * (row.on + row.off); ++k) {
      Frame();
      colours.push_back(task_->look.bodyColour);
    }
    for (int k = 0; k < static_cast<int>(colours.size()); ++k) {
      const bool flashing = k % (row.on + row.off) < row.on;
      EXPECT_EQ(colours[k], flashing ? row.flash : 0xFFFFFFFFu) << row.invincible << " frame " << k;
    }
    EXPECT_EQ(ThePlayer.tint[3], 1.0f) << "the tint is white again after the step";
  }
}

TEST_F(ShipDrawing, VeskarasLastCrossPictureNeedsAFullishGauge) {
  // One gauge on each side of the 80 limit. Both runs last 20 frames; only the picture of the last
  // four differs.
  for (float gauge : {90.0f, 50.0f}) {
    MakeHeroine(kVeskara);
    BuildCrossArea(ThePlayer);
    ThePlayer.crossStarted = 1;
    ThePlayer.crossGauge = gauge;
    std::vector<Texture*> pictures;
    for (int k = 0; k < 20; ++k) {
      Frame();
      pictures.push_back(task_->bodyTexture);
    }
    EXPECT_EQ(ThePlayer.crossStarted, 0);
    EXPECT_EQ(ThePlayer.crossAnimFrames, 0);
    EXPECT_EQ(pictures[0], Picture(20));
    EXPECT_EQ(pictures[5], Picture(21));
    EXPECT_EQ(pictures[15], Picture(23));
    for (int k = 16; k < 20; ++k) EXPECT_EQ(pictures[k], Picture(gauge > 80.0f ? 24 : 23)) << gauge << " " << k;
    Frame();
    EXPECT_EQ(task_->bodyTexture, Picture(0)) << "back to the idle cycle";
  }
}

TEST_F(ShipDrawing, TheSwordShowsForItsFramesAndLapisTurnsHersAboutHer) {
  MakeHeroine(kVeskara);
  EXPECT_EQ(task_->look.swordFrame, -1);
  Frame();
  EXPECT_EQ(task_->look.swordFrame, -1) << "no sword after a restart";
  ThePlayer.crossStarted = 1;
  int shown = 0;
  for (int k = 0; k < 40; ++k) {
    Frame();
    if (task_->look.swordFrame >= 0) ++shown;
  }
  // The 40 frames outlast the sword, so the count also proves that it goes away.
  EXPECT_EQ(shown, 28);

  MakeHeroine(kLapis);
  ThePlayer.crossStarted = 1;
  ThePlayer.crossToggle = 0;
  // Angles are in tenths of a degree, 3600 to the circle. This start is chosen so that a single
  // step brings a corner exactly to the wrap.
  ThePlayer.swordAngle = 2150.0f;  // one turn of 100 to 2250
  Frame();
  EXPECT_EQ(ThePlayer.swordAngle, 2250.0f);
  // This gives 125, so the corner at angle 0 lies straight to the right of the ship, at (445,
  // 240).
  const float r = 1.5f * 90.0f - 10.0f;
  // The bottom-left corner's angle, 2250 + 1350, is 3600: read as 0.
  EXPECT_FLOAT_EQ(ThePlayer.swordQuad.points[3].x, 320.0f + r);
  EXPECT_NEAR(ThePlayer.swordQuad.points[3].y, 240.0f, 1e-4f);
}

TEST_F(ShipDrawing, TheTrailFollowsAMovingShipByEffectLevel) {
  struct Row {
    int level;
    int entries;
    int count;  // Veskara's additive pass repeats by the entry step
  };
  for (const Row& row : {Row{0, 7, 3}, Row{1, 5, 4}, Row{2, 0, 0}, Row{3, 0, 0}}) {
    MakeHeroine(kVeskara);
    EffectLevel = row.level;
    // Standing still leaves the trail under the ship, where it is not drawn, so she has to move
    // first. The input records are refilled before each update.
    for (int k = 0; k < 25; ++k) {
      ButtonRecord = ButtonFlags{};
      DirectionRecord = DirectionFlags{0, 0, 1, 0};
      task_->Update();
    }
    const std::vector<PlayerQuadDraw> draws = Frame();
    // Plain quads are the trail entries plus the body; additive ones are the entries alone. Level
    // 0 gives 8 and 7, level 2 gives 1 and 0, and there the count check has nothing to run on.
    int first = 0;
    int additive = 0;
    for (const PlayerQuadDraw& d : draws) {
      if (d.texture != task_->bodyTexture) continue;
      if (d.additive) {
        ++additive;
        EXPECT_EQ(d.count, row.count) << row.level;
      } else {
        ++first;
      }
    }
    EXPECT_EQ(first, row.entries + 1) << "level " << row.level << ": the entries and the body";
    EXPECT_EQ(additive, row.entries) << row.level;
  }
  EffectLevel = 0;
}

TEST_F(ShipDrawing, TheShotHoldGlowGrowsAndDims) {
  struct Row {
    int hold;
    float width, height;
    uint32_t first, group;
  };
  // From 5 to 60 frames held the glow doubles in size, while its colour channels darken and its
  // alpha stays the same.
  for (const Row& row : {Row{5, 24.0f, 48.0f, 0x80FFFFFFu, 0xF2FFFFFFu}, Row{60, 48.0f, 96.0f, 0x80BFBFBFu, 0xF2808080u}}) {
    ThePlayer.shotHoldFrames = row.hold;
    const std::vector<PlayerQuadDraw> draws = Frame();
    std::vector<PlayerQuadDraw> glow;
    for (const PlayerQuadDraw& d : draws) {
      if (d.texture == ShotCircleTexture) glow.push_back(d);
    }
    ASSERT_EQ(glow.size(), 2u) << row.hold;
    EXPECT_FLOAT_EQ(glow[0].corners[1].x - glow[0].corners[0].x, row.width) << row.hold;
    EXPECT_FLOAT_EQ(glow[0].corners[3].y - glow[0].corners[0].y, row.height) << row.hold;
    // The ship stands at x = 320, so the glow's middle is at 360 whatever its width.
    EXPECT_FLOAT_EQ((glow[0].corners[0].x + glow[0].corners[1].x) / 2.0f, 360.0f) << "40 px in front";
    EXPECT_EQ(glow[0].colour, row.first) << row.hold;
    EXPECT_EQ(glow[1].colour, row.group) << row.hold;
    EXPECT_EQ(glow[1].count, 2);
    EXPECT_TRUE(glow[1].additive);
  }
}

TEST_F(ShipDrawing, APausedDrawHoldsTheAnimationsButTheAuraPulsesAndTheFallGoesOn) {
  MakeHeroine(kThorez);
  ArsMagnaTimer = 300;
  Frame();
  // Stops the animation clock only after one normal frame, so the values read below are from a
  // running animation.
  DrawClockStep = 0;
  const int idle = ThePlayer.idleFrame;
  const int aura = ThePlayer.auraSize;
  Frame();
  Frame();
  EXPECT_EQ(ThePlayer.idleFrame, idle);
  EXPECT_EQ(ThePlayer.auraSize, aura + 2);
  EXPECT_EQ(task_->look.aura, 1);
  EXPECT_EQ(task_->look.auraColour, 0x80400080u);
  // With the two above, 22 steps of one exceed the 15 between the bounds, so the size has to turn
  // back to stay inside.
  for (int k = 0; k < 20; ++k) Frame();
  EXPECT_GE(ThePlayer.auraSize, 5);
  EXPECT_LE(ThePlayer.auraSize, 20);
  ArsMagnaTimer = 0;

  PlayerActive = 0;
  // At 12 frames down the fall is 12 × 0.05 = 0.6 px. DrawClockStep is still 0 here, so both the
  // fall and its counter are seen to run through the pause.
  ThePlayer.downFrames = 12;
  const float y = ThePlayer.position->y;
  const std::vector<PlayerQuadDraw> draws = Frame();
  EXPECT_FLOAT_EQ(ThePlayer.position->y, y + 0.6f);
  EXPECT_EQ(ThePlayer.downFrames, 13);
  EXPECT_EQ(Drawn(draws, HeroineDownTextures[1]), 1) << "the second down picture from 10 frames down";
  EXPECT_EQ(Drawn(draws, ShotCircleTexture), 0);
  PlayerActive = 1;
  DrawClockStep = 1;
}
}  // namespace
