/*
 * Does no work and reports 1, the success value.
 */
#include "app/psgp_hook.h"

int InstallPsgpHook() { return 1; }
