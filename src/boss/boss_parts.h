// The boss parts, each bound to its list: the lasers (boss/laser_type_a.h),
// the pillar strike (LMD, boss/lmd.h), the missiles with their markers
// (boss/missiles.h) and the rocket punch (boss/rocket_punch.h).
#pragma once

#include "boss/laser_type_a.h"
#include "boss/lmd.h"
#include "boss/missiles.h"
#include "boss/rocket_punch.h"
