// The Minor Arcana collection: 56 card records kept in "./system/MinorArcanaData.bin".
#pragma once

// Reads the collection (world creation). Placeholder until the collection exists.
void LoadMinorArcanaData();
// Writes the collection; 0 when the file cannot be written. Placeholder until the collection exists.
int SaveMinorArcanaData();
