#include "overlay/hud.h"

#include "assets/texture_slots.h"
#include "math/truncate.h"
#include "overlay/gauges.h"
#include "overlay/life_bar.h"
#include "overlay/music_title.h"
#include "overlay/overlay_state.h"
#include "platform/gfx.h"
#include "player/player_record.h"
#include "render/quad_draw.h"
#include "render/shared_quad.h"
#include "save/saved_values.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

float SlashChainGlow = 0.0f;

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kScoreDigits = 13;
constexpr int kHighDigits = 4;
constexpr float kDigitSize = 32.0f;
constexpr float kDigitPitch = 13.0f;
constexpr float kHighPartX = 448.0f;
constexpr float kLowPartX = 500.0f;
constexpr float kSlideTopY = 100.0f;  // the ship at or above it pushes the top row up
constexpr int kSlideLimit = -80;
constexpr float kGlowLimit = 8.0f;
constexpr float kGlowStep = 0.5f;

void Rect(float left, float top, float right, float bottom) { SetRectCorners(SharedQuad, left, top, right, bottom); }

// The slash-object icons: plate k at x 295 + 45k, y 10 below the top row, 45 px square.
constexpr float kIconLeft = 295.0f;
constexpr float kIconPitch = 45.0f;
constexpr float kIconTop = 10.0f;
constexpr float kIconSize = 45.0f;

// A picture over an icon's plate, from its texture slot: on the plate's
// square, or on a place of its own.
struct IconSprite {
  gfx::Texture* const* slot = nullptr;
  uint32_t argb = kWhite;
  int upright = 1;  // 0 mirrored
  bool ownPlace = false;
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;  // y below the top row
};

// Stages 2 to 6, icons 0 and 1, at most two pictures each: the stage's boss
// and special objects, which the stage's picture sets hold. Stage 3's one
// icon is the chain (DrawChainIcon).
constexpr IconSprite kIconSprites[5][2][2] = {
    {{{&BossPropTexturesA.slot[0]}}, {{&BossBulletTextures.slot[0], kWhite, 1, true, 330.0f, 0.0f, 395.0f, 65.0f}}},
    {},
    {{{&BossBulletTextures.slot[0], kWhite, 0}}, {{&StageEnemyTexturesD.slot[0], kWhite, 0}}},
    {{{&SpecialEnemyTextures.slot[0], kWhite, 0}, {&SpecialEnemyTextures.slot[1], 0xFFFF0000u, 0}},
     {{&BossPropTexturesB.slot[1]}}},
    {{{&LanceEffectTextures.slot[0]}}, {{&FeatherEffectTexture}}},
};

// Stage 3's chain: a dim copy grown by SlashChainGlow, the same copy twice
// more added on (the glow), then the chain itself, mirrored.
void DrawChainIcon(gfx::Device* device, gfx::VertexBuffer* quadBuffer, float s) {
  const float g = SlashChainGlow;
  gfx::Texture* chain = BossPropTexturesA[0];
  Rect(300.0f - g, s + 15.0f - g, 335.0f + g, s + 50.0f + g);
  DrawQuad(device, quadBuffer, chain, SharedQuad, 0x4D4D4D4Du, 1);
  SetDestBlend(device, gfx::BlendOne);
  DrawQuadWithBuffer(device, quadBuffer, chain, SharedQuad, 0xCCFFFFFFu, 1, 2);
  SetDestBlend(device, gfx::BlendInvSrcAlpha);
  Rect(300.0f, s + 15.0f, 335.0f, s + 50.0f);
  DrawQuad(device, quadBuffer, chain, SharedQuad, kWhite, 0);
}

// Digits `from` .. `to` - 1 (places of ScoreDigitAt) of one row at y `top`.
void DrawScoreDigits(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int32_t low, int32_t high, int from,
                     int to, float top) {
  for (int place = from; place < to; ++place) {
    const float left = place < kHighDigits ? kHighPartX + kDigitPitch * static_cast<float>(place)
                                           : kLowPartX + kDigitPitch * static_cast<float>(place - kHighDigits);
    Rect(left, top, left + kDigitSize, top + kDigitSize);
    DrawQuad(device, quadBuffer, PointDigitTextures[ScoreDigitAt(low, high, place)], SharedQuad, kWhite, 1);
  }
}

// One row: the low part first, then the high part.
void DrawScoreRow(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int32_t low, int32_t high, float top) {
  DrawScoreDigits(device, quadBuffer, low, high, kHighDigits, kScoreDigits, top);
  DrawScoreDigits(device, quadBuffer, low, high, 0, kHighDigits, top);
}
}  // namespace

int ScoreDigitAt(int32_t low, int32_t high, int place) {
  if (place < 0 || place >= kScoreDigits) return 0;
  const bool highPart = place < kHighDigits;
  uint32_t value = static_cast<uint32_t>(highPart ? high : low);
  const int k = highPart ? kHighDigits - 1 - place : kScoreDigits - 1 - place;  // 0 for the units
  for (int i = 0; i < k; ++i) value /= 10u;
  return static_cast<int>(value % 10u);
}

void DrawScoreBlock(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (SharedQuad == nullptr) return;
  const float s = static_cast<float>(TopHudSlide);
  Rect(424.0f, s + 4.0f, 448.0f, s + 28.0f);
  DrawQuad(device, quadBuffer, HighScoreIconTexture, SharedQuad, kWhite, 1);
  Rect(424.0f, s + 28.0f, 448.0f, s + 52.0f);
  DrawQuad(device, quadBuffer, NowScoreIconTexture, SharedQuad, kWhite, 1);
  DrawScoreRow(device, quadBuffer, HiScoreLow, HiScoreHigh, s);
  DrawScoreRow(device, quadBuffer, ThePlayer.score.low, ThePlayer.score.high, s + 24.0f);
}

void DrawStgHud(gfx::Device* device, gfx::VertexBuffer* quadBuffer, gfx::VertexBuffer* gaugeStrip,
                gfx::IndexBuffer* gaugeIndices) {
  if (PlayerActive != 0 && ThePlayer.crossGauge < 100.0f) {
    DrawDaGauge(device, ThePlayer.spriteQuad.Get(), TruncateToInt(ThePlayer.crossGauge), gaugeStrip, gaugeIndices);
  }
  DrawStatusGauges(device, TruncateToInt(ThePlayer.hp), gaugeStrip, gaugeIndices, quadBuffer);
  DrawScoreBlock(device, quadBuffer);
  DrawBossLifeBars(device, quadBuffer);
  DrawSlashObjectIcons(device, quadBuffer);
  DrawMusicTitle(device, quadBuffer);
}

void StepTopHudSlide() {
  if (ThePlayer.hitCentre == nullptr) return;
  if (ThePlayer.hitCentre->y <= kSlideTopY) {
    if (TopHudSlide > kSlideLimit) TopHudSlide -= ClockStep;
  } else if (TopHudSlide < 0) {
    TopHudSlide += ClockStep;
  }
}

void StepSlashChainGlow() {
  if (SlashChainGlow < kGlowLimit) {
    SlashChainGlow += kGlowStep;
  } else {
    SlashChainGlow = 0.0f;
  }
}

void StepHudState() {
  StepTopHudSlide();
  StepArcanaPulse();
  // The glow steps once a frame, also while the world stands.
  if (StageNumber == 3) StepSlashChainGlow();
  StepMusicTitle();
}

void DrawSlashObjectIcons(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const int stage = StageNumber;
  if (stage < 2 || stage > 6 || SharedQuad == nullptr) return;
  const float s = static_cast<float>(TopHudSlide);
  const int icons = stage == 3 ? 1 : 2;
  for (int k = 0; k < icons; ++k) {
    const float left = kIconLeft + kIconPitch * static_cast<float>(k);
    Rect(left, s + kIconTop, left + kIconSize, s + kIconTop + kIconSize);
    DrawQuad(device, quadBuffer, SlashObjectTexture, SharedQuad, kWhite, 1);
    if (stage == 3) {
      DrawChainIcon(device, quadBuffer, s);
      continue;
    }
    for (const IconSprite& sprite : kIconSprites[stage - 2][k]) {
      if (sprite.slot == nullptr) break;
      if (sprite.ownPlace) {
        Rect(sprite.left, s + sprite.top, sprite.right, s + sprite.bottom);
      } else {
        Rect(left, s + kIconTop, left + kIconSize, s + kIconTop + kIconSize);
      }
      DrawQuad(device, quadBuffer, *sprite.slot, SharedQuad, sprite.argb, sprite.upright);
    }
  }
}
