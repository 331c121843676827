/*
 * Runs the anchors' own rules and draws them. Step hands each anchor to the rule for its kind,
 * which tests its position against a box and then keeps it, sends it back in or frees its record.
 * The anchors act on one another through AnchorList: one anchor's step can move the whole group
 * into phase 2 or doom it, and ReleaseBullets carries the effect on to the bullets and the third
 * boss. Draw also changes state, as it stores the heading and advances the glow.
 */
#include "enemy/anchor.h"

#include <cmath>

#include "assets/texture_slots.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "enemy/pattern_bullets.h"
#include "math/colour.h"
#include "math/geometry.h"
#include "platform/gfx.h"
#include "player/player_record.h"
#include "render/quad_draw.h"
#include "render/shared_quad.h"
#include "save/environment_file.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr float kDegreesPerRadian = 57.2957763671875f;
constexpr float kDrawHalf = 32.0f;
constexpr float kHitHalf = 15.0f;
constexpr int kAnchorType = 7;
constexpr int kReleasePhase = 2;
// No entry may exceed kAnchorReentrySlots, or the slot worked out in StepKindOne turns negative
// and that re-entry point is not kept.
constexpr int kReentries[4] = {1, 2, 2, 3};
// Spent kind-1 anchors that run the release, by Difficulty.
constexpr int kSpentForRelease[4] = {1, 1, 3, 5};
constexpr int16_t kReleasedArsMagnaDefence = 100;
constexpr int16_t kReleasedFarDefence = 95;
constexpr int16_t kReleasedNearDefence = 50;
constexpr float kGlowPulseEnd = 15.0f;
constexpr float kGlowStep = 0.01f;
constexpr float kGlowRestart = 0.5f;
constexpr int kGlowStrips = 2;

// Kind 0 leaves for good past this box in phase 0; kind 1 re-enters past the wider one.
bool OutsideNarrow(float x, float y) { return x >= 671.0f || x <= -32.0f || y >= 511.0f || y <= -32.0f; }
// Re-entry places an anchor 32 units beyond an edge, for example at x 671. That is still inside
// this box, while the narrow one would count it as outside at once.
bool OutsideWide(float x, float y) { return x >= 689.0f || x <= -50.0f || y >= 529.0f || y <= -50.0f; }

// The next task is read after the visit, so a visitor must not remove or free the anchor it is
// given.
template <typename Visit>
void ForEachAnchor(Visit visit) {
  if (AnchorList == nullptr) return;
  for (Task* task = AnchorList->First(); task != nullptr; task = AnchorList->After(task)) {
    visit(*static_cast<Anchor*>(task));
  }
}
}  // namespace

// The heroine's quarter of the screen leaves two candidate edges, and the nearer wins. At (600,
// 300) the right edge is 40 away and the bottom 180, so with half sizes of 32 the anchor enters at
// (671, 300).
QuadPoint AnchorReentryPoint(float px, float py, float halfWidth, float halfHeight) {
  const QuadPoint right{639.0f + halfWidth, py};
  const QuadPoint left{0.0f - halfWidth, py};
  const QuadPoint bottom{px, 479.0f + halfHeight};
  const QuadPoint top{px, 0.0f - halfHeight};
  // A tie between the two distances enters through the top or bottom edge.
  if (px >= 320.0f && py >= 240.0f) return 480.0f - py > 640.0f - px ? right : bottom;
  if (px >= 320.0f) return py > 640.0f - px ? right : top;
  if (py >= 240.0f) return px < 480.0f - py ? left : bottom;
  return px < py ? left : top;
}

int AnchorReentries(int difficulty) { return kReentries[difficulty >= 1 && difficulty <= 4 ? difficulty - 1 : 0]; }

void Anchor::ReleaseBullets() {
  if (EBulletTypeEList != nullptr) {
    for (Task* task = EBulletTypeEList->First(); task != nullptr; task = EBulletTypeEList->After(task)) {
      auto* bullet = static_cast<EnemyBullet*>(task);
      // The second stage's change frame becomes the bullet's present age, or 1 for a bullet of age
      // 0, so 0 is not stored here.
      bullet->stages[1].changeFrame = bullet->age != 0 ? bullet->age : 1;
    }
  }
  if (ThirdBossList != nullptr && !ThirdBossList->Empty()) {
    auto* boss = static_cast<ThirdBoss*>(ThirdBossList->First());
    RestartThirdBossAnimation(boss);
    if (boss->record != nullptr) boss->Slot(0).shotsLeft = 0;
  }
}

Anchor::Anchor(int anchorKind, Enemy* anchorRecord, float offset, int fan)
    : EnemyTask(AnchorList, anchorRecord, offset), kind(anchorKind), fanIndex(fan) {
  drawHalfWidth = drawHalfHeight = kDrawHalf;
  hitHalfWidth = hitHalfHeight = kHitHalf;
  classMode = 1;
  spriteRadius = 0.0f;
  if (record == nullptr) return;
  // The first leg follows the template's own aim; the re-entries aim at the heroine.
  if (kind == 1) {
    record->phases[0].targetMode = 2;
    reentriesLeft = AnchorReentries(Difficulty);
  }
  // Both kinds store the same type here, so only the kind field tells them apart afterwards.
  record->type = kAnchorType;
}

int Anchor::Remove() {
  // Once inUse is cleared the record can be handed out again, so the caller must drop the anchor
  // when it gets the 0.
  if (record != nullptr) record->inUse = 0;
  return 0;
}

int Anchor::Step() {
  if (record == nullptr) return 1;
  if (kind == 0) return StepKindZero();
  if (kind == 1) return StepKindOne();
  return 1;
}

int Anchor::StepKindZero() {
  if (phase == 0) return OutsideNarrow(x, y) ? Remove() : 1;
  // The released flag belongs to one anchor. Other kind-0 anchors pulled into phase 2 below
  // therefore run this block once at their own step, which gives their records the new defences
  // but also resets every anchor's start point and phase clock again.
  if (phase != kReleasePhase || released != 0) return 1;
  // Every anchor stops where it is and starts phase 2 from there, without
  // the phase change's snapshot or a new aim.
  ForEachAnchor([](Anchor& anchor) {
    anchor.phase = kReleasePhase;
    if (anchor.record != nullptr) {
      anchor.record->startX = anchor.x;
      anchor.record->startY = anchor.y;
    }
    anchor.phaseFrame = 1;
    anchor.phaseTime = 1.0f;
  });
  ReleaseBullets();
  released = 1;
  record->arsMagnaDefence = kReleasedArsMagnaDefence;
  record->normalFarDefence = kReleasedFarDefence;
  record->normalNearDefence = kReleasedNearDefence;
  return 1;
}

int Anchor::StepKindOne() {
  // Even a doomed anchor stays while it is inside the box.
  if (!OutsideWide(x, y)) return 1;
  if (reentriesLeft > 0) {
    const QuadPoint& heroine = *ThePlayer.position;
    const QuadPoint at = AnchorReentryPoint(heroine.x, heroine.y, drawHalfWidth, drawHalfHeight);
    // The slots fill toward the end: with 3 re-entries they are 0, 1 and 2, with a single one only
    // slot 2. The counter is lowered last because this line needs its old value.
    const int slot = kAnchorReentrySlots - reentriesLeft;
    if (slot >= 0 && slot < kAnchorReentrySlots) reentryPoints[slot] = at;
    // Fan indices 0, 1 and 2 give offsets of 0, 20 and 40 degrees. Offset, position and start
    // point are all set before Aim runs.
    angleOffset = static_cast<float>(fanIndex * 20);
    x = at.x;
    y = at.y;
    record->startX = at.x;
    record->startY = at.y;
    phaseFrame = 1;
    phaseTime = 1.0f;
    Aim();
    reentriesLeft -= 1;
    return 1;
  }
  // A spent anchor stays in the list off screen until it is doomed, which lets the count below
  // build up. This one is marked first so that it counts itself.
  finished = 1;
  int spent = 0;
  ForEachAnchor([&spent](const Anchor& anchor) { spent += anchor.finished != 0 ? 1 : 0; });
  // The match is exact: at Difficulty 3 the release runs while three anchors are spent, not at two
  // or four.
  if (Difficulty >= 1 && Difficulty <= 4 && spent == kSpentForRelease[Difficulty - 1]) {
    ReleaseBullets();
    // This dooms the current anchor too, so it is removed in this same step. Other kind-1 anchors
    // go once they are outside the box with no re-entries left.
    ForEachAnchor([](Anchor& anchor) { anchor.doomed = 1; });
  }
  return doomed != 0 ? Remove() : 1;
}

void Anchor::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (record == nullptr || SharedQuad == nullptr) return;
  const uint32_t colour = static_cast<uint32_t>(record->colour);
  gfx::Texture* picture = BossBulletTextures[0];
  if (phase != kReleasePhase) {
    // Turned along its last move; standing still it is not drawn.
    const float dx = x - trail[0][0];
    const float dy = y - trail[0][1];
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d == 0.0f) return;
    const float ux = dx / d;
    const float uy = dy / d;
    // The clamp keeps rounding from pushing acos out of its domain. Since acos covers only 0 to
    // 180 degrees, the sign of uy picks the half: a move straight down gives 900 tenths, straight
    // up 2700.
    const float a = std::acos(std::fmax(-1.0f, std::fmin(1.0f, ux))) * kDegreesPerRadian;
    heading = uy > 0.0f ? std::trunc(a * 10.0f) : std::trunc((360.0f - a) * 10.0f);
    SquareCornersAt(x, y, SharedQuad, heading, 0.0f, drawHalfWidth);
    DrawQuad(device, quadBuffer, picture, SharedQuad, colour, 1);
    return;
  }
  // Held in phase 2 it glows, drawn with its last heading (unturned while paused).
  if (EffectLevel < 2) {
    // The pulse and the colours advance with each call of Draw, not with Step.
    glowPulse += 1.0f;
    if (glowPulse >= kGlowPulseEnd) glowPulse = 0.0f;
    glowRed += kGlowStep;
    glowGreen += kGlowStep;
    glowBlue += kGlowStep;
    glowAlpha += kGlowStep;
    // The four fractions move in step, so testing alpha is enough; they climb from 0.5 toward 1 in
    // about 50 draws.
    if (glowAlpha >= 1.0f) glowRed = glowGreen = glowBlue = glowAlpha = kGlowRestart;
    SquareCornersAt(x, y, SharedQuad, 0.0f, heading, drawHalfWidth + glowPulse);
    SetDestBlend(device, gfx::BlendOne);
    const uint32_t glow = ArgbFromFractions(glowRed, glowGreen, glowBlue, glowAlpha);
    DrawQuadWithBuffer(device, quadBuffer, picture, SharedQuad, glow, 1, kGlowStrips);
    // The additive blend must be undone here, or the plain sprite drawn next would be added to the
    // glow instead of covering it.
    SetDestBlend(device, gfx::BlendInvSrcAlpha);
  }
  SquareCornersAt(x, y, SharedQuad, 0.0f, heading, drawHalfWidth);
  DrawQuad(device, quadBuffer, picture, SharedQuad, colour, 1);
}
