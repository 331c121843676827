// CRC-32 (the polynomial of zip and PNG), for telling a damaged or cut file
// from a sound one.
#pragma once

#include <cstddef>
#include <cstdint>

// The CRC-32 of `size` bytes, going on from the CRC of the bytes before them
// (`crc`, 0 for none): Crc32(b, Crc32(a)) is the CRC of a then b.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
