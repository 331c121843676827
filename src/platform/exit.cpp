/*
 * Passes the exit code to the installed handler first, then flushes the C streams and ends the
 * process.
 */
#include "platform/exit.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
ExitHandler g_exitHandler = nullptr;
}

void ExitProcess(int code) {
  if (g_exitHandler != nullptr) {
    g_exitHandler(code);
  }
  std::fflush(nullptr);
  std::exit(code);
}

void SetExitHandler(ExitHandler handler) { g_exitHandler = handler; }

}  // namespace platform
