/*
 * Makes the page texts and the pictures of a set of cards in four suits of fourteen. The tables
 * are keyed by a card index from 0; Conditions and Reward turn them into sentences,
 * ArcanaPageLinesUtf8 lays these out five lines to a card, and AddArcanaPages puts the CP932 file
 * into the data set. The drawing functions work apart from that, each on a canvas whose size sets
 * the proportions. Texts and pictures derive suit and rank from the index in the same way, so they
 * agree on which card is which.
 */
#include "arcana_data.h"

#include <algorithm>
#include <array>

#include "picture_canvas.h"
#include "platform/text.h"

namespace {

// Index divided by this is the suit, the remainder the rank: card 37 is suit 2, rank 9, the SWORDS
// X.
constexpr int kSuitCards = 14;

// ---- What the cards are ----

struct Suit {
  const char* word;  // the pictures' letters
  const char* name;  // the page texts'
  Colour light, dark;
};
// The order is part of the numbering, and also that of the gallery tabs in DrawArcanaTab.
constexpr Suit kSuits[4] = {
    {"WANDS", "杖", {236, 150, 92, 255}, {120, 48, 20, 255}},
    {"CUPS", "聖杯", {120, 170, 236, 255}, {24, 56, 130, 255}},
    {"SWORDS", "剣", {176, 214, 208, 255}, {40, 90, 96, 255}},
    {"COINS", "金貨", {236, 210, 100, 255}, {120, 90, 10, 255}},
};

constexpr const char* kRankWords[kSuitCards] = {"I",   "II", "III",  "IV",     "V",     "VI",  "VII",
                                                "VIII", "IX", "X",   "PAGE", "KNIGHT", "QUEEN", "KING"};
// Same order as kRankWords. Each name needs a CP932 form, or MakeArcanaPageFile gives up the whole
// file.
constexpr const char* kRankNames[kSuitCards] = {"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ", "Ⅶ",
                                                "Ⅷ", "Ⅸ", "Ⅹ", "ペイジ", "ナイト", "クイーン", "キング"};

// ---- What fills each card: the awards of play ----

constexpr const char* kDifficultyNames[4] = {"小姓", "騎士", "女王", "王"};
// The order matches the rows of kClearCards, as that of the difficulty names matches its columns.
constexpr const char* kHeroineNames[3] = {"ヴェスカラ", "ラピス", "トレーズ"};
// By heroine, then difficulty: the clear cards.
constexpr int kClearCards[3][4] = {{0, 2, 9, 10}, {15, 17, 19, 20}, {29, 32, 35, 36}};
// This table and the two after it are indexed by difficulty alone.
constexpr int kAllClearCards[4] = {43, 11, 27, 39};
constexpr int kNoContinueCards[4] = {45, 13, 54, 25};
constexpr int kFlawlessCards[4] = {46, 40, 12, 55};

struct BossCard {
  int card;
  int stage;
  int form;  // 0: the stage-6 mid-boss
};
// Two forms for the bosses of stages 1 to 3, three for stages 4 to 6, and the one mid-boss: 16
// cards.
constexpr BossCard kBossCards[] = {{14, 1, 1}, {52, 1, 2}, {18, 2, 1}, {37, 2, 2}, {48, 3, 1}, {16, 3, 2},
                                   {34, 4, 1}, {22, 4, 2}, {8, 4, 3},  {24, 5, 1}, {5, 5, 2},  {3, 5, 3},
                                   {4, 6, 0},  {1, 6, 1},  {7, 6, 2},  {31, 6, 3}};

// Pairs a card index with a text, for conditions and rewards alike. The index is one less than the
// number printed: 53 is shown as No. 54.
struct Milestone {
  int card;
  const char* utf8;
};
// These 16 cards, the 16 of the bosses and the 24 keyed by difficulty fill the indices 0 to 55
// exactly once. Moving one card therefore means swapping two; otherwise one condition is
// overwritten and another left empty.
constexpr Milestone kOtherConditions[] = {
    {30, "スコア１００億点到達"},   {51, "スコア５００億点到達"},   {47, "スコア１０００億点到達"},
    {50, "スコア５０００億点到達"}, {42, "スコア１兆点到達"},       {26, "スコア２兆点到達"},
    {28, "Ｂｅａｔ１００達成"},     {21, "Ｂｅａｔ２００達成"},     {49, "Ｂｅａｔ３００達成"},
    {44, "Ｂｅａｔ５００達成"},     {41, "Ｂｅａｔ７７７達成"},     {33, "累計プレイ時間１時間"},
    {38, "累計プレイ時間５時間"},   {6, "累計コンティニュー５０回"}, {23, "累計コンティニュー１００回"},
    {53, "他の５５枚をすべて完成"},
};

// ---- What completing a card gives ----

constexpr Milestone kRewards[] = {
    {6, "コンティニュー回数が２回増える"},  {23, "コンティニュー回数が２回増える"},
    {52, "プラクティスモードが遊べる"},     {2, "難易度女王が選べる"},
    {17, "難易度女王が選べる"},             {32, "難易度女王が選べる"},
    {9, "難易度王と女王が選べる"},          {19, "難易度王と女王が選べる"},
    {35, "難易度王と女王が選べる"},         {11, "リプレイ再生でもカードが集まる"},
    {33, "リプレイを保存できる"},           {38, "ボス戦から練習できる"},
    {49, "全カードの説明が読める"},         {53, "全カード収集の証"},
};
constexpr const char* kNoReward = "特になし";

// Writes exactly `digits` places, highest first: 7 in two places is ０７, and 123 would lose its
// hundreds and give ２３. The value must not be negative, as each place indexes the digit table.
std::string FullWidthNumber(int value, int digits) {
  static constexpr const char* kDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string text;
  for (int d = digits - 1; d >= 0; --d) {
    int place = 1;
    for (int i = 0; i < d; ++i) place *= 10;
    text += kDigits[value / place % 10];
  }
  return text;
}

// Fills the array by card index from the separate tables, so their order does not matter.
std::array<std::string, kStandInArcanaCards> Conditions() {
  std::array<std::string, kStandInArcanaCards> conditions;
  for (int d = 0; d < 4; ++d) {
    const std::string difficulty = kDifficultyNames[d];
    for (int h = 0; h < 3; ++h) conditions[kClearCards[h][d]] = std::string(kHeroineNames[h]) + "で" + difficulty + "をクリア";
    conditions[kAllClearCards[d]] = "三人とも" + difficulty + "をクリア";
    conditions[kNoContinueCards[d]] = difficulty + "をノーコンティニュークリア";
    conditions[kFlawlessCards[d]] = difficulty + "を被弾なしでクリア";
  }
  for (const BossCard& boss : kBossCards) {
    const std::string stage = "ステージ" + FullWidthNumber(boss.stage, 1);
    // For {8, 4, 3} this gives ステージ４ボス第３形態撃破; form 0 has no form number to name.
    conditions[boss.card] = boss.form == 0 ? stage + "中ボス撃破" : stage + "ボス第" + FullWidthNumber(boss.form, 1) + "形態撃破";
  }
  for (const Milestone& other : kOtherConditions) conditions[other.card] = other.utf8;
  return conditions;
}

// A card without an entry still gets a text, which keeps its page at five lines. The entries that
// open difficulties repeat indices from kClearCards (2, 17, 32 and 9, 19, 35), so a change there
// has to be made in kRewards too.
std::string Reward(int card) {
  for (const Milestone& reward : kRewards) {
    if (reward.card == card) return reward.utf8;
  }
  return kNoReward;
}

// ---- Drawing ----

constexpr Colour kInk{24, 20, 28, 255};
constexpr Colour kPaper{250, 246, 236, 255};
constexpr Colour kClear{0, 0, 0, 0};

// The differences are taken as int, so a channel can go down as well as up. From 236 towards 250
// by 96 adds 14 * 96 / 255 = 5, giving 241; 0 and 255 return the two colours exactly.
Colour Mix(Colour a, Colour b, int towardsB) {  // towardsB 0..255
  auto mix = [towardsB](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * towardsB / 255); };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// Clears a triangle at each corner of a plate, so its edge shows when blended.
void ClearCorners(Canvas& c, int cut) {
  // Each row clears one pixel fewer than the row before: a cut of 3 takes 3, 2 and 1.
  for (int y = 0; y < cut; ++y) {
    for (int x = 0; x < cut - y; ++x) {
      c.Set(x, y, kClear);
      c.Set(c.Width() - 1 - x, y, kClear);
      c.Set(x, c.Height() - 1 - y, kClear);
      c.Set(c.Width() - 1 - x, c.Height() - 1 - y, kClear);
    }
  }
}

// The clamp keeps an index outside the set within the suit table.
const Suit& SuitOf(int card) { return kSuits[std::clamp(card, 0, kStandInArcanaCards - 1) / kSuitCards]; }

}  // namespace

std::vector<std::string> ArcanaPageLinesUtf8() {
  const std::array<std::string, kStandInArcanaCards> conditions = Conditions();
  std::vector<std::string> lines;
  for (int card = 0; card < kStandInArcanaCards; ++card) {
    const std::string number = FullWidthNumber(card + 1, 2);
    lines.push_back("【Ｎｏ．" + number + "】");
    lines.push_back(std::string(SuitOf(card).name) + "の" + kRankNames[card % kSuitCards]);
    lines.push_back(Reward(card));
    lines.push_back(conditions[card]);
    lines.push_back("小アルカナ　Ｎｏ．" + number);
  }
  // One more page of five lines follows the last card, for a card not yet collected.
  for (const char* line : {"【未取得】", "？？？？？？", "？？？？？？", "未取得", "？？？？？？"}) lines.push_back(line);
  return lines;
}

std::vector<uint8_t> MakeArcanaPageFile() {
  std::vector<uint8_t> file;
  for (const std::string& line : ArcanaPageLinesUtf8()) {
    std::string cp932;
    // All or nothing: one line that cannot be converted empties the result, which AddArcanaPages
    // takes as the failure.
    if (!platform::text::Utf8ToCp932(line, cp932)) return {};
    file.insert(file.end(), cp932.begin(), cp932.end());
    file.push_back('\r');
    file.push_back('\n');
  }
  return file;
}

bool AddArcanaPages(DataSetBuilder& builder, std::string& error) {
  std::vector<uint8_t> file = MakeArcanaPageFile();
  // Checked before the builder is touched, so a failure adds no file to it.
  if (file.empty()) {
    error = "the card page texts cannot be written in CP932";
    return false;
  }
  builder.AddPackFile("data", "arcana", "MinorArcanaPageData.txt", std::move(file));
  return true;
}

void DrawArcanaCard(Canvas& c, int card) {
  // Clamped before the remainder below is taken, since a negative index would give a negative
  // rank.
  card = std::clamp(card, 0, kStandInArcanaCards - 1);
  const Suit& suit = SuitOf(card);
  const int w = c.Width();
  const int h = c.Height();
  // The gallery shows the left 340 of the 404 pixels it draws the picture over.
  const int right = w * 84 / 100;
  // The ink stays visible as the outer border and as the strip right of `right`. On a picture 404
  // wide, `right` is 339 and the border 10.
  c.Fill(kInk);
  const int edge = std::max(w / 40, 2);
  c.FillRect(edge, edge, right - edge, h - edge, Mix(suit.light, kPaper, 96));
  c.FrameRect(edge, edge, right - edge, h - edge, std::max(w / 64, 2), suit.dark);
  c.FrameRect(edge * 3, edge * 3, right - edge * 3, h - edge * 3, 1, suit.dark);
  const std::string number = std::to_string(card + 1);
  // Pads to two digits, so the first card reads NO.01.
  c.TextFitted(edge * 4, h / 16, right - edge * 4, h * 3 / 16, "NO." + (number.size() < 2 ? "0" + number : number),
               8, suit.dark);
  c.FillEllipse(right / 5, h / 4, right * 4 / 5, h * 5 / 8, suit.light, std::max(w / 64, 2), suit.dark);
  c.TextFitted(right / 5 + edge, h / 4 + edge, right * 4 / 5 - edge, h * 5 / 8 - edge, kRankWords[card % kSuitCards],
               10, kPaper);
  c.TextFitted(edge * 4, h * 21 / 32, right - edge * 4, h * 25 / 32, suit.word, 7, suit.dark);
  c.TextFitted(edge * 4, h * 26 / 32, right - edge * 4, h * 29 / 32, "MINOR ARCANA", 3, kInk);
}

void DrawArcanaTab(Canvas& c, int page) {
  const Suit& suit = kSuits[std::clamp(page, 0, 3)];
  const int w = c.Width();
  const int h = c.Height();
  c.FillRect(1, 1, w - 1, h - 1, suit.light);
  c.FrameRect(0, 0, w, h, std::max(w / 24, 2), suit.dark);
  const int r = w / 5;
  // The box is 2r each way, which makes a round disc whatever the tab's height; the number is
  // fitted into the same box.
  c.FillEllipse(w / 2 - r, h / 6, w / 2 + r, h / 6 + 2 * r, kPaper, std::max(r / 5, 1), suit.dark);
  c.TextFitted(w / 2 - r, h / 6, w / 2 + r, h / 6 + 2 * r, std::to_string(page + 1), 4, suit.dark);
  c.TextFitted(3, h * 5 / 8, w - 3, h - 4, suit.word, 3, kInk);
  // Comes last, because the plate and its frame are painted over the corners.
  ClearCorners(c, std::max(w / 8, 2));
}

void DrawArcanaDigit(Canvas& c, int index) {
  // Ten and above give the percent sign; below zero gives 0.
  const std::string text = index >= 10 ? "%" : std::to_string(std::clamp(index, 0, 9));
  c.Fill(kClear);
  c.TextFitted(0, 0, c.Width(), c.Height(), text, std::max(c.Height() / 5, 1), kPaper);
}

void DrawArcanaNewMark(Canvas& c) {
  const int w = c.Width();
  const int h = c.Height();
  c.Fill(kClear);
  // The band fills the middle half of the height, its frame one pixel beyond: at height 32, rows 8
  // to 23 inside a frame from 7 to 24. The rest stays transparent.
  c.FillRect(1, h / 4, w - 1, h * 3 / 4, Colour{240, 60, 60, 255});
  c.FrameRect(0, h / 4 - 1, w, h * 3 / 4 + 1, 1, kPaper);
  c.TextFitted(2, h / 4 + 1, w - 2, h * 3 / 4 - 1, "NEW", 3, kPaper);
}

void DrawArcanaArrow(Canvas& c) {
  const int w = c.Width();
  const int h = c.Height();
  c.Fill(kClear);
  // A triangle pointing down, outlined so it reads on any background.
  for (int y = h / 6; y < h * 5 / 6; ++y) {
    // Narrows evenly from the full width at the top to nothing at the tip. On a 40 by 60 canvas it
    // is 18 in row 10 and 0 in row 49. The lower bound of 1 avoids dividing by zero on a tiny
    // canvas.
    const int half = (h * 5 / 6 - y) * (w / 2 - 2) / std::max(h * 2 / 3, 1);
    const Colour ink = y < h / 6 + 2 || half < 2 ? kInk : Colour{255, 240, 200, 255};
    // Each row is laid in ink first and then filled two pixels narrower on both sides, which
    // leaves the outline. The top two rows and the tip stay all ink.
    c.FillRect(w / 2 - half - 1, y, w / 2 + half + 1, y + 1, kInk);
    c.FillRect(w / 2 - half + 1, y, w / 2 + half - 1, y + 1, ink);
  }
}

void DrawArcanaBackground(Canvas& c, int piece) {
  const int w = c.Width();
  const int h = c.Height();
  const Colour top{34, 22, 62, 255};
  const Colour bottom{12, 10, 28, 255};
  // Dividing by h - 1 makes the first row exactly the top colour and the last exactly the bottom
  // one.
  for (int y = 0; y < h; ++y) c.FillRect(0, y, w, y + 1, Mix(top, bottom, y * 255 / std::max(h - 1, 1)));
  // Faint diagonals, continued across the two pieces (the second starts 4 widths on).
  const int start = piece == 2 ? w * 4 : 0;
  const Colour line{56, 40, 96, 255};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The lines lie where x + y is a multiple of 32, counted from the piece's start. At width
      // 100 the second piece starts at 400, which shifts its lines by 16; at widths that are
      // multiples of 8 the shift is nil.
      if ((start + x + y) % 32 == 0) c.Set(x, y, line);
    }
  }
  c.FrameRect(0, 0, w, h, 1, line);
  const std::string label = "MARCANA BG " + std::to_string(piece);
  // Small in the top right corner, clear of the notices written along the foot.
  c.TextFitted(w - 4 - Canvas::TextWidth(label, 1), 9, w - 4, 14, label, 1, Colour{80, 66, 120, 255}, false);
}
