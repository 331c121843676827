#include "records/replay.h"

Replay GameReplay;
