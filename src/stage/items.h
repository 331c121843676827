// The collectables of play: point items, Ars Magna gauge items of 1 and 10,
// and the two Minor Arcana card items. Item owns the motion every class
// shares: a scattering item flies out and slows to a stop, then sinks; a homing
// item re-aims at the heroine every 20 frames; an item falling in drops to a
// random height and then homes. The classes add their list and picture, and
// the point item a picture that follows the Beat rank, cross-faded when the
// rank changes (stepped by StepPointItemSizes, drawn by ItemPoint::Draw).
//
// Construction draws GameRandom (scatter aim and speed, fall-in height), so
// item drops are part of the replayed game sequence.
#pragma once

#include <cstdint>

#include "render/quad.h"
#include "stage/task_lists.h"

namespace platform::gfx {
class Texture;
}

// Items are removed once they reach x 839, x -200 or y 529.
constexpr float kItemRightEdge = 839.0f;
constexpr float kItemLeftEdge = -200.0f;
constexpr float kItemBottomEdge = 529.0f;

// Base of every item; has no list of its own.
class Item : public Move {
 public:
  // Links the item at the tail of `owner` at (x, y) and sets it up: falling in
  // takes its target height 100..199 into `value`; an item neither homing nor
  // falling in aims its scatter at a point within 99 px (kept on the screen)
  // and takes a speed of 3..10.
  Item(TaskList* owner, float x, float y, float value, float halfWidth, float halfHeight, int homing, int fallIn);

  // One frame of motion; 0 once the item has left the field.
  int Update() override;

  // The quad as the box of the half sizes around the position.
  void RebuildQuad();

  QuadStore quad;         // corners of the drawn item; the pickup tests them
  float speed = 10.0f;    // px a frame
  int32_t homing = 0;     // the item flies to the heroine; the pickup also sets it
  float value = 0;        // what the item is worth; the target y while falling in
  int32_t reaimCounter = 20;
  float directionX = 0;   // unit vector of the motion
  float directionY = 0;
  int32_t settled = 0;    // the scatter motion has ended
  float halfWidth = 0;
  float halfHeight = 0;
  int32_t fallingIn = 0;  // falls from above to the target height in `value`

 protected:
  // The item's picture, upright, in `argb`.
  void DrawPicture(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                   platform::gfx::Texture* texture, uint32_t argb) const;
};

class ItemPoint : public Item {
 public:
  LUME_POOLED_IN(ItemPointList)
  // A point item worth `value`, square of half size `halfSize`, tagged with the current ComboRank.
  ItemPoint(float x = 0, float y = 0, uint32_t value = 10, float halfSize = 10.0f, int homing = 0);
  // Shows the picture of its rank, or the cross-fade of a rank change; reads only.
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  // The draw's state: a rank change starts a cross-fade that also grows the
  // item (ranks 2 and 3) or shrinks it (0 and 1). Once a draw's worth.
  void StepRankFade();

  float oldColour[4] = {};  // red, green, blue, alpha of the old rank's picture
  float newColour[4] = {};  // the same of the new rank's
  int32_t changing = 0;     // a rank change is showing; stays set once raised
  int32_t oldRank = 0;
  int32_t newRank = 0;
  int32_t rankTag = 0;      // the ComboRank the picture shows
};

// The one way the game makes a point item (the kill and cancel rules and the
// bullet erasure); null when the pool has no slot.
ItemPoint* InitItemPoint(int homing, uint32_t value, float x, float y, float halfSize);

class ItemManaOne : public Item {
 public:
  LUME_POOLED_IN(ItemManaOneList)
  ItemManaOne(float x = 0, float y = 0, float value = 1.0f, float halfWidth = 16.0f, float halfHeight = 16.0f,
              int homing = 0, int fallIn = 0)
      : Item(ItemManaOneList, x, y, value, halfWidth, halfHeight, homing, fallIn) {}
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
};

class ItemManaTen : public Item {
 public:
  LUME_POOLED_IN(ItemManaTenList)
  ItemManaTen(float x = 0, float y = 0, float value = 10.0f, float halfWidth = 16.0f, float halfHeight = 16.0f,
              int homing = 0, int fallIn = 0)
      : Item(ItemManaTenList, x, y, value, halfWidth, halfHeight, homing, fallIn) {}
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
};

// Card items are tokens: AddArcanaPoints counted the points when it made them.
class ItemArcanaPiece : public Item {
 public:
  LUME_POOLED_IN(ItemArcanaPieceList)
  ItemArcanaPiece(float x = 0, float y = 0, float value = 1.0f, float halfWidth = 16.0f, float halfHeight = 16.0f,
                  int homing = 0, int fallIn = 0)
      : Item(ItemArcanaPieceList, x, y, value, halfWidth, halfHeight, homing, fallIn) {}
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
};

class ItemArcana : public Item {
 public:
  LUME_POOLED_IN(ItemArcanaList)
  ItemArcana(float x = 0, float y = 0, float value = 1.0f, float halfWidth = 16.0f, float halfHeight = 16.0f,
             int homing = 0, int fallIn = 0)
      : Item(ItemArcanaList, x, y, value, halfWidth, halfHeight, homing, fallIn) {}
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
};
