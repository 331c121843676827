/*
 * A blade is held inside a portal, slides out along its heading and then flies free. The
 * constructor parks stage 0's speed and acceleration; Update places the centre from the motion
 * clock, which runs once state is above 0; Step, called after Update, turns the quads about that
 * centre and then advances the portal and the body. The two share state and bodyPhase: StepPortal
 * gives the speed back and at its end frees the blade, while StepBody ends the growth and starts
 * the closing. DrawBody reads the result and writes just the scratch corners glowPoints.
 */
#include "enemy/lance.h"

#include <algorithm>
#include <cmath>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "enemy/enemy_angles.h"
#include "math/angle_tables.h"
#include "math/colour.h"
#include "math/geometry.h"
#include "platform/gfx.h"
#include "render/quad_draw.h"
#include "render/render_device.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr float kTurn = 3600.0f;
constexpr float kHalfTurn = 1800.0f;
constexpr float kDrawHalfLength = 128.0f;
constexpr float kDrawHalfWidth = 64.0f;
constexpr float kHitHalfLength = 98.0f;
constexpr float kHitHalfWidth = 4.0f;
// The growth, the shrink and the frame counts belong together: 96 opening steps of 4/3 raise the
// half height from 0 to 128, and 16 closing steps of 8 bring it back to 0.
constexpr float kGlowGrowth = 4.0f / 3.0f;
constexpr float kGlowShrink = 8.0f;
// Tenths of a degree a step. 96 opening steps of 37.5 and 16 closing steps of 225 each come to
// 3600, one whole turn.
constexpr float kOpeningSpin = 37.5f;
constexpr float kOpenSpin = 5.0f;
constexpr float kClosingSpin = 225.0f;
constexpr float kOpeningAlphaTop = 0.7f;
// At 1/64 a step the test against 0.7 stops the rise after 45 steps, at about 0.703, which lies
// inside the pulse range of the open portal.
constexpr float kOpeningAlphaStep = 1.0f / 64.0f;
constexpr float kClosingAlphaStep = 1.0f / 16.0f;
constexpr float kPulseDivisor = 80.0f;
constexpr float kPulseTop = 0.9f;
constexpr float kPulseBottom = 0.6f;
constexpr float kBoxLeft = -200.0f, kBoxRight = 839.0f, kBoxTop = -200.0f, kBoxBottom = 679.0f;
constexpr float kTargetCentre = 64.0f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kClearWhite = 0x00FFFFFFu;
constexpr uint32_t kStride = sizeof(gfx::ScreenVertex);
constexpr uint32_t kStripVertices = 2 * kLanceSegments;
// 21 columns give 42 vertices and 20 gaps of two triangles, so 40 triangles and 120 indices.
constexpr uint32_t kStripTriangles = 2 * (kLanceSegments - 1);
static_assert(kStripVertices <= kRibbonVertices && kStripTriangles * 3 <= kRibbonIndices);

// The tip triangle in the unturned frame, px from the centre (not scaled by size).
constexpr QuadPoint kTipOffsets[4] = {{-38.0f, -25.0f}, {-38.0f, 25.0f}, {-110.0f, 0.0f}, {-110.0f, 0.0f}};

float Diagonal(float w, float h) { return std::sqrt(w * w + h * h); }

// Corrects by one turn at most, which is enough because the largest spin step is 225. Exactly 3600
// is left as it is.
float WrapSpin(float spin) {
  if (spin > kTurn) return spin - kTurn;
  if (spin < 0.0f) return spin + kTurn;
  return spin;
}

void StorePoints(const float (&points)[8], QuadPoint (&out)[4]) {
  for (int i = 0; i < 4; ++i) out[i] = {points[2 * i], points[2 * i + 1]};
}
}  // namespace

Lance::Lance(const BulletSlot& fired, const BulletSlot& changed, float emitterAngle)
    : EnemyBullet(LanceList, fired.originX, fired.originY) {
  TakeSlots(fired, changed, emitterAngle, 0);
  BulletStage& stage = stages[0];
  stage.bulletClass = 7;
  const float s = stage.bulletSize;
  drawHalfWidth = kDrawHalfLength * s;
  drawHalfHeight = kDrawHalfWidth * s;
  hitHalfWidth = kHitHalfLength * s;
  hitHalfHeight = kHitHalfWidth * s;
  // The heading is read below for the angle and for the shift of the origin, so this call has to
  // come first.
  InitHeading();
  // Nothing moves while the portal opens.
  savedSpeed = stage.speed;
  savedAcceleration = stage.acceleration;
  stage.speed = 0.0f;
  stage.acceleration = 0.0f;
  // The half turn makes the picture's left edge lead: a heading of 2700 gives 4500, which the next
  // line brings back to 900.
  angle = Atan2Tenths(headingY, headingX) + kHalfTurn;
  if (angle >= kTurn) angle -= kTurn;
  glowX = x;
  glowY = y;
  drawHalfDiagonal = Diagonal(drawHalfWidth, drawHalfHeight);
  drawCornerAngle = Atan2Tenths(drawHalfHeight, drawHalfWidth);
  hitHalfDiagonal = Diagonal(hitHalfWidth, hitHalfHeight);
  hitCornerAngle = Atan2Tenths(hitHalfHeight, hitHalfWidth);
  // At size 1 a segment is 256 / 21, about 12.19 px.
  segmentLength = 2.0f * drawHalfWidth / static_cast<float>(kLanceSegments);
  // The centre starts half a length behind the spawn point: the tip lies on it.
  stage.originX -= headingX * drawHalfWidth;
  stage.originY -= headingY * drawHalfWidth;
  // Until the first StepBody the grown part is a single point, so LanceTouches has no area to
  // test.
  for (QuadPoint& p : bodyPoints) p = {stage.originX, stage.originY};
}

int Lance::Update() {
  previousPosition[0] = x;
  previousPosition[1] = y;
  BulletStage& stage = Current();
  HoldAtSpeedLimit(stage);
  // This is the time the previous call reached; the clock moves on at the end, after the position
  // is set.
  const float t = motionTime;
  MoveComponent(0, t, offset1X, offset1Y, progress1);
  MoveComponent(1, t, offset2X, offset2Y, progress2);
  // Half g t squared, on y alone: a gravity of 0.02 at t = 10 adds 1 px.
  if (stage.gravity != 0.0f) offset1Y += t * t * (stage.gravity * 0.5f);
  x = offset1X + stage.originX + offset2X;
  y = stage.originY + offset1Y + offset2Y;
  BuildQuad();
  if (state > 0) {
    age += ClockStep;
    // With ClockStep 0 the age stands and the motion is taken half a frame past it: age 10 gives
    // 10.5.
    motionTime = static_cast<float>(age) + (ClockStep == 0 ? 0.5f : 0.0f);
  }
  return 1;
}

int Lance::GrownSegments() const {
  // The negated comparisons here and below also send a NaN to 0. The cap is applied before the
  // cast, so a huge travel can't overflow the int. At size 1 a travel of 30 px gives 2 segments.
  if (!(segmentLength > 0.0f)) return 0;
  const float n = std::trunc(travelled / segmentLength);
  if (!(n > 0.0f)) return 0;
  return n >= static_cast<float>(kLanceSegments) ? kLanceSegments : static_cast<int>(n);
}

// Column i lies i / 21 along the edge, so the last one, column 20, stops one segment short of the
// far end. Opposite edges of the turned sprite are parallel, which is why dx may come from the top
// edge and dy from the bottom one.
void Lance::StripPoints(QuadPoint (&top)[kLanceSegments], QuadPoint (&bottom)[kLanceSegments]) const {
  const QuadPoint* q = quad.points;
  const float dx = (q[1].x - q[0].x) / static_cast<float>(kLanceSegments);
  const float dy = (q[2].y - q[3].y) / static_cast<float>(kLanceSegments);
  for (int i = 0; i < kLanceSegments; ++i) {
    const float k = static_cast<float>(i);
    top[i] = {q[0].x + k * dx, q[0].y + k * dy};
    bottom[i] = {q[3].x + k * dx, q[3].y + k * dy};
  }
}

// The other three portal sizes are derived from the height, so change it through here. A height of
// 128 gives a width of 64 and a half diagonal of about 143.1.
void Lance::SetGlowHeight(float height) {
  glowHalfHeight = height;
  glowHalfWidth = glowHalfHeight / 2.0f;
  glowHalfDiagonal = Diagonal(glowHalfWidth, glowHalfHeight);
  glowCornerAngle = Atan2Tenths(glowHalfHeight, glowHalfWidth);
}

void Lance::StepPortal() {
  switch (state) {
    case 0:
      SetGlowHeight(glowHalfHeight + kGlowGrowth);
      glowSpin = WrapSpin(glowSpin + kOpeningSpin);
      if (glowAlpha < kOpeningAlphaTop) glowAlpha += kOpeningAlphaStep;
      stateFrames += 1;
      if (stateFrames == kLanceWaitFrames) {
        state = 1;
        stateFrames = 0;
        // Together with state 1 this lets Update move the lance and run its clock from its next
        // call.
        stages[0].speed = savedSpeed;
        stages[0].acceleration = savedAcceleration;
      }
      break;
    case 1:
      glowSpin = WrapSpin(glowSpin + kOpenSpin);
      if (ClockStep != 0) glowAlpha += glowAlphaStep / kPulseDivisor;
      // The sign is tested along with the limit, so the direction turns once at each end and can't
      // flip back while the alpha is still outside the range.
      if ((glowAlpha > kPulseTop && glowAlphaStep > 0.0f) || (glowAlpha < kPulseBottom && glowAlphaStep < 0.0f)) {
        glowAlphaStep = -glowAlphaStep;
      }
      stateFrames += 1;
      if (stateFrames == kLanceOpenFrames) {
        state = 2;
        stateFrames = 0;
      }
      break;
    case 2:
      SetGlowHeight(glowHalfHeight - kGlowShrink);
      glowSpin = WrapSpin(glowSpin + kClosingSpin);
      if (glowAlpha > 0.0f) glowAlpha -= kClosingAlphaStep;
      stateFrames += 1;
      if (stateFrames == kLanceCloseFrames) {
        state = 3;
        // Growth ends here even if the body was not complete, and the screen test in Step begins
        // to apply.
        bodyPhase = 3;
      }
      break;
    default:
      break;
  }
}

// What the body draw once worked out as it drew: the outline of the part out
// of the portal, and the body's completion once all 21 columns are out.
void Lance::StepBody() {
  if (bodyPhase != 1) return;
  const int n = GrownSegments();
  QuadPoint top[kLanceSegments];
  QuadPoint bottom[kLanceSegments];
  StripPoints(top, bottom);
  // n may be 21 while the last column is 20. With n = 0 all four points lie on the tip edge.
  const int m = std::min(n, kLanceSegments - 1);
  bodyPoints[0] = top[0];
  bodyPoints[1] = top[m];
  bodyPoints[2] = bottom[m];
  bodyPoints[3] = bottom[0];
  if (n >= kLanceSegments) {
    // StepPortal has already run in this Step, so the closing begins on the next one. The counter
    // must restart at 0 because the closing waits for it to equal 16.
    state = 2;
    stateFrames = 0;
    bodyPhase = 2;
  }
}

int Lance::Step() {
  const BulletStage& stage = stages[0];
  if (bodyPhase == 1) {
    const float t = motionTime;
    // Speed 4 and acceleration 0.1 at t = 10 give 45 px, which is 3 whole segments at size 1.
    travelled = stage.speed * t + stage.acceleration * 0.5f * t * t;
  } else if (bodyPhase == 3 && (x >= kBoxRight || x <= kBoxLeft || y >= kBoxBottom || y <= kBoxTop)) {
    return 0;
  }
  RectangleCornersAt(x, y, quad.Get(), angle, 0.0f, drawHalfDiagonal, drawCornerAngle);
  float points[8];
  RectanglePointsAt(x, y, points, angle, 0.0f, hitHalfDiagonal, hitCornerAngle);
  StorePoints(points, hitPoints);
  const int a = WrapAngleIndex(angle);
  const float c = CosTable[a];
  const float s = SinTable[a];
  for (int i = 0; i < 4; ++i) {
    const QuadPoint& d = kTipOffsets[i];
    // Turns each offset by the angle: for a heading of 0 the angle is 1800, so the point at -110
    // lands 110 px to the right, ahead of the centre.
    tipPoints[i] = {x + d.x * c - d.y * s, y + d.x * s + d.y * c};
  }
  // StepBody reads the quad turned above and may overwrite the state StepPortal leaves, so the
  // order matters.
  StepPortal();
  StepBody();
  return 1;
}

void Lance::DrawBody(gfx::Device* device, RenderResources* resources) {
  if (device == nullptr || resources == nullptr) return;
  gfx::VertexBuffer* quadBuffer = resources->quadBuffer;
  const RenderTarget& target = resources->smallTargets[0];
  if (state < 3 && target.surface != nullptr && target.texture != nullptr) {
    // The summon circle, drawn square into the small target, is laid onto
    // the portal rectangle: twice as long across the path as along it.
    gfx::Surface* previous = nullptr;
    if (device->GetRenderTarget(0, &previous) == gfx::Result::Ok && previous != nullptr) {
      device->SetRenderTarget(0, target.surface);
      device->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
      // With blending off, the transparent white replaces what the target held instead of mixing
      // with it.
      DrawScreenFade(device, quadBuffer, nullptr, kClearWhite);
      device->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
      // The spin is applied inside the target; the portal rectangle itself is turned by the
      // lance's angle alone.
      SquarePointsAt(kTargetCentre, kTargetCentre, glowPoints, glowSpin, 0.0f, glowHalfDiagonal / 2.0f);
      DrawSummonCircle(device, quadBuffer, glowPoints);
      device->SetRenderTarget(0, previous);
      previous->Release();
      RectanglePointsAt(glowX, glowY, glowPoints, angle, 0.0f, glowHalfDiagonal, glowCornerAngle);
      SetDestBlend(device, gfx::BlendOne);
      DrawQuadUpright(device, quadBuffer, target.texture, ArgbFromFractions(glowRed, glowGreen, glowBlue, glowAlpha),
                      1, glowPoints);
      SetDestBlend(device, gfx::BlendInvSrcAlpha);
    }
  }
  if (bodyPhase == 2 || bodyPhase == 3) {
    DrawQuad(device, quadBuffer, LanceEffectTextures[0], quad.Get(), kWhite, 1);
    return;
  }
  if (bodyPhase != 1) return;
  gfx::VertexBuffer* strip = resources->ribbonVertices[0];
  gfx::IndexBuffer* indices = resources->ribbonIndices;
  if (strip == nullptr || indices == nullptr) return;
  QuadPoint top[kLanceSegments];
  QuadPoint bottom[kLanceSegments];
  StripPoints(top, bottom);
  const int n = std::min(GrownSegments(), kLanceSegments - 1);
  void* data = nullptr;
  if (strip->Lock(0, kStripVertices * kStride, &data, gfx::LockNone) != gfx::Result::Ok || data == nullptr) return;
  auto* v = static_cast<gfx::ScreenVertex*>(data);
  // The strip is filled in screen coordinates, so the screen shake is added by hand.
  const float sx = static_cast<float>(ShakeOffsetX);
  const float sy = static_cast<float>(ShakeOffsetY);
  // The columns still inside the portal collapse onto the last one out.
  const QuadPoint collapsed = bottom[n];
  // All 42 vertices are written whatever has grown. With n = 3, columns 4 to 20 share one point
  // and their triangles have no area, so the draw call keeps a fixed count.
  for (int i = 0; i < kLanceSegments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(kLanceSegments);
    const QuadPoint& t = i <= n ? top[i] : collapsed;
    const QuadPoint& b = i <= n ? bottom[i] : collapsed;
    v[2 * i] = {t.x + sx, t.y + sy, 0.0f, 1.0f, kWhite, u, 0.0f};
    v[2 * i + 1] = {b.x + sx, b.y + sy, 0.0f, 1.0f, kWhite, u, 1.0f};
  }
  strip->Unlock();
  device->SetTexture(0, LanceEffectTextures[0]);
  device->SetStreamSource(0, strip, 0, kStride);
  device->SetFVF(gfx::kScreenVertexFvf);
  device->SetIndices(indices);
  device->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 0, kStripVertices, 0, kStripTriangles);
}
