#include "fourth_boss_data.h"

#include <algorithm>
#include <cstdint>

#include "boss_record_parts.h"

namespace {
using boss_parts::After;
using boss_parts::Bob;
using boss_parts::BossRecord;
using boss_parts::ChangesInto;
using boss_parts::Fan;
using boss_parts::Gun;
using boss_parts::Heading;
using boss_parts::kBossPalette;
using boss_parts::kWhite;
using boss_parts::Level;
using boss_parts::Loop;

// A limit no form lives to see: the phase waits for another body to end it.
constexpr float kWaits = 20000.0f;
// A stage-1 change frame no bullet reaches by itself.
constexpr int32_t kNoChange = 30000;
constexpr float kMainX = 320.0f;

// Straight to (x, y) at `speed`, then phase `next`.
void MoveTo(EnemyPhase& ph, float x, float y, float speed, int next) {
  ph.moveKind[0] = 1;
  ph.moveKind[1] = 2;
  ph.targetMode = 0;
  ph.targetX = x;
  ph.targetY = y;
  ph.speed = speed;
  ph.changeCondition = 3;
  ph.nextPhase = static_cast<int8_t>(next);
}

// A bullet whose first motion component only holds the slot's orbit: the
// second carries it along its heading (a wave of no height, which stage 4
// moves as it moves any meander).
void CarriedBySecondComponent(BulletSlot& s) {
  s.moveKind[0] = 2;
  s.moveKind[1] = 1;
  s.moveA[1] = 1.0f;
  s.moveB[1] = 0.0f;
}

float MainDurability(int form, const Level& l) {
  const float page[4] = {16000, 18000, 30000, 36000};
  const float king[4] = {24000, 27000, 48000, 56000};
  return l.Scale(page[form], king[form]);
}

// Form 0's main body: down into the field, arrives (phase 3, its clock
// starts), then a loop with a ring of fans and a bob that throws crystals.
Enemy FormZeroMain(const Level& l, int spawnFrame) {
  Enemy e = BossRecord(spawnFrame, kMainX, -80.0f, MainDurability(0, l));
  EnemyPhase& entrance = e.phases[0];
  Heading(entrance, 90.0f, 1.5f);
  After(entrance, 3, 120.0f);

  EnemyPhase& arrived = e.phases[3];
  Bob(arrived, 12.0f, 15.0f);
  After(arrived, 1, 240.0f);
  Fan(Gun(e, kBossPalette, 3, 0, 0, 30, 6, 5, 40, l.Scale(2.4f, 3.2f), 2), 12.0f, 2);

  EnemyPhase& loop = e.phases[1];
  Loop(loop, 80.0f, 40.0f, 15.0f);
  After(loop, 2, 240.0f);
  BulletSlot& ring = Gun(e, kBossPalette, 1, 0, 1, 20, l.Pick(6, 7, 8, 8), 11, 30, 1.8f, 1, 90);
  Fan(ring, 30.0f, 5);
  ring.volleyRotation = 9.0f;

  EnemyPhase& bob = e.phases[2];
  Bob(bob, 16.0f, 15.0f);
  After(bob, 3, 240.0f);
  Fan(Gun(e, kBossPalette, 2, 0, 0, 15, l.Pick(12, 14, 16, 20), 3, 12, 2.6f, 2), 15.0f, 1);
  // Two lines of three small crystals.
  bob.childDelay = 60;
  bob.childTemplate = kFourthBossCrystalTemplate;
  bob.childCount = 6;
  bob.childFormation = 2;
  bob.childSpread = 50.0f;
  bob.childSpreadCount = 1;

  // A counter stuns it: it walks home and arrives again.
  MoveTo(e.phases[6], kMainX, 100.0f, 2.5f, 3);
  return e;
}

// Form 0's twin: in beside the main body, a volley, then a charge at the
// heroine that turns back from the screen's edges, and home.
Enemy FormZeroTwin(const Level& l, int spawnFrame) {
  Enemy e = BossRecord(spawnFrame, 160.0f, -80.0f, 0.0f);
  EnemyPhase& entrance = e.phases[0];
  Heading(entrance, 90.0f, 1.5f);
  After(entrance, 1, 100.0f);

  After(e.phases[1], 2, 90.0f);
  Fan(Gun(e, kBossPalette, 1, 0, 0, 20, 3, 3, 25, 2.8f, 2), 10.0f, 1);

  EnemyPhase& dash = e.phases[2];
  dash.charge = 1;
  dash.moveKind[0] = 1;
  dash.targetMode = 2;
  dash.speed = l.Scale(3.0f, 4.0f);
  // Each turn at an edge starts the dash's clock again and takes a round
  // trip off its limit; one that meets no edge comes back along its way.
  dash.roundTrip = 150;
  After(dash, 3, 400.0f);
  Gun(e, kBossPalette, 2, 0, 2, 10, 12, 1, 20, 1.5f, 2);

  MoveTo(e.phases[3], 160.0f, 80.0f, 3.0f, 1);
  After(e.phases[6], 3, 60.0f);
  return e;
}

// Form 1's main body: a muzzle orbiting it lays slow bullets out along a
// widening orbit (phases 1 and 2), it waits while the twin spirals (3), and
// at phase frame 100 of phase 4 all its bullets converge on the centre.
Enemy FormOneMain(const Level& l) {
  Enemy e = BossRecord(0, kMainX, 110.0f, MainDurability(1, l));
  MoveTo(e.phases[0], kMainX, 110.0f, 3.0f, 1);
  for (int p = 1; p <= 2; ++p) {
    After(e.phases[p], p + 1, 120.0f);
    BulletSlot& muzzle = Gun(e, kBossPalette, p, 0, 0, 3, 60, 3, 3, l.Scale(0.4f, 0.6f), 2);
    Fan(muzzle, 120.0f, 1);
    CarriedBySecondComponent(muzzle);
    muzzle.speedLimit = 45.0f;  // the orbit's rate: 4.5 degrees a frame
    muzzle.targetX = 45.0f;     // its squeeze
    ChangesInto(e, p, 0, 0, l.Scale(2.4f, 3.0f), 0, kNoChange);
  }
  // The orbit's growth a step.
  e.slots[1][0].spin = 0.8f;
  After(e.phases[3], 4, kWaits);
  After(e.phases[4], 1, 200.0f);
  e.phases[6].enabled = 0;
  return e;
}

// Form 1's twin: a volley now and then until the main body hands off, a
// widening spiral with rings, then back to its place.
Enemy FormOneTwin() {
  Enemy e = BossRecord(0, kMainX, 330.0f, 0.0f);
  MoveTo(e.phases[0], kMainX, 330.0f, 3.0f, 1);
  After(e.phases[1], 2, kWaits);
  Gun(e, kBossPalette, 1, 0, 1, 20, 60, 1, 40, 2.5f, 2);

  EnemyPhase& spiral = e.phases[2];
  spiral.moveKind[0] = 0;
  spiral.moveKind[1] = 2;
  spiral.targetMode = 1;
  spiral.targetX = 45.0f;
  spiral.speed = 20.0f;
  After(spiral, 3, 150.0f);
  Fan(Gun(e, kBossPalette, 2, 0, 0, 15, 5, 7, 30, 1.8f, 1, 0), 45.0f, 3);

  MoveTo(e.phases[3], kMainX, 330.0f, 3.0f, 4);
  After(e.phases[4], 1, kWaits);
  e.phases[6].enabled = 0;
  return e;
}

// Form 2's bodies at x: to their place (phase 0), wait for each other (4),
// a wave of white fans (1), to a lane (2), three waves of white fans that
// then turn on the heroine (3). Each spent wave sends the live white
// bullets sliding outward (the main body to the left, the twin to the right).
Enemy FormTwoBody(const Level& l, float x, bool main) {
  Enemy e = BossRecord(0, x, 240.0f, main ? MainDurability(2, l) : 0.0f);
  MoveTo(e.phases[0], x, 240.0f, 3.0f, 4);
  After(e.phases[4], 1, kWaits);

  After(e.phases[1], 2, 600.0f);
  BulletSlot& first = Gun(e, kBossPalette, 1, 0, 0, 5, 4, 9, 10, l.Scale(1.3f, 1.6f), 2);
  Fan(first, 36.0f, 4);
  first.colour = kWhite;
  first.moveKind[1] = 1;
  first.moveP[1] = -4.0f;
  first.counterClockwise[0] = main ? 1 : 0;
  ChangesInto(e, 1, 0, 0, 2.2f, 2, 240);

  MoveTo(e.phases[2], x, 60.0f, 2.5f, 3);
  Fan(Gun(e, kBossPalette, 2, 0, 2, 10, 4, 3, 15, 3.0f, 2), 12.0f, 1);

  After(e.phases[3], 0, 900.0f);
  BulletSlot& third = Gun(e, kBossPalette, 3, 0, 1, 5, 3, 7, 12, l.Scale(1.1f, 1.4f), 2);
  Fan(third, 40.0f, 3);
  third.colour = kWhite;
  third.moveKind[1] = 1;
  third.moveP[1] = -3.5f;
  third.counterClockwise[0] = main ? 1 : 0;
  ChangesInto(e, 3, 0, 1, l.Scale(2.2f, 2.8f), 2, kNoChange);
  e.phases[6].enabled = 0;
  return e;
}

// Form 3's main body: to its place, the named attack and the clones (phase
// 1), a loop laying standing white bullets (2), the swirl (3), the drift (4).
Enemy FormThreeMain(const Level& l) {
  Enemy e = BossRecord(0, kMainX, 130.0f, MainDurability(3, l));
  MoveTo(e.phases[0], kMainX, 130.0f, 3.0f, 1);

  EnemyPhase& release = e.phases[1];
  After(release, 2, 120.0f);
  release.childDelay = 20;  // the clones' frame; no children of the record's own
  Fan(Gun(e, kBossPalette, 1, 0, 0, 30, 3, 5, 30, 2.6f, 2), 14.0f, 2);

  EnemyPhase& loop = e.phases[2];
  Loop(loop, 100.0f, 60.0f, 24.0f);  // once round in 150 frames
  After(loop, 3, 150.0f);
  BulletSlot& mines = Gun(e, kBossPalette, 2, 0, 0, 2, 37, 1, 4, 0.0f, 1, 90);
  mines.colour = kWhite;
  // Slot 0's speed and acceleration of phase 2 are the drift's and the swirl's.
  mines.speed = l.Scale(1.4f, 2.0f);
  mines.acceleration = l.Scale(6.0f, 10.0f);

  After(e.phases[3], 4, 200.0f);
  BulletSlot& ring = Gun(e, kBossPalette, 3, 0, 1, 40, 4, 11, 45, 1.6f, 1, 90);
  Fan(ring, 33.0f, 5);

  // The drift ends the phase; the limit only stops a drift that has nowhere to go.
  After(e.phases[4], 1, 900.0f);
  Fan(Gun(e, kBossPalette, 4, 0, 2, 20, 12, 3, 50, 2.8f, 2), 15.0f, 1);
  e.phases[6].enabled = 0;
  return e;
}

// Form 3's clone: out along its first heading and then its second, laying
// standing white bullets, then it stands and fades.
Enemy FormThreeClone() {
  Enemy e = BossRecord(0, kMainX, 130.0f, 1000.0f);
  Heading(e.phases[0], 90.0f, 2.5f);
  After(e.phases[0], 1, 40.0f);
  Heading(e.phases[1], 90.0f, 2.5f);
  After(e.phases[1], 2, 50.0f);
  After(e.phases[2], 2, kWaits);
  for (int p = 0; p <= 1; ++p) Gun(e, kBossPalette, p, 0, 0, 3, p == 0 ? 8 : 10, 1, 5, 0.0f, 1, 90).colour = kWhite;
  e.phases[6].enabled = 0;
  return e;
}
}  // namespace

Enemy FourthBossTemplate(int t, int difficulty, int spawnFrame) {
  const Level l{std::clamp(difficulty, 1, 4)};
  switch (t) {
    case 5: return FormZeroMain(l, spawnFrame);
    case 6: return FormZeroTwin(l, spawnFrame);
    case 7: return FormOneMain(l);
    case 8: return FormOneTwin();
    case 9: return FormTwoBody(l, 180.0f, true);
    case 10: return FormTwoBody(l, 460.0f, false);
    case 11: return FormThreeMain(l);
    default: return FormThreeClone();
  }
}

Enemy FourthBossCrystal(int difficulty) {
  const Level l{std::clamp(difficulty, 1, 4)};
  Enemy e = BossRecord(0, 0.0f, 0.0f, l.Scale(200.0f, 350.0f));
  e.type = 4;
  e.size = 0.4f;
  e.score = 300;
  e.manaDrop = 0.2f;
  e.chargeNearDefence = e.normalNearDefence;
  e.chargeFarDefence = e.normalFarDefence;
  Heading(e.phases[0], 90.0f, 1.6f);
  // The boss throws them in a line across this heading: side by side.
  e.phases[2].targetX = 90.0f;
  return e;
}
