// CP932 conversions over iconv. An iconv descriptor keeps conversion state and
// must not be used by two threads at once, so every thread opens its own, on
// first use, and closes them when it ends. A character that will not convert
// is replaced and skipped, and the conversion goes on with the next.
#include "platform/text.h"

#include <iconv.h>

#include <cerrno>

namespace platform::text {
namespace {

// "CP932" and not "SHIFT_JIS": the game's texts were written with Windows'
// table, where 0x8160 is U+FF5E "～" and 0x817C is U+FF0D "－".
constexpr const char* kCp932 = "CP932";
constexpr const char* kUtf8 = "UTF-8";
constexpr const char* kUtf32 = "UTF-32LE";
constexpr char kUtf8Replacement[] = "\xEF\xBF\xBD";

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (Ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return cd_; }

 private:
  iconv_t cd_;
};

Converter& Utf8ToCp932Converter() {
  thread_local Converter converter(kCp932, kUtf8);
  return converter;
}
Converter& Cp932ToUtf8Converter() {
  thread_local Converter converter(kUtf8, kCp932);
  return converter;
}
Converter& Cp932ToUtf32Converter() {
  thread_local Converter converter(kUtf32, kCp932);
  return converter;
}

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Bytes of the UTF-8 sequence at `p` when it is well formed (a character
// CP932 lacks), else 1 (a stray byte).
size_t Utf8SequenceLength(const uint8_t* p, size_t left) {
  size_t length = 1;
  if (p[0] >= 0xC2 && p[0] <= 0xDF) length = 2;
  else if (p[0] >= 0xE0 && p[0] <= 0xEF) length = 3;
  else if (p[0] >= 0xF0 && p[0] <= 0xF4) length = 4;
  if (length > left) return 1;
  for (size_t i = 1; i < length; ++i) {
    if (!IsContinuation(p[i])) return 1;
  }
  return length;
}

size_t Cp932SequenceLength(const uint8_t* p, size_t left) {
  return left >= 2 && IsLeadByte(p[0]) && IsTrailByte(p[1]) ? 2 : 1;
}

// Runs `in` through `converter` into `out`; whatever will not convert becomes
// `replacement` and `skip` tells how many input bytes it spans.
bool Convert(Converter& converter, std::string_view in, std::string& out, std::string_view replacement,
             size_t (*skip)(const uint8_t*, size_t)) {
  out.clear();
  if (!converter.Ok()) return false;
  iconv_t cd = converter.Get();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  bool clean = true;
  char buffer[512];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ (no such character) or EINVAL (cut off at the end).
    clean = false;
    out.append(replacement);
    const size_t skipped = skip(reinterpret_cast<const uint8_t*>(inPtr), inLeft);
    inPtr += skipped;
    inLeft -= skipped;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return clean;
}

}  // namespace

bool IsLeadByte(uint8_t byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

bool IsTrailByte(uint8_t byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

DecodedChar DecodeCp932Char(std::string_view cp932) {
  DecodedChar decoded;
  if (cp932.empty()) return decoded;
  const auto* bytes = reinterpret_cast<const uint8_t*>(cp932.data());
  decoded.length = Cp932SequenceLength(bytes, cp932.size());
  decoded.codePoint = kReplacementCodePoint;
  if (IsLeadByte(bytes[0]) && decoded.length == 1) return decoded;

  Converter& converter = Cp932ToUtf32Converter();
  if (!converter.Ok()) return decoded;
  iconv_t cd = converter.Get();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* inPtr = const_cast<char*>(cp932.data());
  size_t inLeft = decoded.length;
  uint8_t unit[8];
  char* outPtr = reinterpret_cast<char*>(unit);
  size_t outLeft = sizeof unit;
  const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  if (result == static_cast<size_t>(-1) || inLeft != 0 || sizeof unit - outLeft != 4) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return decoded;
  }
  decoded.codePoint = static_cast<char32_t>(unit[0]) | (static_cast<char32_t>(unit[1]) << 8) |
                      (static_cast<char32_t>(unit[2]) << 16) | (static_cast<char32_t>(unit[3]) << 24);
  decoded.valid = true;
  return decoded;
}

bool Utf8ToCp932(std::string_view utf8, std::string& out) {
  return Convert(Utf8ToCp932Converter(), utf8, out, std::string_view(&kCp932Replacement, 1), Utf8SequenceLength);
}

bool Cp932ToUtf8(std::string_view cp932, std::string& out) {
  return Convert(Cp932ToUtf8Converter(), cp932, out, kUtf8Replacement, Cp932SequenceLength);
}

}  // namespace platform::text
