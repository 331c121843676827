// The interaction tests of stages 4 and 5, called by the gameplay frame's
// loops while the world advances: white enemies pushed flush out of the walls
// (the stage-5 partitions, the stage-4 obstacles), crystals bouncing off the
// obstacles, and the stage-4 crystal pass, a small elastic model of crystals
// of three weights. Each test is a member of the object that meets the wall
// and works on the wall's hit quad.
//
// Every push ends with the same bookkeeping (the push restart): the motion
// starts again from the new place one frame into the phase, and the volleys,
// the elapsed-time change and the zigzag keep their rhythm on that clock.
#include <algorithm>
#include <cmath>

#include "enemy/enemy_angles.h"
#include "enemy/enemy_task.h"
#include "enemy/enemy_types.h"
#include "math/geometry.h"
#include "sound/sound_manager.h"
#include "stage/task_lists.h"

namespace {
constexpr int32_t kWhite = static_cast<int32_t>(0xFFFFFFFFu);
constexpr float kLargeCrystal = 0.95f;
constexpr float kMediumCrystal = 0.45f;
constexpr float kTurningCrystal = 0.94f;  // up to this size a separated crystal turns away
constexpr float kTurnedSprite = 0.5f;

struct Vec {
  float x;
  float y;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator*(float k, Vec a) { return {k * a.x, k * a.y}; }
float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
float Length(Vec a) { return std::sqrt(Dot(a, a)); }

Vec Position(const EnemyTask& e) { return {e.x, e.y}; }
Vec Before(const EnemyTask& e) { return {e.trail[0][0], e.trail[0][1]}; }

float HeadingDegrees(Vec u) { return std::atan2(u.y, u.x) * kEnemyDegreesPerRadian; }

float CurrentSpeed(EnemyTask& e) {
  const EnemyPhase& ph = e.CurrentPhase();
  return ph.speed + ph.acceleration * e.phaseTime;
}

// The partly-on-screen test of a wall or crystal's hit quad.
bool OnScreen(const QuadStore& quad) {
  const QuadPoint* c = quad.points;
  return c[0].x < 639.0f && c[1].x > 0.0f && c[1].y < 479.0f && c[2].y > 0.0f;
}

void UprightQuads(EnemyTask& e) {
  SetCentredCorners(e.drawQuad.Get(), e.x, e.y, e.drawHalfWidth, e.drawHalfHeight);
  e.hitCentre = QuadPoint{e.x, e.y};
  SetCentredCorners(e.hitQuad.Get(), e.x, e.y, e.hitHalfWidth, e.hitHalfHeight);
}

// The quads of an enemy whose sprite turns with its heading: the heading of
// its last step, half a turn back when it faces left.
void TurnedQuads(EnemyTask& e) {
  e.hitCentre = QuadPoint{e.x, e.y};
  float angle = 0.0f;
  const float dx = e.x - e.trail[0][0];
  const float dy = e.y - e.trail[0][1];
  if (dx != 0.0f || dy != 0.0f) {
    angle = Atan2Tenths(dy, dx);
    if (e.facing != 0) angle -= 1800.0f;
    if (angle < 0.0f) angle += 3600.0f;
    if (angle > 3600.0f) angle -= 3600.0f;
  }
  SquareCornersAt(e.x, e.y, e.drawQuad.Get(), angle, 0.0f, e.spriteRadius);
  RectangleCornersAt(e.hitCentre.x, e.hitCentre.y, e.hitQuad.Get(), angle, 0.0f, e.hitRadius, e.hitHalfAngle);
}

// The axis a box is pushed out of a wall along: the smaller overlap, both on a tie.
struct PushAxes {
  bool x = false;
  bool y = false;
};
// Touching when the wall's hit quad is on screen and the boxes overlap (edges count).
bool WallTouched(const EnemyTask& e, const EnemyTask& wall, PushAxes& axes) {
  if (!OnScreen(wall.hitQuad)) return false;
  const float reachX = e.hitHalfWidth + wall.hitHalfWidth;
  const float reachY = e.hitHalfHeight + wall.hitHalfHeight;
  const float dx = e.x - wall.hitCentre.x;
  const float dy = e.y - wall.hitCentre.y;
  if (std::fabs(dx) > reachX || std::fabs(dy) > reachY) return false;
  const float ex = reachX * reachX - dx * dx;
  const float ey = reachY * reachY - dy * dy;
  axes.x = ex <= ey;
  axes.y = ey <= ex;
  return true;
}

void FlushX(EnemyTask& e, const EnemyTask& wall) {
  e.x = e.x <= wall.hitCentre.x ? wall.hitQuad.points[0].x - e.hitHalfWidth : wall.hitQuad.points[1].x + e.hitHalfWidth;
}
void FlushY(EnemyTask& e, const EnemyTask& wall) {
  e.y =
      e.y <= wall.hitCentre.y ? wall.hitQuad.points[0].y - e.hitHalfHeight : wall.hitQuad.points[2].y + e.hitHalfHeight;
}

void SpeedUpForPush(EnemyTask& e) {
  EnemyPhase& ph = e.CurrentPhase();
  if (ph.acceleration != 0.0f) ph.speed += ph.acceleration * e.phaseTime;
}

void TurnTo(EnemyTask& e, float degrees) {
  EnemyPhase& ph = e.CurrentPhase();
  ph.targetX = degrees;
  ph.targetMode = 1;
  e.Aim();
}

bool Medium(float size) { return size > kMediumCrystal && size <= kLargeCrystal; }
bool Moving(const EnemyTask& e) { return e.phaseFrame > 1 && e.phase != 0; }

// A tenth of the overlap with `quad` on each axis the pair is pushed along.
struct Nudge {
  int x = 0;  // -1 left, 1 right
  int y = 0;  // -1 up, 1 down
};
void NudgeOut(EnemyTask& e, const QuadStore& quad, Nudge nudge) {
  EnemyPhase& ph = e.CurrentPhase();
  const float speed = CurrentSpeed(e);
  if (ph.acceleration != 0.0f && ph.speedLimit < speed) ph.speed = speed;
  const QuadPoint* c = quad.points;
  if (nudge.x < 0) e.x -= (e.x + e.hitHalfWidth - c[0].x) / 10.0f;
  if (nudge.x > 0) e.x += (c[1].x - (e.x - e.hitHalfWidth)) / 10.0f;
  if (nudge.y < 0) e.y -= (e.y + e.hitHalfHeight - c[0].y) / 10.0f;
  if (nudge.y > 0) e.y += (c[2].y - (e.y - e.hitHalfHeight)) / 10.0f;
}
}  // namespace

void EnemyTask::RestartAfterPush(bool turnedQuads) {
  if (record == nullptr) return;
  record->startX = x;
  record->startY = y;
  if (turnedQuads) {
    TurnedQuads(*this);
  } else {
    UprightQuads(*this);
  }
  const int p = PhaseIndex();
  const int32_t f = phaseFrame;
  for (BulletSlot& slot : record->slots[p]) {
    const int v = slot.volleyInterval;
    if (v != 0) slot.fireFrame = v - f % v;
  }
  EnemyPhase& ph = record->phases[p];
  if (ph.changeCondition == 1) ph.changeValue = std::max(0.0f, ph.changeValue - static_cast<float>(f));
  if (ph.moveKind[0] == 3) zigzagTimer = std::max(0, zigzagTimer - f);
  phaseTime = 1.0f;
  phaseFrame = 1;
}

int EnemyTask::PushOutOfPartition(EnemyTask* wall) {
  // Illusory and translucent enemies pass through the walls.
  if (record == nullptr || wall == nullptr || record->colour != kWhite) return 1;
  PushAxes axes;
  if (!WallTouched(*this, *wall, axes)) return 1;
  if (axes.x) {
    SpeedUpForPush(*this);
    FlushX(*this, *wall);
  }
  if (axes.y) {
    SpeedUpForPush(*this);
    FlushY(*this, *wall);
  }
  RestartAfterPush(spriteRadius > kTurnedSprite);
  return 1;
}

int EnemyTask::BounceOffEnemyTypeF(EnemyTask* wall) {
  if (record == nullptr || wall == nullptr) return 1;
  if (phase == 0 && record->size < kLargeCrystal) return 1;
  PushAxes axes;
  if (!WallTouched(*this, *wall, axes)) return 1;
  const float heading = WrapTenths(std::trunc(CurrentPhase().targetX * 10.0f));
  float cx = TableCos(heading);
  const float cy = TableSin(heading);
  if (axes.x) {
    cx = -cx;
    TurnTo(*this, HeadingDegrees({cx, cy}));
    SpeedUpForPush(*this);
    FlushX(*this, *wall);
  }
  if (axes.y) {
    TurnTo(*this, HeadingDegrees({cx, -cy}));
    SpeedUpForPush(*this);
    FlushY(*this, *wall);
  }
  RestartAfterPush(false);
  return 1;
}

bool EnemyTypeE::TestPair(const EnemyTypeE& first, const EnemyTypeE& second) {
  if (first.record == nullptr || second.record == nullptr) return false;
  const float a = first.record->size;
  const bool firstTakesPart = a > kLargeCrystal || a <= kMediumCrystal || (Medium(a) && Moving(first));
  const float b = second.record->size;
  const bool secondTakesPart = b > kLargeCrystal || (Medium(b) && Moving(second));
  if (!firstTakesPart || !secondTakesPart || !OnScreen(second.hitQuad)) return false;
  const QuadPoint* f = first.hitQuad.points;
  const QuadPoint* s = second.hitQuad.points;
  return f[0].x <= s[1].x && f[1].x >= s[0].x && f[0].y <= s[2].y && f[2].y >= s[0].y;
}

void EnemyTypeE::CollideWithOthers() {
  if (record == nullptr) return;
  for (Task* task = EnemyTypeEList->After(this); task != nullptr; task = EnemyTypeEList->After(task)) {
    auto& second = *static_cast<EnemyTypeE*>(task);
    if (TestPair(*this, second)) BouncePair(*this, second);
  }
}

void EnemyTypeE::BouncePair(EnemyTypeE& first, EnemyTypeE& second) {
  const Vec d0 = Before(second) - Before(first);
  const Vec d1 = Position(second) - Position(first);
  const Vec v = d1 - d0;
  const float a = Dot(v, v);
  if (a == 0.0f) return;
  const float b = Dot(v, d0);
  const float reach = second.hitHalfWidth + first.hitHalfWidth;
  const float disc = b * b - a * (Dot(d0, d0) - reach * reach);
  if (disc < 0.0f) return;
  const float t1 = (-b - std::sqrt(disc)) / a;
  if (t1 > 1.0f) return;
  if (t1 < 0.0f) {
    SeparatePair(first, second);
    return;
  }
  const Vec contactFirst = Before(first) + t1 * (Position(first) - Before(first));
  const Vec contactSecond = Before(second) + t1 * (Position(second) - Before(second));
  const Vec gap = contactSecond - contactFirst;
  const float gapLength = Length(gap);
  // Meeting in one point there is no normal to bounce along.
  if (gapLength == 0.0f || !std::isfinite(gapLength)) {
    SeparatePair(first, second, true);
    return;
  }
  const Vec n = (1.0f / gapLength) * gap;
  const Vec f = CurrentSpeed(first) * Vec{first.aimX, first.aimY};
  const Vec s = CurrentSpeed(second) * Vec{second.aimX, second.aimY};
  const float wf = CrystalWeight(first.record->size);
  const float ws = CrystalWeight(second.record->size);
  const float j = 2.0f * Dot(f - s, n) / (wf + ws);
  const Vec after[2] = {f - (ws * j) * n, s + (wf * j) * n};
  const Vec contact[2] = {contactFirst, contactSecond};
  EnemyTypeE* pair[2] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    EnemyTypeE& e = *pair[i];
    const Vec u = after[i];
    e.CurrentPhase().speed = Length(u);
    TurnTo(e, HeadingDegrees(u));
    e.trail[0][0] = e.x;
    e.trail[0][1] = e.y;
    const Vec to = contact[i] + (1.0f - t1) * u;
    e.x = to.x;
    e.y = to.y;
    if (i == 1) e.childCountdown = std::max(0, e.childCountdown - e.phaseFrame);
    e.RestartAfterPush(false);
  }
  RequestStageStrikeSound();
}

void EnemyTypeE::SeparatePair(EnemyTypeE& first, EnemyTypeE& second, bool alongX) {
  const Vec d = Position(first) - Position(second);
  const float length = Length(d);
  // Crystals on one point have no direction between them: they part along x.
  const bool apartAlongX = alongX || length == 0.0f || !std::isfinite(length);
  const Vec u = apartAlongX ? Vec{1.0f, 0.0f} : (1.0f / length) * d;
  if (first.record->size <= kTurningCrystal) TurnTo(first, HeadingDegrees(u));
  if (second.record->size <= kTurningCrystal) TurnTo(second, HeadingDegrees(-1.0f * u));

  Nudge nudge;
  if (apartAlongX) {
    nudge.x = 1;
  } else {
    const float dx = first.x - second.hitCentre.x;
    const float dy = first.y - second.hitCentre.y;
    const float rx = first.hitHalfWidth + second.hitHalfWidth;
    const float ry = first.hitHalfHeight + second.hitHalfHeight;
    const float ex = rx * rx - dx * dx;
    const float ey = ry * ry - dy * dy;
    if (ex >= 0.0f && ey >= 0.0f) nudge.x = dx <= 0.0f ? -1 : 1;
    if (ey >= 0.0f) nudge.y = dy <= 0.0f ? -1 : 1;
  }
  const QuadStore firstQuad = first.hitQuad;
  NudgeOut(first, second.hitQuad, nudge);
  NudgeOut(second, firstQuad, Nudge{-nudge.x, -nudge.y});
  first.RestartAfterPush(false);
  second.RestartAfterPush(false);
}
