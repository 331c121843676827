// The editor's field table, row by row: which value each row of each page and
// column edits, its limits (clamped or wrapped), its reset value and floor,
// the special rows (toggles, phase 0's enable, motion kinds, set numbers,
// tiles, target angles, heroine parameters), digit entry and the linked edit.
#include <gtest/gtest.h>

#include <type_traits>

#include "app/scene.h"
#include "editor/edit_fields.h"
#include "editor/edit_state.h"
#include "enemy/enemy_record.h"
#include "player/hero_parameters.h"
#include "player/player_record.h"
#include "save/stage_tables.h"
#include "stage/stage_state.h"
#include "support/edit_world.h"

namespace {
// The indices are read again on each call, so R() follows EditRecordIndex when a test changes it.
// A reference kept from an earlier call would still name the old record.
Enemy& R() { return EditEnemyTable[EditRecordIndex]; }
// Depends on both the record and the phase index, so changing either one moves it. Fresh selects
// phase 3 of record 7.
EnemyPhase& Ph() { return R().phases[EditPhaseIndex]; }
// Slots are stored per phase. The phase index comes before the slot index, and a test that changes
// EditPhaseIndex is then looking at another phase's slots.
BulletSlot& Sl() { return R().slots[EditPhaseIndex][EditSlotIndex]; }
// The current heroine's (Lapis) value of a parameter row, in editor units.
HeroParameterValue& Hero(int row) { return EditHeroParameters[3 * row + 1]; }

// A value any row may edit, read and written as a double.
struct Field {
  // Plain function pointers rather than a value pointer, because the edited values have different
  // types and are looked up through indices that change between cases.
  double (*get)();
  void (*set)(double);
};
// Ref is a captureless lambda passed as a template argument. It returns a reference and runs on
// each read, so the value is found with the indices in force at that moment, not those at the time
// the table was built.
template <auto Ref>
double Get() {
  return static_cast<double>(Ref());
}
// The cast target is the referenced type with its reference removed, so one double can fill an
// int, an int8_t or a float. The start value must fit that type: a fraction given to an integer
// field would be cut off before the edit even runs.
template <auto Ref>
void Set(double v) {
  Ref() = static_cast<std::remove_reference_t<decltype(Ref())>>(v);
}
// Pairs the two instantiations for one lambda. The result has the same type whatever the field's
// own type is, which lets rows of ints, small ints and floats share one array.
template <auto Ref>
constexpr Field At() {
  return {&Get<Ref>, &Set<Ref>};
}

// One enumerator per editing entry point. Apply turns them into calls, so a new operation needs a
// case there too, or it would do nothing.
enum class Op { Step, Reset, Erase, Type };

// The rows are filled in by position, so a change in member order would silently shift the numbers
// in the tables below. The scene, page, mode and row are copied into the scene globals and
// together choose the row under test.
struct RowCase {
  const char* label;
  int scene;
  int page;
  int mode;
  int row;
  Field field;
  double start;
  // Reset and Erase take no argument, so their rows put 0 in arg as a filler.
  Op op;
  int arg;  // the step or the digit
  // Held as a double but compared as a float, so a decimal such as 0.01 can be written plainly.
  double expected;
  // Extra state the row depends on, such as a target mode. It may be left out, and Run then skips
  // the call.
  void (*prepare)() = nullptr;
};

// GoogleTest builds a new fixture for each TEST_F, but one test runs many cases inside it. The
// edited state is global, so Fresh, not the fixture's construction, is what separates one case
// from the next.
class EditFields : public ::testing::Test {
 protected:
  // Puts the globals that the cases share back to known values. It must run before a case sets its
  // own state, because it overwrites the record table, the indices, the link count and the
  // heroine.
  void Fresh() {
    // Later checks count on what a reset record holds: durability 1, phase speeds 0, type 0 and
    // phase 0 enabled.
    for (int i = 0; i < kEditEnemyTableSize; ++i) EditEnemyTable[i].Reset();
    // The scene change comes before the assignments, so the values set below win over anything it
    // writes to the same globals.
    ChangeScene(kSceneEditEnemy, 0, 1);
    EditPage = 0;
    // Record 7, phase 3 and slot 4 are all different and none is 0. An edit that used the wrong
    // index, or fell back to the first element, would leave the checked value at its start and
    // fail the case.
    EditRecordIndex = 7;
    EditPhaseIndex = 3;
    EditSlotIndex = 4;
    EditMoveIndex = 0;
    // With a link count of 0 a step changes the current record alone. The linked edit test sets
    // its own count after calling Fresh.
    EditLinkCount = 0;
    StageNumber = 1;
    Difficulty = 1;
    // Has to agree with Hero(), which reads the second of the three values of a parameter row.
    // With another heroine the panel would edit a different column and the checks would see no
    // change.
    ThePlayer.heroine = kLapis;
    // The card position decides which of two parameters the ars power row edits. The correct card
    // is the starting case, and ShowReverseCard switches to the other.
    ThePlayer.cardPosition = kCorrect;
    for (HeroParameterValue& value : EditHeroParameters) value.asInt = 0;
    // Tiles run from 1 to 99 in the editor, so the table is filled with 1, the lowest tile a step
    // can give.
    std::fill(std::begin(NearTileTable), std::end(NearTileTable), 1);
    // Positions count from 1, so position 1 is element 0 of the table. That is why the near tile
    // cases read NearTileTable[0].
    NearTileIndex = 1;
  }

  // The argument is used by Step and Type only; Reset and Erase ignore it.
  static void Apply(Op op, int arg) {
    switch (op) {
      case Op::Step: AdjustEditValue(arg); break;
      case Op::Reset: ResetEditValue(); break;
      case Op::Erase: EraseEditDigit(); break;
      case Op::Type: TypeEditDigit(arg); break;
    }
  }

  // Runs one row from a clean state: choose the row, prepare what it depends on, store the start
  // value, edit it once and compare. As Fresh comes first, the cases can stand in any order and a
  // failed one does not disturb the next.
  void Run(const RowCase& c) {
    Fresh();
    // Assigned directly instead of through ChangeScene, so choosing the screen runs no scene
    // change code that could alter what Fresh has just set.
    SceneId = c.scene;
    EditPage = static_cast<int8_t>(c.page);
    SceneMode = c.mode;
    SceneCursor = c.row;
    // Must come after Fresh, which would undo it, and before Apply, whose limits may depend on it.
    if (c.prepare != nullptr) c.prepare();
    // Writes the field itself, past the editor's limits, so a case can start just inside a limit
    // and let a single step cross it.
    c.field.set(c.start);
    Apply(c.op, c.arg);
    // Both sides are narrowed to float, so a stored 0.1f matches the 0.1 written in the table. The
    // largest whole numbers used here, 99999, are still exact in a float. The label tells which
    // row failed, since all the rows share this check.
    EXPECT_FLOAT_EQ(static_cast<float>(c.field.get()), static_cast<float>(c.expected)) << c.label;
  }

  // Lives for the whole test and is shared by the cases that one test runs.
  EditWorld world_;
};

// In mode 1 the phase's targetX is an angle held to 0..359, so 350 + 100 gives 359 and 5 - 10
// gives 0. As a point it is a coordinate that may go down to -999.
void PhaseAimsAtAnAngle() { Ph().targetMode = 1; }
// A slot's angle may be negative, unlike a phase's: -350 - 100 stops at -359, not at 0.
void SlotAimsAtAnAngle() { Sl().targetMode = 1; }
// Mode 0 is set explicitly because the limits of targetX follow the mode. As a point, 950 + 100
// stops at 999, where an angle would be held far lower.
void SlotAimsAtAPoint() { Sl().targetMode = 0; }
// One panel row serves two parameters, so the same row edits the reverse card's power once this
// has run.
void ShowReverseCard() { ThePlayer.cardPosition = kReverse; }

// Most rows start near a limit and step over it. A clamped row stops at the limit, so a spawn
// frame of 99950 + 100 gives 99999. A wrapped row goes to the other end, so a return fire kind of
// 4 + 1 gives 0, and the next phase goes from 6 to 1 because its range starts at 1. A toggle flips
// whatever the size or sign of the step, so -10 turns enable from 1 to 0.
TEST_F(EditFields, EveryRecordRowEditsItsValueWithinItsLimits) {
  // Steps are in the row's smallest unit, not in whole numbers: +1 adds 0.01 to the mana drop and
  // 0.1 to a move value. A reset value may also lie below the lowest value a step gives: the child
  // chain count steps down to 1 but resets to 0.
  const RowCase cases[] = {
      // Enemy page, first column.
      {"spawn frame max", 0, 0, 1, 1, At<[]() -> auto& { return R().spawnFrame; }>(), 99950, Op::Step, 100, 99999},
      {"spawn frame min 1", 0, 0, 1, 1, At<[]() -> auto& { return R().spawnFrame; }>(), 5, Op::Step, -10, 1},
      {"size max", 0, 0, 1, 2, At<[]() -> auto& { return R().size; }>(), 990, Op::Step, 100, 999},
      {"size reset 10", 0, 0, 1, 2, At<[]() -> auto& { return R().size; }>(), 55, Op::Reset, 0, 10},
      {"start x min", 0, 0, 1, 3, At<[]() -> auto& { return R().startX; }>(), -950, Op::Step, -100, -999},
      {"start y max", 0, 0, 1, 4, At<[]() -> auto& { return R().startY; }>(), 950, Op::Step, 100, 999},
      {"durability max", 0, 0, 1, 5, At<[]() -> auto& { return R().durability; }>(), 99950, Op::Step, 100, 99999},
      {"normal attack max", 0, 0, 1, 6, At<[]() -> auto& { return R().normalAttack; }>(), 9950, Op::Step, 100, 9999},
      {"charge attack min", 0, 0, 1, 7, At<[]() -> auto& { return R().chargeAttack; }>(), 5, Op::Step, -10, 1},
      {"normal near defence", 0, 0, 1, 8, At<[]() -> auto& { return R().normalNearDefence; }>(), 9950, Op::Step, 100,
       9999},
      {"normal far defence", 0, 0, 1, 9, At<[]() -> auto& { return R().normalFarDefence; }>(), 40, Op::Step, 10, 50},
      {"charge near defence", 0, 0, 1, 10, At<[]() -> auto& { return R().chargeNearDefence; }>(), 40, Op::Step, -1,
       39},
      {"charge far defence", 0, 0, 1, 11, At<[]() -> auto& { return R().chargeFarDefence; }>(), 40, Op::Step, 100,
       140},
      {"ars magna defence", 0, 0, 1, 12, At<[]() -> auto& { return R().arsMagnaDefence; }>(), 9950, Op::Step, 100,
       9999},
      {"score min 0", 0, 0, 1, 13, At<[]() -> auto& { return R().score; }>(), 5, Op::Step, -10, 0},
      {"mana +1 is 0.01", 0, 0, 1, 14, At<[]() -> auto& { return R().manaDrop; }>(), 0, Op::Step, 1, 0.01},
      {"mana +100 is 1", 0, 0, 1, 14, At<[]() -> auto& { return R().manaDrop; }>(), 0, Op::Step, 100, 1},
      {"mana max 99.99", 0, 0, 1, 14, At<[]() -> auto& { return R().manaDrop; }>(), 99.95, Op::Step, 10, 99.99},
      {"colour clamps at 6", 0, 0, 1, 15, At<[]() -> auto& { return R().colour; }>(), 6, Op::Step, 1, 6},
      {"bullet vanish clamps at 7", 0, 0, 1, 16, At<[]() -> auto& { return R().bulletVanish; }>(), 7, Op::Step, 1, 7},
      {"return fire stays 3", 0, 0, 1, 17, At<[]() -> auto& { return R().returnFire; }>(), 3, Op::Step, 1, 3},
      {"return fire kind wraps", 0, 0, 1, 18, At<[]() -> auto& { return R().returnFireKind; }>(), 4, Op::Step, 1, 0},
      {"illusory wraps", 0, 0, 1, 19, At<[]() -> auto& { return R().illusory; }>(), 3, Op::Step, 1, 0},

      // Enemy page, second column.
      {"record index clamps", 0, 0, 2, 0, At<[]() -> auto& { return EditRecordIndex; }>(), 219, Op::Step, 1, 219},
      {"phase index wraps", 0, 0, 2, 1, At<[]() -> auto& { return EditPhaseIndex; }>(), 6, Op::Step, 1, 0},
      {"enable toggles on", 0, 0, 2, 2, At<[]() -> auto& { return Ph().enabled; }>(), 0, Op::Step, 100, 1},
      {"enable toggles off", 0, 0, 2, 2, At<[]() -> auto& { return Ph().enabled; }>(), 1, Op::Step, -10, 0},
      {"enable resets", 0, 0, 2, 2, At<[]() -> auto& { return Ph().enabled; }>(), 1, Op::Reset, 0, 0},
      {"change condition wraps", 0, 0, 2, 3, At<[]() -> auto& { return Ph().changeCondition; }>(), 3, Op::Step, 1, 0},
      {"change value max", 0, 0, 2, 4, At<[]() -> auto& { return Ph().changeValue; }>(), 99950, Op::Step, 100, 99999},
      {"next phase wraps up", 0, 0, 2, 5, At<[]() -> auto& { return Ph().nextPhase; }>(), 6, Op::Step, 1, 1},
      {"next phase wraps down", 0, 0, 2, 5, At<[]() -> auto& { return Ph().nextPhase; }>(), 1, Op::Step, -1, 6},
      {"charge toggles", 0, 0, 2, 6, At<[]() -> auto& { return Ph().charge; }>(), 1, Op::Step, 1, 0},
      {"stop distance min", 0, 0, 2, 7, At<[]() -> auto& { return Ph().stopDistance; }>(), 5, Op::Step, -10, 0},
      {"speed min", 0, 0, 2, 8, At<[]() -> auto& { return Ph().speed; }>(), -9950, Op::Step, -100, -9999},
      {"acceleration max", 0, 0, 2, 9, At<[]() -> auto& { return Ph().acceleration; }>(), 9950, Op::Step, 100, 9999},
      {"speed limit", 0, 0, 2, 10, At<[]() -> auto& { return Ph().speedLimit; }>(), -5, Op::Step, -10, -15},
      {"move a +1 is 0.1", 0, 0, 2, 12, At<[]() -> auto& { return Ph().moveA[0]; }>(), 0, Op::Step, 1, 0.1},
      {"move b max", 0, 0, 2, 13, At<[]() -> auto& { return Ph().moveB[0]; }>(), 9999.5, Op::Step, 10, 9999.9},
      {"move angle min", 0, 0, 2, 14, At<[]() -> auto& { return Ph().moveP[0]; }>(), -99950, Op::Step, -100, -99999},
      {"direction toggles", 0, 0, 2, 15, At<[]() -> auto& { return Ph().counterClockwise[0]; }>(), 0, Op::Step, -100,
       1},
      {"round trip wraps", 0, 0, 2, 16, At<[]() -> auto& { return Ph().roundTrip; }>(), 9999, Op::Step, 1, 0},
      {"target mode wraps", 0, 0, 2, 17, At<[]() -> auto& { return Ph().targetMode; }>(), 3, Op::Step, 1, 0},
      {"target x at a point", 0, 0, 2, 18, At<[]() -> auto& { return Ph().targetX; }>(), -950, Op::Step, -100, -999},
      {"target x as an angle: max", 0, 0, 2, 18, At<[]() -> auto& { return Ph().targetX; }>(), 350, Op::Step, 100,
       359, PhaseAimsAtAnAngle},
      {"target x as an angle: min", 0, 0, 2, 18, At<[]() -> auto& { return Ph().targetX; }>(), 5, Op::Step, -10, 0,
       PhaseAimsAtAnAngle},
      {"target y max", 0, 0, 2, 19, At<[]() -> auto& { return Ph().targetY; }>(), 950, Op::Step, 100, 999},

      // Bullet page, first column.
      {"fire frame min 0", 0, 1, 1, 1, At<[]() -> auto& { return Sl().fireFrame; }>(), 5, Op::Step, -10, 0},
      {"bullet class wraps", 0, 1, 1, 2, At<[]() -> auto& { return Sl().bulletClass; }>(), 4, Op::Step, 1, 0},
      {"origin x min", 0, 1, 1, 3, At<[]() -> auto& { return Sl().originX; }>(), -950, Op::Step, -100, -999},
      {"origin y max", 0, 1, 1, 4, At<[]() -> auto& { return Sl().originY; }>(), 950, Op::Step, 100, 999},
      {"attack min 1", 0, 1, 1, 5, At<[]() -> auto& { return Sl().attack; }>(), 5, Op::Step, -10, 1},
      {"shots min 0", 0, 1, 1, 6, At<[]() -> auto& { return Sl().shotsLeft; }>(), 5, Op::Step, -10, 0},
      {"bullet speed", 0, 1, 1, 7, At<[]() -> auto& { return Sl().speed; }>(), 9950, Op::Step, 100, 9999},
      {"bullet acceleration", 0, 1, 1, 8, At<[]() -> auto& { return Sl().acceleration; }>(), -9950, Op::Step, -100,
       -9999},
      {"bullet speed limit", 0, 1, 1, 9, At<[]() -> auto& { return Sl().speedLimit; }>(), 20, Op::Step, 10, 30},
      {"bullet move a", 0, 1, 1, 11, At<[]() -> auto& { return Sl().moveA[0]; }>(), 1, Op::Step, -10, 0},
      {"bullet move b +1 is 0.1", 0, 1, 1, 12, At<[]() -> auto& { return Sl().moveB[0]; }>(), 2, Op::Step, 1, 2.1},
      {"bullet move angle", 0, 1, 1, 13, At<[]() -> auto& { return Sl().moveP[0]; }>(), 99950, Op::Step, 100, 99999},
      {"bullet direction", 0, 1, 1, 14, At<[]() -> auto& { return Sl().counterClockwise[0]; }>(), 1, Op::Step, 1, 0},
      {"bullet round trip", 0, 1, 1, 15, At<[]() -> auto& { return Sl().roundTrip; }>(), 0, Op::Step, -1, 9999},
      {"bullet target mode wraps down", 0, 1, 1, 16, At<[]() -> auto& { return Sl().targetMode; }>(), 1, Op::Step, -1,
       3},
      {"bullet target mode resets to 1", 0, 1, 1, 16, At<[]() -> auto& { return Sl().targetMode; }>(), 3, Op::Reset, 0,
       1},
      {"bullet target x at a point", 0, 1, 1, 17, At<[]() -> auto& { return Sl().targetX; }>(), 950, Op::Step, 100,
       999, SlotAimsAtAPoint},
      {"bullet target x as an angle", 0, 1, 1, 17, At<[]() -> auto& { return Sl().targetX; }>(), -350, Op::Step, -100,
       -359, SlotAimsAtAnAngle},
      {"bullet size resets to 0", 0, 1, 1, 18, At<[]() -> auto& { return Sl().bulletSize; }>(), 1000, Op::Reset, 0, 0},
      {"bullet size max", 0, 1, 1, 18, At<[]() -> auto& { return Sl().bulletSize; }>(), 9950, Op::Step, 100, 9999},
      {"bullet colour wraps", 0, 1, 1, 19, At<[]() -> auto& { return Sl().colour; }>(), 6, Op::Step, 1, 0},
      {"wrap count max", 0, 1, 1, 20, At<[]() -> auto& { return Sl().wrapCount; }>(), 95, Op::Step, 10, 99},
      {"bounce count max", 0, 1, 1, 21, At<[]() -> auto& { return Sl().bounceCount; }>(), 95, Op::Step, 10, 99},

      // Bullet page, second column.
      {"slot index wraps", 0, 1, 2, 0, At<[]() -> auto& { return EditSlotIndex; }>(), 9, Op::Step, 1, 0},
      {"spread kind wraps", 0, 1, 2, 1, At<[]() -> auto& { return Sl().spreadKind; }>(), 5, Op::Step, 1, 0},
      {"spread kind resets to 5", 0, 1, 2, 1, At<[]() -> auto& { return Sl().spreadKind; }>(), 2, Op::Reset, 0, 5},
      {"spread step max", 0, 1, 2, 2, At<[]() -> auto& { return Sl().spreadStep; }>(), 3550, Op::Step, 100, 3599},
      {"spread count min 1", 0, 1, 2, 3, At<[]() -> auto& { return Sl().spreadCount; }>(), 5, Op::Step, -10, 1},
      {"burst toggles", 0, 1, 2, 4, At<[]() -> auto& { return Sl().burst; }>(), 0, Op::Step, 10, 1},
      {"burst speed step", 0, 1, 2, 5, At<[]() -> auto& { return Sl().burstSpeedStep; }>(), -9950, Op::Step, -100,
       -9999},
      {"burst acceleration step", 0, 1, 2, 6, At<[]() -> auto& { return Sl().burstAccelStep; }>(), 9950, Op::Step, 100,
       9999},
      {"burst count min 1", 0, 1, 2, 7, At<[]() -> auto& { return Sl().burstCount; }>(), 5, Op::Step, -10, 1},
      {"volley interval min 0", 0, 1, 2, 8, At<[]() -> auto& { return Sl().volleyInterval; }>(), 5, Op::Step, -10, 0},
      {"volley rotation min", 0, 1, 2, 9, At<[]() -> auto& { return Sl().volleyRotation; }>(), -3550, Op::Step, -100,
       -3599},
      {"reverse limit min 0", 0, 1, 2, 10, At<[]() -> auto& { return Sl().reverseLimit; }>(), 5, Op::Step, -10, 0},
      {"split mode wraps", 0, 1, 2, 11, At<[]() -> auto& { return Sl().splitMode; }>(), 2, Op::Step, 1, 0},
      {"split interval max", 0, 1, 2, 12, At<[]() -> auto& { return Sl().splitInterval; }>(), 950, Op::Step, 100, 999},
      {"split angle", 0, 1, 2, 13, At<[]() -> auto& { return Sl().splitAngle; }>(), 3550, Op::Step, 100, 3599},
      {"split count max", 0, 1, 2, 14, At<[]() -> auto& { return Sl().splitCount; }>(), 95, Op::Step, 10, 99},
      {"split times min 1", 0, 1, 2, 15, At<[]() -> auto& { return Sl().splitTimes; }>(), 5, Op::Step, -10, 1},
      {"changes toggles", 0, 1, 2, 16, At<[]() -> auto& { return Sl().changes; }>(), 1, Op::Step, -1, 0},
      {"vanish toggles", 0, 1, 2, 17, At<[]() -> auto& { return Sl().vanish; }>(), 0, Op::Step, 1, 1},
      {"gravity min", 0, 1, 2, 18, At<[]() -> auto& { return Sl().gravity; }>(), -9950, Op::Step, -100, -9999},
      {"spin min 0", 0, 1, 2, 19, At<[]() -> auto& { return Sl().spin; }>(), 5, Op::Step, -10, 0},

      // Children page.
      {"child delay max", 0, 2, 1, 1, At<[]() -> auto& { return Ph().childDelay; }>(), 99950, Op::Step, 100, 99999},
      {"child template wraps", 0, 2, 1, 2, At<[]() -> auto& { return Ph().childTemplate; }>(), 4, Op::Step, 1, 0},
      {"child rotation min", 0, 2, 1, 3, At<[]() -> auto& { return Ph().childRotation; }>(), -3550, Op::Step, -100,
       -3599},
      {"child reverse limit", 0, 2, 1, 4, At<[]() -> auto& { return Ph().childReverseLimit; }>(), 3550, Op::Step, 100,
       3599},
      {"child count wraps", 0, 2, 1, 5, At<[]() -> auto& { return Ph().childCount; }>(), 9999, Op::Step, 1, 0},
      {"child formation wraps", 0, 2, 1, 6, At<[]() -> auto& { return Ph().childFormation; }>(), 5, Op::Step, 1, 0},
      {"child spread wraps", 0, 2, 1, 7, At<[]() -> auto& { return Ph().childSpread; }>(), 3599, Op::Step, 1, -3599},
      {"child spread count wraps", 0, 2, 1, 8, At<[]() -> auto& { return Ph().childSpreadCount; }>(), 999, Op::Step, 1,
       0},
      {"child chain toggles", 0, 2, 1, 9, At<[]() -> auto& { return Ph().childChain; }>(), 0, Op::Step, 1, 1},
      {"child speed step", 0, 2, 1, 10, At<[]() -> auto& { return Ph().childSpeedStep; }>(), -9950, Op::Step, -100,
       -9999},
      {"child acceleration step", 0, 2, 1, 11, At<[]() -> auto& { return Ph().childAccelStep; }>(), 9950, Op::Step, 100,
       9999},
      {"child chain count min 1", 0, 2, 1, 12, At<[]() -> auto& { return Ph().childChainCount; }>(), 5, Op::Step, -10,
       1},
      {"child chain count resets to 0", 0, 2, 1, 12, At<[]() -> auto& { return Ph().childChainCount; }>(), 5, Op::Reset,
       0, 0},
      {"stage on the children page", 0, 2, 1, 0, At<[]() -> auto& { return StageNumber; }>(), 6, Op::Step, 1, 6},
  };
  for (const RowCase& c : cases) Run(c);
}

// Some rows edit two values. On the save and load set rows a small step changes the set, while a
// step of 100 changes the difficulty by one, from 3 to 4. On the near tile row +10 moves the
// position, from 250 to its limit of 256, while +100 raises the tile at that position by one, from
// 7 to 8.
TEST_F(EditFields, EveryCommandAndRegisterRowEditsItsValueWithinItsLimits) {
  // Limits can depend on the screen: the copy start stops at 219 in the enemy editor and at 520 on
  // the register screen. Erasing has its own floor: dropping the last digit of 5 would leave 0, so
  // the start frame becomes 1, although its reset gives 0. Heroine intervals, counts and durations
  // are read through asInt and the other parameters through asFloat, and a case must use the
  // member that the row edits.
  const RowCase cases[] = {
      {"type max 5", 0, 1, 3, 0, At<[]() -> auto& { return R().type; }>(), 5, Op::Step, 1, 5},
      {"sort key max 1", 0, 0, 3, 1, At<[]() -> auto& { return EditSortKey; }>(), 1, Op::Step, 1, 1},
      {"copy first max", 0, 0, 3, 2, At<[]() -> auto& { return EditCopyFirst; }>(), 215, Op::Step, 10, 219},
      {"copy count max", 0, 0, 3, 3, At<[]() -> auto& { return EditCopyCount; }>(), 215, Op::Step, 10, 220},
      {"copy frame step", 0, 0, 3, 4, At<[]() -> auto& { return EditCopyFrameStep; }>(), 99950, Op::Step, 100, 99999},
      {"copy x step min", 0, 0, 3, 5, At<[]() -> auto& { return EditCopyXStep; }>(), -950, Op::Step, -100, -999},
      {"copy y step max", 0, 0, 3, 6, At<[]() -> auto& { return EditCopyYStep; }>(), 950, Op::Step, 100, 999},
      {"copy speed step", 0, 0, 3, 7, At<[]() -> auto& { return EditCopySpeedStep; }>(), -9950, Op::Step, -100, -9999},
      {"copy acceleration step", 0, 0, 3, 8, At<[]() -> auto& { return EditCopyAccelStep; }>(), 9950, Op::Step, 100,
       9999},
      {"clear first max", 0, 0, 3, 9, At<[]() -> auto& { return EditClearFirst; }>(), 215, Op::Step, 10, 219},
      {"clear count max 100", 0, 0, 3, 10, At<[]() -> auto& { return EditClearCount; }>(), 95, Op::Step, 10, 100},
      {"place first max 220", 0, 0, 3, 11, At<[]() -> auto& { return EditPlaceFirst; }>(), 215, Op::Step, 10, 220},
      {"place count min 1", 0, 0, 3, 12, At<[]() -> auto& { return EditPlaceCount; }>(), 5, Op::Step, -10, 1},
      {"save set max 10", 0, 0, 3, 13, At<[]() -> auto& { return SceneSubState; }>(), 10, Op::Step, 1, 10},
      {"save set +100 keeps the set", 0, 0, 3, 13, At<[]() -> auto& { return SceneSubState; }>(), 4, Op::Step, 100, 4},
      {"save set +100 raises the difficulty", 0, 0, 3, 13, At<[]() -> auto& { return Difficulty; }>(), 3, Op::Step,
       100, 4},
      {"load set -100 lowers the difficulty", 0, 0, 3, 14, At<[]() -> auto& { return Difficulty; }>(), 2, Op::Step,
       -100, 1},
      {"load set min 1", 0, 0, 3, 14, At<[]() -> auto& { return SceneSubParam; }>(), 1, Op::Step, -1, 1},
      {"frame shift min", 0, 0, 3, 15, At<[]() -> auto& { return EditFrameShift; }>(), -9950, Op::Step, -100, -9999},
      {"frame shift has no reset", 0, 0, 3, 15, At<[]() -> auto& { return EditFrameShift; }>(), -25, Op::Reset, 0,
       -25},
      {"frame shift erase floor 1", 0, 0, 3, 15, At<[]() -> auto& { return EditFrameShift; }>(), -25, Op::Erase, 0, 1},
      {"start frame resets to 0", 0, 0, 3, 16, At<[]() -> auto& { return EditStartFrame; }>(), 500, Op::Reset, 0, 0},
      {"start frame erase floor 1", 0, 0, 3, 16, At<[]() -> auto& { return EditStartFrame; }>(), 5, Op::Erase, 0, 1},
      {"near position max 256", 0, 0, 3, 17, At<[]() -> auto& { return NearTileIndex; }>(), 250, Op::Step, 10, 256},
      {"middle position min 1", 0, 0, 3, 18, At<[]() -> auto& { return MiddleTileIndex; }>(), 5, Op::Step, -10, 1},
      {"far position", 0, 0, 3, 19, At<[]() -> auto& { return FarTileIndex; }>(), 5, Op::Step, 1, 6},
      {"near tile +100", 0, 0, 3, 17, At<[]() -> auto& { return NearTileTable[0]; }>(), 7, Op::Step, 100, 8},
      {"near tile max 99", 0, 0, 3, 17, At<[]() -> auto& { return NearTileTable[0]; }>(), 99, Op::Step, 100, 99},
      {"near tile min 1", 0, 0, 3, 17, At<[]() -> auto& { return NearTileTable[0]; }>(), 1, Op::Step, -100, 1},
      {"stage max 6", 0, 0, 1, 0, At<[]() -> auto& { return StageNumber; }>(), 6, Op::Step, 1, 6},
      {"stage min 1", 0, 1, 1, 0, At<[]() -> auto& { return StageNumber; }>(), 2, Op::Step, -10, 1},

      // Register screen: the heroine panel in editor units, Lapis shown.
      {"heroine max 3", 1, 0, 1, 1, At<[]() -> auto& { return ThePlayer.heroine; }>(), 3, Op::Step, 1, 3},
      {"shot power", 1, 0, 1, 2, At<[]() -> auto& { return Hero(kParamShotPower).asFloat; }>(), 990, Op::Step, 100,
       999},
      {"shot power resets to 0", 1, 0, 1, 2, At<[]() -> auto& { return Hero(kParamShotPower).asFloat; }>(), 50,
       Op::Reset, 0, 0},
      {"shot angle", 1, 0, 1, 3, At<[]() -> auto& { return Hero(kParamShotAngle).asFloat; }>(), 1750, Op::Step, 100,
       1800},
      {"shot speed", 1, 0, 1, 4, At<[]() -> auto& { return Hero(kParamShotSpeed).asFloat; }>(), 5, Op::Step, -10, 0},
      {"shot interval is an int", 1, 0, 1, 5, At<[]() -> auto& { return Hero(kParamShotInterval).asInt; }>(), 95,
       Op::Step, 10, 99},
      {"shot count is an int", 1, 0, 1, 6, At<[]() -> auto& { return Hero(kParamShotCount).asInt; }>(), 5, Op::Step,
       -10, 1},
      {"sub-shot power", 1, 0, 1, 7, At<[]() -> auto& { return Hero(kParamSubShotPower).asFloat; }>(), 5, Op::Step,
       -10, 1},
      {"sub-shot range", 1, 0, 1, 8, At<[]() -> auto& { return Hero(kParamSubShotRange).asFloat; }>(), 1750, Op::Step,
       100, 1800},
      {"sub-shot charge", 1, 0, 1, 9, At<[]() -> auto& { return Hero(kParamSubShotCharge).asFloat; }>(), 990, Op::Step,
       100, 999},
      {"cross recovery", 1, 0, 1, 10, At<[]() -> auto& { return Hero(kParamCrossRecovery).asFloat; }>(), 5, Op::Step,
       -10, 1},
      {"cross power", 1, 0, 1, 11, At<[]() -> auto& { return Hero(kParamCrossPower).asFloat; }>(), 990, Op::Step, 100,
       999},
      {"cross duration is an int", 1, 0, 1, 12, At<[]() -> auto& { return Hero(kParamCrossDuration).asInt; }>(), 95,
       Op::Step, 10, 99},
      {"cross reach", 1, 0, 1, 13, At<[]() -> auto& { return Hero(kParamCrossReach).asFloat; }>(), 9950, Op::Step,
       100, 9999},
      {"cross angle", 1, 0, 1, 14, At<[]() -> auto& { return Hero(kParamCrossAngle).asFloat; }>(), 1750, Op::Step, 100,
       1800},
      {"ars power of the correct card", 1, 0, 1, 15,
       At<[]() -> auto& { return Hero(kParamArsPowerCorrect).asFloat; }>(), 99950, Op::Step, 100, 99999},
      {"ars power of the reverse card", 1, 0, 1, 15,
       At<[]() -> auto& { return Hero(kParamArsPowerReverse).asFloat; }>(), 10, Op::Step, 1, 11, ShowReverseCard},
      {"ars recovery", 1, 0, 1, 16, At<[]() -> auto& { return Hero(kParamArsRecovery).asFloat; }>(), 9950, Op::Step,
       100, 9999},
      {"normal speed", 1, 0, 1, 17, At<[]() -> auto& { return Hero(kParamNormalSpeed).asFloat; }>(), 95, Op::Step, 10,
       99},
      {"shooting speed", 1, 0, 1, 18, At<[]() -> auto& { return Hero(kParamShootingSpeed).asFloat; }>(), 5, Op::Step,
       -10, 1},
      {"cross speed", 1, 0, 1, 19, At<[]() -> auto& { return Hero(kParamCrossSpeed).asFloat; }>(), 50, Op::Step, 1,
       51},
      {"defence", 1, 0, 1, 20, At<[]() -> auto& { return Hero(kParamDefence).asFloat; }>(), 5, Op::Step, -10, 0},
      {"hit size", 1, 0, 1, 21, At<[]() -> auto& { return Hero(kParamHitHalfSize).asFloat; }>(), 95, Op::Step, 10, 99},

      // Register screen, the menu.
      {"spawn row max 520", 1, 0, 2, 2, At<[]() -> auto& { return EditSpawnRow; }>(), 515, Op::Step, 10, 520},
      {"copy first up to 520 here", 1, 0, 2, 4, At<[]() -> auto& { return EditCopyFirst; }>(), 515, Op::Step, 10, 520},
      {"save set", 1, 0, 2, 5, At<[]() -> auto& { return SceneSubState; }>(), 10, Op::Step, 1, 10},
      {"load set", 1, 0, 2, 6, At<[]() -> auto& { return SceneSubParam; }>(), 1, Op::Step, -1, 1},
      {"no row without a value", 1, 0, 2, 3, At<[]() -> auto& { return SceneSubParam; }>(), 4, Op::Step, 1, 4},
  };
  for (const RowCase& c : cases) Run(c);
}

// In the other phases a step on this row toggles the value and a reset clears it. Phase 0 is the
// exception and must come out of both, and of an erase, still enabled.
TEST_F(EditFields, PhaseZeroStaysEnabledWhateverTheOperation) {
  for (const Op op : {Op::Step, Op::Reset, Op::Erase}) {
    // Only Step uses these values. Toggling ignores size and sign, so small and big steps in both
    // directions are all tried against the exception.
    for (const int step : {1, -1, 10, -100}) {
      Fresh();
      SceneMode = 2;
      SceneCursor = 2;
      // Replaces the phase 3 chosen by Fresh, so it has to be set again on each pass.
      EditPhaseIndex = 0;
      // Checks that a reset record starts with phase 0 enabled. Without this, the final check
      // could not tell a phase that stayed enabled from one that the operation had switched on.
      ASSERT_EQ(Ph().enabled, 1);
      Apply(op, step);
      EXPECT_EQ(Ph().enabled, 1) << "op " << static_cast<int>(op) << " step " << step;
    }
  }
}

// A small step moves to the next kind in a fixed cycle and ignores its sign, so -1 takes a phase's
// first component from 1 to 3, just as +1 would. The cycle depends on the component: a phase's
// first one skips 2, its second one includes it, and a bullet's first one only swaps 0 and 1.
TEST_F(EditFields, MotionKindsCycleAndTheBigStepsSwitchTheComponent) {
  // The component is the value given to EditMoveIndex and also the element of moveKind that is
  // checked.
  struct Case {
    const char* label;
    int page;
    int component;
    int8_t from;
    int step;
    int8_t to;
  };
  const Case cases[] = {
      {"phase first: 0 to 1", 0, 0, 0, 1, 1},     {"phase first: 1 to 3, never 2", 0, 0, 1, -1, 3},
      {"phase first: 3 to 0", 0, 0, 3, 1, 0},     {"phase second: 1 to 2", 0, 1, 1, 1, 2},
      {"phase second: 2 to 3", 0, 1, 2, -1, 3},   {"phase second: 3 to 0", 0, 1, 3, 1, 0},
      {"bullet first: 1 to 0", 1, 0, 1, 1, 0},    {"bullet first: 0 to 1", 1, 0, 0, -1, 1},
      {"bullet second: 1 to 2", 1, 1, 1, 1, 2},   {"bullet second: 3 to 0", 1, 1, 3, 1, 0},
  };
  for (const Case& c : cases) {
    Fresh();
    EditPage = static_cast<int8_t>(c.page);
    // The motion kind sits in a different place on the two pages: second column, row 11 for a
    // phase, and first column, row 10 for a bullet.
    SceneMode = c.page == 0 ? 2 : 1;
    SceneCursor = c.page == 0 ? 11 : 10;
    EditMoveIndex = c.component;
    // Bound only after Fresh has set the indices. It refers to the stored kind itself, so it shows
    // the new value after the edit without another lookup.
    int8_t& kind = c.page == 0 ? Ph().moveKind[c.component] : Sl().moveKind[c.component];
    kind = c.from;
    AdjustEditValue(c.step);
    EXPECT_EQ(kind, c.to) << c.label;
    // Small steps must leave the component alone; only steps of 10 or more in size switch it in
    // the checks below.
    EXPECT_EQ(EditMoveIndex, c.component) << c.label;
  }
  Fresh();
  SceneMode = 2;
  SceneCursor = 11;
  const int8_t before = Ph().moveKind[0];
  // With two components, +10 goes from the first to the second and -100 goes back. After both, the
  // reset below acts on moveKind[0] again.
  AdjustEditValue(10);
  EXPECT_EQ(EditMoveIndex, 1);
  AdjustEditValue(-100);
  EXPECT_EQ(EditMoveIndex, 0);
  EXPECT_EQ(Ph().moveKind[0], before) << "the big steps leave the kind";
  // Starts from 3 so that the reset to 0 is a visible change.
  Ph().moveKind[0] = 3;
  ResetEditValue();
  EXPECT_EQ(Ph().moveKind[0], 0);
}

// A typed digit is appended on the right, and digits beyond the row's width fall off the left. If
// the result is over the limit, its digits are lowered one at a time to those of the limit, which
// differs from a plain clamp. A result within the limit is kept whole, so 159 stays although its
// last digits are larger than those of 220.
TEST_F(EditFields, DigitsEnterFromTheRightAndAreHeldToTheRowsDigitLimits) {
  Fresh();
  SceneMode = 3;
  SceneCursor = 3;  // the copy count: 3 digits, 1..220
  EditCopyCount = 77;
  ResetEditValue();
  EXPECT_EQ(EditCopyCount, 1);
  // Starting from the reset value 1: 5 gives 15, 9 gives 159, and the next 9 gives 1599, cut to
  // 599 and held to 220. The final 0 gives 2200, and its last three digits are 200.
  const int typed[] = {5, 9, 9, 0};
  const int after[] = {15, 159, 220, 200};  // 599 against 220 digit by digit gives 220
  for (int i = 0; i < 4; ++i) {
    TypeEditDigit(typed[i]);
    EXPECT_EQ(EditCopyCount, after[i]) << "after typing " << typed[i];
  }

  SceneCursor = 2;  // the copy start, digits up to 219
  // Typing 0 makes 350. Against 219 the 3 becomes 2, the 5 becomes 1 and the 0 stays, which gives
  // 210, where a plain clamp would give 219.
  EditCopyFirst = 35;
  TypeEditDigit(0);
  EXPECT_EQ(EditCopyFirst, 210) << "350 against 219 digit by digit";

  SceneMode = 1;
  SceneCursor = 3;  // start x stays negative
  // The digit is added away from zero when the value is negative. Adding 3 to -120 in the usual
  // way would give -117.
  R().startX = -12;
  TypeEditDigit(3);
  EXPECT_FLOAT_EQ(R().startX, -123);

  SceneCursor = 14;  // the mana drop: two decimals
  // Digits enter at the hundredths: 5 gives 0.05, then 7 shifts it to 0.5 and adds 0.07. Erasing
  // divides by ten without rounding back to two decimals, so 0.57 becomes 0.057 rather than 0.05.
  R().manaDrop = 0;
  TypeEditDigit(5);
  EXPECT_FLOAT_EQ(R().manaDrop, 0.05f);
  TypeEditDigit(7);
  EXPECT_FLOAT_EQ(R().manaDrop, 0.57f);
  EraseEditDigit();
  EXPECT_FLOAT_EQ(R().manaDrop, 0.057f) << "a float is divided exactly";

  SceneCursor = 15;  // the colour has no digits
  // Typing has no effect on this row, though 4 is a colour that steps could reach.
  R().colour = 2;
  TypeEditDigit(4);
  EXPECT_EQ(R().colour, 2);

  SceneMode = 2;
  SceneCursor = 0;  // the record index: typing never gives 0, a step can
  // Typing 0 after 0 gives 0, which the digit entry raises to its own minimum of 1. The step's
  // range starts at 0, so stepping back from 1 still reaches the first record.
  EditRecordIndex = 0;
  TypeEditDigit(0);
  EXPECT_EQ(EditRecordIndex, 1);
  AdjustEditValue(-1);
  EXPECT_EQ(EditRecordIndex, 0);

  SceneId = kSceneEditList;
  SceneMode = 1;
  SceneCursor = 3;  // the shot angle: typed digits may go past the step range, up to 3600
  // The shot angle is still the 0 that Fresh stored, so the digits build 3, 36, 360 and 3600. The
  // step range ends at 1800, so the next +1 is clamped from 3601 down to 1800.
  for (const int digit : {3, 6, 0, 0}) TypeEditDigit(digit);
  EXPECT_FLOAT_EQ(Hero(kParamShotAngle).asFloat, 3600);
  AdjustEditValue(1);
  EXPECT_FLOAT_EQ(Hero(kParamShotAngle).asFloat, 1800) << "the next step brings it back";
}

// A link count of n repeats the step on the next n records, or on the previous ones when n is
// negative. The walk does not cross between the ordinary records, which end at 199, and the
// templates, so from 198 a link of 3 reaches only 199, and from 205 a link of -10 goes back no
// further than 201.
TEST_F(EditFields, LinkedEditsWalkToTheNeighboursAndStopAtTheTablesEdges) {
  struct Case {
    const char* label;
    int start;
    int link;
    int first;  // the records that change, first..last
    int last;
  };
  const Case cases[] = {
      {"forward stops at 199", 198, 3, 198, 199}, {"backward stops at 0", 1, -3, 0, 1},
      {"forward within", 10, 4, 10, 14},          {"templates stop at 219", 218, 3, 218, 219},
      {"backward from the templates stops at 201", 205, -10, 201, 205},
  };
  // Fresh returns every durability to 1 before each case, so 11 marks a record that was stepped
  // exactly once by 10.
  for (const Case& c : cases) {
    Fresh();
    SceneMode = 1;
    SceneCursor = 5;  // durability
    EditRecordIndex = c.start;
    EditLinkCount = c.link;
    AdjustEditValue(10);
    // Scans the whole table, not just the linked range, so an edit that landed on a distant record
    // is caught as well.
    for (int i = 0; i < kEditEnemyTableSize; ++i) {
      const float expected = i >= c.first && i <= c.last ? 11.0f : 1.0f;
      // An ASSERT rather than an EXPECT: one wrong walk could miss on many records, and the first
      // one is enough to name the fault.
      ASSERT_EQ(EditEnemyTable[i].durability, expected) << c.label << ": record " << i;
    }
    // The walk must leave the current record selected, or the user's next edit would land on a
    // neighbour.
    EXPECT_EQ(EditRecordIndex, c.start) << c.label;
  }

  // The rows that say what is edited change once.
  Fresh();
  // The current record is 7, so a link of 3 covers records 8 to 10, and 11 is the first one
  // outside it.
  EditLinkCount = 3;
  SceneMode = 1;
  SceneCursor = 0;
  // Starts at 2 so that a repeated step would show: applied once for each of the four records it
  // would reach 6, not 3.
  StageNumber = 2;
  AdjustEditValue(1);
  EXPECT_EQ(StageNumber, 3);
  SceneMode = 2;
  SceneCursor = 11;
  // Set to 0 beforehand, because a linked step would turn it into 1 and be noticed.
  EditEnemyTable[8].phases[3].moveKind[0] = 0;
  AdjustEditValue(1);
  EXPECT_EQ(Ph().moveKind[0], 3);
  EXPECT_EQ(EditEnemyTable[8].phases[3].moveKind[0], 0) << "a motion kind is not linked";
  SceneCursor = 8;  // a phase speed is linked, in the same phase
  // Record 10 is the last linked one and must change, but only in phase 3, the phase being edited.
  // Phase 2 of the same record and phase 3 of record 11 check that the step spread no further.
  AdjustEditValue(100);
  EXPECT_EQ(EditEnemyTable[10].phases[3].speed, 100.0f);
  EXPECT_EQ(EditEnemyTable[10].phases[2].speed, 0.0f);
  EXPECT_EQ(EditEnemyTable[11].phases[3].speed, 0.0f);
  SceneMode = 3;
  SceneCursor = 0;  // the command column is never linked
  // The link count is still 3 here, so record 8 keeping type 0 shows that this column ignores it.
  AdjustEditValue(1);
  EXPECT_EQ(R().type, 1);
  EXPECT_EQ(EditEnemyTable[8].type, 0);
}

// The mode and row used here are those of the copy count in the enemy editor. There the three
// calls would take 5 to 6, then 1, then 14, so an unchanged 5 means that none of them had an
// effect.
TEST_F(EditFields, NothingOutsideTheEditScenes) {
  Fresh();
  SceneId = kSceneTitleMenu;
  SceneMode = 3;
  SceneCursor = 3;
  EditCopyCount = 5;
  AdjustEditValue(1);
  ResetEditValue();
  TypeEditDigit(4);
  EXPECT_EQ(EditCopyCount, 5);
}
}  // namespace
