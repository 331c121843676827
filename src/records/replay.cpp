// Recording and playing the frames, writing and reading the file, starting
// and ending a playback.
#include "records/replay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/log.h"
#include "app/scene.h"
#include "app/transition.h"
#include "assets/loader_threads.h"
#include "assets/release.h"
#include "assets/texture_sets.h"
#include "editor/edit_state.h"
#include "input/input_records.h"
#include "platform/message_box.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "records/record_time.h"
#include "save/environment_file.h"
#include "save/file_io.h"
#include "save/saved_values.h"
#include "stage/play_rules.h"
#include "stage/stage_setup.h"
#include "stage/stage_state.h"

Replay GameReplay;

namespace {
constexpr int kArcanaAllowedCard = 11;
constexpr int kMaxNameSuffix = 999;
constexpr const char* kUnreadableMessage = "リプレイファイルが存在していません。選択画面に戻ります";

// A name as the file must hold it: three letters A..Z and a NUL.
void LettersOnly(char (&name)[4]) {
  // The reader refuses a name that is not three capitals, so any other character is moved to the
  // nearer end: a NUL becomes A, a lowercase letter Z.
  for (int i = 0; i < 3; ++i) name[i] = static_cast<char>(std::clamp<int>(name[i], 'A', 'Z'));
  name[3] = '\0';
}

// The first free name of a save at `date`: a second save within the same
// second must not replace the first.
std::string FreeReplayPath(const char* name, int64_t date) {
  std::error_code error;
  std::string path = ReplayFileName(name, date, "");
  // The plain name is tried first, then "_2", "_3" and so on. The overload with an error code does
  // not throw; a failed check reads as "does not exist" and ends the search.
  for (int n = 2; n <= kMaxNameSuffix && std::filesystem::exists(path, error); ++n) {
    path = ReplayFileName(name, date, "_" + std::to_string(n));
  }
  return path;
}
}  // namespace

std::string ReplayFileName(const char* name, int64_t date, const std::string& suffix) {
  const RecordDate d = LocalRecordDate(date);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
  // At most three characters of `name` are read, so it need not end in a NUL. The stamp's fields
  // are zero-padded to fixed widths, so files under one name sort by their time of saving.
  return std::string("./Replay/") + std::string(name, strnlen(name, 3)) + stamp + suffix + ".rpy";
}

void Replay::RecordFrame() {
  // The cap is tested before either byte is added, so a frame is kept whole or not at all.
  // `tooLong_` then stays set until RestartRecording.
  if (FrameCount() >= kReplayMaxFrames) {
    tooLong_ = true;
    return;
  }
  const ButtonFlags& b = ButtonRecord;
  const DirectionFlags& d = DirectionRecord;
  // Each flag as 0 or 1, so a stray value cannot spill into another bit.
  auto bit = [](int flag, int shift) { return (flag != 0 ? 1 : 0) << shift; };
  // The bit positions are part of the file format and must match those in PlayFrame, or saved
  // replays would press other keys. Shot with slow gives 1 + 64 = 65.
  frames_.push_back(static_cast<uint8_t>(bit(b.shot, 0) | bit(b.leftShot, 1) | bit(b.cross, 2) | bit(b.arsMagna, 3) |
                                         bit(b.turn, 4) | bit(b.leftTurn, 5) | bit(b.slow, 6)));
  frames_.push_back(static_cast<uint8_t>(bit(d.down, 0) | bit(d.up, 1) | bit(d.right, 2) | bit(d.left, 3)));
}

void Replay::PlayFrame() {
  // The position counts bytes and both bytes of a frame must be there. Past the end the flags are
  // left as they are.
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

int Replay::WriteFile() {
  // The list would never show it.
  if (tooLong_) return 0;
  // The header is filled from the game's state at the time of saving, not from when the run began;
  // the name is the one entered in the dialog.
  header.date = RecordTimeNow();
  header.difficulty = Difficulty;
  header.character = ThePlayer.heroine;
  header.mode = ThePlayer.cardPosition;
  header.stage = StageNumber;
  // The letters are put right before the header is copied, so the file's contents and its name on
  // disk agree.
  LettersOnly(header.name);
  ReplayFileContents contents;
  contents.header = header;
  // This is the live global; the member `controlType` holds what was last read from a file.
  contents.controlType = ControlType;
  contents.scoreLow = ThePlayer.score.low;
  contents.scoreHigh = ThePlayer.score.high;
  contents.seed = seed;
  contents.hasRunBlock = hasRunBlock;
  contents.run = run;
  contents.frames = frames_;
  const std::string target = FreeReplayPath(header.name, header.date);
  if (!SaveFileAtomically(target, EncodeReplayFile(contents))) return 0;
  // `path` changes after a successful write, so a failed save leaves it naming the earlier file.
  path = target;
  return 1;
}

void Replay::ReadFile() {
  // The old frames and `readOk` are dropped before anything can fail. A failed read thus leaves
  // nothing to play, though the header and the other members keep their former values.
  frames_.clear();
  nextFrame_ = 0;
  readOk = 0;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, kReplayMaxFileBytes)) {
    LogWarning("replay %s cannot be read", path.c_str());
    return;
  }
  // Parsing goes into a local, and the members are set once the whole file has been accepted.
  ReplayFileContents contents;
  const ReplayReadError error = ParseReplayFile(bytes.data(), bytes.size(), &contents);
  if (error != ReplayReadError::kNone) {
    LogWarning("replay %s refused: %s", path.c_str(), ReplayReadErrorText(error));
    return;
  }
  header = contents.header;
  controlType = contents.controlType;
  scoreLow = contents.scoreLow;
  scoreHigh = contents.scoreHigh;
  seed = contents.seed;
  hasRunBlock = contents.hasRunBlock;
  // A file without a run block gets an empty one, so no stage checksum of an earlier run stays
  // behind.
  run = contents.hasRunBlock ? contents.run : ReplayRunBlock{};
  frames_ = std::move(contents.frames);
  readOk = 1;
}

void Replay::KeepPlayerSettings() {
  // The flag keeps a second call from storing a replay's values as the player's. The run settings
  // have a flag of their own because a file without a run block does not replace them.
  if (keptSettings == 0) {
    keptHighestStage = HighestStage;
    keptControlType = ControlType;
    keptHiScoreLow = HiScoreLow;
    keptHiScoreHigh = HiScoreHigh;
    keptSettings = 1;
  }
  if (hasRunBlock && keptRunSettings == 0) {
    keptEffectLevel = EffectLevel;
    std::copy(std::begin(HeroParameterTable), std::end(HeroParameterTable), keptHeroTable);
    keptRunSettings = 1;
  }
}

void Replay::StartPlayback() {
  if (SceneCursor < 0 || SceneCursor >= headerCount || SceneCursor >= static_cast<int>(headers.size())) return;
  path = headers[static_cast<size_t>(SceneCursor)].path;
  ReadFile();
  if (readOk == 0) {
    platform::ShowMessageBox(kUnreadableMessage, "error");
    return;
  }
  // This has to follow ReadFile, since `hasRunBlock` decides what is kept, and precede the
  // assignments below, which overwrite the player's values.
  KeepPlayerSettings();
  arcanaAllowed = ReplayArcanaAllowed != 0 && ArcanaCardComplete(kArcanaAllowedCard) ? 1 : 0;
  ControlType = controlType;
  Difficulty = header.difficulty;
  ThePlayer.heroine = header.character;
  ThePlayer.cardPosition = header.mode;
  if (hasRunBlock) {
    EffectLevel = run.effectLevel;
    std::copy(std::begin(run.heroTable), std::end(run.heroTable), HeroParameterTable);
  }
  // Files without a recorded revision were played by the first rules.
  PlayRulesRevision = hasRunBlock && header.version >= 2 ? run.playRules : 0;
  // A practice choice left on would start the run at the boss.
  StartAtBoss = 0;
  StageDataMismatch = 0;
  std::fill(std::begin(pulseColour), std::end(pulseColour), 1.0f);
  pulseStep = 1;
  // In edit mode play begins directly in the stage already chosen. Otherwise the textures and
  // sounds are released and the run starts from stage 1's title.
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
  // The way back to the list follows the player's own effect level.
  RestorePlayerSettings();
  if (EffectLevel == 3) {
    ChangeScene(kSceneReplaySelect, 0, 1);
  } else {
    TransitionTo(SceneId, kSceneReplaySelect, 0, 1, 0);
  }
  arcanaAllowed = 0;
  RestartRecording();
  // The window returns to the top of the list, rows 1 to 11.
  listFirst = 1;
  listLast = kReplayListRows;
}

void Replay::RestartRecording() {
  DialogState = 0;
  LetterChoice = 0;
  // Four bytes are copied, the three letters and the closing NUL.
  std::memcpy(header.name, "AAA", 4);
  frames_.clear();
  nextFrame_ = 0;
  tooLong_ = false;
  ReplayUnsaved = 1;
  hasRunBlock = false;
  run = ReplayRunBlock{};
  StageDataMismatch = 0;
}

void Replay::RestorePlayerSettings() {
  if (keptSettings != 0) {
    HighestStage = keptHighestStage;
    ControlType = keptControlType;
    HiScoreLow = keptHiScoreLow;
    HiScoreHigh = keptHiScoreHigh;
    keptSettings = 0;
  }
  if (keptRunSettings != 0) {
    EffectLevel = keptEffectLevel;
    std::copy(std::begin(keptHeroTable), std::end(keptHeroTable), HeroParameterTable);
    keptRunSettings = 0;
  }
  // The revision has no kept copy: outside a playback the current rules apply, so it is set even
  // when no settings were kept.
  PlayRulesRevision = kPlayRulesCurrent;
}

void Replay::NoteRunSettings() {
  // During a playback `run` is the file's block, and its checksums are still needed by
  // NoteStageData.
  if (ReplayPlaying != 0) return;
  hasRunBlock = true;
  run = ReplayRunBlock{};
  run.effectLevel = EffectLevel;
  std::copy(std::begin(HeroParameterTable), std::end(HeroParameterTable), run.heroTable);
  run.playRules = PlayRulesRevision;
}

void Replay::NoteStageData(int stage, uint32_t enemyChecksum, uint32_t stageDigest) {
  // Stages count from 1 and the checksums from 0, so this range also guards the index below.
  if (stage < 1 || stage > kReplayStages) return;
  // A version-1 file holds the enemy table's checksum alone.
  const uint32_t checksum = ReplayPlaying != 0 && header.version == 1 ? enemyChecksum : stageDigest;
  // 0 marks a stage not played, so a checksum of 0 is kept as 1.
  const uint32_t kept = checksum != 0 ? checksum : 1u;
  uint32_t& recorded = run.stageChecksums[stage - 1];
  if (ReplayPlaying == 0) {
    if (hasRunBlock) recorded = kept;
    return;
  }
  // Both sides had 0 turned into 1, so equal data still compares equal. A recorded 0 means the run
  // did not reach that stage and there is nothing to compare. The flag is not cleared here, so one
  // differing stage is remembered until a playback or recording starts.
  if (hasRunBlock && recorded != 0 && recorded != kept) StageDataMismatch = 1;
}
