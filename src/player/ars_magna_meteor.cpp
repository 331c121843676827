// Lapis's correct Ars Magna: the meteors and the rings they leave.
#include "app/scene.h"
#include "assets/texture_slots.h"
#include "math/colour.h"
#include "platform/gfx.h"
#include "player/ars_magna.h"
#include "player/player_quads.h"
#include "player/player_sounds.h"
#include "stage/ars_magna_state.h"
#include "stage/stage_state.h"

namespace {
constexpr float kMeteorHalf = 128.0f;
constexpr int kBlastFrames = 70;
constexpr int kLastFlightPicture = 14;
constexpr int kRingEvery = 5;
constexpr float kRingSize = 25.6f;
constexpr int kMeteorShake = 20;
constexpr int kExplosionChannel = 21;
constexpr int kRingLife = 20;

uint32_t Argb(const float (&c)[4]) { return ArgbFromFractions(c[0], c[1], c[2], c[3]); }
}  // namespace

// The flight length divides the path, so it must not be 0. A path 300 wide flown in 20 frames
// moves 15 a frame.
ArsMagnaMeteor::ArsMagnaMeteor(float x0, float y0, float x1, float y1, int flight)
    : Move(ArsMagnaMeteorList, x0, y0), flightFrames(flight), targetX(x1), targetY(y1) {
  SetCentredCorners(quad.Get(), x, y, kMeteorHalf, kMeteorHalf);
  const float frames = static_cast<float>(flight);
  stepX = (x1 - x0) / frames;
  stepY = (y1 - y0) / frames;
}

int ArsMagnaMeteor::Update() {
  const int c = frameCount;
  const int f = flightFrames;
  // Frames 0 to f fly, f + 1 to f + 69 play the blast, and f + 70 ends the meteor by returning 0.
  if (c == f + kBlastFrames) return 0;
  if (c > f) {
    imageFrame += 1;
    // Wrapping at 70 keeps the picture index in Draw, imageFrame / 7, between 0 and 9.
    if (imageFrame == kBlastFrames) imageFrame = 0;
    ScreenShake = kMeteorShake;
  } else {
    x += stepX;
    y += stepY;
    SetCentredCorners(quad.Get(), x, y, kMeteorHalf, kMeteorHalf);
    imageFrame += imageStep;
    // The pictures swing back and forth: the step turns round at 14 and at 0, which keeps
    // imageFrame / 5 within the three flight textures.
    if (imageFrame == kLastFlightPicture || imageFrame == 0) imageStep = -imageStep;
    // The ring joins CircleEffectList through its constructor, so no pointer is kept here. A
    // flight of 20 leaves rings on frames 0, 5, 10, 15 and 20.
    if (c % kRingEvery == 0) new CircleEffect(x, y, 1.0f, kRingSize);
  }
  if (c == f) {
    // However many land together, each counts; the damage pass hits once a frame.
    ArsMagnaBlastCount += 1;
    RequestPlayerEffect(kExplosionChannel);
  }
  frameCount += 1;
  return 1;
}

void ArsMagnaMeteor::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  // On the landing frame Update has already raised frameCount to f + 1, so a Draw after it shows
  // the blast.
  if (frameCount <= flightFrames) {
    IssuePlayerQuad(device, quadBuffer, ArsMagnaTexturesB[imageFrame / 5], quad, 0xFFFFFFFFu, 1, 1, false);
    return;
  }
  // The blast runs on from the picture the flight ended on.
  platform::gfx::Texture* blast = ArsMagnaEffectTextures[imageFrame / 7];
  IssuePlayerQuad(device, quadBuffer, blast, quad, 0xFF555555u, 1, 1, false);
  // The same quad is laid a second time as light over the dimmed picture. Additive mode is
  // switched off afterwards so later draws do not inherit it.
  SetAdditive(device, true);
  IssuePlayerQuad(device, quadBuffer, blast, quad, 0xFFFFFFFFu, 1, 1, true);
  SetAdditive(device, false);
}

CircleEffect::CircleEffect(float cx, float cy, float ringKind, float size)
    : Move(CircleEffectList, cx, cy), kind(ringKind), radius(size) {
  SetCentredCorners(quad.Get(), x, y, radius, radius);
}

// Grows and fades for 20 updates and ends on the 21st.
int CircleEffect::Update() {
  if (frameCount == kRingLife) return 0;
  radius += growth;
  SetCentredCorners(quad.Get(), x, y, radius, radius);
  frameCount += 1;
  glowColour[3] -= fadeStep;
  // The base loses half as much alpha as the glow, so the light goes out before the ring beneath
  // it does.
  baseColour[3] -= fadeStep * 0.5f;
  return 1;
}

void CircleEffect::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  IssuePlayerQuad(device, quadBuffer, ArsMagnaTextureC, quad, Argb(baseColour), 1, 1, false);
  SetAdditive(device, true);
  IssuePlayerQuad(device, quadBuffer, ArsMagnaTextureC, quad, Argb(glowColour), 1, 1, true);
  SetAdditive(device, false);
}
