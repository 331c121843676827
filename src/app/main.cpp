// The game's entry point: make the executable's folder the game folder, then
// run the start-up and the message loop.
#include "app/startup.h"
#include "platform/paths.h"

int main() {
  const std::string folder = platform::ExecutableFolder();
  if (!folder.empty()) platform::ChangeWorkingFolder(folder);
  return WinMain();
}
