// The one player record, ThePlayer: the heroine's working parameters and
// gauges, the ship's geometry, her timers and animation counters, and the score.
// Enemies, bosses, items and the head-up display read its position and hit centre.
//
// A run starts from the heroine's built-in preset, then her column of
// HeroParameterTable; a continue takes the preset again (the column only in
// edit mode). Restart puts the ship at its start at every stage start and
// every continue; between the stages of a run hp, gauges and parameters stay.
#pragma once

#include <cstdint>

#include "player/hero_parameters.h"
#include "render/quad.h"

enum Heroine : int32_t { kVeskara = 1, kLapis = 2, kThorez = 3 };
enum CardPosition : int32_t { kReverse = 0, kCorrect = 1 };
enum MoveMode : int32_t { kMoveNormal = 0, kMoveShooting = 1, kMoveCross = 2 };

struct Player {
  float hp = 0;
  float arsGauge = 0;
  float crossGauge = 0;
  float crossRecovery = 0;
  float crossPower = 0;
  int32_t crossDuration = 0;
  float shotPower = 0;
  float arsPower = 0;
  float defence = 0;
  float crossReach = 0;
  float crossAngle = 0;
  float shotSpeed = 0;
  float shotAngle = 0;
  int32_t shotInterval = 0;
  int32_t shotCount = 0;
  float moveSpeed[3] = {};
  float hitHalfSize = 0;
  int32_t heroine = kVeskara;
  int32_t arsDuration = 100;
  int32_t cardPosition = kCorrect;
  float arsRecovery = 0.00025f;
  float subShotPower = 0;
  float subShotRange = 0;
  float subShotCharge = 0;

  // Stores `heroine`; for 1..3 her preset: hp and both gauges 100, the twenty
  // parameters at their built-in values, arsPower 1000 / 1000 / 300 and the
  // Ars Magna duration by cardPosition. Any other value stores the heroine only.
  void ApplyHeroinePreset(int heroine);
  // Column `column` (heroine - 1) of the 63 values of `table` into the
  // parameters, arsPower from row 13 (cardPosition nonzero) or 14; hp, the
  // gauges, heroine, cardPosition and arsDuration stay. A column outside
  // 0..2 changes nothing; values that would stop or flood the shots, divide
  // by zero or never end a cross attack are raised to their least usable value.
  void ApplyStatColumn(int column, const HeroParameterValue* table);
};

// The heroine's end value of PlayerDate::swordFrame: the sword shows below it.
// Veskara 28, Lapis 30, Thorez 60; 28 for a heroine outside 1..3.
int SwordEndFrame(int heroine);

class PSSCircleVeskara;
class PSSCircleLapis;
class PSSCircleThorez;

struct PlayerScore {
  int32_t low;   // below 1,000,000,000
  int32_t high;  // units of 1,000,000,000
};

class PlayerDate : public Player {
 public:
  PlayerDate();
  virtual ~PlayerDate() = default;
  PlayerDate(const PlayerDate&) = delete;
  PlayerDate& operator=(const PlayerDate&) = delete;

  // The ship at its start ((340, 499) on stage 5, else (-60, 240)) with the
  // per-stage state rebuilt: geometry, speeds from moveSpeed, a 60-frame entry
  // with 90 frames of invincibility, the drawing counters, the stage tally;
  // the score is cleared unless a story run goes on (or in edit mode).
  void Restart();

  QuadStore spriteQuad;
  QuadPoint positionPoint{};
  QuadPoint hitCentrePoint{};
  // Other subsystems keep these pointers and aim at them.
  QuadPoint* position = &positionPoint;
  QuadPoint* hitCentre = &hitCentrePoint;
  QuadStore trail[20];
  float speedXValues[3] = {};
  float speedYValues[3] = {};
  float speedDiagonalValues[3] = {};
  float* speedX = speedXValues;
  float* speedY = speedYValues;
  float* speedDiagonal = speedDiagonalValues;
  float hitBox[4] = {};  // left, right, top, bottom
  int32_t crossFrames = 0;
  int32_t crossStarted = 0;
  int32_t facingRight = 1;
  int32_t moveMode = kMoveNormal;
  int32_t idleFrame = 0;
  int32_t crossAnimFrames = 0;
  int32_t swordFrame = 28;
  int32_t swordFacing = 1;
  QuadStore swordQuad;
  PlayerScore score{0, 0};
  int32_t pointTotal = 0;
  int32_t turnStarted = 0;
  int32_t turnFlash = 0;
  int32_t spiritGuardFrames = 0;
  int32_t swordVariant = 0;
  int32_t crossToggle = 0;
  int32_t auraSize = 0;
  int32_t spiritCount = 0;
  int32_t hitFlag = 0;
  int32_t invincibleFrames = 180;
  int32_t blinkCounter = 0;
  int32_t downFrames = 0;
  // The sub-shot circles; null when not made.
  PSSCircleVeskara* veskaraCircles[2] = {};  // below the ship, above it
  PSSCircleLapis* lapisCircle = nullptr;
  PSSCircleThorez* thorezCircle = nullptr;
  int32_t subShotHeld = 0;
  float swordAngle = 0;
  float swordSpin = 0;
  QuadStore crossArea;
  QuadPoint crossScratch[2][4] = {};
  float tint[4] = {1, 1, 1, 1};
  int32_t shotHoldFrames = 0;
  int32_t entryFrames = 60;
};

extern PlayerDate ThePlayer;
