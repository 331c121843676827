// CP932 texts: conversions both ways with Windows' table, decoding one
// character, replacement of what does not convert, and converters per thread.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {
using platform::text::DecodeCp932Char;

// Spells the bytes as "82 A0 " so that a failed comparison prints readable figures instead of raw
// CP932. The loop variable has to be unsigned: where plain char is signed, 0x82 would widen to
// FFFFFF82 and be cut to "FFF".
std::string Hex(const std::string& bytes) {
  std::string out;
  // Two digits, the space and the terminating NUL.
  char part[4];
  for (unsigned char byte : bytes) {
    std::snprintf(part, sizeof part, "%02X ", byte);
    out += part;
  }
  return out;
}

// Both texts end at their first NUL, so a row cannot hold a NUL inside its text.
struct RoundTripRow {
  const char* utf8;
  const char* cp932;
};

// Characters where CP932 and plain Shift_JIS part ways are the point of
// several rows: Shift_JIS would read 0x8160 as U+301C and 0x817C as U+2212.
const RoundTripRow kRoundTrips[] = {
    {"PushShotkey!!", "PushShotkey!!"},
    {"\\~", "\x5C\x7E"},
    {"あ", "\x82\xA0"},
    {"難易度設定", "\x93\xEF\x88\xD5\x93\x78\x90\xDD\x92\xE8"},
    {"すんご～～い", "\x82\xB7\x82\xF1\x82\xB2\x81\x60\x81\x60\x82\xA2"},  // U+FF5E
    {"－", "\x81\x7C"},                                                    // U+FF0D
    {"∥", "\x81\x61"},                                                     // U+2225
    {"￢", "\x81\xCA"},                                                    // U+FFE2
    {"①Ⅰ", "\x87\x40\x87\x54"},                                           // NEC specials
    {"ｱｲ", "\xB1\xB2"},                                                    // half-width kana
    {"　♪☆", "\x81\x40\x81\xF4\x81\x99"},
    {"", ""},
};

// Each direction starts from the row's own literal and not from the other's result, so two errors
// that cancel each other out still show.
TEST(Cp932Conversion, RoundTripsWithWindowsTable) {
  for (const RoundTripRow& row : kRoundTrips) {
    std::string bytes, text;
    EXPECT_TRUE(platform::text::Utf8ToCp932(row.utf8, bytes)) << row.utf8;
    EXPECT_EQ(Hex(bytes), Hex(row.cp932)) << row.utf8;
    EXPECT_TRUE(platform::text::Cp932ToUtf8(row.cp932, text)) << row.utf8;
    EXPECT_EQ(text, row.utf8);
  }
}

TEST(Cp932Conversion, LongTextCrossesTheConversionBuffer) {
  std::string utf8;
  // 17 characters of three bytes make 51 bytes a turn, 20400 in all. Each becomes a two-byte pair,
  // hence 20400 / 3 * 2 = 13600 bytes of CP932.
  for (int i = 0; i < 400; ++i) utf8 += "弾幕に死神が宿ると噂される難易度よ";
  std::string bytes, back;
  ASSERT_TRUE(platform::text::Utf8ToCp932(utf8, bytes));
  EXPECT_EQ(bytes.size(), utf8.size() / 3 * 2);
  ASSERT_TRUE(platform::text::Cp932ToUtf8(bytes, back));
  EXPECT_EQ(back, utf8);
}

TEST(Cp932Conversion, ReplacesWhatDoesNotConvertAndGoesOn) {
  struct Row {
    const char* label;
    std::string in;
    bool toCp932;
    std::string out;
  };
  // Literals are split before a "B" because a hex escape swallows every hex digit after it:
  // "\x80B" would be one escape. Towards CP932 a whole unmappable character costs one question
  // mark, but a sequence cut short costs one for each byte left. Towards UTF-8 the mark is U+FFFD,
  // and a byte that cannot be a trail byte is kept.
  const Row rows[] = {
      {"a character CP932 lacks", "A\xF0\x9F\x98\x80" "B", true, "A?B"},
      {"a stray continuation byte", "A\x80" "B", true, "A?B"},
      {"UTF-8 cut off at the end", "A\xE3\x81", true, "A??"},
      {"an unassigned pair", "A\x85\x40" "B", false, "A\xEF\xBF\xBD" "B"},
      {"a lead byte before a non-trail byte", "\x81\x7F" "B", false, "\xEF\xBF\xBD\x7F" "B"},
      {"a lead byte at the end", "AB\x81", false, "AB\xEF\xBF\xBD"},
      {"a byte that is no character", "\xFF" "A\x80", false, "\xEF\xBF\xBD" "A\xEF\xBF\xBD"},
  };
  for (const Row& row : rows) {
    // Old content shows that the result replaces the string and is not appended to it.
    std::string out = "stale";
    const bool clean =
        row.toCp932 ? platform::text::Utf8ToCp932(row.in, out) : platform::text::Cp932ToUtf8(row.in, out);
    EXPECT_FALSE(clean) << row.label;
    EXPECT_EQ(Hex(out), Hex(row.out)) << row.label;
  }
}

// The length is what a reader steps on by: an unassigned pair is passed as two bytes, a lead byte
// without a valid trail byte as one, so the byte after it is read again by itself. Empty text
// gives 0, which would not advance a loop at all.
TEST(Cp932Decode, TakesOneOrTwoBytesByTheLeadByte) {
  struct Row {
    const char* label;
    std::string bytes;
    char32_t codePoint;
    size_t length;
    bool valid;
  };
  const char32_t bad = platform::text::kReplacementCodePoint;
  const Row rows[] = {
      {"ASCII", "No.", U'N', 1, true},
      {"NUL", std::string(1, '\0'), 0, 1, true},
      {"full-width space", "\x81\x40", U'\u3000', 2, true},
      {"wave dash of Windows", "\x81\x60", U'\uFF5E', 2, true},
      {"full-width minus of Windows", "\x81\x7C", U'\uFF0D', 2, true},
      {"hiragana, trailing text ignored", "\x82\xA0\x82\xA2", U'あ', 2, true},
      {"last lead range", "\xFA\x40", U'\u2170', 2, true},
      {"half-width kana", "\xB1\x82\xA0", U'ｱ', 1, true},
      {"unassigned pair", "\x85\x40", bad, 2, false},
      {"lead byte alone", "\x81", bad, 1, false},
      {"lead byte before NUL", std::string("\x81\0", 2), bad, 1, false},
      {"lead byte before 0x7F", "\x81\x7F", bad, 1, false},
      {"no character", "\x80", bad, 1, false},
      {"empty", "", 0, 0, false},
  };
  for (const Row& row : rows) {
    const auto decoded = DecodeCp932Char(row.bytes);
    EXPECT_EQ(static_cast<uint32_t>(decoded.codePoint), static_cast<uint32_t>(row.codePoint)) << row.label;
    EXPECT_EQ(decoded.length, row.length) << row.label;
    EXPECT_EQ(decoded.valid, row.valid) << row.label;
  }
}

TEST(Cp932Decode, LeadAndTrailByteRanges) {
  struct Row {
    uint8_t byte;
    bool lead, trail;
  };
  // The values sit on both sides of every border: lead bytes are 0x81 to 0x9F and 0xE0 to 0xFC,
  // trail bytes 0x40 to 0x7E and 0x80 to 0xFC.
  const Row rows[] = {
      {0x3F, false, false}, {0x40, false, true}, {0x7E, false, true}, {0x7F, false, false},
      {0x80, false, true},  {0x81, true, true},  {0x9F, true, true},  {0xA0, false, true},
      {0xDF, false, true},  {0xE0, true, true},  {0xFC, true, true},  {0xFD, false, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(platform::text::IsLeadByte(row.byte), row.lead) << std::hex << int{row.byte};
    EXPECT_EQ(platform::text::IsTrailByte(row.byte), row.trail) << std::hex << int{row.byte};
  }
}

TEST(Cp932Threads, ConvertersDoNotInterfere) {
  auto work = [](const RoundTripRow& row, int& mismatches) {
    for (int i = 0; i < 2000; ++i) {
      std::string bytes, text;
      platform::text::Utf8ToCp932(row.utf8, bytes);
      platform::text::Cp932ToUtf8(bytes, text);
      const auto decoded = DecodeCp932Char(row.cp932);
      // The first byte is tested because decoding an empty text is reported as not valid, which
      // would count as a mismatch.
      if (bytes != row.cp932 || text != row.utf8 || (row.cp932[0] != '\0' && !decoded.valid)) ++mismatches;
    }
  };
  int mismatches[2] = {0, 0};
  // Different rows make a state shared between the threads show up as the other row's text. Each
  // thread counts in its own int, so no lock is needed; std::ref is, since std::thread copies its
  // arguments.
  std::thread a(work, std::cref(kRoundTrips[4]), std::ref(mismatches[0]));
  std::thread b(work, std::cref(kRoundTrips[3]), std::ref(mismatches[1]));
  // Both joins must come before the counters are read.
  a.join();
  b.join();
  EXPECT_EQ(mismatches[0], 0);
  EXPECT_EQ(mismatches[1], 0);
}

}  // namespace
