// "./system/stage.bin" of the data set: for each stage the near, middle and far
// tile tables (the picture group of every layout row), each value within the
// groups that stage's layer has, with the special groups (the tiles that stop
// the scrolling, the stage-2 hand-over, the stage-6 turns) placed late enough
// for a stage to play through its scenery first.
#pragma once

#include <cstdint>
#include <vector>

#include "data_set.h"

// The whole file, in the layout of save/stage_tables.h.
std::vector<uint8_t> MakeStageTablesFile();

// Adds the file to the disk files of `builder`.
void AddStageTables(DataSetBuilder& builder);
