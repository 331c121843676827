/*
 * Collects the files of all generators in memory, then writes them as packs, loose files, a
 * settings file and a fingerprint stamp. WriteDataSet runs the parts in table order into one
 * DataSetBuilder and hashes the result. UpToDate compares that hash with the stamp of the last run
 * and ends the work early on a match. Otherwise a new password is made, and the packs and pack.cfg
 * are written with it. The stamp comes last.
 */
#include "data_set.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "arcana_data.h"
#include "enemy_data.h"
#include "font_file.h"
#include "novel_scripts.h"
#include "pictures.h"
#include "platform/pack.h"
#include "sounds.h"
#include "stage_tables_file.h"

namespace {
// Both the check and the writing loop run over these roots. A pack entry whose root is not listed
// here enters the fingerprint but is written to no pack.
const char* const kRoots[] = {"data", "data2"};

// The bytes go to a ".tmp" file beside the target, which takes the final name only once writing
// and closing have succeeded, so a short write does not end up under that name.
bool WriteWholeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  const std::string temp = path.string() + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot create " + temp;
    return false;
  }
  // An empty vector may have a null data pointer, so fwrite is skipped and an empty file results.
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first so that the file is closed even after a failed write, and before the
  // rename. Its result counts because buffered bytes may reach the disk only then.
  if (std::fclose(file) != 0 || !written || std::rename(temp.c_str(), path.string().c_str()) != 0) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}
}  // namespace

void DataSetBuilder::AddPackFile(const std::string& root, const std::string& folder, const std::string& name,
                                 std::vector<uint8_t> bytes) {
  // Entries keep the order of the calls and duplicates are not merged. The order enters the
  // fingerprint, so reordering generators causes a rewrite.
  pack_.push_back(PackEntry{root, folder, name, std::move(bytes)});
}

void DataSetBuilder::AddDiskFile(const std::string& relativePath, std::vector<uint8_t> bytes) {
  disk_.push_back(DiskEntry{relativePath, std::move(bytes)});
}

std::string MakePackPassword() {
  static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  // Both ends are inclusive: 26 letters and 10 digits give indices 0 to 35, and 36 would pick the
  // terminator of kAlphabet.
  std::uniform_int_distribution<int> pick(0, 35);
  std::string password;
  for (int i = 0; i < 39; ++i) password.push_back(kAlphabet[pick(device)]);
  return password;
}

namespace {
// FNV-1a over everything the set holds: a rebuild whose content is unchanged
// keeps the packs it wrote before (the AES zip entries are slow to write).
uint64_t Fingerprint(const DataSetBuilder& builder, const DataSetOptions& options) {
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
      hash ^= bytes[i];
      hash *= 1099511628211ull;
    }
  };
  auto mixText = [&mix](const std::string& text) {
    mix(text.data(), text.size());
    // The zero byte ends each text, so folder "ab" with name "c" hashes differently from "a" with
    // "bc". XOR with 0 changes nothing, but the multiplication still moves the hash on.
    mix("\0", 1);
  };
  // The chosen forms are part of the hash, so asking for another form rewrites the set even when
  // its files are the same.
  const uint8_t forms[2] = {static_cast<uint8_t>(options.writeZip), static_cast<uint8_t>(options.writeFolders)};
  mix(forms, sizeof forms);
  for (const auto& entry : builder.PackEntries()) {
    mixText(entry.root);
    mixText(entry.folder);
    mixText(entry.name);
    mix(entry.bytes.data(), entry.bytes.size());
  }
  for (const auto& entry : builder.DiskEntries()) {
    mixText(entry.path);
    mix(entry.bytes.data(), entry.bytes.size());
  }
  return hash;
}

// True when the stamp matches, pack.cfg reads and the requested forms of "data" are present. The
// packs' contents are not read again; deleting the stamp forces a full rewrite.
bool UpToDate(const std::filesystem::path& out, const DataSetOptions& options, const std::string& fingerprint) {
  std::error_code ec;
  {
    std::FILE* file = std::fopen((out / ".data-fingerprint").string().c_str(), "rb");
    if (file == nullptr) return false;
    char buffer[64] = {};
    // Reads up to 63 bytes though a stamp has 16, so a longer file fails the comparison instead of
    // matching by its start.
    const size_t got = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    if (std::string(buffer, got) != fingerprint) return false;
  }
  platform::pack::Settings settings;
  if (!platform::pack::ReadSettingsFile((out / "pack.cfg").string(), settings)) return false;
  for (const char* root : kRoots) {
    if (options.writeZip && std::string(root) == "data" && !std::filesystem::exists(out / "data.zip", ec)) {
      return false;
    }
    if (options.writeFolders && std::string(root) == "data" && !std::filesystem::is_directory(out / root, ec)) {
      return false;
    }
  }
  return true;
}
}  // namespace

namespace {
// The generators of each kind of file add themselves here as they are written.
constexpr DataSetPart kParts[] = {
    {"sounds", true,
     [](DataSetBuilder& builder, const DataSetOptions&, std::string&) {
       // AddSounds reports no failure, so the lambda supplies the result that the table's function
       // type needs.
       AddSounds(builder);
       return true;
     }},
    {"font", false, [](DataSetBuilder& builder, const DataSetOptions&, std::string& error) {
       return AddFont(builder, error);
     }},
    {"pictures", true,
     [](DataSetBuilder& builder, const DataSetOptions&, std::string&) {
       AddPictures(builder);
       return true;
     }},
    {"stage_tables", true,
     [](DataSetBuilder& builder, const DataSetOptions&, std::string&) {
       AddStageTables(builder);
       return true;
     }},
    {"enemy_data", true,
     [](DataSetBuilder& builder, const DataSetOptions& options, std::string& error) {
       // Without the folder form the enemy files are added as disk files too, so they exist
       // outside the zip in either case.
       return AddEnemyData(builder, error, options.writeFolders);
     }},
    {"arcana_pages", true, [](DataSetBuilder& builder, const DataSetOptions&, std::string& error) {
       return AddArcanaPages(builder, error);
     }},
    {"novel_scripts", true, [](DataSetBuilder& builder, const DataSetOptions&, std::string& error) {
       return AddNovelScripts(builder, error);
     }},
};
}  // namespace

// The span views a static table and stays valid for the whole run.
std::span<const DataSetPart> DataSetParts() { return kParts; }

bool WriteDataSet(const DataSetOptions& options, std::string& error) {
  DataSetBuilder builder;
  for (const DataSetPart& part : kParts) {
    // All generators run before the output folder is touched, so a failing one leaves the earlier
    // set as it was.
    if (!part.add(builder, options, error)) return false;
  }

  const std::filesystem::path out(options.outFolder);
  std::error_code folderError;
  std::filesystem::create_directories(out, folderError);
  if (!std::filesystem::is_directory(out)) {
    error = "cannot create " + out.string();
    return false;
  }
  char fingerprint[32];
  std::snprintf(fingerprint, sizeof fingerprint, "%016llx",
                static_cast<unsigned long long>(Fingerprint(builder, options)));
  // Returning here keeps the old password along with the packs that were written with it.
  if (UpToDate(out, options, fingerprint)) return true;

  platform::pack::Settings settings;
  settings.password = MakePackPassword();
  // With both forms written, the settings name the zip form.
  settings.form = options.writeZip ? platform::pack::Form::Zip : platform::pack::Form::Folder;

  for (const char* root : kRoots) {
    auto write = [&](platform::pack::Form form) {
      // Each root and form gets its own writer, but all share the one password that pack.cfg will
      // hold, so packs and settings have to be replaced together.
      platform::pack::PackWriter writer((out / root).string(), form, settings.password);
      for (const auto& entry : builder.PackEntries()) {
        if (entry.root == root) writer.Add(entry.folder, entry.name, entry.bytes);
      }
      return writer.Commit(error);
    };
    if (options.writeZip && !write(platform::pack::Form::Zip)) return false;
    if (options.writeFolders && !write(platform::pack::Form::Folder)) return false;
  }
  for (const auto& entry : builder.DiskEntries()) {
    if (!WriteWholeFile(out / entry.path, entry.bytes, error)) return false;
  }
  if (!platform::pack::WriteSettingsFile((out / "pack.cfg").string(), settings)) {
    error = "cannot write " + (out / "pack.cfg").string();
    return false;
  }
  const std::string stamp(fingerprint);
  // Written after everything else, so a run that fails earlier does not record this fingerprint.
  return WriteWholeFile(out / ".data-fingerprint", std::vector<uint8_t>(stamp.begin(), stamp.end()), error);
}
