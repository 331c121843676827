// The FifthBoss's picture: the body's animation with a purple trail of
// after-images, the red blink of the stun, the charge aura and the CHARGE
// and COUNTER letters; in the eclipse form the body's silhouette filled with
// the near background shifted by the eclipse's size, composed in a small
// render target, and over it the body fading out and back in.
//
// The picture's counters are state the logic reads (the eclipse form, which
// the cross reads, ends when the eclipse has grown back; the record's colour
// fades), so they move in StepDrawState, once per update in which the
// gameplay frame ran (stage/drawn_state_steps.h); the draws change nothing.
#include <algorithm>

#include "assets/texture_slots.h"
#include "boss/boss_sounds.h"
#include "boss/fifth_boss.h"
#include "boss/silhouette_draw.h"
#include "enemy/charge_marks.h"
#include "enemy/enemy_draw.h"
#include "math/colour.h"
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
constexpr int kStunPhase = 6;
constexpr int kAnimFrames = 48;
constexpr int kFramesPerPicture = 8;
constexpr int8_t kBodyCycle[6] = {0, 1, 2, 3, 2, 1};
constexpr uint32_t kTrailPurple = 0x00800080u;
constexpr int kTrailEvery = 3;
constexpr float kEclipseFull = 15.0f;
constexpr float kEclipseLeast = 4.0f;
constexpr float kEclipseStep = 0.1f;
constexpr float kFadeOut = 1.0f / 55.0f;
constexpr float kFadeIn = 1.0f / 110.0f;

bool SameCorner(const QuadPoint& a, const QuadPoint& b) { return a.x == b.x && a.y == b.y; }

float Channel(uint32_t argb, int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; }
}  // namespace

void FifthBoss::StepDrawState() {
  if (record == nullptr) return;
  if (animFrame >= kAnimFrames) animFrame = 0;
  shown.bodyFrame = kBodyCycle[std::clamp(animFrame / kFramesPerPicture, 0, 5)];
  if (eclipseForm == 1) {
    // The eclipse shrinks while it closes and grows back after; grown past
    // its full size the form is over. One whose closing flag is cleared at
    // its full size ends there (it would never grow past it).
    if (ClockStep != 0) {
      if (eclipseClosing != 0) {
        if (eclipseSize > kEclipseLeast) eclipseSize -= kEclipseStep;
      } else {
        if (eclipseSize < kEclipseFull) eclipseSize += kEclipseStep;
        if (eclipseSize >= kEclipseFull) eclipseForm = 0;
      }
      // The body fades out while it closes and back in after, through the record's colour.
      const auto c = static_cast<uint32_t>(record->colour);
      float a = Channel(c, 24);
      if (eclipseClosing != 0) {
        if (a > 0.0f) a = std::max(a - kFadeOut, 0.0f);
      } else if (a < 1.0f) {
        a = std::min(a + kFadeIn, 1.0f);
      }
      record->colour = static_cast<int32_t>(ArgbFromFractions(Channel(c, 16), Channel(c, 8), Channel(c, 0), a));
    }
    return;
  }
  shown.blinkLit = phase == kStunPhase && charge_marks::StepBlink(counterBlink);
  shown.chargePhase = CurrentPhase().charge != 0;
  shown.auraShown = shown.chargePhase;
  shown.auraPicture = static_cast<int8_t>(std::clamp(charge_marks::StepAura(drawFrame, shown.auraShown), 0, 7));
  if (chargeActive != 0) {
    chargeFlash = 0;
    chargeActive = 0;
    RequestBossEffect(boss_sound::kCharge);
  }
  // Both letters hold once they are over, until a charge or a counter starts them again.
  charge_marks::StepLetters(chargeFlash, counterFlash);
  shown.chargeLetter = chargeFlash;
  shown.counterLetter = counterFlash;
  animFrame += ClockStep;
}

void FifthBoss::DrawTrail(gfx::Device* device, RenderResources* resources) {
  if (record == nullptr || resources == nullptr) return;
  gfx::VertexBuffer* quadBuffer = resources->quadBuffer;
  gfx::Texture* body = BossBodyTextures[shown.bodyFrame];
  if (eclipseForm == 1) {
    DrawEclipse(device, resources, body);
    return;
  }
  EnemyPainter painter(device, quadBuffer);
  QuadCorners* bodyQuad = drawQuad.Get();
  if (EffectLevel == 0) {
    for (int i = 0; i < kFifthBossTrail; i += kTrailEvery) {
      // A boss that has not moved since the entry was taken leaves it out.
      if (SameCorner(trailQuads[i].points[3], drawQuad.points[3])) continue;
      const float fi = static_cast<float>(i);
      painter.Quad(body, trailQuads[i].Get(), FadedArgb(0.3f - 0.015f * fi, 0u), facing);
      painter.Additive();
      painter.Quad(body, trailQuads[i].Get(), FadedArgb(0.8f - 0.04f * fi, kTrailPurple), facing);
      painter.Normal();
    }
  }
  painter.Quad(body, bodyQuad, kWhite, facing);
  painter.Additive();
  if (shown.blinkLit) painter.Quad(body, bodyQuad, kBlinkRed, facing, 4);
  if (shown.auraShown) {
    const float side = drawHalfWidth * 0.5f - 10.0f;
    const float edge = drawHalfHeight / 3.0f - 15.0f;
    painter.Quad(ChargeAuraTextures[shown.auraPicture], SharedOutset(bodyQuad, side, edge, side, edge), kWhite,
                 facing, 2);
  }
  const float cx = hitCentre.x;
  const float cy = hitCentre.y - hitHalfHeight;
  const int n = shown.chargeLetter;
  if (shown.chargePhase) {
    if (charge_marks::LetterGrowing(n)) painter.Quad(body, bodyQuad, kWhite, facing, 2);
    charge_marks::DrawLetter(painter, ChargeLetterTexture, n, cx, cy);
  }
  const int m = shown.counterLetter;
  if (charge_marks::LetterGrowing(m)) painter.Quad(body, bodyQuad, kWhite, facing, 2);
  charge_marks::DrawLetter(painter, CounterLetterTexture, m, cx, cy);
  painter.Normal();
}

void FifthBoss::DrawEclipse(gfx::Device* device, RenderResources* resources, gfx::Texture* body) {
  gfx::VertexBuffer* quadBuffer = resources->quadBuffer;
  const RenderTarget& target = resources->smallTargets[0];
  gfx::Surface* previous = nullptr;
  if (device != nullptr && target.surface != nullptr && target.texture != nullptr &&
      device->GetRenderTarget(0, &previous) == gfx::Result::Ok && previous != nullptr) {
    BeginSilhouette(device, quadBuffer, target, body, facing);
    // The near background fills it, shifted by the eclipse's size.
    if (NearBackGroundList != nullptr) {
      for (Task* task = NearBackGroundList->First(); task != nullptr; task = NearBackGroundList->After(task)) {
        NearBackGround::DrawShifted(static_cast<NearBackGround*>(task), device, quadBuffer, x, y, eclipseSize);
      }
    }
    EndSilhouette(device, quadBuffer, target, previous, drawQuad.Get());
  }
  const auto colour = static_cast<uint32_t>(record->colour);
  if ((colour >> 24) != 0) DrawQuad(device, quadBuffer, body, drawQuad.Get(), colour, facing);
}

void StepFifthBossDrawStates() {
  if (FifthBossList == nullptr) return;
  for (Task* task = FifthBossList->First(); task != nullptr; task = FifthBossList->After(task)) {
    static_cast<FifthBoss*>(task)->StepDrawState();
  }
}
