// The register screen (scene 1) in its two views: the spawn list of the
// placed enemies in spawn order (the order the delete entry counts and the
// files keep), twenty rows from EditListScroll on; or the selected heroine's
// parameters in editor units beside the edit menu.
#include "app/scene.h"
#include "editor/edit_fields.h"
#include "editor/edit_state.h"
#include "editor/edit_text.h"
#include "editor/editor_draws.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_task.h"
#include "player/player_record.h"
#include "render/frame_draw.h"
#include "render/glyph_numbers.h"
#include "render/glyph_text.h"
#include "render/text_catalogue.h"
#include "stage/edit_play.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr float kGlyph = 20.0f;
constexpr int kListRows = 20;

// Rows count from 1, since row 0 is the heading: row 1 lands at y 50 and row 21 at 450.
float RowY(int row) { return 30.0f + 20.0f * static_cast<float>(row); }

// Compares both mode and row, because the columns reuse the same row numbers; row 3 of the menu
// must not light up with row 3 of the parameters.
uint32_t Colour(int mode, int row) {
  return SceneMode == mode && SceneCursor == row ? kEditSelectedColour : kEditPlainColour;
}

// The visitor below captures nothing, so whatever it must remember from one task to the next
// travels in this struct behind the void pointer: the tasks still to pass over and the rows drawn
// so far.
struct ListDraw {
  gfx::Device* device;
  gfx::VertexBuffer* quad;
  int skip;
  int row;
};

void DrawSpawnList(gfx::Device* device, gfx::VertexBuffer* quad) {
  // "No." in the heads' size, so that it stays clear of the first row; its
  // point narrow, as a point is.
  DrawGlyphSquare(device, quad, NoLabelGlyphs[0], kGlyph, 20, 50, kEditPlainColour);
  DrawGlyphSquare(device, quad, NoLabelGlyphs[1], kGlyph, 40, 50, kEditPlainColour);
  DrawGlyphNarrow(device, quad, NoLabelGlyphs[2], kGlyph, 58, 50, kEditPlainColour);
  DrawEditLabel(device, quad, "生成時間", kGlyph, 110, 50, kEditPlainColour);
  DrawEditLabel(device, quad, "タイプ", kGlyph, 220, 50, kEditPlainColour);
  DrawEditLabel(device, quad, "初Ｘ座標", kGlyph, 320, 50, kEditPlainColour);
  DrawEditLabel(device, quad, "初Ｙ座標", kGlyph, 420, 50, kEditPlainColour);
  ListDraw draw{device, quad, EditListScroll, 0};
  VisitPlacedEnemies(
      [](EnemyTask* task, void* context) {
        ListDraw& d = *static_cast<ListDraw*>(context);
        // Consumes the scroll offset first: with EditListScroll at 40, the first forty tasks only
        // count this down and draw nothing.
        if (d.skip > 0) {
          --d.skip;
          return true;
        }
        const Enemy* record = task->record;
        // A task without a record takes no row and no number, so the rows below it close up.
        if (record == nullptr) return true;
        ++d.row;
        const float y = 50.0f + 20.0f * static_cast<float>(d.row);
        // The cursor is compared with the row on the screen, not with the place in the whole list,
        // so scrolling leaves the highlight where it is.
        const uint32_t argb = Colour(1, d.row);
        // Shows the place in the whole list counted from 1: scroll 40 and the first row drawn give
        // 41.
        DrawSignedDigits(d.device, d.quad, EditListScroll + d.row, 3, kGlyph, 60, y, argb);
        // The 16-pixel digits sit 2 pixels lower, which centres them in the 20-pixel row.
        DrawSignedDigits(d.device, d.quad, record->spawnFrame, 5, 16.0f, 174, y + 2, argb);
        DrawLetter(d.device, d.quad, record->type, kGlyph, 240, y, argb);
        DrawFloatDigits(d.device, d.quad, record->startX, 3, kGlyph, 360, y, argb);
        DrawFloatDigits(d.device, d.quad, record->startY, 3, kGlyph, 460, y, argb);
        // False after the twentieth row ends the visit; that row is at y 450.
        return d.row < kListRows;
      },
      &draw);
}

// A heroine panel row: its label, then its value in editor units, with the
// point for the rows kept in tenths or thousandths.
struct PanelRow {
  const char* label;
  int8_t digits;
  int8_t decimals;
};
// The index is the cursor row, which is also the key given to ReadEditField, so entry 0 stays
// empty and the order must match the field table. An entry of 4 digits and 3 decimals leaves one
// digit before the point.
constexpr PanelRow kPanelRows[22] = {
    {},           {"主人公", 1, 0},   {"射撃攻撃", 3, 0}, {"射撃角度", 4, 1}, {"射撃速度", 3, 1}, {"射撃間隔", 2, 0},
    {"射撃弾数", 2, 0}, {"ＳＳ攻撃", 3, 0}, {"ＳＳ範囲", 4, 1}, {"ＳＳ充填", 3, 1}, {"近接回復", 3, 1}, {"近接攻撃", 3, 0},
    {"近接持続", 2, 0}, {"近接距離", 4, 1}, {"近接角度", 4, 1}, {"ＡＡ攻撃", 5, 0}, {"ＡＧ回復", 4, 3}, {"通常移動", 2, 1},
    {"射撃移動", 2, 1}, {"近接移動", 2, 1}, {"自機防御", 3, 0}, {"自機判定", 2, 1},
};

struct MenuRow {
  const char* label;
  bool hasValue;
  int offset;  // added to the value shown
};
// Indexed by cursor row like the panel, with entry 0 empty. The copy row's offset of 1 shows a
// stored 0 as 1, while the edited value itself stays unchanged.
constexpr MenuRow kMenuRows[11] = {
    {},          {"開始", false, 0},     {"削除", true, 0},  {"編集画面", false, 0}, {"コピー", true, 1}, {"セーブ", true, 0},
    {"ロード", true, 0}, {"クリア", false, 0}, {"ボタン", false, 0}, {"アルカナ", false, 0}, {"終了", false, 0},
};

void DrawPanelAndMenu(gfx::Device* device, gfx::VertexBuffer* quad) {
  for (int row = 1; row < 22; ++row) {
    const PanelRow& panel = kPanelRows[row];
    const uint32_t argb = Colour(1, row);
    const float y = RowY(row);
    DrawEditLabel(device, quad, panel.label, kGlyph, 20, y, argb);
    double value = 0;
    // The label is already drawn, so a row with nothing to read keeps its label and leaves the
    // value blank.
    if (!ReadEditField(kSceneEditList, 0, 1, row, value)) continue;
    if (row == 1) {
      DrawSignedDigits(device, quad, static_cast<int>(value), 1, kGlyph, 170, y, argb);
      // The mark beside the heroine's number comes straight from ThePlayer, not from the field
      // table: the first glyph for kCorrect, the second for any other position.
      DrawGlyphSquare(device, quad, CardMarkGlyphs[ThePlayer.cardPosition == kCorrect ? 0 : 1][0], kGlyph, 200, y,
                      argb);
    } else if (panel.decimals > 0) {
      DrawFixedDigits(device, quad, static_cast<float>(value), panel.digits, panel.decimals, kGlyph, 200, y, argb);
    } else {
      DrawFloatDigits(device, quad, static_cast<float>(value), panel.digits, kGlyph, 200, y, argb);
    }
  }
  for (int row = 1; row < 11; ++row) {
    const MenuRow& menu = kMenuRows[row];
    const uint32_t argb = Colour(2, row);
    const float y = RowY(row);
    DrawEditLabel(device, quad, menu.label, kGlyph, 510, y, argb);
    if (!menu.hasValue) continue;
    double value = 0;
    if (ReadEditField(kSceneEditList, 0, 2, row, value)) {
      // Of the rows with a value, 2 and 4 get three digits, and 5 and 6 get two.
      DrawSignedDigits(device, quad, static_cast<int>(value) + menu.offset, row >= 5 ? 2 : 3, kGlyph, 610, y, argb);
    }
  }
}
}  // namespace

void DrawEditListScreen(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (device != nullptr && quadBuffer != nullptr) {
    DrawEditLabel(device, quadBuffer, "ステージ", 40.0f, 10, 10, kEditPlainColour);
    DrawSignedDigits(device, quadBuffer, StageNumber, 1, 40.0f, 170, 10, kEditPlainColour);
    if (EditListFocus == 0) {
      DrawSpawnList(device, quadBuffer);
    } else {
      DrawPanelAndMenu(device, quadBuffer);
    }
  }
  // Runs after the drawing and outside the test above, so it is also called when nothing could be
  // drawn.
  ApplyPendingRenderStates(device);
}
