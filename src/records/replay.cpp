// Placeholder until replays exist: frames live in memory, files are counted
// but never read or written, and a playback runs with the settings in effect.
// The player's own settings are kept aside and given back on every way out
// of a playback, so nothing saves a replay's control type as the player's.
#include "records/replay.h"

#include <filesystem>
#include <system_error>

#include "app/scene.h"
#include "app/transition.h"
#include "assets/loader_threads.h"
#include "assets/release.h"
#include "assets/texture_sets.h"
#include "editor/edit_state.h"
#include "input/input_records.h"
#include "save/environment_file.h"
#include "save/saved_values.h"
#include "stage/stage_setup.h"
#include "stage/stage_state.h"

Replay GameReplay;

namespace {
constexpr int kMaxListed = 99;

// The replay files in directory order, at most `limit`.
int CountReplayFiles(int limit) {
  std::error_code error;
  std::filesystem::directory_iterator it("./Replay", error);
  if (error) return 0;
  int count = 0;
  for (const std::filesystem::directory_entry& entry : it) {
    if (count >= limit) break;
    if (entry.path().extension() == ".rpy" && entry.is_regular_file(error)) ++count;
  }
  return count;
}
}  // namespace

int HasReplayFiles() { return CountReplayFiles(1) > 0 ? 1 : 0; }

void Replay::RecordFrame() {
  const ButtonFlags& b = ButtonRecord;
  const DirectionFlags& d = DirectionRecord;
  frames_.push_back(static_cast<uint8_t>(b.shot | b.leftShot << 1 | b.cross << 2 | b.arsMagna << 3 | b.turn << 4 |
                                         b.leftTurn << 5 | b.slow << 6));
  frames_.push_back(static_cast<uint8_t>(d.down | d.up << 1 | d.right << 2 | d.left << 3));
}

void Replay::PlayFrame() {
  if (nextFrame_ + 2 > frames_.size()) return;
  const uint8_t buttons = frames_[nextFrame_];
  const uint8_t directions = frames_[nextFrame_ + 1];
  nextFrame_ += 2;
  ButtonRecord.shot = buttons & 1;
  ButtonRecord.leftShot = buttons >> 1 & 1;
  ButtonRecord.cross = buttons >> 2 & 1;
  ButtonRecord.arsMagna = buttons >> 3 & 1;
  ButtonRecord.turn = buttons >> 4 & 1;
  ButtonRecord.leftTurn = buttons >> 5 & 1;
  ButtonRecord.slow = buttons >> 6 & 1;
  DirectionRecord.down = directions & 1;
  DirectionRecord.up = directions >> 1 & 1;
  DirectionRecord.right = directions >> 2 & 1;
  DirectionRecord.left = directions >> 3 & 1;
}

void Replay::ListFiles() {
  headerCount = CountReplayFiles(kMaxListed);
  ReplayPlaying = 1;
  Name[0] = Name[1] = Name[2] = 'A';
  Name[3] = '\0';
}

void Replay::StartPlayback() {
  if (SceneCursor < 0 || SceneCursor >= headerCount) return;
  if (keptSettings == 0) {
    keptHighestStage = HighestStage;
    keptControlType = ControlType;
    keptHiScoreLow = HiScoreLow;
    keptHiScoreHigh = HiScoreHigh;
    keptSettings = 1;
  }
  arcanaAllowed = 0;
  if (EditMode != 0) {
    NovelScenesOff = 1;
    ChangeScene(kSceneStagePlay, 0, 1);
    SetupStage();
    return;
  }
  ReleaseTextureSlots();
  ReleaseSoundBuffers();
  LoadStageTitleTextures();
  ArcanaLoaded = 0;
  NovelLoaded = 0;
  StgLoaded = 0;
  NovelScenesOff = 1;
  StageNumber = 1;
  PracticeMode = 0;
  ChangeScene(kSceneStageTitle, 0, 1);
}

void Replay::EndPlayback() {
  if (EffectLevel == 3) {
    ChangeScene(kSceneReplaySelect, 0, 1);
  } else {
    TransitionTo(SceneId, kSceneReplaySelect, 0, 1, 0);
  }
  arcanaAllowed = 0;
  frames_.clear();
  nextFrame_ = 0;
  RestorePlayerSettings();
}

void Replay::LeaveSelect() {
  if (EffectLevel == 3) {
    ChangeScene(kSceneTitleMenu, 0, 1);
  } else {
    TransitionTo(kSceneReplaySelect, kSceneTitleMenu, 0, 1, 0);
  }
  headerCount = 0;
  ReplayPlaying = 0;
  RestorePlayerSettings();
}

void Replay::SetDialogState(int state) { DialogState = state; }

int Replay::WriteFile() { return 0; }

void Replay::RestartRecording() {
  DialogState = 0;
  LetterChoice = 0;
  Name[0] = Name[1] = Name[2] = 'A';
  Name[3] = '\0';
  frames_.clear();
  nextFrame_ = 0;
  ReplayUnsaved = 1;
}

void Replay::RestorePlayerSettings() {
  if (keptSettings == 0) return;
  HighestStage = keptHighestStage;
  ControlType = keptControlType;
  HiScoreLow = keptHiScoreLow;
  HiScoreHigh = keptHiScoreHigh;
  keptSettings = 0;
}
