// Reading one file from the packs, the way every loader does: open the pack
// library, set the root with the pack password, select the folder, open the
// file, ask its size, read it whole, release it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The pack password and form, read from "./pack.cfg" at start-up (written by
// the data tool with the packs). A data key, not a user's secret.
extern std::string PackPassword;

// Reads "./pack.cfg" and selects the pack form; false (and a logged reason)
// when the file is missing or unreadable.
bool LoadPackSettings();

// Reads `folder`/`name` from `root` ("data" or "data2"). An empty result means
// the file is missing, empty or would not open, or that its read failed its
// checksum (logged with the entry's name).
std::vector<uint8_t> ReadPackFile(const char* root, const char* folder, const char* name);

// Test hook: while set, every ReadPackFile asks `hook` first. An answer (empty
// included) is the result; no answer (nullopt) goes on to the packs, so a hook
// may only record the requests. Set and cleared while no loader thread runs;
// the hook itself is called on whichever thread reads.
using PackReadHook =
    std::function<std::optional<std::vector<uint8_t>>(const char* root, const char* folder, const char* name)>;
void SetPackReadHook(PackReadHook hook);
