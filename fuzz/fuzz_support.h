// What the fuzz targets share. The readers work on the game folder's relative
// paths ("./system/system.bin"), so each target runs in a scratch folder of
// its own and writes its input where the reader looks; a program exit becomes
// an exception; and FUZZ_CHECK stops the run (libFuzzer keeps the input) when
// a reader hands out something it promised never to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Makes a fresh temporary folder, with "./system", "./Replay" and
// "./data/enemydata" in it, the working folder; the same folder on every call.
// Called from LLVMFuzzerInitialize with its arguments, it first makes the
// paths among them absolute (corpus folders, inputs, the artifact prefix), so
// they still name what they named from where the target was started.
void EnterScratchFolder(int* argc = nullptr, char*** argv = nullptr);

// Writes the bytes to `path` in the scratch folder, replacing what was there.
void WriteInput(const std::string& path, const uint8_t* data, size_t size);

// Thrown by ExitProcess once TrapExits has run, in place of ending the process.
struct Exit {
  int code;
};
void TrapExits();

// The built game folder with the stand-in data set (build/game).
std::string GameFolder();

// The pack password of the built data set ("" when its pack.cfg is missing).
std::string GamePackPassword();

// Reads a whole file; empty when it is missing.
std::vector<uint8_t> ReadFile(const std::string& path);

[[noreturn]] void Fail(const char* file, int line, const char* condition);

}  // namespace fuzz

#define FUZZ_CHECK(condition)                                  \
  do {                                                         \
    if (!(condition)) fuzz::Fail(__FILE__, __LINE__, #condition); \
  } while (false)
