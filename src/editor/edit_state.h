// The editor switch: cleared at start-up and set by nothing; code of every
// subsystem branches on it.
#pragma once

extern int EditMode;
