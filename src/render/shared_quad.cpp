/*
 * Resets the stored quad, then publishes its corners; SharedQuad is null until then.
 */
#include "render/shared_quad.h"

namespace {
QuadStore g_sharedQuad;
}

QuadCorners* SharedQuad = nullptr;

void CreateSharedQuad() {
  g_sharedQuad = QuadStore{};
  SharedQuad = g_sharedQuad.Get();
}
