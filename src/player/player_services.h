// What stage play calls of the player at a run's start, a continue, every
// stage start and every gameplay frame, under the names it has always used.
#pragma once

#include "player/hero_parameters.h"
#include "player/player_record.h"
#include "player/player_task.h"

// Player::ApplyHeroinePreset.
void ApplyHeroinePreset(Player& player, int heroine);
// Player::ApplyStatColumn.
void ApplyStatColumn(Player& player, int column, const HeroParameterValue* table);
// PlayerDate::Restart.
void RestartPlayer(PlayerDate& player);
