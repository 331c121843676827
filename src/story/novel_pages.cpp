// Placeholder: no page set or novel picture is loaded yet.
#include "story/novel_pages.h"

void ReleaseNovelPageSets() {}
void ReleaseNovelTextures() {}
