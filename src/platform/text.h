// Shift-JIS texts as Windows reads them: code page 932 (Microsoft's mapping,
// which differs from plain Shift_JIS for a few characters such as "～" and
// "－"). Conversions between UTF-8 and CP932 bytes and the decoding of one
// character. Safe on any thread: each thread has converters of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::text {

// What a character that cannot be decoded becomes.
constexpr char32_t kReplacementCodePoint = 0xFFFD;
// What a character CP932 lacks becomes when converting to it.
constexpr char kCp932Replacement = '?';

// True for a byte that opens a two-byte character (0x81-0x9F, 0xE0-0xFC).
bool IsLeadByte(uint8_t byte);
// True for a byte that may close a two-byte character (0x40-0x7E, 0x80-0xFC).
bool IsTrailByte(uint8_t byte);

struct DecodedChar {
  char32_t codePoint = 0;  // kReplacementCodePoint when `valid` is false
  size_t length = 0;       // bytes the character takes: 0 only for empty input
  bool valid = false;
};

// Decodes the character at the start of `cp932`. It takes two bytes when the
// first is a lead byte and the second a trail byte, else one byte; a lead
// byte that ends the input or meets a NUL or another non-trail byte takes one
// byte and is invalid. Bytes that map to no character are invalid.
DecodedChar DecodeCp932Char(std::string_view cp932);

// Converts UTF-8 text to CP932 bytes into `out`. Characters CP932 lacks and
// malformed UTF-8 become kCp932Replacement; false when any did or when the
// system has no CP932 converter (then `out` is empty).
bool Utf8ToCp932(std::string_view utf8, std::string& out);

// Converts CP932 bytes to UTF-8 into `out`. Bytes that form no character
// become U+FFFD (a lead and trail pair as one); false when any did or when the
// system has no CP932 converter (then `out` is empty).
bool Cp932ToUtf8(std::string_view cp932, std::string& out);

}  // namespace platform::text
