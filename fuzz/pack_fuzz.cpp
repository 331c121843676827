// The pack layer over a zip archive, as the loaders read it: the input is
// "./data.zip", opened with the data set's password; the entries of the data
// set's "data2" pack are looked up (with and without case) and read. An entry
// that does not open has size 0; one that opens reads whole or fails (and the
// loader then answers empty), and the loader's read gives the same bytes.
#include <filesystem>
#include <string>
#include <vector>

#include "assets/pack_access.h"
#include "fuzz/fuzz_support.h"
#include "platform/pack.h"

namespace {
struct Name {
  std::string folder;
  std::string file;
};
std::vector<Name> g_names;

// The entry `name` read through the pack objects; `ok` false when it would not read.
std::vector<uint8_t> ReadEntry(const Name& name, bool& ok) {
  platform::pack::Core* core = platform::pack::CreateCore();
  platform::pack::PackFileManager* manager = core->ObtainFileManager();
  core->AttachFileManager(manager);
  manager->SetPackRoot(0, "data", PackPassword.c_str());
  manager->SetFolder(name.folder.c_str());
  platform::pack::PackFile* file = manager->OpenFile(name.file.c_str());
  std::vector<uint8_t> bytes(file->GetSize());
  ok = !bytes.empty() && file->Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
  if (!ok) FUZZ_CHECK(bytes.empty() || file->ErrorText()[0] != '\0');
  file->Release();
  manager->Release();
  core->Release();
  if (!ok) bytes.clear();
  return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterScratchFolder(argc, argv);
  PackPassword = fuzz::GamePackPassword();
  platform::pack::SetForm(platform::pack::Form::Zip);
  const std::filesystem::path root = fuzz::GameFolder() + "/data2";
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::filesystem::path relative = std::filesystem::relative(it->path(), root);
    g_names.push_back({relative.parent_path().string(), relative.filename().string()});
  }
  g_names.push_back({"sound/bgm", "adv_funny.OGG"});  // the same entry, named without case
  g_names.push_back({"sound/BGM", "missing.ogg"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput("./data.zip", data, size);
  platform::pack::Finalize();  // archives stay open per thread: open the new one
  for (const Name& name : g_names) {
    bool ok = false;
    const std::vector<uint8_t> bytes = ReadEntry(name, ok);
    FUZZ_CHECK(ReadPackFile("data", name.folder.c_str(), name.file.c_str()) == bytes);
  }
  platform::pack::Finalize();
  return 0;
}
