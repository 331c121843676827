/*
 * Builds the two halves of a sliding wall and the water surface, and gives the water its effect on
 * the wall and its splashes. Both constructors write type, start position and combat values into
 * the enemy record they are given, which the later draws read for the colour. BreakPartition works
 * on the partition's record alone, by taking its durability to 0. StepSplashes keeps its own clock
 * and draws from EffectRandom, apart from the collision test. An object without a record draws
 * nothing.
 */
#include "boss/partition_water.h"

#include <cstdint>

#include "assets/texture_slots.h"
#include "enemy/enemy_angles.h"
#include "enemy/enemy_draw.h"
#include "math/random.h"
#include "save/environment_file.h"
#include "stage/explosion.h"
#include "stage/stage_state.h"

namespace {
constexpr int16_t kWallDefence = 9999;
constexpr int8_t kPartitionType = 6;
constexpr int8_t kWaterType = 7;
constexpr int32_t kWhite = static_cast<int32_t>(0xFFFFFFFFu);
// At size 1 a half's hit box reaches 160 px to each side, so the halves cover x 0..320 and
// 320..640 and meet at 320.
constexpr float kLeftX = 160.0f;
constexpr float kRightX = 480.0f;
constexpr float kLeftHeading = 180.0f;
constexpr float kRightHeading = 0.0f;
constexpr float kWaterHalfWidth = 350.0f;
constexpr float kWaterHalfHeight = 16.0f;
constexpr float kWaterX = 319.5f;
constexpr float kWaterY = 479.0f - 16.0f * 0.5f;
constexpr float kBreakDepth = 10.0f;  // px a partition must reach into the water
constexpr int kSplashEvery = 2;
constexpr int kSplashReach = 320;
constexpr uint32_t kSplashRise = 16;
}  // namespace

Partition::Partition(Enemy* partitionRecord, int32_t side, int32_t owner, float offset)
    : EnemyTask(PartitionList, partitionRecord, offset), ownerTaskId(owner), partitionSide(side) {
  if (record == nullptr) return;
  const float s = record->size;
  drawHalfWidth = 256.0f * s;
  drawHalfHeight = 32.0f * s;
  hitHalfWidth = 160.0f * s;
  hitHalfHeight = 16.0f * s;
  classMode = 0;
  spriteRadius = 0.0f;
  record->type = kPartitionType;
  const bool left = side == kLeftPartition;
  record->startX = left ? kLeftX : kRightX;
  record->phases[1].targetMode = 1;
  record->phases[1].targetX = left ? kLeftHeading : kRightHeading;
  Aim();
  record->startY = y - record->phases[0].speedLimit * 10.0f;
  record->normalNearDefence = kWallDefence;
  record->normalFarDefence = kWallDefence;
  record->chargeNearDefence = kWallDefence;
  record->chargeFarDefence = kWallDefence;
  record->arsMagnaDefence = kWallDefence;
  record->colour = kWhite;
}

void Partition::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  if (record == nullptr) return;
  EnemyPainter painter(device, quadBuffer);
  // One texture serves both halves; the last argument, where Water::Draw passes its facing, tells
  // them apart.
  painter.Quad(SpecialEnemyTextures[2], drawQuad.Get(), static_cast<uint32_t>(record->colour),
               partitionSide == kLeftPartition ? 1 : 0);
}

// The box sizes are set before the null check, so they hold even for a water without a record.
Water::Water(Enemy* waterRecord, float offset) : EnemyTask(WaterList, waterRecord, offset) {
  drawHalfWidth = kWaterHalfWidth;
  drawHalfHeight = kWaterHalfHeight;
  hitHalfWidth = kWaterHalfWidth;
  hitHalfHeight = kWaterHalfHeight;
  classMode = 0;
  spriteRadius = 0.0f;
  if (record == nullptr) return;
  record->type = kWaterType;
  record->startX = kWaterX;
  record->startY = kWaterY;
  // Gives 60 at difficulty 1 and 90 at difficulty 4.
  record->normalAttack = static_cast<int16_t>(TruncToInt(static_cast<float>(Difficulty) * 10.0f + 50.0f));
  record->colour = kWhite;
}

int Water::BreakPartition(EnemyTask* partition) {
  if (partition == nullptr || partition->record == nullptr) return 1;
  const float px = partition->hitCentre.x;
  const float py = partition->hitCentre.y;
  const bool acrossX =
      px + partition->hitHalfWidth >= x - hitHalfWidth && px - partition->hitHalfWidth <= x + hitHalfWidth;
  // With the water centred at y 471 its box is 455..487, so a partition coming from above breaks
  // once its lower edge reaches 465.
  const bool intoY = py - partition->hitHalfHeight <= y + hitHalfHeight - kBreakDepth &&
                     py + partition->hitHalfHeight >= y - hitHalfHeight + kBreakDepth;
  if (acrossX && intoY) partition->record->durability = 0.0f;
  return 1;
}

void Water::StepSplashes() {
  if (EffectLevel < 0 || EffectLevel > 1) return;
  // The clock is stepped once a pass. With ClockStep 1, level 0 makes two passes and reaches
  // kSplashEvery each frame, while level 1 makes one and needs two frames. A ClockStep of 0 leaves
  // the clock below the limit.
  for (int i = 0; i < 2 - EffectLevel; ++i) {
    splashClock += ClockStep;
    if (splashClock < kSplashEvery) continue;
    // Three separate statements fix the order of the draws, which function arguments would not.
    const uint32_t a = EffectRandom.Next();
    const uint32_t b = EffectRandom.Next();
    const uint32_t c = EffectRandom.Next();
    // Widened to a signed type so that the negation does not wrap. The remainder keeps the sign:
    // 1000 with an odd b gives -1000 % 320 = -40, so dx lies in -319..319.
    int64_t reach = a;
    if ((b & 1u) != 0) reach = -reach;
    const float dx = static_cast<float>(reach % kSplashReach);
    new FireEffect(x + dx, y - static_cast<float>(c % kSplashRise), 0);
    splashClock = 0;
  }
}

void Water::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  if (record == nullptr) return;
  EnemyPainter painter(device, quadBuffer);
  painter.Additive();
  painter.Quad(SpecialEnemyTextures[3], drawQuad.Get(), static_cast<uint32_t>(record->colour), facing);
  painter.Normal();
}
