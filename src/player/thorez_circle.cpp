// Thorez's wedge (its charge, aim and strike) and the beams of a strike.
#include <algorithm>
#include <cmath>

#include "assets/texture_slots.h"
#include "enemy/centipede.h"
#include "enemy/enemy_task.h"
#include "input/input_records.h"
#include "math/angle_tables.h"
#include "math/colour.h"
#include "math/random.h"
#include "player/player_quads.h"
#include "player/player_sounds.h"
#include "player/sub_shot_passes.h"
#include "player/sub_shots.h"
#include "stage/explosion.h"
#include "stage/stage_state.h"

namespace {
constexpr float kWedgeLength = 1000.0f;
constexpr float kTurnStep = 40.0f;
constexpr float kChargeDamage = 10.0f;
constexpr float kBodySegmentDamage = 10.0f;
constexpr float kCancelFade = 0.04f;
constexpr float kBeamLength = 1000.0f;
constexpr float kBeamHalfWidth = 3.0f;
constexpr float kDegreesPerRadian = 57.2957763671875f;
constexpr int kStrikeChannel = 4;
constexpr int kSubShotVoice = 3;
constexpr int kSparkKind = 3;

void SetColour(float (&colour)[4], float r, float g, float b, float a) {
  colour[0] = r;
  colour[1] = g;
  colour[2] = b;
  colour[3] = a;
}

uint32_t Argb(const float (&colour)[4]) { return ArgbFromFractions(colour[0], colour[1], colour[2], colour[3]); }

// The aim each held combination turns the wedge to; the first row that matches counts.
struct AimRow {
  bool up, down, left, right;
  int target;
};
// False in a row means the direction is not looked at, not that it must be released. The diagonals
// therefore stand first: with up and left held, the row for up alone would match too and give 900
// instead of 450.
constexpr AimRow kAimRows[] = {
    {true, false, true, false, 450},   {true, false, false, true, 1350}, {false, true, true, false, 3150},
    {false, true, false, true, 2250},  {true, false, false, false, 900}, {false, true, false, false, 2700},
    {false, false, true, false, 0},    {false, false, false, true, 1800},
};

// The corners' order: the wedge's point is the ship.
bool InsideWedge(const QuadStore& wedge, float px, float py) {
  // Rejects a point on the outer side of any edge, in the corner order StepCharge builds. With the
  // ship at (0, 0), aim 0 and half width 100, (500, 0) is inside, while (1100, 0) gives 200 x 100
  // at the far edge and is out. The edge from corner 3 to 0 has no length and gives 0, which
  // passes.
  for (int i = 0; i < 4; ++i) {
    const QuadPoint& a = wedge.points[i];
    const QuadPoint& b = wedge.points[(i + 1) % 4];
    const float ex = b.x - a.x;
    const float ey = b.y - a.y;
    // A quad collapsed to one point gives 0 at all four edges and would let any enemy through, so
    // StepCharge must have opened the wedge before a strike.
    if (ey * (px - a.x) - ex * (py - a.y) > 0.0f) return false;
  }
  return true;
}

// The counter phase is asked first and ignores defence. Outside both phases, power 50 against
// defence 20 does 30, and against defence 60 it does 0; without the floor the caller would add
// durability. The record must not be null.
float Damage(const PSSCircleThorez& wedge, const EnemyTask& enemy) {
  if (InCounterPhase(enemy)) return wedge.power;
  if (InChargePhase(enemy)) return kChargeDamage;
  return std::max(wedge.power - static_cast<float>(enemy.record->normalFarDefence), 0.0f);
}

// Beam, flag and spark of one enemy struck.
void MarkStruck(PSSCircleThorez& wedge, const EnemyTask& enemy) {
  new PSSThorez(*wedge.followX, *wedge.followY, enemy.x, enemy.y);
  // Left for Update, which speaks once however many enemies were struck.
  wedge.hitFlag = 1;
  new HitEffect(enemy.x, enemy.y, InChargePhase(enemy) ? 0 : 3, 1, enemy.drawHalfWidth, kSparkKind);
}

template <typename Skip>
void Strike(PSSCircleThorez& wedge, TaskList* list, Skip skip, bool stageFour) {
  if (list == nullptr) return;
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    auto& enemy = *static_cast<EnemyTask*>(task);
    if (enemy.record == nullptr || skip(enemy) || !InsideWedge(wedge.quad, enemy.x, enemy.y)) continue;
    const float damage = Damage(wedge, enemy);
    enemy.record->durability -= damage;
    const EnemyTask* numberFrom = stageFour && IsCloneType(enemy) ? FourthBossMain() : &enemy;
    // A struck clone shows the main body's durability. With no main body the number is left out,
    // but the damage and the beam stay.
    if (numberFrom != nullptr) SpawnHitNumber(damage, enemy, *numberFrom);
    MarkStruck(wedge, enemy);
  }
}

constexpr auto kNone = [](const EnemyTask&) { return false; };
bool StageFourSkip(const EnemyTask& e) { return IsIllusory(e) || IsFadedClone(e); }
}  // namespace

int ThorezAimTarget(const DirectionFlags& d) {
  for (const AimRow& row : kAimRows) {
    const bool match = (!row.up || d.up != 0) && (!row.down || d.down != 0) && (!row.left || d.left != 0) &&
                       (!row.right || d.right != 0);
    if (match) return row.target;
  }
  return -1;
}

// Expects aim within one turn, so a single correction finds the shorter way. From 0 towards 2700
// the difference becomes -900: the first step gives -40, wrapped to 3560, and at the end 2720 goes
// to 2700, not 2680.
float TurnThorezAim(float aim, int target) {
  const float goal = static_cast<float>(target);
  if (aim != goal) {
    float difference = goal - aim;
    if (difference > 1800.0f) difference -= 3600.0f;
    if (difference < -1800.0f) difference += 3600.0f;
    bool increase = difference > 0.0f;
    // Exactly opposite: the first four targets are reached increasing, the others decreasing.
    if (difference == 1800.0f || difference == -1800.0f) increase = target < 1800;
    // The step is compared with the target as the numbers stand, so a step
    // across the 0/3600 seam wraps first and reaches 0 in the next frame.
    if (increase) {
      const float next = aim + kTurnStep;
      aim = aim < goal && next >= goal ? goal : next;
    } else {
      const float next = aim - kTurnStep;
      aim = aim > goal && next <= goal ? goal : next;
    }
  }
  if (aim >= 3600.0f) aim -= 3600.0f;
  if (aim < 0.0f) aim += 3600.0f;
  return aim;
}

PSSCircleThorez::PSSCircleThorez(float* fx, float* fy, float subPower, float subRange, float subCharge)
    : PlayerSubShot(fx, fy, subPower, subRange, subCharge, PSSCircleThorezList) {
  spinStep = 0.0f;
  Reset();
}

void PSSCircleThorez::Reset() {
  radius = kWedgeLength;
  chargeLevel = 0.0f;
  for (QuadPoint& corner : quad.points) corner = {*followX, *followY};
  state = kSubShotIdle;
  spinAngle = 0.0f;
  hitFlag = 0;
  SetColour(colour, 0.2f, 0.0f, 0.6f, 0.0f);
}

void PSSCircleThorez::StepCharge() {
  // Tested before adding, so the level can end up to one step above range: with range 100 and
  // charge 30 it goes 30, 60, 90, 120 and stays.
  if (range >= chargeLevel) chargeLevel += charge;
  const float half = range * 0.5f;
  if (chargeLevel <= half) {
    // A wedge that gains nothing a frame only shows faintly.
    if (charge != 0.0f) colour[3] += 0.305f / (half / charge);
    // The steps add up to 0.305 at half charge, just past this limit. With range 100 and charge 1
    // each is 0.0061: 49 give 0.299, and the 50th shows one white frame before the next update
    // takes the colour below.
    if (colour[3] > 0.3f) SetColour(colour, 1.0f, 1.0f, 1.0f, 1.0f);
  } else {
    SetColour(colour, 0.7f, 0.7f, 0.4f, 0.35f);
  }
  const int target = ThorezAimTarget(DirectionRecord);
  if (target >= 0) spinStep = TurnThorezAim(spinStep, target);
  const int a = WrapAngleIndex(spinStep);
  const float c = CosTable[a];
  const float s = SinTable[a];
  const float px = *followX;
  const float py = *followY;
  const float r = radius;
  const float w = chargeLevel;
  // Corners 0 and 3 both lie on the ship, so the quad is a triangle. With aim 0 the other two are
  // (px + 1000, py - w) and (px + 1000, py + w). InsideWedge depends on this order.
  quad.points[0] = {px, py};
  quad.points[3] = {px, py};
  quad.points[1] = {px + c * r + s * w, py + s * r - c * w};
  quad.points[2] = {px + c * r - s * w, py + s * r + c * w};
}

// Fired is left to Collide, which moves on to Cancel. The quad is not rebuilt after Charge, so the
// wedge strikes and fades where it last stood, even if the ship moves.
int PSSCircleThorez::Update() {
  switch (state) {
    case kSubShotCharge:
      StepCharge();
      break;
    case kSubShotCancel:
      if (hitFlag != 0) {
        const uint32_t r = EffectRandom.Next();
        RequestHeroineVoice(kSubShotVoice + static_cast<int>(r % 3), 2, 2);
        RequestPlayerEffect(kStrikeChannel);
        // Cleared here, or the sounds would be requested again in each frame of the fade.
        hitFlag = 0;
      }
      colour[3] -= kCancelFade;
      if (colour[3] <= 0.0f) Reset();
      break;
    default:
      break;
  }
  return 1;
}

int PSSCircleThorez::Collide() {
  if (state != kSubShotFired) return 1;
  if (chargeLevel > range * 0.5f) RunSubShotPasses(*this, ThorezWedgePasses(StageNumber));
  // Reached at half charge or less too, where nothing is struck. Leaving Fired here is what limits
  // a release to one strike.
  state = kSubShotCancel;
  return 1;
}

void PSSCircleThorez::HitEnemyList(TaskList* list) { Strike(*this, list, kNone, false); }

void PSSCircleThorez::HitEnemyTypeD() { Strike(*this, EnemyTypeDList, &IsLargeGhost, false); }

void PSSCircleThorez::HitStageFourList(TaskList* list) { Strike(*this, list, &StageFourSkip, true); }

void PSSCircleThorez::HitSixthBoss() { Strike(*this, SixthBossList, &IsGuardPart, false); }

// Whichever segment is hit, the head's record loses the durability, so three body segments inside
// the wedge cost it 30. Unlike Damage, this does not look at counter or charge phases.
void PSSCircleThorez::HitCentipede() {
  if (CentipedeList == nullptr) return;
  for (Task* task = CentipedeList->First(); task != nullptr; task = CentipedeList->After(task)) {
    auto& segment = *static_cast<EnemyTask*>(task);
    if (segment.record == nullptr || StageFourSkip(segment) || !InsideWedge(quad, segment.x, segment.y)) continue;
    EnemyTask& head = CentipedeHead(segment);
    if (head.record == nullptr) continue;
    const float damage = IsCentipedeBody(segment)
                             ? kBodySegmentDamage
                             : std::max(power - static_cast<float>(segment.record->normalFarDefence), 0.0f);
    head.record->durability -= damage;
    SpawnHitNumber(damage, segment, head);
    MarkStruck(*this, segment);
  }
}

// Needs no test for Idle, since Reset leaves the quad collapsed on a point with alpha 0.
void PSSCircleThorez::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  const uint32_t argb = Argb(colour);
  IssuePlayerQuad(device, quadBuffer, nullptr, quad, argb, 0, 1, false);
  SetAdditive(device, true);
  IssuePlayerQuad(device, quadBuffer, nullptr, quad, argb, 0, 1, true);
  SetAdditive(device, false);
}

// ---- PSSThorez ----

int BeamDirection(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const float length = std::sqrt(dx * dx + dy * dy);
  // An enemy on the ship gives no direction: the beam points along +x.
  if (!(length > 0.0f)) return 0;
  const float ux = std::clamp(dx / length, -1.0f, 1.0f);
  const float uy = dy / length;
  const float t = static_cast<float>(std::acos(static_cast<double>(ux)));
  // acos covers only 0 to 180 degrees, so the sign of uy picks the half turn. An enemy straight
  // below gives about 900 and one straight above about 2700; one level to the right takes the
  // second return and gives 3600, which the table lookup has to wrap.
  if (uy > 0.0f) return static_cast<int>(t * 10.0f * kDegreesPerRadian);
  return static_cast<int>((360.0f - t * kDegreesPerRadian) * 10.0f);
}

PSSThorez::PSSThorez(float x1, float y1, float x2, float y2)
    : Move(PSSThorezList, x1, y1), direction(BeamDirection(x1, y1, x2, y2)) {
  const auto at = [](int angle) { return WrapAngleIndex(angle); };
  const int a = at(direction);
  const float c = CosTable[a];
  const float s = SinTable[a];
  const int below = at(direction + 900);
  const int above = at(direction + 2700);
  quad.points[3] = {x1 + kBeamHalfWidth * CosTable[below], y1 + kBeamHalfWidth * SinTable[below]};
  quad.points[0] = {x1 + kBeamHalfWidth * CosTable[above], y1 + kBeamHalfWidth * SinTable[above]};
  // (s, -c) and (-s, c) are the sideways directions the near corners took from the tables. Corner
  // 1 must lie on the side of corner 0, and 2 on that of 3, or the outline would cross itself.
  quad.points[1] = {x1 + kBeamLength * c + kBeamHalfWidth * s, y1 + kBeamLength * s - kBeamHalfWidth * c};
  quad.points[2] = {x1 + kBeamLength * c - kBeamHalfWidth * s, y1 + kBeamLength * s + kBeamHalfWidth * c};
}

int PSSThorez::Update() {
  // Tested before counting, so 40 updates return 1 and the next returns 0. By then the glow alpha
  // has gone from 1 to 0.2.
  if (frameCount == kLife) return 0;
  frameCount += 1;
  glowColour[3] -= 0.02f;
  baseColour[3] -= 0.0125f;
  return 1;
}

void PSSThorez::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  IssuePlayerQuad(device, quadBuffer, HeroineSubShotTexture, quad, Argb(baseColour), 1, 1, false);
  SetAdditive(device, true);
  IssuePlayerQuad(device, quadBuffer, HeroineSubShotTexture, quad, Argb(glowColour), 1, 2, true);
  SetAdditive(device, false);
}
