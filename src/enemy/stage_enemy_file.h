// The stage enemy file read from the pack during the loading transition: the
// file opened once per stage load, then one record a call.
#pragma once

// Set by LoadNextStageEnemy once the last record of the opened file is in.
extern int StageEnemyLoaded;

// Reads "stage%d_%s.txt" of the pack folder "enemydata" into memory and puts
// the record cursor at 0.
void OpenStageEnemyPack();

// Takes the next record of the opened file; after the last one sets
// StageEnemyLoaded. Does nothing once every record has been read.
void LoadNextStageEnemy();
