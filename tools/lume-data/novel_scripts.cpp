/*
 * Builds the story scripts from the tables below and puts them into the pack. MakeNovelScripts
 * walks the stages and heroines; for each script a builder returns a list of Page values, and Add
 * passes it through Check, ScriptText and the conversion to CP932. Text stays UTF-8 until that
 * last step, while lengths and ruby positions are counted in decoded characters. The tables are
 * indexed by heroine 0..2 and by stage - 1, so their rows must keep the same order. The first
 * failure stops everything, and AddNovelScripts gives the builder nothing unless every script
 * passed.
 */
#include "novel_scripts.h"

#include <cstdio>
#include <string_view>

#include "platform/text.h"

namespace {

// ---- Pages as written ----

// Stand motions and sides as the script numbers them.
constexpr int kStill = 0, kHop = 2, kLeaveLeft = 3, kLeaveRight = 4, kEnterLeft = 5, kEnterRight = 6;
constexpr int kLeft = 0, kRight = 1;
// Page modes.
constexpr int kNoEffect = 0, kFlashes = 1, kFadeOutBlack = 2, kShake = 3, kFadeInBlack = 4, kFadeOutWhite = 5,
              kFadeInWhite = 6;
// Window styles: dialogue, thought, a cry, narration.
constexpr int kTalk = 0, kThought = 1, kCry = 2, kNarration = 3;
// Story music cues.
constexpr int kFunny = 1, kTension = 2, kMysterious = 3, kUneasy = 4, kTheme = 5, kSilence = 99;
// Cast ids that are the same on every stage, and the hidden pose.
constexpr int kJustice = 4;
constexpr int kHidden = 10;

// One figure on a page. The helpers below fill it by position, so a field added or moved here
// shifts their values without an error where the types still fit. An id of 0 marks an empty place.
struct Slot {
  int id = 0;
  int pose = 0;
  int speaking = 0;
  int motion = kStill;
  int side = kLeft;
  int slide = 10;
  // Tells apart figures standing on the same side: the second twin of stage 4 gets 12, and a third
  // figure elsewhere gets 3. A figure that stays over several pages needs the same value on each
  // of them.
  int offset = 0;
};

// One page as the builders write it, turned into lines by ScriptText. The defaults describe a page
// over the field: no effect, no background picture, the dialogue window and no music cue, so
// builders set only what differs.
struct Page {
  std::vector<Slot> slots;  // up to five, in slot order
  int mode = kNoEffect;
  int background = 0;
  int style = kTalk;
  // 0 gives no new cue, and the music stays as the page before left it; silence has to be asked
  // for with kSilence.
  int cue = 0;
  std::vector<std::string> text;  // UTF-8, full-width, up to 20 characters a line
  // Matched to `text` by position: a line without readings before one that has them needs an empty
  // string to hold its place.
  std::vector<std::string> ruby;  // up to 40 characters a line
  std::vector<std::string> textComments;
  std::vector<std::string> rubyComments;
};

// Speaker and Listener differ only in the speaking flag. Neither takes a slide or an offset; those
// keep their defaults, and pages that need an offset set it on the slot afterwards.
Slot Speaker(int id, int pose, int side, int motion = kStill) { return {id, pose, 1, motion, side}; }
Slot Listener(int id, int pose, int side, int motion = kStill) { return {id, pose, 0, motion, side}; }
// The entering motion follows from the side, so a figure comes in from the edge it will stand at.
Slot Entering(int id, int pose, int side, bool speaking, int slide = 10, int offset = 0) {
  return {id, pose, speaking ? 1 : 0, side == kLeft ? kEnterLeft : kEnterRight, side, slide, offset};
}

// ---- Text helpers ----

std::u32string Decode(std::string_view utf8) {
  // Turns UTF-8 into one element per character, since line limits and ruby cells count characters
  // and a kana takes three bytes. The lead byte gives the length and its own bits, and each
  // further byte adds six: E3 81 82 becomes U+3042. The input is expected to be well formed;
  // nothing here reports bad bytes.
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<uint8_t>(utf8[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    // The bound on the index keeps a sequence cut short at the end of the string from being read
    // past it.
    for (int k = 1; k < n && i + static_cast<size_t>(k) < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<uint8_t>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
    }
    out.push_back(c);
    i += static_cast<size_t>(n);
  }
  return out;
}

// The reverse of Decode: the ranges choose one to four bytes, so text that went through both comes
// out as it went in.
std::string Encode(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

struct Reading {
  const char* word;
  const char* reading;
};

// The ruby line of `text`: each reading centred over its word, two ruby
// characters to a text character (the typewriter reveals them so), full-width
// spaces between.
std::string Ruby(const std::string& text, std::initializer_list<Reading> readings) {
  // Cell 2 * i stands over the left half of character i. In 塔に『神の家』の札が, ten characters and twenty
  // cells, 神の家 starts at 3 and has six cells; its five-character reading starts at 6 + (6 - 5) / 2
  // = 6. 札 is at 8, so ふだ fills 16 and 17, and the two spaces after it are trimmed.
  const std::u32string line = Decode(text);
  std::u32string ruby(line.size() * 2, U'　');
  for (const Reading& r : readings) {
    const std::u32string word = Decode(r.word);
    const std::u32string reading = Decode(r.reading);
    const size_t at = line.find(word);
    // A word that is not in the line is passed over, which lets callers give one list to several
    // lines or to all heroines. Only the first occurrence of a word gets its reading.
    if (at == std::u32string::npos) continue;
    const size_t slots = word.size() * 2;
    // A reading longer than its word's cells starts at the word and runs on over what follows:
    // りょうかい over 了解 needs five cells where the word has four. The loop below cuts it at the end of
    // the line.
    const size_t start = 2 * at + (slots > reading.size() ? (slots - reading.size()) / 2 : 0);
    for (size_t i = 0; i < reading.size() && start + i < ruby.size(); ++i) ruby[start + i] = reading[i];
  }
  while (!ruby.empty() && ruby.back() == U'　') ruby.pop_back();
  // With no word found this is an empty string. It still becomes a line of its own in the script,
  // so the readings after it stay matched with their text.
  return Encode(ruby);
}

// Full-width digits of `n` (1..9).
std::string Digit(int n) { return Encode(std::u32string(1, static_cast<char32_t>(U'０' + n))); }

// ---- The cast ----

struct Heroine {
  // Plain ASCII, so it can go into file names and comment lines but not onto a page, where Check
  // refuses such characters; pages use `name`.
  const char* word;  // as in the file names
  const char* name;  // as on the name plate
  int id;            // cast id
  int poses;
};
// The position here is the `heroine` index of every table of lines below, so a new order here
// means the same new order there.
constexpr Heroine kHeroines[3] = {
    {"Veskara", "ヴェスカラ", 1, 3},
    {"Lapis", "ラピス", 2, 6},
    {"Thorez", "トレーズ", 3, 5},
};

// Wraps a wished pose into those the heroine has, counted from 1: pose 4 becomes 1 for the first
// heroine, who has three, and stays 4 for the second, who has six. This lets the builders ask for
// poses 1 to 4 for anyone.
int Pose(const Heroine& h, int pose) { return (pose - 1) % h.poses + 1; }

// What each stage's story is made of.
struct StageStory {
  const char* intro;          // the first narration line of the stage's novel
  const char* justice[2];     // the guide's words
  // Both readings are tried on both of the guide's lines, so it does not matter which line holds
  // which word.
  Reading justiceRuby[2];
  const char* closing[2];     // the novel's last narration
  int novelCue;               // the novel's music
  // The first is shown for the opening, the arrival and the closing, the second while the guide is
  // there.
  int novelBackgrounds[2];    // loaded pairs the novel is shown over
  int interludeBackground;
  // Stage 4's partner has no field of its own: the battle scripts write its id, 6, directly.
  int boss;                   // cast id of the boss, and of its partner on stage 4
  int bossPoses;
  const char* greeting;       // before the battle
  const char* threat;
  const char* defeat;         // after it
  const char* farewell;
};

constexpr StageStory kStages[6] = {
    {"銀砂の学院に　鐘の鳴らない朝が来た。",
     {"塔に『神の家』の札が", "落とされた。急ぐのだ。"},
     {{"神の家", "かみのいえ"}, {"札", "ふだ"}},
     {"少女は時計塔へと", "駆けだした。"},
     kFunny, {1, 2}, 3, 5, 2,
     "鐘の音は　もう要らないだろう？", "ならば塔ごと崩れるがいい！",
     "……鐘は、また鳴るのか。", "塔の頂で　冬が待っている。"},
    {"祈りの大聖堂に　土の巨人が現れた。",
     {"真理の胎児が目を覚ます前に", "聖堂の奥へ進むのだ。"},
     {{"真理", "しんり"}, {"胎児", "たいじ"}},
     {"聖堂の鐘楼に", "ひとつの影が立っていた。"},
     kMysterious, {1, 2}, 2, 5, 4,
     "祈りを邪魔するのは　どなた？", "胎児よ、産声を上げなさい！",
     "祈りが……土に還る……。", "あの方の塔へ……お行きなさい。"},
    {"霧の港に　幽霊船が錨を下ろした。",
     {"戦車の札が　海を渡ろうと", "している。船を止めるのだ。"},
     {{"戦車", "せんしゃ"}, {"札", "ふだ"}},
     {"少女は霧の桟橋を", "歩きだした。"},
     kMysterious, {1, 2}, 3, 5, 2,
     "おれの船に　何の用だ！", "錨を上げろ、蹂躙してやる！",
     "おれの船が……！", "次の港で　また会おう。"},
    {"凍てつく雪原に　硝子の歌が響く。",
     {"双子の人形師が", "雪原の道を塞いでいる。"},
     {{"双子", "ふたご"}, {"人形師", "にんぎょうし"}},
     {"白い地平に", "ふたつの影が揺れていた。"},
     kFunny, {1, 3}, 3, 5, 3,
     "いらっしゃい、お客さん！", "ふたりで遊ぼうよっ！",
     "もう遊んでくれないの……？", "またね、お姉ちゃん。"},
    {"月影の庭で　月が欠け始めた。",
     {"月そのものが", "夜を呑もうとしている。"},
     {{"月", "つき"}, {"呑", "の"}},
     {"夜空を仰ぐ少女の頬を", "冷たい光が照らした。"},
     kUneasy, {1, 2}, 2, 5, 2,
     "欠けゆく夜に　ようこそ。", "形態移行、始めましょう。",
     "月が……満ちてゆく……。", "夜明けは　すぐそこに。"},
    {"崩落する螺旋の塔が　空に伸びてゆく。",
     {"冬の名を持つ者が", "すべての札を集めている。"},
     {{"冬", "ふゆ"}, {"札", "ふだ"}},
     {"螺旋の果てで", "冬が待っていた。"},
     kTension, {1, 2}, 3, 6, 4,
     "よく来た、最後の札よ。", "黄昏の風景を見せてやろう。",
     "……札が、散ってゆく。", "塔は崩れる……だが冬は終わらぬ。"},
};

// The heroines' own words: [heroine][stage - 1].
constexpr const char* kArrival[3][6] = {
    {"時計塔の鐘が鳴らないなんて　おかしいよっ！", "聖堂の床がぐらぐらしてるよ！",
     "海賊さんたちがいっぱいだよっ！", "さむいさむいっ！　でも負けないよっ！",
     "お月さまが食べられちゃうよっ！", "ここが最後の場所なんだね。"},
    {"鐘が止まっている。　時計塔で何かが起きた。", "地下から魔力の反応。", "港が封鎖されている。",
     "気温が低い。動きが鈍る。", "月食の周期が合わない。", "最上階に元凶がいる。"},
    {"朝の鐘が聞こえないわね。　誰の悪戯かしら。", "土臭いわね。　誰かが人形遊びをしているわ。",
     "海の匂いは嫌いじゃないわ。", "雪は好きよ。　静かで、冷たくて。", "月が欠けるのは不吉ね。",
     "ずいぶん高い塔ね。"},
};
constexpr const char* kResolve[3][6] = {
    {"よーしっ！　わたしが見てくるねっ！", "急がなきゃっ！", "船長さんに会いに行こうっ！",
     "遊び相手になってあげるっ！", "止めなきゃっ！", "みんなの札を返してもらうよっ！"},
    {"了解。塔へ向かう。", "了解。奥へ進む。", "……静かすぎる。", "突破する。", "原因を断つ。", "終わらせる。"},
    {"仕方ないわね。　私が片付けてあげる。", "人形遊びは終わりにしてもらうわ。",
     "沈めてしまえば静かになるわね。", "遊びの時間は終わりよ。", "月には眠ってもらうわ。",
     "札はすべて私のものよ。"},
};
constexpr const char* kReply[3][6] = {
    {"鐘を返してもらうよっ！", "巨人さんを止めてっ！", "港のみんなを困らせないでっ！", "寒いのはもう終わりっ！",
     "お月さまを元に戻してっ！", "札はみんなのものだよっ！"},
    {"塔の炎を止める。", "巨人を止めろ。", "航路を開けろ。", "通してもらう。", "月を戻せ。", "ここで終わりだ。"},
    {"鐘のない朝は退屈なのよ。", "人形遊びは他所でなさい。", "霧ごと沈めてあげるわ。", "お遊戯の時間は終わりよ。",
     "月は私の背景に必要なの。", "札は私がいただくわ。"},
};
// These four tables depend on the heroine alone and serve every stage. Their texts go onto the
// page whole, without passing through Lines, so each has to fit in 20 characters.
constexpr const char* kGreet[3] = {"見つけたよっ！", "目標を確認。", "あなたが犯人ね。"};
constexpr const char* kCharge[3] = {"いっくよーっ！", "排除する。", "覚悟なさい。"};
constexpr const char* kWin[3] = {"もう悪いことしちゃだめだよっ！", "任務完了。", "少しは楽しめたわ。"};
constexpr const char* kOnward[3] = {"次の場所へ急がなきゃっ！", "次へ向かう。", "次はどんな相手かしら。"};

// A line of up to 40 characters as up to two lines of the page (split at a full-width space).
std::vector<std::string> Lines(const char* text) {
  // Splits only when the text is too long for one line, at its first full-width space, which is
  // dropped. The first heroine's stage-1 arrival has 13 + 1 + 7 = 21 characters and becomes lines
  // of 13 and 7; her stage-4 one has 18 and keeps its space. A long text without a space comes
  // back whole, and Check then refuses it.
  const std::u32string line = Decode(text);
  const size_t gap = line.find(U'　');
  if (line.size() <= 20 || gap == std::u32string::npos) return {text};
  return {Encode(line.substr(0, gap)), Encode(line.substr(gap + 1))};
}

std::string Label(const std::string& what) { return what; }
// The digit is full-width because this label is page text, where Check allows no ASCII.
std::string StageLabel(int stage, const char* what) { return "ステージ" + Digit(stage) + "　" + what; }

// ---- The scripts ----

std::vector<Page> StageNovel(const Heroine& h, int heroine, int stage) {
  // Five pages: opening narration, the heroine's arrival, the guide's words, her resolve and the
  // closing narration, with one more before the closing in the silent variant. `stage` must be
  // 1..6 and `heroine` must be the index of `h`, as both are used on the tables unchecked.
  const StageStory& s = kStages[stage - 1];
  const int bgA = s.novelBackgrounds[0];
  const int bgB = s.novelBackgrounds[1];
  std::vector<Page> pages;
  Page first;
  first.slots = {Entering(h.id, Pose(h, 1), kLeft, false)};
  first.mode = kFadeInBlack;
  first.background = bgA;
  first.style = kNarration;
  first.cue = s.novelCue;
  first.text = {Label(std::string(h.name) + "編　" + Digit(stage) + "／６"), s.intro};
  // Comment lines begin with # and are not measured by Check, so they may hold ASCII and run past
  // the line limit.
  first.textComments = {"#場面：" + std::string(h.word) + " Stage" + std::to_string(stage)};
  pages.push_back(first);

  Page arrival;
  arrival.slots = {Speaker(h.id, Pose(h, 2), kLeft)};
  arrival.background = bgA;
  arrival.text = Lines(kArrival[heroine][stage - 1]);
  pages.push_back(arrival);

  Page guide;
  guide.slots = {Listener(h.id, Pose(h, 1), kLeft), Entering(kJustice, 1, kRight, true, 5, 2)};
  guide.background = bgB;
  guide.text = {s.justice[0], s.justice[1]};
  // One ruby line for each text line, in the same order, even when one of them finds no word and
  // stays empty.
  guide.ruby = {Ruby(s.justice[0], {s.justiceRuby[0], s.justiceRuby[1]}),
                Ruby(s.justice[1], {s.justiceRuby[0], s.justiceRuby[1]})};
  guide.rubyComments = {"#ルビ：漢字一字に二文字まで"};
  pages.push_back(guide);

  // Lapis's harbour: the music falls silent, stays so, then the tension begins.
  const bool silence = heroine == 1 && stage == 3;
  // Changes the copy already in the list: the guide's page was pushed above, and setting the cue
  // on `guide` here would no longer reach the script.
  if (silence) pages.back().cue = kSilence;

  Page resolve;
  resolve.slots = {Speaker(h.id, Pose(h, 3), kLeft, kHop), Listener(kJustice, 1, kRight)};
  resolve.background = bgB;
  resolve.style = kThought;
  resolve.cue = silence ? 0 : s.novelCue;  // the piece already playing goes on
  resolve.text = Lines(kResolve[heroine][stage - 1]);
  // One list covers the words of all heroines and stages, and Ruby skips those that are absent.
  // Only the first line gets readings, and it has to be taken after Lines has split the text,
  // since the cells count from that line's start.
  resolve.ruby = {Ruby(resolve.text[0], {{"塔", "とう"}, {"札", "ふだ"}, {"了解", "りょうかい"}, {"片付", "かたづ"}})};
  pages.push_back(resolve);

  if (silence) {
    Page stir;
    stir.slots = {Listener(h.id, Pose(h, 4), kLeft), Listener(kJustice, 1, kRight)};
    stir.background = bgA;
    stir.style = kNarration;
    // Ends the silence that began two pages earlier; the resolve page between them carries cue 0
    // and so leaves it in place.
    stir.cue = kTension;
    stir.text = {"霧の向こうで　何かが動いた。"};
    pages.push_back(stir);
  }

  Page closing;
  closing.slots = {Listener(h.id, Pose(h, 1), kLeft, kLeaveLeft), Listener(kJustice, 1, kRight, kLeaveRight)};
  closing.mode = kFadeOutBlack;
  closing.background = bgA;
  closing.style = kNarration;
  closing.text = {s.closing[0], s.closing[1]};
  pages.push_back(closing);
  return pages;
}

// The interludes show the other side: no heroine speaks.
std::vector<Page> Interlude(int stage) {
  // Each interlude has five pages on one background, opened by a fade in from white and ended by a
  // fade out to white. The cue and the comment are put on the first page after the switch, so
  // every case must add at least one page.
  const StageStory& s = kStages[stage - 1];
  const int bg = s.interludeBackground;
  // Fills what the interlude's pages share; `talk` builds on it and changes only the window style.
  auto narration = [&](std::vector<Slot> slots, int mode, std::vector<std::string> text) {
    Page page;
    page.slots = std::move(slots);
    page.mode = mode;
    page.background = bg;
    page.style = kNarration;
    page.text = std::move(text);
    return page;
  };
  auto talk = [&](std::vector<Slot> slots, int mode, int style, std::vector<std::string> text) {
    Page page = narration(std::move(slots), mode, std::move(text));
    page.style = style;
    return page;
  };
  std::vector<Page> pages;
  const std::string label = "幕間　ステージ" + Digit(stage) + "の前";
  // Cast ids from 5 up belong to the stage, so the same number is another figure in another case.
  // A line copied from one stage to the next needs its ids looked at again.
  switch (stage) {
    case 1:
      pages.push_back(narration({}, kFadeInWhite, {label, "学院の屋上に　見知らぬ青年が立つ。"}));
      // The empty first entry stands for the label line, so that the readings lie over the second
      // line.
      pages.back().ruby = {"", Ruby(pages.back().text[1], {{"屋上", "おくじょう"}, {"青年", "せいねん"}})};
      pages.push_back(talk({Entering(5, 1, kRight, true)}, kNoEffect, kTalk, {"この学院の鐘は　もう鳴らない。"}));
      // The hidden pose lets a voice be heard: the slot counts as speaking, while its figure is
      // not shown.
      pages.push_back(talk({Listener(5, 1, kRight), Speaker(6, kHidden, kLeft)}, kFlashes, kCry,
                           {"先生っ、時計塔が光ってます！"}));
      pages.push_back(talk({Listener(5, 1, kRight), Speaker(7, kHidden, kLeft)}, kNoEffect, kCry,
                           {"皆さん、教室に戻りなさい！"}));
      pages.push_back(talk({Speaker(5, 2, kRight, kLeaveRight)}, kFadeOutWhite, kTalk, {"塔は崩れるためにある。"}));
      break;
    case 2:
      pages.push_back(narration({}, kFadeInWhite, {label, "大聖堂の地下で　祈りの声が途絶えた。"}));
      pages.push_back(talk({Entering(5, 1, kRight, true, 5)}, kNoEffect, kTalk, {"目覚めなさい、真理の胎児。"}));
      pages.back().ruby = {Ruby(pages.back().text[0], {{"真理", "しんり"}, {"胎児", "たいじ"}})};
      pages.push_back(talk({Listener(5, 2, kRight), Speaker(6, kHidden, kLeft)}, kShake, kCry,
                           {"シスター・マリア……？"}));
      pages.push_back(talk({Speaker(5, 3, kRight, kHop)}, kNoEffect, kTalk, {"祈りは土に還るもの。"}));
      pages.push_back(narration({Listener(5, 4, kRight, kLeaveRight)}, kFadeOutWhite,
                                {"土の巨人が　ゆっくりと身を起こした。"}));
      break;
    case 3:
      pages.push_back(narration({}, kFadeInWhite, {label, "霧の港に　黒い帆の船が現れた。"}));
      pages.push_back(talk({Entering(5, 1, kRight, true)}, kNoEffect, kTalk, {"錨を上げろ、海を渡るぞ。"}));
      pages.push_back(talk({Listener(5, 1, kRight), Speaker(7, kHidden, kLeft)}, kFlashes, kCry, {"へいっ、船長！"}));
      pages.push_back(talk({Listener(5, 1, kRight), Entering(6, 1, kLeft, true, 0, 3)}, kNoEffect, kTalk,
                           {"戦車の札は　君に預けたよ。"}));
      pages.push_back(talk({Speaker(5, 2, kRight, kHop), Listener(6, 2, kLeft, kLeaveLeft)}, kFadeOutWhite, kTalk,
                           {"任せておけ。"}));
      break;
    case 4:
      pages.push_back(narration({}, kFadeInWhite, {label, "雪原の小屋で　ふたりの人形師が笑う。"}));
      pages.push_back(talk({Entering(5, 1, kRight, true)}, kNoEffect, kTalk, {"ねえシャプカ、お客さんだよ。"}));
      pages.push_back(talk({Listener(5, 1, kRight), Entering(6, 1, kLeft, true, 5, 1)}, kShake, kTalk,
                           {"びーだまで遊んであげようか。"}));
      pages.push_back(talk({Speaker(5, 2, kRight, kHop), Listener(6, 2, kLeft)}, kNoEffect, kCry,
                           {"おはじきもあるよ！"}));
      pages.push_back(narration({Listener(5, 3, kRight, kLeaveRight), Listener(6, 3, kLeft, kLeaveLeft)},
                                kFadeOutWhite, {"硝子の玩具が　雪の上で光っていた。"}));
      break;
    case 5:
      pages.push_back(narration({}, kFadeInWhite, {label, "月影の庭に　月が降りてきた。"}));
      pages.push_back(talk({Entering(5, 1, kRight, true)}, kNoEffect, kTalk, {"夜はわたしのもの。"}));
      pages.push_back(talk({Listener(5, 1, kRight), Entering(6, 2, kLeft, true)}, kFlashes, kTalk,
                           {"欠けた月は　満ちることを忘れた。"}));
      pages.push_back(talk({Listener(5, 1, kRight), Listener(6, 2, kLeft), Speaker(7, 3, kLeft, kHop)}, kNoEffect,
                           kCry, {"月さま、こわい……。"}));
      // Speaker takes no offset, so it is set afterwards. Index 2 is the third slot, which shares
      // the left side with the second.
      pages.back().slots[2].offset = 3;
      pages.push_back(talk({Speaker(5, 2, kRight, kLeaveRight)}, kFadeOutWhite, kTalk, {"さあ、形態を移そう。"}));
      break;
    // Stage 6 lands here. Its speakers are ids 6 and 7, where the other stages begin with 5.
    default:
      pages.push_back(narration({}, kFadeInWhite, {label, "塔の頂で　冬の名を持つ者が目を開く。"}));
      pages.push_back(talk({Entering(6, 1, kRight, true)}, kNoEffect, kTalk, {"札はもうすぐ揃う。"}));
      pages.push_back(talk({Listener(6, 1, kRight), Entering(7, 1, kLeft, true)}, kShake, kTalk,
                           {"すべては　御心のままに。"}));
      pages.back().ruby = {Ruby(pages.back().text[0], {{"御心", "みこころ"}})};
      pages.push_back(talk({Speaker(6, 3, kRight, kHop), Listener(7, 2, kLeft)}, kNoEffect, kCry,
                           {"塔よ、空まで届け。"}));
      pages.push_back(narration({Listener(6, 4, kRight, kLeaveRight), Listener(7, 2, kLeft, kLeaveLeft)},
                                kFadeOutWhite, {"螺旋の塔が　雲を貫いた。"}));
      break;
  }
  pages.front().cue = stage == 6 ? kUneasy : kMysterious;
  pages.front().textComments = {"#幕間：主人公は登場しない"};
  return pages;
}

// Over the field: no background picture (the veil over the stage).
std::vector<Page> BeforeBoss(const Heroine& h, int heroine, int stage) {
  // Five pages of alternating talk: greeting, the boss's entrance, the reply, the threat and the
  // charge. They are created with their defaults first and filled by index, which lets the stage-4
  // part below change single pages of a finished script.
  const StageStory& s = kStages[stage - 1];
  const int b = s.boss;
  std::vector<Page> pages(5);
  pages[0].slots = {Entering(h.id, Pose(h, 1), kLeft, true)};
  pages[0].text = {StageLabel(stage, "ボス戦前"), kGreet[heroine]};
  pages[0].textComments = {"#場面：ボスの前"};
  pages[1].slots = {Listener(h.id, Pose(h, 1), kLeft), Entering(b, 1, kRight, true, 5)};
  pages[1].text = Lines(s.greeting);
  pages[2].slots = {Speaker(h.id, Pose(h, 2), kLeft), Listener(b, 1, kRight)};
  pages[2].style = kThought;
  pages[2].text = Lines(kReply[heroine][stage - 1]);
  pages[3].slots = {Listener(h.id, Pose(h, 3), kLeft), Speaker(b, 2, kRight, kHop)};
  pages[3].mode = kShake;
  pages[3].style = kCry;
  pages[3].text = Lines(s.threat);
  pages[4].slots = {Speaker(h.id, Pose(h, 4), kLeft, kHop), Listener(b, 2, kRight)};
  pages[4].text = {kCharge[heroine]};
  if (stage == 4) {
    // The twins: Ushanka greets, Shapka threatens.
    pages[1].slots.push_back(Entering(6, 1, kRight, false, 10, 12));
    pages[2].slots.push_back(Listener(6, 1, kRight));
    // Replaces the whole slot list of this page: the first twin now listens and the partner speaks
    // the threat, while the text set above stays.
    pages[3].slots = {Listener(h.id, Pose(h, 3), kLeft), Listener(5, 2, kRight), Speaker(6, 2, kRight, kHop)};
    // The same offset the partner entered with two pages before, so it keeps its place beside the
    // first twin on the shared side.
    pages[3].slots[2].offset = 12;
  }
  if (stage == 6) pages[3].cue = kTension;
  return pages;
}

std::vector<Page> AfterBoss(const Heroine& h, int heroine, int stage) {
  // Four pages: the defeat, the heroine's answer, the farewell with the boss leaving, and her
  // thought as the screen fades to white. It has the same index rules as BeforeBoss and the same
  // changes for the pair on stage 4.
  const StageStory& s = kStages[stage - 1];
  const int b = s.boss;
  // Pose 2 shows the beaten boss where there is one, and a boss with a single picture stays in
  // pose 1. Every stage in kStages has at least two, so the table as it stands gives 2.
  const int defeated = s.bossPoses >= 2 ? 2 : 1;
  std::vector<Page> pages(4);
  pages[0].slots = {Listener(h.id, Pose(h, 1), kLeft), Speaker(b, defeated, kRight)};
  pages[0].text = {StageLabel(stage, "ボス戦後"), s.defeat};
  pages[0].textComments = {"#場面：ボスのあと"};
  pages[1].slots = {Speaker(h.id, Pose(h, 2), kLeft), Listener(b, defeated, kRight)};
  pages[1].text = {kWin[heroine]};
  pages[2].slots = {Listener(h.id, Pose(h, 1), kLeft), Speaker(b, 1, kRight, kLeaveRight)};
  pages[2].text = Lines(s.farewell);
  pages[3].slots = {Speaker(h.id, Pose(h, 3), kLeft)};
  pages[3].mode = kFadeOutWhite;
  pages[3].style = kThought;
  // After the last stage there is no next place to hurry to, so the heroine's usual line gives way
  // to the falling tower.
  pages[3].text = {stage == 6 ? "塔が　崩れ落ちてゆく……！" : kOnward[heroine]};
  if (stage == 4) {
    pages[0].slots.push_back(Listener(6, 3, kRight, kStill));
    pages[0].slots.back().offset = 12;
    // The farewell passes to the partner: the slots are written anew with both twins leaving to
    // the right and only the second speaking.
    pages[2].slots = {Listener(h.id, Pose(h, 1), kLeft), Listener(5, 1, kRight, kLeaveRight),
                      Speaker(6, 1, kRight, kLeaveRight)};
    pages[2].slots[2].offset = 12;
  }
  return pages;
}

// Stage 6's mid-boss is Maria (cast id 7 there); Hiver (id 5) speaks unseen.
std::vector<Page> BeforeMidBoss(const Heroine& h, int heroine) {
  // These lines occur once in the story, so they sit here by heroine index and not in the stage
  // tables. Like the greetings they go onto the page whole and must fit in 20 characters.
  constexpr const char* kSurprise[3] = {"マリアさん……？", "聖堂の修道女。", "また会ったわね。"};
  constexpr const char* kPush[3] = {"通してもらうよっ！", "押し通る。", "邪魔をしないで。"};
  std::vector<Page> pages(4);
  pages[0].slots = {Entering(h.id, Pose(h, 1), kLeft, true)};
  pages[0].text = {StageLabel(6, "中ボス戦前"), kSurprise[heroine]};
  pages[1].slots = {Listener(h.id, Pose(h, 1), kLeft), Entering(7, 2, kRight, true)};
  pages[1].text = {"ここから先へは　通しません。"};
  pages[2].slots = {Speaker(h.id, Pose(h, 2), kLeft), Listener(7, 2, kRight)};
  pages[2].text = {kPush[heroine]};
  pages[3].slots = {Listener(h.id, Pose(h, 2), kLeft), Speaker(7, 3, kRight, kHop)};
  pages[3].mode = kShake;
  pages[3].style = kCry;
  pages[3].text = {"崩落する螺旋に　呑まれなさい！"};
  // Cells for this line: 崩落 is at 0 and its four-character reading fills 0 to 3; 螺旋 is at 4, so
  // らせん takes 8 to 10 and leaves cell 11 blank.
  pages[3].ruby = {Ruby(pages[3].text[0], {{"崩落", "ほうらく"}, {"螺旋", "らせん"}})};
  return pages;
}

std::vector<Page> AfterMidBoss(const Heroine& h, int heroine) {
  constexpr const char* kCare[3] = {"マリアさん、しっかり！", "まだ息がある。", "手加減はしたわ。"};
  constexpr const char* kLookUp[3] = {"今の声は……！", "上か。", "見下ろされるのは嫌いよ。"};
  std::vector<Page> pages(4);
  pages[0].slots = {Listener(h.id, Pose(h, 1), kLeft), Speaker(7, 4, kRight)};
  pages[0].text = {StageLabel(6, "中ボス戦後"), "……お許しください。"};
  pages[1].slots = {Speaker(h.id, Pose(h, 2), kLeft), Listener(7, 4, kRight)};
  pages[1].text = {kCare[heroine]};
  // The third figure speaks in the hidden pose on the side where another already stands; as it is
  // not shown, it needs no offset.
  pages[2].slots = {Listener(h.id, Pose(h, 1), kLeft), Listener(7, 4, kRight), Speaker(5, kHidden, kRight)};
  pages[2].mode = kFlashes;
  pages[2].style = kCry;
  pages[2].text = {"……役に立たぬ。"};
  pages[3].slots = {Speaker(h.id, Pose(h, 3), kLeft, kHop), Listener(7, 1, kRight, kLeaveRight)};
  pages[3].style = kThought;
  pages[3].text = {kLookUp[heroine]};
  return pages;
}

std::vector<Page> Ending(const Heroine& h, int heroine) {
  // Seven pages over three backgrounds, 1 to 3. The order of events is the same for all heroines;
  // only the lines in these three tables and her poses differ.
  constexpr const char* kCalm[3] = {"終わったんだね……。", "任務は終わった。", "静かな朝ね。"};
  constexpr const char* kWinter[3] = {"冬さんも、一緒に帰ろうよ。", "冬は　また来るのか。", "冬は嫌いじゃないわ。"};
  constexpr const char* kLast[3] = {"また明日ねっ！", "……帰ろう。", "さて、お茶にしましょう。"};
  std::vector<Page> pages(7);
  pages[0].slots = {Entering(h.id, Pose(h, 1), kLeft, false)};
  pages[0].mode = kFadeInBlack;
  pages[0].background = 1;
  pages[0].style = kNarration;
  pages[0].cue = kTheme;
  pages[0].text = {std::string(h.name) + "編　エンディング", "夜明けの空に　塔の影はもうなかった。"};
  pages[0].textComments = {"#場面：エンディング"};
  pages[1].slots = {Speaker(h.id, Pose(h, 2), kLeft)};
  pages[1].background = 1;
  pages[1].text = {kCalm[heroine]};
  pages[2].slots = {Listener(h.id, Pose(h, 1), kLeft), Entering(6, 2, kRight, true, 0)};
  pages[2].background = 2;
  pages[2].text = {"札は　持ち主の元へ帰った。"};
  pages[3].slots = {Speaker(h.id, Pose(h, 3), kLeft), Listener(6, 2, kRight)};
  pages[3].background = 2;
  pages[3].style = kThought;
  pages[3].text = {kWinter[heroine]};
  // Only the first heroine's line holds 一緒; for the others the list still serves for 冬. In her
  // line 一緒 is at 5, so its four-character reading fills cells 10 to 13.
  pages[3].ruby = {Ruby(kWinter[heroine], {{"冬", "ふゆ"}, {"一緒", "いっしょ"}})};
  pages[4].slots = {Listener(h.id, Pose(h, 1), kLeft), Listener(6, 3, kRight, kLeaveRight),
                    Entering(7, 1, kRight, true, 10, 2)};
  pages[4].background = 2;
  pages[4].text = {"鐘が鳴っています。　朝の鐘が。"};
  pages[5].slots = {Listener(h.id, Pose(h, 1), kLeft), Speaker(7, 1, kRight), Entering(kJustice, 1, kLeft, true, 5, 3)};
  pages[5].background = 3;
  pages[5].style = kCry;
  pages[5].text = {"よくやった。", "札は眠りにつく。"};
  pages[6].slots = {Speaker(h.id, Pose(h, 2), kLeft, kHop), Listener(7, 1, kRight), Listener(kJustice, 1, kLeft)};
  // Repeats the offset the guide entered with on the page before; without it the guide would share
  // the heroine's position.
  pages[6].slots[2].offset = 3;
  pages[6].mode = kFadeOutBlack;
  pages[6].background = 3;
  pages[6].cue = kTheme;  // already playing: it goes on
  pages[6].text = {kLast[heroine]};
  return pages;
}

// ---- Writing ----

std::string TwoDigits(int value) {
  // Pads to two digits and cuts nothing off: 7 gives 07, 99 stays 99, and a number of three digits
  // would be written with all three.
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string Row(std::initializer_list<int> numbers) {
  std::string row;
  for (int n : numbers) {
    if (!row.empty()) row += ",";
    row += TwoDigits(n);
  }
  return row + "\r\n";
}

// A page is its number, five slot rows, one page row, then the text and the ruby, each part under
// its own # marker; the markers are written even for empty parts. The guide entering on the right
// at slide 5 and offset 2 gives 04,01,01,06,01,05,02,00. A sixth slot would be dropped silently
// here, which is why Check refuses one first.
std::string ScriptText(const std::vector<Page>& pages) {
  std::string out;
  for (size_t p = 0; p < pages.size(); ++p) {
    const Page& page = pages[p];
    out += "#PageNumber\r\n" + std::to_string(p + 1) + "\r\n#Parameta\r\n";
    for (int i = 0; i < 5; ++i) {
      // Places beyond the page's slots are written from a default Slot. Its slide is 10, so an id
      // of 0 writes 0 instead and an empty place comes out as a row of zeros.
      const Slot slot = i < static_cast<int>(page.slots.size()) ? page.slots[static_cast<size_t>(i)] : Slot{};
      out += Row({slot.id, slot.pose, slot.speaking, slot.motion, slot.side, slot.id == 0 ? 0 : slot.slide,
                  slot.offset, 0});
    }
    // The cue is the seventh number, after three fixed zeros. The first page of the stage-1 novel
    // gives 04,01,03,00,00,00,01,00: fade in from black, background 1, narration, cue 1.
    out += Row({page.mode, page.background, page.style, 0, 0, 0, page.cue, 0});
    out += "#Text\r\n";
    // Comments come before the lines they belong to and keep their #. Page text cannot be taken
    // for one, since Check allows no ASCII there.
    for (const std::string& line : page.textComments) out += line + "\r\n";
    for (const std::string& line : page.text) out += line + "\r\n";
    out += "#Ruby\r\n";
    for (const std::string& line : page.rubyComments) out += line + "\r\n";
    for (const std::string& line : page.ruby) out += line + "\r\n";
  }
  return out + "#End\r\n";
}

// Guards the limits the format sets: 4 to 8 pages, and on each page up to five slots, three text
// lines of 20 characters and three ruby lines of 40. It stops at the first breach and puts the
// script's name in `error`. Comment lines are left out of the test.
bool Check(const std::string& name, const std::vector<Page>& pages, std::string& error) {
  auto fits = [&](const std::string& line, size_t limit) {
    // Measured in characters, not bytes: twenty kana take 60 bytes in UTF-8 and still fit.
    const std::u32string chars = Decode(line);
    for (char32_t c : chars) {
      if (c < 0x80) {
        error = name + ": a half-width character in \"" + line + "\"";
        return false;
      }
    }
    if (chars.size() > limit) {
      error = name + ": \"" + line + "\" is longer than its line";
      return false;
    }
    return true;
  };
  if (pages.size() < 4 || pages.size() > 8) {
    error = name + ": not 4 to 8 pages";
    return false;
  }
  for (const Page& page : pages) {
    if (page.text.size() > 3 || page.ruby.size() > 3 || page.slots.size() > 5) {
      error = name + ": a page holds too much";
      return false;
    }
    for (const std::string& line : page.text) {
      if (!fits(line, 20)) return false;
    }
    for (const std::string& line : page.ruby) {
      if (!fits(line, 40)) return false;
    }
  }
  return true;
}

bool Add(std::vector<NovelScriptFile>& out, const std::string& name, int stage, bool overField,
         const std::vector<Page>& pages, std::string& error) {
  // The shape is tested first, then the whole script with its comments has to convert to CP932.
  // `out` grows only after both succeed, so a refused script leaves no half-filled entry.
  if (!Check(name, pages, error)) return false;
  NovelScriptFile file;
  file.name = name;
  file.stage = stage;
  file.overField = overField;
  std::string cp932;
  if (!platform::text::Utf8ToCp932(ScriptText(pages), cp932)) {
    error = name + ": a character CP932 does not have";
    return false;
  }
  file.bytes.assign(cp932.begin(), cp932.end());
  out.push_back(std::move(file));
  return true;
}
}  // namespace

bool MakeNovelScripts(std::vector<NovelScriptFile>& out, std::string& error) {
  // Old entries go first. After a failure `out` still holds the scripts made before the faulty
  // one, so its content counts only when the result is true.
  out.clear();
  for (int stage = 1; stage <= 6; ++stage) {
    if (!Add(out, "Interlude_Stage" + std::to_string(stage) + ".txt", stage, false, Interlude(stage), error)) {
      return false;
    }
  }
  for (int heroine = 0; heroine < 3; ++heroine) {
    const Heroine& h = kHeroines[heroine];
    const std::string word = h.word;
    for (int stage = 1; stage <= 6; ++stage) {
      const std::string n = std::to_string(stage);
      // The calls are joined by ||, so the first failure skips the rest and its message in `error`
      // is not overwritten.
      if (!Add(out, "Novel_" + word + "_Stage" + n + ".txt", stage, false, StageNovel(h, heroine, stage), error) ||
          !Add(out, "BeforeBoss_" + word + "_Stage" + n + ".txt", stage, true, BeforeBoss(h, heroine, stage), error) ||
          !Add(out, "AfterBoss_" + word + "_Stage" + n + ".txt", stage, true, AfterBoss(h, heroine, stage), error)) {
        return false;
      }
    }
    // The two mid-boss scripts exist for stage 6 alone. The ending is filed under stage 7, one
    // past the last real stage, and like the novels it is not over the field.
    if (!Add(out, "BeforeMBoss_" + word + "_Stage6.txt", 6, true, BeforeMidBoss(h, heroine), error) ||
        !Add(out, "AfterMBoss_" + word + "_Stage6.txt", 6, true, AfterMidBoss(h, heroine), error) ||
        !Add(out, "Novel_" + word + "_Ending.txt", 7, false, Ending(h, heroine), error)) {
      return false;
    }
  }
  return true;
}

bool AddNovelScripts(DataSetBuilder& builder, std::string& error) {
  std::vector<NovelScriptFile> scripts;
  // All scripts are made before the first one is handed over, so an error in the last of them
  // still leaves the builder without any.
  if (!MakeNovelScripts(scripts, error)) return false;
  // The bytes are moved out of the local list, which is dropped right after; only the name and the
  // bytes go into the pack, not the stage or the field flag.
  for (NovelScriptFile& script : scripts) builder.AddPackFile("data", "novel", script.name, std::move(script.bytes));
  return true;
}
