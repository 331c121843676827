// The record editor (scene 0): one record of EditEnemyTable a page, every
// value beside its label in 20-pixel glyphs, rows 20 pixels apart from y 50:
// the record's own values or a phase's children (first column), the phase or
// the bullet slot (second column) and the command column. A row that the
// record's values switch off is not drawn, as the cursor passes over it. The
// values are read through the field table the edits use.
#include <cmath>

#include "app/scene.h"
#include "editor/edit_fields.h"
#include "editor/edit_state.h"
#include "editor/edit_text.h"
#include "editor/editor_draws.h"
#include "enemy/enemy_record.h"
#include "input/edit_handlers.h"
#include "render/frame_draw.h"
#include "render/glyph_numbers.h"
#include "render/glyph_text.h"
#include "render/text_catalogue.h"
#include "save/stage_tables.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
// Each glyph advances by its own size, and the fixed x positions rely on that: four stage glyphs
// of 40 from x 10 end at 170, where the stage digit starts.
constexpr float kGlyph = 20.0f;
constexpr float kHeadGlyph = 30.0f;
constexpr float kStageGlyph = 40.0f;
// The right edge of each column's values.
constexpr float kValueRight[4] = {0.0f, 205.0f, 425.0f, 625.0f};

float RowY(int row) { return 30.0f + 20.0f * static_cast<float>(row); }

// A word of a value: an edit label, or part of one ("時計" is the end of "反時計").
struct Word {
  const char* label;
  int first = 0;
  int count = -1;
};
// In this and the following word tables the position is the stored value, so the order must not
// change: a value of 2 here reads 撃破.
constexpr Word kReturnFireWords[] = {{"なし"}, {"チャージ"}, {"撃破"}, {"撃＋チ"}};
constexpr Word kConditionWords[] = {{"ダメージ"}, {"経過時間"}, {"残弾０"}, {"目的座標"}};
constexpr Word kMotionWords[] = {{"曲線"}, {"蛇行"}, {"なし"}, {"ジグザグ"}};
constexpr Word kTargetWords[] = {{"座標"}, {"角度"}, {"自機"}, {"追尾"}};
constexpr Word kSplitWords[] = {{"なし"}, {"消滅分裂"}, {"残存分裂"}};
// Value 0 drops the first glyph of 反時計 and leaves 時計; value 1 shows the whole word.
constexpr Word kTurnWords[] = {{"反時計", 1, 2}, {"反時計"}};
constexpr Word kSortWords[] = {{"生成時間"}, {"タイプ"}};
// "数" alone is the end of "個数".
constexpr Word kCountLabel{"個数", 1, 1};

// A view of one of the word tables above. It copies nothing, so the table must outlive it; the
// tables here are at namespace scope and do.
struct WordList {
  const Word* words = nullptr;
  int count = 0;
};
template <int N>
constexpr WordList Words(const Word (&words)[N]) {
  return {words, N};
}

// How a value turns into glyphs. DrawValue has one case for each entry, and a new look needs its
// case there; n and k are the row's digits and decimals.
enum class Look : uint8_t {
  Digits,        // n digits
  Fixed,         // n digits, k of them after the point
  Scaled,        // the value x 10^k as n digits, k after the point
  Signed,        // a float's integer part as n digits
  Colour,        // the colour's letter in its colour
  OffLetters,    // 0 OFF, v the letter v - 1
  FiveOff,       // 5 OFF, v the letter v
  Letter,        // the letter v
  OnOff,         // 0 OFF, else ON
  Words,         // a word a value
  OffDigits,     // 0 OFF, else n digits
  NoneDigits,    // 0 なし, else n digits
  OffFixed,      // 0 OFF, else as Fixed
  Phase,         // 0..4 ① to ⑤, 5 停止, 6 カウンター
  PlusOne,       // the index + 1 as n digits
  AllOrDigits,   // 100 全て, else n digits
  SetNumber,     // the difficulty letter and the set as 2 digits
  TilePosition,  // the position and the tile there
  LabelOnly,
};

// "No hide test": the row is always shown.
constexpr FieldTest kShown = FieldTest::Always;

// Page, mode and row together name the field for ReadEditField, and mode and row also fix where it
// is drawn and when it is highlighted. Changing a row number therefore moves the line and makes it
// show another field. The row is hidden when either hide test holds.
struct ScreenRow {
  int8_t page;  // -1 every page
  int8_t mode;
  int8_t row;
  Word label;
  float labelX;
  Look look;
  int8_t digits = 0;
  int8_t decimals = 0;
  WordList words = {};
  FieldTest hideWhen = kShown;
  FieldTest alsoHideWhen = kShown;
  Word altLabel = {};  // shown while `altWhen` holds
  FieldTest altWhen = kShown;
};

// The 20-pixel step between the two positions indents the dependent rows by one glyph under the
// row that switches them.
constexpr float kSwitchX = 225.0f;  // the second column's rows that switch a group
constexpr float kParamX = 245.0f;   // and the rows of the group
constexpr float kCommandX = 435.0f;
constexpr float kCommandParamX = 455.0f;

// The order of the entries has no effect on the layout, because each carries its own row number.
// Rows whose meaning depends on the motion keep one entry with two labels: row 12 of the phase
// column is hidden with no motion, reads 長半径 for a curve and 振動数 for the other motions. A hidden
// row leaves a gap; the rows below it do not move up.
const ScreenRow kScreenRows[] = {
    // Enemy page, the record's values.
    {0, 1, 1, {"生成時間"}, 20, Look::Digits, 5},
    {0, 1, 2, {"敵サイズ"}, 20, Look::Fixed, 3, 1},
    {0, 1, 3, {"初Ｘ座標"}, 20, Look::Signed, 3},
    {0, 1, 4, {"初Ｙ座標"}, 20, Look::Signed, 3},
    {0, 1, 5, {"耐久力"}, 20, Look::Signed, 5},
    {0, 1, 6, {"通常攻撃"}, 20, Look::Digits, 4},
    {0, 1, 7, {"突撃攻撃"}, 20, Look::Digits, 4},
    {0, 1, 8, {"通常近防"}, 20, Look::Digits, 4},
    {0, 1, 9, {"通常遠防"}, 20, Look::Digits, 4},
    {0, 1, 10, {"突撃近防"}, 20, Look::Digits, 4},
    {0, 1, 11, {"突撃遠防"}, 20, Look::Digits, 4},
    {0, 1, 12, {"ＡＡ防御"}, 20, Look::Digits, 4},
    {0, 1, 13, {"得点"}, 20, Look::Digits, 5},
    {0, 1, 14, {"ＡＧ"}, 20, Look::Scaled, 4, 2},
    {0, 1, 15, {"色"}, 20, Look::Colour},
    {0, 1, 16, {"弾消滅"}, 20, Look::OffLetters},
    {0, 1, 17, {"撃ち返し"}, 20, Look::Words, 0, 0, Words(kReturnFireWords)},
    {0, 1, 18, {"種類"}, 20, Look::Letter, 0, 0, {}, FieldTest::ReturnFireOff},
    {0, 1, 19, {"虚実"}, 20, Look::OffLetters},

    // Enemy page, the phase.
    {0, 2, 1, {"行動番号"}, kSwitchX, Look::Phase},
    {0, 2, 2, {"フラグ"}, kSwitchX, Look::OnOff},
    {0, 2, 3, {"変条件"}, kSwitchX, Look::Words, 0, 0, Words(kConditionWords)},
    {0, 2, 4, {"変条数"}, kParamX, Look::Signed, 5, 0, {}, FieldTest::PhaseConditionCounted},
    {0, 2, 5, {"変種別"}, kSwitchX, Look::Phase},
    {0, 2, 6, {"チャージ"}, kSwitchX, Look::OnOff},
    {0, 2, 7, {"停止"}, kSwitchX, Look::OffFixed, 4, 1},
    {0, 2, 8, {"初速度"}, kParamX, Look::Fixed, 4, 2},
    {0, 2, 9, {"加速度"}, kParamX, Look::Fixed, 4, 3},
    {0, 2, 10, {"限界速度"}, kParamX, Look::Fixed, 4, 2},
    {0, 2, 11, {"移動①"}, kSwitchX, Look::Words, 0, 0, Words(kMotionWords), kShown, kShown, {"移動②"},
     FieldTest::SecondComponent},
    {0, 2, 12, {"振動数"}, kParamX, Look::Scaled, 5, 1, {}, FieldTest::PhaseMoveNone, kShown, {"長半径"},
     FieldTest::PhaseMoveCurve},
    {0, 2, 13, {"振幅"}, kParamX, Look::Scaled, 5, 1, {}, FieldTest::PhaseMoveNone, kShown, {"短半径"},
     FieldTest::PhaseMoveCurve},
    {0, 2, 14, {"速補正"}, kParamX, Look::Fixed, 5, 2, {}, FieldTest::PhaseMoveNone, kShown, {"角度"},
     FieldTest::PhaseMoveCurve},
    {0, 2, 15, {"方向"}, kParamX, Look::Words, 0, 0, Words(kTurnWords), FieldTest::PhaseMoveNone},
    {0, 2, 16, {"回遊"}, kSwitchX, Look::NoneDigits, 4},
    {0, 2, 17, {"移動目標"}, kSwitchX, Look::Words, 0, 0, Words(kTargetWords)},
    {0, 2, 18, {"角度"}, kParamX, Look::Signed, 3, 0, {}, FieldTest::PhaseTargetHeroine, kShown, {"Ｘ座標"},
     FieldTest::PhaseTargetPoint},
    {0, 2, 19, {"Ｙ座標"}, kParamX, Look::Signed, 3, 0, {}, FieldTest::PhaseTargetHeroine,
     FieldTest::PhaseTargetFixed},

    // Bullet page, the slot's flight.
    {1, 1, 1, {"生成時間"}, 20, Look::Digits, 5},
    {1, 1, 2, {"タイプ"}, 20, Look::Letter},
    {1, 1, 3, {"初Ｘ座標"}, 20, Look::Signed, 3},
    {1, 1, 4, {"初Ｙ座標"}, 20, Look::Signed, 3},
    {1, 1, 5, {"攻撃力"}, 20, Look::Digits, 4},
    {1, 1, 6, {"弾丸数"}, 20, Look::Digits, 4, 0, {}, FieldTest::SlotOdd},
    {1, 1, 7, {"初速度"}, 20, Look::Fixed, 4, 2},
    {1, 1, 8, {"加速度"}, 20, Look::Fixed, 4, 3},
    {1, 1, 9, {"限界速度"}, 20, Look::Fixed, 4, 2},
    {1, 1, 10, {"移動①"}, 20, Look::Words, 0, 0, Words(kMotionWords), kShown, kShown, {"移動②"},
     FieldTest::SecondComponent},
    {1, 1, 11, {"振動数"}, 20, Look::Scaled, 5, 1, {}, FieldTest::SlotMoveNone, kShown, {"長半径"},
     FieldTest::SlotMoveCurve},
    {1, 1, 12, {"振幅"}, 20, Look::Scaled, 5, 1, {}, FieldTest::SlotMoveNone, kShown, {"短半径"},
     FieldTest::SlotMoveCurve},
    {1, 1, 13, {"速補正"}, 20, Look::Fixed, 5, 2, {}, FieldTest::SlotMoveNone, kShown, {"角度"},
     FieldTest::SlotMoveCurve},
    {1, 1, 14, {"方向"}, 20, Look::Words, 0, 0, Words(kTurnWords), FieldTest::SlotMoveNone},
    {1, 1, 15, {"回遊"}, 20, Look::NoneDigits, 4},
    {1, 1, 16, {"移動目標"}, 20, Look::Words, 0, 0, Words(kTargetWords)},
    {1, 1, 17, {"角度"}, 20, Look::Signed, 3, 0, {}, FieldTest::SlotTargetHeroine, kShown, {"Ｘ座標"},
     FieldTest::SlotTargetPoint},
    {1, 1, 18, {"弾サイズ"}, 20, Look::Fixed, 4, 3},
    {1, 1, 19, {"色"}, 20, Look::Colour},
    {1, 1, 20, {"転移"}, 20, Look::OffDigits, 2},
    {1, 1, 21, {"反射近"}, 20, Look::OffDigits, 2},

    // Bullet page, the slot's spread, bursts, volleys and splits.
    {1, 2, 1, {"同時横"}, kSwitchX, Look::FiveOff, 0, 0, {}, FieldTest::SlotOdd},
    {1, 2, 2, {"角度"}, kParamX, Look::Fixed, 4, 1, {}, FieldTest::SlotOdd, FieldTest::SlotSpreadOff},
    {1, 2, 3, {"弾丸数"}, kParamX, Look::Digits, 4, 0, {}, FieldTest::SlotOdd, FieldTest::SlotSpreadOff},
    {1, 2, 4, {"同時縦"}, kSwitchX, Look::OnOff, 0, 0, {}, FieldTest::SlotOdd},
    {1, 2, 5, {"初速度"}, kParamX, Look::Fixed, 4, 2, {}, FieldTest::SlotOdd, FieldTest::SlotBurstOff},
    {1, 2, 6, {"加速度"}, kParamX, Look::Fixed, 4, 3, {}, FieldTest::SlotOdd, FieldTest::SlotBurstOff},
    {1, 2, 7, {"弾丸数"}, kParamX, Look::Digits, 4, 0, {}, FieldTest::SlotOdd, FieldTest::SlotBurstOff},
    {1, 2, 8, {"連弾"}, kSwitchX, Look::OffDigits, 4, 0, {}, FieldTest::SlotOdd},
    {1, 2, 9, {"角度"}, kParamX, Look::Fixed, 4, 1, {}, FieldTest::SlotOdd, FieldTest::SlotVolleyOff},
    {1, 2, 10, {"リバース"}, kParamX, Look::OffFixed, 4, 1, {}, FieldTest::SlotOdd, FieldTest::SlotVolleyOff},
    {1, 2, 11, {"分裂"}, kSwitchX, Look::Words, 0, 0, Words(kSplitWords)},
    {1, 2, 12, {"時間"}, kParamX, Look::Digits, 3, 0, {}, FieldTest::SlotSplitOff},
    {1, 2, 13, {"角度"}, kParamX, Look::Fixed, 4, 1, {}, FieldTest::SlotSplitOff},
    {1, 2, 14, {"個数"}, kParamX, Look::Digits, 2, 0, {}, FieldTest::SlotSplitOff},
    {1, 2, 15, {"回数"}, kParamX, Look::Digits, 2, 0, {}, FieldTest::SlotSplitOff},
    {1, 2, 16, {"変化"}, kSwitchX, Look::OnOff, 0, 0, {}, FieldTest::SlotOdd},
    {1, 2, 17, {"消滅"}, kSwitchX, Look::OnOff},
    {1, 2, 18, {"重力"}, kSwitchX, Look::Fixed, 4, 2},
    {1, 2, 19, {"渦"}, kSwitchX, Look::OffFixed, 4, 2},

    // Children page.
    {2, 1, 1, {"敵生成"}, 20, Look::Digits, 5},
    {2, 1, 2, {"タイプ"}, 20, Look::Letter, 0, 0, {}, FieldTest::ChildrenOff},
    {2, 1, 3, {"角度"}, 20, Look::Fixed, 4, 1, {}, FieldTest::ChildrenOff},
    {2, 1, 4, {"リバース"}, 20, Look::OffFixed, 4, 1, {}, FieldTest::ChildrenOff},
    {2, 1, 5, kCountLabel, 20, Look::Digits, 4, 0, {}, FieldTest::ChildrenOff},
    {2, 1, 6, {"同時横"}, 20, Look::FiveOff, 0, 0, {}, FieldTest::ChildrenOff},
    {2, 1, 7, {"角度"}, 20, Look::Fixed, 4, 1, {}, FieldTest::ChildrenOff, FieldTest::ChildFormationOff},
    {2, 1, 8, {"弾丸数"}, 20, Look::Digits, 3, 0, {}, FieldTest::ChildrenOff, FieldTest::ChildFormationOff},
    {2, 1, 9, {"同時縦"}, 20, Look::OnOff, 0, 0, {}, FieldTest::ChildrenOff},
    {2, 1, 10, {"初速度"}, 20, Look::Fixed, 4, 2, {}, FieldTest::ChildrenOff, FieldTest::ChildChainOff},
    {2, 1, 11, {"加速度"}, 20, Look::Fixed, 4, 3, {}, FieldTest::ChildrenOff, FieldTest::ChildChainOff},
    {2, 1, 12, {"弾丸数"}, 20, Look::Digits, 3, 0, {}, FieldTest::ChildrenOff, FieldTest::ChildChainOff},

    // The command column, on every page.
    {-1, 3, 1, {"ソート"}, kCommandX, Look::Words, 0, 0, Words(kSortWords)},
    {-1, 3, 2, {"コピー"}, kCommandX, Look::PlusOne, 3},
    {-1, 3, 3, {"個数"}, kCommandParamX, Look::Digits, 3},
    {-1, 3, 4, {"生成時"}, kCommandParamX, Look::Digits, 5},
    {-1, 3, 5, {"初Ｘ座"}, kCommandParamX, Look::Signed, 3},
    {-1, 3, 6, {"初Ｙ座"}, kCommandParamX, Look::Signed, 3},
    {-1, 3, 7, {"初速度"}, kCommandParamX, Look::Fixed, 4, 2},
    {-1, 3, 8, {"加速度"}, kCommandParamX, Look::Fixed, 4, 3},
    {-1, 3, 9, {"クリア"}, kCommandX, Look::PlusOne, 3},
    {-1, 3, 10, {"個数"}, kCommandParamX, Look::AllOrDigits, 3},
    {-1, 3, 11, {"登録"}, kCommandX, Look::Digits, 3},
    {-1, 3, 12, {"個数"}, kCommandParamX, Look::Digits, 3},
    {-1, 3, 13, {"セーブ"}, kCommandX, Look::SetNumber},
    {-1, 3, 14, {"ロード"}, kCommandX, Look::SetNumber},
    {-1, 3, 15, {"生時変更"}, kCommandX, Look::Digits, 4},
    {-1, 3, 16, {"開始時間"}, kCommandX, Look::Digits, 5},
    {-1, 3, 17, {"近景"}, kCommandParamX, Look::TilePosition},
    {-1, 3, 18, {"中景"}, kCommandParamX, Look::TilePosition},
    {-1, 3, 19, {"遠景"}, kCommandParamX, Look::TilePosition},
    {-1, 3, 20, {"登録画面"}, kCommandX, Look::LabelOnly},
    {-1, 3, 21, {"ボタン"}, kCommandX, Look::LabelOnly},
};

// Letter and ARGB colour, indexed by the stored colour value: 1 gives a red R. The top byte is
// full alpha in every entry.
constexpr uint32_t kColourLetters[7][2] = {{'W', 0xFFFFFFFFu}, {'R', 0xFFFF0000u}, {'G', 0xFF00FF00u},
                                           {'B', 0xFF0000FFu}, {'Y', 0xFFFFFF00u}, {'C', 0xFF00FFFFu},
                                           {'M', 0xFFFF00FFu}};
// Indexed by Difficulty less 1, since the difficulties count from 1.
constexpr char kDifficultyLetters[4] = {'P', 'K', 'Q', 'X'};

// Draws one frame of the editor and is then thrown away. It keeps only the two borrowed pointers;
// everything else is read afresh from the editor's globals, so a change of page, record or cursor
// shows at the next draw with nothing to refresh.
class RecordScreen {
 public:
  RecordScreen(gfx::Device* device, gfx::VertexBuffer* quad) : device_(device), quad_(quad) {}

  void Draw() {
    DrawHeader();
    for (const ScreenRow& row : kScreenRows) {
      // Page -1 passes on every page, which keeps the command column in place while the other two
      // columns change.
      if (row.page >= 0 && row.page != EditPage) continue;
      // Both tests are asked afresh for each draw, so a row appears or disappears as soon as the
      // value that governs it is edited.
      if (Hidden(row.hideWhen) || Hidden(row.alsoHideWhen)) continue;
      DrawRow(row);
    }
  }

 private:
  // The comparison comes first because kShown is the Always test: evaluating it would hide every
  // row that has no condition.
  static bool Hidden(FieldTest test) { return test != kShown && FieldTestHolds(test); }

  // The cursor wins over the link colour. With links set, everything else drawn through here
  // changes colour, a reminder that an edit may reach further records.
  static uint32_t Colour(int mode, int row) {
    if (SceneMode == mode && SceneCursor == row) return kEditSelectedColour;
    return EditLinkCount != 0 ? kEditLinkedColour : kEditPlainColour;
  }

  void Label(const Word& word, float size, float x, float y, uint32_t argb) {
    DrawEditLabel(device_, quad_, word.label, size, x, y, argb, word.first, word.count);
  }
  // The glyphs a word really covers, needed to align it on the right. 反時計 from 1 for 2 gives 2; a
  // count of -1, or one that runs past the end, gives what is left after first.
  static int Length(const Word& word) {
    const int length = EditLabelLength(word.label) - word.first;
    return word.count < 0 || word.count > length ? length : word.count;
  }
  // A word ending at the column's right edge.
  void RightWord(const Word& word, float right, float y, uint32_t argb) {
    // Steps back one glyph width per glyph: なし against the right edge 205 starts at 165.
    Label(word, kGlyph, right - kGlyph * static_cast<float>(Length(word)), y, argb);
  }
  void RightLetters(const char* ascii, float right, float y, uint32_t argb) {
    // Counting bytes is enough here because these strings are plain ASCII, one byte a glyph. OFF
    // against 205 starts at 145.
    int length = 0;
    while (ascii[length] != '\0') ++length;
    DrawLetters(device_, quad_, ascii, kGlyph, right - kGlyph * static_cast<float>(length), y, argb);
  }

  void DrawHeader() {
    // The link line is no cursor row, so it takes the linked or plain colour without asking
    // Colour.
    const uint32_t plain = EditLinkCount != 0 ? kEditLinkedColour : kEditPlainColour;
    DrawEditLabel(device_, quad_, "リンク", kGlyph, 250, 0, plain);
    DrawSignedDigits(device_, quad_, EditLinkCount, 3, kGlyph, 390, 0, plain);
    // The stage, the heading and the type are row 0 of modes 1, 2 and 3, the cells above the three
    // columns. They are drawn here, not from the table, because their glyph sizes and places
    // differ.
    const uint32_t stage = Colour(1, 0);
    DrawEditLabel(device_, quad_, "ステージ", kStageGlyph, 10, 10, stage);
    DrawSignedDigits(device_, quad_, StageNumber, 1, kStageGlyph, 170, 10, stage);
    const uint32_t heading = Colour(2, 0);
    // Pages 0 and 1 have a heading of their own; on the children page this cell stays empty.
    if (EditPage == 0) {
      DrawEditLabel(device_, quad_, "エネミー", kHeadGlyph, 220, 20, heading);
      // Indices count from 0 and are shown from 1. The x given to the digit calls is that of the
      // last digit: three digits of 30 ending at 400 start at 340, right after the four glyphs of
      // the label.
      DrawSignedDigits(device_, quad_, EditRecordIndex + 1, 3, kHeadGlyph, 400, 20, heading);
    } else if (EditPage == 1) {
      // Slots 2b and 2b + 1 are bullet b + 1 as fired (N) and as it changes (C).
      DrawLetter(device_, quad_, 'E' - 'A', kHeadGlyph, 220, 20, heading);
      DrawSignedDigits(device_, quad_, EditRecordIndex + 1, 3, kHeadGlyph, 310, 20, heading);
      DrawLetter(device_, quad_, 'B' - 'A', kHeadGlyph, 340, 20, heading);
      // Slot 5 gives 5 / 2 + 1 = 3, and as an odd slot it gets the C below, so it reads B3C.
      DrawSignedDigits(device_, quad_, EditSlotIndex / 2 + 1, 1, kHeadGlyph, 370, 20, heading);
      DrawLetter(device_, quad_, (EditSlotIndex & 1) == 0 ? 'N' - 'A' : 'C' - 'A', kHeadGlyph, 400, 20, heading);
    }
    const uint32_t type = Colour(3, 0);
    DrawEditLabel(device_, quad_, "タイプ", kHeadGlyph, 440, 20, type);
    double value = 0;
    // The type is read through the field table like the rows below, with the current page in the
    // key; if the read fails, only its label shows.
    if (ReadEditField(kSceneEditEnemy, EditPage, 3, 0, value)) {
      DrawLetter(device_, quad_, static_cast<int>(value), kHeadGlyph, 530, 20, type);
    }
  }

  void DrawRow(const ScreenRow& row) {
    const uint32_t argb = Colour(row.mode, row.row);
    const float y = RowY(row.row);
    // Without an alternative test the usual label stands; the check against kShown keeps the
    // Always test from choosing the empty altLabel.
    const bool alternate = row.altWhen != kShown && FieldTestHolds(row.altWhen);
    Label(alternate ? row.altLabel : row.label, kGlyph, row.labelX, y, argb);
    // Leaves before the read, since a command row of this look has only its label to show.
    if (row.look == Look::LabelOnly) return;
    double value = 0;
    // A failed read leaves the label standing with no value, so a blank is not mistaken for a
    // zero.
    if (!ReadEditField(kSceneEditEnemy, EditPage, row.mode, row.row, value)) return;
    // The mode doubles as the column index, which is why entry 0 of kValueRight is a filler.
    DrawValue(row, value, kValueRight[row.mode], y, argb);
  }

  // Turns a right edge into the place of the last digit, one glyph to its left: edge 205 puts it
  // at 185 and further digits to its left. The value is narrowed to int, so callers must stay
  // within that range.
  void Digits(int64_t value, int digits, float right, float y, uint32_t argb) {
    DrawSignedDigits(device_, quad_, static_cast<int>(value), digits, kGlyph, right - kGlyph, y, argb);
  }

  void DrawValue(const ScreenRow& row, double value, float right, float y, uint32_t argb) {
    // Converting a double that int cannot hold is undefined in C++, so infinities and NaN become 0
    // and the rest is clamped to 2e9 either way. That bound also leaves room for the + 1 of
    // PlusOne. The fraction is cut toward zero, so this suits indices, switches and counts; looks
    // that show a fraction use value itself.
    const int whole = std::isfinite(value) ? static_cast<int>(std::fmax(std::fmin(value, 2e9), -2e9)) : 0;
    // The x of the last glyph of a right-aligned value, for the calls that do not go through
    // Digits.
    const float units = right - kGlyph;
    switch (row.look) {
      case Look::Digits: Digits(whole, row.digits, right, y, argb); break;
      case Look::Fixed:
        DrawFixedDigits(device_, quad_, static_cast<float>(value), row.digits, row.decimals, kGlyph, units, y, argb);
        break;
      case Look::Scaled:
        // Passes the value as stored; the scaling by the decimals is part of this look. A stored
        // 0.25 with two decimals is shown as 25 hundredths.
        DrawScaledDigits(device_, quad_, static_cast<float>(value), row.digits, row.decimals, kGlyph, units, y, argb);
        break;
      case Look::Signed: DrawFloatDigits(device_, quad_, static_cast<float>(value), row.digits, kGlyph, units, y, argb); break;
      case Look::Colour:
        // An index outside the table (an ARGB value read from a file) shows nothing.
        if (whole >= 0 && whole < 7) {
          DrawLetter(device_, quad_, static_cast<int>(kColourLetters[whole][0]) - 'A', kGlyph, units, y,
                     kColourLetters[whole][1]);
        }
        break;
      case Look::OffLetters:
        if (whole == 0) {
          RightLetters("OFF", right, y, argb);
        } else {
          // 0 is taken by OFF, so the letters start one later: 1 is A and 2 is B.
          DrawLetter(device_, quad_, whole - 1, kGlyph, units, y, argb);
        }
        break;
      case Look::FiveOff:
        // Here 0 is a real choice, the letter A, and 5 is the value that means off; testing for 0
        // as the other looks do would hide the first choice.
        if (whole == 5) {
          RightLetters("OFF", right, y, argb);
        } else {
          DrawLetter(device_, quad_, whole, kGlyph, units, y, argb);
        }
        break;
      case Look::Letter: DrawLetter(device_, quad_, whole, kGlyph, units, y, argb); break;
      case Look::OnOff: RightLetters(whole != 0 ? "ON" : "OFF", right, y, argb); break;
      case Look::Words:
        // A value with no word draws nothing after the label and never reads past the word table.
        if (whole >= 0 && whole < row.words.count) {
          // The sort key's word stands at a fixed place of its own.
          if (row.mode == 3) {
            Label(row.words.words[whole], kGlyph, 560, y, argb);
          } else {
            RightWord(row.words.words[whole], right, y, argb);
          }
        }
        break;
      case Look::OffDigits:
        if (whole == 0) {
          RightLetters("OFF", right, y, argb);
        } else {
          Digits(whole, row.digits, right, y, argb);
        }
        break;
      case Look::NoneDigits:
        if (whole == 0) {
          // The same zero test as OffDigits, but with the Japanese word, which needs the
          // glyph-counting path and not the ASCII one.
          RightWord({"なし"}, right, y, argb);
        } else {
          Digits(whole, row.digits, right, y, argb);
        }
        break;
      case Look::OffFixed:
        // Tests the full value and not whole: 0.25 has a whole part of 0 but must show as a
        // number, not as OFF.
        if (value == 0.0) {
          RightLetters("OFF", right, y, argb);
        } else {
          DrawFixedDigits(device_, quad_, static_cast<float>(value), row.digits, row.decimals, kGlyph, units, y, argb);
        }
        break;
      case Look::Phase:
        if (whole >= 0 && whole <= 4) {
          // Cuts a single glyph out of the run of circled digits: value 2 passes over two glyphs
          // and shows ③. Only 0 to 4 are phases; 5 and 6 have words of their own, and other values
          // show nothing.
          RightWord({"①②③④⑤⑥⑦⑧⑨⑩", whole, 1}, right, y, argb);
        } else if (whole == 5) {
          RightWord({"停止"}, right, y, argb);
        } else if (whole == 6) {
          RightWord({"カウンター"}, right, y, argb);
        }
        break;
      // Shows a record index as the number the heading uses, so index 0 reads 1.
      case Look::PlusOne: Digits(whole + 1, row.digits, right, y, argb); break;
      case Look::AllOrDigits:
        // Anything from 100 up reads as all; 99 is the largest count shown as digits.
        if (whole >= 100) {
          RightWord({"全て"}, right, y, argb);
        } else {
          Digits(whole, row.digits, right, y, argb);
        }
        break;
      case Look::SetNumber: {
        // The letter comes from the global Difficulty, not from the field just read, which gives
        // only the set number. A difficulty outside 1 to 4 falls back to the first letter, which
        // keeps the index inside the four letters.
        const int difficulty = Difficulty >= 1 && Difficulty <= 4 ? Difficulty : 1;
        DrawLetter(device_, quad_, kDifficultyLetters[difficulty - 1] - 'A', kGlyph, 500, y, argb);
        Digits(whole, 2, right, y, argb);
        break;
      }
      case Look::TilePosition: {
        // Two numbers share the line: the position ends at 575, and the tile found there ends at
        // the column's edge, 625.
        Digits(whole, 3, 575, y, argb);
        // The row alone tells the layers apart, so this choice must follow the row numbers in
        // kScreenRows: 17 near, 18 middle, and 19, the one other row with this look, far.
        const uint8_t* table = row.row == 17 ? NearTileTable : row.row == 18 ? MiddleTileTable : FarTileTable;
        // Positions count from 1, so position 1 reads entry 0 and position kTileTableSize the last
        // one. Outside that range only the position is shown.
        if (whole >= 1 && whole <= kTileTableSize) Digits(table[whole - 1], 2, right, y, argb);
        break;
      }
      case Look::LabelOnly: break;
    }
  }

  // Borrowed from the caller for the length of one draw; this class neither checks nor releases
  // them, so both must be non-null when it is made.
  gfx::Device* device_;
  gfx::VertexBuffer* quad_;
};
}  // namespace

// The pending render states are applied before the drawing here, so the screen's own glyphs are
// drawn under them, and they are applied even when a missing device or quad ends the call early.
// The null test must stay ahead of RecordScreen, which relies on it.
void DrawEnemyEditor(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  ApplyPendingRenderStates(device);
  if (device == nullptr || quadBuffer == nullptr) return;
  RecordScreen(device, quadBuffer).Draw();
}
