/*
 * Holds the storage and starting values of the editor's globals, which other code reaches through
 * extern declarations. ResetEditCopySettings repeats the starting values of the copy series by
 * hand, so a changed default must be changed in both places.
 */
#include "editor/edit_state.h"

#ifndef LUME_EDIT_MODE
// Without a definition from the build, EditModeAtStart begins as 0.
#define LUME_EDIT_MODE 0
#endif

int EditMode = 0;
int EditModeAtStart = LUME_EDIT_MODE;

int EditRecordIndex = 0;
int8_t EditPage = 0;
int EditPhaseIndex = 0;
int EditSlotIndex = 0;
int EditMoveIndex = 0;
int EditLinkCount = 0;
int8_t EditSortKey = 0;

int EditCopyFirst = 0;
int EditCopyCount = 1;
int EditCopyFrameStep = 0;
float EditCopyXStep = 0.0f;
float EditCopyYStep = 0.0f;
float EditCopySpeedStep = 0.0f;
float EditCopyAccelStep = 0.0f;

int16_t EditClearFirst = 0;
int8_t EditClearCount = 0;
int16_t EditPlaceFirst = 0;
int16_t EditPlaceCount = 0;
int EditFrameShift = 0;
// The positions are counted from 1: position 0 would name no tile.
int NearTileIndex = 1;
int MiddleTileIndex = 1;
int FarTileIndex = 1;
int EditSpawnRow = 0;
int EditListScroll = 0;
int EditListFocus = 0;

HeroParameterValue EditHeroParameters[kHeroParameterCount] = {};

void ResetEditCopySettings() {
  EditCopyFirst = 0;
  EditCopyCount = 1;
  EditCopyFrameStep = 0;
  EditCopyXStep = 0.0f;
  EditCopyYStep = 0.0f;
  EditCopySpeedStep = 0.0f;
  EditCopyAccelStep = 0.0f;
}
