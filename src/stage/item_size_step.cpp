// Placeholder until the items exist: see the header.
#include "stage/item_size_step.h"

void StepPointItemSizes() {}
