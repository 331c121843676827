// Item motion, the point item's rank cross-fade and the item draws.
#include "stage/items.h"

#include <algorithm>
#include <cmath>

#include "assets/texture_slots.h"
#include "math/colour.h"
#include "math/random.h"
#include "player/player_record.h"
#include "render/quad_draw.h"
#include "save/environment_file.h"
#include "stage/run_counters.h"
#include "stage/stage_state.h"

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kReaimFrames = 20;
constexpr float kHomingSpeed = 8.0f;
constexpr float kSinkSpeed = 0.5f;
constexpr float kLargeHalf = 20.0f;
constexpr float kSmallHalf = 10.0f;
constexpr float kSizeStep = 0.1f;
// A full fade takes about 100 steps, as does kSizeStep between half sizes 10 and 20, so fade and
// resize finish together.
constexpr float kFadeStep = 0.01f;

// (dx, dy) scaled to length 1; false (and nothing changed) for a zero vector.
bool Normalise(float dx, float dy, float& outX, float& outY) {
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length == 0.0f) return false;
  outX = dx / length;
  outY = dy / length;
  return true;
}

platform::gfx::Texture* PointPicture(int rank) { return PointItemTextures[std::clamp(rank, 0, 3)]; }
}  // namespace

Item::Item(TaskList* owner, float x, float y, float value, float halfWidth, float halfHeight, int homing, int fallIn)
    : Move(owner, x, y), homing(homing), value(value), halfWidth(halfWidth), halfHeight(halfHeight) {
  fallingIn = fallIn;
  if (fallingIn != 0) {
    // Only the card items fall in, and they only show a gain already counted:
    // their course is show, so a replay plays alike whatever cards it meets.
    const uint32_t height = EffectRandom.Next();
    this->value = static_cast<float>(height % 100u + 100u);
  } else if (homing == 0) {
    // Separate statements fix the order of the draws, which a replay depends on: two signs, then
    // two distances.
    const uint32_t a = GameRandom.Next();
    const uint32_t b = GameRandom.Next();
    const uint32_t c = GameRandom.Next();
    const uint32_t e = GameRandom.Next();
    float aimX = static_cast<float>(c % 100u);
    float aimY = static_cast<float>(e % 100u);
    if ((a & 1u) != 0) aimX = -aimX;
    if ((b & 1u) != 0) aimY = -aimY;
    // At x 630 with an offset of 50 the aim is cut to 639; this bends the direction but not the
    // speed drawn below.
    aimX = std::clamp(x + aimX, 0.0f, 639.0f);
    aimY = std::clamp(y + aimY, 0.0f, 479.0f);
    // The result can be ignored: if the aim falls on the item itself, the direction stays zero and
    // the item waits in place until its speed runs out.
    Normalise(aimX - x, aimY - y, directionX, directionY);
    const uint32_t m = GameRandom.Next();
    settled = 0;
    speed = static_cast<float>((m & 7u) + 3u);
  }
  RebuildQuad();
}

void Item::RebuildQuad() { SetCentredCorners(quad.Get(), x, y, halfWidth, halfHeight); }

int Item::Update() {
  // A homing item, or one that has fallen in, homes only once settled: until
  // then it runs out the scatter motion along the direction it holds (none,
  // unless it scattered), which is a short pause.
  if (fallingIn != 0) {
    if (ClockStep == 1) {
      y += speed;
      if (y > value) {
        homing = 1;
        reaimCounter = kReaimFrames;
        fallingIn = 0;
      }
    }
  } else if (homing != 0 && settled != 0) {
    // The aiming update does not advance the counter, so with ClockStep 1 the aims come 21 updates
    // apart.
    if (reaimCounter == kReaimFrames) {
      const QuadPoint& target = *ThePlayer.hitCentre;
      // Exactly on the target there is no direction to take; (1, 1) moves the item 8 px on both
      // axes until the next aim.
      if (!Normalise(target.x - x, target.y - y, directionX, directionY)) {
        directionX = 1.0f;
        directionY = 1.0f;
      }
      reaimCounter = 0;
    } else {
      reaimCounter += ClockStep;
    }
    if (ClockStep == 1) {
      x += directionX * kHomingSpeed;
      y += directionY * kHomingSpeed;
    }
  } else if (ClockStep == 1) {
    if (settled != 0) {
      y += kSinkSpeed;
    } else {
      x += directionX * speed;
      y += directionY * speed;
      // Speed falls after each move: a start of 3 travels 3 + 2 + 1 + 0 = 6 px in four steps, a
      // start of 10 travels 55 px in eleven.
      speed -= 1.0f;
      if (speed < 0.0f) settled = 1;
    }
  }
  RebuildQuad();
  // There is no upper limit, since an item above the screen can still fall or sink into view.
  if (x >= kItemRightEdge || x <= kItemLeftEdge || y >= kItemBottomEdge) return 0;
  return 1;
}

void Item::DrawPicture(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                       platform::gfx::Texture* texture, uint32_t argb) const {
  DrawQuad(device, quadBuffer, texture, &quad.quad, argb, 1);
}

ItemPoint::ItemPoint(float x, float y, uint32_t value, float halfSize, int homing)
    : Item(ItemPointList, x, y, static_cast<float>(value), halfSize, halfSize, homing, 0) {
  // Tagging with the current rank keeps a new item from starting a fade on its first step.
  rankTag = ComboRank;
  changing = 0;
}

ItemPoint* InitItemPoint(int homing, uint32_t value, float x, float y, float halfSize) {
  return new ItemPoint(x, y, value, halfSize, homing);
}

void ItemPoint::StepRankFade() {
  // rankTag is left alone here, so a rank change made at this level starts its fade only if the
  // level changes later.
  if (EffectLevel == 2) return;
  if (ComboRank != rankTag) {
    oldColour[0] = oldColour[1] = oldColour[2] = oldColour[3] = 1.0f;
    newColour[0] = newColour[1] = newColour[2] = 1.0f;
    newColour[3] = 0.0f;
    // Must be read before rankTag is overwritten. A change during a fade restarts it from the rank
    // it was heading to, while the size carries on from where it stands.
    oldRank = rankTag;
    newRank = ComboRank;
    rankTag = ComboRank;
    changing = 1;
  }
  if (changing == 0) return;
  if (newRank >= 2) {
    halfWidth = std::min(halfWidth + kSizeStep, kLargeHalf);
  } else {
    halfWidth = std::max(halfWidth - kSizeStep, kSmallHalf);
  }
  halfHeight = halfWidth;
  RebuildQuad();
  oldColour[3] = std::max(oldColour[3] - kFadeStep, 0.0f);
  newColour[3] = std::min(newColour[3] + kFadeStep, 1.0f);
}

void ItemPoint::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  // Without a fade the live ComboRank picks the picture, so at EffectLevel 2 it switches at once
  // while the size stays put.
  if (EffectLevel == 2 || changing == 0) {
    DrawPicture(device, quadBuffer, PointPicture(ComboRank), kWhite);
    return;
  }
  DrawPicture(device, quadBuffer, PointPicture(oldRank),
              ArgbFromFractions(oldColour[0], oldColour[1], oldColour[2], oldColour[3]));
  DrawPicture(device, quadBuffer, PointPicture(newRank),
              ArgbFromFractions(newColour[0], newColour[1], newColour[2], newColour[3]));
}

// Unlike the point item, this class and the three below have one fixed picture, whatever the
// ComboRank or EffectLevel.
void ItemManaOne::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  DrawPicture(device, quadBuffer, ManaOneTexture, kWhite);
}

void ItemManaTen::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  DrawPicture(device, quadBuffer, ManaTenTexture, kWhite);
}

void ItemArcanaPiece::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  DrawPicture(device, quadBuffer, ArcanaPieceTexture, kWhite);
}

void ItemArcana::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  DrawPicture(device, quadBuffer, ArcanaItemTexture, kWhite);
}
