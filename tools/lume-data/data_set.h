// The stand-in data set: what lume-data writes and the pieces that fill it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct DataSetOptions {
  std::string outFolder;
  bool writeZip = true;
  bool writeFolders = true;
};

// Collects the files of the data set before they are written.
class DataSetBuilder {
 public:
  // A file in a pack root ("data" or "data2") under `folder`.
  void AddPackFile(const std::string& root, const std::string& folder, const std::string& name,
                   std::vector<uint8_t> bytes);
  // A file on disk, relative to the game folder ("system/stage.bin").
  void AddDiskFile(const std::string& relativePath, std::vector<uint8_t> bytes);

  struct PackEntry {
    std::string root, folder, name;
    std::vector<uint8_t> bytes;
  };
  struct DiskEntry {
    std::string path;
    std::vector<uint8_t> bytes;
  };
  const std::vector<PackEntry>& PackEntries() const { return pack_; }
  const std::vector<DiskEntry>& DiskEntries() const { return disk_; }

 private:
  std::vector<PackEntry> pack_;
  std::vector<DiskEntry> disk_;
};

// One generator of the set: its name and what it adds to the builder (false
// with a reason on failure). `ownBytes`: its files depend on this tool's
// code alone, not on what is installed (the copied system font does not).
struct DataSetPart {
  const char* name;
  bool ownBytes;
  bool (*add)(DataSetBuilder& builder, const DataSetOptions& options, std::string& error);
};
// The generators in the order the set is built.
std::span<const DataSetPart> DataSetParts();

// Writes the whole data set; false with a reason on failure.
bool WriteDataSet(const DataSetOptions& options, std::string& error);

// A fresh pack password: 39 lower-case letters and digits.
std::string MakePackPassword();
