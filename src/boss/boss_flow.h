// The boss flow the gameplay frame runs each frame: one member a stage (and
// one for the stage-6 mid-boss) that watches the forms of its boss list and
// ends a form that has fallen (its durability gone, or its time), and the
// defeat sequence that plays a boss's end and leaves the stage.
//
// A form's end: its items (when it was killed), the enemy bullets into point
// items, the pillar strikes gone, the time it had left into the stage tally,
// its Minor Arcana card, then the next form built where it stood, or after
// the last form the dying boss and BossDefeated. The defeat sequence then
// counts 300 frames of blasts, sparks and rings and 50 quiet ones, and hands
// over to the after-boss conversation (scene 30), with the novel scenes off
// to the stage result (scene 21) after the stage-clear tally, or in edit mode
// back to the editor.
//
// The members differ only by their rows of the tables in boss_flow.cpp;
// every stage's boss and the mid-boss's are built (stage 4 ends a form on its
// main body's fall, hands the twin's damage to the main body and builds both
// bodies of the next form; the final boss's forms' ends clear its lances,
// feathers, black holes and small copies, and form 2's fall runs a shorter
// sequence that starts the second warp and builds form 3). Every member also
// counts the bosses' Ars Magna cooldowns.
#pragma once

class Enemy;
class Task;

// The frames left for forms 0 to 3; set-up and the stage-6 warp fill them
// with 3600, 3600, 7200, 10800, the stage-6 spawner entry 2 for the mid-boss.
extern int BossPhaseTimers[4];
// BossPhaseTimers to 3600, 3600, 7200, 10800.
void FillBossPhaseTimers();
// Set by an Ars Magna or a hit in the boss battle; read and cleared by the
// boss card awards, and cleared when form 0 falls.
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

// The frames of a defeat sequence's countdown: from its first frame (300)
// down to the exit at -50.
constexpr int kDefeatCountdownStart = 300;
constexpr int kDefeatCountdownEnd = -50;

// The record of template `t` of the current stage's template block (in edit
// mode record 500 + t of the edit table); null outside the table.
Enemy* BossTemplate(int t);

// Whether `boss`, the first object of the boss list of `stage` (1..6), has
// finished its entrance (stage 1: Boss::arrived; the others: their clock
// armed); false for null.
bool BossEntryDone(int stage, const Task* boss);
