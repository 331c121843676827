// lume-data: writes the stand-in data set into a game folder: the packs for the
// roots "data" and "data2" (a password-protected zip each, and/or the same tree as
// plain folders), the pack settings file and the files the game keeps on disk.
// With --digests it writes the digest tables of what it would write instead
// (tests/assets/data_set_digests holds the committed ones), with
// --check-digests it compares a fresh build of the set with such tables.
#include <cstdio>
#include <cstring>
#include <string>

#include "lume-data/data_digests.h"
#include "lume-data/data_set.h"

namespace {
void Usage() {
  std::fprintf(stderr,
               "usage: lume-data --out <game folder> [--form zip|folder|both]\n"
               "       lume-data --digests <table folder>\n"
               "       lume-data --check-digests <table folder>\n");
}
}  // namespace

int main(int argc, char** argv) {
  const bool writeDigests = argc == 3 && std::strcmp(argv[1], "--digests") == 0;
  if (writeDigests || (argc == 3 && std::strcmp(argv[1], "--check-digests") == 0)) {
    std::string message;  // the reason a write failed, or what differs
    const bool done = writeDigests ? WriteDigestTables(argv[2], message) : CheckDigestTables(argv[2], message);
    if (!done) std::fprintf(stderr, writeDigests ? "lume-data: %s\n" : "%s", message.c_str());
    return done ? 0 : 1;
  }
  DataSetOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      options.outFolder = argv[++i];
    } else if (std::strcmp(argv[i], "--form") == 0 && i + 1 < argc) {
      const std::string form = argv[++i];
      if (form == "zip") {
        options.writeZip = true;
        options.writeFolders = false;
      } else if (form == "folder") {
        options.writeZip = false;
        options.writeFolders = true;
      } else if (form == "both") {
        options.writeZip = true;
        options.writeFolders = true;
      } else {
        Usage();
        return 2;
      }
    } else {
      Usage();
      return 2;
    }
  }
  if (options.outFolder.empty()) {
    Usage();
    return 2;
  }
  std::string error;
  if (!WriteDataSet(options, error)) {
    std::fprintf(stderr, "lume-data: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
