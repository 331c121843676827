#include "stage/stage_setup.h"

#include <cstdint>
#include <string>

#include "app/log.h"
#include "app/scene.h"
#include "app/world.h"
#include "assets/asset_sets.h"
#include "assets/release.h"
#include "boss/boss_flow.h"
#include "boss/boss_services.h"
#include "boss/fourth_boss.h"
#include "editor/edit_state.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_task.h"
#include "enemy/enemy_types.h"
#include "enemy/stage_enemy_file.h"
#include "math/random.h"
#include "overlay/overlay_state.h"
#include "player/ars_magna.h"
#include "player/player_record.h"
#include "player/player_services.h"
#include "player/player_task.h"
#include "records/replay.h"
#include "save/environment_file.h"
#include "save/stage_tables.h"
#include "save/system_file.h"
#include "stage/ars_magna_state.h"
#include "stage/backgrounds.h"
#include "stage/beat.h"
#include "stage/edit_play.h"
#include "stage/play_rules.h"
#include "stage/record_digests.h"
#include "stage/run_counters.h"
#include "stage/stage_six_warp.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

int64_t RunSeedOverride = -1;

namespace {
constexpr int kEditWalkRecords = 500;
constexpr int kEditTemplateSource = 200;

// The boss and special-object lists of each stage, in the order they are emptied.
TaskList** const kStageOneLists[] = {&BossList, &LMDList};
TaskList** const kStageTwoLists[] = {&SecondBossList, &JewelList, &ButterflyBulletList, &RocketPunchList,
                                     &LaserTypeAList};
TaskList** const kStageThreeLists[] = {&ThirdBossList, &AnchorList, &WarpAnimeList};
TaskList** const kStageFourLists[] = {&FourthBossList, &MirrorThorezList};
TaskList** const kStageFiveLists[] = {&CentipedeList, &PartitionList, &LaserTypeAList,   &WaterList,
                                      &BitList,       &FifthBossList, &MissileList,      &MissileTargetList};
TaskList** const kStageSixLists[] = {&KnightList, &BossList,  &LMDList,     &SixthBossList,
                                     &BlackHoleList, &LanceList, &FeatherList, &DebrisList};

struct ListGroup {
  TaskList** const* lists;
  int count;
};
template <size_t N>
constexpr ListGroup Group(TaskList** const (&lists)[N]) {
  return {lists, static_cast<int>(N)};
}
constexpr ListGroup kStageLists[6] = {Group(kStageOneLists),  Group(kStageTwoLists),  Group(kStageThreeLists),
                                      Group(kStageFourLists), Group(kStageFiveLists), Group(kStageSixLists)};

// The lists every stage uses; the run's own (player task, Beat, card items) are marked.
enum Keep : uint8_t { kNever = 0, kRunTask = 1, kCardItem = 2 };
struct CommonList {
  TaskList** list;
  uint8_t keep;
};
constexpr CommonList kCommonLists[] = {
    {&PlayerTaskList, kRunTask},    {&EnemyTypeAList, kNever},       {&EnemyTypeBList, kNever},
    {&EnemyTypeCList, kNever},      {&EnemyTypeDList, kNever},       {&EnemyTypeEList, kNever},
    {&EnemyTypeFList, kNever},      {&EBulletTypeAList, kNever},     {&EBulletTypeBList, kNever},
    {&EBulletTypeCList, kNever},    {&EBulletTypeDList, kNever},     {&EBulletTypeEList, kNever},
    {&PlayerShotList, kNever},      {&HitEffectList, kNever},        {&ExplosionList, kNever},
    {&ItemPointList, kNever},       {&ItemArcanaList, kCardItem},    {&ItemArcanaPieceList, kCardItem},
    {&ItemManaOneList, kNever},     {&ItemManaTenList, kNever},      {&BeatList, kRunTask},
    {&MagicCircleList, kNever},     {&NearBackGroundList, kNever},   {&MiddleBackGroundList, kNever},
    {&FarBackGroundList, kNever},   {&PhotonParticleList, kNever},   {&CrossGlareList, kNever},
    {&FireEffectList, kNever},      {&ShotEffectList, kNever},       {&CircleEffectList, kNever},
    {&MagicBackGroundList, kNever}, {&DamageEffectList, kNever},
};

void EmptyStageLists() {
  if (StageNumber < 1 || StageNumber > 6) return;
  const ListGroup& group = kStageLists[StageNumber - 1];
  for (int i = 0; i < group.count; ++i) ClearTaskList(*group.lists[i]);
}

// Every common list but those whose keep mark is in `kept`.
void EmptyCommonLists(uint8_t kept) {
  for (const CommonList& entry : kCommonLists) {
    if ((entry.keep & kept) == 0) ClearTaskList(*entry.list);
  }
}

const TaskListSpec* HeroineListSpec(TaskList** list) {
  for (const TaskListSpec& spec : kHeroineTaskLists) {
    if (spec.list == list) return &spec;
  }
  return nullptr;
}

// Makes a heroine list; one left by a set-up without a reset is emptied, not made twice.
void CreateHeroineList(TaskList** list) {
  if (*list != nullptr) {
    ClearTaskList(*list);
    return;
  }
  if (const TaskListSpec* spec = HeroineListSpec(list)) CreateTaskLists(spec, 1);
}

void DeleteHeroineList(TaskList** list) {
  if (const TaskListSpec* spec = HeroineListSpec(list)) DeleteTaskLists(spec, 1);
}

void CreateHeroineLists(bool newRun) {
  const bool correct = ThePlayer.cardPosition != kReverse;
  switch (ThePlayer.heroine) {
    case kVeskara:
      if (correct) {
        CreateHeroineList(&ArsMagnaBlackList);
        CreateHeroineList(&ArsMagnaMiniBlackList);
      }
      CreateHeroineList(&PSSCircleVeskaraList);
      CreateHeroineList(&PSSVeskaraList);
      break;
    case kLapis:
      if (!newRun) {
        ClearTaskList(ArsMagnaMeteorList);
      } else if (correct) {
        ClearTaskList(ArsMagnaMeteorList);
      } else {
        ClearTaskList(ArsMagnaSpilitList);
        // The spirit shots' list lives for a whole run: a new run makes it afresh.
        DeleteHeroineList(&SpilitBulletList);
        CreateHeroineList(&SpilitBulletList);
      }
      CreateHeroineList(&PSSCircleLapisList);
      break;
    case kThorez:
      CreateHeroineList(&PSSCircleThorezList);
      CreateHeroineList(&PSSThorezList);
      break;
    default:
      break;
  }
}

void SeedNewRun() {
  if (GameReplay.ReplayPlaying != 0) {
    GameRandom.Seed(static_cast<uint32_t>(GameReplay.seed));
    return;
  }
  const uint32_t seed = RunSeedOverride >= 0 ? static_cast<uint32_t>(RunSeedOverride) : MakeRunSeed();
  GameRandom.Seed(seed);
  GameReplay.seed = static_cast<int>(seed);
  GameReplay.RestartRecording();
}

void ApplyRunParameters() {
  // A playback runs with the table its file holds, and saves none.
  const bool editing = EditMode != 0 && GameReplay.ReplayPlaying == 0;
  if (editing) PackHeroParameters();
  ApplyHeroinePreset(ThePlayer, ThePlayer.heroine);
  ApplyStatColumn(ThePlayer, ThePlayer.heroine - 1, HeroParameterTable);
  if (editing) WriteHeroParameterTable(&SaveData);
}

void ReloadEditTextures() {
  if (EditLoadedStage != StageNumber) {
    if (EditLoadedStage != 0) ReleaseStageResources();
    LoadStgTextures();
    EditLoadedStage = static_cast<int8_t>(StageNumber);
  } else if (EditLoadedHeroine != ThePlayer.heroine || EditLoadedCardPosition != ThePlayer.cardPosition) {
    // Loading over the heroine's filled slots releases what they held.
    LoadHeroineAssets();
  } else {
    return;
  }
  EditLoadedHeroine = static_cast<int8_t>(ThePlayer.heroine);
  EditLoadedCardPosition = ThePlayer.cardPosition;
}

// A test play record: the edit record in game units, held to the checks the
// stage file loaders make (a record from a register file is outside data). A
// record that fails is left reset and out of play.
bool TakeTestPlayRecord(Enemy& into, const Enemy& edit, int templateCount) {
  Enemy::Assign(&into, &edit);
  ConvertEditRecord(into);
  std::string error;
  if (CheckStageEnemyRecord(into, templateCount, error)) return true;
  LogWarning("test play leaves out an edit record: %s", error.c_str());
  into.Reset();
  return false;
}

// The enemies the editor placed, merged by spawn frame (a tie goes to the
// earlier list), from record 0; the templates from record 500.
void BuildEditEnemyTable() {
  if (StageEnemyTable == nullptr) return;
  // The spawner walks records 0..499 and finds the templates at 500..519.
  StageEnemyCount = StageEnemyTableCapacity;
  struct Fill {
    int next;
    int templates;
  } fill{0, StageTemplateCount(StageNumber)};
  VisitPlacedEnemies(
      [](EnemyTask* task, void* context) {
        Fill& f = *static_cast<Fill*>(context);
        if (f.next >= kEditWalkRecords || f.next >= StageEnemyTableCapacity) return false;
        if (task->record != nullptr && TakeTestPlayRecord(StageEnemyTable[f.next], *task->record, f.templates)) {
          ++f.next;
        }
        return true;
      },
      &fill);
  if (EditEnemyTable == nullptr) return;
  for (int t = 0; t < fill.templates && kEditWalkRecords + t < StageEnemyTableCapacity; ++t) {
    TakeTestPlayRecord(StageEnemyTable[kEditWalkRecords + t], EditEnemyTable[kEditTemplateSource + t], fill.templates);
  }
}

void ResetRecordPool() {
  if (EnemyRecordPool == nullptr) return;
  for (int i = 0; i < kEnemyRecordPoolSize; ++i) EnemyRecordPool[i].Reset();
}

void ResetStageState() {
  StageClock = EditStartFrame;
  StageFrame = EditStartFrame;
  FillBossPhaseTimers();
  SpawnCursor = 0;
  NextEnemyTaskId = 0;
  SpiritReleaseRequest = 0;
  ArsMagnaRequest = 0;
  ArsMagnaBlastCount = 0;
  ArsMagnaTimer = 0;
  ArsMagnaCrossBoost = 0;
  MeteorsLeft = 0;
  for (int& timer : MeteorSpawnTimers) timer = 0;
  BackgroundScrolling = 1;
  TopHudSlide = 0;
  ArsMagnaCutInColour = 0xFFFFFFFFu;
  ArsMagnaCutInSlide = 0;
  ArsMagnaCutInFade = 0;
  ArsMagnaOpeningFrame = 0;
  ArsMagnaLaunchShown = ArsMagnaLaunchView{};
  CutInSlide = 0;
  CutInFade = 0;
  CutInTextColour = 0xFFFFFFFFu;
  CutInTimer = 0;
  ClearOverlayPictures();
  BossDefeated = 0;
  PauseFade = 0;
  Paused = 0;
  PlayerActive = 1;
  GameOverFade = 0;
  StageKillWaitA = 0;
  StageKillWaitB = 0;
  StageProgressKills = 0;
  ClockStep = 1;
  DrawClockStep = 1;
  ClockStepAtPause = 1;
  TimelineHold = 0;
  WarpState = 0;
  ComboRank = 0;
  ArsMagnaOnBossForm = 0;
  HitOnBossForm = 0;
  ThorezHalfStep = 0;
  // The fourth boss's globals as at program start, so a run plays and hashes
  // alike after any other run.
  FourthBossFormation = 1;
  FourthBossGrowth = 0.0f;
}

// The first tiles of the three layers (x, y, scroll step x and y, layout row and column).
struct SideBySideLayers {
  float far;
  float middle;  // 0: the single tile of stage 3
  float nearSpeed;
  bool nearAtEveryLevel;
};
constexpr SideBySideLayers kSideBySide[4] = {
    {1.0f, 2.0f, 3.0f, false}, {1.0f, 1.6f, 3.2f, false}, {1.0f, 0.0f, 2.0f, true}, {0.3f, 1.0f, 2.0f, false}};

void MakeSideBySideTiles(const SideBySideLayers& layers) {
  // The third tile stands 128 px further left.
  constexpr float kX[3] = {256.0f, 768.0f, 1152.0f};
  const bool near = layers.nearAtEveryLevel || EffectLevel < 2;
  for (int i = 0; i < 3; ++i) {
    new FarBackGround(kX[i], 240.0f, layers.far, 0.0f, 0, i);
    if (layers.middle != 0.0f) new MiddleBackGround(kX[i], 240.0f, layers.middle, 0.0f, 0, i, 0.5f, 0.005f);
    if (near) new NearBackGround(kX[i], 240.0f, layers.nearSpeed, 0.0f, 0, i, 0.5f, 0.005f);
  }
  if (layers.middle == 0.0f) new MiddleBackGround(1280.0f, 240.0f, 0.5f, 0.0f, 0, 0, 0.5f, 0.005f);
}

void MakeStackedTiles() {
  constexpr float kU[2] = {240.0f, 624.0f};
  for (int r = 0; r < 2; ++r) {
    const float y = 240.0f - 512.0f * static_cast<float>(r);
    for (int c = 0; c < 2; ++c) {
      new FarBackGround(kU[c], y + 96.0f, 0.0f, -0.03f, r, c);
      new MiddleBackGround(kU[c], y, 0.0f, -0.5f, r, c, 0.5f, 0.005f);
      new NearBackGround(kU[c], y, 0.0f, -1.0f, r, c, 0.5f, 0.005f);
    }
  }
}

void MakeStageSixTiles() {
  for (int v = 0; v < 3; ++v) {
    const float fv = static_cast<float>(v);
    if (v < 2) new FarBackGround(256.0f + 512.0f * fv, 240.0f, 0.012f, 0.0f, v, 0);
    new MiddleBackGround(336.0f + 672.0f * fv, 316.0f, 1.0f, 0.0f, v, 0, 0.5f, 0.005f);
    if (EffectLevel < 2) new NearBackGround(256.0f + 512.0f * fv, 240.0f, 2.0f, 0.0f, v, 0, 0.5f, 0.005f);
  }
}

void MakeBackgroundTiles() {
  if (StageNumber >= 1 && StageNumber <= 4) {
    MakeSideBySideTiles(kSideBySide[StageNumber - 1]);
  } else if (StageNumber == 5) {
    MakeStackedTiles();
  } else if (StageNumber == 6) {
    MakeStageSixTiles();
  }
}

// The stage-6 timeline's scroll events, replayed by the fast-forward.
void ApplyStageSixScrollEvent(int frame) {
  switch (frame) {
    case 2025: SetBackgroundScroll(0.0f, 1.0f); break;
    case 3529: SetBackgroundScroll(1.0f, 0.0f); break;
    case 5545: BackgroundScrolling = 0; break;
    case 7900:
      BackgroundScrolling = 1;
      SetBackgroundScroll(1.0f, 0.0f);
      break;
    case 8572: SetBackgroundScroll(0.0f, -1.0f); break;
    case 12092: SetBackgroundScroll(1.0f, 0.0f); break;
    case 13434: SetBackgroundScroll(0.0f, 0.0f); break;
    default: break;
  }
}

// The backgrounds as they would stand after StageFrame frames of play.
void FastForwardBackgrounds() {
  for (int f = 0; f < StageFrame; ++f) {
    UpdateTaskList(FarBackGroundList);
    UpdateTaskList(MiddleBackGroundList);
    UpdateTaskList(NearBackGroundList);
    if (StageNumber == 6) ApplyStageSixScrollEvent(f);
  }
}

void MakeRunObjects() {
  new PlayerTask(ThePlayer.position->x, ThePlayer.position->y, &ThePlayer);
  new Beat();
}

// Lapis's reverse spirits released at the end of a running Ars Magna, from the head of the list.
void DropReleasedSpirits() {
  if (ArsMagnaSpilitList == nullptr) return;
  while (Task* first = ArsMagnaSpilitList->First()) {
    if (static_cast<ArsMagnaSpilit*>(first)->releaseMark == 0) break;
    delete first;
  }
}

void UndoRunningArsMagna() {
  // Veskara reverse's boost is taken back when it was given, and only then:
  // not in the opening before it, nor twice.
  if (ArsMagnaCrossBoost != 0) {
    ThePlayer.crossReach -= 50.0f;
    ThePlayer.crossAngle -= 20.0f;
    ThePlayer.crossRecovery -= 3.0f;
    ArsMagnaCrossBoost = 0;
  }
  if (ArsMagnaTimer > 1 && ThePlayer.heroine == kLapis && ThePlayer.cardPosition == kReverse) {
    DropReleasedSpirits();
    ThePlayer.spiritCount = 0;
  }
}

// The reset's own list order: the Ars Magna lists of the heroine first.
void EmptyHeroineArsMagnaLists(bool runGoesOn) {
  if (ThePlayer.heroine == kLapis) {
    ClearTaskList(ArsMagnaMeteorList);
    if (!runGoesOn) {
      ThePlayer.spiritCount = 0;
      ClearTaskList(ArsMagnaSpilitList);
    }
  } else if (ThePlayer.heroine == kThorez) {
    ClearTaskList(ArsMagnaDSpiralList);
  }
}

void DeleteHeroineLists() {
  // Every heroine list that exists, whichever heroine made it; the spirit
  // shots' list outlives the stage and is only emptied.
  for (const TaskListSpec& spec : kHeroineTaskLists) {
    if (spec.list == &SpilitBulletList) {
      ClearTaskList(SpilitBulletList);
    } else {
      DeleteTaskLists(&spec, 1);
    }
  }
  // The circles went with their lists; the next restart makes new ones.
  ThePlayer.veskaraCircles[0] = nullptr;
  ThePlayer.veskaraCircles[1] = nullptr;
  ThePlayer.lapisCircle = nullptr;
  ThePlayer.thorezCircle = nullptr;
}

void DropStageEnemyTable() {
  EndRecordDigests();
  if (EditMode != 0) {
    if (StageEnemyTable == nullptr) return;
    for (int i = 0; i < kEditWalkRecords && i < StageEnemyTableCapacity; ++i) StageEnemyTable[i].Reset();
    return;
  }
  delete[] StageEnemyTable;
  StageEnemyTable = nullptr;
  StageEnemyTableCapacity = 0;
  StageEnemyCount = 0;
}

void RebuildPlacedEnemies() {
  if (EditEnemyPool == nullptr) return;
  for (int i = 0; i < kEditWalkRecords; ++i) {
    if (EditEnemyPool[i].inUse != 0) MakePlacedEnemy(&EditEnemyPool[i]);
  }
}
// A stage whose tables cannot be read is played with tile 1 everywhere, as
// before any file is read, not with whatever the last stage left, and is
// reported as other unusable data files are.
void ReadSetupStageTables() {
  std::string reason;
  if (ReadStageTables(&reason)) return;
  LogWarning("background tiles of stage %d: %s; every tile is 1", StageNumber, reason.c_str());
  ResetStageTables();
}
}  // namespace

void SetupStage() {
  if (EditMode != 0) {
    ReloadEditTextures();
    BuildEditEnemyTable();
  } else if (EffectLevel == 3) {
    LoadStageEnemyFile();
  }
  ResetRecordPool();
  if (RunInProgress == 0) {
    SeedNewRun();
    EmptyStageLists();
    EmptyCommonLists(kNever);
    CreateHeroineLists(true);
    ContinuesLeft = ContinuesAllowed;
    ApplyRunParameters();
    if (GameReplay.ReplayPlaying == 0) PlayRulesRevision = kPlayRulesCurrent;
    GameReplay.NoteRunSettings();
    RestartPlayer(ThePlayer);
    MakeRunObjects();
    MaxHealth = 100.0f;
    ScoreMilestone = 1;
    BeatMilestone = 0;
    RunBestBeat = 0;
    RunHitFlag = 0;
  } else {
    CreateHeroineLists(false);
    RestartPlayer(ThePlayer);
    EmptyStageLists();
    EmptyCommonLists(kRunTask);
  }
  const uint32_t enemyChecksum = StageEnemyChecksum(StageEnemyTable, StageEnemyCount);
  ResetStageState();
  ReadSetupStageTables();
  GameReplay.NoteStageData(StageNumber, enemyChecksum, StageDataDigest(enemyChecksum));
  MakeBackgroundTiles();
  if (StartAtBoss != 0 && StageNumber >= 1 && StageNumber <= 6) {
    StageClock = kBossStartFrames[StageNumber - 1];
    StageFrame = StageClock;
    TimelineHold = 1;
  }
  FastForwardBackgrounds();
  RunInProgress = PracticeMode == 0 ? 1 : 0;
  if (StageNumber == 6) RunInProgress = 0;
  BeginRecordDigests();
}

void ResetStage() {
  const bool runGoesOn = RunInProgress != 0;
  if (!runGoesOn) {
    // The recording stays until the next run's set-up: the menu that ends
    // the run (the all-clear's too) may still save it.
    if (GameReplay.ReplayPlaying != 0) GameReplay.RestorePlayerSettings();
    EmptyHeroineArsMagnaLists(false);
    EmptyCommonLists(kNever);
    EmptyStageLists();
    if (StageNumber == 6) ClearTaskList(WarpAnimeList);
  } else {
    EmptyHeroineArsMagnaLists(true);
    EmptyStageLists();
    EmptyCommonLists(kRunTask | kCardItem);
  }
  UndoRunningArsMagna();
  DeleteHeroineLists();
  DropStageEnemyTable();
  if (EditMode != 0) {
    ChangeScene(kSceneEditList, 1, 2);
    RebuildPlacedEnemies();
  }
}
