/*
 * Paints the story's pictures with plain shapes, all sized from the canvas or set in a scene 160
 * pixels wide. DrawNovelPicture chooses the painter by the file's folder, then uses the group
 * number as an index into kCharacters or kPlaces, or a piece of the file name to tell the windows,
 * plate and icon apart. Numbers are checked before anything is painted, so a picture it refuses
 * leaves the canvas as it was. Later shapes cover earlier ones, so the order of calls in each
 * painter is part of the picture.
 */
#include "novel_pictures.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {
constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kBlack{0, 0, 0, 255};
constexpr Colour kClear{0, 0, 0, 0};

// Hue 0..359 at full saturation, value 0..255.
Colour Hue(int hue, int value, uint8_t alpha = 255) {
  // Brings any hue into 0..359, since callers add 20 or 180 to a table hue: 280 + 180 = 460
  // becomes 100. The second step is for negative input, where % keeps the sign: -40 becomes 320.
  hue = ((hue % 360) + 360) % 360;
  // One channel stands at full value, one at zero and the third climbs or falls within the
  // 60-degree sector. Hue 210 at value 200 is sector 3 with rise 100 and fall 100, giving (0, 100,
  // 200).
  const int rise = (hue % 60) * value / 60;
  const int fall = value - rise;
  const auto v = static_cast<uint8_t>(value);
  const auto up = static_cast<uint8_t>(rise);
  const auto down = static_cast<uint8_t>(fall);
  switch (hue / 60) {
    case 0: return {v, up, 0, alpha};
    case 1: return {down, v, 0, alpha};
    case 2: return {0, v, up, alpha};
    case 3: return {0, down, v, alpha};
    case 4: return {up, 0, v, alpha};
    default: return {v, 0, down, alpha};
  }
}

Colour Mix(Colour a, Colour b, int t) {  // t 0..255 from a to b
  // The difference is taken as int, so it may be negative: from 200 to 100 at t 128 it adds -50
  // and gives 150. The ends are exact, t 0 giving a and t 255 giving b; a t outside that range
  // could wrap in the cast.
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// ---- Stands ----

struct Character {
  const char* name;
  int hue;
};
// Picture groups 1..11 as the story's cast uses them.
constexpr Character kCharacters[11] = {
    {"VESKARA", 210}, {"LAPIS", 120}, {"THOREZ", 280}, {"JUSTICE", 45}, {"STRANGER", 0},  {"MARIA", 330},
    {"NAGI", 190},    {"USHANKA", 20}, {"SHAPKA", 160}, {"MOON", 60},    {"HIVER", 240},
};

// Builds the figure from back to front: dress, head, hair, eyes, mouth, arms, then the name. The
// dress ellipse reaches a quarter of the height below the canvas, so that only its upper part
// shows.
void DrawStand(Canvas& c, const Character& who, int pose) {
  const int w = c.Width();
  const int h = c.Height();
  c.Fill(kClear);
  const Colour body = Hue(who.hue, 200);
  const Colour dark = Hue(who.hue, 70);
  const Colour skin{250, 224, 200, 255};
  // Dress and head; the pose lifts the arms (1 down, 2 one up, 3 both up, then the same with a frown).
  c.FillEllipse(w / 4, h * 7 / 16, w * 3 / 4, h + h / 4, body, 2, dark);
  c.FillEllipse(w * 5 / 16, h / 8, w * 11 / 16, h / 2, skin, 2, dark);
  // Shares the head's left, top and right edges but ends at h / 4, so it must follow the head to
  // lie over its upper part; the name is written on this dark band.
  c.FillEllipse(w * 5 / 16, h / 8, w * 11 / 16, h / 4, dark, 0, dark);  // hair
  for (int side : {-1, 1}) {
    const int ex = w / 2 + side * w / 12;
    c.FillEllipse(ex - 3, h * 5 / 16 - 3, ex + 3, h * 5 / 16 + 3, kBlack, 0, kBlack);
  }
  const int mouthY = h * 7 / 16 - 6;
  const bool frown = pose >= 4;
  c.Line(w / 2 - 6, mouthY + (frown ? 2 : 0), w / 2 + 6, mouthY + (frown ? 2 : 0), 2, dark);
  // Poses 4 to 6 repeat the arms of 1 to 3: pose 5 gives lift 1, one arm up, with the lower mouth.
  // Frame 0 gives -1, which the >= tests below treat as both arms down.
  const int lift = (pose - 1) % 3;
  const int shoulderY = h * 9 / 16;
  c.Line(w / 4 + 4, shoulderY, lift >= 1 ? w / 8 : w / 6, lift >= 1 ? h * 5 / 16 : h * 7 / 8, 5, dark);
  c.Line(w * 3 / 4 - 4, shoulderY, lift >= 2 ? w * 7 / 8 : w * 5 / 6, lift >= 2 ? h * 5 / 16 : h * 7 / 8, 5, dark);
  // Name and pose across the hair, clear of the place's name above and of the text window below.
  c.TextFitted(w * 5 / 16 + 2, h / 8 + 2, w * 11 / 16 - 2, h / 4 - 1, who.name + std::string(" ") + std::to_string(pose),
               1, kWhite);
}

// ---- Backgrounds ----

enum class Motif { Building, Tower, Room, Arches, Sea, NightSea, Snow, Moon, Dream, Sunset, Dawn };
// The motif picks the shapes and the hue tints them, so places can share a scene and differ in
// colour, as the three rooms do.
struct Place {
  const char* name;
  Motif motif;
  int hue;
};
// Background picture sets 1..18 as the stages load them.
constexpr Place kPlaces[18] = {
    {"ACADEMY", Motif::Building, 200},       {"CLOCK TOWER", Motif::Tower, 90},
    {"VESKARA ROOM", Motif::Room, 210},      {"LAPIS ROOM", Motif::Room, 120},
    {"THOREZ ROOM", Motif::Room, 280},       {"CATHEDRAL", Motif::Arches, 40},
    {"CLOISTER", Motif::Arches, 20},         {"HARBOUR", Motif::Sea, 190},
    {"NIGHT SEA", Motif::NightSea, 230},     {"SNOWFIELD", Motif::Snow, 180},
    {"MOON GARDEN", Motif::Moon, 260},       {"VESKARA DREAM", Motif::Dream, 210},
    {"LAPIS DREAM", Motif::Dream, 120},      {"THOREZ DREAM", Motif::Dream, 280},
    {"VESKARA SMILE", Motif::Sunset, 20},    {"LAPIS SMILE", Motif::Sunset, 40},
    {"THOREZ SMILE", Motif::Sunset, 330},    {"DAWN", Motif::Dawn, 50},
};

// The scene of a place; `x0` is where this piece starts in the 160-px-wide whole (the right piece at 128).
void DrawPlace(Canvas& c, const Place& place, int x0, bool named) {
  const int w = c.Width();
  const int h = c.Height();
  const int ground = h * 3 / 4;
  const bool night = place.motif == Motif::NightSea || place.motif == Motif::Moon || place.motif == Motif::Dream;
  for (int y = 0; y < h; ++y) {
    const Colour sky = Mix(Hue(place.hue, night ? 40 : 120), Hue(place.hue + 20, night ? 110 : 240), y * 255 / h);
    c.FillRect(0, y, w, y + 1, sky);
  }
  // The ground takes the hue opposite the sky's, so the two stay apart in every place; snow is the
  // exception and is nearly white.
  const Colour land = place.motif == Motif::Snow ? Colour{235, 240, 250, 255} : Hue(place.hue + 180, 90);
  // Scene columns to columns of this piece. With x0 128, scene column 140 is drawn at 12 and
  // column 60 at -68, off the canvas; both pieces run the same drawing code and each shows its own
  // part.
  auto local = [x0](int x) { return x - x0; };
  switch (place.motif) {
    case Motif::Sea:
    case Motif::NightSea:
      c.FillRect(0, ground - 10, w, h, Hue(210, night ? 80 : 160));
      // The minus binds before the %, so the start is 0 for both x0 values in use. As 128 is a
      // multiple of 16, the wave pattern runs on unbroken from the left piece into the right.
      for (int x = -x0 % 16; x < w; x += 16) c.Line(x, ground, x + 8, ground - 4, 1, kWhite);
      if (place.motif == Motif::Sea) c.FillRect(local(100), ground - 30, local(160), ground - 24, Hue(30, 120));
      break;
    case Motif::Room:
      // Covers the whole sky gradient: indoors there is only a wall, a window and a floor.
      c.FillRect(0, 0, w, h, Mix(Hue(place.hue, 200), kWhite, 160));
      c.FillRect(local(20), 20, local(70), 70, Hue(200, 230));
      c.FrameRect(local(20), 20, local(70), 70, 3, Hue(30, 90));
      c.FillRect(0, ground, w, h, Hue(30, 110));
      break;
    default:
      c.FillRect(0, ground, w, h, land);
      break;
  }
  // The first switch laid the ground; this one sets things on it and must come second. The seas
  // and the room are complete already and fall to the default.
  switch (place.motif) {
    case Motif::Building:
      c.FillRect(local(20), 40, local(110), ground, Hue(place.hue, 150));
      for (int y = 48; y < ground - 10; y += 14) {
        for (int x = 26; x < 104; x += 16) c.FillRect(local(x), y, local(x + 8), y + 8, Hue(50, 250));
      }
      break;
    case Motif::Tower:
      c.FillRect(local(56), 20, local(88), ground, Hue(place.hue, 140));
      c.FillEllipse(local(60), 28, local(84), 52, kWhite, 2, kBlack);
      c.Line(local(72), 40, local(72), 32, 1, kBlack);
      c.Line(local(72), 40, local(78), 40, 1, kBlack);
      break;
    case Motif::Arches:
      for (int x = 8; x < 160; x += 36) {
        // The arch is an ellipse from 40 to 80 with a rectangle starting at its middle, 60: the
        // upper half gives the round top and the rectangle hides the lower half.
        c.FillEllipse(local(x), 40, local(x + 28), 80, Hue(place.hue, 60), 0, kBlack);
        c.FillRect(local(x), 60, local(x + 28), ground, Hue(place.hue, 60));
      }
      break;
    case Motif::Snow:
    case Motif::Dream:
      // The spots come from the index, not from chance, so both pieces place them alike and one on
      // the seam continues. 37 shares no factor with 160, so the 40 spots fall in 40 different
      // columns.
      for (int k = 0; k < 40; ++k) {
        const int x = (k * 37) % 160;
        const int y = (k * 53) % ground;
        c.FillEllipse(local(x), y, local(x + 3), y + 3, kWhite, 0, kWhite);
      }
      break;
    case Motif::Moon:
      c.FillEllipse(local(90), 12, local(130), 52, Hue(55, 250), 0, kWhite);
      for (int x = 0; x < 160; x += 20) c.FillEllipse(local(x), ground - 14, local(x + 22), ground + 6, Hue(120, 90), 0, kBlack);
      break;
    case Motif::Sunset:
    case Motif::Dawn:
      c.FillEllipse(local(60), ground - 24, local(108), ground + 24, Hue(place.motif == Motif::Dawn ? 50 : 15, 255), 0,
                    kWhite);
      // Painted a second time because the sun is centred on the ground line: this hides its lower
      // half and leaves it on the horizon.
      c.FillRect(0, ground, w, h, land);
      break;
    default:
      break;
  }
  // The place's name small in the corner, in a shade of its sky.
  if (named) c.TextFitted(3, 3, std::min(w - 3, 3 + 4 * static_cast<int>(std::string(place.name).size())), 9, place.name,
                          1, Hue(place.hue + 20, night ? 150 : 255), false);
}

// ---- The windows, the plate and the icon ----

// Clears a small triangle at each corner: a panel blended over the screen shows its edge.
void CutCorners(Canvas& c, int cut) {
  const int w = c.Width();
  const int h = c.Height();
  // Row y loses cut - y pixels at each end, mirrored top and bottom: a cut of 4 clears 4, 3, 2 and
  // 1 pixels at each corner.
  for (int y = 0; y < cut; ++y) {
    for (int x = 0; x < cut - y; ++x) {
      c.Set(x, y, kClear);
      c.Set(w - 1 - x, y, kClear);
      c.Set(x, h - 1 - y, kClear);
      c.Set(w - 1 - x, h - 1 - y, kClear);
    }
  }
}

// A text window: opaque light paper (the story's brown and the difficulty
// select's black text both read on it, and nothing behind shows through), its
// name faint in the corner above the lines.
void DrawWindow(Canvas& c, int style) {
  const int w = c.Width();
  const int h = c.Height();
  const int hue = 30 + style * 70;
  const Colour paper = Mix(Hue(hue, 240), kWhite, 200);
  c.Fill(paper);
  c.FrameRect(0, 0, w, h, 2, Hue(hue, 110));
  c.FrameRect(3, 3, w - 3, h - 3, 1, Hue(hue, 200));
  c.Text(5, 4, "WINDOW " + std::to_string(style + 1), 1, Mix(paper, Hue(hue, 160), 90), false);
  // Last, because the frames drawn above run through the corners and would fill them again.
  CutCorners(c, 4);
}

void DrawPlate(Canvas& c) {
  const int w = c.Width();
  const int h = c.Height();
  c.Fill(Colour{250, 246, 232, 230});
  c.FrameRect(0, 0, w, h, 2, Colour{120, 90, 60, 255});
  c.Text(4, 3, "NAME", 1, Colour{160, 130, 100, 255});
  CutCorners(c, 4);
}

void DrawClickIcon(Canvas& c) {
  const int w = c.Width();
  c.Fill(kClear);
  // A triangle pointing down: read on.
  for (int y = 6; y < 26; ++y) {
    // The half width shrinks from w / 2 - 4 in row 6 to 0 in row 25; at width 32 it starts at 12.
    // The black row is two pixels wider at each side than the coloured one, which leaves the
    // outline.
    const int half = (26 - y) * (w / 2 - 4) / 20;
    c.FillRect(w / 2 - half - 1, y, w / 2 + half + 1, y + 1, kBlack);
    c.FillRect(w / 2 - half + 1, y, w / 2 + half - 1, y + 1, Hue(200, 255));
  }
}

// Reads the digits right after the first place `key` occurs: "_CHARA" in "X_CHARA3_2" gives 3. A
// missing key and a key with no digits after it both give 0, which the stand branch rejects as a
// group.
int NumberAfter(const std::string& name, const char* key) {
  const size_t at = name.find(key);
  return at == std::string::npos ? 0 : std::atoi(name.c_str() + at + std::char_traits<char>::length(key));
}
}  // namespace

bool DrawNovelPicture(const PictureFile& file, Canvas& canvas) {
  if (file.folder == "stand") {
    // A stand file without a group of its own carries the character's number in its name.
    const int group = file.group > 0 ? file.group : NumberAfter(file.name, "_CHARA");
    if (group < 1 || group > 11) return false;
    DrawStand(canvas, kCharacters[group - 1], file.frame);
    return true;
  }
  if (file.folder == "advbg") {
    if (file.group < 1 || file.group > 18) return false;
    // Any frame but 2 is the left piece. Only that one gets the place's name, so the joined scene
    // shows it once.
    const bool left = file.frame != 2;
    DrawPlace(canvas, kPlaces[file.group - 1], left ? 0 : 128, left);
    return true;
  }
  if (file.folder == "gadget/adv") {
    if (file.name.find("POPUP_WINDOW") != std::string::npos) {
      // The names count the windows from 1 and DrawWindow counts styles from 0; it adds the 1 back
      // for the label.
      DrawWindow(canvas, NumberAfter(file.name, "WINDOW") - 1);
    } else if (file.name.find("NAMEWINDOW") != std::string::npos) {
      DrawPlate(canvas);
    } else if (file.name.find("CLICKICON") != std::string::npos) {
      DrawClickIcon(canvas);
    } else {
      return false;
    }
    return true;
  }
  return false;
}
