// The heroine's sound requests: effect channels, her voices and the boss's
// hurt voices, each by the request rule of its slot.
#pragma once

// Effect channels the player code asks for.
constexpr int kShotFireChannel = 3;
constexpr int kShotHitChannel = 6;
constexpr int kShotGuardChannel = 7;  // also the spirit guard
constexpr int kCrossStartChannel = 8;
constexpr int kItemChannel = 14;
constexpr int kArcanaItemChannel = 15;

// The heroine's voices.
constexpr int kStageVoice = 0;
constexpr int kCrossVoice = 1;      // 2 after a counter
constexpr int kGaugeFullVoice = 9;  // 9..11
constexpr int kHitVoice = 12;       // 12..14
constexpr int kDownVoice = 15;      // 15..17

// `priority` (1 unless given) on `channel`, no loop, unless effects are off or a higher request waits.
void RequestPlayerEffect(int channel, int priority = 1);
// Heroine voice `voice` at `priority`, no loop, unless voices are off or the
// voice slot already holds a request above `held`.
void RequestHeroineVoice(int voice, int priority, int held);
// Boss voice `voice` at priority 2, unless voices are off or the slot holds more.
void RequestBossVoice(int voice);
