#include "platform/pack.h"

#include <dirent.h>
#include <strings.h>
#include <zip.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/pack_aes.h"

namespace platform::pack {

namespace {
std::atomic<Form> g_form{Form::Zip};

// libzip handles are not shared between threads: each thread opens its own.
struct ThreadArchives {
  struct Archive {
    zip_t* handle = nullptr;
    std::string error;  // why it would not open
  };
  std::map<std::string, Archive> open;
  ~ThreadArchives() { CloseAll(); }
  void CloseAll() {
    for (auto& entry : open) {
      if (entry.second.handle != nullptr) zip_discard(entry.second.handle);
    }
    open.clear();
  }
  const Archive& Get(const std::string& path) {
    auto found = open.find(path);
    if (found != open.end()) return found->second;
    int code = 0;
    Archive archive;
    archive.handle = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (archive.handle == nullptr) {
      zip_error_t error;
      zip_error_init_with_code(&error, code);
      archive.error = zip_error_strerror(&error);
      zip_error_fini(&error);
    }
    // An archive that will not open is remembered too, so each open does not retry.
    return open.emplace(path, std::move(archive)).first->second;
  }
};
thread_local ThreadArchives t_archives;

std::string JoinName(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder + "/" + name;
}

// Resolves a relative path one component at a time, ignoring case.
std::string ResolveWithoutCase(const std::string& base, const std::string& relative) {
  std::string current = base;
  std::stringstream parts(relative);
  std::string part;
  while (std::getline(parts, part, '/')) {
    if (part.empty()) continue;
    const std::string exact = current + "/" + part;
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) {
      current = exact;
      continue;
    }
    DIR* dir = ::opendir(current.c_str());
    if (dir == nullptr) return {};
    std::string match;
    while (dirent* entry = ::readdir(dir)) {
      if (::strcasecmp(entry->d_name, part.c_str()) == 0) {
        match = entry->d_name;
        break;
      }
    }
    ::closedir(dir);
    if (match.empty()) return {};
    current += "/" + match;
  }
  return current;
}
}  // namespace

struct PackFile::Impl {
  uint32_t size = 0;
  zip_file_t* zipFile = nullptr;
  std::FILE* diskFile = nullptr;
  std::string error;
  // An AES entry with no CRC for libzip to check: its authentication code is
  // checked here before the read (see platform/pack_aes.h).
  bool checkCodeHere = false;
  zip_t* archive = nullptr;
  zip_uint64_t index = 0;
  uint64_t storedBytes = 0;
  int keyBits = 0;
  std::string password;
};

namespace {
// libzip checks an entry's CRC-32 or AES authentication code only when a read
// meets the end of the entry; a read that stops at exactly the stated size
// never gets there. This reads on (the rest is dropped) until the library
// reports the end: 0 there means the whole entry checked out. `codeChecked`:
// the entry has no CRC and its authentication code has been checked, so the
// CRC error libzip 1.7 gives such an entry at its end is no fault.
bool ReadZipEntryToItsEnd(zip_file_t* file, bool codeChecked, std::string& error) {
  uint8_t rest[4096];
  uint64_t extra = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(file, rest, sizeof rest);
    if (got == 0) break;
    if (got < 0) {
      if (codeChecked && extra == 0 && zip_error_code_zip(zip_file_get_error(file)) == ZIP_ER_CRC) break;
      error = zip_file_strerror(file);
      return false;
    }
    extra += static_cast<uint64_t>(got);
  }
  if (extra != 0) {
    error = "the entry holds more bytes than its stated size";
    return false;
  }
  return true;
}

// The most one entry may hold: what the sound and font readers take at most.
constexpr uint64_t kMaxEntryBytes = 256ull << 20;
// Deflate expands its data at most about 1032 times.
constexpr uint64_t kMaxDeflateRatio = 1032;

// Whether libzip can unpack the entry at all. A damaged directory may name a
// method it lacks; asked to open such an entry anyway, libzip 1.7 loses the
// memory of the half-made reader.
bool UnpackableEntry(const zip_stat_t& stat) {
  if ((stat.valid & ZIP_STAT_COMP_METHOD) != 0 && zip_compression_method_supported(stat.comp_method, 0) == 0) {
    return false;
  }
  return (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) == 0 || stat.encryption_method == ZIP_EM_NONE ||
         zip_encryption_method_supported(stat.encryption_method, 0) != 0;
}

int AesKeyBits(const zip_stat_t& stat) {
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) == 0) return 0;
  switch (stat.encryption_method) {
    case ZIP_EM_AES_128: return 128;
    case ZIP_EM_AES_192: return 192;
    case ZIP_EM_AES_256: return 256;
    default: return 0;
  }
}

// The entry's stored bytes, read raw (neither decrypted nor inflated), and its
// authentication code checked over them.
bool CheckCodeOfStoredBytes(PackFile::Impl& impl) {
  zip_file_t* raw = zip_fopen_index(impl.archive, impl.index, ZIP_FL_ENCRYPTED);
  if (raw == nullptr) {
    impl.error = zip_strerror(impl.archive);
    return false;
  }
  const StoredBytesReader read = [raw](uint8_t* out, size_t size) -> int64_t { return zip_fread(raw, out, size); };
  const bool good = CheckWinZipAesCode(read, impl.storedBytes, impl.keyBits, impl.password, impl.error);
  zip_fclose(raw);
  return good;
}

// Whether the stated size is one the entry's stored data, inside an archive
// of `archiveBytes`, could give. A damaged directory may state gigabytes for
// a few bytes, and every loader allocates the stated size before it reads.
bool PlausibleEntrySize(const zip_stat_t& stat, uint64_t archiveBytes) {
  if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > kMaxEntryBytes) return false;
  if ((stat.valid & ZIP_STAT_COMP_SIZE) == 0 || stat.comp_size > archiveBytes) return false;
  if ((stat.valid & ZIP_STAT_COMP_METHOD) == 0) return true;
  if (stat.comp_method == ZIP_CM_STORE) return stat.size <= stat.comp_size;
  if (stat.comp_method == ZIP_CM_DEFLATE) return stat.size <= stat.comp_size * kMaxDeflateRatio + 64;
  return true;
}
}  // namespace

uint32_t PackFile::GetSize() const { return impl_ != nullptr ? impl_->size : 0; }

const char* PackFile::ErrorText() const { return impl_ != nullptr ? impl_->error.c_str() : "no entry"; }

bool PackFile::Read(void* buffer, uint32_t size) {
  if (impl_ == nullptr) return false;
  impl_->error.clear();
  if (buffer == nullptr || size > impl_->size || impl_->size == 0) {
    impl_->error = "asked for " + std::to_string(size) + " bytes of an entry of " + std::to_string(impl_->size);
    return false;
  }
  if (impl_->checkCodeHere && !CheckCodeOfStoredBytes(*impl_)) return false;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  uint32_t done = 0;
  while (done < size) {
    int64_t got = 0;
    if (impl_->zipFile != nullptr) {
      got = zip_fread(impl_->zipFile, out + done, size - done);
      if (got < 0) impl_->error = zip_file_strerror(impl_->zipFile);
    } else if (impl_->diskFile != nullptr) {
      got = static_cast<int64_t>(std::fread(out + done, 1, size - done, impl_->diskFile));
    }
    if (got <= 0) {
      if (impl_->error.empty()) impl_->error = "the entry ends after " + std::to_string(done) + " bytes";
      return false;
    }
    done += static_cast<uint32_t>(got);
  }
  if (impl_->zipFile != nullptr) {
    // A second read would start past the end: the entry is spent either way.
    const bool verified = ReadZipEntryToItsEnd(impl_->zipFile, impl_->checkCodeHere, impl_->error);
    zip_fclose(impl_->zipFile);
    impl_->zipFile = nullptr;
    if (!verified) return false;
  }
  return true;
}

void PackFile::Release() { delete this; }

PackFile::~PackFile() {
  if (impl_ != nullptr) {
    if (impl_->zipFile != nullptr) zip_fclose(impl_->zipFile);
    if (impl_->diskFile != nullptr) std::fclose(impl_->diskFile);
    delete impl_;
  }
}

void PackFileManager::SetPackRoot(int /*slot*/, const char* root, const char* password) {
  root_ = root != nullptr ? root : "";
  password_ = password != nullptr ? password : "";
}

void PackFileManager::SetFolder(const char* folder) { folder_ = folder != nullptr ? folder : ""; }

PackFile* PackFileManager::OpenFile(const char* name) {
  auto* impl = new PackFile::Impl();
  if (name != nullptr && !root_.empty()) {
    const std::string entryName = JoinName(folder_, name);
    if (g_form.load() == Form::Zip) {
      std::error_code ec;
      const std::string zipPath = std::filesystem::absolute(root_ + ".zip", ec).string();
      const ThreadArchives::Archive& opened = t_archives.Get(zipPath);
      zip_t* archive = opened.handle;
      const uintmax_t archiveBytes = std::filesystem::file_size(zipPath, ec);
      if (archive == nullptr) impl->error = root_ + ".zip cannot be opened: " + opened.error;
      if (archive != nullptr && !ec) {
        const zip_int64_t index = zip_name_locate(archive, entryName.c_str(), ZIP_FL_NOCASE);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (index >= 0 && zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
            PlausibleEntrySize(stat, archiveBytes) && UnpackableEntry(stat)) {
          // Sizes are known even with a wrong password; only an open proves the entry readable.
          zip_file_t* file = zip_fopen_index_encrypted(archive, static_cast<zip_uint64_t>(index), 0,
                                                       password_.c_str());
          if (file != nullptr) {
            impl->zipFile = file;
            impl->size = static_cast<uint32_t>(stat.size);
            // AE-2 writes a CRC of 0; libzip 1.7 knows none below 20 bytes.
            impl->keyBits = AesKeyBits(stat);
            impl->checkCodeHere = impl->keyBits != 0 && ((stat.valid & ZIP_STAT_CRC) == 0 || stat.crc == 0);
            if (impl->checkCodeHere) {
              impl->archive = archive;
              impl->index = static_cast<zip_uint64_t>(index);
              impl->storedBytes = stat.comp_size;
              impl->password = password_;
            }
          }
        }
      }
    } else {
      const std::string path = ResolveWithoutCase(".", root_ + "/" + entryName);
      std::error_code ec;
      if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
        const auto size = std::filesystem::file_size(path, ec);
        if (!ec && size <= 0xFFFFFFFFull) {
          impl->diskFile = std::fopen(path.c_str(), "rb");
          if (impl->diskFile != nullptr) impl->size = static_cast<uint32_t>(size);
        }
      }
    }
  }
  return new PackFile(impl);
}

void PackFileManager::Release() { delete this; }

PackFileManager* Core::ObtainFileManager() { return new PackFileManager(); }
void Core::AttachFileManager(PackFileManager* /*manager*/) {}
void Core::Release() { delete this; }

Core* CreateCore() { return new Core(); }

void Finalize() { t_archives.CloseAll(); }

void SetForm(Form form) { g_form.store(form); }
Form GetForm() { return g_form.load(); }

bool ReadSettingsFile(const std::string& path, Settings& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  Settings read = out;
  bool formSeen = false;
  std::string line;
  int lines = 0;
  while (std::getline(in, line) && ++lines <= 64) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("form=", 0) == 0) {
      const std::string value = line.substr(5);
      if (value == "zip") {
        read.form = Form::Zip;
        formSeen = true;
      } else if (value == "folder") {
        read.form = Form::Folder;
        formSeen = true;
      }
    } else if (line.rfind("password=", 0) == 0) {
      read.password = line.substr(9, 256);
    }
  }
  if (!formSeen) return false;
  out = read;
  return true;
}

bool WriteSettingsFile(const std::string& path, const Settings& settings) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream outFile(temp, std::ios::binary | std::ios::trunc);
    if (!outFile) return false;
    outFile << "form=" << (settings.form == Form::Zip ? "zip" : "folder") << "\n";
    outFile << "password=" << settings.password << "\n";
    if (!outFile.flush()) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

PackWriter::PackWriter(std::string rootPath, Form form, std::string password)
    : rootPath_(std::move(rootPath)), form_(form), password_(std::move(password)) {}

void PackWriter::Add(const std::string& folder, const std::string& name, std::vector<uint8_t> bytes) {
  const std::string entryName = JoinName(folder, name);
  for (auto& entry : entries_) {
    if (::strcasecmp(entry.first.c_str(), entryName.c_str()) == 0) {
      entry.second = std::move(bytes);
      return;
    }
  }
  entries_.emplace_back(entryName, std::move(bytes));
}

bool PackWriter::Commit(std::string& error) {
  if (form_ == Form::Folder) {
    for (const auto& entry : entries_) {
      const std::filesystem::path path = std::filesystem::path(rootPath_) / entry.first;
      std::error_code ec;
      std::filesystem::create_directories(path.parent_path(), ec);
      const std::string temp = path.string() + ".tmp";
      std::FILE* file = std::fopen(temp.c_str(), "wb");
      if (file == nullptr) {
        error = "cannot create " + temp;
        return false;
      }
      const bool ok = entry.second.empty() ||
                      std::fwrite(entry.second.data(), 1, entry.second.size(), file) == entry.second.size();
      if (std::fclose(file) != 0 || !ok || std::rename(temp.c_str(), path.string().c_str()) != 0) {
        error = "cannot write " + path.string();
        return false;
      }
    }
    return true;
  }
  if (zip_encryption_method_supported(ZIP_EM_AES_256, 1) == 0) {
    error = "this libzip cannot write AES-256 entries";
    return false;
  }
  const std::string zipPath = rootPath_ + ".zip";
  int code = 0;
  zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) {
    error = "cannot create " + zipPath;
    return false;
  }
  for (const auto& entry : entries_) {
    zip_source_t* source = zip_source_buffer(archive, entry.second.data(), entry.second.size(), 0);
    if (source == nullptr) {
      error = zip_strerror(archive);
      zip_discard(archive);
      return false;
    }
    const zip_int64_t index = zip_file_add(archive, entry.first.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      error = zip_strerror(archive);
      zip_discard(archive);
      return false;
    }
    if (zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, password_.c_str()) != 0) {
      error = zip_strerror(archive);
      zip_discard(archive);
      return false;
    }
  }
  if (zip_close(archive) != 0) {
    error = zip_strerror(archive);
    zip_discard(archive);
    return false;
  }
  return true;
}

}  // namespace platform::pack
