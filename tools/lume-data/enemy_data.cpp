#include "enemy_data.h"

#include <algorithm>
#include <initializer_list>

#include "rule_waves.h"
#include "boss_data.h"
#include "fourth_boss_data.h"
#include "sixth_boss_data.h"
#include "second_third_boss_data.h"
#include "enemy/stage_enemy_file.h"

namespace enemy_waves {
constexpr int32_t kBulletColours[5] = {Colour(0xFFFF6060u), Colour(0xFF60A0FFu), Colour(0xFF70FF90u),
                                       Colour(0xFFFFD850u), Colour(0xFFD070FFu)};

// The frames a stage's waves fill, its kill waits and when its boss comes.
struct StagePlan {
  int segments[3][2];  // [first frame, last frame) of the wave stretches; unused ones are {0, 0}
  int waitA;           // 0 on stages without kill waits
  int waitB;
  int bossFrame;       // spawn frame of the boss template: the frame a practice run started at
                       // the boss begins with, so that run builds it too
};
constexpr StagePlan kPlans[6] = {
    {{{200, 2500}, {3850, 5700}, {7050, 10250}}, 2600, 5820, 10688},
    {{{200, 2600}, {5000, 5650}, {8750, 10100}}, 2700, 5750, 10400},
    {{{200, 5400}, {7050, 8650}, {10300, 11200}}, 5500, 8750, 11650},
    // Frames 6600 to 6900 are skipped by the stage clock.
    {{{200, 6500}, {6950, 12200}, {0, 0}}, 0, 0, 12900},
    {{{200, 12400}, {0, 0}, {0, 0}}, 0, 0, 13200},
    // The mid-boss comes at 4368 and its aftermath jumps the clock to 7779 or 7899.
    {{{200, 4250}, {7950, 13300}, {0, 0}}, 0, 0, 4368},
};

// A record with play values where the editor defaults would not do.
Enemy PlayRecord(int8_t type, int frame, float x, float y, float durability, int score, const PlayValues& values) {
  Enemy e;
  e.Reset();
  e.type = type;
  e.spawnFrame = frame;
  e.size = 1.0f;
  e.startX = x;
  e.startY = y;
  e.durability = durability;
  e.normalAttack = values.normalAttack;
  e.chargeAttack = values.chargeAttack;
  e.normalNearDefence = values.normalNearDefence;
  e.normalFarDefence = values.normalFarDefence;
  e.chargeNearDefence = values.chargeNearDefence;
  e.chargeFarDefence = values.chargeFarDefence;
  e.arsMagnaDefence = values.arsMagnaDefence;
  e.score = score;
  e.manaDrop = values.manaDrop;
  e.colour = kWhite;
  for (auto& phase : e.slots) {
    for (BulletSlot& slot : phase) {
      slot.bulletSize = 1.0f;
      slot.colour = kWhite;
      slot.attack = 65;
    }
  }
  return e;
}

Enemy NewEnemy(int8_t type, int frame, float x, float y, float durability, int score) {
  constexpr PlayValues kWaveValues{70, 90, 50, 5, 200, 20, 10, 1.0f};
  return PlayRecord(type, frame, x, y, durability, score, kWaveValues);
}

// ---- Phases: motion and change conditions ----

EnemyPhase& Phase(Enemy& e, int p) {
  e.phases[p].enabled = 1;
  return e.phases[p];
}

void Aim(EnemyPhase& ph, int8_t mode, float tx, float ty) {
  ph.targetMode = mode;
  ph.targetX = tx;
  ph.targetY = ty;
}

// Along the aim at `speed` px a frame.
void Straight(EnemyPhase& ph, float speed, int8_t mode, float tx, float ty) {
  ph.moveKind[0] = 1;
  ph.moveKind[1] = 2;
  ph.moveA[0] = ph.moveB[0] = 0;
  ph.speed = speed;
  Aim(ph, mode, tx, ty);
}

// Along the aim with a wave of `amplitude` px across it; `frequency` in tenths of a degree a frame.
void Wave(EnemyPhase& ph, float speed, float frequency, float amplitude, int8_t mode, float tx, float ty) {
  Straight(ph, speed, mode, tx, ty);
  ph.moveA[0] = frequency;
  ph.moveB[0] = amplitude;
}

// Legs of `period` frames swinging `angle` degrees about the aim line.
void Zigzag(EnemyPhase& ph, float speed, float angle, float period, int8_t mode, float tx, float ty) {
  Straight(ph, speed, mode, tx, ty);
  ph.moveKind[0] = 3;
  ph.moveA[0] = angle;
  ph.moveB[0] = period;
}

// Circles of `radius` turning `turn` tenths of a degree a frame while drifting
// at `drift` px a frame along the aim (both components share one speed, the
// meander's correction makes up the difference).
void Orbit(EnemyPhase& ph, float turn, float radius, float drift, int ccw, int8_t mode, float tx) {
  Straight(ph, turn, mode, tx);
  ph.moveP[0] = drift - turn;
  ph.moveKind[1] = 0;
  ph.moveA[1] = radius;
  ph.moveB[1] = radius;
  ph.moveP[1] = ccw != 0 ? 0.0f : 1800.0f;
  ph.counterClockwise[1] = ccw;
}

void Hold(EnemyPhase& ph) {
  ph.moveKind[0] = 2;
  ph.moveKind[1] = 2;
  ph.speed = 0;
}

void After(EnemyPhase& ph, int next, float frames) {
  ph.nextPhase = static_cast<int8_t>(next);
  ph.changeCondition = 1;
  ph.changeValue = frames;
}

void Below(EnemyPhase& ph, int next, float durability) {
  ph.nextPhase = static_cast<int8_t>(next);
  ph.changeCondition = 0;
  ph.changeValue = durability;
}

void WhenSpent(EnemyPhase& ph, int next) {
  ph.nextPhase = static_cast<int8_t>(next);
  ph.changeCondition = 2;
}

// Condition 3 needs a point target: the phase heads for (tx, ty) and changes there.
void Arrive(EnemyPhase& ph, int next, float speed, float tx, float ty) {
  Straight(ph, speed, 0, tx, ty);
  ph.nextPhase = static_cast<int8_t>(next);
  ph.changeCondition = 3;
}

void Children(EnemyPhase& ph, int delay, int templateIndex, int count, int8_t formation, float spread,
              int16_t perSide) {
  ph.childDelay = delay;
  ph.childTemplate = static_cast<int8_t>(templateIndex);
  ph.childCount = count;
  ph.childFormation = formation;
  ph.childSpread = spread;
  ph.childSpreadCount = perSide;
}

// ---- Bullet slots ----

// Emitter `emitter` of phase `p`: `shots` bullets of class `cls`, the first at phase frame `first`.
BulletSlot& Gun(Enemy& e, int p, int emitter, int8_t cls, int first, int shots, float speed, int8_t mode,
                float tx, float ty) {
  BulletSlot& s = e.slots[p][2 * emitter];
  s.fireFrame = first;
  s.shotsLeft = static_cast<int16_t>(shots);
  s.speed = speed;
  s.targetMode = mode;
  s.targetX = tx;
  s.targetY = ty;
  s.bulletClass = cls;
  s.moveKind[0] = 1;
  s.moveKind[1] = 2;
  s.spreadKind = 5;
  s.spreadCount = 1;
  s.colour = kBulletColours[(2 * emitter + p) % 5];
  e.slots[p][2 * emitter + 1].bulletClass = cls;
  return s;
}

void Spread(BulletSlot& s, int8_t kind, float step, int perSide) {
  s.spreadKind = kind;
  s.spreadStep = step;
  s.spreadCount = static_cast<int16_t>(perSide);
}

void Every(BulletSlot& s, int interval, float rotation, float reverseLimit) {
  s.volleyInterval = static_cast<int16_t>(interval);
  s.volleyRotation = rotation;
  s.reverseLimit = reverseLimit;
}

void SplitInto(BulletSlot& s, int8_t mode, int interval, float angle, int perSide, int times) {
  s.splitMode = mode;
  s.splitInterval = static_cast<int16_t>(interval);
  s.splitAngle = angle;
  s.splitCount = static_cast<int16_t>(perSide);
  s.splitTimes = static_cast<int16_t>(times);
}

// A curve that opens into a spiral: radius 0 growing by `spin` a frame, turning
// `turn` tenths of a degree a frame, moving out at `radial` px a frame.
void Spiral(BulletSlot& s, float turn, float radial, float spin) {
  s.speed = turn;
  s.moveKind[0] = 1;
  s.moveP[0] = radial - turn;
  s.moveKind[1] = 0;
  s.moveA[1] = 0;
  s.moveB[1] = 0;
  s.spin = spin;
}

// The stage emitter `emitter` changes into at bullet age `age`.
BulletSlot& Then(Enemy& e, int p, int emitter, int age, int8_t cls, float speed, int8_t mode, float tx) {
  e.slots[p][2 * emitter].changes = 1;
  BulletSlot& s = e.slots[p][2 * emitter + 1];
  s.fireFrame = age;
  s.speed = speed;
  s.targetMode = mode;
  s.targetX = tx;
  s.bulletClass = cls;
  s.moveKind[0] = 1;
  s.moveKind[1] = 2;
  s.colour = kBulletColours[(2 * emitter + 3) % 5];
  return s;
}

// A slot as a beam (slot 9 of the laser enemies, slot 0 of a laser jewel):
// warning `warn` × 100 frames, `fire` frames on, half width `width` × 32.
BulletSlot& Beam(Enemy& e, int p, int slot, int first, int fire, float warn, float width, int8_t mode, float tx,
                 int repeat) {
  BulletSlot& s = e.slots[p][slot];
  s.fireFrame = first;
  s.roundTrip = fire;
  s.speed = warn;
  s.acceleration = width;
  s.speedLimit = 0;
  s.targetMode = mode;
  s.targetX = tx;
  s.attack = 60;
  s.volleyInterval = static_cast<int16_t>(repeat != 0 ? 1 : 0);
  s.splitInterval = static_cast<int16_t>(repeat);
  return s;
}

// ---- Enemy types by stage ----

// Type 2 is the laser eye on stage 2 and the laser battery on stage 5.
int8_t ShooterType(const Ctx& c) { return c.stage == 2 || c.stage == 5 ? 1 : 2; }
// Type 4 is a centipede on stage 5 and a crystal on stage 4, which shots
// cannot wear down to the large enemy's second phase.
int8_t BigType(const Ctx& c) { return c.stage == 5 ? 1 : c.stage == 4 ? 0 : 4; }
// Type 1 drifts left on stage 4 and would never reach the fan wave's point.
int8_t FanType(const Ctx& c) { return c.stage == 4 ? 0 : 1; }

// ---- Waves ----

// A column of small enemies: straight, then a waving exit; single aimed shots.
void StreamWave(const Ctx& c, int f, int side, Records& out) {
  const int n = c.Pick(2, 3, 3, 4);
  for (int i = 0; i < n; ++i) {
    Enemy e = NewEnemy(0, f + 25 * i, side == 0 ? 110.0f + 60.0f * i : 530.0f - 60.0f * i, -40, c.Scale(120, 200), 100);
    EnemyPhase& p0 = Phase(e, 0);
    Straight(p0, 2.0f, 1, 90);
    After(p0, 1, 140);
    Every(Gun(e, 0, 0, 0, 40, c.Pick(1, 2, 3, 3), c.Scale(2.5f, 3.5f), 2), 35);
    EnemyPhase& p1 = Phase(e, 1);
    Wave(p1, 2.2f, 40, 24, 1, side == 0 ? 60.0f : 120.0f);
    out.push_back(e);
  }
}

// Medium enemies that stop at a point, fire fans (one swinging), leave when spent.
void FanWave(const Ctx& c, int f, Records& out) {
  const int n = c.Pick(1, 1, 2, 2);
  for (int i = 0; i < n; ++i) {
    const float x = n == 1 ? 320.0f : 180.0f + 280.0f * i;
    Enemy e = NewEnemy(FanType(c), f + 30 * i, x, -60, c.Scale(900, 1500), 1000);
    e.manaDrop = 3.0f;
    Arrive(Phase(e, 0), 1, 2.5f, x, 130);
    EnemyPhase& p1 = Phase(e, 1);
    Hold(p1);
    const int fan = c.Pick(1, 1, 2, 2);
    BulletSlot& g0 = Gun(e, 1, 0, 1, 20, (1 + 2 * fan) * c.Pick(3, 4, 5, 6), 2.4f, 2);
    Spread(g0, 0, 14, fan);
    Every(g0, 45);
    BulletSlot& g1 = Gun(e, 1, 1, 0, 30, 4 * c.Pick(10, 12, 14, 16), 3.0f, 1, 90);
    Spread(g1, 1, 10, 2);
    Every(g1, 12, 8, 320);
    WhenSpent(p1, 2);
    EnemyPhase& p2 = Phase(e, 2);
    Straight(p2, 0.5f, 1, 270);
    p2.acceleration = 0.04f;
    p2.speedLimit = 3.5f;
    out.push_back(e);
  }
}

// Zigzag dives at the heroine; near her they stop, fire bouncing lines and leave.
void ZigzagWave(const Ctx& c, int f, Records& out) {
  const int n = c.Pick(2, 2, 3, 3);
  for (int i = 0; i < n; ++i) {
    Enemy e = NewEnemy(3, f + 40 * i, 160.0f + 160.0f * i, -40, c.Scale(160, 260), 200);
    EnemyPhase& p0 = Phase(e, 0);
    Zigzag(p0, 1.6f, 70, 60, 2);
    p0.stopDistance = 90;
    After(p0, 1, 260);
    // Stage 5 ends a timed first phase at once unless a wall lies below: there damage ends the dive.
    if (c.stage == 5) Below(p0, 1, e.durability * 0.5f);
    Every(Gun(e, 0, 0, 2, 30, 2, 2.6f, 2), 60);
    EnemyPhase& p5 = Phase(e, 5);
    Hold(p5);
    After(p5, 1, 100);
    BulletSlot& g = Gun(e, 5, 0, 2, 10, (1 + 2 * c.Pick(1, 1, 2, 2)) * 2, 2.8f, 1, 90);
    Spread(g, 2, 18, c.Pick(1, 1, 2, 2));
    Every(g, 40);
    g.bounceCount = static_cast<int8_t>(c.Pick(1, 1, 2, 2));
    EnemyPhase& p1 = Phase(e, 1);
    Straight(p1, 3.0f, 1, i % 2 == 0 ? 30.0f : 150.0f);
    out.push_back(e);
  }
}

// Enemies circling across the screen: falling fountains and wrapping shots.
void OrbitWave(const Ctx& c, int f, Records& out) {
  for (int i = 0; i < 2; ++i) {
    Enemy e = NewEnemy(ShooterType(c), f + 60 * i, i == 0 ? -40.0f : 680.0f, i == 0 ? 120.0f : 200.0f,
                       c.Scale(300, 500), 300);
    Orbit(Phase(e, 0), 25, 50, 1.2f, i, 1, i == 0 ? 0.0f : 180.0f);
    const int fountain = c.Pick(2, 3, 4, 5);
    BulletSlot& g0 = Gun(e, 0, 0, 3, 30, fountain * 3, 1.0f, 1, 270);
    Spread(g0, 3, 30, fountain);
    Every(g0, 70);
    g0.gravity = 0.05f;
    const int random = c.Pick(1, 2, 2, 3);
    BulletSlot& g1 = Gun(e, 0, 1, 0, 50, random * 3, 2.0f, 2);
    Spread(g1, 4, 60, random);
    Every(g1, 50);
    g1.wrapCount = 1;
    out.push_back(e);
  }
}

// Homing enemies with homing shots, then a back-and-forth leg of spirals.
void HomingWave(const Ctx& c, int f, Records& out) {
  for (int i = 0; i < 2; ++i) {
    Enemy e = NewEnemy(0, f + 50 * i, i == 0 ? 40.0f : 600.0f, -40, c.Scale(200, 320), 200);
    EnemyPhase& p0 = Phase(e, 0);
    Straight(p0, 1.0f, 3);
    p0.acceleration = 0.01f;
    p0.speedLimit = 2.2f;
    After(p0, 1, 180);
    BulletSlot& g0 = Gun(e, 0, 0, 4, 30, c.Pick(2, 2, 3, 4), 1.8f, 3);
    g0.acceleration = 0.02f;
    g0.speedLimit = 3.0f;
    Every(g0, 45);
    EnemyPhase& p1 = Phase(e, 1);
    Straight(p1, 2.0f, 1, 90);
    p1.roundTrip = 50;
    After(p1, 2, 200);
    BulletSlot& g1 = Gun(e, 1, 0, 0, 10, 5 * 2, 0, 1, 90);
    Spiral(g1, 30, 2.0f, 0.35f);
    Spread(g1, 0, 60, 2);
    Every(g1, 40);
    Straight(Phase(e, 2), 2.5f, 1, 270);
    out.push_back(e);
  }
}

// One shooter with every kind of changing bullet: splits that vanish
// (1 -> 2 -> 4) and splits that stay, a class change, a change in place, a burst.
void SplitterWave(const Ctx& c, int f, int slotX, Records& out) {
  const int n = c.Pick(1, 1, 1, 2);
  for (int i = 0; i < n; ++i) {
    const float x = 200.0f + 240.0f * ((slotX + i) % 2);
    Enemy e = NewEnemy(ShooterType(c), f + 45 * i, x, -50, c.Scale(600, 1000), 800);
    Arrive(Phase(e, 0), 1, 2.2f, x, 150);
    EnemyPhase& p1 = Phase(e, 1);
    Hold(p1);
    BulletSlot& g0 = Gun(e, 1, 0, 0, 20, c.Pick(2, 3, 3, 4), 1.8f, 2);
    SplitInto(g0, 1, 40, 20, 1, 2);
    g0.vanish = 1;
    Every(g0, 80);
    BulletSlot& g1 = Gun(e, 1, 1, 1, 50, 2, 1.5f, 1, 90);
    SplitInto(g1, 2, 35, 35, 1, c.Pick(1, 1, 2, 2));
    Every(g1, 90);
    Every(Gun(e, 1, 2, 0, 35, 2, 1.2f, 1, 90), 90);
    Then(e, 1, 2, 60, 2, 3.5f, 2);
    BulletSlot& g3 = Gun(e, 1, 3, 3, 70, 3 * 2, 1.0f, 1, 90);
    Spread(g3, 0, 40, 1);
    Every(g3, 90);
    Then(e, 1, 3, 45, 3, 3.0f, 2);
    const int burst = c.Pick(2, 3, 3, 4);
    BulletSlot& g4 = Gun(e, 1, 4, 0, 100, (1 + burst) * 2, 1.6f, 2);
    g4.burst = 1;
    g4.burstCount = static_cast<int16_t>(burst);
    g4.burstSpeedStep = 0.45f;
    Every(g4, 90);
    WhenSpent(p1, 2);
    Straight(Phase(e, 2), 2.5f, 1, 270);
    out.push_back(e);
  }
}

// A large enemy: a charged phase of rotating volleys, spirals and fans of
// children, a second phase of aimed fans and chained children, a counter phase.
void BigWave(const Ctx& c, int f, Records& out) {
  Enemy e = NewEnemy(BigType(c), f, 320, -100, c.Scale(5000, 9000), 10000);
  e.size = c.stage == 4 ? 1.0f : 1.3f;
  e.manaDrop = 10.0f;
  e.returnFire = 1;
  e.returnFireKind = static_cast<int8_t>(c.stage % 5);
  e.bulletVanish = 6;
  Arrive(Phase(e, 0), 1, 1.5f, 320, 140);

  EnemyPhase& p1 = Phase(e, 1);
  Hold(p1);
  p1.charge = 1;
  BulletSlot& g0 = Gun(e, 1, 0, 0, 10, 3 * c.Pick(20, 30, 36, 45), 2.6f, 1, 90);
  Spread(g0, 0, 120, 1);
  Every(g0, 6, 11);
  BulletSlot& g1 = Gun(e, 1, 1, 4, 40, 7 * 4, 0, 1, 90);
  Spiral(g1, 25, 1.8f, 0.3f);
  Spread(g1, 0, 45, 3);
  Every(g1, 50);
  static constexpr int8_t kFormations[6] = {0, 1, 2, 3, 4, 0};
  Children(p1, 80, 0, c.Pick(3, 4, 6, 8), kFormations[c.stage - 1], 35, 1);
  p1.childRotation = 10;
  p1.childReverseLimit = 40;
  Below(p1, 2, e.durability * 0.5f);

  EnemyPhase& p2 = Phase(e, 2);
  Wave(p2, 0, 15, 90, 1, 90);
  const int fan = c.Pick(3, 4, 5, 6);
  BulletSlot& g2 = Gun(e, 2, 0, 2, 20, (1 + 2 * fan) * 8, 2.2f, 2);
  Spread(g2, 0, 22, fan);
  Every(g2, 50);
  Children(p2, 120, 1, 6, 5, 0, 0);
  p2.childChain = 1;
  p2.childChainCount = 3;
  p2.childSpeedStep = 0.3f;
  After(p2, 3, 900);

  Straight(Phase(e, 3), 1.2f, 1, 270);

  EnemyPhase& p6 = Phase(e, 6);
  Hold(p6);
  BulletSlot& g6 = Gun(e, 6, 0, 0, 10, 17, 3.0f, 2);
  Spread(g6, 0, 20, 8);
  After(p6, 3, 60);
  out.push_back(e);
}

// Stage 2's eyes fire aimed beams; stage 5's batteries drift down raining beams.
void LaserWave(const Ctx& c, int f, Records& out) {
  if (c.stage == 2) {
    for (int i = 0; i < c.Pick(1, 1, 2, 2); ++i) {
      const float x = 200.0f + 240.0f * i;
      Enemy e = NewEnemy(2, f + 40 * i, x, -50, c.Scale(500, 800), 600);
      Arrive(Phase(e, 0), 1, 2.0f, x, 110);
      EnemyPhase& p1 = Phase(e, 1);
      Hold(p1);
      Beam(e, 1, 9, 40, 70, 0.6f, 0.4f, 2, 0, 160);
      After(p1, 2, 500);
      Straight(Phase(e, 2), 2.0f, 1, 270);
      out.push_back(e);
    }
  } else if (c.stage == 5) {
    Enemy e = NewEnemy(2, f, 320, -40, c.Scale(700, 1100), 800);
    Hold(Phase(e, 0));
    BulletSlot& beam = Beam(e, 0, 9, 90, 80, 0.8f, 0.5f, 1, 90, 200);
    beam.wrapCount = static_cast<int8_t>(c.Pick(2, 3, 3, 4));
    out.push_back(e);
  }
}

// Stage 4: an obstacle drifting left with bouncing shots around it, illusory
// enemies with mirrored twins, crystals of the three sizes.
void Stage4Wave(const Ctx& c, int f, int variant, Records& out) {
  if (variant % 3 == 0) {
    Enemy wall = NewEnemy(5, f, 700, variant % 2 == 0 ? 130.0f : 350.0f, c.Scale(3000, 4500), 500);
    Hold(Phase(wall, 0));
    out.push_back(wall);
    // A white enemy flying into the obstacle is held flush against its edge.
    Enemy pushed = NewEnemy(0, f + 60, -40, variant % 2 == 0 ? 140.0f : 340.0f, c.Scale(150, 250), 200);
    Straight(Phase(pushed, 0), 2.0f, 1, 8);
    out.push_back(pushed);
    Enemy shooter = NewEnemy(1, f + 20, 700, variant % 2 == 0 ? 350.0f : 130.0f, c.Scale(700, 1100), 600);
    EnemyPhase& p0 = Phase(shooter, 0);
    Hold(p0);
    BulletSlot& g = Gun(shooter, 0, 0, 0, 60, 5 * c.Pick(3, 4, 5, 6), 2.5f, 2);
    Spread(g, 0, 25, 2);
    Every(g, 60);
    g.bounceCount = 2;
    out.push_back(shooter);
  } else if (variant % 3 == 1) {
    for (int kind = 1; kind <= 3; ++kind) {
      Enemy e = NewEnemy(0, f + 30 * kind, 120.0f + 40.0f * kind, -40, c.Scale(150, 250), 200);
      e.illusory = kind;
      EnemyPhase& p0 = Phase(e, 0);
      Wave(p0, 1.8f, 30, 30, 1, 80);
      Every(Gun(e, 0, 0, 0, 50, 3, 2.5f, 1, 90), 40);
      out.push_back(e);
    }
  } else {
    // Crystals of the three sizes: two large ones meet head-on and bounce
    // apart, a medium one drifts in behind them and a small one falls across.
    struct Crystal {
      float size, x, y, heading, speed;
      int delay;
    };
    const Crystal crystals[4] = {{1.0f, -60, 240, 0, 1.5f, 0},
                                 {1.0f, 700, 240, 180, 1.5f, 0},
                                 {0.7f, 680, 110, 170, 1.5f, 40},
                                 {0.4f, 680, 380, 190, 1.5f, 80}};
    for (const Crystal& k : crystals) {
      Enemy e = NewEnemy(4, f + k.delay, k.x, k.y, c.Scale(800, 1400) * k.size, 400);
      e.size = k.size;
      EnemyPhase& p0 = Phase(e, 0);
      Straight(p0, k.speed, 1, k.heading);
      // A medium crystal takes part in the bounces once it is on its way (phase 1).
      if (k.size < 0.95f && k.size > 0.45f) {
        After(p0, 1, 30);
        Straight(Phase(e, 1), k.speed, 1, k.heading);
      }
      if (k.x > 0.0f && k.size >= 1.0f) Every(Gun(e, 0, 0, 3, 60, c.Pick(1, 2, 2, 3), 2.0f, 2), 120);
      out.push_back(e);
    }
  }
}

// Stage 5: a wall keeper and a centipede whose children come out of the corners.
//
// The keeper drifts into view with the stage (0.5 px a frame) and holds its
// place in the scroll; its two partitions ride 50 px above it and block
// everything. Shot down from below (10 a shot), it opens them: phase 1 of the
// record is theirs, sliding off to the sides. Left alone, the wall sinks into
// the water, which breaks it. Two white enemies come down onto the wall and
// wait there until it opens.
void Stage5Wave(const Ctx& c, int f, int variant, Records& out) {
  if (variant % 2 == 0) {
    Enemy keeper = NewEnemy(5, f, 320, -30, c.Scale(500, 900), 700);
    EnemyPhase& hold = Phase(keeper, 0);
    Hold(hold);
    hold.speedLimit = 5.0f;  // the partitions' place: 50 px above the keeper
    EnemyPhase& slide = Phase(keeper, 1);
    Straight(slide, 2.5f, 1, 0);
    After(slide, 2, 9999);
    out.push_back(keeper);
    for (int i = 0; i < 2; ++i) {
      Enemy waiting = NewEnemy(0, f + 200 + 40 * i, 200.0f + 240.0f * i, -40, c.Scale(150, 250), 200);
      EnemyPhase& p0 = Phase(waiting, 0);
      Straight(p0, 1.2f, 1, 90);
      After(p0, 1, 900);
      Every(Gun(waiting, 0, 0, 0, 50, c.Pick(2, 3, 4, 5), 2.2f, 2), 60);
      Straight(Phase(waiting, 1), 2.0f, 1, 90);
      out.push_back(waiting);
    }
  } else {
    // The head homes on the heroine turning 2 degrees a step, then crawls off to the right.
    Enemy head = NewEnemy(4, f, -40, 150, c.Scale(2500, 4000), 3000);
    head.size = 1.3f;
    EnemyPhase& p0 = Phase(head, 0);
    Straight(p0, 2.0f, 3);
    p0.acceleration = 2.0f;  // the head's turn rate in degrees
    Children(p0, 200, 1, 2, 5, 0, 0);
    Every(Gun(head, 0, 0, 0, 60, c.Pick(3, 4, 6, 8), 2.4f, 2), 50);
    After(p0, 1, 420);
    EnemyPhase& p1 = Phase(head, 1);
    Straight(p1, 2.0f, 1, 0);
    p1.acceleration = 2.0f;
    out.push_back(head);
  }
}

// Stage 3: a carrier that stops and sends out its anchors as children: a
// fan of kind-1 anchors (template 9, type 8) that fly at the heroine and come
// back in from the edge nearest her, then three kind-0 anchors (template 8,
// type 7) that fall in, hold, and pull every anchor into its release.
// There are two more kind-1 anchors than the spent ones that run the release
// on each difficulty, so a few shot down do not leave the rest waiting. With
// `chain` the carrier fires fans of chain bullets (class 4) whose fan
// indices are the anchors' and which the release turns on the heroine: only
// the boss's presence keeps them in play.
void AnchorWave(const Ctx& c, int f, float x, bool chain, Records& out) {
  Enemy e = NewEnemy(1, f, x, -60, c.Scale(700, 1100), 1200);
  e.manaDrop = 4.0f;
  Arrive(Phase(e, 0), 1, 2.0f, x, 110);
  // Standing, but along an aim: the fan turns the children by its spread.
  EnemyPhase& p1 = Phase(e, 1);
  Straight(p1, 0, 1, 90);
  const int perSide = c.Pick(1, 1, 2, 3);
  Children(p1, 40, 9, 1 + 2 * perSide, 0, 25, static_cast<int16_t>(perSide));
  BulletSlot& g1 = Gun(e, 1, 0, chain ? 4 : 0, 30, (1 + 2 * perSide) * 4, 2.2f, 2);
  Spread(g1, 0, 20, perSide);
  Every(g1, 70);
  // The release turns chain bullets on the heroine; nothing else changes them.
  if (chain) Then(e, 1, 0, 99999, 4, 3.0f, 2);
  After(p1, 2, 200);
  EnemyPhase& p2 = Phase(e, 2);
  Straight(p2, 0, 1, 90);
  Children(p2, 30, 8, 3, 0, 40, 1);
  After(p2, 3, 240);
  Straight(Phase(e, 3), 2.0f, 1, 270);
  out.push_back(e);
}

// Stage 6: knights crossing from the right.
void KnightWave(const Ctx& c, int f, Records& out) {
  for (int i = 0; i < c.Pick(1, 1, 2, 2); ++i) {
    Enemy e = NewEnemy(5, f + 60 * i, 680, 160.0f + 160.0f * i, c.Scale(1500, 2400), 1500);
    EnemyPhase& p0 = Phase(e, 0);
    Straight(p0, 1.2f, 1, 180);
    After(p0, 1, 200);
    EnemyPhase& p1 = Phase(e, 1);
    Hold(p1);
    BulletSlot& g = Gun(e, 1, 0, 0, 20, 3 * 4, 2.6f, 2);
    Spread(g, 0, 15, 1);
    Every(g, 40);
    After(p1, 2, 200);
    Straight(Phase(e, 2), 2.0f, 1, 180);
    // Slot 8 is the sword's timer: a swing at frame 40 of each phase and every 90 frames after.
    for (int p = 0; p <= 2; ++p) {
      e.slots[p][8].fireFrame = 40;
      e.slots[p][8].volleyInterval = static_cast<int16_t>(c.Pick(110, 100, 90, 80));
    }
    out.push_back(e);
  }
}

// Stage 1's large ghost: an EnemyTypeD above size 1.05, translucent, which
// shots, sub-shots, the cross and contact pass through. It drifts across the
// field firing now and then and leaves on the left.
void LargeGhost(const Ctx& c, int f, Records& out) {
  Enemy e = NewEnemy(3, f, 700, 200, c.Scale(400, 600), 0);
  e.size = 1.3f;
  e.manaDrop = 0.0f;
  EnemyPhase& p0 = Phase(e, 0);
  Wave(p0, 0.8f, 10, 40, 1, 180);
  Every(Gun(e, 0, 0, 0, 90, c.Pick(4, 5, 6, 8), 2.0f, 2), 150);
  out.push_back(e);
}

// The enemies a kill wait waits for: they loop phases 1 and 2 until killed,
// and phase 3 is where the stage timeline sends them when the wait ends.
void WaitEnemy(const Ctx& c, int8_t type, int f, float x, float size, int phase3Frame, Records& out) {
  Enemy e = NewEnemy(type, f, x, -90, c.Scale(2200, 3600), 5000);
  e.size = size;
  e.manaDrop = 8.0f;
  Arrive(Phase(e, 0), 1, 1.5f, x, 130);
  EnemyPhase& p1 = Phase(e, 1);
  Hold(p1);
  BulletSlot& g1 = Gun(e, 1, 0, 1, 20, 5 * 8, 2.2f, 2);
  Spread(g1, 0, 18, 2);
  Every(g1, 40);
  After(p1, 2, 360);
  EnemyPhase& p2 = Phase(e, 2);
  Wave(p2, 0, 15, 100, 1, 90);
  BulletSlot& g2 = Gun(e, 2, 0, 0, 10, 4 * 30, 2.8f, 1, 90);
  Spread(g2, 1, 90, 2);
  Every(g2, 10, 9);
  After(p2, 1, 360);
  if (type == 4) {
    // Stage 1 ends the children of phases 1 and 2 when the wait closes.
    Children(p1, 100, 0, 4, 0, 30, 1);
    Children(p2, 100, 3, 4, 5, 0, 0);
  }
  EnemyPhase& p3 = Phase(e, 3);
  Hold(p3);
  BulletSlot& g3 = Gun(e, 3, 0, 2, phase3Frame + 10, 13, 3.0f, 2);
  Spread(g3, 0, 25, 6);
  After(p3, 4, static_cast<float>(phase3Frame + 80));
  Straight(Phase(e, 4), 2.0f, 1, 270);
  out.push_back(e);
}

void KillWaits(const Ctx& c, Records& out) {
  const StagePlan& plan = kPlans[c.stage - 1];
  switch (c.stage) {
    case 1:
      // Beehives count two kills on Page; the big ghost one.
      WaitEnemy(c, 1, plan.waitA, 180, 1.0f, 0, out);
      WaitEnemy(c, 1, plan.waitA + 40, 460, 1.0f, 0, out);
      WaitEnemy(c, 4, plan.waitB, 320, 1.5f, 0, out);
      for (int i = 0; i < 3; ++i) {
        Enemy m = NewEnemy(2, plan.waitB + 200 + 150 * i, 100.0f + 220.0f * i, -40, c.Scale(200, 320), 200);
        Arrive(Phase(m, 0), 1, 2.0f, 100.0f + 220.0f * i, 90);
        EnemyPhase& p1 = Phase(m, 1);
        Hold(p1);
        Every(Gun(m, 1, 0, 0, 20, 20, 2.5f, 2), 50);
        out.push_back(m);
      }
      return;
    case 2:
      WaitEnemy(c, 3, plan.waitA, 320, 2.0f, 0, out);
      WaitEnemy(c, 4, plan.waitB, 320, 1.0f, 2999, out);
      return;
    case 3:
      WaitEnemy(c, 3, plan.waitA, 320, 2.0f, 0, out);
      WaitEnemy(c, 4, plan.waitB, 320, 1.0f, 999, out);
      return;
    default:
      return;
  }
}

// The wave schedule: every stretch filled at an even pace, the kinds taken in
// turn so that each stage meets all of them, the stage's own kinds between.
void Waves(const Ctx& c, Records& out) {
  const StagePlan& plan = kPlans[c.stage - 1];
  int total = 0;
  for (const auto& segment : plan.segments) total += segment[1] - segment[0];
  const int interval = std::max(420, total / 22);
  int turn = 0;
  for (const auto& segment : plan.segments) {
    for (int f = segment[0]; f + 100 < segment[1]; f += interval, ++turn) {
      const bool special = (c.stage == 2 || c.stage >= 4) && turn % 4 == 3;
      if (special) {
        switch (c.stage) {
          case 2:
            LaserWave(c, f, out);
            break;
          case 4:
            Stage4Wave(c, f, turn / 4, out);
            break;
          case 5:
            if ((turn / 4) % 3 == 2) {
              LaserWave(c, f, out);
            } else {
              Stage5Wave(c, f, turn / 4, out);
            }
            break;
          case 6:
            // Knights die at 4350 and have no business after the mid-boss.
            if (f < 4000) {
              KnightWave(c, f, out);
            } else {
              StreamWave(c, f, turn % 2, out);
            }
            break;
          default:
            break;
        }
        continue;
      }
      switch (turn % 7) {
        case 0:
          StreamWave(c, f, (turn / 7) % 2, out);
          break;
        case 1:
          FanWave(c, f, out);
          break;
        case 2:
          ZigzagWave(c, f, out);
          break;
        case 3:
          OrbitWave(c, f, out);
          break;
        case 4:
          HomingWave(c, f, out);
          break;
        case 5:
          SplitterWave(c, f, turn, out);
          break;
        default:
          BigWave(c, f, out);
          break;
      }
    }
  }
  if (c.stage == 1) LargeGhost(c, 600, out);
  if (c.stage == 3) {
    for (const int f : {1400, 3700, 7500, 10450}) AnchorWave(c, f, f % 2 == 0 ? 220.0f : 420.0f, false, out);
    // In the boss battle, whose boss keeps chain bullets in play.
    AnchorWave(c, kPlans[2].bossFrame + 170, 320.0f, true, out);
  }
  RuleWaves(c, out);
  KillWaits(c, out);
}

// ---- Templates ----

// A child: its start point is an offset from the parent; the parent's fan
// turns it through its angle offset.
Enemy ChildTemplate(const Ctx& c, int8_t type, int variant) {
  Enemy e = NewEnemy(type, 0, 0, 0, c.Scale(60, 110), 50);
  e.manaDrop = 0.2f;
  EnemyPhase& p0 = Phase(e, 0);
  if (variant % 2 == 0) {
    Straight(p0, 2.4f, 1, 90);
    Every(Gun(e, 0, 0, 0, 40, 1, 2.5f, 2), 0);
  } else {
    Straight(p0, 0.5f, 1, 90);
    p0.acceleration = 0.03f;
    p0.speedLimit = 3.0f;
    Every(Gun(e, 0, 0, 2, 30, 2, 2.0f, 2), 40);
  }
  return e;
}

// A boss form: into place, a swaying phase of fans and a phase of spirals and splits.
Enemy BossForm(const Ctx& c, int form, int frame) {
  Enemy e = NewEnemy(0, frame, 320, -120, c.Scale(20000, 36000) * (1.0f + 0.25f * static_cast<float>(form)), 100000);
  e.manaDrop = 30.0f;
  e.normalFarDefence = 10;
  Arrive(Phase(e, 0), 1, 1.5f, 320, 120);
  EnemyPhase& p1 = Phase(e, 1);
  Wave(p1, 0, 12, 140, 1, 90);
  const int fan = c.Pick(3, 4, 5, 6);
  BulletSlot& g0 = Gun(e, 1, 0, static_cast<int8_t>(form % 5), 20, (1 + 2 * fan) * 40, 2.5f, 2);
  Spread(g0, 0, 15, fan);
  Every(g0, 30);
  BulletSlot& g1 = Gun(e, 1, 1, 0, 10, 6 * 200, 2.2f, 1, 90);
  Spread(g1, 1, 60, 3);
  Every(g1, 8, 7, 600);
  After(p1, 2, 600);
  EnemyPhase& p2 = Phase(e, 2);
  Hold(p2);
  BulletSlot& g2 = Gun(e, 2, 0, 4, 20, 9 * 20, 0, 1, 90);
  Spiral(g2, 25, 1.6f, 0.3f);
  Spread(g2, 0, 40, 4);
  Every(g2, 30);
  BulletSlot& g3 = Gun(e, 2, 1, 0, 40, 20, 1.6f, 2);
  SplitInto(g3, 1, 45, 25, 1, 2);
  Every(g3, 60);
  After(p2, 1, 600);
  if (c.stage == 5) {
    // The fifth boss launches bits from its phase's child template.
    for (int p = 1; p <= 2; ++p) Children(e.phases[p], 180, 2, 4, 0, 0, 0);
  }
  return e;
}

Enemy JewelTemplate(const Ctx& c, int kind, float offsetX) {
  Enemy e = NewEnemy(6, 0, offsetX, 40, c.Scale(400, 700), 500);
  EnemyPhase& p0 = Phase(e, 0);
  Straight(p0, 1.5f, 1, 90);
  After(p0, 1, 40);
  EnemyPhase& p1 = Phase(e, 1);
  Wave(p1, 0, 20, 60, 1, 0);
  if (kind == 2) {
    Beam(e, 1, 0, 30, 60, 0.5f, 0.3f, 2, 0, 0);
  } else {
    Children(p1, 50, kind == 0 ? 1 : 2, 6, 0, 20, 1);
  }
  return e;
}

Enemy StationTemplate(const Ctx& c, int8_t type) {
  Enemy e = NewEnemy(type, 0, 0, 0, c.Scale(300, 500), 300);
  EnemyPhase& p0 = Phase(e, 0);
  Hold(p0);
  BulletSlot& g = Gun(e, 0, 0, 0, 30, 3 * 6, 2.4f, 2);
  Spread(g, 0, 12, 1);
  Every(g, 50);
  After(p0, 1, 300);
  Straight(Phase(e, 1), 2.0f, 1, 270);
  return e;
}

// A kind-0 anchor (type 7): it falls in along its fan's turn, holds, starts
// the release in phase 2 and drops away off the screen, where phase 0 again
// ends it (nothing else removes a stage-3 anchor off screen). A kind-1
// anchor (type 8): it flies at the heroine; pulled into phase 2 it speeds
// on, re-entering until it is spent.
Enemy AnchorTemplate(const Ctx& c, int kind) {
  Enemy e = NewEnemy(static_cast<int8_t>(kind == 0 ? 7 : 8), 0, 0, 0, c.Scale(260, 420), 300);
  e.manaDrop = 0.5f;
  EnemyPhase& p0 = Phase(e, 0);
  if (kind == 0) {
    Straight(p0, 2.0f, 1, 90);
    After(p0, 1, 70);
    Hold(Phase(e, 1));
    After(e.phases[1], 2, 150);
    EnemyPhase& p2 = Phase(e, 2);
    Straight(p2, 0, 1, 90);
    p2.acceleration = 0.04f;
    After(p2, 0, 170);
    Every(Gun(e, 1, 0, 0, 20, 6, 2.4f, 2), 25);
  } else {
    Straight(p0, 2.6f, 2);
    Every(Gun(e, 0, 0, 0, 30, c.Pick(2, 3, 4, 5), 2.2f, 2), 45);
    EnemyPhase& p2 = Phase(e, 2);
    Straight(p2, 3.2f, 2);
  }
  return e;
}

// A bit of the fifth boss: a curve step of 0.01 (100 frames to its end),
// 0.025 from half-way, aimed shots on the way.
Enemy BitTemplate(const Ctx& c) {
  Enemy e = NewEnemy(2, 0, 0, 0, c.Scale(300, 500), 400);
  EnemyPhase& p0 = Phase(e, 0);
  Straight(p0, 2.5f, 2);
  p0.acceleration = 0.1f;
  Every(Gun(e, 0, 0, 0, 20, c.Pick(2, 3, 4, 5), 2.4f, 2), 30);
  return e;
}

Records Templates(const Ctx& c) {
  const int count = StageTemplateCount(c.stage);
  const StagePlan& plan = kPlans[c.stage - 1];
  Records t;
  for (int k = 0; k < count; ++k) {
    // Child types 0 to 3 in turn, and type 4 where it is not a centipede.
    int8_t type = static_cast<int8_t>(k % 4);
    if (k % 5 == 4 && c.stage != 5) type = 4;
    t.push_back(ChildTemplate(c, type, k));
  }
  switch (c.stage) {
    case 1:
      for (int form = 0; form < 3; ++form) t[5 + form] = FirstBossForm(form, c.difficulty, plan.bossFrame);
      break;
    case 2:
      for (int form = 0; form < 3; ++form) t[5 + form] = SecondBossForm(form, c.difficulty, plan.bossFrame);
      t[4] = JewelTemplate(c, 1, -90);
      t[3] = JewelTemplate(c, 1, 90);
      t[8] = JewelTemplate(c, 2, 0);
      break;
    case 3:
      for (int form = 0; form < 3; ++form) t[5 + form] = ThirdBossForm(form, c.difficulty, plan.bossFrame);
      t[2] = StationTemplate(c, 0);
      t[3] = StationTemplate(c, 1);
      t[4] = StationTemplate(c, 3);
      t[8] = AnchorTemplate(c, 0);
      t[9] = AnchorTemplate(c, 1);
      break;
    case 4:
      // Main body and twin of forms 0 to 2, the main body of form 3, its clone,
      // the mirror, and the crystal form 0 throws.
      for (int k = 5; k <= 12; ++k) t[k] = FourthBossTemplate(k, c.difficulty, plan.bossFrame);
      t[kFourthBossCrystalTemplate] = FourthBossCrystal(c.difficulty);
      t[13] = BossForm(c, 0, 7300);
      t[13].durability = c.Scale(6000, 10000);
      break;
    case 5:
      for (int form = 0; form < 4; ++form) t[5 + form] = FifthBossForm(form, c.difficulty, plan.bossFrame);
      t[1] = ChildTemplate(c, 0, 0);
      t[2] = BitTemplate(c);
      // The water: nothing of the heroine's hurts it.
      t[19] = NewEnemy(0, 0, 320, 560, 99999, 0);
      for (int16_t* defence : {&t[19].normalNearDefence, &t[19].normalFarDefence, &t[19].chargeNearDefence,
                               &t[19].chargeFarDefence, &t[19].arsMagnaDefence}) {
        *defence = 9999;
      }
      Hold(Phase(t[19], 0));
      t[kCentipedeChildTemplate] = CentipedeChildTemplate(c);
      break;
    case 6:
      // The mid-boss; the final boss's forms 0 to 3 at 7, 8, 10 and 11; the
      // small copies a pillar strike makes at 9.
      t[5] = MidBossForm(c.difficulty, plan.bossFrame);
      t[7] = SixthBossForm(0, c.difficulty);
      t[8] = SixthBossForm(1, c.difficulty);
      t[9] = SixthBossCopy(c.difficulty);
      t[10] = SixthBossForm(2, c.difficulty);
      t[11] = SixthBossForm(3, c.difficulty);
      break;
    default:
      break;
  }
  return t;
}
}  // namespace enemy_waves

using namespace enemy_waves;

std::vector<Enemy> MakeStageEnemyRecords(int stage, int difficulty) {
  const Ctx c{{std::clamp(difficulty, 1, 4)}, std::clamp(stage, 1, 6)};
  Records records;
  Waves(c, records);
  std::stable_sort(records.begin(), records.end(),
                   [](const Enemy& a, const Enemy& b) { return a.spawnFrame < b.spawnFrame; });
  Records templates = Templates(c);
  records.insert(records.end(), templates.begin(), templates.end());
  return records;
}

std::vector<uint8_t> MakeStageEnemyFile(int stage, int difficulty) {
  const std::vector<Enemy> records = MakeStageEnemyRecords(stage, difficulty);
  return EncodeStageEnemyFile(records.data(), static_cast<int>(records.size()));
}

bool AddEnemyData(DataSetBuilder& builder, std::string& error, bool folderFormWritten) {
  for (int stage = 1; stage <= 6; ++stage) {
    for (int difficulty = 1; difficulty <= 4; ++difficulty) {
      const std::string name = StageEnemyFileName(stage, difficulty);
      std::vector<uint8_t> bytes = MakeStageEnemyFile(stage, difficulty);
      if (bytes.size() < 4) {
        error = "cannot make " + name;
        return false;
      }
      if (!folderFormWritten) builder.AddDiskFile("data/enemydata/" + name, bytes);
      builder.AddPackFile("data", "enemydata", name, std::move(bytes));
    }
  }
  return true;
}
