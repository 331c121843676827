/*
 * Turns quads given as corner records, eight floats or plain rectangles into four screen-space
 * vertices and draws them as a triangle strip. Most drawers only choose the corners, the
 * mirroring, the shake and the number of passes; WriteAndDraw then fills the caller's quad buffer
 * and issues the draw. Calls may share that buffer because each one rewrites all four vertices
 * before drawing. The percentage gauge instead fills its own longer strip, draws it by index, and
 * sends only its cap through the quad path.
 */
#include "render/quad_draw.h"

#include <algorithm>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "platform/gfx.h"
#include "render/render_device.h"
#include "render/shared_quad.h"

namespace gfx = platform::gfx;

void SetDestBlend(gfx::Device* device, uint32_t blend) {
  if (device != nullptr) device->SetRenderState(gfx::RenderState::DestBlend, blend);
}

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kStride = sizeof(gfx::ScreenVertex);
constexpr int kRenderTargetPasses = 5;
constexpr float kAngleFlipFrom = 900.0f;
constexpr float kAngleFlipTo = 2700.0f;
constexpr float kScreenRight = 639.0f;
constexpr float kScreenBottom = 479.0f;
constexpr float kSpriteSize = 128.0f;
constexpr float kTargetSize = static_cast<float>(kSmallTargetSize);
constexpr int kGaugeFullPercent = 100;

// Texture coordinates in strip order (top-left, bottom-left, top-right,
// bottom-right), [0] upright and [1] mirrored.
constexpr float kStripU[2][4] = {{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
// The second row swaps the two vertices within each pair, turning top and bottom over, whereas
// mirrored u swaps the pairs themselves.
constexpr float kStripV[2][4] = {{0.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f, 0.0f}};

// A quad's corners in strip order.
struct StripQuad {
  float x[4];
  float y[4];
};

// Takes the record's corners in the order 0, 3, 1, 2. Fed in record order, a strip would make two
// overlapping triangles and leave part of the quad bare. All four pointers are followed unchecked,
// and before the buffer is tested, so they must be set even when nothing will be drawn.
StripQuad FromRecord(const QuadCorners* quad) {
  const QuadPoint& tl = *quad->corners[0];
  const QuadPoint& tr = *quad->corners[1];
  const QuadPoint& br = *quad->corners[2];
  const QuadPoint& bl = *quad->corners[3];
  return {{tl.x, bl.x, tr.x, br.x}, {tl.y, bl.y, tr.y, br.y}};
}

// Corner k lies at p[2k] and p[2k + 1], so the strip order 0, 3, 1, 2 reads x from 0, 6, 2, 4 and
// y from the index after each.
StripQuad FromPoints(const float p[8]) { return {{p[0], p[6], p[2], p[4]}, {p[1], p[7], p[3], p[5]}}; }

StripQuad FromRect(float left, float top, float right, float bottom) {
  return {{left, left, right, right}, {top, bottom, top, bottom}};
}

struct Look {
  bool mirrorU;
  bool mirrorV;
  bool shaken;
};

// Writes all four vertices in one lock of the whole buffer; false when there is nothing to write into.
bool WriteQuad(gfx::VertexBuffer* buffer, const StripQuad& quad, uint32_t argb, Look look) {
  if (buffer == nullptr) return false;
  void* data = nullptr;
  if (buffer->Lock(0, kQuadBufferVertices * kStride, &data, gfx::LockNone) != gfx::Result::Ok || data == nullptr) {
    return false;
  }
  const float dx = look.shaken ? static_cast<float>(ShakeOffsetX) : 0.0f;
  const float dy = look.shaken ? static_cast<float>(ShakeOffsetY) : 0.0f;
  auto* v = static_cast<gfx::ScreenVertex*>(data);
  for (int i = 0; i < 4; ++i) {
    // The flags index the coordinate tables, false as 0 and true as 1. With mirrorU the top-left
    // vertex gets u = 1 while its position stays put, so mirroring never moves the quad.
    v[i] = {quad.x[i] + dx, quad.y[i] + dy, 0.0f, 1.0f, argb, kStripU[look.mirrorU][i], kStripV[look.mirrorV][i]};
  }
  buffer->Unlock();
  return true;
}

void DrawStrips(gfx::Device* device, gfx::VertexBuffer* buffer, gfx::Texture* texture, int count) {
  // Leaves before any binding, so a count of 0 keeps the device's stream and texture as they were.
  if (device == nullptr || count <= 0) return;
  device->SetStreamSource(0, buffer, 0, kStride);
  device->SetFVF(gfx::kScreenVertexFvf);
  device->SetTexture(0, texture);
  for (int k = 0; k < count; ++k) device->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
}

void WriteAndDraw(gfx::Device* device, gfx::VertexBuffer* buffer, gfx::Texture* texture, const StripQuad& quad,
                  uint32_t argb, Look look, int count) {
  // A failed write skips the draw; otherwise the vertices of an earlier quad would appear with
  // this texture.
  if (WriteQuad(buffer, quad, argb, look)) DrawStrips(device, buffer, texture, count);
}

// Both ends count as inside. The angle is not wrapped: 1800 is inside, but 5400, the same
// direction one turn on, is outside.
bool InFlipRange(float angle) { return angle >= kAngleFlipFrom && angle <= kAngleFlipTo; }

}  // namespace

void DrawQuad(gfx::Device* device, gfx::VertexBuffer* quadBuffer, gfx::Texture* texture, const QuadCorners* quad,
              uint32_t argb, int upright) {
  WriteAndDraw(device, quadBuffer, texture, FromRecord(quad), argb, {upright == 0, false, true}, 1);
}

void DrawQuadWithBuffer(gfx::Device* device, gfx::VertexBuffer* quadBuffer, gfx::Texture* texture,
                        const QuadCorners* quad, uint32_t argb, int upright, int count) {
  WriteAndDraw(device, quadBuffer, texture, FromRecord(quad), argb, {upright == 0, false, true}, count);
}

void DrawQuadPoints(gfx::Device* device, gfx::VertexBuffer* quadBuffer, gfx::Texture* texture, uint32_t argb,
                    int upright, const float points[8]) {
  WriteAndDraw(device, quadBuffer, texture, FromPoints(points), argb, {upright == 0, false, true}, 1);
}

void DrawQuadVFlip(gfx::Device* device, gfx::VertexBuffer* quadBuffer, gfx::Texture* texture, const QuadCorners* quad,
                   uint32_t argb, int upright) {
  WriteAndDraw(device, quadBuffer, texture, FromRecord(quad), argb, {false, upright == 0, true}, 1);
}

void DrawQuadAngleFlip(gfx::Device* device, gfx::VertexBuffer* quadBuffer, gfx::Texture* texture,
                       const QuadCorners* quad, float angle, uint32_t argb) {
  // At angle 0 both coordinates are mirrored, which amounts to turning the picture by half a turn;
  // at 1800 only u is.
  WriteAndDraw(device, quadBuffer, texture, FromRecord(quad), argb, {true, !InFlipRange(angle), true}, 1);
}

void DrawQuadAngleFlipInverse(gfx::Device* device, gfx::VertexBuffer* quadBuffer, gfx::Texture* texture,
                              const QuadCorners* quad, float angle, uint32_t argb) {
  WriteAndDraw(device, quadBuffer, texture, FromRecord(quad), argb, {true, InFlipRange(angle), true}, 1);
}

void DrawQuadUpright(gfx::Device* device, gfx::VertexBuffer* quadBuffer, gfx::Texture* texture, uint32_t argb,
                     int count, const float points[8]) {
  WriteAndDraw(device, quadBuffer, texture, FromPoints(points), argb, {false, false, true}, count);
}

// Writes its own upright coordinates: the callers' DrawScreenFade just before
// happened to leave them, which nothing guarantees.
void DrawRenderTargetQuad(gfx::Device* device, gfx::VertexBuffer* quadBuffer, gfx::Texture* texture, int upright) {
  StripQuad quad = FromRect(0.0f, 0.0f, kTargetSize, kTargetSize);
  // Mirrors by exchanging the left and right positions while the texture coordinates stay upright.
  // This also reverses the winding, so both orientations show only while culling is off.
  if (upright == 0) quad = FromRect(kTargetSize, 0.0f, 0.0f, kTargetSize);
  WriteAndDraw(device, quadBuffer, texture, quad, kWhite, {false, false, false}, kRenderTargetPasses);
}

// Upright coordinates of its own, as DrawRenderTargetQuad.
void DrawSummonCircle(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const float points[8]) {
  WriteAndDraw(device, quadBuffer, SummonCircleTexture, FromPoints(points), kWhite, {false, false, true}, 1);
}

void DrawScreenFade(gfx::Device* device, gfx::VertexBuffer* quadBuffer, gfx::Texture* texture, uint32_t argb) {
  WriteAndDraw(device, quadBuffer, texture, FromRect(0.0f, 0.0f, kScreenRight, kScreenBottom), argb,
               {false, false, false}, 1);
}

void DrawSquareSprite(gfx::Device* device, gfx::VertexBuffer* quadBuffer, gfx::Texture* texture, float c) {
  WriteAndDraw(device, quadBuffer, texture, FromRect(c, c, c + kSpriteSize, c + kSpriteSize), kWhite,
               {false, false, false}, 1);
}

void DrawPercentGauge(int percent, gfx::Device* device, gfx::Texture* gaugeTexture, gfx::Texture* capTexture,
                      uint32_t capArgb, gfx::VertexBuffer* gaugeStrip, gfx::IndexBuffer* gaugeIndices,
                      gfx::VertexBuffer* quadBuffer) {
  if (device == nullptr || gaugeStrip == nullptr) return;
  const PercentGaugeLayout& g = kPercentGauge;
  // For 50, columns 0 to 49 are placed and the bar ends at x = 50 + 2.17 x 49 = 156.33, before the
  // shake. For 100 or more it ends at column 99, x = 264.83.
  const int placed = std::min(percent, kGaugeFullPercent);
  void* data = nullptr;
  if (gaugeStrip->Lock(0, kGaugeStripVertices * kStride, &data, gfx::LockNone) != gfx::Result::Ok ||
      data == nullptr) {
    return;
  }
  auto* v = static_cast<gfx::ScreenVertex*>(data);
  const float dx = static_cast<float>(ShakeOffsetX);
  const float dy = static_cast<float>(ShakeOffsetY);
  // Unplaced vertices collapse onto the last one placed. With nothing placed
  // there is no such vertex: they collapse onto the gauge's start point.
  float lastX = g.left + dx;
  float lastY = g.top + dy;
  for (int i = 0; i < static_cast<int>(kGaugeColumns); ++i) {
    // u follows the column and not the bar's length, so a lower percentage cuts the picture off
    // instead of squeezing it.
    const float u = static_cast<float>(i) * (1.0f / static_cast<float>(kGaugeColumns));
    for (int j = 0; j < 2; ++j) {
      // The bottom vertex comes second, so the values carried on are the bottom of the last placed
      // column. Every triangle past that column then has at least two equal corners and covers
      // nothing.
      if (i < placed) {
        lastX = g.left + g.step * static_cast<float>(i) + dx;
        lastY = g.top + g.height * static_cast<float>(j) + dy;
      }
      v[2 * i + j] = {lastX, lastY, 0.0f, 1.0f, kWhite, u, static_cast<float>(j)};
    }
  }
  gaugeStrip->Unlock();
  device->SetTexture(0, gaugeTexture);
  device->SetStreamSource(0, gaugeStrip, 0, kStride);
  device->SetFVF(gfx::kScreenVertexFvf);
  device->SetIndices(gaugeIndices);
  // The index count is the same for every percentage, 600 / 3 = 200 triangles; the collapsed ones
  // simply draw no pixels.
  device->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 0, kGaugeStripVertices, 0,
                               kGaugeStripIndices / 3);

  QuadStore spare;
  // The corners are written through the record's pointers, so whatever SharedQuad described before
  // is overwritten. The local store stands in when it is null and needs to last only until
  // DrawQuad has copied the corners into the buffer.
  QuadCorners* cap = SharedQuad != nullptr ? SharedQuad : spare.Get();
  *cap->corners[0] = {g.capLeft, g.capTop};
  *cap->corners[1] = {g.capRight, g.capTop};
  *cap->corners[2] = {g.capRight, g.capBottom};
  *cap->corners[3] = {g.capLeft, g.capBottom};
  // The cap's corners carry no shake of their own because DrawQuad adds it; the cap thus moves
  // together with the bar.
  DrawQuad(device, quadBuffer, capTexture, cap, capArgb, 1);
}
