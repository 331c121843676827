// The words on the stand-in menu pictures: the title menu's rows, the
// difficulty rows, the heroines of the character select and their Ars Magna
// pictures, the configuration screen's labels. Each name pattern has a text per group and one look (the frame
// number of the name) that is the lit one: the selected row, the heroine or
// the card position under the cursor, the configuration row selected.
#pragma once

#include <string>

struct MenuLabel {
  std::string text;  // empty: the pattern is not a menu picture
  bool lit = false;
};

// The label of group `group`, look `frame` of the picture named by `pattern`.
MenuLabel MenuLabelOf(const char* pattern, int group, int frame);
