// Stage play without a window, for tests and benchmarks. It works directly on
// the world (CreateWorld once per process, then ResetStage and SetupStage for
// each run), not on the whole start-up: no window, no device, no sound (music,
// voices and effects are switched off, so no audio device is needed).
//
// A run sets a stage up for a heroine, card position, difficulty and effect
// level with both random seeds given (GameRandom through RunSeedOverride,
// EffectRandom here), from the data set's stage enemy file or a table of the
// test's own, written as the stage enemy file of a temporary game folder and
// read back by the disk load (at effect level 3 stage set-up reads it itself). Each frame is one UpdateScene under
// FrameLock, with the scripted keys read by the same input poll the keyboard
// goes through; Frame() returns the state hash after it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "enemy/enemy_record.h"
#include "platform/input.h"
#include "player/player_record.h"

class TaskList;
class TempGameFolder;

struct StageRunSpec {
  int stage = 1;
  int heroine = kVeskara;
  int cardPosition = kCorrect;
  int difficulty = 1;
  int effectLevel = 0;
  uint32_t gameSeed = 1234;
  uint32_t effectSeed = 5678;
  bool startAtBoss = false;
  bool practice = false;
  bool novelScenesOff = true;
};

// Keys held by DIK code, read by the input poll in place of the keyboard.
class ScriptedKeys : public platform::input::InputSource {
 public:
  void Hold(uint8_t key) { keys_[key] = platform::input::kHeld; }
  void Release(uint8_t key) { keys_[key] = 0; }
  void ReleaseAll();
  bool Read(uint8_t keys[platform::input::kKeyCount], platform::input::PadState& pad) override;

 private:
  uint8_t keys_[platform::input::kKeyCount] = {};
};

// A record in game units: size 1, durability 1, only phase 0, not in use.
Enemy MakeEnemyRecord(int type, int spawnFrame, float x, float y);
// A stage table as the loaders leave it: `enemies` (sorted here by spawn
// frame, equal frames in the order given) and then the stage's 10 or 20
// templates, those given first and plain records after them.
std::vector<Enemy> MakeStageTable(int stage, std::vector<Enemy> enemies, std::vector<Enemy> templates = {});

// The world of stage play (CreateWorld), made once per process.
void MakeStageWorld();
// The name of a global list ("EnemyTypeAList"), "null" for none.
const char* TaskListName(const TaskList* list);
// Puts `table` in StageEnemyTable as the loaders leave it: every record before
// the stage's templates marked in use, the templates as given.
void InstallStageTable(const std::vector<Enemy>& table);

class StageRunner {
 public:
  // Installs the scripted keys and the foreground; the world is made on first use.
  StageRunner();
  ~StageRunner();
  StageRunner(const StageRunner&) = delete;
  StageRunner& operator=(const StageRunner&) = delete;

  // A new run: the last run reset, the stage file written from `table`, the
  // seeds set and the stage set up in scene 3.
  void Start(const StageRunSpec& spec, const std::vector<Enemy>& table);
  // The same with the data set's stage enemy file for the stage and difficulty.
  void Start(const StageRunSpec& spec);
  // The run recorded in the replay file at `path`, played back: the stage
  // file written from `table` as for Start, the file listed and its playback
  // started as the replay select starts it (its seed, settings and play rules
  // taken), then set up straight into the stage of `spec`. False when the
  // file is not listed or not read.
  bool StartPlayback(const StageRunSpec& spec, const std::vector<Enemy>& table, const std::string& path);
  // One frame through UpdateScene; the state hash after it.
  uint64_t Frame();
  // The same frame without the hash.
  void Advance();
  // `frames` frames; before each, `script` (when given) sets the keys for it.
  std::vector<uint64_t> Run(int frames, const std::function<void(int frame, ScriptedKeys& keys)>& script = {});
  ScriptedKeys& Keys() { return keys_; }

 private:
  void Begin(const StageRunSpec& spec, const std::vector<uint8_t>& stageFile);
  // The last run reset, the settings of `spec`, the stage file written and read, the seeds.
  void Prepare(const StageRunSpec& spec, const std::vector<uint8_t>& stageFile);

  std::unique_ptr<TempGameFolder> folder_;
  ScriptedKeys keys_;
};
