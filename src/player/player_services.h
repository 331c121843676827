// Placeholder until the player issue builds them (as Player::ApplyHeroinePreset,
// Player::ApplyStatColumn, PlayerDate::Restart and the life states of the
// player task): the heroine's parameters at a run's start and a continue, her
// restart at every stage start, and the life-state step of the gameplay
// frame, reduced to what stage play relies on. No sub-shot circle is made.
#pragma once

#include "player/hero_parameters.h"
#include "player/player_record.h"

// Stores `heroine`; for 1..3 the built-in preset: full hp and gauges, the
// default parameters, arsPower 1000 / 1000 / 300 and the Ars Magna duration
// by card position.
void ApplyHeroinePreset(Player& player, int heroine);

// Column `column` (heroine - 1) of `table` into the parameters; arsPower from
// row 13 (correct) or 14 (reverse). hp, the gauges and the duration stay.
void ApplyStatColumn(Player& player, int column, const HeroParameterValue* table);

// The ship at its start ((340, 499) on stage 5, else (-60, 240)) with the
// per-stage state rebuilt; the score is cleared unless a run goes on.
void RestartPlayer(PlayerDate& player);

// The gameplay frame's life-state step (while PlayerActive): the stun and
// invincibility count, a new hit, and at hp 0 or below the heroine goes down.
void UpdatePlayerLifeState();
