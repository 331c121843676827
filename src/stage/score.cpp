/*
 * Turns the points waiting in ThePlayer.pointTotal into score and pays the rewards that follow.
 * ScoreStep drives it all: it adds the points through CurrentBeatFactor and AddToScore, then tests
 * the ladders, the high score and the play time against the new totals. ScoreMilestone and
 * BeatMilestone remember the next rung between steps, and a ladder climbs at most one rung a step.
 * The score ladder has to run before KeepHighScore, so that its bonus counts there, and before the
 * Beat ladder, whose refill of hp would make the full-health test pass.
 */
#include "stage/score.h"

#include <iterator>

#include "app/app_state.h"
#include "player/player_record.h"
#include "player/player_sounds.h"
#include "records/minor_arcana.h"
#include "math/random.h"
#include "save/environment_file.h"
#include "save/saved_values.h"
#include "sound/sound_manager.h"
#include "stage/arcana_awards.h"
#include "stage/beat.h"
#include "stage/run_counters.h"
#include "stage/stage_state.h"

namespace {
constexpr int32_t kBillion = 1000000000;
constexpr int kMilestoneChannel = 16;
constexpr int kMilestonePriority = 3;
constexpr int kVoiceFrame = 300;  // ladder voices wait until the stage has run this long
constexpr int kNoCard = -1;
constexpr int kRandomVoice = -1;

struct ScoreRung {
  int32_t needHigh;  // reached when the high part is at least this ...
  int32_t needLow;   // ... or, with needHigh 0, when the whole score is at least this
  int32_t bonusHigh;
  int32_t bonusLow;
  int card;
  int voice;  // kRandomVoice: 24..26
};
// Indexed by ScoreMilestone - 1. Each bonus is a tenth of its threshold: rung 4 is reached at
// 1,000,000,000 and pays 100,000,000.
constexpr ScoreRung kScoreLadder[] = {
    {0, 10000000, 0, 1000000, kNoCard, kRandomVoice},   {0, 50000000, 0, 5000000, kNoCard, kRandomVoice},
    {0, 100000000, 0, 10000000, kNoCard, kRandomVoice}, {1, 0, 0, 100000000, kNoCard, kRandomVoice},
    {10, 0, 1, 0, 30, kRandomVoice},                    {50, 0, 5, 0, 51, kRandomVoice},
    {100, 0, 10, 0, 47, kRandomVoice},                  {500, 0, 50, 0, 50, 27},
    {1000, 0, 100, 0, 42, 28},                          {2000, 0, 200, 0, 26, 29},
};
constexpr int kLastTimedVoiceRung = 8;  // rungs 9 and 10 speak whatever the stage frame

struct BeatRung {
  int need;
  int card;
  int voice;  // kRandomVoice: 30..32
};
constexpr BeatRung kBeatLadder[] = {
    {50, kNoCard, kRandomVoice}, {100, 28, kRandomVoice}, {200, 21, kRandomVoice},    {300, 49, kRandomVoice},
    {400, kNoCard, kRandomVoice}, {500, 44, kRandomVoice}, {700, kNoCard, kRandomVoice}, {777, 41, 33},
};
constexpr float kBeatRungHealth = 12.5f;

constexpr int kFirstHourCard = 33;
constexpr int kFifthHourCard = 38;
constexpr int kHour = 3600;
constexpr int kFiveHours = 18000;

void RequestMilestoneSound() { RequestMenuSound(kMilestoneChannel, kMilestonePriority); }

void RequestMilestoneVoice(int voice) { RequestHeroineVoice(voice, kMilestonePriority, kMilestonePriority); }

bool Reached(const ScoreRung& rung, const PlayerScore& score) {
  if (rung.needHigh != 0) return score.high >= rung.needHigh;
  // A non-zero high part is enough here, because low starts again after each carry: a score of 1 /
  // 5,000,000 does reach the 50,000,000 rung.
  return score.high > 0 || score.low >= rung.needLow;
}

void ClimbScoreLadder(PlayerDate& p) {
  const int index = ScoreMilestone - 1;
  if (index < 0 || index >= static_cast<int>(std::size(kScoreLadder))) return;
  const ScoreRung& rung = kScoreLadder[index];
  if (!Reached(rung, p.score)) return;
  if (rung.card != kNoCard) AwardArcanaForDifficulty(rung.card);
  RequestMilestoneSound();
  if (ScoreMilestone > kLastTimedVoiceRung) {
    RequestMilestoneVoice(rung.voice);
  } else if (StageFrame > kVoiceFrame) {
    if (rung.voice == kRandomVoice) {
      // The generator advances only when a random voice is really requested, not when the stage is
      // still too young for it.
      const uint32_t r = EffectRandom.Next();
      RequestMilestoneVoice(static_cast<int>(r % 3u) + 24);
    } else {
      RequestMilestoneVoice(rung.voice);
    }
  }
  ScoreMilestone += 1;
  // A rung always heals; its bonus goes only to a heroine who was at full health.
  if (p.hp >= MaxHealth - 0.1f) AddToScore(p.score, rung.bonusHigh, rung.bonusLow);
  // The refill has to follow the health test above, which would otherwise pass for a wounded
  // heroine too.
  p.hp = MaxHealth;
}

void KeepHighScore(const PlayerScore& score) {
  if (score.high > HiScoreHigh) {
    // Both parts are replaced even if the new low part is smaller: 2 / 5 beats 1 / 900,000,000.
    HiScoreHigh = score.high;
    HiScoreLow = score.low;
  } else if (score.high == HiScoreHigh && score.low > HiScoreLow) {
    HiScoreLow = score.low;
  }
}

void ClimbBeatLadder(PlayerDate& p) {
  if (BeatMilestone < 0 || BeatMilestone >= static_cast<int>(std::size(kBeatLadder))) return;
  const Beat* beat = FirstBeat();
  const int count = beat != nullptr ? beat->count : 0;
  const BeatRung& rung = kBeatLadder[BeatMilestone];
  // A count of 250 at rung 0 takes three steps to pass 50, 100 and 200, then waits for 300.
  if (count < rung.need) return;
  RequestMilestoneSound();
  // Drawn before the voice is chosen, so the 777 rung with its fixed voice advances EffectRandom
  // as well.
  const uint32_t r = EffectRandom.Next();
  RequestMilestoneVoice(rung.voice == kRandomVoice ? static_cast<int>(r % 3u) + 30 : rung.voice);
  BeatMilestone += 1;
  if (rung.card != kNoCard) AwardArcanaForDifficulty(rung.card);
  // The ceiling rises before hp is set, so the heal fills the new room too. All eight rungs
  // together add 100.
  MaxHealth += kBeatRungHealth;
  p.hp = MaxHealth;
}

void GivePlayTimeCards() {
  // The fifth-hour card waits until the first-hour card is complete, even past 18000 seconds.
  if (PlaySeconds >= kHour && !ArcanaCardComplete(kFirstHourCard)) {
    AddArcanaPoints(kArcanaCardPoints, kFirstHourCard);
  } else if (PlaySeconds >= kFiveHours && !ArcanaCardComplete(kFifthHourCard)) {
    AddArcanaPoints(kArcanaCardPoints, kFifthHourCard);
  }
}
}  // namespace

BeatFactor CurrentBeatFactor() {
  const Beat* beat = FirstBeat();
  const uint32_t c = beat != nullptr ? static_cast<uint32_t>(beat->count) : 0u;
  if (c == 0) return {1u, 1};
  switch (ComboRank) {
    // A count of 30 at rank 0 is worth 30 x 10 = 300 times the amount, 250 at rank 1 25,000 times,
    // and 600 at rank 2 600,000 times.
    case 0: return {c, 10};
    case 1: return {c, 100};
    case 2: return {10u * c, 100};
    default: return {10000u, 100};
  }
}

void AddToScore(PlayerScore& score, int32_t high, int32_t low) {
  score.high += high;
  score.low += low;
  // One carry is enough while both low parts are below a billion: their sum is at most
  // 1,999,999,998, which still fits an int32_t.
  if (score.low > kBillion - 1) {
    score.low -= kBillion;
    score.high += 1;
  }
}

void AddWithBeatFactor(PlayerScore& score, uint32_t amount) {
  const BeatFactor f = CurrentBeatFactor();
  const uint32_t p = amount * f.factor;
  for (int i = 0; i < f.repetitions; ++i) {
    // 250,000 points at factor 10000 give 2,500,000,000, added as 2 and 500,000,000. Looping over
    // the repetitions keeps the further factor of 10 or 100 out of the 32-bit product.
    if (p > static_cast<uint32_t>(kBillion - 1)) {
      AddToScore(score, static_cast<int32_t>(p / kBillion), static_cast<int32_t>(p % kBillion));
    } else {
      AddToScore(score, 0, static_cast<int32_t>(p));
    }
  }
}

void ScoreStep() {
  PlayerDate& p = ThePlayer;
  AddWithBeatFactor(p.score, static_cast<uint32_t>(p.pointTotal));
  // Cleared once added, or the next step would count the same points again.
  p.pointTotal = 0;
  ClimbScoreLadder(p);
  KeepHighScore(p.score);
  ClimbBeatLadder(p);
  GivePlayTimeCards();
}
