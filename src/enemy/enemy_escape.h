// Where an escaping enemy spoils the stage's no-escape bonus.
#pragma once

// An ordinary enemy left the play area: StageTally.TerminatorFlag := 0.
void ClearTerminatorFlag();
