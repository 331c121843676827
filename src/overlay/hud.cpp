#include "overlay/hud.h"

#include <cmath>
#include <limits>

#include "assets/texture_slots.h"
#include "overlay/gauges.h"
#include "overlay/overlay_state.h"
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

// A float gauge as the int the drawers take: truncated, kept inside int's range.
int Truncated(float value) {
  constexpr float kIntLimit = 2147483648.0f;
  if (std::isnan(value)) return 0;
  if (value >= kIntLimit) return std::numeric_limits<int>::max();
  if (value <= -kIntLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Digits `from` .. `to` - 1 (places of ScoreDigitAt) of one row at y `top`.
void DrawDigits(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int32_t low, int32_t high, int from, int to,
                float top) {
  for (int place = from; place < to; ++place) {
    const float left = place < kHighDigits ? kHighPartX + kDigitPitch * static_cast<float>(place)
                                           : kLowPartX + kDigitPitch * static_cast<float>(place - kHighDigits);
    Rect(left, top, left + kDigitSize, top + kDigitSize);
    DrawQuad(device, quadBuffer, PointDigitTextures[ScoreDigitAt(low, high, place)], SharedQuad, kWhite, 1);
  }
}

// One row: the low part first, then the high part.
void DrawScoreRow(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int32_t low, int32_t high, float top) {
  DrawDigits(device, quadBuffer, low, high, kHighDigits, kScoreDigits, top);
  DrawDigits(device, quadBuffer, low, high, 0, kHighDigits, top);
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
    DrawDaGauge(device, ThePlayer.spriteQuad.Get(), Truncated(ThePlayer.crossGauge), gaugeStrip, gaugeIndices);
  }
  DrawStatusGauges(device, Truncated(ThePlayer.hp), gaugeStrip, gaugeIndices, quadBuffer);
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
}

// Placeholders until the boss life bars, the slash-object icons and the music
// title exist: they draw nothing.
void DrawBossLifeBars(gfx::Device*, gfx::VertexBuffer*) {}
void DrawSlashObjectIcons(gfx::Device*, gfx::VertexBuffer*) {}
void DrawMusicTitle(gfx::Device*, gfx::VertexBuffer*) {}
