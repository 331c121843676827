/*
 * Drives the game's global stage state through one run after another. Starting a run clears what
 * the last one left, writes and loads a stage file in the temporary folder, sets the seeds, then
 * changes the scene and sets the stage up. After that each frame is one scene update fed from the
 * scripted keys. As the state is global, only one runner can be in use at a time.
 */
#include "support/stage_runner.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/update.h"
#include "app/world.h"
#include "enemy/stage_enemy_file.h"
#include "input/input_records.h"
#include "input/key_maps.h"
#include "math/random.h"
#include "overlay/overlay_state.h"
#include "platform/exit.h"
#include "platform/window.h"
#include "records/replay.h"
#include "save/environment_file.h"
#include "player/hero_parameters.h"
#include "save/file_io.h"
#include "stage/stage_setup.h"
#include "stage/stage_state.h"
#include "stage/state_hash.h"
#include "story/letter.h"
#include "support/game_folder.h"
#include "support/headless_game.h"

void MakeStageWorld() {
  static bool made = false;
  if (made) return;
  // As a first start with no system file: the built-in heroine parameters.
  SetDefaultHeroParameters();
  // `made` takes the result, so a failed creation is tried again at the next call.
  made = CreateWorld();
}

const char* TaskListName(const TaskList* list) {
  if (list == nullptr) return "null";
  for (const TaskListSpec& spec : kWorldTaskLists) {
    if (*spec.list == list) return spec.name;
  }
  for (const TaskListSpec& spec : kHeroineTaskLists) {
    if (*spec.list == list) return spec.name;
  }
  return "unknown";
}

void InstallStageTable(const std::vector<Enemy>& table) {
  delete[] StageEnemyTable;
  StageEnemyCount = static_cast<int>(table.size());
  StageEnemyTableCapacity = StageEnemyCount;
  // At least one record is allocated, so the table pointer is valid even for an empty table.
  StageEnemyTable = new Enemy[table.size() > 0 ? table.size() : 1];
  // The templates are the table's tail: of 25 records with 10 templates, the first 15 are marked
  // in use.
  const int enemies = StageEnemyCount - StageTemplateCount(StageNumber);
  for (int i = 0; i < StageEnemyCount; ++i) {
    Enemy::Assign(&StageEnemyTable[i], &table[static_cast<size_t>(i)]);
    if (i < enemies) StageEnemyTable[i].inUse = 1;
  }
}

void ScriptedKeys::ReleaseAll() { std::memset(keys_, 0, sizeof keys_); }

bool ScriptedKeys::Read(uint8_t keys[platform::input::kKeyCount], platform::input::PadState& /*pad*/) {
  std::memcpy(keys, keys_, sizeof keys_);
  return false;
}

Enemy MakeEnemyRecord(int type, int spawnFrame, float x, float y) {
  Enemy record;
  record.Reset();
  record.type = static_cast<int8_t>(type);
  record.spawnFrame = spawnFrame;
  record.startX = x;
  record.startY = y;
  record.size = 1.0f;
  record.durability = 1.0f;
  record.inUse = 0;
  return record;
}

std::vector<Enemy> MakeStageTable(int stage, std::vector<Enemy> enemies, std::vector<Enemy> templates) {
  std::stable_sort(enemies.begin(), enemies.end(),
                   [](const Enemy& a, const Enemy& b) { return a.spawnFrame < b.spawnFrame; });
  const size_t templateCount = static_cast<size_t>(StageTemplateCount(stage));
  // The first resize only adds plain records and the second only cuts. Where 10 are needed, 3
  // given templates gain 7 plain ones, and 12 given lose their last 2.
  templates.resize(std::max(templates.size(), templateCount), MakeEnemyRecord(0, 1, 320.0f, 240.0f));
  templates.resize(templateCount);
  enemies.insert(enemies.end(), templates.begin(), templates.end());
  return enemies;
}

StageRunner::StageRunner() {
  InstallExitTrap();
  folder_ = std::make_unique<TempGameFolder>(false);
  platform::SetForegroundOverride(1);
  platform::input::SetScriptedSource(&keys_);
  MakeStageWorld();
}

StageRunner::~StageRunner() {
  // The input layer was given a pointer to `keys_`, a member of this object, so it must let go of
  // it before the object is gone.
  platform::input::SetScriptedSource(nullptr);
  platform::SetForegroundOverride(-1);
  platform::SetExitHandler(nullptr);
}

void StageRunner::Start(const StageRunSpec& spec, const std::vector<Enemy>& table) {
  Begin(spec, EncodeStageEnemyFile(table.data(), static_cast<int>(table.size())));
}

void StageRunner::Start(const StageRunSpec& spec) {
  std::vector<uint8_t> bytes;
  const std::string name = StageEnemyFileName(spec.stage, spec.difficulty);
  // Read from the built game's data; Prepare then writes these bytes into the test's own folder,
  // and the run loads that copy.
  ReadWholeFile(BuiltGameFolder() + "/data/enemydata/" + name, bytes, 64u << 20);
  Begin(spec, bytes);
}

void StageRunner::Begin(const StageRunSpec& spec, const std::vector<uint8_t>& stageFile) {
  Prepare(spec, stageFile);
  // Held over both the scene change and the set-up, so nobody else taking the lock finds the play
  // scene without its stage.
  platform::LockGuard guard(FrameLock);
  ChangeScene(kSceneStagePlay, 0, 1);
  SetupStage();
}

bool StageRunner::StartPlayback(const StageRunSpec& spec, const std::vector<Enemy>& table, const std::string& path) {
  Prepare(spec, EncodeStageEnemyFile(table.data(), static_cast<int>(table.size())));
  // As the replay select lists the files and plays the row chosen.
  GameReplay.ListFiles();
  int row = -1;
  for (int i = 0; i < GameReplay.headerCount; ++i) {
    // The paths are compared as plain text, so `path` must be spelt as the listing spells it;
    // another spelling of the same file is not found.
    if (GameReplay.headers[static_cast<size_t>(i)].path == path) row = i;
  }
  if (row < 0) return false;
  SceneCursor = row;
  GameReplay.StartPlayback();
  // On either false return the last run is already cleared but no stage is set up, so no frame
  // should be run.
  if (GameReplay.readOk == 0) return false;
  // Straight into the stage's play, as its title and loading would leave it.
  StageNumber = spec.stage;
  platform::LockGuard guard(FrameLock);
  ChangeScene(kSceneStagePlay, 0, 1);
  SetupStage();
  return true;
}

void StageRunner::Prepare(const StageRunSpec& spec, const std::vector<uint8_t>& stageFile) {
  // Leave the last run as play leaves it before a new one.
  RunInProgress = 0;
  // The replay is reset field by field: its frame store keeps its capacity.
  GameReplay.ReplayPlaying = 0;
  // The settings a playback replaced are put back before those of `spec` are assigned below; in
  // the other order they could overwrite the new run's.
  GameReplay.RestorePlayerSettings();
  GameReplay.RestartRecording();
  ResetStage();

  StageNumber = spec.stage;
  Difficulty = spec.difficulty;
  ThePlayer.heroine = spec.heroine;
  ThePlayer.cardPosition = spec.cardPosition;
  EffectLevel = spec.effectLevel;
  VoiceOff = 1;
  SoundEffectsOff = 1;
  BgmOff = 1;
  StartAtBoss = spec.startAtBoss ? 1 : 0;
  PracticeMode = spec.practice ? 1 : 0;
  NovelScenesOff = spec.novelScenesOff ? 1 : 0;
  ContinuesAllowed = 5;
  ConversationActive = 0;
  WarpStep = 0;
  WarpFrame = 0;
  WhiteFlashActive = 0;
  WhiteFlashFrame = 0;
  ShotHeldAtPause = 0;
  KeyRepeatDelay = 0;
  ThePlayer.spiritGuardFrames = 0;
  ThePlayer.spiritCount = 0;
  ButtonRecord = ButtonFlags{};
  PreviousButtonRecord = ButtonFlags{};
  DirectionRecord = DirectionFlags{};
  keys_.ReleaseAll();

  std::filesystem::create_directories("./data/enemydata");
  SaveFileAtomically("./data/enemydata/" + StageEnemyFileName(spec.stage, spec.difficulty), stageFile.data(),
                     stageFile.size());
  // The load takes no arguments, so it has to come after the stage and difficulty are set and the
  // file is written.
  if (EffectLevel != 3) LoadStageEnemyFile();

  // Seeded after the reset and the load, so nothing drawn there can shift the run's effect
  // sequence.
  EffectRandom.Seed(spec.effectSeed);
  RunSeedOverride = spec.gameSeed;
}

void StageRunner::Advance() {
  platform::LockGuard guard(FrameLock);
  UpdateScene();
}

uint64_t StageRunner::Frame() {
  Advance();
  return StateHash();
}

std::vector<uint64_t> StageRunner::Run(int frames, const std::function<void(int, ScriptedKeys&)>& script) {
  std::vector<uint64_t> hashes;
  hashes.reserve(static_cast<size_t>(frames));
  for (int frame = 0; frame < frames; ++frame) {
    // Keys stay held from one frame to the next until the script releases them, even into a later
    // call of Run. Entry i of the result is the state after frame i.
    if (script) script(frame, keys_);
    hashes.push_back(Frame());
  }
  return hashes;
}
