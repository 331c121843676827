// The data set's stage enemy files "stage%d_%s.txt", stages 1 to 6 and the
// four difficulties, written through the game's own writer. Each stage runs
// waves up to its boss hand-over that between them use every ordinary enemy
// class of the stage, every movement kind and target mode, every spread kind,
// bursts, volleys with rotation, splits, changes, gravity, wraps, bounces and
// spin, then the templates the children, the special enemies and the bosses
// read at their fixed places.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data_set.h"
#include "enemy/enemy_record.h"

// The records of one stage file in file order: the enemies by spawn frame,
// then the templates. Values in game units.
std::vector<Enemy> MakeStageEnemyRecords(int stage, int difficulty);

// The file image of MakeStageEnemyRecords.
std::vector<uint8_t> MakeStageEnemyFile(int stage, int difficulty);

// Adds the 24 files to the pack root "data", folder "enemydata", and as
// "data/enemydata/..." on disk. When the folder form of the packs is written
// its "data/enemydata" already is that disk copy, so `folderFormWritten`
// leaves the disk files out.
bool AddEnemyData(DataSetBuilder& builder, std::string& error, bool folderFormWritten = false);
