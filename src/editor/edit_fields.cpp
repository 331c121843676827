/*
 * Changes the value under the editor's cursor by a step, a reset, an erased digit or a typed
 * digit. One table, kFieldRows, ties each cursor position to a locator, a range, a digit format
 * and flags; SelectedRow finds the entry and EditSelection applies the edit to it, then repeats it
 * on linked records where the row allows that. Locators work out the address at each call from the
 * shared indices of record, phase, slot and component, so moving EditRecordIndex is enough to aim
 * the same row at another record. ReadEditField reads through the same table, so a value shown and
 * a value edited come from one place.
 */
#include "editor/edit_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "app/scene.h"
#include "editor/edit_state.h"
#include "editor/field_clamp.h"
#include "enemy/enemy_record.h"
#include "player/player_record.h"
#include "save/stage_tables.h"
#include "stage/stage_state.h"

namespace {
constexpr int kFirstTemplateRecord = 200;

// Where a row's value lives and how it is stored.
enum class Kind : uint8_t { Byte, Short, Int, Unsigned, Float };
// Read and Store dereference `at` without a test, so a caller must check it for null first.
struct Value {
  Kind kind = Kind::Int;
  void* at = nullptr;  // null: nothing to edit (no edit table)
};
// The pointer's type picks the kind, so a field that changes between these five types is still
// read and stored at its right width. A field of another type, such as uint8_t, does not compile.
Value Of(int8_t* p) { return {Kind::Byte, p}; }
Value Of(int16_t* p) { return {Kind::Short, p}; }
Value Of(int32_t* p) { return {Kind::Int, p}; }
Value Of(uint32_t* p) { return {Kind::Unsigned, p}; }
Value Of(float* p) { return {Kind::Float, p}; }

using Locator = Value (*)();

// The record, phase, slot and motion component being edited.
Enemy* Current() {
  // An index outside the table gives null, which the locators turn into an empty Value, so the
  // edit does nothing.
  if (EditEnemyTable == nullptr || EditRecordIndex < 0 || EditRecordIndex >= kEditEnemyTableSize) return nullptr;
  return &EditEnemyTable[EditRecordIndex];
}
// The three indices are clamped at each use, so a value out of range picks the nearest valid
// element instead of one outside the record.
int PhaseAt() { return std::clamp(EditPhaseIndex, 0, kEnemyPhases - 1); }
int SlotAt() { return std::clamp(EditSlotIndex, 0, kBulletSlots - 1); }
int ComponentAt() { return std::clamp(EditMoveIndex, 0, 1); }

// M is a pointer to a member of Enemy. Each instance is a plain function without state of its own,
// which is what lets the table hold it as a Locator.
template <auto M>
Value RecordField() {
  Enemy* r = Current();
  return r != nullptr ? Of(&(r->*M)) : Value{};
}
// The colours are kept as int32 in the record but stepped as unsigned (an ARGB
// value left in an edit record then reads as large, not negative).
template <auto M>
Value RecordUnsigned() {
  Enemy* r = Current();
  return r != nullptr ? Of(reinterpret_cast<uint32_t*>(&(r->*M))) : Value{};
}
// The same for a member of the phase at EditPhaseIndex.
template <auto M>
Value PhaseField() {
  Enemy* r = Current();
  return r != nullptr ? Of(&(r->phases[PhaseAt()].*M)) : Value{};
}
// For members that are arrays with one element per motion component; EditMoveIndex picks the
// element.
template <auto M>
Value PhaseComponent() {
  Enemy* r = Current();
  return r != nullptr ? Of(&(r->phases[PhaseAt()].*M)[ComponentAt()]) : Value{};
}
// Slots belong to a phase, so both the phase and the slot index choose the address.
template <auto M>
Value SlotField() {
  Enemy* r = Current();
  return r != nullptr ? Of(&(r->slots[PhaseAt()][SlotAt()].*M)) : Value{};
}
template <auto M>
Value SlotUnsigned() {
  Enemy* r = Current();
  return r != nullptr ? Of(reinterpret_cast<uint32_t*>(&(r->slots[PhaseAt()][SlotAt()].*M))) : Value{};
}
template <auto M>
Value SlotComponent() {
  Enemy* r = Current();
  return r != nullptr ? Of(&(r->slots[PhaseAt()][SlotAt()].*M)[ComponentAt()]) : Value{};
}
// Global values do not depend on the edit table, so these rows can be edited even when there is
// none.
template <auto* G>
Value Global() {
  return Of(G);
}
// This row changes the player's own heroine, and HeroField reads the same value: stepping it moves
// the panel's other rows to another heroine's numbers.
Value Heroine() { return Of(&ThePlayer.heroine); }

// The heroine panel's row (2..21) as a row of HeroParameterTable; row 15 is
// the Ars Magna power of the card position shown.
int HeroParameterRow(int panelRow) {
  // Panel rows 2 to 14 give table rows 0 to 12 and 16 to 21 give 15 to 20. Rows 13 and 14 are left
  // over by this, because panel row 15 stands for two table rows.
  if (panelRow <= 14) return panelRow - 2;
  if (panelRow == 15) return ThePlayer.cardPosition == kCorrect ? kParamArsPowerCorrect : kParamArsPowerReverse;
  return panelRow - 1;
}
// The parameters lie in rows of three, one value per heroine. Panel row 5 for heroine 2 is table
// row 3, so index 3 * 3 + 2 - 1 = 10. A heroine outside 1 to 3 is clamped to keep the index within
// its row, and IsIntegerHeroRow decides which of the two members holds the value.
template <int PanelRow>
Value HeroField() {
  const int heroine = std::clamp(static_cast<int>(ThePlayer.heroine), 1, 3);
  const int row = HeroParameterRow(PanelRow);
  HeroParameterValue& value = EditHeroParameters[3 * row + heroine - 1];
  return IsIntegerHeroRow(row) ? Of(&value.asInt) : Of(&value.asFloat);
}

// How a row behaves beyond its range.
enum Flag : uint16_t {
  // FieldRow keeps these in 16 bits, so four more flags fit after kStepTenth.
  kWrap = 1 << 0,
  // Rows over globals in the first two columns need this: with three linked records, one step
  // would otherwise move the phase index four times.
  kOnce = 1 << 1,          // not carried to linked records
  // Checked by ResetRow alone; stepping, erasing and typing still work.
  kNoReset = 1 << 2,       // reset does nothing
  kToggle = 1 << 3,        // any step flips 0 and 1
  kMotionKind = 1 << 4,    // +-1 moves the kind on, +-10 and +-100 switch the component
  kPhaseEnable = 1 << 5,   // a toggle that phase 0 never changes
  kSetNumber = 1 << 6,     // +-100 changes the difficulty instead
  kTile = 1 << 7,          // +-100 changes the tile at the position instead
  kPhaseTarget = 1 << 8,   // the range narrows to an angle unless the phase aims at a point
  kSlotTarget = 1 << 9,    // the same for a bullet slot
  kStepHundredth = 1 << 10,
  kStepTenth = 1 << 11,
};

// `digits` counts those after the point too: D(4, 2, 99.99f, 0) types up to 9999, kept as 99.99.
// The limits here apply to typing alone and may differ from the row's step range.
struct Digits {
  int8_t digits = 0;  // 0: digits cannot be typed into the row
  int8_t decimals = 0;
  float max = 0.0f;
  float min = 0.0f;
};
constexpr Digits D(int digits, int decimals, float max, float min) {
  return Digits{static_cast<int8_t>(digits), static_cast<int8_t>(decimals), max, min};
}
constexpr Digits kNoDigits{};

constexpr int8_t kAnyPage = -1;

// One editable cursor position. Steps keep to min and max, typing to the limits in `digits`, and
// erasing to `floor`.
struct FieldRow {
  // Compared with SceneId, so the literals 0 and 1 written by E and R must stay equal to
  // kSceneEditEnemy and kSceneEditList.
  int8_t scene;
  int8_t page;  // record editor only
  int8_t mode;
  int8_t row;
  Locator at;
  float min;
  float max;
  // Stored by ResetRow as it stands, without a check against min and max.
  float reset;
  // The least value erasing can leave; with a floor of 0, erasing a digit of a negative value
  // gives 0.
  float floor;
  Digits digits;
  uint16_t flags;
};

// A record editor row (scene 0) and a register screen row (scene 1).
constexpr FieldRow E(int page, int mode, int row, Locator at, float min, float max, float reset, float floor,
                     Digits digits = kNoDigits, uint16_t flags = 0) {
  return FieldRow{0, static_cast<int8_t>(page), static_cast<int8_t>(mode), static_cast<int8_t>(row), at, min, max,
                  reset, floor, digits, flags};
}
// Register rows take kAnyPage, as pages exist in the record editor alone.
constexpr FieldRow R(int mode, int row, Locator at, float min, float max, float reset, float floor,
                     Digits digits = kNoDigits, uint16_t flags = 0) {
  return FieldRow{1, kAnyPage, static_cast<int8_t>(mode), static_cast<int8_t>(row), at, min, max, reset, floor,
                  digits, flags};
}

constexpr uint16_t kToggleRow = kToggle | kWrap;
// Typing gives 0 to 999 here; negative values are reached by steps.
constexpr Digits kSigned3 = D(3, 0, 999, 0);
constexpr Digits kFour = D(4, 0, 9999, 0);
constexpr Digits kAngle4 = D(4, 0, 3599, 0);

// The first entry that matches scene, page, mode and row is used, so a kAnyPage entry must not
// share its mode and row with an entry of a single page. A cursor position without an entry
// ignores all the edits. Rows marked kToggle and kTile must point at int32 values and kMotionKind
// rows at int8 values, because AdjustRow casts their addresses without looking at the kind.
const FieldRow kFieldRows[] = {
    // Every page, first column: the stage.
    E(kAnyPage, 1, 0, Global<&StageNumber>, 1, 6, 1, 1, kNoDigits, kOnce),

    // Enemy page, first column: the record's own values.
    E(0, 1, 1, RecordField<&Enemy::spawnFrame>, 1, 99999, 1, 1, D(5, 0, 99999, 1)),
    E(0, 1, 2, RecordField<&Enemy::size>, 1, 999, 10, 1, D(3, 0, 999, 1)),
    E(0, 1, 3, RecordField<&Enemy::startX>, -999, 999, 0, 0, D(3, 0, 999, -999)),
    E(0, 1, 4, RecordField<&Enemy::startY>, -999, 999, 0, 0, D(3, 0, 999, -999)),
    E(0, 1, 5, RecordField<&Enemy::durability>, 1, 99999, 1, 1, D(5, 0, 99999, 1)),
    E(0, 1, 6, RecordField<&Enemy::normalAttack>, 1, 9999, 1, 1, D(4, 0, 9999, 1)),
    E(0, 1, 7, RecordField<&Enemy::chargeAttack>, 1, 9999, 1, 1, D(4, 0, 9999, 1)),
    E(0, 1, 8, RecordField<&Enemy::normalNearDefence>, 1, 9999, 1, 1, D(4, 0, 9999, 1)),
    E(0, 1, 9, RecordField<&Enemy::normalFarDefence>, 1, 9999, 1, 1, D(4, 0, 9999, 1)),
    E(0, 1, 10, RecordField<&Enemy::chargeNearDefence>, 1, 9999, 1, 1, D(4, 0, 9999, 1)),
    E(0, 1, 11, RecordField<&Enemy::chargeFarDefence>, 1, 9999, 1, 1, D(4, 0, 9999, 1)),
    E(0, 1, 12, RecordField<&Enemy::arsMagnaDefence>, 1, 9999, 1, 1, D(4, 0, 9999, 1)),
    E(0, 1, 13, RecordField<&Enemy::score>, 0, 99999, 0, 0, D(5, 0, 99999, 0)),
    E(0, 1, 14, RecordField<&Enemy::manaDrop>, 0, 99.99f, 0, 0, D(4, 2, 99.99f, 0), kStepHundredth),
    E(0, 1, 15, RecordUnsigned<&Enemy::colour>, 0, 6, 0, 0),
    E(0, 1, 16, RecordField<&Enemy::bulletVanish>, 0, 7, 0, 0),
    E(0, 1, 17, RecordField<&Enemy::returnFire>, 0, 3, 0, 0),
    E(0, 1, 18, RecordField<&Enemy::returnFireKind>, 0, 4, 0, 0, kNoDigits, kWrap),
    E(0, 1, 19, RecordField<&Enemy::illusory>, 0, 3, 0, 0, kNoDigits, kWrap),

    // Enemy page, second column: the phase being edited.
    E(0, 2, 0, Global<&EditRecordIndex>, 0, kEditEnemyTableSize - 1, 0, 0, D(3, 0, 210, 1), kOnce),
    E(0, 2, 1, Global<&EditPhaseIndex>, 0, kEnemyPhases - 1, 0, 0, kNoDigits, kOnce | kWrap),
    E(0, 2, 2, PhaseField<&EnemyPhase::enabled>, 0, 1, 0, 0, kNoDigits, kToggleRow | kPhaseEnable),
    E(0, 2, 3, PhaseField<&EnemyPhase::changeCondition>, 0, 3, 0, 0, kNoDigits, kWrap),
    E(0, 2, 4, PhaseField<&EnemyPhase::changeValue>, 0, 99999, 0, 0, D(5, 0, 99999, 0)),
    E(0, 2, 5, PhaseField<&EnemyPhase::nextPhase>, 1, 6, 1, 1, kNoDigits, kWrap),
    E(0, 2, 6, PhaseField<&EnemyPhase::charge>, 0, 1, 0, 0, kNoDigits, kToggleRow),
    E(0, 2, 7, PhaseField<&EnemyPhase::stopDistance>, 0, 9999, 0, 0, kFour),
    E(0, 2, 8, PhaseField<&EnemyPhase::speed>, -9999, 9999, 0, 0, kFour),
    E(0, 2, 9, PhaseField<&EnemyPhase::acceleration>, -9999, 9999, 0, 0, kFour),
    E(0, 2, 10, PhaseField<&EnemyPhase::speedLimit>, -9999, 9999, 0, 0, kFour),
    E(0, 2, 11, PhaseComponent<&EnemyPhase::moveKind>, 0, 3, 0, 0, kNoDigits, kOnce | kMotionKind),
    E(0, 2, 12, PhaseComponent<&EnemyPhase::moveA>, 0, 9999.9f, 0, 0, D(5, 1, 9999.9f, 0), kStepTenth),
    E(0, 2, 13, PhaseComponent<&EnemyPhase::moveB>, 0, 9999.9f, 0, 0, D(5, 1, 9999.9f, 0), kStepTenth),
    E(0, 2, 14, PhaseComponent<&EnemyPhase::moveP>, -99999, 99999, 0, 0, D(5, 0, 99999, 0)),
    E(0, 2, 15, PhaseComponent<&EnemyPhase::counterClockwise>, 0, 1, 0, 0, kNoDigits, kToggleRow),
    E(0, 2, 16, PhaseField<&EnemyPhase::roundTrip>, 0, 9999, 0, 0, kFour, kWrap),
    E(0, 2, 17, PhaseField<&EnemyPhase::targetMode>, 0, 3, 0, 0, kNoDigits, kWrap),
    E(0, 2, 18, PhaseField<&EnemyPhase::targetX>, -999, 999, 0, 0, kSigned3, kPhaseTarget),
    E(0, 2, 19, PhaseField<&EnemyPhase::targetY>, -999, 999, 0, 0, kSigned3),

    // Bullet page, first column: the slot being edited.
    E(1, 1, 1, SlotField<&BulletSlot::fireFrame>, 0, 99999, 0, 0, D(5, 0, 99999, 0)),
    E(1, 1, 2, SlotField<&BulletSlot::bulletClass>, 0, 4, 0, 0, kNoDigits, kWrap),
    E(1, 1, 3, SlotField<&BulletSlot::originX>, -999, 999, 0, 0, kSigned3),
    E(1, 1, 4, SlotField<&BulletSlot::originY>, -999, 999, 0, 0, kSigned3),
    E(1, 1, 5, SlotField<&BulletSlot::attack>, 1, 9999, 1, 1, kFour),
    E(1, 1, 6, SlotField<&BulletSlot::shotsLeft>, 0, 9999, 0, 0, kFour),
    E(1, 1, 7, SlotField<&BulletSlot::speed>, -9999, 9999, 0, 0, kFour),
    E(1, 1, 8, SlotField<&BulletSlot::acceleration>, -9999, 9999, 0, 0, kFour),
    E(1, 1, 9, SlotField<&BulletSlot::speedLimit>, -9999, 9999, 0, 0, kFour),
    E(1, 1, 10, SlotComponent<&BulletSlot::moveKind>, 0, 3, 0, 0, kNoDigits, kOnce | kMotionKind),
    E(1, 1, 11, SlotComponent<&BulletSlot::moveA>, 0, 9999.9f, 0, 0, D(5, 1, 9999.9f, 0), kStepTenth),
    E(1, 1, 12, SlotComponent<&BulletSlot::moveB>, 0, 9999.9f, 0, 0, D(5, 1, 9999.9f, 0), kStepTenth),
    E(1, 1, 13, SlotComponent<&BulletSlot::moveP>, -99999, 99999, 0, 0, D(5, 0, 99999, 0)),
    E(1, 1, 14, SlotComponent<&BulletSlot::counterClockwise>, 0, 1, 0, 0, kNoDigits, kToggleRow),
    E(1, 1, 15, SlotField<&BulletSlot::roundTrip>, 0, 9999, 0, 0, kFour, kWrap),
    E(1, 1, 16, SlotField<&BulletSlot::targetMode>, 1, 3, 1, 1, kNoDigits, kWrap),
    E(1, 1, 17, SlotField<&BulletSlot::targetX>, -999, 999, 0, 0, D(3, 0, 359, 1), kSlotTarget),
    E(1, 1, 18, SlotField<&BulletSlot::bulletSize>, -9999, 9999, 0, 0, kFour),
    E(1, 1, 19, SlotUnsigned<&BulletSlot::colour>, 0, 6, 0, 0, kNoDigits, kWrap),
    E(1, 1, 20, SlotField<&BulletSlot::wrapCount>, 0, 99, 0, 0, D(2, 0, 99, 0)),
    E(1, 1, 21, SlotField<&BulletSlot::bounceCount>, 0, 99, 0, 0, D(2, 0, 99, 0)),

    // Bullet page, second column: the slot's spread, bursts, volleys and splits.
    E(1, 2, 0, Global<&EditSlotIndex>, 0, kBulletSlots - 1, 0, 0, kNoDigits, kOnce | kWrap),
    E(1, 2, 1, SlotField<&BulletSlot::spreadKind>, 0, 5, 5, 5, kNoDigits, kWrap),
    E(1, 2, 2, SlotField<&BulletSlot::spreadStep>, -3599, 3599, 0, 0, kAngle4),
    E(1, 2, 3, SlotField<&BulletSlot::spreadCount>, 1, 9999, 1, 1, kFour),
    E(1, 2, 4, SlotField<&BulletSlot::burst>, 0, 1, 0, 0, kNoDigits, kToggleRow),
    E(1, 2, 5, SlotField<&BulletSlot::burstSpeedStep>, -9999, 9999, 0, 0, kFour),
    E(1, 2, 6, SlotField<&BulletSlot::burstAccelStep>, -9999, 9999, 0, 0, kFour),
    E(1, 2, 7, SlotField<&BulletSlot::burstCount>, 1, 9999, 1, 1, kFour),
    E(1, 2, 8, SlotField<&BulletSlot::volleyInterval>, 0, 9999, 0, 0, kFour),
    E(1, 2, 9, SlotField<&BulletSlot::volleyRotation>, -3599, 3599, 0, 0, kAngle4),
    E(1, 2, 10, SlotField<&BulletSlot::reverseLimit>, 0, 3599, 0, 0, kAngle4),
    E(1, 2, 11, SlotField<&BulletSlot::splitMode>, 0, 2, 0, 0, kNoDigits, kWrap),
    E(1, 2, 12, SlotField<&BulletSlot::splitInterval>, 0, 999, 0, 0, D(3, 0, 999, 0)),
    E(1, 2, 13, SlotField<&BulletSlot::splitAngle>, -3599, 3599, 0, 0, kAngle4),
    E(1, 2, 14, SlotField<&BulletSlot::splitCount>, 1, 99, 1, 1, D(2, 0, 99, 0)),
    E(1, 2, 15, SlotField<&BulletSlot::splitTimes>, 1, 99, 1, 1, D(2, 0, 99, 0)),
    E(1, 2, 16, SlotField<&BulletSlot::changes>, 0, 1, 0, 0, kNoDigits, kToggleRow),
    E(1, 2, 17, SlotField<&BulletSlot::vanish>, 0, 1, 0, 0, kNoDigits, kToggleRow),
    E(1, 2, 18, SlotField<&BulletSlot::gravity>, -9999, 9999, 0, 0, kFour),
    E(1, 2, 19, SlotField<&BulletSlot::spin>, 0, 9999, 0, 0, kFour),

    // Children page: the phase's child enemies.
    E(2, 1, 1, PhaseField<&EnemyPhase::childDelay>, 0, 99999, 0, 0, D(5, 0, 99999, 0)),
    E(2, 1, 2, PhaseField<&EnemyPhase::childTemplate>, 0, 4, 0, 0, kNoDigits, kWrap),
    E(2, 1, 3, PhaseField<&EnemyPhase::childRotation>, -3599, 3599, 0, 0, kAngle4),
    E(2, 1, 4, PhaseField<&EnemyPhase::childReverseLimit>, -3599, 3599, 0, 0, kAngle4),
    E(2, 1, 5, PhaseField<&EnemyPhase::childCount>, 0, 9999, 0, 0, kFour, kWrap),
    E(2, 1, 6, PhaseField<&EnemyPhase::childFormation>, 0, 5, 0, 0, kNoDigits, kWrap),
    E(2, 1, 7, PhaseField<&EnemyPhase::childSpread>, -3599, 3599, 0, 0, kAngle4, kWrap),
    E(2, 1, 8, PhaseField<&EnemyPhase::childSpreadCount>, 0, 999, 0, 0, D(4, 0, 999, 0), kWrap),
    E(2, 1, 9, PhaseField<&EnemyPhase::childChain>, 0, 1, 0, 0, kNoDigits, kToggleRow),
    E(2, 1, 10, PhaseField<&EnemyPhase::childSpeedStep>, -9999, 9999, 0, 0, kFour),
    E(2, 1, 11, PhaseField<&EnemyPhase::childAccelStep>, -9999, 9999, 0, 0, kFour),
    E(2, 1, 12, PhaseField<&EnemyPhase::childChainCount>, 1, 999, 0, 0, D(4, 0, 999, 0)),

    // The command column, on every page: the commands' parameters.
    E(kAnyPage, 3, 0, RecordField<&Enemy::type>, 0, 5, 0, 0, kNoDigits, kOnce),
    E(kAnyPage, 3, 1, Global<&EditSortKey>, 0, 1, 0, 0, kNoDigits, kOnce),
    E(kAnyPage, 3, 2, Global<&EditCopyFirst>, 0, 219, 0, 0, D(3, 0, 219, 1), kOnce),
    E(kAnyPage, 3, 3, Global<&EditCopyCount>, 1, 220, 1, 1, D(3, 0, 220, 1), kOnce),
    E(kAnyPage, 3, 4, Global<&EditCopyFrameStep>, 0, 99999, 0, 0, D(5, 0, 99999, 0), kOnce),
    E(kAnyPage, 3, 5, Global<&EditCopyXStep>, -999, 999, 0, 0, kSigned3, kOnce),
    E(kAnyPage, 3, 6, Global<&EditCopyYStep>, -999, 999, 0, 0, kSigned3, kOnce),
    E(kAnyPage, 3, 7, Global<&EditCopySpeedStep>, -9999, 9999, 0, 0, kFour, kOnce),
    E(kAnyPage, 3, 8, Global<&EditCopyAccelStep>, -9999, 9999, 0, 0, kFour, kOnce),
    E(kAnyPage, 3, 9, Global<&EditClearFirst>, 0, 219, 0, 0, D(3, 0, 219, 1), kOnce),
    E(kAnyPage, 3, 10, Global<&EditClearCount>, 1, 100, 1, 1, D(3, 0, 100, 1), kOnce),
    E(kAnyPage, 3, 11, Global<&EditPlaceFirst>, 1, 220, 1, 1, D(3, 0, 219, 1), kOnce),
    E(kAnyPage, 3, 12, Global<&EditPlaceCount>, 1, 220, 1, 1, D(3, 0, 219, 1), kOnce),
    E(kAnyPage, 3, 13, Global<&SceneSubState>, 1, 10, 1, 1, kNoDigits, kOnce | kSetNumber),
    E(kAnyPage, 3, 14, Global<&SceneSubParam>, 1, 10, 1, 1, kNoDigits, kOnce | kSetNumber),
    E(kAnyPage, 3, 15, Global<&EditFrameShift>, -9999, 9999, 0, 1, kFour, kOnce | kNoReset),
    E(kAnyPage, 3, 16, Global<&EditStartFrame>, 0, 99999, 0, 1, D(5, 0, 99999, 0), kOnce),
    E(kAnyPage, 3, 17, Global<&NearTileIndex>, 1, kTileTableSize, 1, 1, D(3, 0, 256, 1), kOnce | kTile),
    E(kAnyPage, 3, 18, Global<&MiddleTileIndex>, 1, kTileTableSize, 1, 1, D(3, 0, 256, 1), kOnce | kTile),
    E(kAnyPage, 3, 19, Global<&FarTileIndex>, 1, kTileTableSize, 1, 1, D(3, 0, 256, 1), kOnce | kTile),

    // Register screen, the heroine panel: values in editor units.
    R(1, 1, Heroine, 1, 3, 1, 1),
    R(1, 2, HeroField<2>, 1, 999, 0, 0, D(3, 0, 999, 0)),
    R(1, 3, HeroField<3>, 0, 1800, 1, 1, D(4, 0, 3600, 0)),
    R(1, 4, HeroField<4>, 0, 999, 0, 0, D(3, 0, 999, 0)),
    R(1, 5, HeroField<5>, 1, 99, 1, 1, D(2, 0, 99, 1)),
    R(1, 6, HeroField<6>, 1, 99, 1, 1, D(2, 0, 99, 1)),
    R(1, 7, HeroField<7>, 1, 999, 1, 1, D(3, 0, 999, 0)),
    R(1, 8, HeroField<8>, 0, 1800, 0, 0, D(4, 0, 9999, 0)),
    R(1, 9, HeroField<9>, 1, 999, 1, 1, D(4, 0, 9999, 0)),
    R(1, 10, HeroField<10>, 1, 999, 1, 1, D(3, 0, 999, 0)),
    R(1, 11, HeroField<11>, 1, 999, 1, 1, D(3, 0, 999, 0)),
    R(1, 12, HeroField<12>, 1, 99, 1, 1, D(2, 0, 99, 1)),
    R(1, 13, HeroField<13>, 1, 9999, 1, 1, D(4, 0, 9999, 0)),
    R(1, 14, HeroField<14>, 1, 1800, 1, 1, D(4, 0, 9999, 0)),
    R(1, 15, HeroField<15>, 1, 99999, 1, 1, D(5, 0, 99999, 0)),
    R(1, 16, HeroField<16>, 1, 9999, 1, 1, D(4, 0, 9999, 0)),
    R(1, 17, HeroField<17>, 1, 99, 1, 1, D(2, 0, 99, 1)),
    R(1, 18, HeroField<18>, 1, 99, 1, 1, D(2, 0, 99, 1)),
    R(1, 19, HeroField<19>, 1, 99, 1, 1, D(2, 0, 99, 1)),
    R(1, 20, HeroField<20>, 0, 999, 0, 0, D(3, 0, 999, 0)),
    R(1, 21, HeroField<21>, 0, 99, 0, 0, D(2, 0, 99, 1)),

    // Register screen, the menu's parameters.
    R(2, 2, Global<&EditSpawnRow>, 1, 520, 1, 1, D(3, 0, 500, 1)),
    R(2, 4, Global<&EditCopyFirst>, 0, 520, 0, 0, D(3, 0, 219, 1)),
    R(2, 5, Global<&SceneSubState>, 1, 10, 1, 1, D(2, 0, 10, 1)),
    R(2, 6, Global<&SceneSubParam>, 1, 10, 1, 1),
};

// Null in any other scene, and for a cursor position that has no editable value.
const FieldRow* SelectedRow() {
  if (SceneId != kSceneEditEnemy && SceneId != kSceneEditList) return nullptr;
  for (const FieldRow& row : kFieldRows) {
    if (row.scene != SceneId || row.mode != SceneMode || row.row != SceneCursor) continue;
    if (row.scene == kSceneEditEnemy && row.page != kAnyPage && row.page != EditPage) continue;
    return &row;
  }
  return nullptr;
}

// The range and digit format of the row for the record at hand: a target x
// is an angle unless the phase or slot aims at a point.
struct Limits {
  float min;
  float max;
  Digits digits;
};
// Works from Current(), so when an edit is carried to linked records the limits are found anew for
// each: one whose phase aims at a point keeps the wide range while its neighbour is held to an
// angle.
Limits LimitsOf(const FieldRow& row) {
  Limits limits{row.min, row.max, row.digits};
  const Enemy* r = Current();
  if (r == nullptr) return limits;
  // Target mode 0 is the point; any other mode makes x an angle of 0 to 359, for steps and typing
  // alike.
  if ((row.flags & kPhaseTarget) != 0 && r->phases[PhaseAt()].targetMode != 0) {
    limits = {0, 359, D(3, 0, 359, 0)};
  }
  // A slot's angle may be stepped below zero, down to -359. The digit format stays the row's own,
  // which already ends at 359.
  if ((row.flags & kSlotTarget) != 0 && r->slots[PhaseAt()][SlotAt()].targetMode != 0) {
    limits.min = -359;
    limits.max = 359;
  }
  return limits;
}

// A double holds every 32-bit integer and every float exactly, so one return type serves all the
// kinds without loss.
double Read(const Value& v) {
  switch (v.kind) {
    case Kind::Byte: return *static_cast<int8_t*>(v.at);
    case Kind::Short: return *static_cast<int16_t*>(v.at);
    case Kind::Int: return *static_cast<int32_t*>(v.at);
    case Kind::Unsigned: return *static_cast<uint32_t*>(v.at);
    case Kind::Float: return *static_cast<float*>(v.at);
  }
  return 0.0;
}

// Stores an integer kind truncated toward zero; the value was brought into
// the row's limits first, which every kind holds.
void Store(const Value& v, double value) {
  switch (v.kind) {
    case Kind::Byte: *static_cast<int8_t*>(v.at) = static_cast<int8_t>(value); break;
    case Kind::Short: *static_cast<int16_t*>(v.at) = static_cast<int16_t>(value); break;
    case Kind::Int: *static_cast<int32_t*>(v.at) = static_cast<int32_t>(value); break;
    // Converting a negative double to an unsigned type is undefined in C++, so zero and below are
    // stored as 0.
    case Kind::Unsigned: *static_cast<uint32_t*>(v.at) = value <= 0.0 ? 0u : static_cast<uint32_t>(value); break;
    case Kind::Float: *static_cast<float*>(v.at) = static_cast<float>(value); break;
  }
}

// Here and in the clamp helpers max comes before min, the reverse of the table's order. Both are
// floats, so a swapped call would still compile.
void Step(const Value& v, float step, float max, float min, int wrap) {
  switch (v.kind) {
    case Kind::Byte: ClampOrWrapByte(static_cast<int8_t*>(v.at), step, max, min, wrap); break;
    case Kind::Short: ClampOrWrapShort(static_cast<int16_t*>(v.at), step, max, min, wrap); break;
    case Kind::Int: ClampOrWrapInt(static_cast<int32_t*>(v.at), step, max, min, wrap); break;
    case Kind::Unsigned: ClampOrWrapUnsigned(static_cast<uint32_t*>(v.at), step, max, min, wrap); break;
    case Kind::Float: ClampOrWrapFloat(static_cast<float*>(v.at), step, max, min, wrap); break;
  }
}

// The next motion kind of a component: a phase's first component never
// becomes 2 (none), a bullet's first is only curve or meander.
int8_t NextMotionKind(int8_t kind, bool bullet, int component) {
  // The cycles are 0, 1, 0 for a bullet's first component, 0, 1, 3, 0 for a phase's first, and 0,
  // 1, 2, 3, 0 for the second of either. A kind outside the range returns to 0.
  if (component == 0 && bullet) return kind == 0 ? 1 : 0;
  int8_t next = static_cast<int8_t>(kind >= 3 || kind < 0 ? 0 : kind + 1);
  if (component == 0 && next == 2) next = 3;
  return next;
}

// Each of the four edits asks this before it writes, so phase 0 keeps its enabled value. PhaseAt
// is clamped, so a negative phase index counts as phase 0 as well.
bool PhaseLocked(const FieldRow& row) { return (row.flags & kPhaseEnable) != 0 && PhaseAt() == 0; }

// Depends on the cursor rows 17 to 19 of the command column in kFieldRows; moving those entries
// means changing these cases too.
uint8_t* TileTableOf(const FieldRow& row) {
  switch (row.row) {
    case 17: return NearTileTable;
    case 18: return MiddleTileTable;
    default: return FarTileTable;
  }
}

// The special flags are tried in turn and each returns when it applies, so the plain step at the
// end is reached by ordinary rows, and by kSetNumber and kTile rows for steps other than 100.
void AdjustRow(const FieldRow& row, int step) {
  const Value v = row.at();
  if (v.at == nullptr || PhaseLocked(row)) return;
  const bool hundred = step == 100 || step == -100;
  if ((row.flags & kMotionKind) != 0) {
    if (step == 1 || step == -1) {
      int8_t* kind = static_cast<int8_t*>(v.at);
      *kind = NextMotionKind(*kind, EditPage == 1, ComponentAt());
    } else {
      // Changes which component is shown and edited, not the record. This is why the motion rows
      // are kOnce: a second call for a linked record would switch straight back.
      EditMoveIndex = 1 - ComponentAt();
    }
    return;
  }
  if ((row.flags & kToggle) != 0) {
    // The step's size and sign are ignored: adding 1 with wrapping in 0 to 1 turns 0 into 1 and 1
    // into 0.
    ClampOrWrapInt(static_cast<int32_t*>(v.at), 1.0f, 1.0f, 0.0f, 1);
    return;
  }
  if ((row.flags & kSetNumber) != 0 && hundred) {
    // Moves by one difficulty for a step of 100 and stops at 1 and 4, as wrapping is off. The set
    // number itself stays as it was.
    ClampOrWrapInt(&Difficulty, step > 0 ? 1.0f : -1.0f, 4.0f, 1.0f, 0);
    return;
  }
  if ((row.flags & kTile) != 0 && hundred) {
    // The row's value is a position counted from 1, while the tile table is indexed from 0; the
    // test below keeps the index inside the table.
    const int position = *static_cast<int32_t*>(v.at);
    if (position < 1 || position > kTileTableSize) return;
    uint8_t& tile = TileTableOf(row)[position - 1];
    // The tile is a byte and the helper works on an int, so the step is made on a copy; the limits
    // 1 to 99 fit back into the byte.
    int number = tile;
    ClampOrWrapInt(&number, step > 0 ? 1.0f : -1.0f, 99.0f, 1.0f, 0);
    tile = static_cast<uint8_t>(number);
    return;
  }
  // Steps arrive as whole numbers. On a hundredth row a step of 1 adds 0.01 and one of 100 adds 1;
  // on a tenth row a step of 10 adds 1.
  float scaled = static_cast<float>(step);
  if ((row.flags & kStepHundredth) != 0) scaled /= 100.0f;
  if ((row.flags & kStepTenth) != 0) scaled /= 10.0f;
  const Limits limits = LimitsOf(row);
  Step(v, scaled, limits.max, limits.min, (row.flags & kWrap) != 0 ? 1 : 0);
}

void ResetRow(const FieldRow& row) {
  const Value v = row.at();
  if (v.at == nullptr || PhaseLocked(row) || (row.flags & kNoReset) != 0) return;
  Store(v, row.reset);
}

// Takes off the last digit by dividing by ten, then raises the result to the row's floor.
void EraseRow(const FieldRow& row) {
  const Value v = row.at();
  if (v.at == nullptr || PhaseLocked(row)) return;
  const double value = Read(v);
  // Integers drop the remainder toward zero: 1234 becomes 123. A float keeps its fraction, so
  // 12.34 becomes 1.234; the surplus decimal goes when the next digit is typed, as ScaledUp cuts
  // it off.
  double erased = v.kind == Kind::Float ? static_cast<double>(static_cast<float>(value) / 10.0f) : std::trunc(value / 10);
  // A field with floor 1 that holds a single digit thus ends at 1, not 0.
  if (erased < row.floor) erased = row.floor;
  Store(v, erased);
}

// trunc(x * 10^k), the multiplications in single precision as the value is kept.
int64_t ScaledUp(float x, int decimals) {
  for (int i = 0; i < decimals; ++i) x *= 10.0f;
  // Covers infinity and not-a-number, including a value that overflowed in the multiplications
  // above; neither can be converted to an integer.
  if (!std::isfinite(x)) return 0;
  // Far beyond any row's digits, but within int64_t, so the conversion stays defined for any
  // finite value left in a record.
  return static_cast<int64_t>(std::clamp(x, -1e12f, 1e12f));
}

// Gives 1 for n = 0, which the digit loop in TypeIntoRow needs for the units place.
int64_t Power10(int n) {
  int64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// Works on the value as a whole number of its last decimal place, shifts the digits left and
// appends the new one. In a full field the leading digit drops out: 12345 in a five-digit row,
// then 6, gives 2345 * 10 + 6 = 23456. With two decimals, 1.234 is taken as 123, and typing 5
// makes 1235, stored as 12.35.
void TypeIntoRow(const FieldRow& row, int digit) {
  const Value v = row.at();
  const Limits limits = LimitsOf(row);
  const Digits& format = limits.digits;
  // Rows without a digit format can be changed by steps, reset and erasing, but not by typing.
  if (v.at == nullptr || format.digits <= 0 || PhaseLocked(row)) return;
  const int n = format.digits;
  // Integer kinds are taken unscaled, whatever decimals the format names.
  const int k = v.kind == Kind::Float ? format.decimals : 0;
  const double value = Read(v);
  const int64_t s = v.kind == Kind::Float ? ScaledUp(static_cast<float>(value), k) : static_cast<int64_t>(value);
  // The power of ten that cuts off the leading digit of a full field, such as 1000 for four
  // digits.
  const int64_t p = n == 1 ? 10 : Power10(n - 1);
  // The remainder keeps the sign of s, so for a negative value the digit is subtracted to lengthen
  // it: -12 and then 3 gives -123.
  int64_t t = value < 0 ? (s % p) * 10 - digit : (s % p) * 10 + digit;
  t %= 10 * p;
  // The limits are scaled like the value, so the comparisons below are between whole numbers.
  const int64_t max = ScaledUp(format.max, k);
  const int64_t min = ScaledUp(format.min, k);
  int64_t result = t;
  if (t > max) {
    // Each digit no larger than the maximum's digit in its place.
    result = 0;
    // With a maximum of 3599, typing 5 after 412 gives 4125, and place by place 3, 1, 2, 5 remain:
    // 3125. No digit exceeds the maximum's, so the result cannot either, though it need not be the
    // nearest allowed value.
    for (int i = n - 1; i >= 0; --i) {
      const int64_t place = Power10(i);
      result += std::min((t / place) % 10, (max / place) % 10) * place;
    }
  } else if (t < min) {
    // In a five-digit row with minimum 1, typing 0 after 10000 shifts everything out and stores 1.
    // Where the typing minimum is 0, a digit typed into a negative value ends here at 0.
    result = min;
  }
  // Undoes the scaling of ScaledUp with the same number of steps, again in single precision.
  if (v.kind == Kind::Float) {
    float f = static_cast<float>(result);
    for (int i = 0; i < k; ++i) f /= 10.0f;
    Store(v, f);
  } else {
    Store(v, static_cast<double>(result));
  }
}

// Applies `edit` to the selected row, then, in the record editor's field
// columns, to the linked records with the same phase, slot and component.
template <typename Edit>
void EditSelection(Edit edit) {
  const FieldRow* row = SelectedRow();
  if (row == nullptr) return;
  edit(*row);
  // The command column and the register screen hold values that belong to no one record of a
  // series, so the edit ends with the selected row there.
  if (row->scene != kSceneEditEnemy || (row->mode != 1 && row->mode != 2) || (row->flags & kOnce) != 0) return;
  // The locators find their record through EditRecordIndex, so the walk moves the global itself
  // and must put it back, or the editor would be left on the last linked record.
  const int start = EditRecordIndex;
  // The sign of the link count gives the direction: from record 5, a count of 3 edits 6, 7 and 8
  // as well, and -2 edits 4 and 3. A count of 0 skips the loop.
  const int direction = EditLinkCount > 0 ? 1 : -1;
  for (int i = std::abs(EditLinkCount); i > 0; --i) {
    EditRecordIndex += direction;
    // The ordinary records and the templates are never edited together, and
    // the walk ends at either end of the table.
    if (EditRecordIndex == kFirstTemplateRecord || EditRecordIndex < 0 || EditRecordIndex >= kEditEnemyTableSize) break;
    // The row is the same, but its address and limits are worked out again for this record.
    edit(*row);
  }
  EditRecordIndex = start;
}
}  // namespace

// The flags tell steps of 1, 10 and 100 of either sign apart, and other sizes are simply added
// within the range. Each linked record is stepped from its own value, so differences between them
// remain until one meets a limit.
void AdjustEditValue(int step) {
  EditSelection([step](const FieldRow& row) { AdjustRow(row, step); });
}

// Linked records all receive the row's one reset value.
void ResetEditValue() { EditSelection(ResetRow); }

void EraseEditDigit() { EditSelection(EraseRow); }

void TypeEditDigit(int digit) {
  // TypeIntoRow appends its argument as one decimal place, so anything but a single digit is
  // refused here.
  if (digit < 0 || digit > 9) return;
  EditSelection([digit](const FieldRow& row) { TypeIntoRow(row, digit); });
}

// The position comes from the arguments instead of the cursor, so any row can be read, but the
// record, phase, slot and component are still the ones being edited. On false, `value` is left
// untouched.
bool ReadEditField(int scene, int page, int mode, int row, double& value) {
  for (const FieldRow& r : kFieldRows) {
    if (r.scene != scene || r.mode != mode || r.row != row) continue;
    if (r.page != kAnyPage && r.page != page) continue;
    const Value v = r.at();
    // The row exists, but there is no edit table or the record index lies outside it.
    if (v.at == nullptr) return false;
    value = Read(v);
    return true;
  }
  return false;
}
