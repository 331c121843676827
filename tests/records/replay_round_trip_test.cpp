// A replay through the real game and real files: a headless run of stage 1
// (shooting, kills, items, two pauses, the play time crossing an hour so a
// card's items fall in) is played to the heroine's fall, saved from the
// continue menu as QAZ, listed through the title menu's extras and played back
// from the replay select. The state hash of every recorded frame equals the
// recording's, also after each change of the player's settings before the
// playback; afterwards the player's own settings are back, and nothing wrote
// the system or card file while the replay played. A version-0 file of the
// same run plays it too. Other stage data under a saved run (its enemy table,
// a tile of its stage tables) ends the playback with a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/scene.h"
#include "app/transition_draw.h"
#include "app/transition_state.h"
#include "assets/loader_threads.h"
#include "input/key_maps.h"
#include "input/pad_map.h"
#include "math/random.h"
#include "platform/input.h"
#include "platform/lock.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "player/developer_start.h"
#include "player/hero_parameters.h"
#include "player/player_record.h"
#include "records/minor_arcana.h"
#include "records/record_time.h"
#include "records/replay.h"
#include "records/replay_file.h"
#include "save/environment_file.h"
#include "save/file_io.h"
#include "save/saved_values.h"
#include "stage/stage_setup.h"
#include "stage/ars_magna_state.h"
#include "stage/record_digests.h"
#include "stage/stage_state.h"
#include "stage/state_hash.h"
#include "stage/task_lists.h"
#include "support/headless_game.h"
#include "support/stage_runner.h"
#include "support/table_plants.h"

namespace {
namespace fs = std::filesystem;

constexpr int kSaveCard = 33;  // also the card of the first hour of play
constexpr int kHeroine = kLapis;
constexpr int64_t kRecordedAt = 1300000000;
constexpr int kMenuKeyGap = 8;

// A run: the effect level it is played at, its table's twist and its keys.
struct RecordedRun {
  int effectLevel = 0;
  std::string path;
  std::vector<uint64_t> hashes;  // after every recorded frame
  bool pauseOften = false;  // paused again and again, whenever the screen shakes, not three times
  int pauses = 0;
  int shakenPauses = 0;  // pauses that stopped a shake
  int cardItems = 0;       // most card items on the field at once
  int32_t score = 0;
};

// The player's settings the playback must give back.
struct PlayerSettings {
  int effectLevel, controlType, highestStage, hiScoreLow, hiScoreHigh;
  HeroParameterValue table[kHeroParameterCount];
  bool operator==(const PlayerSettings& o) const {
    return effectLevel == o.effectLevel && controlType == o.controlType && highestStage == o.highestStage &&
           hiScoreLow == o.hiScoreLow && hiScoreHigh == o.hiScoreHigh &&
           std::memcmp(table, o.table, sizeof table) == 0;
  }
};

PlayerSettings Current() {
  PlayerSettings s{EffectLevel, ControlType, HighestStage, HiScoreLow, HiScoreHigh, {}};
  std::memcpy(s.table, HeroParameterTable, sizeof s.table);
  return s;
}

class ReplayRoundTrip : public ::testing::Test {
 protected:
  static HeadlessOptions Options() { return SilentOptions(); }
  void SetUp() override {
    game_ = std::make_unique<HeadlessGame>(Options());
    platform::input::SetScriptedSource(&keys_);
    ASSERT_TRUE(game_->Start()) << "exit code " << game_->ExitCode();
    // Undrawn: play is the same drawn or not, and the software renderer is slow.
    platform::SetMinimisedOverride(1);
    EffectRandom.Seed(99);
    RunSeedOverride = 4242;
  }
  void TearDown() override {
    platform::SetMinimisedOverride(0);
    RecordTimeOverride = -1;
    RunSeedOverride = -1;
    if (game_ != nullptr && game_->Running()) game_->Quit();
    game_.reset();
    platform::input::SetScriptedSource(nullptr);
    QuitRequested = 0;
  }

  // One frame with these keys held.
  void Frame(std::initializer_list<uint8_t> held = {}) {
    keys_.ReleaseAll();
    for (uint8_t key : held) keys_.Hold(key);
    RunOne();
  }
  // One frame undrawn. The transition's clock runs in its draw, so it is run
  // without a device where the frame would draw it.
  void RunOne() {
    game_->RunFrames(1);
    if (SceneId == kSceneTransition) {
      platform::LockGuard guard(FrameLock);
      DrawTransition(&TransitionState, nullptr, nullptr);
    }
    JoinLoaderThreads();
  }
  bool Until(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Frame();
    return done();
  }
  // A key for one frame, then the frames in which menus take no second key.
  void Tap(uint8_t key) {
    Frame({key});
    for (int i = 0; i < kMenuKeyGap; ++i) Frame();
  }
  void TapUntil(uint8_t key, const std::function<bool()>& done, int limit = 40) {
    for (int i = 0; i < limit && !done(); ++i) Tap(key);
    ASSERT_TRUE(done());
  }

  // Stage 1 from its title, as a run without novel scenes starts: played with
  // a scripted heroine until she falls, the hash kept after every recorded frame.
  void Record(RecordedRun& run) {
    EffectLevel = run.effectLevel;
    // The save entry's card is the first hour's: it completes in the run, its items falling in.
    MinorArcanaTable.records[kSaveCard] = MinorArcanaRecord{kSaveCard, 0, 0, 0};
    // No defence, the least her table may hold: a few hits fell her; when
    // paused often, she lives on and hits shake the screen first.
    if (!run.pauseOften) HeroParameterTable[kParamDefence * 3 + kHeroine - 1].asFloat = 0.0f;
    ASSERT_TRUE(EnterStageDirectly(1, kHeroine, kCorrect, 2));
    ASSERT_TRUE(Until([] { return SceneId == kSceneStagePlay; }, 800));
    PlaySeconds = 3600 - 4;
    size_t recorded = 0;
    int frame = 0;
    int launches = 0;  // paused updates with the launch under way
    int lastToggle = -100;
    for (; frame < 6000 && PlayerActive != 0; ++frame) {
      std::vector<uint8_t> held = {dik::kZ};
      // Sway along the foot of the field, then go up into the enemies.
      const int phase = frame % 160;
      held.push_back(phase < 40 || phase >= 120 ? dik::kLeft : dik::kRight);
      if (frame > 700) held.push_back(dik::kUp);
      // The Ars Magna, paused in the middle of its launch.
      if (frame == 400) held.push_back(dik::kV);
      // The cross now and then: its strikes shake the screen.
      if (run.pauseOften && frame % 20 < 2) held.push_back(dik::kX);
      // The pauses; no key while paused (it would work the pause menu).
      if (Paused != 0) held.clear();
      if (run.pauseOften) {
        // A few frames paused; then paused again once the screen shakes, or every 97 frames.
        const bool toggle = Paused != 0 ? frame - lastToggle >= 4
                                        : frame - lastToggle >= 6 && (ScreenShake > 1 || frame % 97 == 0);
        if (toggle) {
          held = {dik::kF};
          lastToggle = frame;
          if (Paused == 0) {
            ++run.pauses;
            if (ScreenShake > 1) ++run.shakenPauses;
          }
        }
      } else if (frame == 200 || frame == 260 || frame == 410 || frame == 470 || frame == 600 || frame == 700) {
        held = {dik::kF};
        if (frame == 200 || frame == 410 || frame == 600) ++run.pauses;
      }
      keys_.ReleaseAll();
      for (uint8_t key : held) keys_.Hold(key);
      RunOne();
      if (GameReplay.FrameCount() > recorded) {
        recorded = GameReplay.FrameCount();
        run.hashes.push_back(StateHash());
      }
      run.cardItems = std::max(run.cardItems, ItemArcanaList->LiveCount());
      if (Paused != 0 && (ArsMagnaRequest != 0 || ArsMagnaTimer != 0)) ++launches;
    }
    ASSERT_EQ(PlayerActive, 0) << "the heroine fell within " << frame << " frames";
    if (run.pauseOften) {
      EXPECT_GE(run.pauses, 20);
      EXPECT_GE(run.shakenPauses, 5) << "pauses that stopped a shake";
    } else {
      EXPECT_EQ(run.pauses, 3);
      EXPECT_GT(launches, 0) << "the Ars Magna launched";
    }
    EXPECT_GT(run.cardItems, 0) << "the hour's card items fell in";
    EXPECT_TRUE(ArcanaCardComplete(kSaveCard));
    run.score = ThePlayer.score.low;
    EXPECT_GT(run.score, 0) << "kills and their items";
    EXPECT_EQ(run.hashes.size(), recorded);
  }

  // From the continue menu over the fallen heroine: the replay row, QAZ, saved; then the run ends.
  void SaveAsQaz(RecordedRun& run) {
    ASSERT_TRUE(Until([] { return ThePlayer.position->y >= 800.0f; }, 2000));
    TapUntil(dik::kDown, [] { return SceneCursor == 2; });
    Tap(dik::kZ);
    ASSERT_TRUE(Until([] { return GameReplay.DialogState == 2; }, 200)) << "the dialog takes the name";
    TapUntil(dik::kUp, [] { return GameReplay.header.name[0] == 'Q'; });
    Tap(dik::kRight);
    Tap(dik::kRight);
    TapUntil(dik::kUp, [] { return GameReplay.header.name[2] == 'Z'; });
    const size_t frames = GameReplay.FrameCount();
    Tap(dik::kZ);
    ASSERT_EQ(GameReplay.ReplayUnsaved, 0);
    run.path = GameReplay.path;
    EXPECT_EQ(GameReplay.FrameCount(), frames) << "writing keeps the recording";
    EXPECT_EQ(fs::path(run.path).filename().string().substr(0, 3), "QAZ");
    EXPECT_EQ(fs::file_size(run.path), 52 + kReplayRunBlockBytes + 2 * frames);
    ASSERT_TRUE(Until([] { return GameReplay.DialogState == 0; }, 300)) << "COMPLETE, then closed";
    // The end row: the ranking's name entry when the run ranks, then the title menu.
    TapUntil(dik::kDown, [] { return SceneCursor == 3; });
    Tap(dik::kZ);
    ASSERT_TRUE(Until([] { return SceneId == kSceneTitleMenu || SceneId == kSceneNameEntry; }, 400));
    if (SceneId == kSceneNameEntry) {
      ASSERT_TRUE(Until([] { return SceneFrame >= 60; }, 100));
      Tap(dik::kZ);
      ASSERT_TRUE(Until([] { return SceneId == kSceneTitleMenu; }, 400));
    }
  }

  // Record and SaveAsQaz, the player's own table back afterwards.
  void RecordAndSave(RecordedRun& run) {
    RecordTimeOverride = kRecordedAt;
    const PlayerSettings before = Current();
    ASSERT_NO_FATAL_FAILURE(Record(run));
    ASSERT_NO_FATAL_FAILURE(SaveAsQaz(run));
    std::memcpy(HeroParameterTable, before.table, sizeof before.table);
  }

  // The title menu's extras, its replay row, then the list with the cursor on `path`.
  void OpenListAt(const std::string& path) {
    ASSERT_TRUE(Until([] { return SceneId == kSceneTitleMenu && SceneFrame >= 50; }, 400));
    TapUntil(dik::kDown, [] { return SceneCursor == 3; });
    Tap(dik::kZ);
    ASSERT_EQ(SceneId, kSceneExtrasMenu);
    ASSERT_TRUE(Until([] { return MenuAnimation > 45.0f; }, 100));
    Tap(dik::kDown);
    ASSERT_EQ(SceneCursor, 1) << "the replay row is offered";
    Tap(dik::kZ);
    ASSERT_TRUE(Until([] { return SceneId == kSceneReplaySelect; }, 400));
    int row = -1;
    for (int i = 0; i < GameReplay.headerCount; ++i) {
      if (GameReplay.headers[static_cast<size_t>(i)].path == path) row = i;
    }
    ASSERT_GE(row, 0) << path << " listed";
    TapUntil(dik::kDown, [row] { return SceneCursor == row; });
  }

  // Confirms the row; compares each played frame's hash with the recording's
  // until the playback ends back on the list. `plant`, when given, is called
  // after each compared frame with its index: a change made behind play's back.
  struct Played {
    size_t frames = 0;
    int firstDifference = -1;
  };
  void PlayFrames(const RecordedRun& run, Played& result, const std::function<void(size_t)>& plant = {}) {
    Frame({dik::kZ});
    ASSERT_EQ(SceneId, kSceneStageTitle) << "from stage 1's title";
    for (int i = 0; i < 20000 && SceneId != kSceneReplaySelect; ++i) {
      Frame();
      if (GameReplay.ReplayPlaying != 0 && GameReplay.FramesPlayed() > result.frames) {
        result.frames = GameReplay.FramesPlayed();
        const size_t k = result.frames - 1;
        if (result.firstDifference < 0 && (k >= run.hashes.size() || StateHash() != run.hashes[k])) {
          result.firstDifference = static_cast<int>(k);
        }
        if (plant) plant(k);
      }
    }
  }
  void PlayBack(const RecordedRun& run, const char* label) {
    SCOPED_TRACE(label);
    // Gone before the playback, so any write during it would show.
    fs::remove("./system/system.bin");
    fs::remove("./system/MinorArcanaData.bin");
    Played playback;
    ASSERT_NO_FATAL_FAILURE(PlayFrames(run, playback));
    const size_t played = playback.frames;
    const int firstDifference = playback.firstDifference;
    ASSERT_EQ(SceneId, kSceneReplaySelect) << "the heroine's fall ends the playback";
    EXPECT_EQ(firstDifference, -1) << "the first frame that played differently";
    EXPECT_EQ(played, run.hashes.size()) << "every recorded frame played";
    EXPECT_FALSE(fs::exists("./system/system.bin")) << "no system file written during the playback";
    EXPECT_FALSE(fs::exists("./system/MinorArcanaData.bin")) << "no card file written during the playback";
  }

  std::unique_ptr<HeadlessGame> game_;
  ScriptedKeys keys_;
};

// What the player changes between saving and playing.
struct Change {
  const char* label;
  void (*apply)(const RecordedRun& run);
};

void OtherEffectLevel(const RecordedRun& run) { EffectLevel = run.effectLevel == 0 ? 3 : 0; }
void OtherParameters(const RecordedRun&) {
  for (int h = 0; h < 3; ++h) {
    HeroParameterTable[kParamShotPower * 3 + h].asFloat *= 3.0f;
    HeroParameterTable[kParamDefence * 3 + h].asFloat = 500.0f;
    HeroParameterTable[kParamNormalSpeed * 3 + h].asFloat = 2.0f;
  }
}
void EveryCardComplete(const RecordedRun&) {
  for (MinorArcanaRecord& card : MinorArcanaTable.records) card.points = 512, card.completed = 1;
  ReplayArcanaAllowed = 1;
}
void OtherControlType(const RecordedRun&) { ControlType = 2; }
void OtherPadMap(const RecordedRun&) { std::reverse(std::begin(PadButtonMap.game), std::end(PadButtonMap.game)); }
void HourDuringPlayback(const RecordedRun&) {
  MinorArcanaTable.records[kSaveCard] = MinorArcanaRecord{kSaveCard, 0, 0, 0};
  PlaySeconds = 3600 - 3;
}

constexpr Change kChanges[] = {
    {"as saved", [](const RecordedRun&) {}},
    {"the other effect level", OtherEffectLevel},
    {"other heroine parameters", OtherParameters},
    {"every card complete, cards allowed in replays", EveryCardComplete},
    {"control type C", OtherControlType},
    {"the pad map reversed", OtherPadMap},
    {"an hour of play crossed during the playback", HourDuringPlayback},
};

TEST_F(ReplayRoundTrip, ASavedRunPlaysFrameForFrameWhateverThePlayerChanged) {
  for (int level : {0, 3}) {
    SCOPED_TRACE("recorded at effect level " + std::to_string(level));
    RecordTimeOverride = kRecordedAt + level;
    const PlayerSettings before = Current();
    RecordedRun run;
    run.effectLevel = level;
    ASSERT_NO_FATAL_FAILURE(Record(run));
    ASSERT_NO_FATAL_FAILURE(SaveAsQaz(run));
    // The player's own table back (the run's was set for the recording).
    std::memcpy(HeroParameterTable, before.table, sizeof before.table);
    for (const Change& change : kChanges) {
      const PlayerSettings saved = Current();
      const int cardsBefore = MinorArcanaTable.records[kSaveCard].completed;
      change.apply(run);
      const PlayerSettings own = Current();
      ASSERT_NO_FATAL_FAILURE(OpenListAt(run.path));
      ASSERT_NO_FATAL_FAILURE(PlayBack(run, change.label));
      EXPECT_TRUE(Current() == own) << change.label << ": the player's own settings are back";
      // Out to the title and the settings as they were for the next change.
      Tap(dik::kX);
      ASSERT_TRUE(Until([] { return SceneId == kSceneTitleMenu; }, 400));
      std::memcpy(HeroParameterTable, saved.table, sizeof saved.table);
      EffectLevel = saved.effectLevel;
      ControlType = saved.controlType;
      ReplayArcanaAllowed = 0;
      std::sort(std::begin(PadButtonMap.game), std::end(PadButtonMap.game));
      for (MinorArcanaRecord& card : MinorArcanaTable.records) card = MinorArcanaRecord{card.index, 0, 0, 0};
      MinorArcanaTable.records[kSaveCard] = MinorArcanaRecord{kSaveCard, 512, cardsBefore, 1};
    }
  }
}

TEST_F(ReplayRoundTrip, AVersionZeroFilePlaysWithThePlayersOwnSettings) {
  RecordTimeOverride = kRecordedAt;
  const PlayerSettings before = Current();
  RecordedRun run;
  ASSERT_NO_FATAL_FAILURE(Record(run));
  ASSERT_NO_FATAL_FAILURE(SaveAsQaz(run));
  // The same run in the layout older files have: no run block, so it plays
  // with the settings in effect, here the recording's own.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(run.path, bytes, kReplayMaxFileBytes));
  ReplayFileContents contents;
  ASSERT_EQ(ParseReplayFile(bytes.data(), bytes.size(), &contents), ReplayReadError::kNone);
  contents.hasRunBlock = false;
  std::memcpy(contents.header.name, "OLD", 4);
  const std::string old = ReplayFileName("OLD", kRecordedAt, "");
  ASSERT_TRUE(SaveFileAtomically(old, EncodeReplayFile(contents)));
  EXPECT_EQ(fs::file_size(old), 48 + 2 * run.hashes.size());
  const PlayerSettings own = Current();
  ASSERT_NO_FATAL_FAILURE(OpenListAt(old));
  ASSERT_NO_FATAL_FAILURE(PlayBack(run, "version 0"));
  EXPECT_TRUE(Current() == own);
  std::memcpy(HeroParameterTable, before.table, sizeof before.table);
}

// The pause stands the world still and stops the screen's shake; a replay
// holds no paused frame, so its playback shakes on where the recording stood
// still. Play is the same, and so is every frame's hash.
TEST_F(ReplayRoundTrip, ARunPausedManyTimesPlaysBackUnpausedFrameForFrame) {
  RecordedRun run;
  run.pauseOften = true;
  ASSERT_NO_FATAL_FAILURE(RecordAndSave(run));
  ASSERT_NO_FATAL_FAILURE(OpenListAt(run.path));
  ASSERT_NO_FATAL_FAILURE(PlayBack(run, "paused many times"));
}

// A change made to the enemy table behind play's back during a playback
// (support/table_plants.h): the playback differs from the recording from the
// change on, at once where play is using the record, within
// kRecordAuditHashes hashes elsewhere (long before play reads it).
TEST_F(ReplayRoundTrip, AChangeToTheEnemyTableDuringAPlaybackIsSeen) {
  RecordedRun run;
  ASSERT_NO_FATAL_FAILURE(RecordAndSave(run));
  for (const TablePlant& plant : kTablePlants) {
    SCOPED_TRACE(plant.what);
    ASSERT_NO_FATAL_FAILURE(OpenListAt(run.path));
    // From the 300th played frame on, changed once there is something to change.
    size_t changedFrom = 0;
    Played playback;
    ASSERT_NO_FATAL_FAILURE(PlayFrames(run, playback, [&](size_t k) {
      if (changedFrom == 0 && k >= 300 && plant.apply()) changedFrom = k + 1;
    }));
    ASSERT_GT(changedFrom, 0u) << "nothing to change";
    ASSERT_LT(changedFrom + kRecordAuditHashes, run.hashes.size());
    EXPECT_GE(playback.firstDifference, static_cast<int>(changedFrom)) << "the same up to the change";
    if (plant.seenAtOnce) {
      EXPECT_EQ(playback.firstDifference, static_cast<int>(changedFrom)) << "seen at the next hash";
    } else {
      EXPECT_LT(playback.firstDifference, static_cast<int>(changedFrom) + kRecordAuditHashes);
    }
    Tap(dik::kX);
    ASSERT_TRUE(Until([] { return SceneId == kSceneTitleMenu; }, 400));
  }
}

// What a stage's set-up reads beside the replay, changed after the recording.
struct StageDataChange {
  const char* label;
  void (*apply)(const std::string& replay);
  bool stops;  // the playback ends with the stage-data message, no frame played
};

// The file's stage-1 checksum as another set of enemy data would give it.
void OtherEnemyChecksum(const std::string& replay) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(replay, bytes, kReplayMaxFileBytes));
  ReplayFileContents contents;
  ASSERT_EQ(ParseReplayFile(bytes.data(), bytes.size(), &contents), ReplayReadError::kNone);
  ASSERT_NE(contents.run.stageChecksums[0], 0u) << "stage 1 was noted";
  EXPECT_EQ(contents.run.stageChecksums[1], 0u) << "stage 2 was not played";
  contents.run.stageChecksums[0] ^= 1u;
  ASSERT_TRUE(SaveFileAtomically(replay, EncodeReplayFile(contents)));
}

// One tile of a stage's block of system/stage.bin (0 near, 1 middle, 2 far) another.
void OtherTile(int stage, int table, int tile) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile("./system/stage.bin", bytes, 1 << 20));
  const size_t at = static_cast<size_t>((stage - 1) * 768 + table * 256 + tile);
  ASSERT_LT(at, bytes.size());
  bytes[at] = static_cast<uint8_t>(bytes[at] % 5 + 1);
  ASSERT_TRUE(SaveFileAtomically("./system/stage.bin", bytes));
}

constexpr StageDataChange kStageDataChanges[] = {
    {"another enemy table", OtherEnemyChecksum, true},
    {"a near tile of stage 1 in stage.bin", [](const std::string&) { OtherTile(1, 0, 3); }, true},
    {"a middle tile of stage 1 in stage.bin", [](const std::string&) { OtherTile(1, 1, 200); }, true},
    {"a far tile of stage 1 in stage.bin", [](const std::string&) { OtherTile(1, 2, 255); }, true},
    {"stage.bin gone: tile 1 everywhere", [](const std::string&) { fs::remove("./system/stage.bin"); }, true},
    {"a tile of stage 3, not played", [](const std::string&) { OtherTile(3, 1, 10); }, false},
};

TEST_F(ReplayRoundTrip, OtherStageDataEndsThePlaybackWithAMessage) {
  RecordTimeOverride = kRecordedAt;
  const PlayerSettings before = Current();
  RecordedRun run;
  ASSERT_NO_FATAL_FAILURE(Record(run));
  ASSERT_NO_FATAL_FAILURE(SaveAsQaz(run));
  std::memcpy(HeroParameterTable, before.table, sizeof before.table);
  std::vector<uint8_t> replay;
  std::vector<uint8_t> stageFile;
  ASSERT_TRUE(ReadWholeFile(run.path, replay, kReplayMaxFileBytes));
  ASSERT_TRUE(ReadWholeFile("./system/stage.bin", stageFile, 1 << 20)) << "the data set's stage tables";
  static std::vector<std::string> captions;
  for (const StageDataChange& change : kStageDataChanges) {
    SCOPED_TRACE(change.label);
    ASSERT_NO_FATAL_FAILURE(change.apply(run.path));
    captions.clear();
    platform::SetMessageBoxObserver([](const char*, const char* caption) { captions.emplace_back(caption ? caption : ""); });
    const PlayerSettings own = Current();
    ASSERT_NO_FATAL_FAILURE(OpenListAt(run.path));
    if (change.stops) {
      Frame({dik::kZ});
      ASSERT_TRUE(Until([] { return SceneId == kSceneReplaySelect; }, 2000));
      EXPECT_EQ(captions, std::vector<std::string>{"error"});
      EXPECT_EQ(GameReplay.FramesPlayed(), 0u) << "no frame of it played";
    } else {
      ASSERT_NO_FATAL_FAILURE(PlayBack(run, change.label));
      EXPECT_TRUE(captions.empty());
    }
    platform::SetMessageBoxObserver(nullptr);
    EXPECT_TRUE(Current() == own);
    // The files as recorded, and out to the title for the next change.
    ASSERT_TRUE(SaveFileAtomically(run.path, replay));
    ASSERT_TRUE(SaveFileAtomically("./system/stage.bin", stageFile));
    Tap(dik::kX);
    ASSERT_TRUE(Until([] { return SceneId == kSceneTitleMenu; }, 400));
  }
}

}  // namespace
