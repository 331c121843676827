// The FifthBoss's attacks from emitter 4 (slots 8 and 9): the missile
// barrage of form 2 (lock-on markers around the heroine, then a main missile
// and its escorts at each) and the laser patterns of form 3 (walls along the
// edges, diagonal rows, fans from the edges' middles, rows aimed at the
// heroine and a chain that runs round the border), with the choice of the
// next pattern and station. They read and rewrite the slots of the boss's
// own record; their running state is the boss's.
//
// Counts of 0 or less (a record's row counts, a barrage's shots) give no
// lasers and no markers where the arithmetic would divide by them, and every
// spacing is at least 1 px, so no record can stop the frame.
#include <algorithm>
#include <cmath>

#include "boss/boss_parts.h"
#include "boss/boss_sounds.h"
#include "boss/fifth_boss.h"
#include "boss/laser_type_a.h"
#include "boss/missiles.h"
#include "math/random.h"
#include "math/truncate.h"
#include "player/player_record.h"
#include "stage/stage_state.h"

namespace {
constexpr int kSourceA = 8;
constexpr int kSourceB = 9;
constexpr int kLaserKindA = 2;
constexpr int kLaserKindB = 3;
constexpr int kFixedHeading = 1;
constexpr int kAtHeroine = 2;
constexpr float kBarrageSpread = 300.0f;
constexpr uint32_t kEscortScatter = 50;
constexpr int kEclipseLead = 110;
constexpr int kEscorts[4] = {2, 4, 6, 8};

uint32_t R() { return GameRandom.Next(); }
bool Odd(uint32_t r) { return (r & 1u) != 0; }

// The spacings of a row of n lasers, at least 1 px.
int K(int n) { return std::max(639 / n, 1); }
int H(int n) { return std::max(479 / n, 1); }
int W(int n) { return std::max(1118 / n, 1); }

// One source's row: along x (or y) from `base` + sign x (R mod spacing),
// the other coordinate fixed, stepping by stepSign x spacing.
enum class Along : int8_t { X, Y };
enum class Spacing : int8_t { K, H };
struct Row {
  Along along;
  float fixed;
  float base;
  int8_t sign;
  Spacing spacing;
  int8_t stepSign;
  float heading;
};
struct RowPair {
  Row a;
  Row b;
};
constexpr Along X = Along::X;
constexpr Along Y = Along::Y;
constexpr Spacing SK = Spacing::K;
constexpr Spacing SH = Spacing::H;

// The walls by orientation, reverse set then clear.
constexpr RowPair kWalls[4][2] = {
    {{{X, -30, 639, -1, SK, -1, 90}, {Y, 669, 0, 1, SH, 1, 180}},
     {{X, -30, 0, 1, SK, 1, 90}, {Y, -30, 0, 1, SH, 1, 0}}},
    {{{X, 509, 639, -1, SK, -1, 270}, {Y, 669, 479, 1, SH, -1, 180}},
     {{X, 509, 0, 1, SK, 1, 270}, {Y, -30, 479, 1, SH, -1, 0}}},
    {{{Y, 669, 0, 1, SH, 1, 180}, {X, -30, 639, -1, SK, -1, 90}},
     {{Y, 669, 479, -1, SH, -1, 180}, {X, 509, 639, -1, SK, -1, 270}}},
    {{{Y, -30, 0, 1, SH, 1, 0}, {X, -30, 0, -1, SK, 1, 90}},
     {{Y, -30, 479, -1, SH, -1, 0}, {X, 509, 0, -1, SK, 1, 270}}},
};

// The rows aimed at the heroine, by orientation, reverse set then clear (no heading).
constexpr RowPair kAimedRows[4][2] = {
    {{{X, -30, 639, -1, SK, -1, 0}, {X, 509, 639, -1, SK, -1, 0}},
     {{X, -30, 0, 1, SK, 1, 0}, {X, 509, 0, -1, SK, 1, 0}}},
    {{{X, 509, 639, -1, SK, -1, 0}, {X, -30, 639, -1, SK, -1, 0}},
     {{X, 509, 0, -1, SK, 1, 0}, {X, -30, 0, 1, SK, 1, 0}}},
    {{{Y, 669, 0, 1, SH, 1, 0}, {Y, -30, 0, 1, SH, 1, 0}},
     {{Y, 669, 479, 1, SH, -1, 0}, {Y, -30, 479, 1, SH, -1, 0}}},
    {{{Y, -30, 0, 1, SH, 1, 0}, {Y, 669, 0, 1, SH, 1, 0}},
     {{Y, -30, 479, 1, SH, -1, 0}, {Y, 669, 479, 1, SH, -1, 0}}},
};

// The border chain's runs by orientation, reverse set then clear.
constexpr Row kBorderRuns[4][2] = {
    {{X, -30, 639, -1, SK, -1, 0}, {X, -30, 0, 1, SK, 1, 0}},
    {{X, 509, 639, -1, SK, -1, 0}, {X, 509, 0, -1, SK, 1, 0}},
    {{Y, 669, 0, 1, SH, 1, 0}, {Y, 669, 479, 1, SH, -1, 0}},
    {{Y, -30, 0, 1, SH, 1, 0}, {Y, -30, 479, 1, SH, -1, 0}},
};
constexpr BorderTurn kBorderTurns[4][2] = {{{3, 1}, {2, 1}}, {{3, 0}, {2, 0}}, {{1, 1}, {0, 1}}, {{1, 0}, {0, 0}}};

// The fans: origins and, with reverse set and clear, headings and step signs.
struct Fan {
  float ax, ay, bx, by;
  float setHeading;
  int8_t setSignA, setSignB;
  float clearHeading;
  int8_t clearSignA, clearSignB;
};
constexpr Fan kFans[4] = {
    {319.5f, -30, 319.5f, 509, 0, 1, -1, 180, -1, 1},
    {319.5f, 509, 319.5f, -30, 0, -1, 1, 180, 1, -1},
    {-30, 239.5f, 669, 239.5f, 270, 1, -1, 90, -1, 1},
    {669, 239.5f, -30, 239.5f, 270, -1, 1, 90, 1, -1},
};

int Orient(int o) { return std::clamp(o, 0, 3); }
int Reverse(int r) { return r != 0 ? 0 : 1; }  // table column: 0 set, 1 clear

// Lays `row` with n lasers into `slot`: its start (one R) and its step.
void LayRow(const Row& row, int n, BulletSlot& slot, float step[2], int aimMode) {
  const int spacing = row.spacing == Spacing::K ? K(n) : H(n);
  const float v = row.base + static_cast<float>(row.sign) * static_cast<float>(R() % static_cast<uint32_t>(spacing));
  const float s = static_cast<float>(row.stepSign * spacing);
  if (row.along == Along::X) {
    slot.originX = v;
    slot.originY = row.fixed;
    step[0] = s;
    step[1] = 0.0f;
  } else {
    slot.originX = row.fixed;
    slot.originY = v;
    step[0] = 0.0f;
    step[1] = s;
  }
  slot.targetMode = static_cast<int8_t>(aimMode);
  if (aimMode == kFixedHeading) slot.targetX = row.heading;
}

void StepBack(BulletSlot& slot, const float step[2]) {
  slot.originX -= step[0];
  slot.originY -= step[1];
}
}  // namespace

BorderTurn NextBorderRun(int orient, int reverse) { return kBorderTurns[Orient(orient)][Reverse(reverse)]; }

void FifthBoss::FireLaser(int slot, float dx, float dy, float heading, bool useHeading) {
  const BulletSlot& s = Slot(slot);
  LaserParams params =
      LaserParamsFromSlot(s, facing, taskId, slot == kSourceA ? kLaserKindA : kLaserKindB, 0.0f);
  params.offsetX = dx;
  params.offsetY = dy;
  if (useHeading) params.aimX = heading;
  new LaserTypeA(s.originX, s.originY, params);
}

// ---- The missile barrage ----

void FifthBoss::PlaceMissileTargets() {
  if (record == nullptr) return;
  BulletSlot& slot = Slot(kSourceA);
  if (phaseFrame != targetVolleyFrame || slot.shotsLeft < 1) return;
  const float u = kBarrageSpread / static_cast<float>(std::max(targetVolleyShots, 1));
  const int near = std::max(TruncateToInt(u), 1);
  for (int m = 0; m < slot.spreadCount && slot.shotsLeft > 0; ++m) {
    const int c = slot.shotsLeft;
    const float px = ThePlayer.position->x;
    const float py = ThePlayer.position->y;
    float ox = 0.0f;
    float oy = 0.0f;
    if (c != 1) {
      ox = static_cast<float>(R() % static_cast<uint32_t>(near)) + u * static_cast<float>(c - 1);
      if (Odd(R())) ox = -ox;
      if (px + ox < 0.0f || px + ox > 639.0f) ox = -ox;
      const int far = std::max(TruncateToInt(u * static_cast<float>(c)), 1);
      oy = static_cast<float>(R() % static_cast<uint32_t>(far));
      if (Odd(R())) oy = -oy;
      if (py + oy < 0.0f || py + oy > 479.0f) oy = -oy;
    }
    new MissileTarget(px + ox, py + oy);
    slot.shotsLeft = static_cast<int16_t>(slot.shotsLeft - 1);
  }
  if (slot.volleyInterval > 0) targetVolleyFrame += slot.volleyInterval;
}

void FifthBoss::LaunchMissiles() {
  if (record == nullptr || MissileTargetList == nullptr) return;
  BulletSlot& slot = Slot(kSourceA);
  if (phaseFrame != slot.fireFrame) return;
  int taken = 0;
  for (Task* task = MissileTargetList->First(); task != nullptr && taken < slot.spreadCount;
       task = MissileTargetList->After(task)) {
    auto* marker = static_cast<MissileTarget*>(task);
    if (marker->markerState != kMarkerLocking) continue;
    ++taken;
    slot.targetX = marker->x;
    slot.targetY = marker->y;
    RequestBossEffect(phase == 3 ? boss_sound::kLaunch : boss_sound::kBossCharge);
    const float power = static_cast<float>(slot.attack);
    const int mainSide = static_cast<int>(R() % 2u);
    new Missile(x, y, power, slot.speed, slot.acceleration, marker->x, marker->y, mainSide, 1);
    const int escorts = kEscorts[std::clamp(Difficulty, 1, 4) - 1];
    for (int i = 0; i < escorts; ++i) {
      float dx = static_cast<float>(R() % kEscortScatter);
      if (Odd(R())) dx = -dx;
      float dy = static_cast<float>(R() % kEscortScatter);
      if (Odd(R())) dy = -dy;
      const int side = static_cast<int>(R() % 2u);
      new Missile(x, y, power, slot.speed, slot.acceleration, marker->x + dx, marker->y + dy, side, 0);
    }
    marker->markerState = kMarkerSpent;
  }
  // Too few fresh markers: the volleys of this phase are over.
  if (taken < slot.spreadCount) return;
  if (slot.volleyInterval > 0) slot.fireFrame += slot.volleyInterval;
}

// ---- The laser patterns ----

std::optional<FifthBoss::LaserSources> FifthBoss::TwoLaserSources() {
  if (record == nullptr) return std::nullopt;
  BulletSlot& a = Slot(kSourceA);
  BulletSlot& b = Slot(kSourceB);
  if (a.wrapCount <= 0 || b.wrapCount <= 0) {
    patternCount = 0;
    return std::nullopt;
  }
  return LaserSources{a, b, a.wrapCount, b.wrapCount};
}

void FifthBoss::SetUpLaserWalls() {
  const auto sources = TwoLaserSources();
  if (!sources) return;
  auto [a, b, nA, nB] = *sources;
  const RowPair& rows = kWalls[Orient(patternOrient)][Reverse(patternReverse)];
  LayRow(rows.a, nA, a, stepA, kFixedHeading);
  LayRow(rows.b, nB, b, stepB, kFixedHeading);
  patternCount = nB;
  if (patternAllAtOnce == 0) {
    StepBack(a, stepA);
    StepBack(b, stepB);
  }
}

void FifthBoss::SetUpLaserDiagonals() {
  const auto sources = TwoLaserSources();
  if (!sources) return;
  auto [a, b, nA, nB] = *sources;
  const bool reverse = patternReverse != 0;
  const bool aOnTop = Orient(patternOrient) < 2;
  const auto lay = [&](BulletSlot& slot, int n, bool top, float step[2]) {
    const int w = W(n);
    const uint32_t r = R() % static_cast<uint32_t>(w);
    slot.originX = reverse ? 1118.0f - static_cast<float>(r) : -479.0f + static_cast<float>(r);
    slot.originY = top ? -30.0f : 509.0f;
    step[0] = static_cast<float>(reverse ? -w : w);
    step[1] = 0.0f;
    slot.targetMode = kFixedHeading;
    slot.targetX = top ? (reverse ? 135.0f : 45.0f) : (reverse ? 225.0f : 315.0f);
  };
  lay(a, nA, aOnTop, stepA);
  lay(b, nB, !aOnTop, stepB);
  patternCount = nB;
  if (patternAllAtOnce == 0) {
    StepBack(a, stepA);
    StepBack(b, stepB);
  }
}

void FifthBoss::SetUpLaserFans() {
  const auto sources = TwoLaserSources();
  if (!sources) return;
  auto [a, b, nA, nB] = *sources;
  const Fan& fan = kFans[Orient(patternOrient)];
  const bool reverse = patternReverse != 0;
  a.originX = fan.ax;
  a.originY = fan.ay;
  b.originX = fan.bx;
  b.originY = fan.by;
  a.targetMode = b.targetMode = kFixedHeading;
  a.targetX = b.targetX = reverse ? fan.setHeading : fan.clearHeading;
  stepA[0] = static_cast<float>(reverse ? fan.setSignA : fan.clearSignA) * 180.0f / static_cast<float>(nA);
  stepB[0] = static_cast<float>(reverse ? fan.setSignB : fan.clearSignB) * 180.0f / static_cast<float>(nB);
  stepA[1] = stepB[1] = 0.0f;
  patternCount = nB;
}

void FifthBoss::SetUpAimedRows() {
  const auto sources = TwoLaserSources();
  if (!sources) return;
  auto [a, b, nA, nB] = *sources;
  const RowPair& rows = kAimedRows[Orient(patternOrient)][Reverse(patternReverse)];
  LayRow(rows.a, nA, a, stepA, kAtHeroine);
  LayRow(rows.b, nB, b, stepB, kAtHeroine);
  patternCount = nB + 1;
}

void FifthBoss::SetUpBorderRun() {
  if (record == nullptr) return;
  BulletSlot& a = Slot(kSourceA);
  const int nA = a.wrapCount;
  if (nA <= 0) {
    // No row to run along: the chain has nothing to fire.
    patternCount = 0;
    a.shotsLeft = 0;
    return;
  }
  LayRow(kBorderRuns[Orient(patternOrient)][Reverse(patternReverse)], nA, a, stepA, kAtHeroine);
  patternCount = Slot(kSourceB).wrapCount;
  StepBack(a, stepA);
}

void FifthBoss::FireLaserRows() {
  if (record == nullptr) return;
  BulletSlot& a = Slot(kSourceA);
  BulletSlot& b = Slot(kSourceB);
  if (phaseFrame != a.fireFrame || patternCount <= 0) return;
  if (patternAllAtOnce == 0) {
    FireLaser(kSourceA, stepA[0], stepA[1], 0.0f, false);
    FireLaser(kSourceB, stepB[0], stepB[1], 0.0f, false);
    a.fireFrame += a.splitInterval;
    b.fireFrame += b.splitInterval;
    a.originX += stepA[0];
    a.originY += stepA[1];
    b.originX += stepB[0];
    b.originY += stepB[1];
    patternCount -= 1;
    return;
  }
  for (int i = 0; i < patternCount; ++i) {
    const float f = static_cast<float>(i);
    FireLaser(kSourceA, f * stepA[0], f * stepA[1], 0.0f, false);
    FireLaser(kSourceB, f * stepB[0], f * stepB[1], 0.0f, false);
  }
}

void FifthBoss::FireLaserFans() {
  if (record == nullptr) return;
  BulletSlot& a = Slot(kSourceA);
  BulletSlot& b = Slot(kSourceB);
  if (phaseFrame != a.fireFrame || patternCount <= 0) return;
  if (patternAllAtOnce == 0) {
    FireLaser(kSourceA, 0.0f, 0.0f, a.targetX, true);
    FireLaser(kSourceB, 0.0f, 0.0f, b.targetX, true);
    a.fireFrame += a.splitInterval;
    b.fireFrame += b.splitInterval;
    a.targetX += stepA[0];
    b.targetX += stepB[0];
    patternCount -= 1;
    return;
  }
  for (int i = 0; i < patternCount; ++i) {
    const float f = static_cast<float>(i);
    FireLaser(kSourceA, 0.0f, 0.0f, a.targetX + f * stepA[0], true);
    FireLaser(kSourceB, 0.0f, 0.0f, b.targetX + f * stepB[0], true);
  }
}

void FifthBoss::FireBorderRun() {
  if (record == nullptr) return;
  BulletSlot& a = Slot(kSourceA);
  if (phaseFrame != a.fireFrame || a.shotsLeft <= 0) return;
  FireLaser(kSourceA, stepA[0], stepA[1], 0.0f, false);
  a.fireFrame += a.splitInterval;
  a.originX += stepA[0];
  a.originY += stepA[1];
  patternCount -= 1;
  a.shotsLeft = static_cast<int16_t>(a.shotsLeft - 1);
  if (patternCount < 0) {
    // Round the corner where the run ended.
    const BorderTurn next = NextBorderRun(patternOrient, patternReverse);
    patternOrient = next.orient;
    patternReverse = next.reverse;
    SetUpBorderRun();
  }
}

void FifthBoss::ChooseNextPattern() {
  if (record == nullptr) return;
  EnemyPhase& ending = CurrentPhase();
  const int q = static_cast<int>(R() % 4u) + 1;
  ending.nextPhase = static_cast<int8_t>(q);
  patternOrient = static_cast<int>(R() % 4u);
  patternReverse = static_cast<int>(R() % 2u);
  patternAllAtOnce = static_cast<int>(R() % 2u);
  const Station& station = kFifthBossStations[R() % 9u];
  EnemyPhase& next = record->phases[q];
  next.targetX = station.x;
  next.targetY = station.y;
  const float dx = station.x - x;
  const float dy = station.y - y;
  // There 110 frames before the phase ends; a phase of 111 frames or less
  // divides by 1, not by 0 or a negative.
  const float frames = std::max(next.changeValue - static_cast<float>(kEclipseLead), 1.0f);
  next.speed = std::sqrt(dx * dx + dy * dy) / frames;
}
