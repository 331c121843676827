// The stage rules of the enemy frame step, as tables by stage and record
// type: which way an enemy faces and how its start point drifts, when it has
// left the play area (and whether that counts as an escape), and what it does
// each frame besides moving: fire, hold its fire near the heroine, fire a
// slot-9 laser or spawn children. EnemyTask::Advance and UpdatePosition read
// them; the tests walk them.
#pragma once

#include <cstdint>

enum class FacingRule : uint8_t {
  kDefault,        // by the step in x; standing still, toward the heroine's hit centre
  kLeft,           // always 1
  kLaserHold,      // as kDefault, but standing still keeps it while a laser state is set
  kKeepInPhase3,   // as kDefault, but standing still in phase 3 keeps it
  kUnchanged,
  kLowerHalf,      // 1 when y >= 240
  kTowardHeroine,  // 1 when the heroine's hit centre lies right of the enemy
  kStageSix,       // as kDefault, and a heroine right of 640 also counts as left
};

enum class DriftRule : uint8_t {
  kNone,
  kLeftWhileRunning,    // start x -1 a call while ClockStep is not 0
  kDownQuarterByStage,  // start y +0.25 a call while StageFrame is not 0
  kDownHalfByStage,     // start y +0.5 a call while StageFrame is not 0
};

struct MotionRule {
  FacingRule facing;
  DriftRule drift;
};

enum class RemovalBox : uint8_t {
  kNever,
  kStandard,  // 100 px beyond the screen (739, -100, 579, -100)
  kWide,      // 200 px beyond it (839, -200, 679, -200)
  kDrawTop,   // the sprite's top edge at y 579 or below
};

enum class EscapeRule : uint8_t {
  kNone,
  kAlways,
  kExceptTypeSevenAndExempt,  // not type 7 nor the exempt colour
  kExceptTypeSix,
  kLargeOnly,  // size 0.95 or more
};

struct RemovalRule {
  RemovalBox box;
  EscapeRule escape;
};

enum class FireAction : uint8_t {
  kNothing,
  kNearHold,  // near the heroine: hold; else fire, then children
  kFireAndChildren,
  kFireChildrenUnlessSix,  // no children for type 6
  kFireChildrenUnlessSixInPhaseOne,
  kChildrenOnly,
  kFireOnly,
  kAimedLaser,
  kLaserRain,
};

MotionRule MotionRuleFor(int stage, int type);
// The squared distance from (x, y) to the heroine's position (the near and stop-distance tests).
float SquaredDistanceToHeroine(float x, float y);
RemovalRule RemovalRuleFor(int stage, int type);
// `plain` is the stage 1 to 3 test of EnemyTask::Advance (an ordinary small enemy).
FireAction FireActionFor(int stage, int type, bool plain);
