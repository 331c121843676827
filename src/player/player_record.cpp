/*
 * Fills in the heroine's numbers and puts her at the start of a stage. Values come from the
 * built-in defaults, or from one column of a table that overrides the same fields. Restart then
 * copies the move speeds into working speeds and hands the sub-shot values to the new circles, so
 * it has to run after both. cardPosition must be set before any of the three, since each of them
 * reads it. Restart leaves health and gauges alone; the preset fills them.
 */
#include "player/player_record.h"

#include <algorithm>
#include <iterator>

#include "editor/edit_state.h"
#include "math/angle_tables.h"
#include "player/ars_magna.h"
#include "player/sub_shots.h"
#include "stage/run_counters.h"
#include "stage/stage_tally.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

PlayerDate ThePlayer;

namespace {
// The rows the preset and the table column write, and the field each feeds.
struct FloatRow {
  int row;
  float Player::*field;
};
struct IntRow {
  int row;
  int32_t Player::*field;
};
// The preset and the table column both walk these lists, so a row added here reaches both. A row
// belongs in the list of its stored type, as the column reads asFloat or asInt accordingly.
constexpr FloatRow kFloatRows[] = {
    {kParamShotPower, &Player::shotPower},         {kParamShotAngle, &Player::shotAngle},
    {kParamShotSpeed, &Player::shotSpeed},         {kParamSubShotPower, &Player::subShotPower},
    {kParamSubShotRange, &Player::subShotRange},   {kParamSubShotCharge, &Player::subShotCharge},
    {kParamCrossRecovery, &Player::crossRecovery}, {kParamCrossPower, &Player::crossPower},
    {kParamCrossReach, &Player::crossReach},       {kParamCrossAngle, &Player::crossAngle},
    {kParamArsRecovery, &Player::arsRecovery},     {kParamDefence, &Player::defence},
    {kParamHitHalfSize, &Player::hitHalfSize},
};
constexpr IntRow kIntRows[] = {
    {kParamShotInterval, &Player::shotInterval},
    {kParamShotCount, &Player::shotCount},
    {kParamCrossDuration, &Player::crossDuration},
};
constexpr int kSpeedRows[3] = {kParamNormalSpeed, kParamShootingSpeed, kParamCrossSpeed};

// Preset values that the table does not decide, by heroine 1..3.
constexpr float kPresetArsPower[3] = {1000.0f, 1000.0f, 300.0f};
constexpr int32_t kArsDurationCorrect[3] = {500, 400, 900};
constexpr int32_t kArsDurationReverse[3] = {1200, 900, 900};
// First frame at which a swing is over. The draw's picture index and fades are divided to fit
// these numbers, as 28 frames are four sword pictures of seven, so a change here needs one there.
constexpr int32_t kSwordEnd[3] = {28, 30, 60};

constexpr float kFullGauge = 100.0f;
constexpr float kSpriteHalf = 64.0f;
constexpr QuadPoint kStageFiveStart{340.0f, 499.0f};
constexpr QuadPoint kStart{-60.0f, 240.0f};
constexpr int kDiagonalAngle = 450;

bool ValidHeroine(int heroine) { return heroine >= kVeskara && heroine <= kThorez; }

// Values a table from outside must not give (see hero_parameters.h).
void RaiseToUsable(Player& p) {
  p.shotInterval = std::max(p.shotInterval, kMinShotInterval);
  p.shotCount = std::clamp(p.shotCount, 0, kMaxShotCount);
  p.crossDuration = std::max(p.crossDuration, kMinCrossDuration);
  // std::max keeps its first argument for a NaN, so a NaN becomes the floor too.
  p.shotSpeed = std::max(kMinShotSpeed, p.shotSpeed);
  p.subShotRange = std::max(kMinSubShotRange, p.subShotRange);
  p.hitHalfSize = std::max(kMinHitHalfSize, p.hitHalfSize);
}

}  // namespace

// An unknown heroine gets the first entry, so callers still have a usable end frame.
int SwordEndFrame(int heroine) { return ValidHeroine(heroine) ? kSwordEnd[heroine - 1] : kSwordEnd[0]; }

void Player::ApplyHeroinePreset(int heroineNumber) {
  // An unknown number is still stored, but all other fields keep their values.
  heroine = heroineNumber;
  if (!ValidHeroine(heroineNumber)) return;
  const int h = heroineNumber - 1;
  hp = kFullGauge;
  arsGauge = kFullGauge;
  crossGauge = kFullGauge;
  for (const FloatRow& row : kFloatRows) this->*row.field = DefaultHeroParameter(row.row, heroineNumber);
  for (const IntRow& row : kIntRows) {
    this->*row.field = static_cast<int32_t>(DefaultHeroParameter(row.row, heroineNumber));
  }
  for (int mode = 0; mode < 3; ++mode) moveSpeed[mode] = DefaultHeroParameter(kSpeedRows[mode], heroineNumber);
  arsPower = kPresetArsPower[h];
  // ApplyStatColumn does not change arsDuration, so it stays as chosen here for the card position
  // of this moment.
  arsDuration = cardPosition != kReverse ? kArsDurationCorrect[h] : kArsDurationReverse[h];
}

void Player::ApplyStatColumn(int column, const HeroParameterValue* table) {
  if (table == nullptr || column < 0 || column > 2) return;
  // Three columns a row: row 5, column 2 is entry 5 * 3 + 2 = 17.
  const auto entry = [&](int row) { return table[row * 3 + column]; };
  for (const FloatRow& row : kFloatRows) this->*row.field = entry(row.row).asFloat;
  for (const IntRow& row : kIntRows) this->*row.field = entry(row.row).asInt;
  for (int mode = 0; mode < 3; ++mode) moveSpeed[mode] = entry(kSpeedRows[mode]).asFloat;
  arsPower = entry(cardPosition != 0 ? kParamArsPowerCorrect : kParamArsPowerReverse).asFloat;
  RaiseToUsable(*this);
}

PlayerDate::PlayerDate() = default;

void PlayerDate::Restart() {
  *position = StageNumber == 5 ? kStageFiveStart : kStart;
  *hitCentre = *position;
  SetCentredCorners(spriteQuad.Get(), position->x, position->y, kSpriteHalf, kSpriteHalf);
  // Filling the trail with the start position leaves no streak from the last stage, since
  // DrawTrail skips entries that match the ship.
  for (QuadStore& entry : trail) entry = spriteQuad;
  // The cosine of 45 degrees keeps a diagonal move as fast as a straight one: 4 becomes about 2.83
  // on each axis. The loop comes before the spirit buffs, or it would wipe what they add.
  for (int i = 0; i < 3; ++i) {
    speedX[i] = moveSpeed[i];
    speedY[i] = moveSpeed[i];
    speedDiagonal[i] = speedX[i] * CosTable[kDiagonalAngle];
  }
  // Lapis's spirits live on from stage to stage, and so do their speed buffs.
  if (heroine == kLapis && cardPosition == kReverse) ApplySpiritSpeedBuffs(*this);
  std::fill(std::begin(hitBox), std::end(hitBox), 0.0f);
  crossFrames = 0;
  crossStarted = 0;
  facingRight = 1;
  moveMode = kMoveNormal;
  for (QuadPoint& corner : crossArea.points) corner = {0.0f, 0.0f};
  for (auto& block : crossScratch) std::fill(std::begin(block), std::end(block), QuadPoint{0.0f, 0.0f});
  std::fill(std::begin(tint), std::end(tint), 1.0f);
  if (RunInProgress == 0 || EditMode != 0) score = PlayerScore{0, 0};
  entryFrames = 60;
  invincibleFrames = 90;
  shotHoldFrames = 0;
  idleFrame = 0;
  crossAnimFrames = 0;
  swordFacing = 1;
  pointTotal = 0;
  turnStarted = 0;
  turnFlash = 0;
  hitFlag = 0;
  crossToggle = 0;
  swordVariant = 0;
  subShotHeld = 0;
  auraSize = 5;
  blinkCounter = 0;
  downFrames = 0;
  // A continue used in this run restarts the run's best Beat count and
  // forfeits the no-escape and no-Ars-Magna bonuses for the rest of the run.
  const bool continueUsed = ContinuesLeft != ContinuesAllowed;
  if (continueUsed) RunBestBeat = 0;
  ResetStageTally(continueUsed ? 0 : 1);
  // At its end frame the sword counts as finished; 0 would show a swing as the stage opens.
  swordFrame = SwordEndFrame(heroine);

  // The circles of a previous stage went with their lists. A list without
  // room (or not made) gives no circle, and the driving code skips a null one.
  veskaraCircles[0] = nullptr;
  veskaraCircles[1] = nullptr;
  lapisCircle = nullptr;
  thorezCircle = nullptr;
  // The circles get the addresses of her coordinates, not their present values, so position has to
  // keep its storage.
  float* followX = &position->x;
  float* followY = &position->y;
  switch (heroine) {
    case kVeskara:
      veskaraCircles[0] = new PSSCircleVeskara(followX, followY, subShotPower, subShotRange, subShotCharge, 0, 1);
      veskaraCircles[1] = new PSSCircleVeskara(followX, followY, subShotPower, subShotRange, subShotCharge, 0, 0);
      break;
    case kLapis:
      lapisCircle = new PSSCircleLapis(followX, followY, subShotPower, subShotRange, subShotCharge);
      swordAngle = 10.0f;
      swordSpin = 100.0f;
      // Runs the surviving spirits once, after her position and speeds are set.
      if (cardPosition == kReverse) UpdateTaskList(ArsMagnaSpilitList);
      break;
    case kThorez:
      thorezCircle = new PSSCircleThorez(followX, followY, subShotPower, subShotRange, subShotCharge);
      break;
    default:
      break;
  }
}
