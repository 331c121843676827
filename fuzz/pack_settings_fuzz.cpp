// "./pack.cfg": a file names a valid form and gives what it read, or is
// refused and leaves the settings as they were.
#include "assets/pack_access.h"
#include "fuzz/fuzz_support.h"
#include "platform/pack.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterScratchFolder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput("./pack.cfg", data, size);
  platform::pack::Settings settings{platform::pack::Form::Folder, "kept"};
  if (platform::pack::ReadSettingsFile("./pack.cfg", settings)) {
    FUZZ_CHECK(settings.form == platform::pack::Form::Zip || settings.form == platform::pack::Form::Folder);
    FUZZ_CHECK(settings.password.size() <= 256);
    // Start-up reads into the built-in settings (no password) and applies what it read.
    platform::pack::Settings fresh;
    FUZZ_CHECK(platform::pack::ReadSettingsFile("./pack.cfg", fresh));
    FUZZ_CHECK(LoadPackSettings());
    FUZZ_CHECK(PackPassword == fresh.password && platform::pack::GetForm() == settings.form);
  } else {
    FUZZ_CHECK(settings.form == platform::pack::Form::Folder && settings.password == "kept");
    FUZZ_CHECK(!LoadPackSettings());
  }
  return 0;
}
