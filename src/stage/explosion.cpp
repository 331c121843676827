/*
 * Runs and draws blasts, boss-defeat sparks and rings, hit sparks and flames, and packs float
 * colours for them and the other effects. Blasts and hit sparks work as chains: an object waits
 * out a random delay, then creates one successor beside itself with one generation fewer, until
 * none are left. The delays are shorter than the lives, so a parent is still there when its turn
 * to breed comes. Draws that switch to additive blending set the normal destination blend again
 * before they return.
 */
#include "stage/explosion.h"

#include <algorithm>
#include <cmath>

#include "assets/texture_slots.h"
#include "math/geometry.h"
#include "math/random.h"
#include "overlay/overlay_state.h"
#include "platform/gfx.h"
#include "render/quad_draw.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr int kBlastFrames = 16;
constexpr int kBlastFramesPerPicture = 8;
constexpr int kSparkFrames = 13;
constexpr int kSparkFramesPerPicture = 2;
constexpr int kSparkPasses = 3;
constexpr float kSparkSpin = 70.0f;  // 7 degrees a frame
constexpr int kRingLife = 50;
constexpr float kRingSpeed = 5.0f;
constexpr float kFlameHalf = 32.0f;
constexpr float kFlameAlpha = 0.8f;
constexpr int kFlameFrames = 80;

// -1 on an odd draw, else 1.
float SignOf(uint32_t draw) { return (draw & 1u) != 0 ? -1.0f : 1.0f; }

// The flame's corners: its top edge below its bottom one, so the picture stands on its head.
void SetFlameCorners(QuadCorners* quad, float x, float y) {
  *quad->corners[0] = {x - kFlameHalf, y + kFlameHalf};
  *quad->corners[1] = {x + kFlameHalf, y + kFlameHalf};
  *quad->corners[2] = {x + kFlameHalf, y - kFlameHalf};
  *quad->corners[3] = {x - kFlameHalf, y - kFlameHalf};
}
}  // namespace

uint32_t EffectColour(float alpha, float red, float green, float blue) {
  auto channel = [](float c) -> uint32_t {
    if (c > 1.0f) return 255u;
    if (!(c > 0.0f)) return 0u;  // 0 or below (and not-a-number)
    // Adding 0.5 before the cut rounds to the nearest step: 0.5 gives 128, 0.8 gives 204.
    return static_cast<uint32_t>(c * 255.0f + 0.5f);
  };
  return channel(alpha) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
}

// ---- Explosion ----

Explosion::Explosion(const QuadCorners* area, int generations, int kind, MersenneTwister& generator)
    : Move(ExplosionList, area->corners[1]->x, area->corners[1]->y), kind(kind), random(&generator) {
  const float left = area->corners[0]->x;
  const float top = area->corners[0]->y;
  const float right = area->corners[1]->x;
  const float bottom = area->corners[2]->y;
  SetRectCorners(quad.Get(), left, top, right, bottom);
  switch (kind) {
    case 0:
      // The count includes this blast: 3 leaves 2 here, the child is given 2 and keeps 1, and the
      // grandchild keeps 0 and breeds nothing, three blasts in all.
      this->generations = generations - 1;
      // A delay of 0..9 runs out well inside the 16-frame life.
      childDelay = static_cast<int32_t>(random->Next() % 10);
      size = std::max(right - left, 1.0f);
      break;
    case 1: {
      // The signs, reaches and speed come from the given generator, five draws whose number and
      // order are part of its sequence. x and y are already the top-right corner, so dx and dy are
      // just the signed reaches: 210 and 280 give distance 350 and direction (0.6, 0.8).
      const float sx = SignOf(random->Next());
      const float sy = SignOf(random->Next());
      const float reachX = static_cast<float>(random->Next() % 200 + 200);
      const float reachY = static_cast<float>(random->Next() % 200 + 200);
      const float dx = right + reachX * sx - x;
      const float dy = top + reachY * sy - y;
      const float distance = std::sqrt(dx * dx + dy * dy);
      if (distance != 0.0f) {
        directionX = dx / distance;
        directionY = dy / distance;
      }
      speed = static_cast<float>(random->Next() % 3 + 3);
      // Life and size are looks and draw EffectRandom whichever generator was given. The life is
      // 30..39 frames, the half size 48 to 91.2.
      frame = static_cast<int32_t>(EffectRandom.Next() % 10 + 30);
      childDelay = frame;
      size = (static_cast<float>(EffectRandom.Next() % 10) * 0.1f + 1.0f) * 48.0f;
      break;
    }
    case 2:
    case 3:
      speed = kRingSpeed;
      frame = kRingLife;
      childDelay = kRingLife;
      size = 0.0f;
      break;
    default:
      break;
  }
}

bool Explosion::DrawsGameRandom() const { return random == &GameRandom; }

int Explosion::Update() {
  switch (kind) {
    case 0: {
      frame += ClockStep;
      if (frame >= kBlastFrames) return 0;
      if (childDelay == 0 && generations > 0) {
        // The child is shifted by less than a quarter of the blast's width, so a width of 64 gives
        // a range of 16. The minimum of 1 keeps the range from being 0.
        const uint32_t r = static_cast<uint32_t>(std::max(static_cast<int>(size) / 4, 1));
        const auto [dx, dy] = DrawSignedOffset(EffectRandom, r);
        QuadStore area = quad;
        for (QuadPoint& p : area.points) {
          p.x += dx;
          p.y += dy;
        }
        new Explosion(area.Get(), generations, 0, *random);
      }
      childDelay -= ClockStep;
      return 1;
    }
    case 1: {
      frame -= ClockStep;
      if (frame <= 0) return 0;
      x += directionX * speed;
      y += directionY * speed;
      // With a life of 30 the spark loses a thirtieth of its remaining size at each update, so it
      // shrinks ever more slowly and never to 0, while alpha falls by an even 1/30 and is about
      // 1/30 at the last picture.
      size -= size / static_cast<float>(childDelay);
      RotateSquareCorners(&angle, x, y, quad.Get(), kSparkSpin, size);
      alpha -= 1.0f / static_cast<float>(childDelay);
      return 1;
    }
    case 2:
    case 3:
      frame -= ClockStep;
      if (frame <= 0) return 0;
      // With clock steps of 1 a ring is shown for 49 updates, growing to a half size of 245 while
      // alpha falls to 0.02.
      alpha -= 1.0f / static_cast<float>(childDelay);
      size += speed;
      SetRectCorners(quad.Get(), x - size, y - size, x + size, y + size);
      return 1;
    default:
      return 1;
  }
}

void Explosion::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const uint32_t colour = EffectColour(alpha, red, green, blue);
  switch (kind) {
    case 0:
      DrawQuad(device, quadBuffer, SmallExplosionTextures[frame / kBlastFramesPerPicture], quad.Get(), 0xFFFFFFFFu,
               1);
      break;
    case 1: DrawQuad(device, quadBuffer, AfterBossEffectTextures[1], quad.Get(), colour, 0); break;
    case 2: DrawQuad(device, quadBuffer, AfterBossEffectTextures[0], quad.Get(), colour, 0); break;
    case 3:
      DrawQuad(device, quadBuffer, AfterBossEffectTextures[2], quad.Get(), colour, 0);
      SetDestBlend(device, gfx::BlendOne);
      DrawQuadWithBuffer(device, quadBuffer, AfterBossEffectTextures[2], quad.Get(), colour, 0, 2);
      SetDestBlend(device, gfx::BlendInvSrcAlpha);
      break;
    default:
      break;
  }
}

// ---- HitEffect ----

HitEffect::HitEffect(float x, float y, int generations, int facing, float spread, int kind)
    : Move(HitEffectList, x, y), generations(generations - 1), facing(facing), spread(spread), kind(kind) {
  childDelay = static_cast<int32_t>(EffectRandom.Next() % 5);
  // Later sparks of a chain are larger and fainter: with 4 generations left the half size is 16
  // and level 0.5, with 0 left they are 32 and 0.
  halfSize = this->generations < 0 ? 16.0f : 16.0f + 4.0f * static_cast<float>(4 - this->generations);
  const float level = static_cast<float>(this->generations) * 0.125f;
  switch (kind) {
    case 0: red = 0.8f, green = 0.8f, blue = 0.2f, alpha = level + 0.5f; break;
    case 1: red = 0.3f, green = 0.3f, blue = 0.8f, alpha = level + 0.5f; break;
    case 2: red = 1.0f, green = 0.0f, blue = 0.0f, alpha = level + 0.8f; break;
    case 3: red = 0.8f, green = 0.0f, blue = 0.3f, alpha = level + 0.8f; break;
    default: break;
  }
  // The jitter goes into the quad alone; x and y stay put, and children are placed from those.
  float jx = static_cast<float>(EffectRandom.Next() % 20);
  if (facing == 0) jx = -jx;
  const float jy = static_cast<float>(EffectRandom.Next() % 10);
  SetRectCorners(quad.Get(), x + jx - halfSize, y + jy - halfSize, x + jx + halfSize, y + jy + halfSize);
}

int HitEffect::Update() {
  if (kind >= 0 && kind <= 3 && childDelay == 0 && generations > 0) {
    const int v = static_cast<int>(spread);
    // A spread too small to give the offsets a range breeds nothing.
    const int across = kind <= 1 ? v / 4 : v / 5;
    if (across > 0) {
      float dx = 0.0f;
      float dy = 0.0f;
      if (kind <= 1) {
        // Kinds 0 and 1 throw the child the way the spark faces: a spread of 40 gives 8..17 px
        // sideways and up to 9 px up or down. Kinds 2 and 3 scatter to any side.
        dx = static_cast<float>(static_cast<int>(EffectRandom.Next() % 10) + v / 5);
        if (facing == 0) dx = -dx;
        dy = static_cast<float>(EffectRandom.Next() % static_cast<uint32_t>(across));
        dy *= SignOf(EffectRandom.Next());
      } else {
        const SignedOffset offset = DrawSignedOffset(EffectRandom, static_cast<uint32_t>(across));
        dx = offset.dx;
        dy = offset.dy;
      }
      new HitEffect(std::trunc(x + dx), std::trunc(y + dy), generations, facing, spread, kind);
    }
  }
  childDelay -= ClockStep;
  frame += ClockStep;
  return frame >= kSparkFrames ? 0 : 1;
}

void HitEffect::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  SetDestBlend(device, gfx::BlendOne);
  DrawQuadWithBuffer(device, quadBuffer, EnemyHitTextures[frame / kSparkFramesPerPicture], quad.Get(),
                     EffectColour(alpha, red, green, blue), 1, kSparkPasses);
  SetDestBlend(device, gfx::BlendInvSrcAlpha);
}

// ---- FireEffect ----

FireEffect::FireEffect(float x, float y, int kind) : Move(FireEffectList, x, y), kind(kind) {
  SetFlameCorners(quad.Get(), x, y);
  switch (kind) {
    case 0: red = 1.0f, green = 1.0f, blue = 1.0f; break;
    case 1: red = 0.0f, green = 0.5f, blue = 0.0f; break;
    case 2: red = 0.6f, green = 0.4f, blue = 0.0f; break;
    case 3: red = 0.8f, green = 0.1f, blue = 0.0f; break;
    default: break;
  }
}

int FireEffect::Update() {
  if (frame == kFlameFrames) return 0;
  frame += ClockStep;
  return 1;
}

void FireEffect::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  const float shown = kFlameAlpha - static_cast<float>(frame) * 0.01f;
  // The combo counter's flames follow the head-up display's slide.
  QuadStore slid;
  // The slide is added to a temporary quad at each draw, so it never accumulates in the flame's
  // own corners.
  const QuadCorners* corners = quad.Get();
  if (kind >= 1 && kind <= 3) {
    SetFlameCorners(slid.Get(), x, y + static_cast<float>(TopHudSlide));
    corners = slid.Get();
  }
  DrawQuad(device, quadBuffer, GeneralFireTexture, corners, EffectColour(shown, red, green, blue), 1);
}
