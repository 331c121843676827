// The special enemies: classes of their own on top of the enemy phase machine.
#pragma once

#include "enemy/anchor.h"
#include "enemy/bit.h"
#include "enemy/centipede.h"
#include "enemy/jewel.h"
#include "enemy/knight.h"
