// The boss forms of the data set written against the Boss's script: the
// stage-1 boss's forms 0 to 2 (templates 5 to 7) and the stage-6 mid-boss
// (template 5). Each form runs the record's phases as the Boss uses them:
// 5 the entrance (form 0) or the walk to its named attack, 0 a base pattern
// of emitters with a finite number of shots, 4 the pause before a choice, 1
// and 2 the rushes (one weaving, one that backs off first: a negative speed),
// 3 the sword stand with its blade in slot 8, 6 the walk after a counter; the
// last form's phase-1 slots are the volley its pillar strikes fire. The
// durabilities leave each form beatable within its time limit.
#pragma once

#include "enemy/enemy_record.h"

// Form `form` (0..2) of the stage-1 boss at `difficulty` (1 Page .. 4 King),
// spawning at `spawnFrame`. Values in game units.
Enemy FirstBossForm(int form, int difficulty, int spawnFrame);

// The stage-6 mid-boss (a Boss of form 2), spawning at `spawnFrame`.
Enemy MidBossForm(int difficulty, int spawnFrame);

// Form `form` (0..3) of the stage-5 boss (templates 5 to 8), written against
// its form scripts: form 0 enters, holds, walks to a side and fires its
// volley with the bits of template 2; forms 1 to 3 move in immune and open
// their named attack at once: corner rushes with the eclipse, missile
// barrages (slot 8) between swings, laser patterns (slots 8 and 9) from
// stations and the border chain in the counter phase. Every phase that the
// scripts time is at least 112 frames long.
Enemy FifthBossForm(int form, int difficulty, int spawnFrame);
