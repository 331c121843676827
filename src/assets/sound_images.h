// Sound images: whole Ogg files read from the packs and kept in memory for the
// sound manager (its heroine voice, boss voice and battle effect arrays). An
// image is a new[] block with its size; FreeSoundImage gives it back.
#pragma once

#include <cstdint>

// Reads "data"/`folder`/`name` (without FrameLock), then under FrameLock frees
// `image` (nothing when null) and puts the file in its place; a missing or
// empty file leaves it null with size 0. True when an image was read.
bool LoadSoundImage(const char* folder, const char* name, uint8_t*& image, uint32_t& size);
// Frees the image and nulls it; nothing when it is null.
void FreeSoundImage(uint8_t*& image, uint32_t& size);
// FreeSoundImage under FrameLock, as a loader thread must: the main thread
// plays from the images between the loader's steps.
void DropSoundImage(uint8_t*& image, uint32_t& size);
