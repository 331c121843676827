#include "assets/pack_access.h"

#include <mutex>
#include <set>

#include "app/log.h"
#include "platform/pack.h"

std::string PackPassword;

namespace {
constexpr const char* kPackSettingsPath = "./pack.cfg";
PackReadHook ReadHook;

// An archive that will not open leaves every file of its root missing, and
// each loader says so of its own file; why is said once, for all of them.
void ReportArchiveOnce(const char* why) {
  // Never destroyed: a loader thread may still read while the process exits.
  static auto* mutex = new std::mutex;
  static auto* reported = new std::set<std::string>;
  std::lock_guard<std::mutex> guard(*mutex);
  if (reported->insert(why).second) LogWarning("pack %s", why);
}
}  // namespace

void SetPackReadHook(PackReadHook hook) { ReadHook = std::move(hook); }

bool LoadPackSettings() {
  platform::pack::Settings settings;
  if (!platform::pack::ReadSettingsFile(kPackSettingsPath, settings)) {
    LogWarning("cannot read %s: the packs will not open", kPackSettingsPath);
    return false;
  }
  PackPassword = settings.password;
  platform::pack::SetForm(settings.form);
  return true;
}

std::vector<uint8_t> ReadPackFile(const char* root, const char* folder, const char* name) {
  if (ReadHook) {
    if (std::optional<std::vector<uint8_t>> answer = ReadHook(root, folder, name)) return std::move(*answer);
  }
  std::vector<uint8_t> bytes;
  platform::pack::Core* core = platform::pack::CreateCore();
  platform::pack::PackFileManager* manager = core->ObtainFileManager();
  core->AttachFileManager(manager);
  manager->SetPackRoot(0, root, PackPassword.c_str());
  manager->SetFolder(folder);
  platform::pack::PackFile* file = manager->OpenFile(name);
  const uint32_t size = file->GetSize();
  if (size == 0 && file->ErrorText()[0] != '\0') ReportArchiveOnce(file->ErrorText());
  if (size > 0) {
    bytes.resize(size);
    if (!file->Read(bytes.data(), size)) {
      // A damaged or wrongly keyed entry: say which, then answer as for a missing one.
      LogWarning("pack entry %s/%s/%s cannot be read: %s", root != nullptr ? root : "", folder != nullptr ? folder : "",
                 name != nullptr ? name : "", file->ErrorText());
      bytes.clear();
    }
  }
  file->Release();
  manager->Release();
  core->Release();
  return bytes;
}
