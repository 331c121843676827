// A 64-bit fingerprint of all play state, for replays and determinism tests:
// every gameplay list's objects in chain order with their positions and
// counters, ThePlayer, the score, GameRandom's state, the stage clock and the
// timeline, the boss, Ars Magna, warp and overlay counters play waits on, the
// run's counters and the enemy records. It leaves out EffectRandom and the
// cosmetic objects (effects, the bosses' explosions, warning circles, warp grids, debris,
// the near and magic backgrounds, letters), whose course depends on the
// effect level and on drawing, the card items (they only show a gain already
// counted, and fall by EffectRandom), a blast's place (its chain's offsets
// are EffectRandom's), the pause's own values (no unpaused frame reads them:
// a replay plays a run without its pauses), the heroine's drawing
// counters (all but the cross animation, which the enemies read), the boss
// form's card-award flags, and the conversation flag and the screen shake
// outside the conversation scenes (the shake is the draws' elsewhere, and
// the pause stops it). The enemy records come in through digests kept
// between hashes (stage/record_digests.h).
// Computing it draws no random number and changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>

// A 64-bit hash fed value by value: a multiply and a shift a value.
class StateHasher {
 public:
  void Bytes(const void* data, size_t size);
  void Int(int64_t value);
  // By bit pattern, so -0 and 0 differ and NaNs hash as they are.
  void Float(float value);
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

uint64_t StateHash();

// Test hook: the same hash with every enemy record digested afresh, not
// through the digests kept between hashes (stage/record_digests.h); it must
// always equal StateHash.
uint64_t StateHashAfresh();
