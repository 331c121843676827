/*
 * Moves a straight beam through warning, burning and fading, and rebuilds its rectangles from
 * origin, offset, angle and half width on each step it survives. Both constructors store the
 * offset, then run Take for the plain numbers and SetUp for the aim, which needs that offset.
 * Update settles state and colours first, then position and angle, then the corners that Draw
 * paints. An attached laser shares the counter attachedLasers with its firer: the constructor
 * raises it, and Detach or the destructor lowers it. The free functions at the end walk
 * LaserTypeAList to fade, delete or detach lasers from outside.
 */
#include "boss/laser_type_a.h"

#include <algorithm>
#include <cmath>

#include "assets/texture_slots.h"
#include "enemy/enemy_angles.h"
#include "enemy/enemy_draw.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_task.h"
#include "math/colour.h"
#include "player/player_record.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr float kHalfWidthUnit = 32.0f;
constexpr float kCoreShare = 0.1f;  // the harmful core's share of the half width
constexpr float kGone = -50.0f;
constexpr int kGlowStrips = 3;

// Warning: the glow rises toward 0.3 over the warning.
constexpr float kWarnGlowLimit = 0.3f;
// Divided by warnFrames, this is one frame's rise: a 100-frame warning gains 0.008 a frame and
// reaches the limit on about the 38th. The core rises at half that rate and stops with it, near
// 0.15.
constexpr float kWarnGlowRise = 0.8f;
constexpr float kWarnCoreRise = 0.4f;
// The beam pulses between these glow alphas, a tenth a frame.
constexpr float kPulseHigh = 0.8f;
constexpr float kPulseLow = 0.55f;
constexpr float kPulseStep = 0.1f;
constexpr float kFadeGlowStep = 0.03f;
constexpr float kFadeCoreStep = 0.02f;

// The point `distance` px from (px, py) along `tenths` (the tables wrap the angle).
QuadPoint Along(float px, float py, float tenths, float distance) {
  return {px + distance * TableCos(tenths), py + distance * TableSin(tenths)};
}

// The next task is looked up from the current one after the visit, so a visitor may change a laser
// but must not delete it.
template <typename Visit>
void ForEachLaser(Visit visit) {
  if (LaserTypeAList == nullptr) return;
  for (Task* task = LaserTypeAList->First(); task != nullptr; task = LaserTypeAList->After(task)) {
    visit(*static_cast<LaserTypeA*>(task));
  }
}
}  // namespace

// The slot's bullet fields are read with laser meanings: speed 0.5 becomes a warning of 50 frames
// and acceleration 0.5 a half width of 16 px once Take has scaled them.
LaserParams LaserParamsFromSlot(const BulletSlot& slot, int32_t sideFlag, int32_t ownerId, int32_t kind,
                                float spinAccel) {
  LaserParams p;
  p.offsetX = slot.originX;
  p.offsetY = slot.originY;
  p.power = static_cast<float>(slot.attack);
  p.beamFrames = slot.roundTrip;
  p.warnScale = slot.speed;
  p.widthScale = slot.acceleration;
  p.spin = slot.speedLimit;
  p.aimMode = slot.targetMode;
  p.aimX = slot.targetX;
  p.aimY = slot.targetY;
  p.sideFlag = sideFlag;
  p.ownerId = ownerId;
  p.kind = kind;
  p.spinAccel = spinAccel;
  return p;
}

LaserTypeA::LaserTypeA(float originX, float originY, const LaserParams& params)
    : Move(LaserTypeAList, originX, originY), ownOriginX(originX), ownOriginY(originY) {
  offsetX = params.offsetX;
  offsetY = params.offsetY;
  Take(params);
  SetUp(params);
}

// The mirrored offset replaces the start given to the base as soon as SetUp or the first Update
// places the beam: offset 20 with side flag 0 puts it 20 px left of the firer.
LaserTypeA::LaserTypeA(EnemyTask& firer, const LaserParams& params)
    : Move(LaserTypeAList, firer.x + params.offsetX, firer.y + params.offsetY), anchor(&firer) {
  firer.attachedLasers += 1;
  offsetX = params.sideFlag == 0 ? -params.offsetX : params.offsetX;
  offsetY = params.offsetY;
  Take(params);
  SetUp(params);
}

LaserTypeA* LaserTypeA::ConstructAttached(EnemyTask& firer, const LaserParams& params) {
  return new LaserTypeA(firer, params);
}

// Detach clears anchor after lowering the count, so a detached laser does not lower it twice. A
// laser still attached here reads its firer, which must therefore still exist.
LaserTypeA::~LaserTypeA() {
  if (anchor != nullptr) anchor->attachedLasers -= 1;
}

// Leaves out the offsets, which the two constructors store differently, and the aim, which SetUp
// uses once and does not keep.
void LaserTypeA::Take(const LaserParams& params) {
  power = params.power;
  beamFrames = params.beamFrames;
  spin = params.spin;
  spinAccel = params.spinAccel;
  sideFlag = params.sideFlag;
  ownerId = params.ownerId;
  laserKind = params.kind;
  warnFrames = TruncToInt(params.warnScale * 100.0f);
  halfWidth = params.widthScale * kHalfWidthUnit;
  beamLength = kLaserLength;
}

// Modes 0 and 2 place the start before measuring the direction from it. Mode 1 turns degrees into
// tenths, so aimX 90 gives 900, along +y. The aim is taken once; afterwards only the spin turns
// the beam.
void LaserTypeA::SetUp(const LaserParams& params) {
  switch (params.aimMode) {
    case 0:
      x = OriginX() + offsetX;
      y = OriginY() + offsetY;
      angle = AimAt(params.aimX, params.aimY);
      break;
    case 1: angle = WrapTenths(params.aimX * 10.0f); break;
    case 2:
      x = OriginX() + offsetX;
      y = OriginY() + offsetY;
      angle = AimAt(ThePlayer.position->x, ThePlayer.position->y);
      break;
    // An aim mode of no meaning points along +x.
    default: angle = 0.0f; break;
  }
  laserState = kLaserWarning;
  frame = 0;
  pulseDir = 0;
  // Both alphas start at 0, so the warning fades in from nothing.
  const float core[4] = {0.2f, 0.2f, 0.2f, 0.0f};
  const float glow[4] = {1.0f, 1.0f, 1.0f, 0.0f};
  std::copy(core, core + 4, coreColour);
  std::copy(glow, glow + 4, glowColour);
  RequestStageStrikeSound();
}

// acos covers only 0 to 180 degrees, so a target with a smaller y takes the other half of the
// circle: one straight above gives 90, then 360 - 90, about 2700 tenths. A target on the start
// itself has no direction and yields 0.
float LaserTypeA::AimAt(float tx, float ty) const {
  const float dx = tx - x;
  const float dy = ty - y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length == 0.0f || !std::isfinite(length)) return 0.0f;
  // Rounding can push the ratio just past 1, where acos would return NaN; the clamp prevents that.
  const float a = std::acos(std::clamp(dx / length, -1.0f, 1.0f)) * kEnemyDegreesPerRadian;
  const float tenths = ty < y ? (360.0f - a) * 10.0f : a * 10.0f;
  return WrapTenths(std::trunc(tenths));
}

float LaserTypeA::OriginX() const { return anchor != nullptr ? anchor->x : ownOriginX; }
float LaserTypeA::OriginY() const { return anchor != nullptr ? anchor->y : ownOriginY; }

// The position is copied while anchor still points to the firer. The offset is still added later,
// so the beam does not jump.
void LaserTypeA::Detach() {
  if (anchor == nullptr) return;
  ownOriginX = anchor->x;
  ownOriginY = anchor->y;
  anchor->attachedLasers -= 1;
  anchor = nullptr;
}

// With ClockStep 0 the colour steps, spin and frame hold, but position and corners are still
// rebuilt, so an attached beam keeps to its firer.
int LaserTypeA::Update() {
  const bool running = ClockStep != 0;
  float& glowAlpha = glowColour[3];
  float& coreAlpha = coreColour[3];
  switch (laserState) {
    case kLaserWarning:
      // A warning of no frames has no rise to spread (it turns into the beam at once).
      if (running && glowAlpha < kWarnGlowLimit && warnFrames > 0) {
        glowAlpha += kWarnGlowRise / static_cast<float>(warnFrames);
        coreAlpha += kWarnCoreRise / static_cast<float>(warnFrames);
      }
      // Lengths are matched by equality, before frame advances, so the counter has to land exactly
      // on them.
      if (frame == warnFrames) {
        laserState = kLaserBeam;
        glowAlpha = 0.6f;
        coreAlpha = 0.5f;
        pulseDir = 1;
        frame = 0;
      }
      break;
    case kLaserBeam:
      if (running) {
        // The direction turns only once the alpha is past a bound: falling from 0.6 it reaches
        // 0.5, below 0.55, and climbs again. The core moves by the same step and stays 0.1 below
        // the glow.
        if (glowAlpha > kPulseHigh || glowAlpha < kPulseLow) pulseDir = -pulseDir;
        const float c = static_cast<float>(pulseDir) * kPulseStep;
        glowColour[0] += c;
        glowColour[1] += c;
        glowColour[2] += c;
        glowAlpha += c;
        coreAlpha += c;
      }
      if (frame == beamFrames) {
        laserState = kLaserFading;
        frame = 0;
        pulseDir = 0;
        // BuildCorners writes hitQuad only while the beam burns, so the core has to be moved away
        // here or its last rectangle would remain.
        SetRectCorners(hitQuad.Get(), kGone, kGone, kGone, kGone);
        // Both alphas run out together, after about ten running frames: 0.3 / 0.03 and 0.2 / 0.02.
        glowAlpha = 0.3f;
        coreAlpha = 0.2f;
      }
      break;
    case kLaserFading:
      if (running) {
        glowAlpha -= kFadeGlowStep;
        coreAlpha -= kFadeCoreStep;
      }
      if (glowAlpha <= 0.0f || coreAlpha <= 0.0f) return 0;
      break;
    default: break;
  }
  x = OriginX() + offsetX;
  y = OriginY() + offsetY;
  if (running) {
    // The spin changes before it is applied: spin 5 with spinAccel 1 turns the beam by 6 tenths on
    // the first step.
    spin += spinAccel;
    angle += spin;
  }
  angle = WrapTenths(angle);
  BuildCorners();
  frame += ClockStep;
  return 1;
}

// The angles a + 2700 and a + 900 point squarely to either side of the beam. At angle 0 from (100,
// 100) with half width 16 and a side flag set, the corners are (100, 84), (1600, 84), (1600, 116)
// and (100, 116).
void LaserTypeA::BuildCorners() {
  const float a = angle;
  const QuadPoint end = Along(x, y, a, beamLength);
  const auto set = [&](QuadStore& quad, float f) {
    QuadPoint* c = quad.points;
    if (sideFlag != 0) {
      c[0] = Along(x, y, a + 2700.0f, f);
      c[1] = Along(end.x, end.y, a + 2700.0f, f);
      c[2] = Along(end.x, end.y, a + 900.0f, f);
      c[3] = Along(x, y, a + 900.0f, f);
    } else {
      // The same rectangle turned half a turn, so the picture runs the other way.
      c[0] = Along(end.x, end.y, a + 900.0f, f);
      c[1] = Along(x, y, a + 900.0f, f);
      c[2] = Along(x, y, a + 2700.0f, f);
      c[3] = Along(end.x, end.y, a + 2700.0f, f);
    }
  };
  set(beamQuad, halfWidth);
  if (laserState == kLaserBeam) set(hitQuad, kCoreShare * halfWidth);
}

void LaserTypeA::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (StageNumber != 2 && StageNumber != 5) return;
  gfx::Texture* texture = GeneralLaserTexture;
  bool normalPass = true;
  // Kind 2 has only the additive pass in stage 2 and its own texture in stage 5; the harmless kind
  // is not drawn at all in stage 2.
  if (laserKind == 2) {
    if (StageNumber == 2) normalPass = false;
    if (StageNumber == 5) texture = BossPropTexturesA[0];
  } else if (laserKind == kHarmlessLaser) {
    if (StageNumber == 2) return;
    texture = BossPropTexturesA[1];
  }
  EnemyPainter painter(device, quadBuffer);
  if (normalPass) {
    painter.Quad(texture, beamQuad.Get(), ArgbFromFractions(coreColour[0], coreColour[1], coreColour[2], coreColour[3]),
                 sideFlag);
  }
  painter.Additive();
  painter.Quad(texture, beamQuad.Get(), ArgbFromFractions(glowColour[0], glowColour[1], glowColour[2], glowColour[3]),
               sideFlag, kGlowStrips);
  painter.Normal();
}

// Sets the state alone and leaves the alphas as they are, so a laser caught early in its warning
// disappears sooner than one that has burned out.
void FadeLasersOf(int32_t ownerId) {
  ForEachLaser([ownerId](LaserTypeA& laser) {
    if (laser.ownerId == ownerId) laser.laserState = kLaserFading;
  });
}

void DeleteLasersOf(int32_t ownerId) {
  if (LaserTypeAList == nullptr) return;
  // Erasing goes through a cursor because ForEachLaser still needs the current task to find the
  // next.
  TaskListCursor cursor(LaserTypeAList);
  while (cursor.HasNext()) {
    if (static_cast<LaserTypeA*>(cursor.Advance())->ownerId == ownerId) cursor.EraseCurrent();
  }
}

void FadeAllLasers() {
  ForEachLaser([](LaserTypeA& laser) { laser.laserState = kLaserFading; });
}

// Call it while the firer still exists, since Detach reads its position and lowers its count.
void DetachLasersFrom(const EnemyTask* firer) {
  ForEachLaser([firer](LaserTypeA& laser) {
    if (laser.anchor == firer) laser.Detach();
  });
}
