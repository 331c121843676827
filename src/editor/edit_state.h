// The editor switch and the editor's state: which record, page, phase, bullet
// slot and motion component are being edited, the link count, the clear range
// and the register screen's list view. EditMode is cleared at start-up and set
// by nothing; code of every subsystem branches on it. The other values start
// at 0 and outlive scene changes.
#pragma once

#include <cstdint>

extern int EditMode;

extern int EditRecordIndex;   // 0..219: current record of EditEnemyTable
extern int8_t EditPage;       // 0 enemy, 1 bullets, 2 children
extern int EditPhaseIndex;    // 0..6
extern int EditSlotIndex;     // 0..9: bullet slot of the phase
extern int EditMoveIndex;     // 0..1: motion component
extern int EditLinkCount;     // -199..199: records that follow (or precede) each value edit
extern int16_t EditClearFirst;  // first record of the clear command
extern int8_t EditClearCount;   // records to clear; 100 and up means all 220
extern int EditListScroll;    // first row shown by the spawn list
extern int EditListFocus;     // 1: left and right switch the register screen's column
