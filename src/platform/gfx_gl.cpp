#include "platform/gfx_gl.h"

#include <SDL.h>

#include "platform/gfx.h"

namespace platform::gfx {
namespace {
GlCallHook g_glCallHook = nullptr;
}  // namespace

void SetGlCallHook(GlCallHook hook) { g_glCallHook = hook; }

namespace internal {
namespace {

// The real entry points behind the reporting ones (one device at a time).
GlApi g_real;

#define LUME_GL_NAME(name, symbol) constexpr char kGlName##name[] = #name;
LUME_GL_FUNCTIONS(LUME_GL_NAME)
#undef LUME_GL_NAME

// An entry point that reports its call by name and makes it through g_real.
template <typename R, typename... Args>
struct Reporting {
  template <R (*GlApi::*Entry)(Args...), const char* Name>
  static R Call(Args... args) {
    if (g_glCallHook != nullptr) g_glCallHook(Name);
    return (g_real.*Entry)(args...);
  }
};
template <typename R, typename... Args>
Reporting<R, Args...> ReportingFor(R (*)(Args...));

}  // namespace

bool LoadGlApi(GlApi& gl, const char** missing) {
#define LUME_GL_LOAD(name, symbol)                                                   \
  gl.name = reinterpret_cast<decltype(gl.name)>(SDL_GL_GetProcAddress(#symbol)); \
  if (gl.name == nullptr) {                                                          \
    if (missing != nullptr) *missing = #symbol;                                      \
    return false;                                                                    \
  }
  LUME_GL_FUNCTIONS(LUME_GL_LOAD)
#undef LUME_GL_LOAD
  if (g_glCallHook != nullptr) {
    g_real = gl;
#define LUME_GL_REPORT(name, symbol) \
  gl.name = &decltype(ReportingFor(gl.name))::template Call<&GlApi::name, kGlName##name>;
    LUME_GL_FUNCTIONS(LUME_GL_REPORT)
#undef LUME_GL_REPORT
  }
  return true;
}

}  // namespace internal
}  // namespace platform::gfx
