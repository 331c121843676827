#include "editor/edit_state.h"

int EditMode = 0;

int EditRecordIndex = 0;
int8_t EditPage = 0;
int EditPhaseIndex = 0;
int EditSlotIndex = 0;
int EditMoveIndex = 0;
int EditLinkCount = 0;
int16_t EditClearFirst = 0;
int8_t EditClearCount = 0;
int EditListScroll = 0;
int EditListFocus = 0;
