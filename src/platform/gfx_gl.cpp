#include "platform/gfx_gl.h"

#include <SDL.h>

namespace platform::gfx::internal {

bool LoadGlApi(GlApi& gl, const char** missing) {
#define LUME_GL_LOAD(name, symbol)                                                   \
  gl.name = reinterpret_cast<decltype(gl.name)>(SDL_GL_GetProcAddress(#symbol)); \
  if (gl.name == nullptr) {                                                          \
    if (missing != nullptr) *missing = #symbol;                                      \
    return false;                                                                    \
  }
  LUME_GL_FUNCTIONS(LUME_GL_LOAD)
#undef LUME_GL_LOAD
  return true;
}

}  // namespace platform::gfx::internal
