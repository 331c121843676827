// CButtonDlg: its built-in layout, the data exchange between its controls and
// its members, and what OK and Cancel do.
#include "app/settings_dialog.h"

#include <cstdint>
#include <vector>

#include "assets/pack_access.h"
#include "platform/exit.h"
#include "platform/window.h"
#include "save/environment_file.h"

using platform::dialog::ButtonRole;
using platform::dialog::Form;
using platform::dialog::Rect;
using platform::dialog::WidgetKind;

namespace {
// The rectangles in kTemplate must fit this size: the Cancel button ends at 342 + 86 = 428 across
// and 310 + 28 = 338 down.
constexpr int kWidth = 440;
constexpr int kHeight = 350;
constexpr const char* kTitle = "ORVANTIS LUME 設定";

// One control of the form. The constructor reads `group` only for radio buttons and `role` only
// for push buttons, so the other rows leave them at 0 or at the default.
struct ControlRow {
  WidgetKind kind;
  int id;     // 0 for group boxes
  int group;  // radio buttons: their group's first button
  Rect rect;
  const char* caption;
  ButtonRole role = ButtonRole::Plain;
};

// In tab order.
constexpr ControlRow kTemplate[] = {
    {WidgetKind::GroupBox, 0, 0, {12, 8, 190, 70}, "画面の色数"},
    {WidgetKind::Radio, kIdColourDepth, kIdColourDepth, {24, 28, 170, 20}, "16ビット"},
    {WidgetKind::Radio, kIdColourDepth32, kIdColourDepth, {24, 50, 170, 20}, "32ビット"},
    {WidgetKind::GroupBox, 0, 0, {12, 84, 190, 70}, "画面モード"},
    {WidgetKind::Radio, kIdScreenMode, kIdScreenMode, {24, 104, 170, 20}, "フルスクリーン"},
    {WidgetKind::Radio, kIdWindowed, kIdScreenMode, {24, 126, 170, 20}, "ウィンドウ"},
    {WidgetKind::GroupBox, 0, 0, {214, 8, 214, 114}, "エフェクト"},
    {WidgetKind::Radio, kIdEffectLevel, kIdEffectLevel, {226, 28, 196, 20}, "0 (すべて表示)"},
    {WidgetKind::Radio, kIdEffectLevel1, kIdEffectLevel, {226, 50, 196, 20}, "1"},
    {WidgetKind::Radio, kIdEffectLevel2, kIdEffectLevel, {226, 72, 196, 20}, "2"},
    {WidgetKind::Radio, kIdEffectLevel3, kIdEffectLevel, {226, 94, 196, 20}, "3 (最少・場面転換なし)"},
    {WidgetKind::GroupBox, 0, 0, {12, 160, 190, 94}, "サウンド"},
    {WidgetKind::Check, kIdVoiceOff, 0, {24, 180, 170, 20}, "ボイスを切る"},
    {WidgetKind::Check, kIdSoundEffectsOff, 0, {24, 202, 170, 20}, "効果音を切る"},
    {WidgetKind::Check, kIdBgmOff, 0, {24, 224, 170, 20}, "BGMを切る"},
    {WidgetKind::GroupBox, 0, 0, {214, 128, 214, 126}, "表示とその他"},
    {WidgetKind::Check, kIdDamageNumbers, 0, {226, 148, 196, 20}, "ダメージ値を表示"},
    {WidgetKind::Check, kIdShowFps, 0, {226, 170, 196, 20}, "フレームレートを表示"},
    {WidgetKind::Check, kIdVSync, 0, {226, 192, 196, 20}, "垂直同期"},
    {WidgetKind::Check, kIdReplayArcana, 0, {226, 214, 196, 20}, "リプレイでもカードを集める"},
    {WidgetKind::Check, kIdShowAtStart, 0, {12, 268, 300, 20}, "次回の起動時もこの画面を表示"},
    {WidgetKind::Button, kIdOk, 0, {246, 310, 86, 28}, "OK", ButtonRole::Default},
    {WidgetKind::Button, kIdCancel, 0, {342, 310, 86, 28}, "キャンセル", ButtonRole::Cancel},
};

// `value` is the dialog's own member, taken by reference. It holds the position of the chosen
// button in its group, counted from 0 in the order the buttons were added, so an effect level of 2
// selects the third button.
void ExchangeRadio(Form& form, bool save, int group, int& value) {
  if (save) {
    value = form.RadioIndex(group);
  } else {
    form.SetRadioIndex(group, value);
  }
}

void ExchangeCheck(Form& form, bool save, int id, int& value) {
  if (save) {
    // A saved switch becomes exactly 0 or 1, while any non-zero value shows as ticked: a 5 read
    // from the file comes back as 1 once the controls are saved.
    value = form.Checked(id) ? 1 : 0;
  } else {
    form.SetChecked(id, value != 0);
  }
}

// The game's own font when the packs can be read this early; empty lets the
// dialog take the system's copy.
std::vector<uint8_t> DialogFont() {
  // The dialog runs before StartGame loads the pack settings, so they are loaded here first.
  if (!LoadPackSettings()) return {};
  return ReadPackFile("data", "font", "azukiP.ttf");
}
}  // namespace

// Adds the controls in table order, which fixes the radio indices as well as the tab order. The
// effect buttons have the ids 1015, 1016, 1006 and 1021 but become indices 0 to 3 by their rows,
// so moving a row changes the value that is saved.
CButtonDlg::CButtonDlg() : form_(kWidth, kHeight, kTitle) {
  for (const ControlRow& row : kTemplate) {
    switch (row.kind) {
      case WidgetKind::Label: form_.AddLabel(row.rect, row.caption); break;
      case WidgetKind::GroupBox: form_.AddGroupBox(row.rect, row.caption); break;
      case WidgetKind::Radio: form_.AddRadio(row.group, row.id, row.rect, row.caption); break;
      case WidgetKind::Check: form_.AddCheck(row.id, row.rect, row.caption); break;
      case WidgetKind::Button: form_.AddButton(row.id, row.rect, row.caption, row.role); break;
    }
  }
}

CButtonDlg::~CButtonDlg() = default;

// Fills the form before it is shown and acts on the result only after RunModal has returned. A
// result that is neither OK nor Cancel skips both handlers, so the members keep what they hold and
// the file is left alone.
int CButtonDlg::DoModal() {
  OnInitDialog();
  platform::dialog::RunOptions options;
  // Every click on a control takes the controls into the members at once.
  options.onControl = [this](int) { UpdateData(true); };
  options.fontBytes = DialogFont();
  const int result = platform::dialog::RunModal(form_, options);
  if (result == kIdOk) OnOK();
  if (result == kIdCancel) OnCancel();
  return result;
}

// The locals and members passed by address already hold defaults, which stand for whatever the
// read does not set.
int CButtonDlg::OnInitDialog() {
  int colourDepth = 32;
  ReadEnvironmentFile(&colourDepth, &effectLevel, &voiceOff, &soundEffectsOff, &bgmOff, &windowed,
                      &showSettingsAtStart, &replayArcanaAllowed, &showFps, &showDamageNumbers, &vsync);
  // Any depth other than 16 selects the 32-bit button, so a 24 in the file would be written back
  // as 32 on OK.
  colourDepthIndex = colourDepth == 16 ? 0 : 1;
  // The controls must receive the members here: the first click copies every control back, and
  // controls left unfilled would overwrite the values just read.
  UpdateData(false);
  return 1;
}

// One list serves both directions, so a setting cannot be shown without also being saved. A new
// setting needs a line here as well as a place in the read and write calls.
void CButtonDlg::DoDataExchange(bool save) {
  ExchangeRadio(form_, save, kIdColourDepth, colourDepthIndex);
  ExchangeRadio(form_, save, kIdEffectLevel, effectLevel);
  ExchangeCheck(form_, save, kIdVoiceOff, voiceOff);
  ExchangeCheck(form_, save, kIdSoundEffectsOff, soundEffectsOff);
  ExchangeCheck(form_, save, kIdBgmOff, bgmOff);
  ExchangeCheck(form_, save, kIdDamageNumbers, showDamageNumbers);
  ExchangeCheck(form_, save, kIdShowFps, showFps);
  ExchangeCheck(form_, save, kIdReplayArcana, replayArcanaAllowed);
  ExchangeCheck(form_, save, kIdVSync, vsync);
  // The windowed button is the second of its pair, so the radio index serves directly as the
  // `windowed` flag.
  ExchangeRadio(form_, save, kIdScreenMode, windowed);
  ExchangeCheck(form_, save, kIdShowAtStart, showSettingsAtStart);
}

bool CButtonDlg::UpdateData(bool saveAndValidate) {
  DoDataExchange(saveAndValidate);
  return true;
}

void CButtonDlg::OnOK() {
  UpdateData(true);
  // The arguments go by position, in the same order as in the read above. They are all plain ints,
  // so two swapped ones would still compile and be stored under each other's setting.
  WriteEnvironmentFile(colourDepthIndex == 1 ? 32 : 16, effectLevel, voiceOff, soundEffectsOff, bgmOff, windowed,
                       showSettingsAtStart, replayArcanaAllowed, showFps, showDamageNumbers, vsync);
}

// StartGame runs the dialog before it reads the system file or makes the world, so there is no
// game progress to save at this point.
void CButtonDlg::OnCancel() { platform::ExitProcess(0); }

// The settings reach the game only through the file: StartGame reads it again once this returns.
void RunSettingsDialog() {
  CButtonDlg dialog;
  if (platform::IsHeadless()) {
    // Nothing can be shown: taken as confirmed with what it read.
    dialog.OnInitDialog();
    // OnOK copies the controls into the members before writing, so OnInitDialog has to fill the
    // controls first.
    dialog.OnOK();
    return;
  }
  dialog.DoModal();
}
