// The SecondBoss's picture: the body or the punch pose, the red blink of the
// counter phase, the CHARGE and COUNTER letters with the pose flashing under
// them. The state the picture moves (the pose's end, the blink, the charge's
// start and sound, the letters) moves in StepDrawState; Draw changes nothing.
#include <algorithm>

#include "assets/texture_slots.h"
#include "boss/boss_sounds.h"
#include "boss/second_boss.h"
#include "enemy/charge_marks.h"
#include "enemy/enemy_draw.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;
using charge_marks::kBlinkRed;
using charge_marks::kWhite;

namespace {
constexpr int kCounterPhase = 6;
constexpr int kBodyCycle = 180;
constexpr int kPoseFrames = 200;
constexpr int kBlinkStrips = 4;
constexpr int kFlashStrips = 2;
gfx::Texture* PosePicture(int frame) { return BossPoseTextures[std::clamp(frame, 0, 17)]; }
}  // namespace

void SecondBoss::StepDrawState() {
  if (record == nullptr) return;
  if (punchPose == 0) {
    if (animFrame >= kBodyCycle) animFrame = 0;
    shown.posing = false;
    shown.bodyPicture = static_cast<int8_t>(SecondBossBodyFrameAt(animFrame));
  } else {
    // The pose ends at 200; that frame still shows the pose's table.
    if (animFrame >= kPoseFrames) {
      animFrame = 0;
      punchPose = 0;
    }
    shown.posing = true;
    shown.bodyPicture = static_cast<int8_t>(SecondBossPunchFrameAt(animFrame));
  }
  animFrame += ClockStep;

  // The counter phase blinks red, 10 frames lit and 10 dark, in the body's picture even during the pose.
  shown.blinkLit = false;
  if (phase == kCounterPhase) {
    shown.blinkLit = charge_marks::StepBlink(counterBlink);
    shown.blinkPicture = static_cast<int8_t>(SecondBossBodyFrameAt(animFrame));
  }

  if (chargeActive != 0) {
    chargeActive = 0;
    chargeFlash = 0;
    RequestBossEffect(boss_sound::kCharge);
  }
  charge_marks::StepLetters(chargeFlash, counterFlash);
  shown.chargeShown = CurrentPhase().charge != 0;
  shown.chargeLetter = chargeFlash;
  shown.posePicture = static_cast<int8_t>(SecondBossPunchFrameAt(animFrame));
  shown.counterLetter = counterFlash;
}

void SecondBoss::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (record == nullptr) return;
  EnemyPainter painter(device, quadBuffer);
  QuadCorners* body = drawQuad.Get();
  gfx::Texture* picture = shown.posing ? PosePicture(shown.bodyPicture)
                                       : BossBodyTextures[std::clamp(static_cast<int>(shown.bodyPicture), 0, 9)];
  painter.Quad(picture, body, static_cast<uint32_t>(record->colour), facing);

  painter.Additive();
  uint32_t c = kBlinkRed;
  if (shown.blinkLit) {
    painter.Quad(BossBodyTextures[std::clamp(static_cast<int>(shown.blinkPicture), 0, 9)], body, c, facing,
                 kBlinkStrips);
    c = kWhite;
  }
  gfx::Texture* pose = PosePicture(shown.posePicture);
  const float cx = hitCentre.x;
  const float cy = hitCentre.y - hitHalfHeight;
  const int n = shown.chargeLetter;
  if (shown.chargeShown) {
    // The pose flashes with the growing letter; the COUNTER flash after it takes the fading letter's colour.
    if (charge_marks::LetterGrowing(n)) {
      painter.Quad(pose, body, c, facing, kFlashStrips);
      c = kWhite;
    } else if (n <= charge_marks::kLetterEnd) {
      c = charge_marks::LetterFade(n);
    }
    charge_marks::DrawLetter(painter, ChargeLetterTexture, n, cx, cy);
  }
  const int m = shown.counterLetter;
  if (charge_marks::LetterGrowing(m)) painter.Quad(pose, body, c, facing, kFlashStrips);
  charge_marks::DrawLetter(painter, CounterLetterTexture, m, cx, cy);
  painter.Normal();
}

void StepSecondBossDrawStates() {
  if (SecondBossList == nullptr) return;
  for (Task* task = SecondBossList->First(); task != nullptr; task = SecondBossList->After(task)) {
    static_cast<SecondBoss*>(task)->StepDrawState();
  }
}
