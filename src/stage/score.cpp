// Placeholder until the score and the Beat combo exist: no points are pending,
// so the step adds nothing.
#include "stage/score.h"

void ScoreStep() {}
