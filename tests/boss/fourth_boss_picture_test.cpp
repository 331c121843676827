// The FourthBoss's picture: the step that moves what its animation decides
// (the body's three pictures, the stun's blink, the aura, the letters, a
// charge's start with its sound and form 0's voice) and the draw, which only
// draws what the step recorded: the main body's set or the twin's, in the
// record's colour, and the flashes in their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assets/texture_slots.h"
#include "boss/fourth_boss_fixture.h"
#include "enemy/enemy_draw.h"
#include "stage/state_hash.h"

namespace {
using fourth_boss_test::FourthBossWorld;
namespace gfx = platform::gfx;

// The draw observer is a plain function without a context, so the quads it gets are gathered at
// file scope. SetUp and Drawn empty the list, which keeps one draw's quads from mixing with the
// last one's.
std::vector<EnemyQuadDraw> g_quads;
void KeepQuad(const EnemyQuadDraw& draw) { g_quads.push_back(draw); }

// Made-up texture addresses 16 bytes apart, so that the index can be worked back from a drawn
// quad's pointer. They are there to be compared and must not be used as real textures.
gfx::Texture* Marker(uintptr_t n) { return reinterpret_cast<gfx::Texture*>(0x4000 + 16 * n); }

// StepDrawState moves the animation and records what to show, and Draw turns that record into
// quads. The tests therefore call the two in that order and check the quads through the observer.
class FourthBossPicture : public FourthBossWorld {
 protected:
  void SetUp() override {
    FourthBossWorld::SetUp();
    g_quads.clear();
    SetEnemyDrawObserver(&KeepQuad);
    for (int i = 0; i < 3; ++i) {
      // The main body draws from the first set, markers 0 to 2, and the twin from the second,
      // markers 10 to 12, so a picture from the wrong set shows in its index.
      BossBodyTextures.slot[i] = Marker(static_cast<uintptr_t>(i));
      BossPoseTextures.slot[i] = Marker(static_cast<uintptr_t>(10 + i));
    }
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) {
      // The texture slots and the observer are globals that outlive the test, so the markers must
      // be gone before another test can draw with them.
      BossBodyTextures.slot[i] = nullptr;
      BossPoseTextures.slot[i] = nullptr;
    }
    SetEnemyDrawObserver(nullptr);
    FourthBossWorld::TearDown();
  }
  // A body of `form` in `kind` standing in enemy phase `phase`, its letters over.
  FourthBoss* Standing(int form, int kind, int phase) {
    FourthBoss* boss = MakeBody(form, kind, 320.0f, 200.0f);
    Enter(boss, phase, 1);
    boss->chargeActive = 0;
    // The two flash counters run upwards from 0, and 65 lies past their end: no letter is drawn
    // until a test sets one back.
    boss->chargeFlash = 65;
    boss->counterFlash = 65;
    return boss;
  }
  static std::vector<EnemyQuadDraw> Drawn(FourthBoss* boss) {
    g_quads.clear();
    // Nothing is rendered, so both arguments are null; the observer's list is the result.
    boss->Draw(nullptr, nullptr);
    return g_quads;
  }
};

TEST_F(FourthBossPicture, TheBodyRunsItsThreePicturesOfItsOwnSetInTheRecordsColour) {
  struct Row {
    int form;
    int kind;
    uintptr_t set;     // the markers' first index
    uint32_t colour;   // the record's colour as drawn
  };
  // The top byte of the colour is the alpha: form 2's twin is drawn at 0x99 and form 3's clones at
  // 0x77, while form 0's bodies are opaque.
  const Row rows[] = {{0, 8, 0, 0xFFFFFFFFu}, {0, 9, 10, 0xFFFFFFFFu}, {2, 9, 10, 0x99FFFFFFu}, {3, 9, 10, 0x77FFFFFFu}};
  for (const Row& row : rows) {
    Restart();
    const std::string name = "form " + std::to_string(row.form) + " kind " + std::to_string(row.kind);
    FourthBoss* boss = Standing(row.form, row.kind, 0);
    std::vector<int> frames;
    // Sixty steps are two whole rounds of three pictures at ten steps each, so the wrap from the
    // last picture to the first is covered.
    for (int step = 0; step < 60; ++step) {
      boss->StepDrawState();
      const std::vector<EnemyQuadDraw> quads = Drawn(boss);
      ASSERT_EQ(quads.size(), 1u) << name << ": the body alone";
      EXPECT_EQ(quads[0].colour, row.colour) << name;
      EXPECT_FALSE(quads[0].additive) << name;
      // Marker 11 lies at 0x4000 + 176; 176 / 16 = 11, and less the set's first index 10 that is
      // picture 1.
      frames.push_back(static_cast<int>(reinterpret_cast<uintptr_t>(quads[0].texture) - 0x4000) / 16 -
                       static_cast<int>(row.set));
    }
    // Steps 0 to 9 show picture 0, step 25 shows 25 / 10 = 2, and step 30 starts again at 0.
    for (int step = 0; step < 60; ++step) EXPECT_EQ(frames[step], step % 30 / 10) << name << ", step " << step;
  }
}

TEST_F(FourthBossPicture, AChargeStartIsTakenWithItsSoundAndInFormZeroAVoice) {
  struct Row {
    int form;
    int effectsOff;
    int voiceOff;
  };
  for (const Row row : {Row{0, 0, 0}, Row{0, 1, 0}, Row{0, 0, 1}, Row{1, 0, 0}, Row{3, 0, 0}}) {
    Restart();
    const std::string name = "form " + std::to_string(row.form) + (row.effectsOff != 0 ? " effects off" : "") +
                             (row.voiceOff != 0 ? " voices off" : "");
    SoundEffectsOff = row.effectsOff;
    VoiceOff = row.voiceOff;
    FourthBoss* boss = Standing(row.form, kFourthBossTwin, 1);
    // Making the body and entering the phase may have asked for sounds; what is found below must
    // come from the charge alone.
    ClearSoundRequests();
    boss->chargeActive = 1;
    boss->StepDrawState();
    // chargeActive is a request that the step takes and clears, which is why the second step below
    // stays silent.
    EXPECT_EQ(boss->chargeActive, 0) << name;
    // The flash is set to its start and advanced within the same step, so it reads 1 and not 0.
    EXPECT_EQ(boss->chargeFlash, 1) << name << ": the CHARGE letter from its start";
    EXPECT_EQ(TheSoundManager.priority[22], row.effectsOff == 0 ? 1 : 0) << name;
    const bool voice = row.form == 0 && row.voiceOff == 0;
    EXPECT_EQ(TheSoundManager.priority[2], voice ? 2 : 0) << name;
    if (voice) {
      EXPECT_GE(TheSoundManager.BossVoiceNumber, 15) << name;
      EXPECT_LE(TheSoundManager.BossVoiceNumber, 18) << name;
    }
    ClearSoundRequests();
    boss->StepDrawState();
    EXPECT_EQ(TheSoundManager.priority[22], 0) << name << ": once";
  }
}

TEST_F(FourthBossPicture, TheAuraAndTheChargeLetterOnlyInAChargePhaseTheCounterLetterAlways) {
  for (const bool charge : {false, true}) {
    Restart();
    const std::string name = charge ? "charge phase" : "no charge";
    FourthBoss* boss = Standing(0, kFourthBossTwin, 1);
    boss->CurrentPhase().charge = charge ? 1 : 0;
    // Both flashes stand at their start, so only the phase's charge flag decides whether the
    // CHARGE letter is drawn.
    boss->chargeFlash = 0;
    boss->counterFlash = 0;
    boss->StepDrawState();
    const std::vector<EnemyQuadDraw> quads = Drawn(boss);
    // The body; the aura (twice); the body twice and the CHARGE letter; the body twice and the COUNTER letter.
    ASSERT_EQ(quads.size(), charge ? 6u : 3u) << name;
    EXPECT_EQ(quads.front().texture, Marker(10)) << name;
    if (charge) {
      EXPECT_EQ(quads[1].texture, ChargeAuraTextures[0]) << name;
      EXPECT_EQ(quads[1].count, 2) << name;
      EXPECT_EQ(quads[3].texture, ChargeLetterTexture) << name;
    }
    // The COUNTER letter comes last and its body just before it, so counting from the back works
    // for both lengths.
    const EnemyQuadDraw& counterBody = quads[quads.size() - 2];
    EXPECT_EQ(counterBody.count, 2) << name;
    // The flash takes red without anything before it, white after the aura or the letter.
    EXPECT_EQ(counterBody.colour, charge ? 0xFFFFFFFFu : 0xFFFF0000u) << name;
    EXPECT_EQ(quads.back().texture, CounterLetterTexture) << name;
    // One step from 0 makes the flash 1, and 1 * 25 px is the letter's half width.
    const float half = (quads.back().corners[1].x - quads.back().corners[0].x) / 2.0f;
    EXPECT_FLOAT_EQ(half, 25.0f) << name << ": 25 px a frame while it grows";
    // The mean of two opposite corners is the letter's middle: the body stands at y 200, less the
    // half height of 37 is 163.
    EXPECT_FLOAT_EQ((quads.back().corners[0].y + quads.back().corners[2].y) / 2.0f, 200.0f - 37.0f)
        << name << ": a hit half height above the centre";
    for (size_t i = 1; i < quads.size(); ++i) EXPECT_TRUE(quads[i].additive) << name << ", quad " << i;
  }
}

TEST_F(FourthBossPicture, TheStunBlinksTenLitTenDarkAndTheAuraRunsItsEightPictures) {
  // Phase 6 is the stun, where the body blinks.
  FourthBoss* boss = Standing(0, kFourthBossMain, 6);
  boss->counterBlink = 0;
  std::vector<int> lit;
  // Forty steps hold two full rounds of ten lit and ten dark.
  for (int step = 0; step < 40; ++step) {
    boss->StepDrawState();
    const std::vector<EnemyQuadDraw> quads = Drawn(boss);
    lit.push_back(boss->shown.blinkLit ? 1 : 0);
    if (boss->shown.blinkLit) {
      ASSERT_EQ(quads.size(), 2u) << step;
      EXPECT_EQ(quads[1].colour, 0xFFFF0000u) << step;
      EXPECT_EQ(quads[1].count, 4) << step;
    }
  }
  std::vector<int> want;
  for (int step = 0; step < 40; ++step) want.push_back((step % 20) < 10 ? 1 : 0);
  EXPECT_EQ(lit, want);

  Enter(boss, 1, 1);
  boss->CurrentPhase().charge = 1;
  boss->drawFrame = 0;
  std::vector<int> pictures;
  // Eight pictures of five steps each make a round of 40; the five steps more show the wrap, as
  // step 39 has picture 7 and step 40 picture 0.
  for (int step = 0; step < 45; ++step) {
    boss->StepDrawState();
    EXPECT_TRUE(boss->shown.auraShown);
    EXPECT_FALSE(boss->shown.blinkLit) << "no blink outside the stun";
    pictures.push_back(boss->shown.auraPicture);
  }
  for (int step = 0; step < 45; ++step) EXPECT_EQ(pictures[step], step % 40 / 5) << "step " << step;
}

TEST_F(FourthBossPicture, TheDrawChangesNothing) {
  FourthBoss* boss = Standing(0, kFourthBossTwin, 6);
  // Stun, charge and counter flash are set together so that the draw passes through as many of its
  // parts as it can.
  boss->CurrentPhase().charge = 1;
  boss->chargeActive = 1;
  boss->counterFlash = 0;
  boss->StepDrawState();
  const uint64_t hash = StateHash();
  // The counters are also compared one by one, so a failure names the one that moved.
  const int32_t anim = boss->animFrame;
  const int32_t blink = boss->counterBlink;
  const int32_t flash = boss->chargeFlash;
  const int8_t aura = boss->drawFrame;
  // The step before has asked for the charge's sound; without clearing it the check for silence
  // below would fail.
  ClearSoundRequests();
  const std::vector<EnemyQuadDraw> first = Drawn(boss);
  // A second draw from the same state must give the same quads; a difference would mean that the
  // first had moved something.
  const std::vector<EnemyQuadDraw> second = Drawn(boss);
  EXPECT_EQ(StateHash(), hash);
  EXPECT_EQ(boss->animFrame, anim);
  EXPECT_EQ(boss->counterBlink, blink);
  EXPECT_EQ(boss->chargeFlash, flash);
  EXPECT_EQ(boss->drawFrame, aura);
  EXPECT_EQ(TheSoundManager.priority[22], 0) << "no sound from the draw";
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].texture, second[i].texture) << i;
    EXPECT_EQ(first[i].colour, second[i].colour) << i;
    EXPECT_EQ(first[i].corners[0].x, second[i].corners[0].x) << i;
  }
}
}  // namespace
