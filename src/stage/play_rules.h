// The play-rules revision: which mends of play a run plays by. A new run
// plays by the newest rules; a replay plays by the rules it was recorded
// with, so a later mend of play never makes an older replay diverge. Each
// mended branch of play asks PlayRulesAtLeast(the revision that mended it).
#pragma once

#include <cstdint>

// Revision 0 is play as replay files without a recorded revision (versions 0
// and 1) were played. Raise this with each mend of play and note what it mends.
//
// 1: a spirit guard that releases the spirits before a requested use has run
//    gives the Ars Magna gauge back, and a press while only released spirits
//    are left spends nothing; in the half-speed world a one-shot slot-9 laser
//    and a jewel's laser fire once, on the update that moves the clock; the
//    second and third bosses' time-out comes on the step after the count
//    reaches 0, as the other bosses' does.
constexpr int32_t kPlayRulesCurrent = 1;

// The revision the run in play follows: kPlayRulesCurrent for a new run, the
// file's during a replay's playback.
extern int32_t PlayRulesRevision;

inline bool PlayRulesAtLeast(int32_t revision) { return PlayRulesRevision >= revision; }
