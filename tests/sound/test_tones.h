// Small Ogg Vorbis streams made on the spot for the sound tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio_ogg_encoder.h"

namespace test_tones {

// A tone of `seconds` whose pitch glides from `from` to `to` Hz (so every
// position sounds different), at amplitude 0.5 on every channel.
inline std::vector<uint8_t> Glide(double seconds, int rate, int channels, double from = 300.0, double to = 900.0) {
  const size_t frames = static_cast<size_t>(seconds * rate);
  std::vector<float> samples(frames * static_cast<size_t>(channels));
  double phase = 0.0;
  for (size_t i = 0; i < frames; ++i) {
    const double progress = static_cast<double>(i) / static_cast<double>(frames);
    phase += 2.0 * 3.14159265358979323846 * (from + (to - from) * progress) / rate;
    const float value = static_cast<float>(0.5 * std::sin(phase));
    for (int c = 0; c < channels; ++c) samples[i * static_cast<size_t>(channels) + c] = value;
  }
  return platform::audio::EncodeOggVorbis(samples.data(), frames, channels, rate, 0.2f, 1234);
}

inline bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace test_tones
