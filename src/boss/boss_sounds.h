// The sound requests of the bosses: the boss voice on channel 2 and the
// effect channels of the boss fights, each by the request rule of its slot
// (a request is written only over one of no higher priority; voices only
// while voices are on, effects only while effects are on).
#pragma once

namespace boss_sound {
// Effect channels.
constexpr int kExplosion = 21;
constexpr int kCharge = 22;
constexpr int kNamedAttack = 24;
constexpr int kStrike = 25;
constexpr int kStageAttack = 26;
constexpr int kLaunch = 27;
constexpr int kBossCharge = 28;

// Boss voices.
constexpr int kGreeting = 0;
constexpr int kCountered = 10;     // 10..12
constexpr int kDefeat = 14;
constexpr int kChargeShout = 15;   // 15..17
constexpr int kStandShout = 19;    // 19..21
constexpr int kStrikeShout = 23;   // 23..25
constexpr int kPatternShout = 26;  // 26..28
constexpr int kMidBossAttack = 9;
constexpr int kMidBossFall = 8;
}  // namespace boss_sound

// Boss voice `voice` at `priority`, no loop, unless voices are off or the slot holds more.
void RequestBossVoiceAt(int voice, int priority);
// One of the three voices from `first` at `priority`, chosen by EffectRandom;
// nothing drawn while voices are off or the slot holds more.
void RequestBossShout(int first, int priority);
// Effect channel `channel` at priority 1, no loop, unless effects are off or a higher request waits.
void RequestBossEffect(int channel);
