#include "player/player_record.h"

PlayerDate ThePlayer;

PlayerDate::PlayerDate() = default;
