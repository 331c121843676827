// The CP932 conversions, both ways, and the one-character decoder the glyph
// builder walks texts with: every output is well formed, replacements are
// reported, and the walk always moves on and ends on the text's last byte.
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/text.h"

namespace {
bool WellFormedUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      length = 1;
      code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF))) return false;
    if (code >= 0xD800 && code <= 0xDFFF) return false;
    i += length;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::string utf8;
  const bool clean = platform::text::Cp932ToUtf8(bytes, utf8);
  FUZZ_CHECK(WellFormedUtf8(utf8));
  // A clean conversion goes back to CP932 without a replacement.
  std::string back;
  if (clean) FUZZ_CHECK(platform::text::Utf8ToCp932(utf8, back));

  std::string cp932;
  platform::text::Utf8ToCp932(bytes, cp932);
  std::string again;
  FUZZ_CHECK(platform::text::Cp932ToUtf8(cp932, again));  // what the converter wrote, it reads back

  size_t at = 0;
  while (at < size) {
    const platform::text::DecodedChar c = platform::text::DecodeCp932Char(bytes.substr(at));
    FUZZ_CHECK(c.length == 1 || c.length == 2);
    FUZZ_CHECK(at + c.length <= size);
    FUZZ_CHECK(c.valid || c.codePoint == platform::text::kReplacementCodePoint);
    at += c.length;
  }
  FUZZ_CHECK(platform::text::DecodeCp932Char(std::string_view()).length == 0);
  return 0;
}
