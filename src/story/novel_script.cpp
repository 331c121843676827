#include "story/novel_script.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/app_state.h"
#include "assets/pack_access.h"
#include "render/render_device.h"
#include "story/novel_glyphs.h"

namespace {
constexpr std::string_view kPageTag = "#PageNumber";
constexpr std::string_view kParameterTag = "#Parameta";
constexpr std::string_view kTextTag = "#Text";
constexpr std::string_view kRubyTag = "#Ruby";
constexpr std::string_view kEndTag = "#End";
constexpr size_t kNone = std::string_view::npos;

constexpr int kParameterRows = 6;
constexpr int kNumbersPerRow = 8;
constexpr int kNumberStride = 3;  // two digits and a separator

struct ScriptKindRow {
  const char* format;
  bool heroineWord;  // the name has the heroine word
  bool stageNumber;  // and the stage number after it
  NovelPageSet* set;
  int loaded;
};
// Kinds 5 and 6 share one array: a stage's interlude and the ending are never loaded together.
const ScriptKindRow kScriptKinds[kNovelScriptKinds] = {
    {"Novel_%s_Stage%d.txt", true, true, &StageNovelPages, 1},
    {"BeforeBoss_%s_Stage%d.txt", true, true, &BeforeBossPages, 2},
    {"AfterBoss_%s_Stage%d.txt", true, true, &AfterBossPages, 2},
    {"BeforeMBoss_%s_Stage%d.txt", true, true, &BeforeMidBossPages, 2},
    {"AfterMBoss_%s_Stage%d.txt", true, true, &AfterMidBossPages, 2},
    {"Interlude_Stage%d.txt", false, true, &InterludePages, 1},
    {"Novel_%s_Ending.txt", true, false, &InterludePages, 1},
};

constexpr const char* kHeroineWords[3] = {"Veskara", "Lapis", "Thorez"};

const ScriptKindRow* KindRow(int kind) { return kind >= 0 && kind < kNovelScriptKinds ? &kScriptKinds[kind] : nullptr; }

// `tag` in [from, to) of `s`; kNone when it is not there.
size_t Find(std::string_view s, std::string_view tag, size_t from, size_t to) {
  if (from >= to || to > s.size()) return kNone;
  const size_t at = s.substr(0, to).find(tag, from);
  return at;
}

// Where the line holding `at` ends: just past its LF, or the end of the text.
size_t AfterLine(std::string_view s, size_t at, size_t to) {
  const size_t lf = s.substr(0, to).find('\n', at);
  return lf == kNone ? to : lf + 1;
}

// A two-digit number as the format reads it, kept as a signed byte; 0 where
// the row is too short to hold it.
int8_t NumberAt(std::string_view row, size_t at) {
  if (at + 1 >= row.size()) return 0;
  const int value = (row[at] - '0') * 10 + (row[at + 1] - '0');
  return static_cast<int8_t>(static_cast<uint8_t>(value & 0xFF));
}

// The six parameter rows, one a line, from `at` up to `to`.
void ReadParameters(std::string_view s, size_t at, size_t to, NovelPage& page) {
  for (int row = 0; row < kParameterRows && at < to; ++row) {
    const size_t end = AfterLine(s, at, to);
    const std::string_view line = s.substr(at, end - at);
    int8_t n[kNumbersPerRow];
    for (int i = 0; i < kNumbersPerRow; ++i) n[i] = NumberAt(line, static_cast<size_t>(i * kNumberStride));
    if (row < kNovelStandSlots) {
      page.stands[row] = NovelStandSlot{n[0], n[1], n[2], n[3], n[4], n[5], n[6]};
    } else {
      page.pageMode = n[0];
      page.background = n[1];
      page.windowStyle = n[2];
      page.musicCue = n[6];
    }
    at = end;
  }
}

// Up to three lines of at most `limit` bytes from [at, to) into `lines`.
// Comment lines ("#" first) are skipped and do not count. A line is copied
// up to its LF (a shorter line keeps the CR that ends it); at the limit the
// line's end is skipped: its LF, or else the next two bytes (the CR LF of a
// full line; a longer line loses those two and goes on as the next line).
template <int N>
void ReadLines(std::string_view s, size_t at, size_t to, char (&lines)[kNovelLines][N], int limit) {
  for (auto& line : lines) std::fill(std::begin(line), std::end(line), '\0');
  for (int k = 0; k < kNovelLines && at < to; ++k) {
    while (at < to && s[at] == '#') at = AfterLine(s, at, to);
    if (at >= to) break;
    int n = 0;
    while (at < to && s[at] != '\n' && n < limit) lines[k][n++] = s[at++];
    if (n < limit) {
      if (at < to) at += 1;  // the LF
    } else if (at < to && s[at] == '\n') {
      at += 1;
    } else {
      at = std::min(at + 2, to);
    }
  }
}

// One page: the text from behind its "#PageNumber" up to the next page, or up
// to "#End" on the last page (`closed` false when that is missing).
void ParsePage(std::string_view s, size_t begin, size_t end, bool closed, NovelPage& page) {
  size_t textFrom = begin;
  const size_t parameters = Find(s, kParameterTag, begin, end);
  if (parameters != kNone) {
    const size_t rows = AfterLine(s, parameters, end);
    const size_t text = Find(s, kTextTag, rows, end);
    ReadParameters(s, rows, text != kNone ? text : end, page);
    textFrom = rows;
  }
  const size_t text = Find(s, kTextTag, textFrom, end);
  const size_t ruby = Find(s, kRubyTag, text != kNone ? text : textFrom, end);
  if (text != kNone && ruby != kNone) {
    ReadLines(s, AfterLine(s, text, ruby), ruby, page.text, kNovelTextBytes);
  }
  if (ruby != kNone && closed) {
    ReadLines(s, AfterLine(s, ruby, end), end, page.ruby, kNovelRubyBytes);
  }
}

int CountPages(std::string_view s) {
  int count = 0;
  for (size_t at = s.find(kPageTag); at != kNone; at = s.find(kPageTag, at + kPageTag.size())) ++count;
  return std::min(count, kMaxNovelPages);
}
}  // namespace

const char* NovelHeroineWord(int heroine) { return heroine >= 1 && heroine <= 3 ? kHeroineWords[heroine - 1] : nullptr; }

bool NovelScriptName(int kind, int heroine, int stage, char (&out)[128]) {
  out[0] = '\0';
  const ScriptKindRow* row = KindRow(kind);
  if (row == nullptr) return false;
  const char* word = NovelHeroineWord(heroine);
  int written = 0;
  if (row->heroineWord && row->stageNumber) {
    if (word == nullptr) return false;
    written = std::snprintf(out, sizeof out, row->format, word, stage);
  } else if (row->heroineWord) {
    if (word == nullptr) return false;
    written = std::snprintf(out, sizeof out, row->format, word);
  } else {
    written = std::snprintf(out, sizeof out, row->format, stage);
  }
  if (written < 0 || written >= static_cast<int>(sizeof out)) {
    out[0] = '\0';
    return false;
  }
  return true;
}

NovelPageSet* NovelScriptSet(int kind) {
  const ScriptKindRow* row = KindRow(kind);
  return row != nullptr ? row->set : nullptr;
}

int NovelScriptLoadedValue(int kind) {
  const ScriptKindRow* row = KindRow(kind);
  return row != nullptr ? row->loaded : 0;
}

NovelPage* ParseNovelScript(int* count, std::string_view text) {
  text = text.substr(0, text.find('\0'));
  platform::LockGuard guard(FrameLock);
  const int pages = CountPages(text);
  *count = pages;
  if (pages == 0) return nullptr;
  auto* out = new NovelPage[pages];
  size_t at = text.find(kPageTag);
  for (int i = 0; i < pages && at != kNone; ++i) {
    const size_t begin = at + kPageTag.size();
    const size_t next = text.find(kPageTag, begin);
    size_t end = next;
    bool closed = true;
    if (next == kNone) {
      end = text.find(kEndTag, begin);
      if (end == kNone) {
        end = text.size();
        closed = false;
      }
    }
    ParsePage(text, begin, end, closed, out[i]);
    at = next;
  }
  return out;
}

void LoadNovelScript(int kind, int stage, int heroine) {
  NovelPageSet* set = NovelScriptSet(kind);
  if (set == nullptr) return;
  std::vector<uint8_t> bytes;
  {
    platform::LockGuard guard(FrameLock);
    LoadedNovelScripts = NovelScriptLoadedValue(kind);
    char name[128];
    if (NovelScriptName(kind, heroine, stage, name)) bytes = ReadPackFile("data", "novel", name);
  }
  {
    platform::LockGuard guard(FrameLock);
    // The scene code frees an array before it loads it again; one left over is not kept alive.
    ReleasePageSet(*set);
    int count = 0;
    set->pages = ParseNovelScript(&count, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    set->count = count;
  }
  for (int i = 0; i < set->count; ++i) BuildNovelPageGlyphs(&set->pages[i], RenderDevice);
}
