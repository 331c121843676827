#include "app/world.h"

#include <cstring>

#include "input/pad_map.h"
#include "math/angle_tables.h"
#include "records/minor_arcana.h"
#include "save/saved_values.h"
#include "save/stage_tables.h"
#include "save/system_file.h"

bool CreateWorld() {
  std::memcpy(PadButtonMap.edit, SaveData.savedEditPadMap, 16);
  std::memcpy(PadButtonMap.game, SaveData.savedGamePadMap, 16);
  BgmVolume = SaveData.savedBgmVolume;
  EffectVolume = SaveData.savedEffectVolume;
  VoiceVolume = SaveData.savedVoiceVolume;
  ControlType = SaveData.savedControlType;
  HiScoreLow = SaveData.savedHiScoreLow;
  HiScoreHigh = SaveData.savedHiScoreHigh;
  LoadMinorArcanaData();
  BuildAngleTables();
  std::memset(NearTileTable, 1, sizeof NearTileTable);
  std::memset(MiddleTileTable, 1, sizeof MiddleTileTable);
  std::memset(FarTileTable, 1, sizeof FarTileTable);
  return true;
}
