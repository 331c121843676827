// The fixed texts as data: one table a group, in build order, walked by the
// builder, the release and the length lookup alike. Texts are written here in
// UTF-8 and converted to CP932 when built.
#include "render/text_catalogue.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "editor/edit_state.h"
#include "platform/exit.h"
#include "platform/text.h"

namespace {

constexpr int kSmall = 32;
constexpr int kLarge = 40;

// Characters of a UTF-8 text (every catalogue character is one CP932 character).
constexpr int Utf8Length(std::string_view text) {
  int count = 0;
  for (char c : text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so one count falls on the
    // lead byte of a character: "ＡＧ" is six bytes and counts 2, "No." is three bytes and counts 3.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// Used in the static_asserts below, so a text longer than its glyph array stops compilation. Null
// entries pass, since a table may leave rows unused.
template <size_t N>
constexpr bool AllFit(const char* const (&texts)[N], int capacity) {
  for (const char* text : texts) {
    if (text != nullptr && Utf8Length(text) > capacity) return false;
  }
  return true;
}

// Gives the greatest character count in a table, skipping null entries; a table of nulls gives 0.
template <size_t N>
constexpr int Longest(const char* const (&texts)[N]) {
  int longest = 0;
  for (const char* text : texts) {
    if (text != nullptr && Utf8Length(text) > longest) longest = Utf8Length(text);
  }
  return longest;
}

constexpr const char* kPushShotKey = "PushShotkey!!";
constexpr const char* kDifficultyNames[4] = {"Page", "Knight", "Queen", "King"};
constexpr const char* kCharacterNames[14] = {"ヴェスカラ", "ラピス",   "トレーズ",   "正義",     "謎の青年",
                                             "マリア",     "ナギ",     "ウシャンカ", "シャプカ", "月",
                                             "イヴェール", "女子生徒", "海賊",       "教師"};
// The characters of this and the letter strings stand in index order, so record d of DigitGlyphs
// is the digit d. Reordering them would change which glyph an index draws.
constexpr const char* kDigits = "０１２３４５６７８９";
constexpr const char* kLetters = "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ";
constexpr const char* kSmallLetters = "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ";
constexpr const char* kAsciiLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* kCardMarks[2] = {"正", "逆"};
constexpr const char* kDifficultyKanji = "小姓騎士女王王";
constexpr const char* kArcanaHeadings[3] = {"Special", "Percentage", "Condition"};
constexpr const char* kRomanNumerals = "ⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩ";
constexpr const char* kArcanaNotices[5] = {"Obtain", "MinorArcana", "Piece", "Complete", "Collecting"};

// Heading, then Page, Knight, Queen, King with three rows each (null: unused).
constexpr const char* kDifficultyComments[3][kDifficultyCommentRows] = {
    {"難易度設定だよっ！！",
     "ちょっとおとなしめの難易度だよっ", "まずはこれでゲームに慣れてみてねっ！！", nullptr,
     "ふつーくらいの難易度だよっ", "ゲームに慣れてきたらぜひぜひ", "この難易度に挑戦してみてねっ！！",
     "すんご～～い難しいらしいよ？", "わたしはあまり挑戦したくないかも……", nullptr,
     "生きながらにして地獄が見れるんだって！", "しかも一歩間違えれば即天国行き！！", "……やめとこ？ねっ？"},
    {"難易度設定",
     "Ｐａｇｅ。小姓。騎士見習い", "このゲームに慣れるには最適", nullptr,
     "Ｋｎｉｇｈｔ。騎士。手練の戦士", "攻略にはそれ相応の技量が必要", nullptr,
     "Ｑｕｅｅｎ。女王。君臨せし者", "挑戦には決死の覚悟が必要", nullptr,
     "Ｋｉｎｇ。王。この世の絶対者", "平穏を望むなら関わらない方が身の為", nullptr},
    {"難易度設定よ",
     "比較的易しい難易度らしいわ", "この程度なら私にかかれば楽勝ね", nullptr,
     "そこそこ攻略し甲斐のある難易度みたいね", "まっ、肩慣らしには良いんじゃないかしら", nullptr,
     "上から二番目の難易度らしいわ", "やはりこのくらいの歯応えは欲しいわよね", nullptr,
     "弾幕に死神が宿ると噂される難易度よ", "本当の死神が誰なのか", "改めて知らしめる必要がありそうね"},
};

// Name, subtitle, two description lines, per heroine and card position.
struct ArsMagnaCard {
  int heroine;
  int position;  // 0 correct, 1 reverse
  const char* lines[4];
};
// In build order. Thorez's reverse card reuses the first description line of her correct one.
constexpr ArsMagnaCard kArsMagnaCards[6] = {
    {0, 1, {"断罪の剣（せーっの）", nullptr, "クロスレンジ判定の画面横断攻撃", "暫くの間クロスレンジ攻撃の性能ＵＰ"}},
    {0, 0, {"裁断の天秤（どっかーん）", nullptr, "画面全体攻撃", "効果時間長・無敵時間長"}},
    {1, 0, {"焼けた槌", "MeteoSwarm", "画面全体攻撃", "効果時間長・無敵時間長"}},
    {1, 1, {"環なす盟友", "Rizomata", "精霊による攻撃＆加護により自機性能ＵＰ", "攻撃を受けると精霊が解放される"}},
    {2, 0, {"死を想え", "-MementMori-", "闇の結界で自機周辺を攻撃", "自分以外の行動速度が二分の一になる"}},
    {2, 1, {"死の舞踏", "-LaDanseMacabre-", nullptr, "クロスレンジ攻撃で精気を吸収する"}},
};

// Stage and phase are the key that BossAttackNameEntry searches for, and the place in the table is
// the first index into BossAttackNameGlyphs.
struct BossAttackName {
  int stage;
  int phase;  // 0: the stage-6 mid-boss
  const char* title;
  const char* subtitle;
};
// Entry order; built per stage titles first, then subtitles, the mid-boss last.
constexpr BossAttackName kBossAttackNames[kBossAttackNameCount] = {
    {1, 1, "神の家", "LaMaisonDieu"},
    {1, 2, "紅蓮に焼けつく牢", "LaMaisondeFeu"},
    {2, 1, "真理の胎児", "GolemEmeth"},
    {2, 2, "黎明に響く産声", "Shemhamephorash"},
    {3, 1, "戦車の車輪", "adios"},
    {3, 2, "蹂躙する征服者", "Reconquista"},
    {4, 1, "びーだま", "бусы"},
    {4, 2, "おはじき", "хрусталик"},
    {4, 3, "まんげきょう", "калейдоскоп"},
    {5, 1, "形態移行：部分月食", "MODE：PartialEclipse"},
    {5, 2, "形態移行：皆既月食", "MODE：TotalEclipse"},
    {5, 3, "形態移行：半影月食", "MODE：PenumbralEclipse"},
    {6, 1, "櫛風沐雨", "ヤマヌアメ"},
    {6, 2, "鬼哭啾啾", "ナゲクテン"},
    {6, 3, "黄昏風景", "オワルソラ"},
    {6, 0, "崩落する螺旋", "LaTourdeBabel"},
};

// Invented credits: pen names and role titles of the stand-in data, no real person.
constexpr const char* kIllustrator = "Illustrator";
constexpr const char* kIllustratorNames[12] = {"ミラベル", "セレスト", "工房ノクト",   "ティオ",   "アルマ",   "エメリ",
                                               "リュカ",   "ルゥ＆ペトラ", "ヴィオラ", "ソレイユ", "カミーユ", "銀砂工房"};
constexpr const char* kCreditNames[33] = {
    "ヴェスカラ", "ノクト",   "ラピス",   "ミラベル", "トレーズ",   "ティオ", "正義",     "セレスト",
    "謎の青年",   "アルマ",   "マリア",   "リュカ",   "ナギ",       "エメリ", "ウシャンカ", "シャプカ",
    "ソレイユ",   "月",       "カミーユ", "イヴェール", "ヨハク",   "女子生徒", "ルーノ", "海賊",
    "フェリス",   "教師",     "マルゴ",   "シオン",   "イリス",     "オーレン", "ペトラ", "ヴィオラ",
    "銀砂工房"};
constexpr const char* kCreditHeadings[11] = {
    "キャスト", "そのほかの登場人物と声の出演者達", "キャラクターデザイン", "シナリオ", "プログラム", "グラフィック",
    "音楽",     "効果音",                           "スペシャルサンクス",   "企画・原案・ディレクション", "ありがとう"};

constexpr const char* kStar = "☆";

// Labels take the small size unless their entry names another one.
struct EditLabel {
  const char* text;
  int size = kSmall;
};
// The place of a label here is also its index in EditLabelGlyphs and the result of EditLabelIndex,
// so inserting or moving an entry shifts the indices after it. "個数" stands at 46 and again at 96,
// and both places have their own glyph array.
constexpr EditLabel kEditLabels[kEditLabelCount] = {
    {"生成時間"}, {"生時変更"}, {"敵サイズ"}, {"初Ｘ座標"}, {"初Ｙ座標"}, {"耐久力"}, {"通常攻撃"}, {"突撃攻撃"},
    {"通常近防"}, {"通常遠防"}, {"突撃近防"}, {"突撃遠防"}, {"ＡＡ防御"}, {"得点"}, {"ＡＧ"}, {"弾消滅"},
    {"撃ち返し"}, {"種類"}, {"虚実"}, {"行動番号"}, {"フラグ"}, {"変条件"}, {"変条数"}, {"変種別"},
    {"チャージ"}, {"停止"}, {"初速度"}, {"加速度"}, {"限界速度"}, {"速補正"}, {"移動①"}, {"移動②"},
    {"振動数"}, {"振幅"}, {"ジグザグ"}, {"長半径"}, {"短半径"}, {"方向"}, {"回遊"}, {"移動目標"},
    {"Ｘ座標"}, {"Ｙ座標"}, {"敵生成"}, {"ソート"}, {"リンク"}, {"コピー"}, {"個数"}, {"初Ｘ座"},
    {"初Ｙ座"}, {"生成時"}, {"クリア"}, {"登録"}, {"セーブ"}, {"ロード"}, {"登録画面"}, {"ボタン"},
    {"アルカナ"}, {"終了"}, {"攻撃力"}, {"弾丸数"}, {"同時横"}, {"角度"}, {"同時縦"}, {"連弾"},
    {"リバース"}, {"消滅"}, {"反射近"}, {"分裂"}, {"変化"}, {"渦"}, {"ステージ", kLarge}, {"エネミー", kLarge},
    {"タイプ", kLarge}, {"①②③④⑤⑥⑦⑧⑨⑩"}, {"＋"}, {"－"}, {"なし"}, {"撃破"}, {"撃＋チ"}, {"カウンター"},
    {"蛇行"}, {"曲線"}, {"座標"}, {"自機"}, {"追尾"}, {"全て"}, {"消滅分裂"}, {"残存分裂"},
    {"開始"}, {"編集画面"}, {"ダメージ"}, {"経過時間"}, {"残弾０"}, {"目的座標"}, {"反時計"}, {"時間"},
    {"個数"}, {"回数"}, {"決定"}, {"敵←→弾"}, {"削除"}, {"重力"}, {"弾サイズ"}, {"色"},
    {"主人公"}, {"射撃攻撃"}, {"射撃角度"}, {"射撃速度"}, {"射撃間隔"}, {"射撃弾数"}, {"ＳＳ攻撃"}, {"ＳＳ範囲"},
    {"ＳＳ充填"}, {"近接回復"}, {"近接攻撃"}, {"近接持続"}, {"近接距離"}, {"近接角度"}, {"ＡＡ攻撃"}, {"ＡＧ回復"},
    {"通常移動"}, {"射撃移動"}, {"近接移動"}, {"自機防御"}, {"自機判定"}, {"転移"}, {"開始時間"}, {"近景"},
    {"中景"}, {"遠景"},
};

constexpr const char* kLoadingTexts[3] = {"なうろ～でぃんぐっ！！", "読み込み中……",
                                          "あ、あなたの為にロードしてるんじゃないんだからね！"};

// The label texts sit inside structs, so the array template above cannot measure them. No null
// check is made here: every entry must have a text.
constexpr int Longest(const EditLabel (&labels)[kEditLabelCount]) {
  int longest = 0;
  for (const EditLabel& label : labels) {
    if (Utf8Length(label.text) > longest) longest = Utf8Length(label.text);
  }
  return longest;
}
// Skips the null lines, which mark a missing subtitle or a description line borrowed from another
// card. The longest line, "精霊による攻撃＆加護により自機性能ＵＰ", has 19 characters.
constexpr int LongestArsMagnaLine() {
  int longest = 0;
  for (const ArsMagnaCard& card : kArsMagnaCards) {
    for (const char* line : card.lines) {
      if (line != nullptr && Utf8Length(line) > longest) longest = Utf8Length(line);
    }
  }
  return longest;
}
// Measures titles and subtitles together because both use the same capacity.
// "MODE：PenumbralEclipse" sets it: 4 + 1 + 9 + 7 = 21 characters. Neither field may be null.
constexpr int LongestBossAttackName() {
  int longest = 0;
  for (const BossAttackName& name : kBossAttackNames) {
    longest = std::max({longest, Utf8Length(name.title), Utf8Length(name.subtitle)});
  }
  return longest;
}

// Every array holds its text exactly or with room to spare; the builder also stops at the capacity.
static_assert(Utf8Length(kPushShotKey) == 13);
static_assert(AllFit(kDifficultyNames, 6) && AllFit(kCharacterNames, 5) && AllFit(kCardMarks, 1));
static_assert(Utf8Length(kDigits) == 10 && Utf8Length(kRomanNumerals) == 10 && Utf8Length(kDifficultyKanji) == 7);
static_assert(Utf8Length(kLetters) == 26 && Utf8Length(kSmallLetters) == 26 && Utf8Length(kAsciiLetters) == 26);
static_assert(AllFit(kArcanaHeadings, 10) && AllFit(kArcanaNotices, 11));
// These rows may be shorter than the capacity, so only an upper limit is checked, for each heroine
// in turn.
static_assert(Longest(kDifficultyComments[0]) <= kDifficultyCommentCapacity &&
              Longest(kDifficultyComments[1]) <= kDifficultyCommentCapacity &&
              Longest(kDifficultyComments[2]) <= kDifficultyCommentCapacity);
// Equality is asked for here, so shortening the longest line also stops compilation until the
// capacity in the header follows it.
static_assert(LongestArsMagnaLine() == kArsMagnaTextCapacity);
static_assert(LongestBossAttackName() == kBossAttackNameCapacity);
static_assert(Utf8Length(kIllustrator) == 11 && AllFit(kIllustratorNames, 6));
static_assert(AllFit(kCreditNames, 5) && Longest(kCreditHeadings) == 16);
// The ten circled numbers form the longest label and set this capacity.
static_assert(Longest(kEditLabels) == kEditLabelCapacity);
static_assert(AllFit(kLoadingTexts, 25));

}  // namespace

// The address of each array identifies its text in GlyphTextLength. A text may fill only the front
// of its array: "Page" takes 4 of the 6 records of its row, so a drawer needs the text's length
// and not the array's size.
FontGlyph PushShotKeyGlyphs[13];
FontGlyph DifficultyNameGlyphs[4][6];
FontGlyph CharacterNameGlyphs[14][5];
FontGlyph DigitGlyphs[10];
FontGlyph LetterGlyphs[26];
FontGlyph SmallLetterGlyphs[26];
FontGlyph AsciiLetterGlyphs[26];
FontGlyph SlashGlyphs[1];
FontGlyph ColonGlyphs[1];
FontGlyph NoteGlyphs[1];
FontGlyph CardMarkGlyphs[2][1];
FontGlyph DifficultyKanjiGlyphs[7];
FontGlyph ArcanaHeadingGlyphs[3][10];
FontGlyph RomanNumeralGlyphs[10];
FontGlyph ArcanaNoticeGlyphs[5][11];
FontGlyph NoLabelGlyphs[3];
FontGlyph DifficultyCommentGlyphs[3][kDifficultyCommentRows][kDifficultyCommentCapacity];
FontGlyph BossAttackNameGlyphs[kBossAttackNameCount][2][kBossAttackNameCapacity];
FontGlyph IllustratorGlyphs[11];
FontGlyph IllustratorNameGlyphs[12][6];
FontGlyph CreditNameGlyphs[33][5];
FontGlyph CreditHeadingGlyphs[11][16];
FontGlyph StarGlyphs[1];
FontGlyph EditLabelGlyphs[kEditLabelCount][kEditLabelCapacity];
FontGlyph LoadingTextGlyphs[3][25];

namespace {
// Storage for every heroine, card and line, reached from outside through the pointer table below.
// Slots whose text is null in kArsMagnaCards get no catalogue entry and are not built.
FontGlyph ArsMagnaTextStore[3][2][4][kArsMagnaTextCapacity];

// The address of a static array is a constant expression, so the pointer table is filled before
// any run-time initialisation and can be read at any time.
constexpr FontGlyph* ArsMagnaLine(int heroine, int position, int line) {
  return ArsMagnaTextStore[heroine][position][line];
}
}  // namespace

FontGlyph* ArsMagnaTextGlyphs[3][2][4] = {
    {{ArsMagnaLine(0, 0, 0), nullptr, ArsMagnaLine(0, 0, 2), ArsMagnaLine(0, 0, 3)},
     {ArsMagnaLine(0, 1, 0), nullptr, ArsMagnaLine(0, 1, 2), ArsMagnaLine(0, 1, 3)}},
    {{ArsMagnaLine(1, 0, 0), ArsMagnaLine(1, 0, 1), ArsMagnaLine(1, 0, 2), ArsMagnaLine(1, 0, 3)},
     {ArsMagnaLine(1, 1, 0), ArsMagnaLine(1, 1, 1), ArsMagnaLine(1, 1, 2), ArsMagnaLine(1, 1, 3)}},
    {{ArsMagnaLine(2, 0, 0), ArsMagnaLine(2, 0, 1), ArsMagnaLine(2, 0, 2), ArsMagnaLine(2, 0, 3)},
     {ArsMagnaLine(2, 1, 0), ArsMagnaLine(2, 1, 1), ArsMagnaLine(2, 0, 2), ArsMagnaLine(2, 1, 3)}},
};

namespace {

// Turns each text and its array into a catalogue record; no texture is made at this stage. It
// keeps a reference to the vector, which must outlive it.
class CatalogueBuilder {
 public:
  explicit CatalogueBuilder(std::vector<CatalogueText>& out) : out_(out) {}

  // The capacity comes from the array's type and so cannot disagree with it. A call ending in
  // `true` after the array picks this form, because the bool matches exactly, while the pointer
  // form would have to promote it to a capacity of 1.
  template <size_t N>
  void Add(const char* utf8, int size, FontGlyph (&glyphs)[N], bool editOnly = false) {
    Add(utf8, size, glyphs, static_cast<int>(N), editOnly);
  }
  // The record keeps the two pointers and not the characters, so both the text and the array must
  // live as long as the catalogue; literals and global arrays do.
  void Add(const char* utf8, int size, FontGlyph* glyphs, int capacity, bool editOnly = false) {
    out_.push_back(CatalogueText{utf8, size, glyphs, capacity, Utf8Length(utf8), editOnly});
  }

 private:
  std::vector<CatalogueText>& out_;
};

// The order of the calls is the build order. It does not decide where a text lands, since each
// call names its own array.
std::vector<CatalogueText> MakeCatalogue() {
  std::vector<CatalogueText> texts;
  CatalogueBuilder add(texts);
  for (int i = 0; i < kEditLabelCount; ++i) add.Add(kEditLabels[i].text, kEditLabels[i].size, EditLabelGlyphs[i], true);
  add.Add(kPushShotKey, kSmall, PushShotKeyGlyphs);
  for (int i = 0; i < 4; ++i) add.Add(kDifficultyNames[i], kSmall, DifficultyNameGlyphs[i]);
  for (int i = 0; i < 14; ++i) add.Add(kCharacterNames[i], kSmall, CharacterNameGlyphs[i]);
  add.Add(kDigits, kLarge, DigitGlyphs);
  add.Add(kLetters, kLarge, LetterGlyphs);
  add.Add(kSmallLetters, kLarge, SmallLetterGlyphs);
  add.Add(kAsciiLetters, kLarge, AsciiLetterGlyphs);
  add.Add("/", kLarge, SlashGlyphs);
  add.Add(":", kLarge, ColonGlyphs);
  add.Add("♪", kLarge, NoteGlyphs);
  for (int i = 0; i < 2; ++i) add.Add(kCardMarks[i], kSmall, CardMarkGlyphs[i]);
  add.Add(kDifficultyKanji, kSmall, DifficultyKanjiGlyphs);
  for (int i = 0; i < 3; ++i) add.Add(kArcanaHeadings[i], kLarge, ArcanaHeadingGlyphs[i]);
  add.Add(kRomanNumerals, kLarge, RomanNumeralGlyphs);
  for (int i = 0; i < 5; ++i) add.Add(kArcanaNotices[i], kLarge, ArcanaNoticeGlyphs[i]);
  add.Add("No.", kSmall, NoLabelGlyphs);
  for (int heroine = 0; heroine < 3; ++heroine) {
    for (int row = 0; row < kDifficultyCommentRows; ++row) {
      // An unused row gets no record, so GlyphTextLength gives 0 for its array. For heroine 0
      // these are rows 3 and 9, the third lines of difficulties 0 and 2 (1 + 3 * 0 + 2 and 1 + 3 *
      // 2 + 2).
      if (const char* text = kDifficultyComments[heroine][row]) {
        add.Add(text, kSmall, DifficultyCommentGlyphs[heroine][row]);
      }
    }
  }
  // The array is chosen by the card's own heroine and position, not by its place in the table,
  // which begins with a reverse card.
  for (const ArsMagnaCard& card : kArsMagnaCards) {
    for (int line = 0; line < 4; ++line) {
      if (card.lines[line] == nullptr) continue;
      // Adds to the storage and not through ArsMagnaTextGlyphs: that table holds bare pointers,
      // from which no capacity could be deduced, and names one array twice.
      add.Add(card.lines[line], kSmall, ArsMagnaTextStore[card.heroine][card.position][line]);
    }
  }
  // Stage 1 comes out as title 0, title 1, subtitle 0, subtitle 1. The index i still selects the
  // array, so this order leaves the entries' indices as they are.
  for (int stage = 1; stage <= 6; ++stage) {
    for (int part = 0; part < 2; ++part) {
      for (int i = 0; i < kBossAttackNameCount; ++i) {
        const BossAttackName& name = kBossAttackNames[i];
        // The phase 0 entry belongs to stage 6 too and would otherwise be added among that stage's
        // names and then a second time below.
        if (name.stage != stage || name.phase == 0) continue;
        add.Add(part == 0 ? name.title : name.subtitle, kSmall, BossAttackNameGlyphs[i][part]);
      }
    }
  }
  // Gives 15 with the present table. The entry for stage 6, phase 0 must exist, because the result
  // is used as an index without a check for -1.
  const int midBoss = BossAttackNameEntry(6, 0);
  add.Add(kBossAttackNames[midBoss].title, kSmall, BossAttackNameGlyphs[midBoss][0]);
  add.Add(kBossAttackNames[midBoss].subtitle, kSmall, BossAttackNameGlyphs[midBoss][1]);
  for (int i = 0; i < 12; ++i) add.Add(kIllustratorNames[i], kSmall, IllustratorNameGlyphs[i]);
  add.Add(kIllustrator, kSmall, IllustratorGlyphs);
  for (int i = 0; i < 33; ++i) add.Add(kCreditNames[i], kSmall, CreditNameGlyphs[i]);
  for (int i = 0; i < 11; ++i) add.Add(kCreditHeadings[i], kSmall, CreditHeadingGlyphs[i]);
  add.Add(kStar, kSmall, StarGlyphs);
  return texts;
}

// A separate list, so that these texts can be built and released without touching the main
// catalogue.
std::vector<CatalogueText> MakeLoadingTexts() {
  std::vector<CatalogueText> texts;
  CatalogueBuilder add(texts);
  for (int i = 0; i < 3; ++i) add.Add(kLoadingTexts[i], kSmall, LoadingTextGlyphs[i]);
  return texts;
}

// 1 when built; 0 when a texture could not be made. A text that will not
// convert is built from what did (its characters beyond are left as they were).
int BuildText(const CatalogueText& text, platform::gfx::Device* device) {
  std::string cp932;
  platform::text::Utf8ToCp932(text.utf8, cp932);
  // The array's capacity is passed along with the converted text, so the builder knows where the
  // records end.
  return BuildGlyphTextures(cp932, text.glyphs, text.capacity, text.size, device);
}

// Hands over the full capacity and not the text's length, so the records behind a short text are
// covered as well.
void Release(std::span<const CatalogueText> texts) {
  for (const CatalogueText& text : texts) ReleaseGlyphTextures(text.glyphs, text.capacity);
}

}  // namespace

int BossAttackNameEntry(int stage, int phase) {
  // The first match wins, so a pair of stage and phase should stand in the table once. Stage 4,
  // phase 3 gives 8; stage 1, phase 3 has no entry and gives -1.
  for (int i = 0; i < kBossAttackNameCount; ++i) {
    if (kBossAttackNames[i].stage == stage && kBossAttackNames[i].phase == phase) return i;
  }
  return -1;
}

int EditLabelIndex(const char* utf8, int occurrence) {
  if (utf8 == nullptr) return -1;
  for (int i = 0; i < kEditLabelCount; ++i) {
    // The counter drops only when the spelling matches, because && skips the second test
    // otherwise. For "個数" with occurrence 1, index 46 lowers it to 0 and index 96 is returned. A
    // negative occurrence finds nothing.
    if (std::strcmp(kEditLabels[i].text, utf8) == 0 && occurrence-- == 0) return i;
  }
  return -1;
}

std::span<const CatalogueText> TextCatalogue() {
  // Made on the first call and kept until the program ends. The vector is const and does not grow
  // afterwards, so spans handed out earlier stay valid.
  static const std::vector<CatalogueText> texts = MakeCatalogue();
  return texts;
}

std::span<const CatalogueText> LoadingTexts() {
  // Made once in the same way, on the first request for either a loading text or a glyph length.
  static const std::vector<CatalogueText> texts = MakeLoadingTexts();
  return texts;
}

int GlyphTextLength(const FontGlyph* glyphs) {
  if (glyphs == nullptr) return 0;
  // Searches both lists in turn, which makes either of them if it does not exist yet. The cost is
  // a linear walk over the records for each call.
  for (std::span<const CatalogueText> texts : {TextCatalogue(), LoadingTexts()}) {
    for (const CatalogueText& text : texts) {
      // Only the start of an array matches; a pointer to a later record falls through to 0. The
      // array shared by two cards has one record and gives the same length for both.
      if (text.glyphs == glyphs) return text.length;
    }
  }
  return 0;
}

void CreateTextTextures(platform::gfx::Device* device) {
  for (const CatalogueText& text : TextCatalogue()) {
    // EditMode is looked at on each call, so setting it later builds no labels until this function
    // runs again.
    if (text.editOnly && EditMode == 0) continue;
    // The array's address singles out the one text whose failure ends the program; a 0 for any
    // other text is passed over and the loop goes on.
    const int built = BuildText(text, device);
    // A font that cannot draw even this text is a failed start: say so with the exit code.
    if (built == 0 && text.glyphs == PushShotKeyGlyphs) platform::ExitProcess(1);
  }
}

// Walks the edit labels whatever EditMode is now, so labels built while it was set are released
// even after it has been cleared.
void ReleaseTextTextures() { Release(TextCatalogue()); }

void BuildLoadingTexts(platform::gfx::Device* device) {
  // The result is dropped: a loading text that cannot be made does not stop the others or the
  // program.
  for (const CatalogueText& text : LoadingTexts()) BuildText(text, device);
}

void ReleaseLoadingTexts() { Release(LoadingTexts()); }
