// The editor switch and the editor's state: which record, page, phase, bullet
// slot and motion component are being edited, the link count, the settings of
// the command column (sort, copy series, clear, place, frame shift, test-play
// start, tile positions), the register screen's list view and the editor's
// working copy of the heroine parameters.
//
// EditMode is cleared at start-up; only a developers' build sets it again
// (EditModeAtStart, the CMake option LUME_EDIT_MODE). Code of every subsystem
// branches on it. The copy settings are reset by every ChangeScene; the other
// values outlive scene changes.
#pragma once

#include <cstdint>

#include "player/hero_parameters.h"

extern int EditMode;
// What start-up sets EditMode to once it has cleared it: 1 in a build made
// with LUME_EDIT_MODE=ON, else 0. Tests set it before starting the game.
extern int EditModeAtStart;

extern int EditRecordIndex;   // 0..219: current record of EditEnemyTable
extern int8_t EditPage;       // 0 enemy, 1 bullets, 2 children
extern int EditPhaseIndex;    // 0..6
extern int EditSlotIndex;     // 0..9: bullet slot of the phase
extern int EditMoveIndex;     // 0..1: motion component
extern int EditLinkCount;     // -199..199: records that follow (or precede) each value edit
extern int8_t EditSortKey;    // 0 spawn frame, 1 type

// The copy series, reset by ChangeScene: first destination, count, and what
// each copy adds to the spawn frame, the start point and every phase's speed
// and acceleration.
extern int EditCopyFirst;
extern int EditCopyCount;
extern int EditCopyFrameStep;
extern float EditCopyXStep;
extern float EditCopyYStep;
extern float EditCopySpeedStep;
extern float EditCopyAccelStep;

extern int16_t EditClearFirst;  // first record of the clear command
extern int8_t EditClearCount;   // records to clear; 100 and up means all 220
extern int16_t EditPlaceFirst;  // first record to place, counted from 1
extern int16_t EditPlaceCount;  // records to place
extern int EditFrameShift;      // frames the spawn-frame shift adds
// Positions (1..256) edited in the near, middle and far tile tables.
extern int NearTileIndex;
extern int MiddleTileIndex;
extern int FarTileIndex;
extern int EditSpawnRow;    // 1-based row of the spawn list the delete entry removes
extern int EditListScroll;  // first row shown by the spawn list
extern int EditListFocus;   // 0 the spawn list, 1 the heroine panel and the menu

// HeroParameterTable in editor units (angles, speeds and sizes x10, the Ars
// Magna recovery x1000), heroine h's value of row r at 3r + h - 1.
extern HeroParameterValue EditHeroParameters[kHeroParameterCount];

// The copy settings as ChangeScene leaves them: every step 0, the first
// destination 0, one copy.
void ResetEditCopySettings();
