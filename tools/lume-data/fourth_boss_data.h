// The stage-4 boss of the data set, written against the FourthBoss's script:
// templates 5 to 12 (the main body and twin of forms 0 to 2, form 3's main
// body and its clone) and the small crystal form 0 throws.
//
// Every phase ends by its own elapsed frames or on reaching its point,
// except those another body ends (form 1's main body in phase 3 and its twin
// in phases 1 and 4, both bodies of form 2 in phase 4, form 3 in phase 4,
// which its drift ends): those wait on a limit far beyond the form's time.
// The main bodies move only in closed loops or to fixed points, so a form
// never wanders off, and their durabilities fall to a heroine landing a
// third of her shots within the form's time limit; the twins have none
// of their own (their damage is the main body's).
#pragma once

#include "enemy/enemy_record.h"

// The template of the stage-4 boss's small crystal.
constexpr int kFourthBossCrystalTemplate = 16;

// Template `t` (5..12) at `difficulty` (1 Page .. 4 King); the form-0 bodies
// spawn at `spawnFrame`. Values in game units.
Enemy FourthBossTemplate(int t, int difficulty, int spawnFrame);

// The crystal (EnemyTypeE, small enough not to split) of template 16.
Enemy FourthBossCrystal(int difficulty);
