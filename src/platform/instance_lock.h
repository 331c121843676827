// Single-instance test: an exclusive lock on a file in the game folder, and
// beside it a socket on which the copy holding the lock hears of later starts
// ("STGPartClass.lock" listens on "STGPartClass.sock").
#pragma once

namespace platform {

// Takes the lock on `path` (created when missing) for the life of the process
// and listens beside it for later copies. False when another process holds it.
bool AcquireInstanceLock(const char* path);

// Drops the lock and stops listening (tests that start the game twice in one process).
void ReleaseInstanceLock();

// From a copy refused the lock at `path`: tells the copy holding it, which
// then shows its window, and waits up to `waitMs` for it to have done so.
// False when no copy answered in time (none listens, or it is busy).
bool CallLockHolder(const char* path, int waitMs);

// In the copy holding the lock: when later copies called since the last look,
// runs `answer` once and then tells each of them it ran. False when none called.
bool AnswerLockCallers(void (*answer)());

}  // namespace platform
