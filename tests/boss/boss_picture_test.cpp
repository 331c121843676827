// The Boss's picture: the step that moves what its animation decides (the
// body's pictures, the end of a swing, the charge start with its sounds,
// the stun's blink, the aura, the letters), and the draw, which only draws
// what the step recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boss/boss_fixture.h"
#include "enemy/enemy_draw.h"
#include "stage/explosion.h"
#include "stage/state_hash.h"

namespace {
using boss_test::BossWorld;

// The observer is a plain function pointer and carries no state of its own, so the quads it is
// handed collect at file scope. Drawn empties the list before each draw.
std::vector<EnemyQuadDraw> g_quads;
void KeepQuad(const EnemyQuadDraw& draw) { g_quads.push_back(draw); }

class BossPictureSteps : public BossWorld {
 protected:
  void SetUp() override {
    BossWorld::SetUp();
    UseStageOneForms(2);
    g_quads.clear();
    SetEnemyDrawObserver(&KeepQuad);
  }
  // The observer comes off before the base world is torn down, so no later draw adds to g_quads.
  void TearDown() override {
    SetEnemyDrawObserver(nullptr);
    BossWorld::TearDown();
  }
  // The one StepDrawState here uses up the new phase: the boss is returned with animCounter at 1
  // and the phase already recorded as drawn. A test's own first step therefore gives counter 2.
  Boss* Standing(int phase) {
    Boss* boss = MakeBoss(5, 0, 320.0f, 200.0f);
    boss->EnterPhase(phase);
    boss->UpdatePosition();
    boss->StepDrawState();  // the phase seen
    return boss;
  }
  // Returns a copy, so the results of two draws can be held side by side although g_quads is
  // reused.
  static std::vector<EnemyQuadDraw> Drawn(Boss* boss) {
    g_quads.clear();
    boss->Draw(nullptr, nullptr);
    return g_quads;
  }
};

TEST_F(BossPictureSteps, TheBodyRunsItsThreePicturesAndAPhaseChangeStartsThemAgain) {
  Boss* boss = Standing(0);
  std::vector<int> frames;
  for (int step = 0; step < 30; ++step) {
    boss->StepDrawState();
    frames.push_back(boss->shown.bodyFrame);
  }
  // Counter 2..23 by eights, back to 0 at 24 (not in a swing).
  const std::vector<int> want = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2,
                                 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(frames, want);
  // The restart shows on the next step, when the phase differs from the last one drawn. The
  // counter stood at 7 here, so without the restart it would read 8.
  boss->EnterPhase(4);
  boss->StepDrawState();
  EXPECT_EQ(boss->animCounter, 1) << "a new phase starts the animation";
  EXPECT_EQ(boss->lastDrawnPhase, 4);
  EXPECT_EQ(boss->action, Boss::kBase) << "only a swing's end changes the action";
}

TEST_F(BossPictureSteps, AChargeStartIsTakenWithItsSoundsAndOnStageOneAShout) {
  struct Row {
    int stage;
    int effectsOff;
    int voiceOff;
  };
  // Effects and voices are switched separately: with effects off on stage 1 the shout must still
  // come, and with voices off the effects must. Stage 6 has sound 28 in place of 26 and no shout.
  for (const Row row : {Row{1, 0, 0}, Row{1, 1, 0}, Row{1, 0, 1}, Row{6, 0, 0}}) {
    Restart();
    StageNumber = row.stage;
    UseStageOneForms(2);
    SoundEffectsOff = row.effectsOff;
    VoiceOff = row.voiceOff;
    Boss* boss = Standing(0);
    // Requests made while the boss was set up are dropped, so the checks below see those of the
    // charge step alone.
    ClearSoundRequests();
    boss->chargeActive = 1;
    boss->StepDrawState();
    const std::string name = "stage " + std::to_string(row.stage) + (row.effectsOff != 0 ? " effects off" : "") +
                             (row.voiceOff != 0 ? " voices off" : "");
    EXPECT_EQ(boss->chargeActive, 0) << name;
    EXPECT_EQ(boss->chargeFlash, 1) << name << ": the CHARGE letter from its start";
    const int effect = row.effectsOff == 0 ? 1 : 0;
    EXPECT_EQ(TheSoundManager.priority[22], effect) << name;
    EXPECT_EQ(TheSoundManager.priority[26], row.stage == 1 ? effect : 0) << name;
    EXPECT_EQ(TheSoundManager.priority[28], row.stage == 6 ? effect : 0) << name;
    const bool shout = row.stage == 1 && row.voiceOff == 0;
    EXPECT_EQ(TheSoundManager.priority[2], shout ? 2 : 0) << name;
    // The voice is one of three, 15 to 17, so only the range can be checked.
    if (shout) {
      EXPECT_GE(TheSoundManager.BossVoiceNumber, 15) << name;
      EXPECT_LE(TheSoundManager.BossVoiceNumber, 17) << name;
    }
    // The first step cleared chargeActive, so a second one must request nothing.
    ClearSoundRequests();
    boss->StepDrawState();
    EXPECT_EQ(TheSoundManager.priority[22], 0) << name << ": once";
  }
}

TEST_F(BossPictureSteps, TheStunBlinksTenLitTenDarkAndTheAuraRunsItsEightPictures) {
  Boss* boss = Standing(6);
  boss->action = Boss::kRushing;  // stunned out of a rush
  boss->counterBlink = 0;
  std::vector<int> lit;
  for (int step = 0; step < 40; ++step) {
    boss->StepDrawState();
    lit.push_back(boss->shown.blinkLit ? 1 : 0);
  }
  std::vector<int> want;
  // Steps 0 to 9 are lit, 10 to 19 dark, and step 20 is lit again; forty steps cover two whole
  // blinks.
  for (int step = 0; step < 40; ++step) want.push_back((step % 20) < 10 ? 1 : 0);
  EXPECT_EQ(lit, want);

  boss->EnterPhase(1);
  // The charge flag goes on the record of the phase just entered, so this must follow EnterPhase.
  boss->CurrentPhase().charge = 1;
  boss->drawFrame = 0;
  std::vector<int> pictures;
  for (int step = 0; step < 45; ++step) {
    boss->StepDrawState();
    EXPECT_TRUE(boss->shown.auraShown);
    pictures.push_back(boss->shown.auraPicture);
  }
  // Each picture holds for five steps: step 12 shows picture 2, step 39 picture 7, and step 40
  // wraps to 0.
  for (int step = 0; step < 45; ++step) EXPECT_EQ(pictures[step], step % 40 / 5) << "step " << step;
  EXPECT_FALSE(boss->shown.blinkLit) << "no blink outside the stun";
}

TEST_F(BossPictureSteps, AfterImagesOnlyAtTheLowerEffectLevelsTheOldestSmallestAndFaintest) {
  for (const int level : {0, 1, 2, 3}) {
    Restart();
    EffectLevel = level;
    Boss* boss = Standing(1);
    boss->action = Boss::kRushing;
    boss->CurrentPhase().charge = 1;
    // Trail entries lie 5 px apart and the copies 15 px apart, so copy e stands on entry 3e: copy
    // 5 is at x 245, entry 15.
    for (int i = 0; i < 20; ++i) {
      boss->trail[i][0] = 320.0f - 5.0f * static_cast<float>(i);
      boss->trail[i][1] = 200.0f;
    }
    // Both letters are past their last frame, 64, so they add no quads to the count.
    boss->chargeFlash = 65;
    boss->counterFlash = 65;
    boss->StepDrawState();
    const std::vector<EnemyQuadDraw> quads = Drawn(boss);
    // The body, then the aura: eight quads fewer without the after-images.
    ASSERT_EQ(quads.size(), level < 2 ? 8u : 2u) << "level " << level;
    if (level >= 2) continue;
    // The oldest copy is drawn first and the newer ones over it. Copy 5 has a half size of 32 and
    // red 0.1; copy 0 has 64 and 0.6.
    for (int e = 5; e >= 0; --e) {
      const EnemyQuadDraw& q = quads[static_cast<size_t>(5 - e)];
      const float half = 64.0f - 6.4f * static_cast<float>(e);
      EXPECT_FLOAT_EQ(q.corners[0].x, 320.0f - 15.0f * static_cast<float>(e) - half) << "copy " << e;
      EXPECT_FLOAT_EQ(q.corners[2].y, 200.0f + half) << "copy " << e;
      EXPECT_EQ(q.colour, EffectColour(0.6f - 0.1f * static_cast<float>(e), 0.0f, 0.0f, 1.0f)) << "copy " << e;
      EXPECT_FALSE(q.additive);
    }
    EXPECT_TRUE(quads.back().additive) << "the aura adds";
  }
}

TEST_F(BossPictureSteps, TheLettersGrowThenFade) {
  Boss* boss = Standing(0);
  boss->chargeActive = 1;
  std::vector<float> halves;
  std::vector<uint32_t> colours;
  for (int step = 0; step < 66; ++step) {
    boss->StepDrawState();
    const std::vector<EnemyQuadDraw> quads = Drawn(boss);
    // The first step gives letter frame 1, so steps 0 to 63 draw it and the last two steps check
    // that it is gone.
    if (boss->shown.chargeLetter > 64) {
      EXPECT_EQ(quads.size(), 1u) << "step " << step << ": the body alone once the letter is over";
      continue;
    }
    const EnemyQuadDraw& letter = quads.back();
    halves.push_back((letter.corners[1].x - letter.corners[0].x) / 2.0f);
    colours.push_back(letter.colour);
    EXPECT_FLOAT_EQ((letter.corners[0].y + letter.corners[2].y) / 2.0f, 200.0f - 64.0f) << "64 px above the centre";
  }
  ASSERT_EQ(halves.size(), 64u);
  for (int n = 1; n <= 64; ++n) {
    const size_t i = static_cast<size_t>(n - 1);
    EXPECT_FLOAT_EQ(halves[i], n <= 5 ? 25.0f * static_cast<float>(n) : 128.0f) << "frame " << n;
    // Each colour byte loses 4 a frame while alpha stays full: frame 6 is 0xFFFBFBFB and frame 64
    // is 0xFF131313. No byte falls below zero, so nothing borrows from its neighbour.
    EXPECT_EQ(colours[i], n <= 5 ? 0xFFFFFFFFu : 0xFFFFFFFFu - static_cast<uint32_t>(n - 5) * 0x00040404u)
        << "frame " << n;
  }
}

TEST_F(BossPictureSteps, TheDrawChangesNothing) {
  Boss* boss = Standing(6);
  boss->action = Boss::kRushing;
  boss->chargeActive = 1;
  boss->counterFlash = 0;
  boss->StepDrawState();
  // The hash and the copies are taken after the step, so only the two draws lie between them and
  // the checks.
  const uint64_t hash = StateHash();
  const BossPicture shown = boss->shown;
  const int8_t counter = boss->animCounter;
  const int32_t blink = boss->counterBlink;
  const int32_t flash = boss->chargeFlash;
  const std::vector<EnemyQuadDraw> first = Drawn(boss);
  const std::vector<EnemyQuadDraw> second = Drawn(boss);
  EXPECT_EQ(StateHash(), hash);
  EXPECT_EQ(boss->animCounter, counter);
  EXPECT_EQ(boss->counterBlink, blink);
  EXPECT_EQ(boss->chargeFlash, flash);
  EXPECT_EQ(boss->shown.bodyFrame, shown.bodyFrame);
  EXPECT_EQ(boss->shown.chargeLetter, shown.chargeLetter);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].colour, second[i].colour) << i;
    EXPECT_EQ(first[i].corners[0].x, second[i].corners[0].x) << i;
  }
}
}  // namespace
