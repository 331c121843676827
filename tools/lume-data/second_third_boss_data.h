// The boss forms of stages 2 and 3 in the data set, written against the
// scripts of the SecondBoss and the ThirdBoss.
//
// The second boss (templates 5 to 7): form 0 comes in from the top (phase 0),
// then cycles butterfly volleys whose variant moves on (1), plain butterfly
// volleys (2) and jewel waves (3); form 1 opens its named attack at once (1:
// a centred fan whose variants count along its sides), then jewel waves (2)
// and the rocket punches of slot 8 (3), which change into slot 9's butterfly
// rings; form 2 goes straight to its named attack with the laser jewels (2)
// and alternates it with variant-moving volleys (1). Phase 6 is the stun of
// a returned punch.
//
// The third boss (templates 5 to 7): form 0 warps in phases 0 and 1 (change
// values of 242 frames and more, so it vanishes, shows its decoy time and
// comes back within the phase) and attacks in phase 2, where its arrival is
// taken; forms 1 and 2 go straight to their named attack (3), then warp (1)
// and charge their anchors (2: the record's children, one a visit).
//
// The durabilities leave each form beatable by shots within its time limit.
#pragma once

#include "enemy/enemy_record.h"

// Form `form` (0..2) at `difficulty` (1 Page .. 4 King), the first spawning at `spawnFrame`.
Enemy SecondBossForm(int form, int difficulty, int spawnFrame);
Enemy ThirdBossForm(int form, int difficulty, int spawnFrame);
