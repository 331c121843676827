// A world for the boss tests: the enemy world (every object list, a record
// pool, a stage table whose templates the test gives) on stage 1, with the
// boss flow's globals at their stage-start values, sounds on and their
// request slots clear, and the card collection empty.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boss/boss_flow.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "boss/lmd.h"
#include "enemy/enemy_fixture.h"
#include "lume-data/boss_data.h"
#include "overlay/overlay_state.h"
#include "records/minor_arcana.h"
#include "records/replay.h"
#include "sound/sound_manager.h"
#include "stage/ars_magna_state.h"
#include "stage/stage_tally.h"
#include "story/letter.h"

namespace boss_test {

using enemy_test::EnemyWorld;
using enemy_test::Objects;
using enemy_test::StillRecord;

class BossWorld : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    Difficulty = 4;
    SoundEffectsOff = 0;
    VoiceOff = 0;
    ClearSoundRequests();
    CutInTimer = 0;
    BossDefeated = 0;
    ArsMagnaRequest = 0;
    ArsMagnaOnBossForm = 0;
    HitOnBossForm = 0;
    StageProgressKills = 0;
    ScreenShake = 0;
    FillBossPhaseTimers();
    StageTally = StageTallyRecord{};
    PracticeMode = 0;
    ContinuesAllowed = 5;
    ContinuesLeft = 5;
    GameReplay.ReplayPlaying = 0;
    NovelScenesOff = 0;
    ConversationActive = 0;
    for (MinorArcanaRecord& card : MinorArcanaTable.records) card = MinorArcanaRecord{};
    EffectRandom.Seed(777);
  }

  // A fresh world for the next case of a table (TearDown gives the lists back).
  void Restart() {
    TearDown();
    SetUp();
  }

  static void ClearSoundRequests() {
    for (int c = 0; c < SoundManager::kChannels; ++c) {
      TheSoundManager.priority[c] = 0;
      TheSoundManager.loop[c] = 0;
    }
    TheSoundManager.BossVoiceNumber = -1;
  }

  // The stage-1 boss's forms (templates 5 to 7) of the data set at `difficulty`.
  void UseStageOneForms(int difficulty) {
    std::vector<Enemy> templates(10, StillRecord());
    for (int form = 0; form < 3; ++form) templates[5 + form] = FirstBossForm(form, difficulty, 10688);
    SetTemplates(templates);
  }

  // Template `t` of the stage table (SetTemplates puts one record before them).
  static Enemy* Template(int t) { return &StageEnemyTable[StageEnemyCount - StageTemplateCount(StageNumber) + t]; }

  // A boss of form `form` built on template `t`, standing at (x, y).
  static Boss* MakeBoss(int t, int form, float x, float y) {
    Enemy* record = Template(t);
    record->startX = x;
    record->startY = y;
    return new Boss(record, form);
  }

  static int Count(TaskList* list) { return list != nullptr ? list->LiveCount() : 0; }
};

}  // namespace boss_test
