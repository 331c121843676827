// What stage play and the editor share: the enemies the editor has placed
// (the tasks of EnemyTypeAList .. EnemyTypeFList on records of
// EditEnemyPool), walked in spawn order; the conversion of an edit record
// from editor units to game units, which the test play and the stage file
// export both use; and the editor's heroine parameters, unpacked into editor
// units at world creation and packed back for a test play.
#pragma once

#include <cstdint>

#include "player/hero_parameters.h"
#include "stage/task_lists.h"

class Enemy;
class EnemyTask;

// The six lists of the placed enemies in their order of precedence, A first.
struct PlacedEnemyLists {
  TaskList* list[6] = {EnemyTypeAList, EnemyTypeBList, EnemyTypeCList, EnemyTypeDList, EnemyTypeEList, EnemyTypeFList};
};
// Deletes every placed enemy's task (their records stay as they are).
void ClearPlacedEnemies();

// The colour of an edit record's colour index 0..6 (white, red, green, blue,
// yellow, cyan, magenta); any other value is taken as ARGB already.
int32_t EditColourToArgb(int32_t colour);

// Converts `record` from editor units to game units: sizes, stop distances
// and angle steps / 10, speeds / 100, accelerations and gravity / 1000, the
// colour indexes to ARGB, and a curve or zigzag's angle to tenths of a degree
// within 0..3599. Every other field stays.
void ConvertEditRecord(Enemy& record);

// The six enemy lists merged by spawn frame, an equal frame going to the
// earlier list (A before B ...), each list in its chain order: calls `visit`
// with each task in that order until it returns false. The order of the
// spawn list, of the register file, of the export and of a test play.
void VisitPlacedEnemies(bool (*visit)(EnemyTask* task, void* context), void* context);
// The tasks of the six lists.
int PlacedEnemyCount();
// Makes the task of `record`'s type (0..5 EnemyTypeA..F, angle offset 0) and
// moves it in front of the first task of its list with a greater spawn frame,
// so each list stays in spawn order. Null, changing no list, when the type
// has no class or its list is full.
EnemyTask* MakePlacedEnemy(Enemy* record);

// EditHeroParameters from `values` (63 values of HeroParameterTable's
// layout), the scaled rows multiplied into editor units.
void UnpackHeroParameters(const HeroParameterValue* values);
// EditHeroParameters back into HeroParameterTable in game units.
void PackHeroParameters();
