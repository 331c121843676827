// Placeholder: the card collection and its file come with the collection itself.
#include "records/minor_arcana.h"

void LoadMinorArcanaData() {}

int SaveMinorArcanaData() { return 1; }
