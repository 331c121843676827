/*
 * Builds each generator's files in memory, reduces each file to a row of digest, size and name,
 * and writes those rows as text tables or compares them with tables written before. Writing goes
 * from DigestPart through FormatDigestTable to a saved file. Checking reads that file back through
 * ParseDigestTable and hands it with a fresh DigestPart result to CompareDigests. Both directions
 * skip parts without ownBytes and take their paths from DigestTablePath, so they agree on which
 * tables exist.
 */
#include "data_digests.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "save/file_io.h"

namespace {
constexpr size_t kMaxTableBytes = 16u << 20;

// Changing either constant changes the digests of all files, so the stored tables would have to be
// written again.
uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 1469598103934665603ull;
  for (uint8_t b : bytes) {
    hash ^= b;
    hash *= 1099511628211ull;
  }
  return hash;
}

// The buffer holds the longest head: 16 hex digits, a space, up to 20 decimal digits, a space and
// the terminator make 39 of 48 bytes.
std::string RowText(const FileDigest& d) {
  char head[48];
  std::snprintf(head, sizeof head, "%016" PRIx64 " %" PRIu64 " ", d.digest, d.size);
  return head + d.where;
}
}  // namespace

bool DigestPart(const DataSetPart& part, std::vector<FileDigest>& out, std::string& error) {
  DataSetBuilder builder;
  // The default has writeFolders on, so AddEnemyData adds its files to the pack only and no disk
  // rows appear for them.
  const DataSetOptions options;  // both forms, as the build writes them
  // `out` is cleared only after the generator succeeds; on failure it keeps its old rows.
  if (!part.add(builder, options, error)) return false;
  out.clear();
  for (const auto& entry : builder.PackEntries()) {
    out.push_back(FileDigest{"pack " + entry.root + "/" + entry.folder + "/" + entry.name, entry.bytes.size(),
                             Fnv1a(entry.bytes)});
  }
  // Disk rows follow all pack rows, even where a generator mixes the two kinds of call.
  // CompareDigests checks row order, so swapping these loops would make a table holding both kinds
  // read as moved.
  for (const auto& entry : builder.DiskEntries()) {
    out.push_back(FileDigest{"disk " + entry.path, entry.bytes.size(), Fnv1a(entry.bytes)});
  }
  return true;
}

std::string DigestTablePath(const std::string& folder, const DataSetPart& part) {
  return (std::filesystem::path(folder) / (std::string(part.name) + ".txt")).string();
}

std::string FormatDigestTable(const DataSetPart& part, const std::vector<FileDigest>& digests) {
  std::string text = std::string("# The data set's ") + part.name +
                     " files (digest, size, file); `lume-data --digests <this folder>` writes this table.\n";
  for (const FileDigest& d : digests) text += RowText(d) + "\n";
  return text;
}

bool ParseDigestTable(const std::string& text, std::vector<FileDigest>& out, std::string& error) {
  out.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    FileDigest d;
    int used = 0;
    // %n is not counted in sscanf's result, so `used` still being 0 shows that the match stopped
    // early. After "00000000000000ff 12 pack data/a/b" it is 20, where the name starts. A row that
    // ends after its size has no name and is refused.
    if (std::sscanf(line.c_str(), "%16" SCNx64 " %" SCNu64 " %n", &d.digest, &d.size, &used) != 2 || used == 0 ||
        static_cast<size_t>(used) >= line.size()) {
      error = "line " + std::to_string(number) + " does not read: " + line;
      return false;
    }
    // The name is the rest of the line, not a scanned word, because it contains a space after
    // "pack" or "disk".
    d.where = line.substr(static_cast<size_t>(used));
    out.push_back(std::move(d));
  }
  return true;
}

std::vector<std::string> CompareDigests(const std::vector<FileDigest>& table, const std::vector<FileDigest>& built) {
  std::vector<std::string> differences;
  // The maps point into the two argument vectors, which outlive them. If a name occurs twice, the
  // later row is the one compared.
  std::map<std::string, const FileDigest*> builtByName;
  for (const FileDigest& d : built) builtByName[d.where] = &d;
  std::map<std::string, const FileDigest*> tableByName;
  for (const FileDigest& d : table) tableByName[d.where] = &d;
  for (const FileDigest& want : table) {
    const auto found = builtByName.find(want.where);
    if (found == builtByName.end()) {
      differences.push_back("missing from the build: " + want.where);
    } else if (found->second->digest != want.digest || found->second->size != want.size) {
      differences.push_back("changed: " + RowText(want) + " -> " + RowText(*found->second));
    }
  }
  for (const FileDigest& got : built) {
    if (tableByName.count(got.where) == 0) differences.push_back("new in the build: " + RowText(got));
  }
  // The same files in another order change the packs' listings.
  if (differences.empty()) {
    // Only the first moved row is reported, since one shifted file displaces those after it. Table
    // a, b, c against build b, a, c gives "row 1 is b, the table has a". Rows count files, not
    // text lines.
    for (size_t i = 0; i < table.size() && i < built.size(); ++i) {
      if (table[i].where != built[i].where) {
        differences.push_back("moved: row " + std::to_string(i + 1) + " is " + built[i].where + ", the table has " +
                              table[i].where);
        break;
      }
    }
  }
  return differences;
}

bool WriteDigestTables(const std::string& folder, std::string& error) {
  std::error_code ec;
  // The error code is not read here; a folder that could not be made shows up as a failed save
  // below.
  std::filesystem::create_directories(folder, ec);
  for (const DataSetPart& part : DataSetParts()) {
    if (!part.ownBytes) continue;
    std::vector<FileDigest> digests;
    // Stops at the first failure; tables of earlier parts stay written.
    if (!DigestPart(part, digests, error)) return false;
    const std::string text = FormatDigestTable(part, digests);
    const std::string path = DigestTablePath(folder, part);
    if (!SaveFileAtomically(path, text.data(), text.size())) {
      error = "cannot write " + path;
      return false;
    }
  }
  return true;
}

bool CheckDigestTables(const std::string& folder, std::string& report) {
  bool same = true;
  for (const DataSetPart& part : DataSetParts()) {
    if (!part.ownBytes) continue;
    const std::string path = DigestTablePath(folder, part);
    std::vector<uint8_t> bytes;
    std::vector<FileDigest> table;
    std::vector<FileDigest> built;
    std::string error;
    if (!ReadWholeFile(path, bytes, kMaxTableBytes)) {
      report += path + ": cannot read\n";
      same = false;
      // Goes on to the next part, so one report covers all the tables. `report` is appended to and
      // never cleared here.
      continue;
    }
    if (!ParseDigestTable(std::string(bytes.begin(), bytes.end()), table, error)) {
      report += path + ": " + error + "\n";
      same = false;
      continue;
    }
    if (!DigestPart(part, built, error)) {
      report += std::string(part.name) + ": " + error + "\n";
      same = false;
      continue;
    }
    for (const std::string& line : CompareDigests(table, built)) {
      report += std::string(part.name) + ": " + line + "\n";
      same = false;
    }
  }
  return same;
}
