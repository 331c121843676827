// The editor's world without a window, for tests of its commands, files and
// test play: the object lists of world creation (made once per process), edit
// mode on with fresh edit tables, the record editor's scene, and a private
// game folder with no data set linked in, so that the edit files, the register
// file and the exported stage file are written there and never into the
// build's data set. Message boxes are caught and kept.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "enemy/enemy_record.h"
#include "support/game_folder.h"

class EditWorld {
 public:
  EditWorld();
  ~EditWorld();
  EditWorld(const EditWorld&) = delete;
  EditWorld& operator=(const EditWorld&) = delete;

  TempGameFolder& Folder() { return *folder_; }
  // The messages shown since the last call, oldest first.
  std::vector<std::string> TakeMessages();

 private:
  std::unique_ptr<TempGameFolder> folder_;
};

// The placed enemies' records in the spawn list's order.
std::vector<const Enemy*> PlacedRecords();
// A record of `type` at `spawnFrame`, otherwise the reset defaults.
Enemy EditRecord(int type, int spawnFrame, float x = 0.0f, float y = 0.0f);
