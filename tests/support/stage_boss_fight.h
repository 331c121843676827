// The scripted heroine of boss fights (support/boss_fight.h) against the
// bosses of stages 2 and 3: level with the first boss of the stage's list at
// a shooting distance, facing it and shooting all the time; while the
// third boss is away she waits level with the station it comes back at.
#pragma once

class ScriptedKeys;

// The keys of one frame of the fight against the stage's boss.
void StageBossFightKeys(ScriptedKeys& keys);
