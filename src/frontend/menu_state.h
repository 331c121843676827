// Values the front-end screens share with the key handlers, the scene update
// and their draws: the logo's clock and speaker, the title's pulse and
// turning square, the replay row's offer and the character wheel's pictures.
// The front-end step (frontend_steps.h) advances them once an update; the
// draws only read them.
#pragma once

#include <cstdint>

extern int8_t TitleVoiceSpeaker;  // 0..7, chosen by the logo; the title screen plays its voice 54
extern int ReplayFilesPresent;    // 1 when a replay file existed as the extras menu opened
extern int LogoStep;              // +1 or -1: the way the logo's SceneFrame runs
// The turning square of the title and the menu, tenths of a degree: one angle,
// so the square keeps turning from the title screen into the menu.
extern float TitleEffectAngle;
extern int PressStartPulse;      // 0..100: PRESS START shows with alpha 1 - pulse / 100
extern int PressStartPulseStep;  // +1 or -1

// The three wheel pictures of the character select by heroine index (0
// Veskara, 1 Lapis, 2 Thorez): x, y of the top-left, top-right, bottom-right
// and bottom-left corner. They keep their places between frames; a turn moves
// them a little every frame.
extern float SelectPictureCorners[3][8];

// The voices a speaker number names: the three heroines, then the bosses of
// stages 1 to 5 (boss 4 speaks its greeting in two variants).
inline constexpr const char* kSpeakerVoices[8] = {"veskara", "lapis", "thorez", "boss1",
                                                  "boss2",   "boss3", "boss4",  "boss5"};
constexpr int kBoss4Speaker = 6;
// The voice of `speaker`; any number outside 0..7 is the last boss's.
const char* SpeakerVoice(int speaker);
// A speaker for a greeting, drawn from EffectRandom: one of the heroines or the
// boss of a stage reached (HighestStage, up to stage 5).
int PickSpeaker();

// What this update's front-end step left for the same frame's draw: the
// screen's clocks as its picture shows them (a screen is shown as its clock
// stood before the step moved it on). `scene` is the scene that was stepped;
// -1 when this update stepped no screen (any other scene, the transition), and
// a draw then shows the values as they stand: the first frame of a screen the
// transition has just entered, or its fade-in.
struct FrontEndShown {
  int scene = -1;
  int frame = 0;          // SceneFrame (logo, title, menus, wheel, stage title)
  float menuFade = 0.0f;  // MenuAnimation: the sub-menus' fade
  int pulse = 0;          // PressStartPulse
  int8_t wheelState = 1;  // the wheel's SceneSubState whose pictures show
  int wheelCentre = 0;    // the heroine in the centre as those pictures show it
  // The difficulty select's state steps run this update, in order, each with
  // SceneTimer as it stood: up to three follow one another in one frame.
  struct DifficultyStep {
    int state;
    int timer;
  };
  DifficultyStep difficulty[3] = {};
  int difficultySteps = 0;
};
extern FrontEndShown FrontEndView;
