// The see-through body of a vanishing boss (the fifth boss's eclipse, the
// final boss's cloak): the body's silhouette drawn white into a small render
// target, what it hides multiplied into the silhouette, and the target drawn
// back over the boss where the silhouette is solid. The caller draws what
// fills the silhouette between the two halves.
#pragma once

#include "render/quad.h"

namespace platform::gfx {
class Device;
class Surface;
class Texture;
class VertexBuffer;
}  // namespace platform::gfx

struct RenderTarget;

// Into `target`: cleared to clear white, the silhouette of `body` (the
// picture's alpha, `facing` 0 mirrored) at its origin, then the blend that
// multiplies what is drawn next into it.
void BeginSilhouette(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer,
                     const RenderTarget& target, platform::gfx::Texture* body, int facing);
// The normal states back, `screen` the target again (and released), and
// `target` drawn on `at` where its alpha is above the silhouette's edge.
void EndSilhouette(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer, const RenderTarget& target,
                   platform::gfx::Surface* screen, const QuadCorners* at);
