// Pack archives: the game's pictures, sounds, font and scripts, read by root
// ("data", "data2"), folder and name. One password-protected zip per root
// ("data.zip") or a plain folder tree of the same names ("./data/..."), chosen
// by a setting. Names are looked up without case. Objects have the shape of the
// pack library the game was written against: a core hands out a file manager,
// the manager opens files, each object is released by its user.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::pack {

enum class Form { Zip, Folder };

struct Settings {
  Form form = Form::Zip;
  std::string password;  // 39 lower-case letters and digits
};

// Reads "form=zip|folder" and "password=..." lines. False (and `out` as it
// was) when the file is missing or names no valid form.
bool ReadSettingsFile(const std::string& path, Settings& out);
// Writes the file through a temporary file and a rename; false on failure.
bool WriteSettingsFile(const std::string& path, const Settings& settings);

// The form every manager opened afterwards uses.
void SetForm(Form form);
Form GetForm();

class PackFile {
 public:
  // Bytes of the entry; 0 when it is missing or will not open (wrong password),
  // and for a zip entry that states more than its stored data could hold or
  // more than 256 MiB (a damaged directory).
  uint32_t GetSize() const;
  // Reads the first `size` bytes of the entry into `buffer`. A zip entry is
  // then read on to its end, where the zip library checks it (the CRC-32 of
  // the data, and the AES authentication code of a stored AES entry); an AES
  // entry without a CRC (as 7-Zip writes them) has its authentication code
  // checked here first. False when short, damaged or wrongly keyed, so bytes
  // are never handed out as good unless the check passed.
  bool Read(void* buffer, uint32_t size);
  // Why the last Read failed ("" when it did not); before any Read, why the
  // entry has size 0 when its whole archive will not open ("" otherwise).
  const char* ErrorText() const;
  void Release();

  struct Impl;
  explicit PackFile(Impl* impl) : impl_(impl) {}

 private:
  ~PackFile();
  Impl* impl_;
};

class PackFileManager {
 public:
  // Selects the root ("data", "data2") and its password; `slot` is unused.
  void SetPackRoot(int slot, const char* root, const char* password);
  // Selects the folder inside the root, e.g. "gadget/stg".
  void SetFolder(const char* folder);
  // Opens `name` in the current folder; never null (a missing file has size 0).
  PackFile* OpenFile(const char* name);
  void Release();

 private:
  friend class Core;
  PackFileManager() = default;
  ~PackFileManager() = default;
  std::string root_;
  std::string password_;
  std::string folder_;
};

class Core {
 public:
  PackFileManager* ObtainFileManager();
  void AttachFileManager(PackFileManager* manager);
  void Release();

 private:
  friend Core* CreateCore();
  Core() = default;
  ~Core() = default;
};

// A fresh core; cheap, callable on any thread.
Core* CreateCore();

// Closes the calling thread's open archives.
void Finalize();

// Writing packs (the data tool): collects entries and writes one archive or tree.
class PackWriter {
 public:
  // `rootPath` is "<dir>/data": writes "<dir>/data.zip" or the tree "<dir>/data/".
  PackWriter(std::string rootPath, Form form, std::string password);
  // Adds `folder`/`name` with these bytes (a later add of the same name wins).
  void Add(const std::string& folder, const std::string& name, std::vector<uint8_t> bytes);
  // Writes everything; false with a reason in `error` on failure.
  bool Commit(std::string& error);

 private:
  std::string rootPath_;
  Form form_;
  std::string password_;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> entries_;
};

}  // namespace platform::pack
