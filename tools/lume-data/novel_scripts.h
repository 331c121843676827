// The stand-in novel scripts: all 69 conversations of a story run, in the
// game's script format (Shift-JIS as code page 932, CR LF line ends), written
// into the pack folder "novel". The texts are our own; the first page of each
// script says which scene it is, every speaker is of its stage's cast with a
// pose it has, and between them the scripts use every page mode, window
// style, stand motion, ruby and comment lines and the story music cues.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data_set.h"

struct NovelScriptFile {
  std::string name;  // "Novel_Lapis_Stage3.txt"
  int stage = 0;     // the stage whose cast and pictures it shows (7 the ending)
  bool overField = false;  // shown over the stage's field (the boss talks)
  std::vector<uint8_t> bytes;
};

// Every script; false with a reason when a text will not convert to CP932 or
// does not fit its line.
bool MakeNovelScripts(std::vector<NovelScriptFile>& out, std::string& error);

// Adds every script to the pack root "data", folder "novel".
bool AddNovelScripts(DataSetBuilder& builder, std::string& error);
