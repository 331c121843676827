// Veskara's homing sub-shot: its curve, its hits and its ribbon.
#include <algorithm>
#include <cmath>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "enemy/centipede.h"
#include "enemy/enemy_task.h"
#include "math/colour.h"
#include "math/geometry.h"
#include "platform/gfx.h"
#include "player/hit_shapes.h"
#include "player/player_quads.h"
#include "player/player_record.h"
#include "player/player_sounds.h"
#include "player/sub_shot_passes.h"
#include "player/sub_shots.h"
#include "render/render_device.h"
#include "stage/explosion.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
// Flies a shot along a four-point curve, damages the enemies it touches and draws a ribbon behind
// it. The first Update call only builds the curve and sets started, which the hit methods test;
// later calls advance t, recentre the hit quad and push a new pair of edge points into the trail.
// The hit methods differ in the list they walk, the enemies they skip and how they scale damage
// for wide targets. Drawing reads the trail and changes nothing in the shot.
constexpr float kTurnedRadius = 0.5f;
constexpr int kRoundBody = 1;
constexpr float kChargeDamage = 10.0f;
constexpr float kBodySegmentDamage = 10.0f;
constexpr int kLaunchChannel = 4;
constexpr int kRibbonPasses = 3;
constexpr uint32_t kStride = sizeof(gfx::ScreenVertex);

// The shot's kind of damage rule.
enum class Halving : uint8_t { Above50, StageFour };

float Damage(const PSSVeskara& shot, const EnemyTask& enemy, Halving halving) {
  float damage = 0.0f;
  if (InCounterPhase(enemy)) {
    // The counter phase takes the full power with no defence subtracted; the charge phase below
    // takes a flat amount whatever the power.
    damage = shot.power;
  } else if (InChargePhase(enemy)) {
    damage = kChargeDamage;
  } else {
    // The floor keeps a strong defence from healing the enemy: power 8 against defence 12 would
    // give -4, and subtracting that would raise durability.
    damage = std::max(shot.power - static_cast<float>(enemy.record->normalFarDefence), 0.0f);
  }
  // Exactly 50 wide still takes full damage under Above50. StageFour has two bands, the wider
  // tested first: 20 damage becomes 8 at width 80, 10 at width 40 and stays 20 at 39.
  if (halving == Halving::Above50) {
    if (enemy.hitHalfWidth > 50.0f) damage *= 0.5f;
  } else if (enemy.hitHalfWidth >= 75.0f) {
    damage /= 2.5f;
  } else if (enemy.hitHalfWidth >= 40.0f) {
    damage *= 0.5f;
  }
  return damage;
}

bool Touches(const PSSVeskara& shot, const EnemyTask& enemy) {
  if (!QuadOnScreen(enemy.hitQuad)) return false;
  // Turned sprites cannot use the upright box comparison below, so they go to the point test,
  // where 0 means a hit.
  if (enemy.spriteRadius > kTurnedRadius) return TestPointQuadHit(shot.pointX, shot.pointY, shot.hitHalfSize, enemy.hitQuad) == 0;
  const QuadPoint* e = enemy.hitQuad.points;
  const QuadPoint* s = shot.quad.points;
  // Point 0 supplies the left and top edges, point 1 the right and point 3 the bottom. Boxes that
  // merely share an edge count as touching.
  if (!(e[1].x >= s[0].x && e[0].x <= s[1].x && e[3].y >= s[0].y && e[0].y <= s[3].y)) return false;
  if (enemy.classMode != kRoundBody) return true;
  const float dx = shot.pointX - enemy.x;
  const float dy = shot.pointY - enemy.y;
  // The box corners of a round body do not count: with half sizes 30 and 10, an offset of (30, 30)
  // is 42.4 away, over 40, so it misses.
  return std::sqrt(dx * dx + dy * dy) <= enemy.hitHalfWidth + shot.hitHalfSize;
}

// The sound and the spark of a hit, on the side the shot came from.
void HitSoundAndSpark(const PSSVeskara& shot, const EnemyTask& enemy) {
  const bool charge = InChargePhase(enemy);
  RequestPlayerEffect(charge ? kShotGuardChannel : kShotHitChannel);
  const QuadPoint* q = enemy.hitQuad.points;
  const float x = shot.side == 1 ? q[3].x : q[2].x;
  new HitEffect(x, enemy.hitCentre.y, charge ? 0 : 3, shot.side == 1 ? 1 : 0, enemy.drawHalfWidth, 1);
}

// The hit on `enemy`, paid by `owner` (a centipede's head), with its number.
void Hit(const PSSVeskara& shot, EnemyTask& enemy, EnemyTask& owner, float damage, const EnemyTask& numberFrom) {
  // The owner's record is used unchecked, so callers must rule out null first. Number, sound and
  // spark still follow the enemy that was touched.
  owner.record->durability -= damage;
  SpawnHitNumber(damage, enemy, numberFrom);
  HitSoundAndSpark(shot, enemy);
}

template <typename Skip>
void Walk(PSSVeskara& shot, TaskList* list, Skip skip, Halving halving) {
  // The walk neither stops at the first hit nor remembers it, so one shot can damage several
  // enemies and hurt the same one again on a later call.
  if (list == nullptr || shot.started == 0) return;
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    auto& enemy = *static_cast<EnemyTask*>(task);
    if (enemy.record == nullptr || skip(enemy) || !Touches(shot, enemy)) continue;
    const float damage = Damage(shot, enemy, halving);
    const EnemyTask* numberFrom = &enemy;
    // A clone still pays from its own record; only the source for the number changes to the main
    // body.
    if (halving == Halving::StageFour && IsCloneType(enemy)) {
      numberFrom = FourthBossMain();
      // No number for a clone without its main body.
      if (numberFrom == nullptr) {
        enemy.record->durability -= damage;
        HitSoundAndSpark(shot, enemy);
        continue;
      }
    }
    Hit(shot, enemy, enemy, damage, *numberFrom);
  }
}

constexpr auto kNone = [](const EnemyTask&) { return false; };

void StoreQuadCorner(gfx::ScreenVertex& v, const QuadPoint& p, float u, float vCoord, uint32_t argb) {
  v.x = p.x;
  // Shake is added only to the vertex, so the stored trail stays in unshaken coordinates.
  v.y = p.y + static_cast<float>(ShakeOffsetY);
  v.z = 0.0f;
  v.rhw = 1.0f;
  v.diffuse = argb;
  v.u = u;
  v.v = vCoord;
}

uint32_t Argb(const float (&colour)[4]) { return ArgbFromFractions(colour[0], colour[1], colour[2], colour[3]); }
}  // namespace

PSSVeskara::PSSVeskara(float launchX, float launchY, float shotPower, int launchSide)
    : Move(PSSVeskaraList, launchX, launchY), power(shotPower), side(launchSide) {
  // The launch point waits here until Start reads it back to build the rest of the curve.
  control[0] = launchX;
  control[1] = launchY;
  for (QuadPoint& corner : quad.points) corner = {launchX, launchY};
}

void PSSVeskara::Start() {
  const PlayerDate& p = ThePlayer;
  const float d = p.facingRight != 0 ? 1.0f : -1.0f;
  const float x0 = control[0];
  const float y0 = control[1];
  const float shipY = p.position->y;
  // The end height comes from the ship once, at launch. Launched at (100, 200) facing right on
  // side 1 with the ship at y 240, the points are (100, 200), (250, 200), (400, -100) and (900,
  // 290).
  control[2] = x0 + 150.0f * d;
  control[3] = y0;
  control[4] = x0 + 300.0f * d;
  control[5] = side == 1 ? y0 - 300.0f : y0 + 300.0f;
  control[6] = x0 + 800.0f * d;
  control[7] = side == 1 ? shipY + 50.0f : shipY - 50.0f;
  t = 0.0f;
  float point[2];
  BezierPoint(point, control, 0.0f);
  pointX = point[0];
  pointY = point[1];
  previousX = pointX;
  previousY = pointY;
  // Starting all entries at the launch point gives the ribbon no length until the shot moves.
  for (QuadStore& entry : trail) {
    for (QuadPoint& corner : entry.points) corner = {x0, y0};
  }
  started = 1;
  RequestPlayerEffect(kLaunchChannel);
}

int PSSVeskara::Update() {
  if (started == 0) {
    Start();
    return 1;
  }
  // Tested before advancing, so the update that reaches the end still moves the shot and returns
  // 1; the next returns 0.
  if (t >= 1.0f) return 0;
  t += t <= 0.5f ? 0.02f : 0.03f;
  float point[2];
  BezierPoint(point, control, t);
  pointX = point[0];
  pointY = point[1];
  SetCentredCorners(quad.Get(), pointX, pointY, hitHalfSize, hitHalfSize);
  const float dx = pointX - previousX;
  const float dy = pointY - previousY;
  const float length = std::sqrt(dx * dx + dy * dy);
  // A frame that did not move keeps the direction it had.
  if (length > 0.0f) {
    directionX = dx / length;
    directionY = dy / length;
  }
  // Copies from the old end towards the new one; the other direction would spread entry 0 over the
  // whole trail.
  for (int k = kTrailPoints - 2; k >= 1; --k) {
    trail[k].points[0] = trail[k - 1].points[0];
    trail[k].points[3] = trail[k - 1].points[3];
  }
  const float w = ribbonHalfWidth;
  const float ux = directionX;
  const float uy = directionY;
  // The pair lies across the flight direction, 2w apart: at (100, 50) flying level to the right
  // with w 10, it is (90, 60) and (90, 40).
  trail[0].points[0] = {pointX - w * ux - w * uy, pointY + w * uy + w * ux};
  trail[0].points[3] = {pointX - w * ux + w * uy, pointY + w * uy - w * ux};
  previousX = pointX;
  previousY = pointY;
  return 1;
}

int PSSVeskara::Collide() {
  RunSubShotPasses(*this, VeskaraShotPasses(StageNumber));
  return 1;
}

void PSSVeskara::HitEnemyList(TaskList* list) { Walk(*this, list, kNone, Halving::Above50); }

void PSSVeskara::HitEnemyTypeD() { Walk(*this, EnemyTypeDList, &IsLargeGhost, Halving::Above50); }

void PSSVeskara::HitStageFourList(TaskList* list) {
  Walk(*this, list, [](const EnemyTask& e) { return IsIllusory(e) || IsFadedClone(e); }, Halving::StageFour);
}

void PSSVeskara::HitSixthBoss() { Walk(*this, SixthBossList, &IsGuardPart, Halving::Above50); }

void PSSVeskara::HitCentipede() {
  if (CentipedeList == nullptr || started == 0) return;
  for (Task* task = CentipedeList->First(); task != nullptr; task = CentipedeList->After(task)) {
    auto& segment = *static_cast<EnemyTask*>(task);
    if (segment.record == nullptr || IsIllusory(segment) || !Touches(*this, segment)) continue;
    // Segments are touched one by one but the head pays, so several touched segments drain it
    // several times in one call. Defence is the segment's own.
    EnemyTask& head = CentipedeHead(segment);
    if (head.record == nullptr) continue;
    const float damage = IsCentipedeBody(segment)
                             ? kBodySegmentDamage
                             : std::max(power - static_cast<float>(segment.record->normalFarDefence), 0.0f);
    Hit(*this, segment, head, damage, head);
  }
}

void PSSVeskara::DrawTrail(gfx::Device* device, gfx::VertexBuffer* vertices, gfx::IndexBuffer* indices) {
  DrawRibbon(trail, vertices, indices, device, Argb(baseColour));
  // The glow pass adds light over the base pass; blending is put back afterwards for whatever is
  // drawn next.
  SetAdditive(device, true);
  DrawRibbon(trail, vertices, indices, device, Argb(glowColour));
  SetAdditive(device, false);
}

void DrawRibbon(const QuadStore* trail, gfx::VertexBuffer* vertices, gfx::IndexBuffer* indices, gfx::Device* device,
                uint32_t argb) {
  if (device == nullptr || vertices == nullptr || indices == nullptr) return;
  void* data = nullptr;
  constexpr uint32_t kVertices = 2 * PSSVeskara::kTrailPoints;
  static_assert(kVertices <= kRibbonVertices);
  if (vertices->Lock(0, kVertices * kStride, &data, gfx::LockNone) != gfx::Result::Ok) return;
  auto* v = static_cast<gfx::ScreenVertex*>(data);
  for (int j = 0; j < PSSVeskara::kTrailPoints; ++j) {
    // The newest pair has u 0 and the last falls one step short of 1; v runs across the width.
    const float u = static_cast<float>(j) / static_cast<float>(PSSVeskara::kTrailPoints);
    StoreQuadCorner(v[2 * j], trail[j].points[0], u, 0.0f, argb);
    StoreQuadCorner(v[2 * j + 1], trail[j].points[3], u, 1.0f, argb);
  }
  vertices->Unlock();
  device->SetTexture(0, HeroineSubShotTexture);
  device->SetStreamSource(0, vertices, 0, kStride);
  device->SetFVF(gfx::kScreenVertexFvf);
  device->SetIndices(indices);
  // Repeating the same triangles makes the blended ribbon build up in strength. The index buffer
  // must already match the paired vertex order.
  for (int pass = 0; pass < kRibbonPasses; ++pass) {
    device->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 0, kVertices, 0, kRibbonIndices / 3);
  }
}
