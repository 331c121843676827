#include "stage_tables_file.h"

#include <initializer_list>

#include "save/stage_tables.h"

namespace {
// Rows from `from` on get `values` over and over.
void Cycle(uint8_t* table, int from, std::initializer_list<uint8_t> values) {
  int k = 0;
  for (int row = from; row < kTileTableSize; ++row) table[row] = values.begin()[k++ % values.size()];
}

// Rows from `from` on all get `value`.
void FillFrom(uint8_t* table, int from, uint8_t value) {
  for (int row = from; row < kTileTableSize; ++row) table[row] = value;
}

struct StageBlock {
  uint8_t near[kTileTableSize];
  uint8_t middle[kTileTableSize];
  uint8_t far[kTileTableSize];
};

void Stage1(StageBlock& b) {
  FillFrom(b.far, 0, 1);
  // Group 5 is the tile that stops the scrolling: reached after about 14 rows (9000 frames).
  Cycle(b.middle, 0, {1, 2, 3, 4});
  FillFrom(b.middle, 14, 5);
  Cycle(b.near, 0, {1, 2, 3});
}

void Stage2(StageBlock& b) {
  // The far layer ends at frame 9000; the far tiles the middle layer hands over
  // at its terminal group 7 continue with group 2.
  FillFrom(b.far, 0, 1);
  FillFrom(b.far, 44, 2);
  Cycle(b.middle, 0, {1, 2, 3, 4, 5, 6});
  FillFrom(b.middle, 44, 7);
  FillFrom(b.near, 0, 1);
}

void Stage3(StageBlock& b) {
  Cycle(b.far, 0, {1, 2, 3});
  FillFrom(b.middle, 0, 1);  // one floating island
  // Group 5 ends the near layer and stops every layer.
  Cycle(b.near, 0, {1, 2, 3, 4});
  FillFrom(b.near, 14, 5);
}

void Stage4(StageBlock& b) {
  Cycle(b.far, 0, {1, 2, 3, 4});
  Cycle(b.middle, 0, {1, 2, 3, 4, 5});
  FillFrom(b.middle, 8, 6);  // terminal
  FillFrom(b.near, 0, 1);
}

void Stage5(StageBlock& b) {
  // Stacked layers: rows advance by two. Middle groups above 6 are the glows
  // drawn under groups 1..6 (group + 5), so the table itself stays within 1..6.
  Cycle(b.far, 0, {1, 2, 3});
  Cycle(b.middle, 0, {1, 2, 3, 4, 5, 6});
  Cycle(b.near, 0, {1, 2, 3, 4});
}

void Stage6(StageBlock& b) {
  // Far groups 1 and 2 never leave; the rest of the layer never comes.
  b.far[0] = 1;
  b.far[1] = 2;
  Cycle(b.far, 2, {3, 4});
  // The middle layer follows a path: groups 3, 5 and 4/6 turn it down, up and
  // right. Its three chains each advance by three rows, one row about every
  // 672 frames of scrolling, so the turns come near the scroll events of the
  // stage timeline (down at 2025, right at 3529, up at 8572, right at 12092).
  // Everything else takes groups that turn nothing.
  Cycle(b.middle, 0, {1, 2, 7, 8, 9, 10, 11});
  b.middle[5] = 3;
  b.middle[7] = 4;
  b.middle[11] = 5;
  b.middle[16] = 6;
  b.middle[20] = 12;
  b.middle[24] = 13;
  FillFrom(b.near, 0, 1);
}

void Ending(StageBlock& b) {
  FillFrom(b.far, 0, 1);
  FillFrom(b.middle, 0, 1);
  FillFrom(b.near, 0, 1);
}
}  // namespace

std::vector<uint8_t> MakeStageTablesFile() {
  void (*const stages[kStageTableStages])(StageBlock&) = {Stage1, Stage2, Stage3, Stage4, Stage5, Stage6, Ending};
  std::vector<uint8_t> bytes;
  bytes.reserve(kStageFileSize);
  for (auto fill : stages) {
    StageBlock block{};
    fill(block);
    bytes.insert(bytes.end(), block.near, block.near + kTileTableSize);
    bytes.insert(bytes.end(), block.middle, block.middle + kTileTableSize);
    bytes.insert(bytes.end(), block.far, block.far + kTileTableSize);
  }
  return bytes;
}

void AddStageTables(DataSetBuilder& builder) { builder.AddDiskFile("system/stage.bin", MakeStageTablesFile()); }
