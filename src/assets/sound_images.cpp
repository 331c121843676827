#include "assets/sound_images.h"

#include <cstring>
#include <vector>

#include "app/app_state.h"
#include "assets/pack_access.h"

bool LoadSoundImage(const char* folder, const char* name, uint8_t*& image, uint32_t& size) {
  platform::LockGuard guard(FrameLock);
  FreeSoundImage(image, size);
  const std::vector<uint8_t> bytes = ReadPackFile("data", folder, name);
  if (bytes.empty()) return false;
  image = new uint8_t[bytes.size()];
  std::memcpy(image, bytes.data(), bytes.size());
  size = static_cast<uint32_t>(bytes.size());
  return true;
}

void FreeSoundImage(uint8_t*& image, uint32_t& size) {
  delete[] image;
  image = nullptr;
  size = 0;
}
