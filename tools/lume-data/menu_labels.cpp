#include "menu_labels.h"

#include <cstring>

namespace {
struct MenuLabelSet {
  const char* pattern;
  int litFrame;  // the look (last number of the name) that is lit
  bool grouped;  // a text per group; else the one text for every picture
  const char* texts[15];
  LabelRoom room = {};
};

// clang-format off
constexpr MenuLabelSet kMenuLabels[] = {
    {"%d_OTHER_TITLE_MENU%d_%d.dds", 2, true,
     {"STORY", "NO NOVEL", "PRACTICE", "EXTRAS", "CONFIG", "QUIT", "STAGE 1", "STAGE 2", "STAGE 3", "STAGE 4",
      "STAGE 5", "STAGE 6", "GALLERY", "REPLAY", "RANKING"}},
    {"%d_OTHER_CHARA_SELECT_DIFFCULT%d_%d.dds", 1, true, {"PAGE", "KNIGHT", "QUEEN", "KING"}},
    {"%d_OTHER_CHARA_SELECT_CHARA%d_%d.dds", 1, true, {"VESKARA", "LAPIS", "THOREZ"}},
    {"%d_OTHER_CHARA_SELECT_ARSMAGNA1_%d_%d.dds", 1, true, {"VESKARA CORRECT", "VESKARA REVERSE"}},
    {"%d_OTHER_CHARA_SELECT_ARSMAGNA2_%d_%d.dds", 1, true, {"LAPIS CORRECT", "LAPIS REVERSE"}},
    {"%d_OTHER_CHARA_SELECT_ARSMAGNA3_%d_%d.dds", 1, true, {"THOREZ CORRECT", "THOREZ REVERSE"}},
    {"%d_CONFIG_SOUND%d.dds", 1, false, {"SOUND"}},
    {"%d_CONFIG_BGM%d.dds", 1, false, {"BGM"}},
    {"%d_CONFIG_SE%d.dds", 1, false, {"SE"}},
    {"%d_CONFIG_VOICE%d.dds", 1, false, {"VOICE"}},
    // Drawn over x 225..481 at twice its size; the control type's label lies over x 460 on.
    {"%d_CONFIG_KEYCONFIG%d.dds", 1, false, {"KEY CONFIG"}, {0, 114, 0}},
    {"%d_CONFIG_TYPEA%d.dds", 1, false, {"TYPE A"}},
    {"%d_CONFIG_TYPEB%d.dds", 1, false, {"TYPE B"}},
    {"%d_CONFIG_TYPEC%d.dds", 1, false, {"TYPE C"}},
    {"%d_CONFIG_SHOT%d.dds", 1, false, {"SHOT"}},
    {"%d_CONFIG_RSHOT%d.dds", 1, false, {"R SHOT"}},
    {"%d_CONFIG_LSHOT%d.dds", 1, false, {"L SHOT"}},
    {"%d_CONFIG_CROSS%d.dds", 1, false, {"CROSS"}},
    {"%d_CONFIG_ARSMAGNA%d.dds", 1, false, {"ARS MAGNA"}},
    {"%d_CONFIG_TURN%d.dds", 1, false, {"TURN"}},
    {"%d_CONFIG_RTURN%d.dds", 1, false, {"R TURN"}},
    {"%d_CONFIG_LTURN%d.dds", 1, false, {"L TURN"}},
    {"%d_CONFIG_SLOW%d.dds", 1, false, {"SLOW"}},
    {"%d_CONFIG_PAUSE%d.dds", 1, false, {"PAUSE"}},
    // Drawn over x 460..588; the pad button's digits over x 540..587, their ink from x 548.
    {"%d_CONFIG_BUTTON%d.dds", 1, false, {"BUTTON"}, {0, 80, 84}},
    {"%d_CONFIG_END%d.dds", 1, false, {"END"}},
    // Drawn over x 525..557, right of the volume's units digit, whose ink ends at x 534.
    {"%d_CONFIG_PERCENT%d.dds", 1, false, {"%"}, {11, 0, 0}},
};
// clang-format on
}  // namespace

MenuLabel MenuLabelOf(const char* pattern, int group, int frame) {
  for (const MenuLabelSet& set : kMenuLabels) {
    if (std::strcmp(set.pattern, pattern) != 0) continue;
    const int index = set.grouped ? group - 1 : 0;
    if (index < 0 || index >= 15 || set.texts[index] == nullptr) return {};
    return {set.texts[index], frame == set.litFrame, set.room};
  }
  return {};
}
