// The final boss's attacks besides its emitters: falling debris, pillar
// strikes in four layouts, lance volleys, feathers that burst out of bullets
// and black holes. Slot 8 of the current enemy phase is their clock: its fire
// frame is the frame of the next strike, ring or lance, its shot count the
// strikes still to come, its volley interval the time between them, its wrap
// count the pillars of a ring or the lances of a volley.
//
// A full pool makes that one object not; the counting, the spawn points and
// the fire frames go on as if it had been made. The random numbers of a
// quadrant strike and the layer of a form-2 fragment are drawn only when a
// slot was taken; every other number is drawn regardless.
#include <algorithm>
#include <cstdlib>
#include <new>

#include "boss/lmd.h"
#include "boss/sixth_boss.h"
#include "enemy/black_hole.h"
#include "enemy/enemy_angles.h"
#include "enemy/feather.h"
#include "enemy/lance.h"
#include "enemy/pattern_bullets.h"
#include "math/random.h"
#include "player/player_record.h"
#include "sound/sound_manager.h"
#include "stage/effects.h"
#include "stage/markers.h"
#include "stage/stage_state.h"

namespace {
constexpr int kClockSlot = 8;
constexpr float kHexRadius = 180.0f;
constexpr float kHexHalfSide = 90.0f;
constexpr float kHexApothem = 155.884572f;  // 180 x cos 30
constexpr float kCrossSpacing[4] = {281.6f, 224.0f, 153.6f, 85.333336f};
constexpr float kOtherSpacing = 128.0f;
constexpr float kArmReach = 48.0f;  // an arm runs to 48 px past the screen
constexpr float kLineEnd = 640.0f;
constexpr float kRingGrowth[4] = {200.0f, 150.0f, 100.0f, 50.0f};
constexpr float kRingBase = 50.0f;
constexpr float kLanceRing = 200.0f;
constexpr int kLanceChannel = 30;
constexpr int kFeathers[4] = {3, 5, 7, 10};
constexpr int kFeatherParticles = 5;
constexpr float kParticleSpeed = 3.0f;
constexpr float kDebrisY = -50.0f;

int DifficultyIndex() { return Difficulty >= 1 && Difficulty <= 4 ? Difficulty - 1 : -1; }

void Strike(float x, float y, int spawn) { new LMD(x, y, spawn); }

const QuadPoint& HeroineHit() { return *ThePlayer.hitCentre; }

// One quadrant strike: a random point of quadrant q (0 top-left, 1 top-right,
// 2 bottom-left, 3 bottom-right), drawn only when a pillar could be had.
void QuadrantStrike(int q) {
  void* slot = LMD::operator new(sizeof(LMD));
  if (slot == nullptr) return;
  const uint32_t first = GameRandom.Next();
  const uint32_t second = GameRandom.Next();
  float y = static_cast<float>(first % 240u);
  float x = static_cast<float>(second % 320u);
  if (q >= 2) y += 240.0f;
  if ((q & 1) != 0) x += 320.0f;
  new (slot) LMD(x, y, 0);
}
}  // namespace

void SixthBoss::RainDebris() {
  if (bossPhase != 1 && bossPhase != 2) return;
  if (debrisClock == 0) {
    const float x = static_cast<float>(EffectRandom.Next() % 640u);
    if (void* slot = Debris::operator new(sizeof(Debris))) {
      const int layer = bossPhase == 2 ? static_cast<int>(EffectRandom.Next() % 2u) : 0;
      new (slot) Debris(x, kDebrisY, layer);
    }
    debrisClock = bossPhase == 2 ? 45 : 60;
  }
  debrisClock -= 1;
}

void SixthBoss::PillarsByQuadrant(int flag) {
  if (!StrikeDue()) return;
  BulletSlot& clock = Slot(kClockSlot);
  if (flag != 0) {
    switch (Difficulty) {
      case 2: QuadrantStrike(static_cast<int>(GameRandom.Next() % 4u)); break;
      case 3:
        if (GameRandom.Next() % 2u == 0) {
          QuadrantStrike(0);
          QuadrantStrike(3);
        } else {
          QuadrantStrike(1);
          QuadrantStrike(2);
        }
        break;
      case 4:
        for (int q = 0; q < 4; ++q) QuadrantStrike(q);
        break;
      default: break;
    }
    Strike(HeroineHit().x, HeroineHit().y, 0);
    return;
  }
  if (clock.shotsLeft <= 0) return;
  Strike(HeroineHit().x, HeroineHit().y, 0);
  clock.shotsLeft -= 1;
  clock.fireFrame += clock.volleyInterval;
}

void SixthBoss::PillarHexagon() {
  if (!StrikeDue()) return;
  // The copy's pillar stands on the side away from the boss.
  const float x0 = x > 340.0f ? 60.0f : 580.0f;
  const float y0 = y;
  Strike(x0, y0, 1);
  const float h = kHexApothem;
  switch (Difficulty) {
    case 2:
      Strike(x0, y0 - kHexRadius, 0);
      Strike(x0, y0 + kHexRadius, 0);
      break;
    case 3: {
      Strike(x0, y0 - kHexRadius, 0);
      Strike(x0, y0 + kHexRadius, 0);
      if ((GameRandom.Next() & 1u) != 0) {
        Strike(x0 + h, y0 + kHexHalfSide, 0);
        Strike(x0 - h, y0 - kHexHalfSide, 0);
      } else {
        Strike(x0 + h, y0 - kHexHalfSide, 0);
        Strike(x0 - h, y0 + kHexHalfSide, 0);
      }
      break;
    }
    case 4:
      Strike(x0, y0 - kHexRadius, 0);
      Strike(x0, y0 + kHexRadius, 0);
      Strike(x0 + h, y0 - kHexHalfSide, 0);
      Strike(x0 + h, y0 + kHexHalfSide, 0);
      Strike(x0 - h, y0 - kHexHalfSide, 0);
      Strike(x0 - h, y0 + kHexHalfSide, 0);
      break;
    default: break;
  }
}

void SixthBoss::PillarCross(int flag) {
  if (!StrikeDue()) return;
  const int d = DifficultyIndex();
  const float c = d >= 0 ? kCrossSpacing[d] : kOtherSpacing;
  const float hx = HeroineHit().x;
  const float hy = HeroineHit().y;
  if (flag != 0) {
    // Four arms from her, each starting on her: she takes four pillars.
    for (float v = hy; v <= 480.0f + kArmReach; v += c) Strike(hx, v, 0);
    for (float v = hy; v >= -kArmReach; v -= c) Strike(hx, v, 0);
    for (float v = hx; v <= 640.0f + kArmReach; v += c) Strike(v, hy, 0);
    for (float v = hx; v >= -kArmReach; v -= c) Strike(v, hy, 0);
    return;
  }
  BulletSlot& clock = Slot(kClockSlot);
  if (clock.shotsLeft <= 0) return;
  if (lineToggle == 1) {
    for (float v = 0.0f; v <= kLineEnd; v += c) Strike(hx, v, 0);
    lineToggle = 0;
  } else {
    for (float v = 0.0f; v <= kLineEnd; v += c) Strike(v, hy, 0);
    lineToggle = 1;
  }
  clock.shotsLeft -= 1;
  clock.fireFrame += clock.volleyInterval;
}

void SixthBoss::PillarRings() {
  if (!StrikeDue()) return;
  BulletSlot& clock = Slot(kClockSlot);
  const int d = DifficultyIndex();
  const float r = d >= 0 ? kRingGrowth[d] * ringCount + kRingBase : kRingBase;
  const int n = clock.wrapCount;
  if (n > 0) {
    const float step = 3600.0f / static_cast<float>(n);
    float a = 0.0f;
    for (int i = 0; i < n; ++i) {
      Strike(x + r * TableCos(a), y + r * TableSin(a), 0);
      a += step;
    }
  }
  // Even an empty ring counts: the next one is wider.
  clock.fireFrame += clock.volleyInterval;
  ringCount += 1.0f;
}

namespace {
struct LancePatternRow {
  float heading;       // degrees
  float setX, setY;    // the first spawn point with the direction set
  float clearX, clearY;
};
constexpr LancePatternRow kLancePatterns[6] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 480.0f},       {180.0f, 640.0f, 0.0f, 640.0f, 480.0f},
    {90.0f, 0.0f, 0.0f, 640.0f, 0.0f},      {270.0f, 0.0f, 480.0f, 640.0f, 480.0f},
    {60.0f, 0.0f, 0.0f, 0.0f, 0.0f},        {120.0f, 640.0f, 0.0f, 640.0f, 0.0f},
};

// The point on the ring of 200 around her at the boss's ring angle; with the
// direction clear the ring runs the other way round.
void RingPoint(const SixthBoss& boss, BulletSlot& clock) {
  const QuadPoint& p = *ThePlayer.position;
  const float a = WrapTenths(boss.lanceRingAngle);
  clock.originX = p.x + kLanceRing * TableCos(a);
  clock.originY = boss.lanceDirection != 0 ? p.y + kLanceRing * TableSin(a) : p.y - kLanceRing * TableSin(a);
}
}  // namespace

void SixthBoss::ChooseLancePattern(int ringFlag) {
  BulletSlot& clock = Slot(kClockSlot);
  if (ringFlag != 0) {
    lanceRingAngle = 0.0f;
    lancePattern = 6;
  } else {
    lancePattern = static_cast<int32_t>(GameRandom.Next() % 6u);
  }
  lancesAtOnce = static_cast<int32_t>(GameRandom.Next() % 2u);
  lanceDirection = static_cast<int32_t>(GameRandom.Next() % 2u);
  const uint32_t heading = GameRandom.Next();
  if ((heading & 1u) != 0 || lancePattern == 6) {
    clock.targetMode = 2;
  } else {
    clock.targetMode = 1;
    clock.targetX = kLancePatterns[lancePattern].heading;
  }
  if (lancePattern == 6) {
    RingPoint(*this, clock);
  } else {
    const LancePatternRow& row = kLancePatterns[lancePattern];
    clock.originX = lanceDirection != 0 ? row.setX : row.clearX;
    clock.originY = lanceDirection != 0 ? row.setY : row.clearY;
  }
  // One more number, which decides nothing.
  GameRandom.Next();
  lancesLeft = clock.wrapCount;
}

void SixthBoss::NextLanceSpawn() {
  BulletSlot& clock = Slot(kClockSlot);
  const int n = clock.wrapCount;
  if (n <= 0) return;
  const float across = 480.0f / static_cast<float>(n);
  const float along = 640.0f / static_cast<float>(n);
  const float sign = lanceDirection != 0 ? 1.0f : -1.0f;
  switch (lancePattern) {
    case 0:
    case 1: clock.originY += sign * across; break;
    case 2:
    case 3: clock.originX += sign * along; break;
    case 4: clock.originX += along / 1.5f; break;
    case 5: clock.originX -= along / 1.5f; break;
    case 6: {
      const float step = 3600.0f / static_cast<float>(n);
      if (lanceDirection != 0) {
        lanceRingAngle += step;
        if (lanceRingAngle > 3600.0f) lanceRingAngle -= 3600.0f;
      } else {
        lanceRingAngle -= step;
        if (lanceRingAngle < 0.0f) lanceRingAngle += 3600.0f;
      }
      RingPoint(*this, clock);
      break;
    }
    default: break;
  }
}

void SixthBoss::FireLances() {
  if (!StrikeDue() || lancesLeft < 1) return;
  BulletSlot& clock = Slot(kClockSlot);
  const auto spawn = [&] {
    new Lance(clock, Slot(kClockSlot + 1), emitterAngles[kClockSlot / 2]);
    NextLanceSpawn();
  };
  if (lancesAtOnce != 0) {
    for (int i = lancesLeft; i > 0; --i) spawn();
    RequestMenuSound(kLanceChannel, 1);
    lancesLeft = 0;
    return;
  }
  spawn();
  // A split interval of 0 leaves the fire frame behind: the volley stops at its first lance.
  clock.fireFrame += clock.splitInterval;
  Slot(kClockSlot + 1).fireFrame += Slot(kClockSlot + 1).splitInterval;
  lancesLeft -= 1;
  RequestMenuSound(kLanceChannel, 1);
}

void SixthBoss::ScatterFeathers() {
  if (EBulletTypeBList == nullptr) return;
  const int d = DifficultyIndex();
  const int feathers = d >= 0 ? kFeathers[d] : 0;
  for (Task* task = EBulletTypeBList->First(); task != nullptr;) {
    Task* next = EBulletTypeBList->After(task);
    auto* bullet = static_cast<EBulletTypeB*>(task);
    if (bullet->age == bullet->stages[1].changeFrame) {
      const float bx = bullet->x;
      const float by = bullet->y;
      for (int i = 0; i < feathers; ++i) new Feather(bx, by, 3.0f, 0.2f);
      // A bullet of no height gives the offsets no range: its particles start
      // at its centre, with every number still drawn.
      const uint32_t k = static_cast<uint32_t>(std::max(0, TruncToInt(bullet->hitHalfHeight)));
      for (int i = 0; i < kFeatherParticles; ++i) {
        const uint32_t r1 = EffectRandom.Next();
        const uint32_t r2 = EffectRandom.Next();
        float dx = k > 0 ? static_cast<float>(r1 % k) : 0.0f;
        float dy = k > 0 ? static_cast<float>(r2 % k) : 0.0f;
        if ((EffectRandom.Next() & 1u) != 0) dx = -dx;
        if ((EffectRandom.Next() & 1u) != 0) dy = -dy;
        const int angle = std::abs(static_cast<int32_t>(EffectRandom.Next()) % 360);
        new PhotonParticle(bx + dx, by + dy, angle, kParticleSpeed);
      }
      delete bullet;
    }
    task = next;
  }
}

void SixthBoss::SummonBlackHoles() {
  const float px = ThePlayer.position->x;
  const float py = ThePlayer.position->y;
  switch (Difficulty) {
    case 1: new BlackHole(x, y, 1.0f, 200); break;
    case 2:
      if ((GameRandom.Next() & 1u) != 0) {
        new BlackHole(x, y, 1.0f, 300);
      } else {
        new BlackHole(px, py, 1.0f, 300);
      }
      break;
    case 3: new BlackHole(px, py, 1.5f, 400); break;
    case 4: {
      const uint32_t r = GameRandom.Next() % 3u;
      if (r != 1) new BlackHole(px, py, 2.0f, 500);
      if (r != 0) new BlackHole(340.0f, 30.0f, 2.0f, 300);
      break;
    }
    default: break;
  }
}
