// The stand-in pictures of the data set: one table row per picture name
// pattern the game loads (its folder, how many, the texture size and the kind
// of picture), each written as a 32-bit ("32_...", A8R8G8B8) and a 16-bit
// ("16_...", A4R4G4B4 where alpha matters, R5G6B5 otherwise) DDS file.
//
// Every picture is a simple generated drawing that reads in a screenshot: a
// colour per pattern and a shape per kind, its name as a label and the frame
// number on the frames of a series. Pictures the game draws larger than 256
// pixels are stored at half their drawn size (the same shape): they are drawn
// stretched over their quads, and the data set stays small.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "data_set.h"

enum class PictureLook {
  Bullet,      // round and bright
  Enemy,       // a body with an outline
  Boss,        // a larger body with a thick outline and a crown
  Heroine,     // head and body with an outline
  Far,         // opaque tiled scenery
  Layer,       // tiled scenery over the far layer: ground band and blocks, clear above
  Screen,      // opaque full-screen background piece
  Portrait,    // a framed figure with a clear background (cut-ins, stands, select pictures)
  Label,       // a framed text plate
  Icon,        // a framed square with a mark
  Digit,       // the digit (frame number - 1) large; the digit series
  GroupDigit,  // the digit (group - 1) large; two-level digit series
  Gauge,       // a horizontal bar
  Glow,        // a round light fading to clear (effects drawn additively)
  Ring,        // a circle outline with a soft glow
  Beam,        // a beam along the picture's longer side, bright down the middle
  Streak,      // a horizontal streak, bright along the middle row, fading from left to right
  Window,      // a translucent framed panel
  Card,        // an opaque card: its number, suit and rank (arcana_data.h)
  PitchDigit,  // the digit (frame number - 1) in the left 13 px: rows of digits 13 px apart (the score)
  Frame,       // an outline, clear inside (laid over the gauges)
  Near,        // sparse foreground scenery: outlined pillars on a low rim, clear between
  MenuItem,    // a menu row saying what it does: frame 1 (selected) lit with a pointer, frame 2 dim
  ArcanaDigit,  // the gallery's percentage: digit (frame number - 1), frame 11 "%"
  ArcanaTab,    // a gallery page tab with its suit
  ArcanaNew,    // the gallery's NEW mark
  ArcanaArrow,  // the gallery's list arrow, pointing down
  ArcanaBackground,  // the gallery's opaque backdrop, its label in a corner
  ArcanaGauge,  // frame 1 the gallery's percentage bar, frame 2 the frame laid over it
  Banner,      // a band across the middle bearing the game's name, clear above and below (the title logo)
  // The Ars Magna's (ars_magna_pictures.h):
  CutInQuarter,  // frames 1..4: the quarters of one picture of the heroine with her name and card position
  Sweep,         // a band whose bright front lies further right in each frame
  Meteor,        // a rock falling to the lower right with its tail behind
  Sphere,        // a dark ball in a bright rim
  Spiral,        // dark arms winding out from the centre
  Gimmick,     // stage 5's gimmick: two body layers, then a wall plate and a water surface
  Knight,      // stage 6's knight: four body frames, then five frames of the sword's arc
  RankingArrow,  // the ranking view's page arrow, pointing up (the view turns it)
  // The special enemies' (special_pictures.h):
  Lance,       // a blade whose point is the left edge
  Anchor,      // an anchor heading along +x: ring on the left, flukes on the right
  StatusFrame,  // the frame over the life and arcana bars: a dark backing with their windows and names
  LifeFrame,    // a boss life bar's frame: a dark plate under the bar and its seconds
  Ribbon,       // the character select's ribbon: dark above, a light band for the Ars Magna's name
  PanelIcon,    // a heroine's shot or cross icon: a light card, its mark at the left
  Flame,        // a soft dim glow without a white heart (drawn added up in rows)
};

// How the size changes along a series.
enum class SizeRule {
  Same,             // every picture width x height
  SplitPair,        // a 640-pixel picture in two pieces: piece 1 as given, piece 2 a quarter as wide
  NarrowThirdTile,  // background tiles: tile 3 half as wide (drawn 256 of 512)
  WideFirstTile,    // stage-5 tiles: tile 1 as given, the others half as wide
  NarrowGroup4,     // stage-6 far tiles (named by group alone): group 4 half as wide
  NarrowGroup13,    // stage-6 middle tiles (named by group alone): group 13 half as wide
  WidePlates34,     // frames 3 and 4 are 128 x 16 plates (the stage-5 wall and water)
};

struct PictureEntry {
  const char* folder;
  // The game's name pattern: "%d" for the colour depth first (unless `fixedName`),
  // then the group (two-level series) and the frame number.
  const char* pattern;
  int count;   // 0: one picture; n: frames 1..n
  int groups;  // g > 0: groups 1..g of `count` frames each
  int width;
  int height;
  PictureLook look;
  SizeRule rule = SizeRule::Same;
  bool fixedName = false;  // the name has no depth: written once, as it stands
  const char* text = nullptr;  // what a label or menu row says, in place of its name
};

// The whole table.
std::span<const PictureEntry> PictureTable();

// One file of the table.
struct PictureFile {
  std::string folder;
  std::string name;
  int width = 0;
  int height = 0;
  int depth = 32;
  int frame = 0;  // 1-based frame number, 0 for a single picture
  int group = 0;  // 1-based group, 0 outside a two-level series
  const PictureEntry* entry = nullptr;
};

// Every file the table names, in both depths; the same folder and name appear once.
std::vector<PictureFile> ListPictureFiles();

// The DDS file of one picture.
std::vector<uint8_t> DrawPictureFile(const PictureFile& file);

// Adds every picture to the pack root "data" of `builder`.
void AddPictures(DataSetBuilder& builder);
