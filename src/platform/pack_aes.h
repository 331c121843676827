// The authentication code of a WinZip AES entry, checked by the pack layer
// itself. An AE-2 entry (7-Zip writes nothing else) carries no CRC-32, as the
// form has it, and libzip 1.7 still holds such an entry to its CRC field of 0
// at the end of every read, reporting that failure exactly as it reports a
// failed authentication code. So where the entry has no CRC to check, the
// code is checked here first, over the entry's stored bytes, and only then is
// libzip's CRC complaint let pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform::pack {

// Reads up to `size` bytes of the entry's stored data into `out`; the bytes
// read, 0 at its end, negative on an error.
using StoredBytesReader = std::function<int64_t(uint8_t* out, size_t size)>;

// Checks an entry of `storedBytes` stored bytes (salt, password verifier,
// encrypted data, 10-byte code) encrypted with a `keyBits` key (128, 192,
// 256) under `password`: the verifier and the HMAC-SHA1 code over the
// encrypted data, with the keys PBKDF2-HMAC-SHA1 derives from the password
// and the salt (1000 rounds). False with a reason in `error` when either does
// not match or the data is short.
bool CheckWinZipAesCode(const StoredBytesReader& read, uint64_t storedBytes, int keyBits, const std::string& password,
                        std::string& error);

}  // namespace platform::pack
