// WinZip AES authentication over libcrypto (the library libzip itself uses).
#include "platform/pack_aes.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <memory>
#include <vector>

namespace platform::pack {

namespace {

constexpr int kRounds = 1000;
constexpr size_t kVerifierBytes = 2;
// HMAC-SHA1 yields 20 bytes; the entry stores just the first 10 of them.
constexpr size_t kCodeBytes = 10;

// One deleter serves both smart pointers, the argument type choosing the overload.
struct MacFree {
  void operator()(EVP_MAC* mac) const { EVP_MAC_free(mac); }
  void operator()(EVP_MAC_CTX* context) const { EVP_MAC_CTX_free(context); }
};

// Reads exactly `size` bytes; false when the entry ends or fails first.
bool ReadExactly(const StoredBytesReader& read, uint8_t* out, size_t size) {
  size_t done = 0;
  while (done < size) {
    // The reader may hand over fewer bytes than asked, so the loop goes on from `done`. An end of
    // data counts as failure, since bytes are still owed.
    const int64_t got = read(out + done, size - done);
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

bool CheckWinZipAesCode(const StoredBytesReader& read, uint64_t storedBytes, int keyBits, const std::string& password,
                        std::string& error) {
  if (keyBits != 128 && keyBits != 192 && keyBits != 256) {
    error = "an AES key of " + std::to_string(keyBits) + " bits";
    return false;
  }
  const size_t keyBytes = static_cast<size_t>(keyBits) / 8;
  // The salt is half as long as the key: 8 bytes for a 128-bit key, 16 for a 256-bit one.
  const size_t saltBytes = keyBytes / 2;
  // Also keeps the subtraction that sets `left` from wrapping. With a 256-bit key the least size
  // is 16 + 2 + 10 = 28, an entry without data.
  if (storedBytes < saltBytes + kVerifierBytes + kCodeBytes) {
    error = "the AES entry is shorter than its salt, verifier and code";
    return false;
  }
  uint8_t head[16 + kVerifierBytes];
  if (!ReadExactly(read, head, saltBytes + kVerifierBytes)) {
    error = "the AES entry ends inside its salt";
    return false;
  }
  // The encryption key, the authentication key and the verifier, in this order.
  std::vector<uint8_t> keys(2 * keyBytes + kVerifierBytes);
  // For a 256-bit key this fills 66 bytes: 0-31 encryption key, 32-63 authentication key, 64-65
  // verifier. The first part goes unused, as nothing is decrypted here.
  if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), head, static_cast<int>(saltBytes),
                             kRounds, static_cast<int>(keys.size()), keys.data()) != 1) {
    error = "the AES key cannot be derived";
    return false;
  }
  // Two bytes let about one wrong password in 65536 through; that one then fails at the
  // authentication code.
  if (CRYPTO_memcmp(keys.data() + 2 * keyBytes, head + saltBytes, kVerifierBytes) != 0) {
    error = "wrong password for the AES entry";
    return false;
  }

  // A failed fetch leaves `context` null too, so the one test before EVP_MAC_init covers both.
  std::unique_ptr<EVP_MAC, MacFree> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
  std::unique_ptr<EVP_MAC_CTX, MacFree> context(mac != nullptr ? EVP_MAC_CTX_new(mac.get()) : nullptr);
  char digest[] = "SHA1";
  const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                   OSSL_PARAM_construct_end()};
  if (context == nullptr || EVP_MAC_init(context.get(), keys.data() + keyBytes, keyBytes, parameters) != 1) {
    error = "HMAC-SHA1 is not available";
    return false;
  }
  // A 128-bit entry of 120 stored bytes leaves 120 - 8 - 2 - 10 = 100 to authenticate.
  uint64_t left = storedBytes - saltBytes - kVerifierBytes - kCodeBytes;
  uint8_t chunk[16384];
  while (left > 0) {
    const size_t want = left < sizeof chunk ? static_cast<size_t>(left) : sizeof chunk;
    if (!ReadExactly(read, chunk, want)) {
      error = "the AES entry ends before its stated size";
      return false;
    }
    if (EVP_MAC_update(context.get(), chunk, want) != 1) {
      error = "HMAC-SHA1 failed";
      return false;
    }
    left -= want;
  }
  uint8_t stored[kCodeBytes];
  uint8_t computed[EVP_MAX_MD_SIZE];
  size_t computedBytes = 0;
  // The loop took exactly the encrypted data, so the reader now stands at the code.
  if (!ReadExactly(read, stored, kCodeBytes)) {
    error = "the AES entry ends inside its authentication code";
    return false;
  }
  if (EVP_MAC_final(context.get(), computed, &computedBytes, sizeof computed) != 1 || computedBytes < kCodeBytes) {
    error = "HMAC-SHA1 failed";
    return false;
  }
  if (CRYPTO_memcmp(computed, stored, kCodeBytes) != 0) {
    error = "the AES authentication code does not match: the entry is damaged";
    return false;
  }
  return true;
}

}  // namespace platform::pack
