// The enemy spawner: the stage's enemy records become enemy tasks at the
// stage frames they name, a warning (circle or warp) shows each enemy's place
// shortly before it enters, and the bosses are built from the template
// records at the end of the table. Stages 1 and 2 share one spawner; stage 4
// adds mirrored twins from the record pool, stage 5 the centipedes and the
// water, stage 3 in the boss battle the enemies its boss placed in the pool.
#pragma once

class Enemy;

// Once per play update of scenes 3 and 5, after StageFrame was taken and
// before the gameplay frame; nothing while ClockStep is 0.
void SpawnStageEnemies();

// Where the stage-6 warning circle of a record that spawns at `spawnFrame`
// starts: the record's start point plus 114 frames of the middle
// background's scroll vector, split at the timeline's vector changes.
void StageSixWarningPoint(const Enemy& record, float& x, float& y);

// The stage-4 mirror of a twin record (kind 1 in x, 2 in y, 3 through the centre).
void MirrorTwinRecord(Enemy& twin, int kind);
