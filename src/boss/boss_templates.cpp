/*
 * Finds a boss template by counting back from the stage's template count, or up from 500 in edit
 * mode.
 */
#include "boss/boss_templates.h"

#include "enemy/enemy_record.h"
#include "enemy/stage_enemy_file.h"
#include "stage/stage_state.h"

namespace {
constexpr int kEditTemplateBase = 500;
}  // namespace

Enemy* BossTemplate(int t) { return StageTemplateRecord(StageTemplateCount(StageNumber) - t, kEditTemplateBase + t); }
