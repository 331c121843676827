// Placeholder until the editor exists: what stage set-up asks of it for a test
// play. The conversion of an edit record into game units and the packing of
// the editor's heroine parameters change nothing here.
#pragma once

class Enemy;

// Converts `record` from editor units to game units, as the export of the stage enemy file does.
void ConvertEditRecord(Enemy& record);

// Packs the editor's working heroine parameters into HeroParameterTable.
void PackHeroParameters();
