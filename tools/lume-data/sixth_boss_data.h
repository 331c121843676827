// The final boss of the data set, written against its form scripts: forms 0
// to 3 (templates 7, 8, 10 and 11 of stage 6) and the small copy a spawning
// pillar leaves (template 9).
//
// Form 0 walks in and fires (phase 1), charges across the screen pass after
// pass (2), stops near the heroine (5), strikes quadrant pillars (3) and,
// after a counter, pillars at her (6). Form 1 takes a station, opens its
// named attack (1), strikes hexagons (2), charges (3) and goes back (4).
// Form 2 cloaks in phase 1, charges unseen (2), goes back (3) and strikes a
// cross at the heroine (4); after a counter, lines (6). Form 3 arrives (0),
// opens its named attack with lances and bullets that burst into feathers
// (1), charges (2), throws lance volleys (3 and 6), summons black holes (4)
// and strikes rings of pillars (5). Slot 8 of a phase is the clock of its
// strikes and volleys. The durabilities leave each form beatable within its
// time limit.
#pragma once

#include "enemy/enemy_record.h"

// Form `form` (0..3) of the final boss at `difficulty` (1 Page .. 4 King).
Enemy SixthBossForm(int form, int difficulty);

// The small copy of the final boss.
Enemy SixthBossCopy(int difficulty);
