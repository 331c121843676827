// Placeholder until the bosses exist: the boss flow that the gameplay frame
// runs each frame, the defeat sequences and the boss state stage play reads.
// The phase managers only count the bosses' Ars Magna cooldowns; a defeat
// sequence ends the stage at once (into the stage-end talk over the after-boss
// pages, or with no novel scenes the result screen).
#pragma once

class Task;

// The phase time limits; set-up and the stage-6 warp fill them with 3600, 3600, 7200, 10800.
extern int BossPhaseTimers[4];
// BossPhaseTimers to 3600, 3600, 7200, 10800.
void FillBossPhaseTimers();
// Cleared when a battle starts; read and cleared by the boss card awards.
extern int ArsMagnaOnBossForm;
extern int HitOnBossForm;

void UpdateBossPhases();
void UpdateSecondBossPhases();
void UpdateThirdBossPhases();
void UpdateFourthBossPhases();
void UpdateFifthBossPhases();
void UpdateMidBossPhase();
void UpdateSixthBossPhases();

void RunBossDefeatSequence();
void RunSecondBossDefeatSequence();
void RunThirdBossDefeatSequence();
void RunFourthBossDefeatSequence();
void RunFifthBossDefeatSequence();
void RunSixthBossDefeatSequence();

// Whether `boss`, the first object of the boss list of `stage` (1..6), has
// completed its entry; false for null.
bool BossEntryDone(int stage, const Task* boss);
