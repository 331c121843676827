// The final boss's picture: a 13-pose animation over nine picture sets, blue
// afterimages from the trail while it charges, the red blink after a counter,
// the charge aura, the CHARGE and COUNTER letters, and the cloak of form 2,
// under which the body fades out and only a refracting silhouette of the
// background stays.
//
// The animation is state the logic reads: the one-shot poses hand over to
// their successors (the transformation's end starts form 3's attack and ends
// the second warp; the lance pose closes a volley), the start of a charge
// forces its pose, and the cloak's fade writes the record's alpha. That state
// moves in StepDrawState, once per update in which the gameplay frame ran,
// which also records in `shown` what the draw then draws; the draw itself
// changes nothing.
#include <algorithm>
#include <cmath>

#include "assets/texture_slots.h"
#include "boss/boss_sounds.h"
#include "boss/silhouette_draw.h"
#include "boss/sixth_boss.h"
#include "enemy/charge_marks.h"
#include "enemy/enemy_draw.h"
#include "platform/gfx.h"
#include "render/quad_draw.h"
#include "render/render_device.h"
#include "save/environment_file.h"
#include "stage/backgrounds.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace gfx = platform::gfx;
using charge_marks::kBlinkRed;
using charge_marks::kWhite;

namespace {
constexpr int kCounterPhase = 6;
constexpr int kFramesPerPicture = 8;
constexpr uint32_t kCopyColour = 0x88FFFFFFu;
constexpr int kAfterImages = 5;
constexpr float kCloakNear = 2.0f;
constexpr float kCloakFar = 10.0f;
constexpr float kCloakStep = 0.1f;
constexpr float kFadeOut = 0.025f;
constexpr float kFadeIn = 0.0125f;

// A pose: its picture set, the pictures it shows (8 drawn frames each) and
// the pose after its end (its own number loops).
struct SixthBossPose {
  int set;
  int frames[19];
  int count;
  int next;
};
constexpr SixthBossPose kPoses[kSixthBossPoses] = {
    {0, {0, 1, 2, 1}, 4, 0},
    {1, {0, 1, 2, 1}, 4, 1},
    {2, {0, 1, 2, 1}, 4, 2},
    {3, {0, 1, 2, 1}, 4, 3},
    {4, {0, 1, 2, 1}, 4, 4},
    {5, {0, 1, 2, 1}, 4, 5},
    {6, {0, 1, 2, 3}, 4, 7},
    {6, {2, 1, 2, 3}, 4, 7},
    {6, {4, 5}, 2, 3},
    {7, {0, 1, 2, 3, 4, 5}, 6, 10},
    {7, {4, 3, 4, 5}, 4, 10},
    {7, {2, 0}, 2, 3},
    {8, {0, 1, 2, 3, 4, 3, 2, 3, 4, 3, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 19, 3},
};

gfx::Texture* PosePicture(int set, int index) {
  switch (set) {
    case 0: return SixthBossNormalTextures[index];
    case 1: return SixthBossChargeTextures[index];
    case 2: return SixthBossWaitTextures[index];
    case 3: return FinalBossNormalTextures[index];
    case 4: return FinalBossChargeTextures[index];
    case 5: return FinalBossWaitTextures[index];
    case 6: return FinalBossBlackHoleTextures[index];
    case 7: return FinalBossLanceTextures[index];
    default: return FinalBossChangeTextures[index];
  }
}

// The colour's alpha as a fraction, and the colour with a new one (a byte:
// 255 from 1.0, 0 from 0.0, else rounded to nearest).
float AlphaOf(int32_t colour) { return static_cast<float>(static_cast<uint32_t>(colour) >> 24) / 255.0f; }
int32_t WithAlpha(int32_t colour, float a) {
  uint32_t byte = 0;
  if (a >= 1.0f) {
    byte = 255;
  } else if (a > 0.0f) {
    byte = static_cast<uint32_t>(std::lround(a * 255.0f));
  }
  return static_cast<int32_t>((static_cast<uint32_t>(colour) & 0x00FFFFFFu) | byte << 24);
}
}  // namespace

void SixthBoss::StepDrawState() {
  shown = SixthBossPicture{};
  if (record == nullptr || pose < 0 || pose >= kSixthBossPoses) return;
  const SixthBossPose& row = kPoses[pose];
  shown.drawn = true;
  shown.pose = static_cast<int8_t>(pose);
  shown.picture = static_cast<int8_t>(row.frames[std::clamp(poseFrame / kFramesPerPicture, 0, row.count - 1)]);
  const bool charge = CurrentPhase().charge != 0;
  shown.afterImages = (pose == 4 || (pose == 1 && cloakDraw != 1)) && charge;

  // The pose: a loop starts again, a one-shot pose hands over to its successor.
  if (ClockStep != 0) poseFrame += 1;
  if (poseFrame >= row.count * kFramesPerPicture) {
    if (row.next == pose) {
      poseFrame = 0;
    } else {
      SetPose(row.next);
    }
  }

  const auto chargeStart = [this] {
    if (chargeActive == 0) return;
    SetPose(bossPhase == 3 ? 4 : 1);
    chargeFlash = 0;
    chargeActive = 0;
    RequestBossEffect(boss_sound::kCharge);
    RequestBossEffect(boss_sound::kBossCharge);
  };

  if (cloakDraw == 1) {
    chargeStart();
    if (ClockStep != 0) {
      if (cloaking == 1) {
        if (cloakShift > kCloakNear) cloakShift -= kCloakStep;
      } else {
        if (cloakShift < kCloakFar) cloakShift += kCloakStep;
        // The next frame draws the body as usual. At 10 or more, not only
        // above: steps of 0.1 can land on 10 exactly, and the cloak would
        // never end.
        if (cloakShift >= kCloakFar) cloakDraw = 0;
      }
      float a = AlphaOf(record->colour);
      if (cloaking == 1) {
        if (a > 0.0f) a = std::max(a - kFadeOut, 0.0f);
      } else if (a < 1.0f) {
        a = std::min(a + kFadeIn, 1.0f);
      }
      record->colour = WithAlpha(record->colour, a);
    }
    shown.cloaked = true;
    shown.cloakShift = cloakShift;
    return;
  }

  // The blink after a counter.
  shown.blinkLit = phase == kCounterPhase && charge_marks::StepBlink(counterBlink);
  chargeStart();
  // The letters hold once they are over, until a charge or a counter starts them again.
  charge_marks::StepLetters(chargeFlash, counterFlash);
  shown.chargeLetter = charge ? chargeFlash : charge_marks::kLetterEnd + 1;
  shown.counterLetter = counterFlash;
  shown.auraShown = charge;
  shown.auraPicture = static_cast<int8_t>(charge_marks::StepAura(drawFrame, charge));
}

void SixthBoss::DrawTrail(gfx::Device* device, RenderResources* resources) {
  if (!shown.drawn || record == nullptr || device == nullptr || resources == nullptr) return;
  gfx::VertexBuffer* quadBuffer = resources->quadBuffer;
  gfx::Texture* body = PosePicture(kPoses[shown.pose].set, shown.picture);
  uint32_t c = bossPhase == kSixthBossCopyForm ? kCopyColour : kWhite;
  EnemyPainter painter(device, quadBuffer);
  if (shown.afterImages && EffectLevel < 1) {
    for (int i = 0; i < kAfterImages; ++i) {
      const QuadPoint* q = trailQuads[i].points;
      painter.Quad(body, SharedRect(q[0].x, q[1].y, q[1].x, q[2].y), charge_marks::AfterImageColour(i), facing);
    }
  }
  if (shown.cloaked) {
    DrawCloaked(device, resources);
    return;
  }
  QuadCorners* quad = drawQuad.Get();
  painter.Quad(body, quad, c, facing);

  painter.Additive();
  if (shown.blinkLit) {
    painter.Quad(body, quad, kBlinkRed, facing, 4);
    c = kWhite;
  }
  const float cx = hitCentre.x;
  const float cy = hitCentre.y - hitHalfHeight;
  const auto letter = [&](gfx::Texture* texture, int n) {
    if (charge_marks::LetterGrowing(n)) {
      painter.Quad(body, quad, c, facing, 2);
      c = kWhite;
    }
    charge_marks::DrawLetter(painter, texture, n, cx, cy);
  };
  letter(ChargeLetterTexture, shown.chargeLetter);
  letter(CounterLetterTexture, shown.counterLetter);
  if (shown.auraShown) {
    const float side = drawHalfWidth * 0.5f - 10.0f;
    const float edge = drawHalfHeight / 3.0f - 15.0f;
    painter.Quad(ChargeAuraTextures[shown.auraPicture], SharedOutset(quad, side, edge, side, edge), kWhite, facing);
  }
  painter.Normal();
}

void SixthBoss::DrawCloaked(gfx::Device* device, RenderResources* resources) {
  gfx::VertexBuffer* quadBuffer = resources->quadBuffer;
  gfx::Texture* body = PosePicture(kPoses[shown.pose].set, shown.picture);
  const RenderTarget& a = resources->smallTargets[0];
  const RenderTarget& b = resources->smallTargets[1];
  gfx::Surface* back = nullptr;
  if (a.surface != nullptr && b.surface != nullptr &&
      device->GetRenderTarget(0, &back) == gfx::Result::Ok && back != nullptr) {
    // B: the background around the boss, moved by the refraction offset.
    device->SetRenderTarget(0, b.surface);
    const float s = shown.cloakShift;
    if (FarBackGroundList != nullptr) {
      for (Task* t = FarBackGroundList->First(); t != nullptr; t = FarBackGroundList->After(t)) {
        FarBackGround::DrawShifted(static_cast<FarBackGround*>(t), device, quadBuffer, x, y, s);
      }
    }
    if (MiddleBackGroundList != nullptr) {
      for (Task* t = MiddleBackGroundList->First(); t != nullptr; t = MiddleBackGroundList->After(t)) {
        MiddleBackGround::DrawShifted(static_cast<MiddleBackGround*>(t), device, quadBuffer, x, y, s);
      }
    }
    // A: the boss's silhouette, the background patch of B inside it.
    BeginSilhouette(device, quadBuffer, a, body, facing);
    DrawSquareSprite(device, quadBuffer, b.texture, 0.0f);
    EndSilhouette(device, quadBuffer, a, back, drawQuad.Get());
  }
  if (AlphaOf(record->colour) > 0.0f) {
    DrawQuad(device, quadBuffer, body, drawQuad.Get(), static_cast<uint32_t>(record->colour), facing);
  }
}

void StepSixthBossDrawStates() {
  if (SixthBossList == nullptr) return;
  for (Task* task = SixthBossList->First(); task != nullptr; task = SixthBossList->After(task)) {
    static_cast<SixthBoss*>(task)->StepDrawState();
  }
}
