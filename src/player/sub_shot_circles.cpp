// The sub-shot base and Veskara's charge circles.
#include <iterator>

#include "assets/texture_slots.h"
#include "math/angle_tables.h"
#include "math/colour.h"
#include "math/geometry.h"
#include "math/random.h"
#include "platform/gfx.h"
#include "player/player_quads.h"
#include "player/player_sounds.h"
#include "player/sub_shots.h"

namespace {
constexpr float kCircleOffset = 75.0f;  // the main circles' distance below and above the ship
constexpr int kAppearFrames = 40;       // stateFrames at which Appear turns into Charge
constexpr int kSatelliteFrames = 41;    // Charge frames between two small circles
constexpr int kMostSatellites = 8;
constexpr float kMainGrowth = 0.8f;
constexpr float kSatelliteGrowth = 0.4f;
constexpr float kGlowRise = 0.025f;
constexpr float kBaseRise = 0.0125f;
constexpr float kGlowFade = 0.04f;
constexpr float kBaseFade = 0.02f;
constexpr float kSpin = 100.0f;
// With 41 frames between two small circles, 11 tenths a frame sets them 451 tenths (about 45
// degrees) apart, so eight spread almost evenly. Changing this or kSatelliteFrames alone spoils
// that spacing.
constexpr float kOrbitStep = 11.0f;
constexpr float kFiredOrbitStep = 100.0f;
constexpr int kSubShotVoice = 3;  // 3..5

void SetColour(float (&colour)[4], float r, float g, float b, float a) {
  colour[0] = r;
  colour[1] = g;
  colour[2] = b;
  colour[3] = a;
}

uint32_t Argb(const float (&colour)[4]) { return ArgbFromFractions(colour[0], colour[1], colour[2], colour[3]); }
}  // namespace

// Reads the followed point at once and keeps the pointers for later frames, so both must be valid
// here and outlive the object.
PlayerSubShot::PlayerSubShot(float* fx, float* fy, float subPower, float subRange, float subCharge, TaskList* owner)
    : Move(owner, *fx, *fy), followX(fx), followY(fy), power(subPower), range(subRange), charge(subCharge) {}

// ---- PSSCircleVeskara ----

PSSCircleVeskara::PSSCircleVeskara(float* fx, float* fy, float subPower, float subRange, float subCharge,
                                   int number, int circleSide)
    : PlayerSubShot(fx, fy, subPower, subRange, subCharge, PSSCircleVeskaraList),
      satelliteNumber(number),
      side(circleSide) {
  Reset();
}

void PSSCircleVeskara::CentreOf(float& cx, float& cy) const {
  cx = *followX;
  cy = *followY + (side == 1 ? kCircleOffset : -kCircleOffset);
}

// Ends the constructor and also returns a faded main circle to Idle. Setting spinStep anew from
// side undoes the doubling in Release, which would otherwise build up from charge to charge.
void PSSCircleVeskara::Reset() {
  float cx = 0.0f;
  float cy = 0.0f;
  CentreOf(cx, cy);
  radius = 0.0f;
  for (QuadPoint& corner : quad.points) corner = {cx, cy};
  for (QuadPoint& corner : innerQuad.points) corner = {*followX, *followY};
  spinAngle = 0.0f;
  pulse = 0;
  pulseStep = 1;
  satellites = 0;
  stateFrames = 0;
  SetColour(glowColour, 0.1f, 1.0f, 1.0f, 0.0f);
  SetColour(baseColour, 0.5f, 0.5f, 0.5f, 0.0f);
  spinStep = side == 1 ? -kSpin : kSpin;
  if (satelliteNumber == 0) {
    state = kSubShotIdle;
  } else {
    state = kSubShotAppear;
    orbitAngle = 0.0f;
    orbitStep = side == 1 ? kOrbitStep : -kOrbitStep;
  }
}

void PSSCircleVeskara::Pulse(int limit, float step) {
  const float p = static_cast<float>(pulse);
  glowColour[0] = glowColour[1] = glowColour[2] = 1.0f - p * step;
  baseColour[0] = baseColour[1] = baseColour[2] = 0.5f - p * step / 2.0f;
  pulse += pulseStep;
  // A release restarts the count at 0 whichever way it ran, so the turn also
  // catches a count that steps past an end.
  if ((pulseStep > 0 && pulse >= limit) || (pulseStep < 0 && pulse <= 0)) pulseStep = -pulseStep;
}

// Launches one shot for the whole charge. With no small circle made, count never equals
// satellites, so the walk runs through the list, nothing is launched and UpdateMain goes straight
// on to Cancel.
void PSSCircleVeskara::Release() {
  spinStep *= 2.0f;
  stateFrames = 0;
  pulse = 0;
  state = kSubShotFired;
  // The small circles are the newest objects of the list: walking back from
  // its end meets this charge's circles of the same side first.
  int count = 0;
  for (TaskLink* link = PSSCircleVeskaraList->active.prev; link != &PSSCircleVeskaraList->active;
       link = link->prev) {
    auto* circle = static_cast<PSSCircleVeskara*>(static_cast<Task*>(link));
    if (circle->side != side) continue;
    count += 1;
    circle->orbitStep = side == 1 ? kFiredOrbitStep : -kFiredOrbitStep;
    circle->state = kSubShotFired;
    if (count != satellites) continue;
    // The circle's power plus a third of it for each small circle: with power 30, three circles
    // give 60 and eight give 110.
    const float shotPower = power / 3.0f * static_cast<float>(satellites) + power;
    new PSSVeskara(x, y, shotPower, side);
    const uint32_t r = EffectRandom.Next();
    RequestHeroineVoice(kSubShotVoice + static_cast<int>(r % 3), 2, 2);
    // Zero tells UpdateMain, later in this same update, that the charge is spent.
    satellites = 0;
    break;
  }
}

void PSSCircleVeskara::UpdateMain(float cx, float cy) {
  switch (state) {
    case kSubShotIdle:
      return;
    case kSubShotAppear:
      radius += kMainGrowth;
      RotateSquareCorners(&spinAngle, cx, cy, quad.Get(), spinStep, radius);
      glowColour[3] += kGlowRise;
      baseColour[3] += kBaseRise;
      // Left to run, Appear takes 41 updates (stateFrames 0 to 40), which brings radius to 32.8
      // and the glow alpha to 1.025. Update still adds 1 after this zero, so Charge begins
      // counting at 1.
      if (stateFrames == kAppearFrames) {
        stateFrames = 0;
        state = kSubShotCharge;
      }
      return;
    case kSubShotCharge:
      if (stateFrames == kSatelliteFrames && satellites < kMostSatellites) {
        // Only a circle that was made counts: the release walk looks for exactly that many.
        if (new PSSCircleVeskara(followX, followY, power * static_cast<float>(satellites + 1), range, charge,
                                 satellites + 1, side) != nullptr) {
          satellites += 1;
        }
        // Restarted even when no circle could be made, so the next try comes 41 frames later; the
        // test above is for equality and would not match again.
        stateFrames = 0;
      }
      x = cx;
      y = cy;
      RotateSquareCorners(&spinAngle, cx, cy, quad.Get(), spinStep, radius);
      Pulse(50, 0.01f);
      return;
    case kSubShotRelease:
      Release();
      break;
    default:
      break;
  }
  // Fired and Cancel, and the Release just turned into Fired.
  const bool fading = state == kSubShotCancel;
  x = cx;
  y = cy;
  RotateSquareCorners(&spinAngle, cx, cy, quad.Get(), spinStep, radius);
  if (state == kSubShotFired) Pulse(25, 0.02f);
  if (satellites == 0 && state != kSubShotCancel) {
    state = kSubShotCancel;
    stateFrames = 0;
  }
  // fading was read before the state could turn to Cancel just above, so the fade begins in the
  // next update. From alpha 1.025 it takes 26 updates.
  if (!fading) return;
  glowColour[3] -= kGlowFade;
  baseColour[3] -= kBaseFade;
  if (glowColour[3] <= 0.0f) Reset();
}

// The offset (cos - sin, sin + cos) puts the small circle 1.414 x radius from the centre, at
// orbitAngle plus 45 degrees. As radius is also the half-diagonal of its square, it grows and
// moves outward together; at 16.4 it orbits about 23 px out.
void PSSCircleVeskara::OrbitStep(float cx, float cy) {
  orbitAngle += orbitStep;
  if (orbitAngle > 3600.0f) {
    orbitAngle -= 3600.0f;
  } else if (orbitAngle < 0.0f) {
    orbitAngle += 3600.0f;
  }
  if (orbitAngle == 0.0f || orbitAngle == 900.0f || orbitAngle == 1800.0f || orbitAngle == 2700.0f) orbitAngle += 1.0f;
  const int a = WrapAngleIndex(orbitAngle);
  x = cx + radius * (CosTable[a] - SinTable[a]);
  y = cy + radius * (SinTable[a] + CosTable[a]);
}

bool PSSCircleVeskara::UpdateSatellite(float cx, float cy) {
  switch (state) {
    case kSubShotAppear:
      radius += kSatelliteGrowth;
      OrbitStep(cx, cy);
      RotateSquareCorners(&spinAngle, x, y, quad.Get(), spinStep, radius);
      glowColour[3] += kGlowRise;
      baseColour[3] += kBaseRise;
      if (stateFrames == kAppearFrames) {
        stateFrames = 0;
        state = kSubShotCharge;
      }
      return true;
    case kSubShotCharge:
      OrbitStep(cx, cy);
      RotateSquareCorners(&spinAngle, x, y, quad.Get(), spinStep, radius);
      Pulse(50, 0.01f);
      return true;
    // Takes one last orbit step and begins to fade in the same update. The quad is not turned
    // again, so the circle fades where it was last drawn and no longer follows the ship.
    case kSubShotFired:
      OrbitStep(cx, cy);
      stateFrames = 0;
      state = kSubShotCancel;
      break;
    case kSubShotCancel:
      break;
    default:
      return true;
  }
  glowColour[3] -= kGlowFade;
  baseColour[3] -= kBaseFade;
  return glowColour[3] >= 0.0f;
}

int PSSCircleVeskara::Update() {
  float cx = 0.0f;
  float cy = 0.0f;
  CentreOf(cx, cy);
  if (satelliteNumber == 0) {
    UpdateMain(cx, cy);
  } else if (!UpdateSatellite(cx, cy)) {
    return 0;
  }
  // Idle holds the count at 0, so a charge requested later starts Appear from its first frame.
  if (state != kSubShotIdle) stateFrames += 1;
  return 1;
}

void PSSCircleVeskara::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  if (state == kSubShotIdle) return;
  platform::gfx::Texture* texture = SubShotCircleTextures[0];
  IssuePlayerQuad(device, quadBuffer, texture, quad, Argb(baseColour), 0, 1, false);
  SetAdditive(device, true);
  IssuePlayerQuad(device, quadBuffer, texture, quad, Argb(glowColour), 0, 3, true);
  SetAdditive(device, false);
}
