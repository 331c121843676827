// Placeholder until the staff roll exists: it draws nothing and stands still.
#include "story/story_draws.h"

void DrawStaffRoll(platform::gfx::Device* /*device*/, platform::gfx::VertexBuffer* /*quadBuffer*/) {}
