// The settings dialog: what it proposes, how its data exchange maps controls
// to the eleven file values, what OK and Cancel do, the headless start-up's
// confirmation, and the dialog worked in its window on the offscreen driver.
#include "app/settings_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/exit.h"
#include "platform/window.h"
#include "save/environment_file.h"
#include "save/file_io.h"
#include "support/game_folder.h"
#include "support/headless_game.h"

namespace {

using Values = std::array<int, 11>;  // the file's order

// Gives the eleven values as stored, or -1 in each place that could not be read. No expected row
// holds -1, so an absent or short file cannot pass for a written one.
Values ReadFileValues() {
  std::vector<uint8_t> bytes;
  Values values{};
  values.fill(-1);
  if (!ReadWholeFile("./system/environment.bin", bytes, 1024)) return values;
  EXPECT_EQ(bytes.size(), 44u);
  // The bound keeps the read inside a short file: with 10 bytes, values 0 and 1 are read and the
  // other nine stay at -1.
  for (size_t i = 0; i < values.size() && (i + 1) * 4 <= bytes.size(); ++i) {
    values[i] = static_cast<int>(ReadI32Le(bytes.data() + i * 4));
  }
  return values;
}

// ASSERT_TRUE leaves only this helper. A failed write marks the test as failed, but the caller
// runs on with whatever the folder holds.
void WriteFileValues(const Values& v) {
  ASSERT_TRUE(WriteEnvironmentFile(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]));
}

// A click in the middle of control `id`, as the user makes it.
platform::dialog::Outcome ClickControl(CButtonDlg& dialog, int id) {
  // The point comes from the widget's own rectangle, so a moved control needs no change here.
  // Handle takes the event at once, without a window or the event queue PushClick uses.
  for (const platform::dialog::Widget& w : dialog.Controls().Widgets()) {
    if (w.id != id) continue;
    return dialog.Controls().Handle(
        {platform::dialog::Event::Kind::Click, w.rect.x + w.rect.width / 2, w.rect.y + w.rect.height / 2});
  }
  // An id without a widget fails the test by name here; otherwise the later file comparison would
  // fail without saying why.
  ADD_FAILURE() << "no control " << id;
  return {};
}

// Stands in for the end of the process: the throw unwinds out of the dialog to the test's catch,
// which reads the code. Throwing also keeps the noreturn promise.
[[noreturn]] void ThrowExit(int code) { throw ProgramExit{code}; }

class SettingsDialog : public ::testing::Test {
 protected:
  void SetUp() override { InstallExitTrap(); }
  // The exit handler outlives a test, so it is taken out here, including the ThrowExit that two of
  // the tests put in its place.
  void TearDown() override { platform::SetExitHandler(nullptr); }
  // Built before SetUp and destroyed after TearDown, so each test has its own folder and the
  // relative ./system paths start without an environment file.
  TempGameFolder folder_{false};
};

TEST_F(SettingsDialog, AFirstStartProposesTheDialogsOwnValuesAndOkWritesThem) {
  CButtonDlg dialog;
  EXPECT_EQ(dialog.OnInitDialog(), 1);
  const platform::dialog::Form& form = dialog.Controls();
  // RadioIndex counts the buttons of a group from 0 and is not the stored value: index 1 of the
  // colour depth is written as 32.
  EXPECT_EQ(form.RadioIndex(kIdColourDepth), 1) << "32-bit";
  EXPECT_EQ(form.RadioIndex(kIdEffectLevel), 0);
  EXPECT_EQ(form.RadioIndex(kIdScreenMode), 0) << "full screen";
  for (int id : {kIdVoiceOff, kIdSoundEffectsOff, kIdBgmOff, kIdReplayArcana, kIdShowFps}) {
    EXPECT_FALSE(form.Checked(id)) << id;
  }
  for (int id : {kIdShowAtStart, kIdDamageNumbers, kIdVSync}) EXPECT_TRUE(form.Checked(id)) << id;
  dialog.OnOK();
  EXPECT_EQ(ReadFileValues(), (Values{32, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1}));
}

struct ExchangeCase {
  const char* control;
  int id;
  int field;  // the file value it sets
  int value;
};

// Each row turns on one control. 16-bit colour, effect level 0 and full screen have no row because
// the zero values already stand for them.
const ExchangeCase kExchangeCases[] = {
    {"32-bit colour", kIdColourDepth32, 0, 32},  {"effect level 3", kIdEffectLevel3, 1, 3},
    {"effect level 2", kIdEffectLevel2, 1, 2},   {"effect level 1", kIdEffectLevel1, 1, 1},
    {"voices off", kIdVoiceOff, 2, 1},           {"effects off", kIdSoundEffectsOff, 3, 1},
    {"music off", kIdBgmOff, 4, 1},              {"windowed", kIdWindowed, 5, 1},
    {"show at start", kIdShowAtStart, 6, 1},     {"replay cards", kIdReplayArcana, 7, 1},
    {"frame rate", kIdShowFps, 8, 1},            {"damage numbers", kIdDamageNumbers, 9, 1},
    {"vertical sync", kIdVSync, 10, 1},
};

TEST_F(SettingsDialog, DataExchangeWritesTheElevenValuesInOrder) {
  // The depth starts at 16 and not 0, because a depth other than 16 is shown and written as 32,
  // which would hide what the 32-bit row does.
  const Values zero = {16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (const ExchangeCase& row : kExchangeCases) {
    SCOPED_TRACE(row.control);
    // Written anew for each row, since the OK of the row before left its own value in the file.
    WriteFileValues(zero);
    CButtonDlg dialog;
    dialog.OnInitDialog();
    const platform::dialog::Outcome clicked = ClickControl(dialog, row.id);
    EXPECT_EQ(clicked.changed, row.id);
    dialog.OnOK();
    Values expected = zero;
    expected[static_cast<size_t>(row.field)] = row.value;
    EXPECT_EQ(ReadFileValues(), expected);
  }
}

TEST_F(SettingsDialog, AnyDepthButSixteenShowsAndWritesAs32) {
  WriteFileValues({24, 2, 1, 0, 1, 1, 1, 0, 1, 0, 1});
  CButtonDlg dialog;
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.colourDepthIndex, 1);
  EXPECT_EQ(dialog.Controls().RadioIndex(kIdColourDepth), 1);
  dialog.OnOK();
  EXPECT_EQ(ReadFileValues(), (Values{32, 2, 1, 0, 1, 1, 1, 0, 1, 0, 1}));
}

TEST_F(SettingsDialog, ClearingShowAtStartKeepsEveryOtherValue) {
  WriteFileValues({16, 3, 0, 1, 0, 1, 1, 1, 0, 1, 0});
  CButtonDlg dialog;
  dialog.OnInitDialog();
  ClickControl(dialog, kIdShowAtStart);
  dialog.OnOK();
  EXPECT_EQ(ReadFileValues(), (Values{16, 3, 0, 1, 0, 1, 0, 1, 0, 1, 0}));
  // Reads the file back through the game's own reader, so writer and reader must agree on where
  // value 6 lies.
  ReadEnvironmentSettings();
  EXPECT_EQ(ShowSettingsAtStart, 0) << "the next start skips the dialog";
}

TEST_F(SettingsDialog, CancelEndsTheProgramWithZeroAndWritesNothing) {
  const Values before = {32, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0};
  WriteFileValues(before);
  CButtonDlg dialog;
  dialog.OnInitDialog();
  // Leaves a change pending, so that a Cancel which wrote the controls would show as a 1 in value
  // 2.
  ClickControl(dialog, kIdVoiceOff);
  platform::SetExitHandler(&ThrowExit);
  try {
    dialog.OnCancel();
    ADD_FAILURE() << "Cancel came back";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  EXPECT_EQ(ReadFileValues(), before);
}

TEST_F(SettingsDialog, HeadlessStartUpTakesTheDialogAsConfirmed) {
  platform::RequestHeadlessDrivers("offscreen", "dummy");
  ASSERT_TRUE(platform::IsHeadless());
  RunSettingsDialog();
  EXPECT_EQ(ReadFileValues(), (Values{32, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1})) << "a first start writes the proposal";
  // Differs from the proposal in eight of the eleven values, so a second run that wrote the
  // proposal again would be seen.
  const Values kept = {16, 2, 1, 1, 0, 1, 1, 1, 1, 0, 1};
  WriteFileValues(kept);
  RunSettingsDialog();
  EXPECT_EQ(ReadFileValues(), kept);
}

// Counts the exchanges from the controls to the members.
class CountingDialog : public CButtonDlg {
 public:
  // Only the direction from controls to members is counted. The base call has to stay, or the
  // clicks would never reach the members that OK writes.
  void DoDataExchange(bool saveAndValidate) override {
    if (saveAndValidate) ++saves;
    CButtonDlg::DoDataExchange(saveAndValidate);
  }
  int saves = 0;
};

void PushClick(CButtonDlg& dialog, int id) {
  for (const platform::dialog::Widget& w : dialog.Controls().Widgets()) {
    if (w.id == id) {
      platform::dialog::PushEvent(
          {platform::dialog::Event::Kind::Click, w.rect.x + w.rect.width / 2, w.rect.y + w.rect.height / 2});
    }
  }
}

TEST_F(SettingsDialog, InItsWindowEveryClickTakesTheControlsAndOkWrites) {
  platform::RequestHeadlessDrivers("offscreen", "dummy");
  ASSERT_TRUE(platform::InitVideo());
  WriteFileValues({32, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0});
  CountingDialog dialog;
  // DoModal returns only when the dialog ends, so the clicks are queued beforehand, with OK last.
  PushClick(dialog, kIdVoiceOff);
  PushClick(dialog, kIdEffectLevel2);
  PushClick(dialog, kIdOk);
  const int result = dialog.DoModal();
  if (result == -1) GTEST_SKIP() << "no window or drawing device here";
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(dialog.saves, 3) << "one a control click, one for OK";
  EXPECT_EQ(ReadFileValues(), (Values{32, 2, 1, 0, 0, 1, 1, 0, 0, 0, 0}));

  CButtonDlg closed;
  // The close event goes the way of Cancel: the exit handler throws out of DoModal with code 0.
  platform::dialog::PushEvent({platform::dialog::Event::Kind::Close});
  platform::SetExitHandler(&ThrowExit);
  try {
    closed.DoModal();
    ADD_FAILURE() << "the close box did not end the program";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
}

}  // namespace
