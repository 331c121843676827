#include "app/startup.h"

int WinMain() { return 0; }
