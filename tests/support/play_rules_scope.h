// Plays the scope by the rules of an older revision, as the playback of a
// file recorded under them does; the newest rules come back at its end.
#pragma once

#include <cstdint>

#include "stage/play_rules.h"

class PlayRulesScope {
 public:
  explicit PlayRulesScope(int32_t revision) { PlayRulesRevision = revision; }
  ~PlayRulesScope() { PlayRulesRevision = kPlayRulesCurrent; }
  PlayRulesScope(const PlayRulesScope&) = delete;
  PlayRulesScope& operator=(const PlayRulesScope&) = delete;
};
