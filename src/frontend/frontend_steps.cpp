// The front-end step, screen by screen, and the pieces of layout the draws share with it.
#include "frontend/frontend_steps.h"

#include "app/scene.h"
#include "assets/loader_threads.h"
#include "input/menu_handlers.h"
#include "math/angle_tables.h"
#include "math/random.h"
#include "records/minor_arcana.h"
#include "save/environment_file.h"
#include "sound/sound_manager.h"

namespace {
// ---- Logo ----
constexpr int kLogoTurnFrame = 130;
constexpr int kLogoVoiceFrame = 1;
constexpr int kLogoVoice = 53;

// ---- Title screen and menu ----
constexpr int kTitleSquareFrom = 250;
constexpr int kTitleIdleFrame = 300;
constexpr int kTitleDoneFrame = 360;
constexpr int kPulseTop = 100;
constexpr float kSquareTurn = 10.0f;
constexpr int kMenuRestFrom = 50;
constexpr int kMenuChosenFrame = 100;
constexpr float kSubMenuFadeEnd = 51.0f;
constexpr float kSquareCentreX = 319.5f;
constexpr float kSquareCentreY = 239.5f;
constexpr float kSquareRadius = 339.411255f;  // 240 / cos 45 degrees: the 480 x 480 square's half diagonal

// ---- Character select ----
constexpr int kWheelEntryFrames = 20;
constexpr int kWheelChosenFrames = 50;
constexpr int kWheelBackEnd = 1;

// ---- Difficulty select ----
constexpr int kSlideInEnd = 20;
constexpr int kSettleEnd = 80;
constexpr int kChosenEnd = 120;
constexpr int kSlideOutEnd = 200;
constexpr int kWhiteFadeEnd = 250;

// ---- Stage title ----
constexpr int kStageTitleHoldFrom = 200;
constexpr int kStageTitleHoldTo = 250;

void PlayLogoVoice() {
  TitleVoiceSpeaker = static_cast<int8_t>(PickSpeaker());
  if (TitleVoiceSpeaker == kBoss4Speaker) {
    // Boss 4 takes a second number from EffectRandom, whose low bit picks the greeting; the other
    // speakers take only the one PickSpeaker draws.
    const bool odd = (EffectRandom.Next() & 1u) != 0;
    TheSoundManager.PlayVoiceVariant("boss4", odd ? "A" : "B", kLogoVoice);
  } else {
    TheSoundManager.PlayVoice(SpeakerVoice(TitleVoiceSpeaker), kLogoVoice, 1);
  }
}

// The clock runs from 0 up to 130 and back down; reaching -1 turns LogoStep to +1 again. Frame 1
// is passed in both directions, so the voice also needs LogoStep above 0 or it would play twice.
void StepLogo() {
  FrontEndView.frame = SceneFrame;
  if (SceneFrame == kLogoTurnFrame) {
    LogoStep = -LogoStep;
  } else if (SceneFrame == kLogoVoiceFrame && LogoStep > 0) {
    PlayLogoVoice();
  }
  SceneFrame += LogoStep;
  if (SceneFrame == -1) LogoStep = -LogoStep;
}

void StepTitleScreen() {
  FrontEndView.frame = SceneFrame;
  FrontEndView.pulse = PressStartPulse;
  if (SceneFrame >= kTitleSquareFrom) {
    // The step turns before the pulse moves, which keeps the pulse in 0..100: at 100 the step
    // becomes -1 and 99 follows, at 0 it becomes +1 and 1 follows.
    if (PressStartPulse == 0 || PressStartPulse == kPulseTop) PressStartPulseStep = -PressStartPulseStep;
    FrontEndView.pulse = PressStartPulse;
    PressStartPulse += PressStartPulseStep;
    TitleEffectAngle = StepTitleEffectAngle(TitleEffectAngle);
  }
  SceneFrame += 1;
  // The clock waits at 300, since 301 is put back. It runs on to 360 only when SceneFrame is moved
  // past 300 outside this step.
  if (SceneFrame == kTitleIdleFrame + 1) SceneFrame = kTitleIdleFrame;
  if (SceneFrame == kTitleDoneFrame) {
    // Restarts at 1, not 0: a pulse of 0 with step +1 would flip the step and go to -1.
    PressStartPulse = 1;
    PressStartPulseStep = 1;
  }
}

// Scenes 13 to 15: the rows fade in over 0..49, rest at 50 and run on from
// 100 after a choice; an open sub-menu fades in to 51.
void StepTitleMenu() {
  FrontEndView.frame = SceneFrame;
  FrontEndView.menuFade = MenuAnimation;
  TitleEffectAngle = StepTitleEffectAngle(TitleEffectAngle);
  if (SceneFrame < kMenuRestFrom || SceneFrame >= kMenuChosenFrame) SceneFrame += 1;
  // MenuAnimation is a fade only in the sub-menus; the character select keeps the centre heroine's
  // index in the same variable.
  if (SceneId != kSceneTitleMenu && MenuAnimation < kSubMenuFadeEnd) MenuAnimation += 1.0f;
}

void SetCorners(float (&corners)[8], const WheelRect& r) {
  const float points[8] = {r.left, r.top, r.right, r.top, r.right, r.bottom, r.left, r.bottom};
  for (int k = 0; k < 8; ++k) corners[k] = points[k];
}

// Each frame of a turn every edge moves by a twentieth of the way between its
// rest places (the picture crossing behind by 20.75 px, the others by 11.175,
// 9.575, 1.5 and 1.7 px); the last frame puts every edge exactly at rest.
void StepWheelTurn() {
  // MenuAnimation holds the old centre until the last frame, so every frame of a turn works out
  // the same two places. SceneSubParam must keep its sign for as long.
  const int centre = static_cast<int>(MenuAnimation);
  const int direction = SceneSubParam > 0 ? 1 : -1;
  // Adding 2 modulo 3 steps back by one without a negative remainder. Going forward from centre 0,
  // heroine 1 moves from left to centre, 0 from centre to right, and 2 crosses from right to left.
  const int newCentre = (centre + (direction > 0 ? 1 : 2)) % 3;
  SceneFrame += 1;
  // Replaces the frame StepWheel recorded: a turn shows the count after the step.
  FrontEndView.frame = SceneFrame;
  // Frames 1 to 19 add to the corners and the 20th sets them, dropping the rounding error the
  // additions gathered. The additions start from wherever the corners stand, so a turn must begin
  // with the wheel at rest.
  if (SceneFrame >= kWheelTurnFrames) {
    PlaceWheelAtRest(newCentre);
    MenuAnimation = static_cast<float>(newCentre);
    SceneSubState = 3;
    SceneFrame = 0;
    return;
  }
  for (int heroine = 0; heroine < 3; ++heroine) {
    const WheelRect& from = kWheelRest[WheelPlaceOf(heroine, centre)];
    const WheelRect& to = kWheelRest[WheelPlaceOf(heroine, newCentre)];
    const float steps[4] = {(to.left - from.left) / kWheelTurnFrames, (to.top - from.top) / kWheelTurnFrames,
                            (to.right - from.right) / kWheelTurnFrames, (to.bottom - from.bottom) / kWheelTurnFrames};
    float* c = SelectPictureCorners[heroine];
    c[0] += steps[0];  // top-left
    c[1] += steps[1];
    c[2] += steps[2];  // top-right
    c[3] += steps[1];
    c[4] += steps[2];  // bottom-right
    c[5] += steps[3];
    c[6] += steps[0];  // bottom-left
    c[7] += steps[3];
  }
}

// The wheel's machine by SceneSubState: 1 entry, 2 turn, 3 idle, 4 chosen
// (into the card position, scene 18), 5 card position, 6 under the difficulty
// select, 7 back from the card position.
void StepWheel() {
  FrontEndView.wheelState = SceneSubState;
  FrontEndView.wheelCentre = static_cast<int>(MenuAnimation);
  FrontEndView.frame = SceneFrame;
  switch (SceneSubState) {
    case 1:
      PlaceWheelAtRest(0);
      if (SceneFrame <= kWheelEntryFrames) {
        SceneFrame += 1;
      } else {
        SceneSubState = 3;
        SceneFrame = 0;
      }
      break;
    case 2:
      StepWheelTurn();
      break;
    case 4:
      SceneFrame += 1;
      // An equality test, so state 4 must be entered with SceneFrame below 50.
      if (SceneFrame == kWheelChosenFrames) {
        SceneSubState = 5;
        SceneId = kSceneCharacterSelect2;
        SceneFrame = 0;
      }
      break;
    case 7:
      SceneFrame -= 1;
      if (SceneFrame <= kWheelBackEnd) {
        SceneSubState = 3;
        SceneFrame = 0;
      }
      break;
    // States 3, 5 and 6 have no clock here and last until SceneSubState is changed elsewhere.
    default:
      break;
  }
}

void StepDifficulty() {
  const DifficultyFrame next = NextDifficultyFrame(DifficultySelectState, SceneTimer, EffectLevel);
  for (int k = 0; k < next.count; ++k) FrontEndView.difficulty[k] = next.shown[k];
  FrontEndView.difficultySteps = next.count;
  DifficultySelectState = next.state;
  SceneTimer = next.timer;
}

// The card holds in 200..250 until a loader has finished.
void StepStageTitle() {
  FrontEndView.frame = SceneFrame;
  // Either loader flag releases the card. With both 0, a clock counting up from below stays at
  // 200.
  const bool held = SceneFrame >= kStageTitleHoldFrom && SceneFrame <= kStageTitleHoldTo && StgLoaded == 0 &&
                    NovelLoaded == 0;
  if (!held) SceneFrame += 1;
}
}  // namespace

float StepTitleEffectAngle(float angle) {
  float a = angle + kSquareTurn;
  if (a > 3600.0f) a -= 3600.0f;
  // Counting from 0, the angle reaches 450 and becomes 451. After that it ends in 1 (891, 901, up
  // to 3591, then 3601 - 3600 = 1), so the other three values are stepped over.
  if (a == 450.0f || a == 900.0f || a == 1800.0f || a == 2700.0f) a += 1.0f;
  return a;
}

void TitleEffectCorners(float angle, float points[8]) {
  // Top-left, top-right, bottom-right, bottom-left.
  constexpr float kOffsets[4] = {2250.0f, 3150.0f, 450.0f, 1350.0f};
  for (int k = 0; k < 4; ++k) {
    float direction = angle + kOffsets[k];
    // One subtraction is enough for angles up to 3600: 3600 + 3150 = 6750, which leaves 3150.
    if (direction > 3600.0f) direction -= 3600.0f;
    const int index = WrapAngleIndex(direction);
    points[2 * k] = kSquareCentreX + kSquareRadius * CosTable[index];
    points[2 * k + 1] = kSquareCentreY + kSquareRadius * SinTable[index];
  }
}

// The + 3 corrects C++'s negative remainder: heroine 0 with centre 1 gives -1, then 2, the right
// place.
int WheelPlaceOf(int heroine, int centre) { return ((heroine - centre) % 3 + 3) % 3; }

void PlaceWheelAtRest(int centre) {
  for (int heroine = 0; heroine < 3; ++heroine) {
    SetCorners(SelectPictureCorners[heroine], kWheelRest[WheelPlaceOf(heroine, centre)]);
  }
}

void WheelRestCorners(int place, float points[8]) {
  float corners[8];
  SetCorners(corners, kWheelRest[place]);
  for (int k = 0; k < 8; ++k) points[k] = corners[k];
}

// Works on its arguments alone and changes no globals. A handover repeats the loop with the timer
// unchanged, so state 2 at timer 80 records both 2 and 3 with 80 and leaves state 3.
DifficultyFrame NextDifficultyFrame(int state, int timer, int effectLevel) {
  DifficultyFrame f;
  f.state = state;
  f.timer = timer;
  auto show = [&f] {
    if (f.count < 3) f.shown[f.count++] = {f.state, f.timer};
  };
  // A state that ends on its frame hands over to the next, which shows in the same frame.
  for (int guard = 0; guard < 4; ++guard) {
    switch (f.state) {
      case 1:
        // State 1 shows timers up to 20 and hands over at 21 without recording itself, unlike
        // states 2, 4 and 5, which show their last frame first.
        if (f.timer > kSlideInEnd) {
          f.state = 2;
          continue;
        }
        show();
        f.timer += 1;
        return f;
      case 2:
        show();
        if (f.timer == kSettleEnd) {
          f.state = 3;
          continue;
        }
        f.timer += 1;
        return f;
      case 3:
        // The timer stands still while idle. Coming from state 2 it is 80, so state 4 entered with
        // it unchanged counts from 80 to 120.
        show();
        return f;
      case 4:
        show();
        if (f.timer == kChosenEnd) {
          f.state = 5;
          continue;
        }
        f.timer += 1;
        return f;
      case 5:
        show();
        if (f.timer == kSlideOutEnd) {
          f.state = 6;
          continue;
        }
        f.timer += 1;
        return f;
      case 6:
      case 7:
        // Below effect level 3 the transition does the fading.
        if (effectLevel != 3) {
          // Returns without recording this state. At timer 200 the frame still shows state 5,
          // recorded in the pass before; later frames have a count of 0.
          f.state = 7;
          return f;
        }
        show();
        // State 7 comes through here too at level 3, so it goes on being shown with the timer held
        // at 250.
        if (f.timer < kWhiteFadeEnd) {
          f.timer += 1;
        } else {
          f.state = 7;
        }
        return f;
      default:
        return f;
    }
  }
  return f;
}

int DifficultyMaxRow() {
  // One complete card is enough, and the first matching row decides, so the result is the highest
  // row only if kDifficultyUnlocks lists higher rows first.
  for (const DifficultyUnlockRow& row : kDifficultyUnlocks) {
    for (int card : row.cards) {
      if (ArcanaCardComplete(card)) return row.maxRow;
    }
  }
  return kDefaultDifficultyMax;
}

bool DifficultyRowShown(int row, int cursor, bool cursorShows) {
  if (row <= kDefaultDifficultyMax) return true;
  if (cursorShows && row == cursor) return true;
  for (const DifficultyUnlockRow& unlock : kDifficultyUnlocks) {
    // A row counts only its own cards. With a King card complete but no Queen card, the cursor
    // limit is 3, yet Queen shows only as the cursor row.
    if (unlock.maxRow != row) continue;
    for (int card : unlock.cards) {
      if (ArcanaCardComplete(card)) return true;
    }
  }
  return false;
}

void RunFrontEndStep() {
  // Cleared before any step, so the default path leaves scene at -1 and no field keeps a value
  // from an earlier update.
  FrontEndView = FrontEndShown{};
  switch (SceneId) {
    case kSceneLogo:
      StepLogo();
      break;
    case kSceneTitle:
      StepTitleScreen();
      break;
    case kSceneTitleMenu:
    case kScenePracticeMenu:
    case kSceneExtrasMenu:
      StepTitleMenu();
      break;
    case kSceneCharacterSelect:
    case kSceneCharacterSelect2:
      StepWheel();
      break;
    case kSceneDifficultySelect:
      StepWheel();
      StepDifficulty();
      break;
    case kSceneStageTitle:
      StepStageTitle();
      break;
    default:
      return;
  }
  // The wheel's chosen state may have moved scene 17 on to 18: the draw that follows is 18's.
  FrontEndView.scene = SceneId;
}
