// The boss classes: Boss (the stage-1 boss and the stage-6 mid-boss, boss.h),
// SecondBoss (second_boss.h), ThirdBoss (third_boss.h), FourthBoss
// (boss/fourth_boss.h), FifthBoss (boss/fifth_boss.h) and SixthBoss
// (boss/sixth_boss.h). The stage-4 mirror figure and the stage-5 walls and
// water are built (boss/mirror_thorez.h, boss/partition_water.h).
#pragma once

#include "boss/boss.h"
#include "boss/boss_base.h"
#include "boss/fourth_boss.h"
#include "boss/fifth_boss.h"
#include "boss/mirror_thorez.h"
#include "boss/partition_water.h"
#include "boss/sixth_boss.h"
#include "boss/second_boss.h"
#include "boss/third_boss.h"
