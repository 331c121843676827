// The score step: pending points multiplied into the two-part score once per
// unpaused play update.
#pragma once

void ScoreStep();
