// Writing Ogg Vorbis (libvorbisenc): the data tool makes its stand-in sounds
// with it, and tests make their own small streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::audio {

// Encodes `frames` frames of interleaved samples in -1..1 (`channels` 1 or 2)
// as one Ogg Vorbis stream, VBR at `quality` (-0.1 smallest .. 1 best). The
// same input and `serial` give the same bytes. Empty on failure.
std::vector<uint8_t> EncodeOggVorbis(const float* samples, size_t frames, int channels, int rate, float quality,
                                     int serial);

}  // namespace platform::audio
