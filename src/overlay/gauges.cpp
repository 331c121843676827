/*
 * Draws the life and arcana bars, the ring around the ship and an inset quad. The bars and the
 * ring share one vertex strip of 101 pairs: a Write function refills it, DrawStrip submits it, and
 * only then may the next gauge overwrite it. Passes that brighten switch the destination blend to
 * One and set it back to InvSrcAlpha afterwards. Positions include the screen shake, and the
 * status bars also move with TopHudSlide.
 */
#include "overlay/gauges.h"

#include <algorithm>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "math/angle_tables.h"
#include "math/colour.h"
#include "math/truncate.h"
#include "overlay/overlay_state.h"
#include "platform/gfx.h"
#include "player/player_record.h"
#include "render/quad_draw.h"
#include "render/render_device.h"
#include "render/shared_quad.h"

namespace gfx = platform::gfx;

// Brightness of the full arcana bar and its change per step. They keep their values while the
// gauge is not full, so the pulse resumes where it stopped.
float ArcanaPulse = 1.0f;
float ArcanaPulseStep = 0.01f;

namespace {
constexpr uint32_t kStride = sizeof(gfx::ScreenVertex);
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kPairs = static_cast<int>(kGaugeColumns);
constexpr float kPairU = 0.00990099f;  // the float nearest 1/101
// The insets are symmetrical, 0.109375 from either side, so the middle 78 percent of the texture's
// width is shown.
constexpr float kInsetLeft = 0.109375f;
constexpr float kInsetRight = 0.890625f;
constexpr float kFullGauge = 100.0f;

// The ring.
constexpr float kRingInner = 50.0f;
constexpr float kRingOuter = 54.0f;
constexpr float kRingStart = 900.0f;  // straight up
// In tenths of a degree. A hundred steps make 3624.4, slightly more than a turn, so the last pair
// passes the first by about 2.4 degrees and the ring closes without a gap.
constexpr float kRingStep = 36.2435646f;
constexpr uint32_t kRingDarkLit = 0xFF000000u;
constexpr uint32_t kRingDarkFaint = 0x1A000000u;
constexpr uint32_t kRingGlowLit = 0xFFFFFFFFu;
constexpr uint32_t kRingGlowFaint = 0x1AFFFFFFu;

// A strip gauge's place: pair i at x = left + step x i, rows y = top and top + height.
struct StripLayout {
  float left;
  float step;
  float top;
  float height;
};
constexpr StripLayout kLifeStrip{20.0f, 2.5f, 15.0f, 10.0f};
constexpr StripLayout kArcanaStrip{51.0f, 1.95f, 35.5f, 8.0f};

// A null result means nothing is locked; otherwise the caller must unlock the strip before drawing
// it.
gfx::ScreenVertex* LockStrip(gfx::VertexBuffer* strip) {
  if (strip == nullptr) return nullptr;
  void* data = nullptr;
  if (strip->Lock(0, kGaugeStripVertices * kStride, &data, gfx::LockNone) != gfx::Result::Ok) return nullptr;
  return static_cast<gfx::ScreenVertex*>(data);
}

void DrawStrip(gfx::Device* device, gfx::VertexBuffer* strip, gfx::IndexBuffer* indices, gfx::Texture* texture) {
  if (device == nullptr) return;
  device->SetTexture(0, texture);
  device->SetStreamSource(0, strip, 0, kStride);
  device->SetFVF(gfx::kScreenVertexFvf);
  device->SetIndices(indices);
  // The whole strip is submitted whatever the gauge's level: unfilled bar pairs have no area, and
  // unlit ring pairs are merely faint.
  device->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 0, kGaugeStripVertices, 0,
                               kGaugeStripIndices / 3);
}

// Writes a strip gauge with pairs 0 .. filled - 1 placed (shaken, moved by
// `slide`); every later vertex takes the position of the last one placed, so
// the unfilled rest collapses. With nothing placed the whole strip lies on its
// start point and shows nothing. False when the buffer will not lock.
bool WriteStrip(gfx::VertexBuffer* strip, const StripLayout& g, int filled, float slide, uint32_t colour) {
  gfx::ScreenVertex* v = LockStrip(strip);
  if (v == nullptr) return false;
  const float dx = static_cast<float>(ShakeOffsetX);
  const float dy = static_cast<float>(ShakeOffsetY);
  float lastX = g.left + dx;
  float lastY = g.top + slide + dy;
  for (int i = 0; i < kPairs; ++i) {
    for (int j = 0; j < 2; ++j) {
      // For 60 filled pairs of the life bar the last stands at x = 20 + 2.5 x 59 = 167.5, and
      // pairs 60 to 100 collapse onto its lower vertex. A count of 0 or less places none.
      if (i < filled) {
        lastX = g.left + g.step * static_cast<float>(i) + dx;
        lastY = g.top + g.height * static_cast<float>(j) + slide + dy;
      }
      v[2 * i + j] = {lastX, lastY, 0.0f, 1.0f, colour, static_cast<float>(i) * kPairU, static_cast<float>(j)};
    }
  }
  strip->Unlock();
  return true;
}

// The ring's geometry in one pass's colours.
bool WriteRing(gfx::VertexBuffer* strip, float cx, float cy, int lit, uint32_t litColour, uint32_t faintColour) {
  gfx::ScreenVertex* v = LockStrip(strip);
  if (v == nullptr) return false;
  const float dx = static_cast<float>(ShakeOffsetX);
  const float dy = static_cast<float>(ShakeOffsetY);
  float a = kRingStart;
  for (int i = 0; i < kPairs; ++i) {
    // The angle is brought back within one turn as it grows, before it becomes a table index.
    if (a >= static_cast<float>(kAngleSteps)) a -= static_cast<float>(kAngleSteps);
    const int k = WrapAngleIndex(a);
    const uint32_t colour = i < lit ? litColour : faintColour;
    // The texture's v axis runs once along the ring.
    const float texV = 1.0f - static_cast<float>(i) / 101.0f;
    for (int j = 0; j < 2; ++j) {
      const float r = j == 0 ? kRingInner : kRingOuter;
      // Screen y grows downward, so subtracting the sine puts 900 at the top and runs the ring
      // counter-clockwise. The u axis goes from the inner radius to the outer.
      v[2 * i + j] = {cx + r * CosTable[k] + dx, cy - r * SinTable[k] + dy, 0.0f, 1.0f, colour,
                      static_cast<float>(j), texV};
    }
    a += kRingStep;
  }
  strip->Unlock();
  return true;
}
}  // namespace

void StepArcanaPulse() {
  if (ThePlayer.arsGauge < kFullGauge) return;
  // The direction is tested along with the value, so a pulse at or just past a limit turns once
  // and then moves back. From the starting values the first step turns at once and gives 0.99.
  if ((ArcanaPulse >= 1.0f && ArcanaPulseStep > 0.0f) || (ArcanaPulse <= 0.5f && ArcanaPulseStep < 0.0f)) {
    ArcanaPulseStep = -ArcanaPulseStep;
  }
  ArcanaPulse += ArcanaPulseStep;
}

// Draws whatever corners SharedQuad holds, so the caller places them first. The blend mode is left
// as the caller set it.
void DrawQuadInset(gfx::Device* device, gfx::VertexBuffer* quadBuffer, gfx::Texture* texture, uint32_t argb) {
  if (device == nullptr || quadBuffer == nullptr || SharedQuad == nullptr) return;
  void* data = nullptr;
  if (quadBuffer->Lock(0, kQuadBufferVertices * kStride, &data, gfx::LockNone) != gfx::Result::Ok) return;
  auto* v = static_cast<gfx::ScreenVertex*>(data);
  const float dx = static_cast<float>(ShakeOffsetX);
  const float dy = static_cast<float>(ShakeOffsetY);
  // Strip order: top-left, bottom-left, top-right, bottom-right.
  constexpr int kCorner[4] = {0, 3, 1, 2};
  constexpr float kU[4] = {kInsetLeft, kInsetLeft, kInsetRight, kInsetRight};
  constexpr float kV[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    const QuadPoint& p = *SharedQuad->corners[kCorner[i]];
    v[i] = {p.x + dx, p.y + dy, 0.0f, 1.0f, argb, kU[i], kV[i]};
  }
  quadBuffer->Unlock();
  device->SetStreamSource(0, quadBuffer, 0, kStride);
  device->SetFVF(gfx::kScreenVertexFvf);
  device->SetTexture(0, texture);
  device->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
}

void DrawDaGauge(gfx::Device* device, const QuadCorners* shipQuad, int lit, gfx::VertexBuffer* gaugeStrip,
                 gfx::IndexBuffer* gaugeIndices) {
  if (shipQuad == nullptr) return;
  // The centre is measured from the ship quad's top-left corner, so the ring follows the ship
  // wherever that quad is placed.
  const float cx = shipQuad->corners[0]->x + 64.0f;
  const float cy = shipQuad->corners[0]->y + 60.0f;
  // The first pass lays a dark ring under the glow, so it stays visible on bright backgrounds. If
  // the strip will not lock, the function leaves before touching the blend mode.
  if (!WriteRing(gaugeStrip, cx, cy, lit, kRingDarkLit, kRingDarkFaint)) return;
  SetDestBlend(device, gfx::BlendInvSrcAlpha);
  DrawStrip(device, gaugeStrip, gaugeIndices, DaGaugeTexture);
  if (WriteRing(gaugeStrip, cx, cy, lit, kRingGlowLit, kRingGlowFaint)) {
    SetDestBlend(device, gfx::BlendOne);
    DrawStrip(device, gaugeStrip, gaugeIndices, DaGaugeTexture);
  }
  // Restored even when the second pass could not be written.
  SetDestBlend(device, gfx::BlendInvSrcAlpha);
}

void DrawStatusGauges(gfx::Device* device, int hp, gfx::VertexBuffer* gaugeStrip, gfx::IndexBuffer* gaugeIndices,
                      gfx::VertexBuffer* quadBuffer) {
  const float slide = static_cast<float>(TopHudSlide);
  // Life: at most 100 pairs, so pair 100 never fills.
  if (WriteStrip(gaugeStrip, kLifeStrip, std::min(hp, 100), slide, kWhite)) {
    DrawStrip(device, gaugeStrip, gaugeIndices, LifeGaugeTexture);
  }
  // Health beyond 100 is laid over the full bar from the left again: 150 fills 50 pairs. Drawing
  // it twice additively makes that part stand out.
  if (hp > 100 && WriteStrip(gaugeStrip, kLifeStrip, std::min(hp - 100, kPairs), slide, kWhite)) {
    SetDestBlend(device, gfx::BlendOne);
    DrawStrip(device, gaugeStrip, gaugeIndices, LifeGaugeTexture);
    DrawStrip(device, gaugeStrip, gaugeIndices, LifeGaugeTexture);
    SetDestBlend(device, gfx::BlendInvSrcAlpha);
  }
  // Arcana: pairs 0 .. gauge, all 101 when full, then pulsing and doubled.
  const bool full = ThePlayer.arsGauge >= kFullGauge;
  if (full) SetDestBlend(device, gfx::BlendOne);
  // NaN or a runaway value must not reach a plain cast (nor overflow the pair count).
  const int level = std::clamp(TruncateToInt(ThePlayer.arsGauge), -1, kPairs);
  const uint32_t pulse = ColourByte(ArcanaPulse);
  // Additive blending needs the colour channels dimmed too: a pulse of 0.5 gives byte 128 and
  // 0x80808080.
  const uint32_t colour = full ? pulse << 24 | pulse << 16 | pulse << 8 | pulse : kWhite;
  if (WriteStrip(gaugeStrip, kArcanaStrip, std::min(level + 1, kPairs), slide, colour)) {
    DrawStrip(device, gaugeStrip, gaugeIndices, ArcanaGaugeTexture);
    if (full) DrawStrip(device, gaugeStrip, gaugeIndices, ArcanaGaugeTexture);
  }
  // Stands outside the strip's check, so the blend is restored even if the strip did not lock.
  if (full) SetDestBlend(device, gfx::BlendInvSrcAlpha);

  if (SharedQuad == nullptr) return;
  *SharedQuad->corners[0] = {8.0f, slide + 10.0f};
  *SharedQuad->corners[1] = {282.0f, slide + 10.0f};
  *SharedQuad->corners[2] = {282.0f, slide + 84.0f};
  *SharedQuad->corners[3] = {8.0f, slide + 84.0f};
  // The frame picture is drawn last, over both bars, which lie inside its area and slide with it.
  DrawQuad(device, quadBuffer, LrGaugeTexture, SharedQuad, kWhite, 1);
}
