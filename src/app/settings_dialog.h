// The start-up settings dialog CButtonDlg: the eleven environment settings
// in a window of their own, before the game window exists. OK writes
// "./system/environment.bin"; Cancel ends the program (code 0). Its layout is
// built in (the control ids below), so it always shows where a display exists.
//
// Without a display (a headless run) no window can be shown: the dialog is
// then taken as confirmed at once, so the file is written with the values it
// read (its own initial values for what the file lacks). When a window cannot
// be made on a display, start-up goes on with the values read and nothing is
// written.
#pragma once

#include "platform/dialog.h"

// The dialog's buttons and controls. Each radio group is named by its first
// button; its index is the order of its buttons.
enum SettingsControl : int {
  kIdOk = 1,
  kIdCancel = 2,
  kIdEffectLevel2 = 1006,
  kIdVoiceOff = 1007,
  kIdSoundEffectsOff = 1008,
  kIdBgmOff = 1009,
  kIdColourDepth = 1010,  // 0 16-bit, 1 32-bit
  kIdScreenMode = 1011,   // 0 full screen, 1 windowed
  kIdColourDepth32 = 1012,
  kIdShowAtStart = 1013,
  kIdWindowed = 1014,
  kIdEffectLevel = 1015,  // index = level
  kIdEffectLevel1 = 1016,
  kIdDamageNumbers = 1017,
  kIdShowFps = 1018,
  kIdReplayArcana = 1019,
  kIdVSync = 1020,
  kIdEffectLevel3 = 1021,
};

class CButtonDlg {
 public:
  CButtonDlg();
  virtual ~CButtonDlg();

  // Shows the dialog: OnInitDialog, then input until OK (OnOK), Cancel or the
  // close box (OnCancel). Returns the button that ended it, or -1 when no
  // window could be made (nothing written then).
  int DoModal();

  // Reads the file into the members (the colour depth as its radio index:
  // 0 for 16, else 1) and shows them in the controls; 1.
  virtual int OnInitDialog();
  // The members to the controls, or with `saveAndValidate` the controls to
  // the members: colour depth, effect level, the three sound switches, damage
  // numbers, frame rate, replay cards, vertical sync, screen mode, show at start.
  virtual void DoDataExchange(bool saveAndValidate);
  // DoDataExchange; true (no control can hold a value out of range).
  bool UpdateData(bool saveAndValidate);
  // The controls to the members, then the file written (colour depth 32 for
  // index 1, else 16).
  void OnOK();
  // Ends the program at once with code 0; nothing is written.
  virtual void OnCancel();

  platform::dialog::Form& Controls() { return form_; }

  // One member a setting, in the order of the file, with the dialog's own
  // initial values.
  int colourDepthIndex = 1;
  int effectLevel = 0;
  int voiceOff = 0;
  int soundEffectsOff = 0;
  int bgmOff = 0;
  int windowed = 0;
  int showSettingsAtStart = 1;
  int replayArcanaAllowed = 0;
  int showFps = 0;
  int showDamageNumbers = 1;
  int vsync = 1;

 private:
  platform::dialog::Form form_;
};

// Start-up: runs the dialog (or, headless, confirms it at once).
void RunSettingsDialog();
