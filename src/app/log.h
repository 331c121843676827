// Warnings for the person running the game: failures the game survives
// (a save that could not be written, a picture that would not decode).
#pragma once

// printf-style, one line on stderr.
void LogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
