// The Beat combo: counters (cross hits on a charging enemy and the like)
// chained while its display timer runs, up to 777. After each counter the
// counter animates for 40 frames, then the timer runs 100 frames (held while
// the stage timeline holds); a kill keeps a running chain alive and a hit on
// the heroine ends it. The count and ComboRank multiply every point added to
// the score (score.h). One object in BeatList, made by stage set-up and kept
// for the whole run.
#pragma once

#include <cstdint>

#include "render/quad.h"
#include "stage/task_lists.h"

constexpr int kBeatMaxCount = 777;

class Beat : public Move {
 public:
  LUME_POOLED_IN(BeatList)
  // At (95, 1) with every counter 0.
  Beat();
  // The animation after a counter, the cap and ComboRank, the display timer. Always 1.
  int Update() override;
  // The count's digits and the label; reads only.
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  // The flames of a ranked chain (the draw's cosmetic state): once a frame.
  void StepSparks();

  QuadStore quad;
  int32_t animationTimer = 0;  // 128 when a counter arrives, counted down to 88
  int32_t newCounter = 0;      // set with each counter (and each kill of a running chain), cleared by Update
  int32_t count = 0;           // counters in the chain, 0..777
  float grow = 0;              // the label's animation offset
  float slide = 0;             // the digits' animation offset
  int32_t displayTimer = 0;    // 100 while the chain is alive, counted down after the animation
  int32_t sparkCounter = 0;    // frames since the last flame
};

// The first object of BeatList; null when there is none.
Beat* FirstBeat();

// One counter: the Beat count and its restart, and the stage tally's counter
// count and highest Beat.
void CountBeatCounter();

// A hit on the heroine ends the chain at once.
void BreakBeatChain();
