// The template block's records as the bosses of stages 2 and 3 name them.
#pragma once

class Enemy;

// Template `t` of the current stage (record 500 + t in edit mode); null when
// the table does not hold it.
Enemy* BossTemplate(int t);
