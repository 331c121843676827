/*
 * Defines the shared input records, zeroed until something writes them.
 */
#include "input/input_records.h"

ButtonFlags ButtonRecord = {};
DirectionFlags DirectionRecord = {};
ButtonFlags PreviousButtonRecord = {};
