// The bosses' special bullets: classes of their own on top of EnemyBullet.
#pragma once

#include "enemy/black_hole.h"
#include "enemy/butterfly_bullet.h"
#include "enemy/feather.h"
#include "enemy/lance.h"
