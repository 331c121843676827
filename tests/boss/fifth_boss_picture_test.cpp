// The fifth boss's picture in its normal form: the purple trail of
// after-images (every third entry, at effect level 0 only, none where the
// boss has not moved), the body, the red blink of the stun and the charge
// aura, as the draw issues them from what the drawn-state step recorded.
#include <gtest/gtest.h>

#include <vector>

#include "boss/fifth_boss_fixture.h"
#include "enemy/enemy_draw.h"
#include "render/render_device.h"

namespace boss_test {
namespace {
std::vector<EnemyQuadDraw> g_quads;
void KeepQuad(const EnemyQuadDraw& draw) { g_quads.push_back(draw); }

class FifthPicture : public FifthWorld {
 protected:
  void SetUp() override {
    FifthWorld::SetUp();
    SetEnemyDrawObserver(&KeepQuad);
  }
  void TearDown() override {
    SetEnemyDrawObserver(nullptr);
    FifthWorld::TearDown();
  }
  static std::vector<EnemyQuadDraw> Drawn(FifthBoss* boss) {
    g_quads.clear();
    RenderResources resources;
    boss->DrawTrail(nullptr, &resources);
    return g_quads;
  }
  static int Purple(const std::vector<EnemyQuadDraw>& quads) {
    int n = 0;
    for (const EnemyQuadDraw& q : quads) n += q.additive && (q.colour & 0x00FFFFFFu) == 0x800080u ? 1 : 0;
    return n;
  }
};

TEST_F(FifthPicture, TheTrailShowsEveryThirdEntryWhereTheBossHasMovedAtEffectLevelZeroOnly) {
  auto* boss = new FifthBoss(FormRecord(), 1);
  // Entries 0..19 of a boss moving 2 px a frame to the right.
  for (int i = 0; i < kFifthBossTrail; ++i) {
    SetCentredCorners(boss->trailQuads[i].Get(), 300.0f - 2.0f * static_cast<float>(i), 200.0f, 64.0f, 64.0f);
  }
  SetCentredCorners(boss->drawQuad.Get(), 302.0f, 200.0f, 64.0f, 64.0f);
  boss->StepDrawState();
  std::vector<EnemyQuadDraw> quads = Drawn(boss);
  EXPECT_EQ(Purple(quads), 7) << "entries 0, 3, .. 18";
  ASSERT_FALSE(quads.empty());
  EXPECT_EQ(quads[0].colour >> 24, static_cast<uint32_t>(0.3f * 255.0f + 0.5f)) << "the first shadow's alpha";
  // Standing where entry 6 was taken, that entry is left out.
  SetCentredCorners(boss->drawQuad.Get(), 288.0f, 200.0f, 64.0f, 64.0f);
  EXPECT_EQ(Purple(Drawn(boss)), 6);
  EffectLevel = 1;
  EXPECT_EQ(Purple(Drawn(boss)), 0);
}

TEST_F(FifthPicture, TheStunBlinksRedAndAChargePhaseShowsTheAura) {
  auto* boss = new FifthBoss(FormRecord(), 1);
  EffectLevel = 1;
  boss->phase = 6;
  boss->counterBlink = 0;
  boss->StepDrawState();
  const auto red = [](const std::vector<EnemyQuadDraw>& quads) {
    int n = 0;
    for (const EnemyQuadDraw& q : quads) n += q.colour == 0xFFFF0000u && q.count == 4 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(red(Drawn(boss)), 1);
  boss->counterBlink = -5;
  boss->StepDrawState();
  EXPECT_EQ(red(Drawn(boss)), 0) << "off for 10 frames";
  boss->phase = 1;
  boss->record->phases[1].charge = 1;
  boss->StepDrawState();
  int aura = 0;
  for (const EnemyQuadDraw& q : Drawn(boss)) aura += q.count == 2 && q.additive ? 1 : 0;
  EXPECT_GE(aura, 1);
}
}  // namespace
}  // namespace boss_test
