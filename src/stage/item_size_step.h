// Placeholder until the items exist: the size step of the point items (their
// grow or shrink to the Beat rank), which runs with the play field's state
// steps. It changes nothing here.
#pragma once

void StepPointItemSizes();
