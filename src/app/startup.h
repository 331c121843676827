// Start-up, the message loop and shutdown.
#pragma once

// Brings the game up, runs the message loop and returns the exit code.
int WinMain();
