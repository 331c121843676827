/*
 * Writes a prefixed, printf-style message and a newline to stderr.
 */
#include "app/log.h"

#include <cstdarg>
#include <cstdio>

void LogWarning(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::fputs("orvantis-lume: ", stderr);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
  va_end(args);
}
