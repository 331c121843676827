// Single-instance test: an exclusive lock on a file in the game folder.
#pragma once

namespace platform {

// Takes the lock on `path` (created when missing) for the life of the process.
// False when another process holds it.
bool AcquireInstanceLock(const char* path);

// Drops the lock (tests that start the game twice in one process).
void ReleaseInstanceLock();

}  // namespace platform
