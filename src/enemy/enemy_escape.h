// Placeholder until the stage tally exists: where an escaping enemy spoils the
// stage's no-escape bonus. The tally's issue replaces the body with the
// clearing of StageTally.TerminatorFlag and keeps the name.
#pragma once

// An ordinary enemy left the play area: the no-escape bonus is lost.
void ClearTerminatorFlag();

// Escapes reported since start-up (the stand-in's only record of them).
extern int TerminatorFlagClears;
