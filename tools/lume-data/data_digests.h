// The digests of what the data set's generators write, a table a generator,
// so a change to a generator that should leave its files alone can show that
// it did: `lume-data --digests <folder>` writes the tables, `lume-data
// --check-digests <folder>` (and the test suite) compares a fresh build of
// the set with them. Generators whose bytes depend on what is installed (the
// copied system font) have no table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data_set.h"

struct FileDigest {
  std::string where;  // "pack data/<folder>/<name>" or "disk <path>"
  uint64_t size = 0;
  uint64_t digest = 0;  // FNV-1a, 64 bits
};

// The files `part` adds, in the order it adds them, for the set the build
// writes (zip and folder form: the enemy files' disk copies are the folder
// form's own, so they are not listed twice).
bool DigestPart(const DataSetPart& part, std::vector<FileDigest>& out, std::string& error);

// The table file of `part` in `folder`: "<folder>/<part name>.txt".
std::string DigestTablePath(const std::string& folder, const DataSetPart& part);

// A table as text: a comment line that names the command writing it, then
// "<digest> <size> <where>" a line.
std::string FormatDigestTable(const DataSetPart& part, const std::vector<FileDigest>& digests);
// The rows of a table's text; false with the line that does not read.
bool ParseDigestTable(const std::string& text, std::vector<FileDigest>& out, std::string& error);

// What differs between a table and a fresh build, a line a file: changed,
// missing from the build, new in the build, or moved in the order; empty
// when they agree.
std::vector<std::string> CompareDigests(const std::vector<FileDigest>& table, const std::vector<FileDigest>& built);

// Every table written into `folder`; false with a reason.
bool WriteDigestTables(const std::string& folder, std::string& error);
// Every table compared with a fresh build; false with what differs (or why
// a table could not be read) in `report`.
bool CheckDigestTables(const std::string& folder, std::string& report);
