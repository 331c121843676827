// Little-endian field access and the one way the game saves a file: write a
// temporary file beside it, then rename it over the old one.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Reads a whole file; false when it cannot be opened or is larger than `maxBytes`.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes);
// Reads at most the first `maxBytes` of a file; `longer` tells whether it
// holds more. False when it cannot be opened or read.
bool ReadFileHead(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes, bool& longer);

// Writes `bytes` to `path` through "<path>.tmp" and a rename, creating the
// parent folder when missing. False (and the old file untouched) on failure.
// The new file reaches the disk before the rename and the rename before the
// call returns, so a power cut leaves the old file or the new one, whole.
bool SaveFileAtomically(const std::string& path, const void* bytes, size_t size);
inline bool SaveFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  return SaveFileAtomically(path, bytes.data(), bytes.size());
}

inline uint32_t ReadU32Le(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t ReadI32Le(const uint8_t* p) { return static_cast<int32_t>(ReadU32Le(p)); }
inline uint16_t ReadU16Le(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline float ReadF32Le(const uint8_t* p) {
  const uint32_t bits = ReadU32Le(p);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}
inline void WriteU32Le(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
inline void WriteI32Le(uint8_t* p, int32_t v) { WriteU32Le(p, static_cast<uint32_t>(v)); }
inline void WriteU16Le(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void WriteF32Le(uint8_t* p, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  WriteU32Le(p, bits);
}

// Appending writers for building a file image.
inline void AppendU32Le(std::vector<uint8_t>& out, uint32_t v) {
  const size_t at = out.size();
  out.resize(at + 4);
  WriteU32Le(out.data() + at, v);
}
inline void AppendI32Le(std::vector<uint8_t>& out, int32_t v) { AppendU32Le(out, static_cast<uint32_t>(v)); }
inline void AppendF32Le(std::vector<uint8_t>& out, float v) {
  const size_t at = out.size();
  out.resize(at + 4);
  WriteF32Le(out.data() + at, v);
}
