// The start-up check that once patched the picture library's registry queries.
// There is no such library here, so the check always passes.
#pragma once

// 1 on success, 0 on failure (after its message).
int InstallPsgpHook();
