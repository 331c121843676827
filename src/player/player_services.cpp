/*
 * Free functions that forward each call straight to the player record, adding no checks
 * themselves.
 */
#include "player/player_services.h"

void ApplyHeroinePreset(Player& player, int heroine) { player.ApplyHeroinePreset(heroine); }

void ApplyStatColumn(Player& player, int column, const HeroParameterValue* table) {
  player.ApplyStatColumn(column, table);
}

void RestartPlayer(PlayerDate& player) { player.Restart(); }
