// "./system/environment.bin": the eleven settings needed before the window and
// the device exist, written by the settings dialog and read at start-up.
#pragma once

extern int ColourDepth;          // 16 or 32: texture set and back-buffer format
extern int EffectLevel;          // 0 all effects .. 3 fewest (3 also skips transitions)
extern int VoiceOff;
extern int SoundEffectsOff;
extern int BgmOff;
extern int Windowed;             // 1 windowed 640x480, 0 full screen
extern int ShowSettingsAtStart;
extern int ReplayArcanaAllowed;
extern int ShowFps;
extern int ShowDamageNumbers;
extern int VSync;

// Reads the file into the targets; a missing file leaves them, a short file
// leaves those past its end. Values read are brought into range.
void ReadEnvironmentFile(int* colourDepth, int* effectLevel, int* voiceOff, int* soundEffectsOff, int* bgmOff,
                         int* windowed, int* showSettingsAtStart, int* replayArcanaAllowed, int* showFps,
                         int* showDamageNumbers, int* vsync);

// Writes the eleven values (through a temporary file); false when it fails.
bool WriteEnvironmentFile(int colourDepth, int effectLevel, int voiceOff, int soundEffectsOff, int bgmOff,
                          int windowed, int showSettingsAtStart, int replayArcanaAllowed, int showFps,
                          int showDamageNumbers, int vsync);

// Reads the file into the eleven globals.
void ReadEnvironmentSettings();
