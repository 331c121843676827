// The whole game played as a player plays it, headless and undrawn, by keys
// chosen from what is on screen: the logo and the title skipped, the run
// chosen in the title menu, the heroine, card position and difficulty, every
// stage played through (the heroine weaves and shoots, and fights each boss
// with BossFightKeys, kept alive by her hp held up before each play frame),
// every conversation paged through, each result, the ending and the staff
// roll, then at the all-clear menu the replay saved and the name entered in
// the ranking, back to the title menu. The recorded replay is then chosen in
// the replay select and played back, its hash compared after every frame it
// plays, and the list left for the title menu.
//
// Every wait is bounded: a run that does not get on fails with where it
// stands (scene, stage, stage frame, boss form). Every boss form must fall to
// her shots, not to its time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/front_end_game.h"

struct WholeGameSpec {
  const char* label;
  int heroine;
  int cardPosition;
  int difficulty;    // 1..4
  bool novelScenes;  // the story run, else the run without novel scenes
  const char* name;  // three letters A..Z: the replay's and the ranking's
};

struct WholeGameRun {
  std::string stuck;                // where the run stopped short; empty when it went through
  std::vector<std::string> log;     // what happened on the way: stages, bosses, forms
  std::vector<uint64_t> hashes;     // the compared hash after every recorded frame
  // The recorded frames (0-based) that handed play over to a conversation: a
  // story run's alone, whose state after them is the talk's (its scene, its
  // page, the tally it waits with) where its replay's is the boss entry's or
  // the result's. Every frame after them compares again.
  std::vector<size_t> intoConversation;
  std::vector<std::string> faults;    // boss forms that fell otherwise than to her shots
  std::vector<int> formsShotDown;     // per stage 1..6 (index 0..5)
  int midBossFell = 0;
  int conversations = 0;            // conversations started (0 in a run without novel scenes)
  bool staffRoll = false;
  bool rankingNamed = false;
  std::string replayPath;
  bool savedThroughMenu = false;    // the save dialog of the all-clear menu wrote it
  int frames = 0;                   // from the first frame to the title menu after the name entry
  double seconds = 0;
  int64_t score = 0;
};

struct WholeGamePlayback {
  std::string stuck;
  size_t played = 0;         // frames of the file played
  long firstDifference = -1;  // the first played frame whose hash differs from the recording's
  size_t compared = 0;        // frames compared (all but the recording's hand-overs to a conversation)
  int frames = 0;            // from choosing the row to the replay select again
  double seconds = 0;
};

// Leaves ConversationActive and ScreenShake (what only the presentation
// reads, and what a story run has beyond its replay) out of StateHash.
uint64_t SharedStateHash();

class WholeGame {
 public:
  WholeGame();
  bool Start();
  // The run of `spec` from the logo to the title menu after the name entry.
  WholeGameRun Play(const WholeGameSpec& spec);
  // From the title menu to the replay select, the row of `run.replayPath`
  // played to its end, compared frame by frame with `run.hashes`, and back
  // to the title menu.
  WholeGamePlayback PlayBack(const WholeGameSpec& spec, const WholeGameRun& run);

 private:
  // One frame with the keys set, the heroine's hp held up before it.
  void Step();
  // A menu key: pressed once, then nothing for the frames the menus take no second key.
  bool MenuKeyReady() const;
  void Press(uint8_t key);
  void SetPlayKeys();
  void WatchBoss(WholeGameRun& run);
  std::string Where() const;

  FrontEndGame game_;
  int lastPress_ = -100;
  int playFrame_ = 0;
  // The boss fought: its list object, its form, the tally's time left before the frame.
  const void* boss_ = nullptr;
  int bossForm_ = -1;
  int bossDying_ = 0;
  int bossTimeLeft_ = 0;
  int fightFrames_ = 0;
  bool midBossSeen_ = false;
};
