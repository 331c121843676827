// The Minor Arcana awards of play: how many card points an achievement is
// worth and whether it counts. Nothing counts in practice or while a replay
// plays that may not advance cards; the milestone and boss awards also stop
// once a continue has been used in the run.
#pragma once

// A score or Beat milestone: 64, 128, 256 or 512 points by difficulty.
void AwardArcanaForDifficulty(int card);

// A boss form defeated: 512, or 64 after an Ars Magna on the form, an eighth
// of that after a hit (each flag cleared as it is used), then scaled by
// difficulty (Page an eighth .. King whole).
void AwardBossArcana(int card);

// The game cleared: the heroine's clear card of the difficulty, the
// difficulty's card once all three heroines' clear cards are complete, and
// with no continue used the no-continue card and, with no hit in the whole
// run, the flawless card.
void AwardStageArcana();
