// Process exit. Every path that ends the program goes through ExitProcess, so a
// test harness can turn an unexpected exit into a test failure instead of a pass.
#pragma once

namespace platform {

// Ends the process with `code`; never returns.
[[noreturn]] void ExitProcess(int code);

// Replaces the final exit. The handler must not return (it throws or aborts);
// null restores std::exit.
using ExitHandler = void (*)(int code);
void SetExitHandler(ExitHandler handler);

}  // namespace platform
