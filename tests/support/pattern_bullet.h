// A pattern bullet of class `cls` (0..4: EBulletTypeA..E) fired from `slot`
// (both of its stages) for `ownerId`, for tests and benchmarks that lay
// bullets out by list; null when the class's list is full.
#pragma once

#include <cstdint>

#include "enemy/enemy_record.h"

class EnemyBullet;

EnemyBullet* MakePatternBullet(int cls, const BulletSlot& slot, int32_t ownerId);
