// The lance of the last boss (bullet class 7): a blade 256 x 128 at size 1
// summoned through a spinning portal. It waits 96 frames with its tip at the
// portal's centre, then slides out point first along its heading, hurting
// along the part that has come out; once wholly out (or after 2000 frames of
// open portal) the portal closes over 16 frames and the lance flies on as a
// turned sprite until it leaves a wide box around the screen. The cross
// attack breaks it into feathers.
//
// Its step keeps everything the hit tests and the draw read: the turned
// sprite and hit rectangle, the tip triangle, the portal, and the outline of
// the part already out, with the body's completion. The draw only draws.
//
// The same lance told in the portal's terms: its sub-state (opening, open,
// closing, closed) is `state`; its emerging / out / removable state is
// `bodyPhase`; its body outline is `bodyPoints`, its head points `tipPoints`,
// the portal's fields the `glow...` ones, its travel `travelled` and its
// heading `angle`.
#pragma once

#include <cstdint>

#include "enemy/enemy_bullet.h"
#include "render/quad.h"

struct RenderResources;

constexpr int kLanceSegments = 21;
constexpr int kLanceWaitFrames = 96;
constexpr int kLanceOpenFrames = 2000;
constexpr int kLanceCloseFrames = 16;

class Lance : public EnemyBullet {
 public:
  LUME_POOLED_IN(LanceList)
  // From the two slots of one emitter, at the first slot's origin; the lance
  // holds its speed back while its portal opens.
  Lance(const BulletSlot& fired, const BulletSlot& changed, float emitterAngle);

  // Stage 0's motion only (no change, split, homing, bounce or removal); the
  // age runs once the portal has opened. Always 1.
  int Update() override;
  // After the list's update: the travel, the turned quads, the portal and the
  // grown body; 0 once the flying lance has left -200..839 x -200..679.
  int Step();
  // The portal (while state is below 3) and the body: the grown strip while
  // emerging, the whole sprite afterwards.
  void DrawBody(platform::gfx::Device* device, RenderResources* resources);

  // Whole segments out of the portal, 0 for a travel below one segment.
  int GrownSegments() const;
  // The strip's 21 column points along the top and bottom edges of the
  // turned sprite, column 0 at the tip.
  void StripPoints(QuadPoint (&top)[kLanceSegments], QuadPoint (&bottom)[kLanceSegments]) const;

  float glowPoints[8] = {};  // the draw's scratch corners of the portal
  float glowRed = 1.0f;
  float glowGreen = 1.0f;
  float glowBlue = 1.0f;
  float glowAlpha = 0.0f;
  float glowAlphaStep = 1.0f;  // the alpha pulses by glowAlphaStep / 80 a frame
  float glowSpin = 0.0f;       // tenths of a degree
  float glowHalfWidth = 0.0f;  // along the path, half the height
  float glowHalfHeight = 0.0f;
  int32_t state = 0;  // 0 appearing, 1 thrusting, 2 portal closing, 3 flying
  float glowCornerAngle = 0.0f;
  float glowHalfDiagonal = 0.0f;
  float glowX = 0.0f;  // the portal's centre: the spawn point
  float glowY = 0.0f;
  int32_t stateFrames = 0;  // steps in the current state
  float angle = 0.0f;       // tenths: the heading plus 1800 (the picture's tip is its left edge)
  float drawHalfDiagonal = 0.0f;
  float hitHalfDiagonal = 0.0f;
  float drawCornerAngle = 0.0f;
  float hitCornerAngle = 0.0f;
  float savedSpeed = 0.0f;
  float savedAcceleration = 0.0f;
  int32_t bodyPhase = 1;  // 1 body growing, 2 body complete, 3 flying free
  float segmentLength = 0.0f;
  float travelled = 0.0f;        // along the heading since the thrust
  QuadPoint bodyPoints[4] = {};  // the grown part: tip edge to the last grown column
  QuadPoint hitPoints[4] = {};   // the turned hit rectangle
  QuadPoint tipPoints[4] = {};   // the tip triangle; the fourth point repeats the third

 private:
  void SetGlowHeight(float height);
  void StepPortal();
  void StepBody();
};

// The one rule by which a lance touches, for the heroine's contact and the
// cross alike: while its body grows, the grown part; once whole, its hit
// rectangle or its tip (a flying lance hurts too). `touches` tests one set of
// four points.
template <typename Touches>
bool LanceTouches(const Lance& lance, Touches touches) {
  if (lance.bodyPhase == 1) return touches(lance.bodyPoints);
  return touches(lance.hitPoints) || touches(lance.tipPoints);
}
