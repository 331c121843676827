#include "assets/sound_images.h"

#include <cstring>
#include <vector>

#include "app/app_state.h"
#include "assets/pack_access.h"

bool LoadSoundImage(const char* folder, const char* name, uint8_t*& image, uint32_t& size) {
  // The read (and its decryption) needs no lock: each thread reads the packs
  // through archives of its own.
  const std::vector<uint8_t> bytes = ReadPackFile("data", folder, name);
  uint8_t* read = nullptr;
  if (!bytes.empty()) {
    read = new uint8_t[bytes.size()];
    std::memcpy(read, bytes.data(), bytes.size());
  }
  platform::LockGuard guard(FrameLock);
  FreeSoundImage(image, size);
  if (read == nullptr) return false;
  image = read;
  size = static_cast<uint32_t>(bytes.size());
  return true;
}

void FreeSoundImage(uint8_t*& image, uint32_t& size) {
  delete[] image;
  image = nullptr;
  size = 0;
}

void DropSoundImage(uint8_t*& image, uint32_t& size) {
  platform::LockGuard guard(FrameLock);
  FreeSoundImage(image, size);
}
