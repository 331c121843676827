// The game folder and file-system helpers.
#pragma once

#include <string>

namespace platform {

// Folder holding the running executable (no trailing slash); empty on failure.
std::string ExecutableFolder();

// Makes `folder` the working folder; false on failure.
bool ChangeWorkingFolder(const std::string& folder);

// Creates `folder` and its parents when missing; false when it cannot exist.
bool EnsureFolder(const std::string& folder);

// True when `path` names an existing regular file or folder.
bool PathExists(const std::string& path);

}  // namespace platform
