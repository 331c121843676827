// LaserTypeA: the straight laser beam of the enemies and bosses. A warning
// line thickens into a 1500 px beam from its origin along its angle, burns for
// a set number of frames (turning by its spin while the world advances) and
// fades out. Its origin is a point of its own or the position of the enemy
// that fired it; when that enemy goes (killed, off screen, its list cleared)
// the laser keeps the origin it last read and finishes by itself.
//
// Other code ends lasers early by their owner's task id (the kill rules, an
// eye leaving the screen) or all at once (the stage-5 entry).
#pragma once

#include <cstdint>

#include "render/quad.h"
#include "stage/task_lists.h"

class EnemyTask;
struct BulletSlot;

// LaserTypeA::laserState.
constexpr int32_t kLaserWarning = 1;
constexpr int32_t kLaserBeam = 2;
constexpr int32_t kLaserFading = 3;
// LaserTypeA::laserKind: the general laser; 2 and 3 the stage's own pictures (3 never hurts).
constexpr int32_t kGeneralLaser = 1;
constexpr int32_t kHarmlessLaser = 3;

constexpr float kLaserLength = 1500.0f;

// What a maker gives a laser besides its origin.
struct LaserParams {
  float offsetX = 0;  // the beam's start from the origin
  float offsetY = 0;
  float power = 0;         // damage before the heroine's defence
  int32_t beamFrames = 0;  // frames the beam burns
  float warnScale = 0;     // it warns for trunc(warnScale x 100) frames
  float widthScale = 0;    // its half width is widthScale x 32
  float spin = 0;          // tenths of a degree a frame
  int32_t aimMode = 0;     // 0 toward (aimX, aimY), 1 along aimX degrees, 2 toward the heroine
  float aimX = 0;
  float aimY = 0;
  int32_t sideFlag = 0;  // the firer's facing; 0 turns the picture half a turn
  int32_t ownerId = 0;   // the firer's task id
  int32_t kind = kGeneralLaser;
  float spinAccel = 0;  // change of spin a frame
};

// A laser described by an enemy's bullet slot: origin offset, attack, firing
// frames (roundTrip), warning scale (speed), width scale (acceleration), spin
// (speedLimit) and aim (targetMode, targetX, targetY).
LaserParams LaserParamsFromSlot(const BulletSlot& slot, int32_t sideFlag, int32_t ownerId, int32_t kind,
                                float spinAccel);

class LaserTypeA : public Move {
 public:
  LUME_POOLED_IN(LaserTypeAList)
  // A laser from the fixed origin (x, y), the offset used as given.
  LaserTypeA(float x, float y, const LaserParams& params);
  // A laser whose origin follows `firer`, its offset x mirrored when the side
  // flag is 0; null when LaserTypeAList is full.
  static LaserTypeA* ConstructAttached(EnemyTask& firer, const LaserParams& params);
  ~LaserTypeA() override;

  // One frame: the state's fade or pulse, the position, the spin and the
  // corners; 0 once it has faded out.
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  // The origin as it is read this frame.
  float OriginX() const;
  float OriginY() const;
  // From here on the origin is the point last read from the firer.
  void Detach();

  QuadStore beamQuad;
  QuadStore hitQuad;            // the harmful core: 0 until the beam burns, (-50, -50) once it fades
  EnemyTask* anchor = nullptr;  // the firer while the origin follows it
  float ownOriginX = 0;
  float ownOriginY = 0;
  float offsetX = 0;
  float offsetY = 0;
  float power = 0;
  int32_t beamFrames = 0;
  int32_t warnFrames = 0;
  float halfWidth = 0;
  float beamLength = kLaserLength;
  float spin = 0;
  float angle = 0;  // tenths of a degree, 0..3600
  int32_t laserState = kLaserWarning;
  int32_t frame = 0;
  int32_t pulseDir = 0;
  int32_t sideFlag = 0;
  int32_t ownerId = 0;
  int32_t laserKind = kGeneralLaser;
  float spinAccel = 0;
  float coreColour[4] = {};  // red, green, blue, alpha of the normal pass
  float glowColour[4] = {};  // of the additive pass

 private:
  LaserTypeA(EnemyTask& firer, const LaserParams& params);
  void Take(const LaserParams& params);
  void SetUp(const LaserParams& params);
  // The direction from the position to (tx, ty), tenths of a degree, truncated.
  float AimAt(float tx, float ty) const;
  void BuildCorners();
};

// Every laser fired by the task `ownerId` goes into its fading state.
void FadeLasersOf(int32_t ownerId);
// Every laser fired by the task `ownerId` is deleted.
void DeleteLasersOf(int32_t ownerId);
// Every laser goes into its fading state.
void FadeAllLasers();
// The lasers that follow `firer` keep their last origin (the firer is going).
void DetachLasersFrom(const EnemyTask* firer);
