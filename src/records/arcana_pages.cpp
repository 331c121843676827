// Placeholder until the card collection exists: no page texts.
#include "records/arcana_pages.h"

void ParseArcanaPages(platform::gfx::Device*) {}

void BuildArcanaPageGlyphs(platform::gfx::Device*) {}

void ReleaseArcanaPageGlyphs() {}
