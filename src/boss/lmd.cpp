/*
 * Runs a strike on one point in two halves that share a frame counter: a warning square, then a
 * tall pillar that gains its hit box partway through. Update drives both and, during the strike,
 * may call FireBossVolley, which borrows the first boss's bullet slots, and CallSmallCopy, which
 * puts a new SixthBoss on the point. Draw picks its picture from the same counter.
 */
#include "boss/lmd.h"

#include <algorithm>

#include "assets/texture_slots.h"
#include "boss/boss_base.h"
#include "boss/boss_sounds.h"
#include "boss/sixth_boss.h"
#include "enemy/enemy_record.h"
#include "platform/gfx.h"
#include "render/quad_draw.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr float kMarkerHalf = 96.0f;
constexpr float kPillarHalfHeight = 384.0f;
constexpr int kFramesPerPicture = 6;
constexpr int kPictures = 12;
constexpr uint32_t kGlow = 0x44FFFFFFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kVolleyPhase = 1;
constexpr int kVolleyShots = 1000;
constexpr int16_t kDefaultVolleyCooldown = 100;
constexpr float kPowers[4] = {70.0f, 80.0f, 90.0f, 100.0f};

// The field a strike point must stay on, with 50 px to spare.
bool OffField(const QuadPoint& p) { return p.x < -50.0f || p.x > 690.0f || p.y < -50.0f || p.y > 530.0f; }
}  // namespace

LMD::LMD(float px, float py, int spawn) : Move(LMDList, px, py), strikePoint{px, py}, spawnFlag(spawn) {
  SetCentredCorners(marker.Get(), px, py, kMarkerHalf, kMarkerHalf);
  power = kPowers[std::clamp(Difficulty, 1, 4) - 1];
}

int LMD::Update() {
  if (OffField(strikePoint)) return 0;
  frame += ClockStep;
  // The same count ends both halves: the first time it starts the strike, the second time it
  // removes the task. With the point at y 300, y becomes 54 and the pillar spans -330 to 438.
  if (frame == kStrikeWarningFrames) {
    if (struck != 0) return 0;
    struck = 1;
    frame = 0;
    y -= kStrikeDrop;
    SetRectCorners(marker.Get(), x - kMarkerHalf, y - kPillarHalfHeight, x + kMarkerHalf, y + kPillarHalfHeight);
  }
  // Once, on the step that reaches the frame: a world standing still there
  // (ClockStep 0) does not sound the strike again.
  if (struck != 0 && frame == kStrikeHurtsFrom && ClockStep != 0) {
    // Adding the drop back undoes the raise, so the hit box sits on the marked point and not at
    // the pillar's middle.
    strikePoint = {x, y + kStrikeDrop};
    SetCentredCorners(hitBox.Get(), strikePoint.x, strikePoint.y, kStrikeHitHalf, kStrikeHitHalf);
    RequestBossEffect(StageNumber == 1 ? boss_sound::kStrike : boss_sound::kLaunch);
  }
  if (struck != 0 && frame >= kStrikeHurtsFrom && volleyCooldown == 0) FireBossVolley();
  if (spawnFlag != 0 && struck != 0 && frame == kStrikeCallsCopy) CallSmallCopy();
  if (volleyCooldown > 0) volleyCooldown -= ClockStep;
  return 1;
}

// The flag is cleared first, so a strike tries only once, even if no record is free or the clock
// stands still on that frame. The start is set after Assign so that the template's own does not
// replace it.
void LMD::CallSmallCopy() {
  spawnFlag = 0;
  Enemy* copy = FreePoolRecord();
  const Enemy* source = StageTemplateRecord(11, 509);
  if (copy == nullptr || source == nullptr) return;
  Enemy::Assign(copy, source);
  copy->startX = x;
  copy->startY = y + kStrikeDrop;
  // The copy's constructor marks the record in use; a full list gives it back.
  if (new SixthBoss(copy, kSixthBossCopyForm) == nullptr) copy->inUse = 0;
}

// Only phase is put back at the end; the changed slots are not restored here. Without a first boss
// in bossPhase 2 that has a record, nothing fires and the cooldown stays 0, so the next step tries
// again.
void LMD::FireBossVolley() {
  if (BossList == nullptr || BossList->Empty()) return;
  auto* boss = static_cast<BossBase*>(BossList->First());
  if (boss->bossPhase != 2 || boss->record == nullptr) return;
  // The boss's phase-1 pattern, from the point, as long as strikes come.
  const int kept = boss->phase;
  boss->phase = kVolleyPhase;
  for (int k = 0; k < kBulletSlots; k += 2) {
    BulletSlot& slot = boss->Slot(k);
    // A slot with no shots left stays silent.
    if (slot.shotsLeft != 0) slot.shotsLeft = kVolleyShots;
    slot.fireFrame = boss->phaseFrame;
    slot.originX = strikePoint.x;
    slot.originY = strikePoint.y;
  }
  boss->FireEmitters(false);
  const int16_t interval = boss->Slot(0).volleyInterval;
  // Update lowers the cooldown in the same step, so an interval of 20 gives a volley every 20
  // frames. The default of 100 outlasts the strike, which then fires once.
  volleyCooldown += interval != 0 ? interval : kDefaultVolleyCooldown;
  boss->phase = kept;
}

void LMD::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  // Twelve pictures of six frames fill the 72 frames of either half: frame 71 shows picture 11.
  const int picture = std::clamp(frame / kFramesPerPicture, 0, kPictures - 1);
  gfx::Texture* texture = struck != 0 ? BossPropTexturesA[picture] : BossPropTexturesB[picture];
  const QuadPoint topLeft = marker.points[0];
  const QuadPoint bottomRight = marker.points[2];
  QuadStore glow;
  if (struck != 0) {
    SetRectCorners(glow.Get(), topLeft.x - 4.0f, topLeft.y - 26.0f, bottomRight.x + 4.0f, bottomRight.y + 6.0f);
  } else {
    SetRectCorners(glow.Get(), topLeft.x - 2.0f, topLeft.y - 2.0f, bottomRight.x + 2.0f, bottomRight.y + 2.0f);
  }
  SetDestBlend(device, gfx::BlendOne);
  DrawQuad(device, quadBuffer, texture, glow.Get(), kGlow, 1);
  // Normal blending returns before the marker is drawn over its additive glow, and later drawing
  // finds it restored.
  SetDestBlend(device, gfx::BlendInvSrcAlpha);
  DrawQuad(device, quadBuffer, texture, marker.Get(), kWhite, 1);
}
