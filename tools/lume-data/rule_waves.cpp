#include "rule_waves.h"

namespace enemy_waves {
namespace {
// The sprite colour whose owner may leave without spoiling the no-escape bonus.
constexpr int32_t kLeaveFreely = Colour(0x88FFFFFFu);

void Kill(Enemy& e, int8_t vanish, int8_t returnFire, int8_t kind) {
  e.bulletVanish = vanish;
  e.returnFire = returnFire;
  e.returnFireKind = kind;
}

// Two enemies loop across the field from the upper corners: a curve in the
// first motion component drawn out by a waving drift in the second. They are
// free to leave. Their bullets weave toward a point low in the middle, or
// wave across their aim at the heroine.
void LoopWave(const Ctx& c, int f, Records& out) {
  for (int i = 0; i < 2; ++i) {
    Enemy e = NewEnemy(0, f + 40 * i, i == 0 ? -40.0f : 680.0f, 80, c.Scale(250, 400), 300);
    e.colour = kLeaveFreely;
    EnemyPhase& p0 = Phase(e, 0);
    Straight(p0, 18, 1, i == 0 ? 30.0f : 150.0f);
    p0.moveKind[0] = 0;
    p0.moveA[0] = 70;
    p0.moveB[0] = 70;
    p0.moveP[0] = 900;
    p0.counterClockwise[0] = i;
    // The drift: 1.3 px a frame along the aim with an 18 px wave across it.
    p0.moveKind[1] = 1;
    p0.moveA[1] = 40;
    p0.moveB[1] = 18;
    p0.moveP[1] = 1.3f - 18.0f;
    BulletSlot& g0 = Gun(e, 0, 0, 0, 60, c.Pick(6, 8, 10, 12), 2.2f, 0, 320, 420);
    g0.moveA[0] = 50;
    g0.moveB[0] = 14;
    Every(g0, 70);
    BulletSlot& g1 = Gun(e, 0, 1, 1, 100, c.Pick(3, 4, 5, 6), 1.8f, 2);
    g1.moveKind[0] = 2;
    g1.moveKind[1] = 1;
    g1.moveA[1] = -40;
    g1.moveB[1] = 20;
    Every(g1, 120);
    out.push_back(e);
  }
}

// An enemy that dives in braking, backs off at a slow negative speed, and
// stops short: its stop distance is too small for the heroine to set off,
// yet it sends every change of its first phase into the stop phase, where
// it fires a fan before it drifts off toward the nearer side.
void Retreater(const Ctx& c, int f, float x, Records& out) {
  Enemy e = NewEnemy(0, f, x, -40, c.Scale(150, 250), 400);
  EnemyPhase& p0 = Phase(e, 0);
  Straight(p0, 3.4f, 1, 90);
  p0.acceleration = -0.035f;
  p0.speedLimit = -0.9f;
  p0.stopDistance = 0.05f;
  After(p0, 1, 150);
  Every(Gun(e, 0, 0, 0, 50, c.Pick(2, 3, 3, 4), 2.4f, 2), 30);
  EnemyPhase& p5 = Phase(e, 5);
  Hold(p5);
  const int fan = c.Pick(1, 1, 2, 2);
  BulletSlot& g5 = Gun(e, 5, 0, 2, 20, (1 + 2 * fan) * 2, 2.3f, 2);
  Spread(g5, 0, 16, fan);
  Every(g5, 50);
  After(p5, 1, 110);
  // The second component a zigzag, which moves nothing there.
  EnemyPhase& p1 = Phase(e, 1);
  Straight(p1, 0.7f, 1, x < 320.0f ? 180.0f : 0.0f);
  p1.moveKind[1] = 3;
  out.push_back(e);
}

void RetreaterPair(const Ctx& c, int f, Records& out, int8_t vanish, int8_t returnFire, int8_t kind) {
  for (int i = 0; i < 2; ++i) {
    Retreater(c, f + 50 * i, i == 0 ? 200.0f : 440.0f, out);
    Kill(out.back(), vanish, returnFire, kind);
  }
}

// A shooter whose five emitters each change their bullets: slow ones that
// turn on the heroine and split once more; a fan that flies out and comes
// back before it turns into her; braking ones that fall back and turn into
// a fifth class; bursts of rising acceleration that fade out; and bullets
// that circle along their way to a point.
void ChangerWave(const Ctx& c, int f, float x, Records& out, int8_t vanish, int8_t returnFire, int8_t kind) {
  Enemy e = NewEnemy(1, f, x, -60, c.Scale(700, 1100), 1000);
  e.manaDrop = 3.0f;
  Kill(e, vanish, returnFire, kind);
  Arrive(Phase(e, 0), 1, 2.2f, x, 120);
  EnemyPhase& p1 = Phase(e, 1);
  Hold(p1);

  Every(Gun(e, 1, 0, 2, 20, c.Pick(3, 4, 5, 6), 1.4f, 2), 90);
  SplitInto(Then(e, 1, 0, 50, 0, 2.8f, 2), 1, 25, 18, 1, 1);

  BulletSlot& out1 = Gun(e, 1, 1, 0, 35, 3 * c.Pick(2, 2, 3, 3), 2.2f, 1, 90);
  Spread(out1, 0, 35, 1);
  out1.roundTrip = 45;
  Every(out1, 90);
  Then(e, 1, 1, 100, 1, 2.6f, 2);

  BulletSlot& brake = Gun(e, 1, 2, 3, 60, c.Pick(2, 3, 3, 4), 3.2f, 2);
  brake.acceleration = -0.08f;
  brake.speedLimit = -1.0f;
  Every(brake, 90);
  Then(e, 1, 2, 75, 4, 2.4f, 2);

  const int burst = 3;
  BulletSlot& rising = Gun(e, 1, 3, 0, 80, (1 + burst) * c.Pick(2, 2, 3, 3), 1.2f, 2);
  rising.burst = 1;
  rising.burstCount = burst;
  rising.burstSpeedStep = 0.2f;
  rising.burstAccelStep = 0.015f;
  Every(rising, 90);
  Then(e, 1, 3, 110, 5, 0, 2);

  // One speed for both components: 4 degrees a frame round the curve, 2 px a frame along the way.
  BulletSlot& circling = Gun(e, 1, 4, 1, 50, c.Pick(2, 3, 4, 4), 40, 0, 320, 470);
  circling.moveKind[0] = 0;
  circling.moveA[0] = 30;
  circling.moveB[0] = 30;
  circling.moveKind[1] = 1;
  circling.moveP[1] = 2.0f - 40.0f;
  Every(circling, 90);

  WhenSpent(p1, 2);
  Straight(Phase(e, 2), 1.0f, 1, x < 320.0f ? 180.0f : 0.0f);
  out.push_back(e);
}

// Stage 1: a beehive that stops and lets out a fan of mushrooms (class C
// children, template 2), then a pair of big ghosts (class E, template 4).
void ChildCarrier(const Ctx& c, int f, Records& out) {
  Enemy e = NewEnemy(1, f, 320, -80, c.Scale(900, 1400), 1200);
  e.manaDrop = 4.0f;
  Kill(e, 1, 2, 2);
  Arrive(Phase(e, 0), 1, 1.8f, 320, 110);
  // Standing, but along an aim: the fans turn the children.
  EnemyPhase& p1 = Phase(e, 1);
  Straight(p1, 0, 1, 90);
  Children(p1, 30, 2, 3, 0, 30, 1);
  BulletSlot& g1 = Gun(e, 1, 0, 0, 40, 5 * c.Pick(3, 3, 4, 5), 2.0f, 2);
  Spread(g1, 0, 20, 2);
  Every(g1, 80);
  After(p1, 2, 240);
  EnemyPhase& p2 = Phase(e, 2);
  Straight(p2, 0, 1, 90);
  Children(p2, 40, 4, 2, 1, 40, 1);
  After(p2, 3, 240);
  Straight(Phase(e, 3), 1.0f, 1, 180);
  out.push_back(e);
}

// Stage 5: a robot that stops and lets out a centipede.
void CentipedeCarrier(const Ctx& c, int f, Records& out) {
  Enemy e = NewEnemy(1, f, 320, -60, c.Scale(700, 1100), 1000);
  e.manaDrop = 3.0f;
  Kill(e, 5, 0, 0);
  Arrive(Phase(e, 0), 1, 2.0f, 320, 100);
  EnemyPhase& p1 = Phase(e, 1);
  Straight(p1, 0, 1, 90);
  Children(p1, 60, kCentipedeChildTemplate, 1, 5, 0, 0);
  Every(Gun(e, 1, 0, 0, 90, c.Pick(2, 3, 4, 5), 2.2f, 2), 60);
  After(p1, 2, 300);
  Straight(Phase(e, 2), 1.0f, 1, 0);
  out.push_back(e);
}

// Stage 4: a small obstacle that drifts in with the scroll, firing now and
// then. Shots do not hurt obstacles, so its kill does nothing special.
void SmallObstacle(const Ctx& c, int f, float y, Records& out) {
  Enemy e = NewEnemy(5, f, 700, y, c.Scale(500, 800), 500);
  e.size = 0.6f;
  Hold(Phase(e, 0));
  Every(Gun(e, 0, 0, 0, 60, c.Pick(3, 4, 5, 6), 2.2f, 2), 70);
  out.push_back(e);
}
}  // namespace

void RuleWaves(const Ctx& c, Records& out) {
  switch (c.stage) {
    case 1:
      LoopWave(c, 1000, out);
      ChildCarrier(c, 4200, out);
      ChangerWave(c, 7600, 200, out, 7, 3, 3);
      return;
    case 2:
      RetreaterPair(c, 1200, out, 2, 3, 0);
      ChangerWave(c, 9000, 440, out, 3, 2, 4);
      return;
    case 3:
      RetreaterPair(c, 2400, out, 7, 2, 1);
      LoopWave(c, 7400, out);
      return;
    case 4:
      SmallObstacle(c, 2000, 320, out);
      RetreaterPair(c, 4000, out, 4, 2, 3);
      SmallObstacle(c, 9000, 150, out);
      return;
    case 5:
      // No retreaters: stage 5 ends a timed first phase at once unless a wall lies below.
      CentipedeCarrier(c, 3000, out);
      ChangerWave(c, 7000, 440, out, 1, 3, 3);
      return;
    case 6:
      ChangerWave(c, 2200, 320, out, 7, 3, 2);
      LoopWave(c, 10000, out);
      return;
    default:
      return;
  }
}

Enemy CentipedeChildTemplate(const Ctx& c) {
  Enemy e = NewEnemy(4, 0, 0, 40, c.Scale(1500, 2500), 2000);
  e.manaDrop = 6.0f;
  EnemyPhase& p0 = Phase(e, 0);
  Straight(p0, 1.8f, 3);
  p0.acceleration = 1.5f;  // the head's turn rate in degrees
  After(p0, 1, 360);
  Every(Gun(e, 0, 0, 0, 60, c.Pick(2, 3, 4, 5), 2.2f, 2), 60);
  EnemyPhase& p1 = Phase(e, 1);
  Straight(p1, 2.0f, 1, 180);
  p1.acceleration = 1.5f;
  return e;
}
}  // namespace enemy_waves
