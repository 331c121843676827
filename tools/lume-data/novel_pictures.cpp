#include "novel_pictures.h"

#include <cstdlib>

namespace {
// Stand picture groups 1..11, as the cast table of the story uses them.
constexpr const char* kStandNames[11] = {"VESKARA", "LAPIS", "THOREZ", "JUSTICE", "STRANGER", "MARIA",
                                         "NAGI",    "USHANKA", "SHAPKA", "MOON",  "HIVER"};
constexpr int kStandHues[11] = {210, 120, 280, 45, 0, 330, 190, 20, 160, 60, 240};

// Background picture sets 1..18, as the stages load them.
constexpr const char* kPlaces[18] = {
    "ACADEMY",        "CLOCK TOWER",    "VESKARA ROOM",  "LAPIS ROOM",     "THOREZ ROOM",   "CATHEDRAL",
    "CLOISTER",       "HARBOUR",        "NIGHT SEA",     "SNOWFIELD",      "MOON GARDEN",   "VESKARA DREAM",
    "LAPIS DREAM",    "THOREZ DREAM",   "VESKARA SMILE", "LAPIS SMILE",    "THOREZ SMILE",  "DAWN",
};
}  // namespace

bool NovelPictureLook(const PictureFile& file, std::string& label, int& hue) {
  const int group = file.group;
  if (file.folder == "stand") {
    // "%d_ADV_CHARA%d_STAND%d.dds" is a two-level series; the later groups are named singly.
    int chara = group;
    if (chara == 0 && file.name.find("_CHARA") != std::string::npos) {
      chara = std::atoi(file.name.c_str() + file.name.find("_CHARA") + 6);
    }
    if (chara < 1 || chara > 11) return false;
    label = std::string(kStandNames[chara - 1]) + " POSE";
    hue = kStandHues[chara - 1];
    return true;
  }
  if (file.folder == "advbg") {
    if (group < 1 || group > 18) return false;
    label = std::string("BG ") + std::to_string(group) + " " + kPlaces[group - 1];
    hue = (group * 47) % 360;
    return true;
  }
  return false;
}
