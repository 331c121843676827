// "./system/environment.bin": every value read is in its range, and a value
// past the end of a short file (or in a file too large to read) is left as it was.
#include "fuzz/fuzz_support.h"
#include "save/environment_file.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterScratchFolder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput("./system/environment.bin", data, size);
  constexpr int kUntouched = -7;
  int values[11];
  for (int& value : values) value = kUntouched;
  ReadEnvironmentFile(&values[0], &values[1], &values[2], &values[3], &values[4], &values[5], &values[6],
                      &values[7], &values[8], &values[9], &values[10]);
  for (size_t i = 0; i < 11; ++i) {
    const bool read = size <= (1u << 16) && (i + 1) * 4 <= size;
    if (!read) {
      FUZZ_CHECK(values[i] == kUntouched);
    } else if (i == 0) {
      FUZZ_CHECK(values[i] == 16 || values[i] == 32);
    } else if (i == 1) {
      FUZZ_CHECK(values[i] >= 0 && values[i] <= 3);
    } else {
      FUZZ_CHECK(values[i] == 0 || values[i] == 1);
    }
  }
  return 0;
}
