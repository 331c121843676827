// The configuration screen, drawn whole every frame from the current values:
// the three volumes as percentages, the control type and, for each of its
// actions, the number of the pad button that sends it. It keeps no state.
#include <algorithm>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "frontend/config_layout.h"
#include "frontend/frontend_draws.h"
#include "frontend/screen_quads.h"
#include "input/config_handlers.h"
#include "input/pad_map.h"
#include "render/frame_draw.h"
#include "save/saved_values.h"

namespace gfx = platform::gfx;

namespace {
// Second index into the label and digit textures: one look for what the cursor is on, one for the
// rest.
constexpr int kLit = 1;
constexpr int kNormal = 2;

int Look(bool lit) { return lit ? kLit : kNormal; }

void DrawLabel(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int label, bool lit, float left, float top,
               float right, float bottom) {
  DrawScreenRect(device, quadBuffer, ConfigLabelTextures.Tile(label, Look(lit)), left, top, right, bottom,
                 kOpaqueWhite);
}

// `digit` has to be 0 to 9. The tiles are shifted by one, so digit 7 takes tile 8.
void DrawDigit(gfx::Device* device, gfx::VertexBuffer* quadBuffer, int digit, bool lit, float left, float top) {
  DrawScreenRect(device, quadBuffer, ConfigDigitTextures.Tile(digit + 1, Look(lit)), left, top, left + kConfigDigitSize,
                 top + kConfigDigitSize, kOpaqueWhite);
}

// The volume rows: label, its row and its line.
struct VolumeRow {
  // Compared with SceneCursor to light the row.
  int row;
  int label;
  float top;
  // A pointer, so this constant table still gives the current volume each time the screen is
  // drawn.
  const int* attenuation;
};
const VolumeRow kVolumeRows[] = {
    {kConfigBgmRow, kConfigBgm, 57.0f, &BgmVolume},
    {kConfigEffectRow, kConfigSe, 89.0f, &EffectVolume},
    {kConfigVoiceRow, kConfigVoice, 121.0f, &VoiceVolume},
};

// The label of each key row by control type A, B, C, with its left and right edge; 0 where the row is empty.
struct KeyLabel {
  int label;
  float left;
  float right;
};
struct KeyRowLabels {
  // Sets the row's height on screen, is matched against SceneCursor and finds the action in
  // kPadAssignRows; the position in the table plays no part.
  int row;
  KeyLabel byType[3];
};
constexpr KeyLabel kShotLabel = {kConfigShot, 255.0f, 383.0f};
constexpr KeyLabel kCrossLabel = {kConfigCross, 292.5f, 420.5f};
constexpr KeyLabel kArsMagnaLabel = {kConfigArsMagna, 282.5f, 410.5f};
constexpr KeyLabel kNoLabel = {0, 0.0f, 0.0f};
// The same row can stand for different actions: row 8 is Ars Magna for types A and B but the cross
// for type C. Row 10 is filled only for type B, whose two turn directions take a row each.
constexpr KeyRowLabels kKeyRowLabels[] = {
    {6, {kShotLabel, kShotLabel, {kConfigRShot, 287.5f, 415.5f}}},
    {7, {kCrossLabel, kCrossLabel, {kConfigLShot, 282.5f, 410.5f}}},
    {8, {kArsMagnaLabel, kArsMagnaLabel, kCrossLabel}},
    {9, {{kConfigTurn, 255.0f, 383.0f}, {kConfigRTurn, 287.5f, 415.5f}, kArsMagnaLabel}},
    {10, {kNoLabel, {kConfigLTurn, 282.5f, 410.5f}, kNoLabel}},
    {11, {{kConfigSlow, 255.0f, 383.0f}, {kConfigSlow, 255.0f, 383.0f}, {kConfigSlow, 255.0f, 383.0f}}},
    {12, {{kConfigPause, 260.0f, 388.0f}, {kConfigPause, 260.0f, 388.0f}, {kConfigPause, 260.0f, 388.0f}}},
};
constexpr int kFirstKeyRow = 6;
constexpr float kFirstKeyTop = 202.0f;
constexpr float kKeyRowHeight = 32.0f;
constexpr int kControlTypeLabels[3] = {kConfigTypeA, kConfigTypeB, kConfigTypeC};

// `type` indexes the codes directly and must be 0 to 2, which DrawConfigScreen ensures. A row
// without an entry gives -1, and DrawKeyRow then leaves it out.
int ActionCode(int row, int type) {
  for (const PadAssignRow& entry : kPadAssignRows) {
    if (entry.row == row) return entry.code[type];
  }
  return -1;
}

void DrawVolume(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const VolumeRow& row) {
  const bool lit = SceneCursor == row.row;
  DrawLabel(device, quadBuffer, row.label, lit, 255.0f, row.top, 383.0f, row.top + 32.0f);
  // Shown as the loudness left, right-aligned on a 15-pixel digit step.
  const int v = std::clamp(100 - *row.attenuation, 0, 100);
  // Leading zeros are left out but the digits keep their places. An attenuation of 0 shows 100, 30
  // shows 70 and 95 shows a lone 5 in the last place.
  if (v / 100 != 0) DrawDigit(device, quadBuffer, v / 100 % 10, lit, kVolumeDigitLeft[0], row.top);
  // The second test keeps the middle zero of 100, which would otherwise show as a 1 and a 0 with a
  // gap between.
  if ((v % 100) / 10 != 0 || v / 100 != 0) {
    DrawDigit(device, quadBuffer, (v % 100) / 10, lit, kVolumeDigitLeft[1], row.top);
  }
  // Drawn without a condition, so silence shows as 0.
  DrawDigit(device, quadBuffer, v % 10, lit, kVolumeDigitLeft[2], row.top);
  DrawLabel(device, quadBuffer, kConfigPercent, lit, kPercentLeft, row.top, kPercentRight, row.top + 32.0f);
}

// Draws nothing unless the row has both a label and an action code for this control type. The
// other rows keep their places, since the height comes from the row number: row 9 starts at 202 +
// 3 × 32 = 298.
void DrawKeyRow(gfx::Device* device, gfx::VertexBuffer* quadBuffer, const KeyRowLabels& row, int type) {
  const KeyLabel& label = row.byType[type];
  const int code = ActionCode(row.row, type);
  if (label.label == 0 || code < 0) return;
  const bool lit = SceneCursor == row.row;
  const float top = kFirstKeyTop + kKeyRowHeight * static_cast<float>(row.row - kFirstKeyRow);
  const float bottom = top + kKeyRowHeight;
  DrawLabel(device, quadBuffer, label.label, lit, label.left, top, label.right, bottom);
  DrawLabel(device, quadBuffer, kConfigButton, lit, kButtonLabelLeft, top, kButtonLabelRight, bottom);
  // The pad button sending the action, counted from 1; of several, the last.
  int button = 0;
  for (int k = 0; k < 16; ++k) {
    // No break here, so a higher button with the same code replaces a lower one. If none matches,
    // `button` stays 0 and the row shows 0.
    if (PadButtonMap.game[k] == code) button = k + 1;
  }
  // There are 16 buttons, so the tens digit can only be 1: button 12 shows as 1 and 2, button 9 as
  // a single digit in the right place.
  if (button >= 10) DrawDigit(device, quadBuffer, 1, lit, kPadDigitLeft[0], top);
  DrawDigit(device, quadBuffer, button % 10, lit, kPadDigitLeft[1], top);
}
}  // namespace

// The two background pieces go first because everything else is drawn over them. They meet at x =
// 511 and together cover 0 to 639.
void DrawConfigScreen(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  DrawScreenRect(device, quadBuffer, ConfigBackgroundTextures[0], 0.0f, -16.0f, 511.0f, 495.0f, kOpaqueWhite);
  DrawScreenRect(device, quadBuffer, ConfigBackgroundTextures[1], 511.0f, -16.0f, 639.0f, 495.0f, kOpaqueWhite);
  // The heading lights up while the cursor is on any row from the first volume to the last,
  // together with that row's own label.
  const bool soundLit = SceneCursor >= kConfigBgmRow && SceneCursor <= kConfigVoiceRow;
  DrawLabel(device, quadBuffer, kConfigSound, soundLit, 240.0f, 20.0f, 496.0f, 52.0f);
  for (const VolumeRow& row : kVolumeRows) DrawVolume(device, quadBuffer, row);

  // An out-of-range control type is shown as type 0, since the label tables and pad codes are
  // indexed with it and the labels have three entries.
  const int type = ControlType >= 0 && ControlType <= 2 ? ControlType : 0;
  // The heading and the control type share this flag, so both stay lit while the cursor moves
  // through the rows before the exit row.
  const bool keysLit = SceneCursor >= kConfigControlRow && SceneCursor < kConfigExitRow;
  DrawLabel(device, quadBuffer, kConfigKeyConfig, keysLit, kKeyConfigBox.left, kKeyConfigBox.top, kKeyConfigBox.right,
            kKeyConfigBox.bottom);
  DrawLabel(device, quadBuffer, kControlTypeLabels[type], keysLit, kControlTypeBox.left, kControlTypeBox.top,
            kControlTypeBox.right, kControlTypeBox.bottom);
  for (const KeyRowLabels& row : kKeyRowLabels) DrawKeyRow(device, quadBuffer, row, type);

  DrawLabel(device, quadBuffer, kConfigEnd, SceneCursor == kConfigExitRow, 255.0f, 431.0f, 383.0f, 463.0f);
  ApplyPendingRenderStates(device);
}
