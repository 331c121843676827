// Reading what a test caught of the log (the game's warnings go to stderr).
#pragma once

#include <string>

// How many lines of `log` hold `what`.
inline int LogLinesNaming(const std::string& log, const std::string& what) {
  int lines = 0;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    if (log.substr(start, end - start).find(what) != std::string::npos) ++lines;
    start = end + 1;
  }
  return lines;
}
