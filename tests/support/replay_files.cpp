/*
 * Fills a replay's contents from a test's description, encodes and saves them, and can then have
 * the game's own listing read the file back.
 */
#include "support/replay_files.h"

#include <cstring>

#include "app/scene.h"
#include "player/hero_parameters.h"
#include "records/replay.h"
#include "records/replay_file.h"
#include "save/file_io.h"

std::string WriteTestReplay(const TestReplay& spec) {
  ReplayFileContents c;
  c.header.difficulty = spec.difficulty;
  c.header.date = spec.date;
  // Exactly three bytes are copied, so the name given must have at least three characters; longer
  // ones are cut.
  std::memcpy(c.header.name, spec.name, 3);
  c.header.name[3] = '\0';
  c.header.character = spec.character;
  c.header.mode = spec.mode;
  c.header.stage = spec.stage;
  c.controlType = spec.controlType;
  c.seed = spec.seed;
  c.hasRunBlock = spec.runBlock;
  c.run.effectLevel = spec.effectLevel;
  // The table as play applies it: held to the system file's ranges.
  std::memcpy(c.run.heroTable, HeroParameterTable, sizeof HeroParameterTable);
  SanitiseHeroParameterTable(c.run.heroTable);
  c.run.playRules = spec.playRules;
  // Two zero entries for each frame, so 10 frames take 20.
  c.frames.assign(static_cast<size_t>(spec.frames) * 2, 0);
  const std::string path = ReplayFileName(c.header.name, spec.date, "");
  SaveFileAtomically(path, EncodeReplayFile(c, spec.version));
  return path;
}

void ListOneTestReplay(const TestReplay& spec) {
  WriteTestReplay(spec);
  GameReplay.ListFiles();
  // Row 0 is sure to be this replay only while the folder holds no other.
  SceneCursor = 0;
}
