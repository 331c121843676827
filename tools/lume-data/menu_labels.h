// The words on the stand-in menu pictures: the title menu's rows, the
// difficulty rows, the heroines of the character select and their Ars Magna
// pictures, the configuration screen's labels. Each name pattern has a text per group and one look (the frame
// number of the name) that is the lit one: the selected row, the heroine or
// the card position under the cursor, the configuration row selected. A few
// configuration labels leave room for the digits and labels the screen draws
// over their ends.
#pragma once

#include <string>

// Room a label leaves for what the screen draws over its ends, in the
// picture's columns (0: none).
struct LabelRoom {
  int clearLeft = 0;  // columns at the left kept clear (a digit's ink lies under them)
  int textRight = 0;  // the words end before this column (another picture lies over the rest)
  int slotLeft = 0;   // a dark slot from this column on, where the screen writes a number
};

struct MenuLabel {
  std::string text;  // empty: the pattern is not a menu picture
  bool lit = false;
  LabelRoom room;
};

// The label of group `group`, look `frame` of the picture named by `pattern`.
MenuLabel MenuLabelOf(const char* pattern, int group, int frame);
