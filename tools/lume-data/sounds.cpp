// The stand-in sounds. The lists below name every sound file the game opens:
// the music of the scenes, stages, bosses and novel cues (longer than its
// loop start, with a bell at the loop point and another pattern after it, so a
// loop is audible); the heroine and boss voices, read as preset images and on
// demand; the menu, page-turn and battle effects with their per-heroine,
// per-position and per-stage variants. Files are synthesised and encoded in
// parallel, then added in list order.
#include "sounds.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/scene.h"
#include "platform/audio_ogg_encoder.h"

namespace {

constexpr int kRate = 22050;
constexpr float kQuality = -0.1f;  // the smallest files libvorbis makes
constexpr double kPi = 3.14159265358979323846;
constexpr double kLoopSectionSeconds = 4.0;  // music after its loop start: 16 beats
constexpr double kBeatSeconds = 0.25;

struct MusicTrack {
  const char* root;
  const char* name;
  double loopStart;  // negative: played once
};

// Scene, novel-cue and staff-roll music; the stage and boss tracks come from
// the scene machine's own loop point tables.
constexpr MusicTrack kFixedMusic[] = {
    {"data", "TITLE.ogg", 9.26},        {"data", "MENU.ogg", 8.93},          {"data", "JINGLE.ogg", -1.0},
    {"data2", "ADV_FUNNY.ogg", 11.204}, {"data", "ADV_TENSION.ogg", 17.734}, {"data2", "ADV_MYSTERIOUS.ogg", 4.844},
    {"data", "ADV_FUON.ogg", 31.861},   {"data", "THEME.ogg", 57.158},
};
constexpr int kStages = 6;

struct VoiceVariant {
  int number;
  const char* suffix;
};

// Voice owners: the three heroines and the six bosses. Heroine numbers 0..59
// cover the preset slots, the interlude, selection and title voices; bosses
// 0..36 the preset slots and the last boss's defeat, 53 and 54 the title voices
// and 55 the configuration screen's voice sample.
struct VoiceOwner {
  const char* owner;
  int lastNumber;
  bool heroine;
};
constexpr VoiceOwner kVoiceOwners[] = {
    {"veskara", 59, true}, {"lapis", 59, true},  {"thorez", 59, true}, {"boss1", 36, false}, {"boss2", 36, false},
    {"boss3", 36, false},  {"boss4", 36, false}, {"boss5", 36, false}, {"boss6", 36, false},
};
constexpr int kBossTitleVoices[] = {53, 54, 55};
// Position variants of heroine slots 6..8 ("A" correct, "B" reverse).
constexpr VoiceVariant kHeroinePositionVoices[] = {{15, "A"}, {15, "B"}, {16, "A"}, {16, "B"}, {17, "A"}, {17, "B"}};
// Thorez's selection voice by how often she was picked, and boss 4's title voice.
constexpr VoiceVariant kThorezVoices[] = {{51, "A"}, {51, "B"}, {51, "C"}, {51, "D"}, {51, "E"}};
constexpr VoiceVariant kBoss4Voices[] = {{53, "A"}, {53, "B"}};

constexpr int kMenuEffects = 5;
constexpr int kBattleEffects = 36;
constexpr int kHeroines = 3;
constexpr int kHeroineEffects[] = {1, 2, 5};
constexpr int kPositionEffects[] = {9, 10};
constexpr int kFirstStageEffect = 22;
constexpr int kLastStageEffect = 30;

struct Job {
  std::string root, folder, name;
  std::function<std::vector<float>()> synthesise;
  std::vector<uint8_t> bytes;
};

double NoteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A plucked tone: a short attack and an exponential decay, with one overtone.
void AddNote(std::vector<float>& out, double start, double length, double frequency, double amplitude) {
  const size_t first = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(length * kRate);
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double envelope = std::min(1.0, t / 0.005) * std::exp(-t * 6.0);
    const double phase = 2.0 * kPi * frequency * t;
    out[first + i] += static_cast<float>(amplitude * envelope * (std::sin(phase) + 0.3 * std::sin(2.0 * phase)));
  }
}

std::vector<float> Music(int track, double loopStart) {
  const bool loops = loopStart >= 0.0;
  const double length = loops ? loopStart + kLoopSectionSeconds : 3.0;
  std::vector<float> out(static_cast<size_t>(length * kRate), 0.0f);
  const int root = 45 + (track * 5) % 12;
  static constexpr int kIntro[] = {0, 4, 7, 12};
  static constexpr int kLoop[] = {12, 15, 19, 22};
  const double introEnd = loops ? loopStart : length;
  for (int beat = 0; beat * kBeatSeconds < introEnd; ++beat) {
    const double start = beat * kBeatSeconds;
    AddNote(out, start, std::min(0.4, introEnd - start), NoteFrequency(root + kIntro[beat % 4]), 0.25);
    if (beat % 8 == 0) AddNote(out, start, std::min(1.0, introEnd - start), NoteFrequency(root - 12), 0.2);
  }
  if (loops) {
    AddNote(out, loopStart, 0.15, 1760.0, 0.3);  // the loop point's bell
    // Beats counted from the loop start, so the section repeats in time.
    for (int beat = 0; beat < static_cast<int>(kLoopSectionSeconds / kBeatSeconds); ++beat) {
      const double start = loopStart + beat * kBeatSeconds;
      AddNote(out, start, std::min(0.4, length - start), NoteFrequency(root + kLoop[beat % 4]), 0.25);
    }
  }
  return out;
}

// Buzzing syllables through two vowel formants: a voice by its rhythm and pitch.
std::vector<float> Voice(int owner, bool heroine, int number, int variant) {
  struct Vowel {
    double first, second;
  };
  static constexpr Vowel kVowels[] = {{800, 1200}, {300, 2300}, {350, 800}, {500, 1800}, {500, 900}};
  const double base = heroine ? 200.0 + 40.0 * owner : 90.0 + 12.0 * owner;
  const double pitch = base * (1.0 + 0.15 * ((number * 7 + variant * 3) % 5) / 4.0);
  const int syllables = 2 + number % 4;
  const double syllable = 0.09 + 0.01 * ((number + variant) % 5);
  const double gap = 0.03;
  const double length = syllables * (syllable + gap) + 0.05;
  std::vector<float> out(static_cast<size_t>(length * kRate), 0.0f);
  const double rise = number % 2 == 0 ? 0.3 : -0.2;
  for (int s = 0; s < syllables; ++s) {
    const Vowel vowel = kVowels[(number + s * 3 + variant) % 5];
    const size_t first = static_cast<size_t>(s * (syllable + gap) * kRate);
    const size_t count = static_cast<size_t>(syllable * kRate);
    double phase = 0.0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double f = pitch * (1.0 + rise * t / syllable);
      phase += 2.0 * kPi * f / kRate;
      const double envelope = std::sin(kPi * t / syllable);
      double sample = 0.0;
      for (int k = 1; k <= 8; ++k) {
        const double h = f * k;
        const double weight = std::exp(-std::pow((h - vowel.first) / 250.0, 2.0)) +
                              0.6 * std::exp(-std::pow((h - vowel.second) / 350.0, 2.0)) + 0.05;
        sample += weight * std::sin(phase * k);
      }
      out[first + i] += static_cast<float>(0.12 * envelope * sample);
    }
  }
  return out;
}

// A repeatable noise for effects.
struct Noise {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

// A tone gliding from `from` to `to` Hz over `length`, with some noise in it.
std::vector<float> Chirp(double from, double to, double length, double noiseShare, uint32_t seed, int pulses) {
  std::vector<float> out(static_cast<size_t>(length * kRate), 0.0f);
  Noise noise{seed};
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double progress = t / length;
    phase += 2.0 * kPi * (from + (to - from) * progress) / kRate;
    const double pulse = pulses > 1 ? (std::fmod(progress * pulses, 1.0) < 0.6 ? 1.0 : 0.0) : 1.0;
    const double envelope = std::min(1.0, t / 0.003) * std::exp(-progress * 3.0) * pulse;
    const double sample = (1.0 - noiseShare) * std::sin(phase) + noiseShare * noise.Next();
    out[i] = static_cast<float>(0.4 * envelope * sample);
  }
  return out;
}

std::vector<float> MenuEffect(int n) {
  struct Blip {
    double from, to, length;
    int pulses;
  };
  static constexpr Blip kBlips[kMenuEffects] = {
      {880, 1320, 0.12, 2}, {660, 440, 0.14, 2}, {1200, 1200, 0.04, 1}, {990, 990, 0.08, 1}, {550, 550, 0.18, 3}};
  const Blip& blip = kBlips[n];
  return Chirp(blip.from, blip.to, blip.length, 0.0, 1u + static_cast<uint32_t>(n), blip.pulses);
}

// A swoosh of filtered noise.
std::vector<float> PageTurn() {
  const double length = 0.3;
  std::vector<float> out(static_cast<size_t>(length * kRate), 0.0f);
  Noise noise{77u};
  float filtered = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const double progress = static_cast<double>(i) / static_cast<double>(out.size());
    filtered += 0.2f * (noise.Next() - filtered);
    out[i] = static_cast<float>(1.2 * std::sin(kPi * progress) * filtered);
  }
  return out;
}

// Battle effect `index`; `variant` (heroine, position or stage, 0 for none) shifts its pitch.
std::vector<float> BattleEffect(int index, int variant) {
  const double from = 200.0 + 61.0 * (index % 12) + 40.0 * variant;
  const double to = index % 2 == 0 ? from * 0.4 : from * 1.8;
  const double length = 0.12 + 0.08 * (index % 5);
  const double noiseShare = (index % 3) / 3.0;
  return Chirp(from, to, length, noiseShare, 1000u + static_cast<uint32_t>(index * 16 + variant), 1 + index % 3);
}

std::string Format(const char* format, int number) {
  char text[96];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

std::string Format(const char* format, int first, int second) {
  char text[96];
  std::snprintf(text, sizeof text, format, first, second);
  return text;
}

std::vector<Job> ListSounds() {
  std::vector<Job> jobs;
  auto add = [&](const std::string& root, const std::string& folder, const std::string& name,
                 std::function<std::vector<float>()> synthesise) {
    jobs.push_back(Job{root, folder, name, std::move(synthesise), {}});
  };

  int track = 0;
  for (int stage = 1; stage <= kStages; ++stage) {
    const double stageLoop = StageMusicLoopPoint(stage);
    const double bossLoop = BossMusicLoopPoint(stage);
    add("data", "sound/BGM", Format("STAGE%d_BGM.ogg", stage), [=] { return Music(track, stageLoop); });
    add("data", "sound/BGM", Format("STAGE%d_BOSS.ogg", stage), [=] { return Music(track + 1, bossLoop); });
    track += 2;
  }
  for (const MusicTrack& music : kFixedMusic) {
    const double loopStart = music.loopStart;
    add(music.root, "sound/BGM", music.name, [=] { return Music(track, loopStart); });
    ++track;
  }

  for (int o = 0; o < static_cast<int>(std::size(kVoiceOwners)); ++o) {
    const VoiceOwner& owner = kVoiceOwners[o];
    const std::string folder = std::string("sound/VOICE/") + owner.owner;
    auto addVoice = [&](int number, const char* suffix, int variant) {
      char name[96];
      std::snprintf(name, sizeof name, "%s_%d%s.ogg", owner.owner, number, suffix);
      const bool heroine = owner.heroine;
      add("data", folder, name, [=] { return Voice(o, heroine, number, variant); });
    };
    for (int n = 0; n <= owner.lastNumber; ++n) addVoice(n, "", 0);
    if (owner.heroine) {
      for (int v = 0; v < static_cast<int>(std::size(kHeroinePositionVoices)); ++v) {
        addVoice(kHeroinePositionVoices[v].number, kHeroinePositionVoices[v].suffix, v + 1);
      }
    } else {
      for (int n : kBossTitleVoices) addVoice(n, "", 0);
    }
    const std::string ownerName = owner.owner;
    if (ownerName == "thorez") {
      for (int v = 0; v < static_cast<int>(std::size(kThorezVoices)); ++v) {
        addVoice(kThorezVoices[v].number, kThorezVoices[v].suffix, v + 1);
      }
    }
    if (ownerName == "boss4") {
      for (int v = 0; v < static_cast<int>(std::size(kBoss4Voices)); ++v) {
        addVoice(kBoss4Voices[v].number, kBoss4Voices[v].suffix, v + 1);
      }
    }
  }

  const std::string effects = "sound/EFFECT";
  for (int n = 0; n < kMenuEffects; ++n) {
    add("data", effects, Format("Normal%d.ogg", n), [=] { return MenuEffect(n); });
  }
  add("data", effects, "Page.ogg", [] { return PageTurn(); });
  for (int i = 0; i < kBattleEffects; ++i) {
    const bool perHeroine = std::ranges::find(kHeroineEffects, i) != std::end(kHeroineEffects);
    const bool perPosition = std::ranges::find(kPositionEffects, i) != std::end(kPositionEffects);
    const bool perStage = i >= kFirstStageEffect && i <= kLastStageEffect;
    if (perHeroine) {
      for (int h = 1; h <= kHeroines; ++h) {
        add("data", effects, Format("Battle%d_%d.ogg", i, h), [=] { return BattleEffect(i, h); });
      }
    } else if (perPosition) {
      for (int h = 1; h <= kHeroines; ++h) {
        for (int p = 0; p < 2; ++p) {
          const std::string name = Format("Battle%d_%d", i, h) + (p == 0 ? "A.ogg" : "B.ogg");
          add("data", effects, name, [=] { return BattleEffect(i, h * 2 + p); });
        }
      }
    } else {
      add("data", effects, Format("Battle%d.ogg", i), [=] { return BattleEffect(i, 0); });
    }
    // The stage effects are read with the stage number; their unnumbered
    // files above cost little and keep a plain read of them audible.
    if (perStage) {
      for (int s = 1; s <= kStages; ++s) {
        add("data", effects, Format("Battle%d_%d.ogg", i, s), [=] { return BattleEffect(i, s); });
      }
    }
  }
  return jobs;
}

uint32_t NameSerial(const std::string& name) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return hash & 0x7FFFFFFFu;
}

}  // namespace

void AddSounds(DataSetBuilder& builder) {
  std::vector<Job> jobs = ListSounds();
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      const std::vector<float> samples = jobs[i].synthesise();
      jobs[i].bytes = platform::audio::EncodeOggVorbis(samples.data(), samples.size(), 1, kRate, kQuality,
                                                       static_cast<int>(NameSerial(jobs[i].name)));
    }
  };
  const unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
  for (Job& job : jobs) builder.AddPackFile(job.root, job.folder, job.name, std::move(job.bytes));
}
