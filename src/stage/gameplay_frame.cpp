/*
 * Runs one frame of stage play as a fixed sequence of passes over the global task lists. The first
 * half moves the stage, resolves collisions and ages effects; the second applies Ars Magna damage,
 * then the kills, boss phases and defeat sequence. A pending Ars Magna request or a cut-in holds
 * back the first half while the second goes on. Passes that differ between stages sit in constant
 * tables picked by StageNumber, and passes are reported to an optional observer just before they
 * run.
 */
#include "stage/gameplay_frame.h"

#include <initializer_list>
#include <iterator>

#include "app/scene.h"
#include "boss/boss_flow.h"
#include "boss/boss_parts.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "enemy/enemy_types.h"
#include "enemy/pattern_bullets.h"
#include "enemy/special_bullets.h"
#include "enemy/special_enemies.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "player/player_services.h"
#include "stage/ars_magna_state.h"
#include "stage/kill_pass.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace {
// Null means nobody listens. Otherwise it gets the pass name and the list, or a null list for a
// pass that has none.
GameFramePassObserver g_observer = nullptr;

void Report(const char* pass, const TaskList* list) {
  if (g_observer != nullptr) g_observer(pass, list);
}

// One pass of a stage's table: a walk over a list, or a call of a flow function.
struct FramePass {
  // Either `list` and `walk` are set or `call` is, and Run tells them apart by `call`. The list is
  // held as the address of its global pointer: that address is a constant and fits a constexpr
  // table, while the pointer itself is read when the pass runs.
  const char* pass;
  TaskList** list;
  void (*walk)(TaskList* list);
  void (*call)();
};

void Update(TaskList* list) { UpdateTaskList(list); }

template <typename T, auto Step>
constexpr FramePass StepPass(TaskList** list) {
  // Naming the member function as a template argument gives each type and step a plain function of
  // its own, which fits the `walk` pointer.
  return {"step", list, &StepTaskList<T, Step>, nullptr};
}
constexpr FramePass UpdatePass(TaskList** list) { return {"update", list, &Update, nullptr}; }
constexpr FramePass ListPass(const char* pass, TaskList** list, void (*walk)(TaskList*)) {
  return {pass, list, walk, nullptr};
}
constexpr FramePass CallPass(const char* name, void (*call)()) { return {name, nullptr, nullptr, call}; }

void Run(const FramePass& pass) {
  if (pass.call != nullptr) {
    Report(pass.pass, nullptr);
    pass.call();
    return;
  }
  TaskList* list = *pass.list;
  Report(pass.pass, list);
  pass.walk(list);
}

template <size_t N>
void RunAll(const FramePass (&passes)[N]) {
  for (const FramePass& pass : passes) Run(pass);
}

// The Bit walker: the phase check, then the bit's own flight, whose result decides.
int BitStep(Bit* bit) {
  bit->CheckPhaseChange();
  return bit->Fly();
}
// Bits need two calls in order, which a StepPass with its single member function cannot express.
// The cursor advances first, so EraseCurrent removes the bit that has just returned 0.
void StepBits(TaskList* list) {
  if (list == nullptr) return;
  TaskListCursor cursor(list);
  while (cursor.HasNext()) {
    if (BitStep(static_cast<Bit*>(cursor.Advance())) == 0) cursor.EraseCurrent();
  }
}

// The same walk as Update; stage 5 lists it under the name "step".
void UpdateMissiles(TaskList* list) { UpdateTaskList(list); }

// The stage lists of the first half, by stage.
constexpr FramePass kStageOneUpdates[] = {
    UpdatePass(&EnemyTypeBList), UpdatePass(&EnemyTypeCList), UpdatePass(&EnemyTypeEList),
    UpdatePass(&EnemyTypeDList), UpdatePass(&EnemyTypeAList), StepPass<Boss, &Boss::Step>(&BossList),
    UpdatePass(&LMDList),
};
// Jewels and the boss are walked twice, Update before Step, so Step works on what Update has just
// left. Swapping the two would make it work on the previous frame's state.
constexpr FramePass kStageTwoUpdates[] = {
    UpdatePass(&JewelList),
    StepPass<Jewel, &Jewel::Step>(&JewelList),
    UpdatePass(&EnemyTypeAList),
    UpdatePass(&EnemyTypeBList),
    UpdatePass(&EnemyTypeCList),
    UpdatePass(&EnemyTypeDList),
    UpdatePass(&EnemyTypeEList),
    UpdatePass(&SecondBossList),
    StepPass<SecondBoss, &SecondBoss::Step>(&SecondBossList),
    UpdatePass(&ButterflyBulletList),
    StepPass<RocketPunch, &RocketPunch::Step>(&RocketPunchList),
    UpdatePass(&LaserTypeAList),
};
// The EBulletTypeE recycling comes before the anchors' own passes, so it meets the anchors as the
// previous frame left them.
constexpr FramePass kStageThreeUpdates[] = {
    UpdatePass(&EnemyTypeEList),
    UpdatePass(&EnemyTypeBList),
    UpdatePass(&EnemyTypeCList),
    UpdatePass(&EnemyTypeDList),
    UpdatePass(&EnemyTypeAList),
    UpdatePass(&ThirdBossList),
    StepPass<ThirdBoss, &ThirdBoss::Step>(&ThirdBossList),
    StepPass<EBulletTypeE, &EBulletTypeE::RecycleFromAnchor>(&EBulletTypeEList),
    UpdatePass(&AnchorList),
    StepPass<Anchor, &Anchor::Step>(&AnchorList),
    UpdatePass(&WarpAnimeList),
};
constexpr FramePass kStageFourUpdates[] = {
    UpdatePass(&EnemyTypeDList),    UpdatePass(&EnemyTypeEList),
    UpdatePass(&EnemyTypeFList),    UpdatePass(&EnemyTypeAList),
    UpdatePass(&EnemyTypeBList),    UpdatePass(&EnemyTypeCList),
    UpdatePass(&MirrorThorezList),  UpdatePass(&FourthBossList),
    StepPass<FourthBoss, &FourthBoss::Step>(&FourthBossList),
};
// Here the boss is stepped before it is updated, the reverse of stages 2 to 4, and its bits follow
// both passes.
constexpr FramePass kStageFiveUpdates[] = {
    UpdatePass(&EnemyTypeAList),
    UpdatePass(&EnemyTypeBList),
    UpdatePass(&EnemyTypeCList),
    UpdatePass(&EnemyTypeDList),
    StepPass<Centipede, &Centipede::Step>(&CentipedeList),
    UpdatePass(&PartitionList),
    UpdatePass(&EnemyTypeFList),
    StepPass<FifthBoss, &FifthBoss::Step>(&FifthBossList),
    UpdatePass(&FifthBossList),
    ListPass("step", &BitList, &StepBits),
    UpdatePass(&WaterList),
    UpdatePass(&LaserTypeAList),
    UpdatePass(&MissileTargetList),
    ListPass("step", &MissileList, &UpdateMissiles),
};
// Stage 1's Boss and its LMDList return here beside the stage's own boss. The black holes are
// missing from the table because RunFirstHalf updates them earlier, ahead of the player.
constexpr FramePass kStageSixUpdates[] = {
    UpdatePass(&EnemyTypeDList),
    UpdatePass(&EnemyTypeCList),
    UpdatePass(&EnemyTypeAList),
    UpdatePass(&EnemyTypeBList),
    UpdatePass(&EnemyTypeEList),
    StepPass<Knight, &Knight::Step>(&KnightList),
    UpdatePass(&WarpAnimeList),
    StepPass<Boss, &Boss::Step>(&BossList),
    StepPass<SixthBoss, &SixthBoss::Step>(&SixthBossList),
    UpdatePass(&SixthBossList),
    UpdatePass(&LMDList),
    UpdatePass(&LanceList),
    StepPass<Lance, &Lance::Step>(&LanceList),
    UpdatePass(&FeatherList),
};

// The kills and the boss flow of the second half, by stage.
void Kills(TaskList* list) { ProcessEnemyKills(list); }
constexpr FramePass KillPass(TaskList** list) { return {"kills", list, &Kills, nullptr}; }
// Blasts from the kill rules draw GameRandom, so the order of the kill passes is part of the
// gameplay random sequence: swapping two lists could change a replay. The place of the boss call
// among them counts in the same way.
constexpr FramePass kStageOneKills[] = {
    KillPass(&EnemyTypeAList), KillPass(&EnemyTypeBList), KillPass(&EnemyTypeCList),
    KillPass(&EnemyTypeDList), KillPass(&EnemyTypeEList), KillPass(&EnemyTypeFList),
    CallPass("UpdateBossPhases", &UpdateBossPhases),
};
constexpr FramePass kStageTwoKills[] = {
    KillPass(&EnemyTypeAList), KillPass(&EnemyTypeBList), KillPass(&EnemyTypeCList),
    KillPass(&EnemyTypeDList), KillPass(&EnemyTypeEList), KillPass(&EnemyTypeFList),
    CallPass("UpdateSecondBossPhases", &UpdateSecondBossPhases), KillPass(&JewelList),
};
constexpr FramePass kStageThreeKills[] = {
    KillPass(&EnemyTypeAList), KillPass(&EnemyTypeBList), KillPass(&EnemyTypeCList),
    KillPass(&EnemyTypeDList), KillPass(&EnemyTypeEList), KillPass(&EnemyTypeFList),
    KillPass(&AnchorList),     CallPass("UpdateThirdBossPhases", &UpdateThirdBossPhases),
};
constexpr FramePass kStageFourKills[] = {
    KillPass(&EnemyTypeAList), KillPass(&EnemyTypeBList), KillPass(&EnemyTypeCList),
    KillPass(&EnemyTypeDList), KillPass(&EnemyTypeEList), KillPass(&EnemyTypeFList),
    CallPass("UpdateFourthBossPhases", &UpdateFourthBossPhases),
};
// The boss phases run in the middle, ahead of the centipede, partition, EnemyTypeF, water and bit
// kills.
constexpr FramePass kStageFiveKills[] = {
    KillPass(&EnemyTypeAList), KillPass(&EnemyTypeBList), KillPass(&EnemyTypeCList),
    KillPass(&EnemyTypeDList), CallPass("UpdateFifthBossPhases", &UpdateFifthBossPhases),
    KillPass(&CentipedeList),  KillPass(&PartitionList),
    KillPass(&EnemyTypeFList), KillPass(&WaterList),
    KillPass(&BitList),
};
// The debris is updated here and not in the first half, so it keeps moving while an Ars Magna
// request or a cut-in holds that half back.
constexpr FramePass kStageSixKills[] = {
    KillPass(&EnemyTypeAList),
    KillPass(&EnemyTypeBList),
    KillPass(&EnemyTypeCList),
    KillPass(&EnemyTypeDList),
    KillPass(&EnemyTypeEList),
    KillPass(&KnightList),
    CallPass("UpdateMidBossPhase", &UpdateMidBossPhase),
    CallPass("UpdateSixthBossPhases", &UpdateSixthBossPhases),
    UpdatePass(&DebrisList),
};

// The Ars Magna's enemy passes, by stage; the bullet passes on the five pattern lists follow them.
void Damage(TaskList* list) { ApplyArsMagnaDamage(list); }
// Bosses and bullets have damage rules of their own, so a list must be entered with the pass that
// matches what it holds.
void BossDamage(TaskList* list) { ApplyArsMagnaDamageToBosses(list); }
void BulletDamage(TaskList* list) { ApplyArsMagnaToBullets(list); }
constexpr FramePass DamagePass(TaskList** list) { return {"damage", list, &Damage, nullptr}; }
constexpr FramePass BossDamagePass(TaskList** list) { return {"boss-damage", list, &BossDamage, nullptr}; }
constexpr FramePass BulletDamagePass(TaskList** list) { return {"bullet-damage", list, &BulletDamage, nullptr}; }
constexpr FramePass kStageOneDamage[] = {
    DamagePass(&EnemyTypeAList), DamagePass(&EnemyTypeBList), DamagePass(&EnemyTypeCList),
    DamagePass(&EnemyTypeDList), DamagePass(&EnemyTypeEList), BossDamagePass(&BossList),
};
constexpr FramePass kStageTwoDamage[] = {
    DamagePass(&EnemyTypeAList), DamagePass(&EnemyTypeBList),       DamagePass(&EnemyTypeCList),
    DamagePass(&EnemyTypeDList), DamagePass(&EnemyTypeEList),       BossDamagePass(&SecondBossList),
    DamagePass(&JewelList),      BulletDamagePass(&ButterflyBulletList),
};
constexpr FramePass kStageThreeDamage[] = {
    DamagePass(&EnemyTypeAList), DamagePass(&EnemyTypeBList),    DamagePass(&EnemyTypeCList),
    DamagePass(&EnemyTypeDList), DamagePass(&EnemyTypeEList),    BossDamagePass(&ThirdBossList),
    DamagePass(&AnchorList),
};
// The EnemyTypeF objects, which serve as walls in this stage, get no damage pass.
constexpr FramePass kStageFourDamage[] = {
    DamagePass(&EnemyTypeAList), DamagePass(&EnemyTypeBList), DamagePass(&EnemyTypeCList),
    DamagePass(&EnemyTypeDList), DamagePass(&EnemyTypeEList), BossDamagePass(&FourthBossList),
};
// Stage 5's EnemyTypeC objects lie behind the middle background, out of the Ars Magna's reach.
constexpr FramePass kStageFiveDamage[] = {
    DamagePass(&EnemyTypeAList), DamagePass(&EnemyTypeBList),    DamagePass(&EnemyTypeDList),
    DamagePass(&EnemyTypeEList), DamagePass(&CentipedeList),     BossDamagePass(&FifthBossList),
    BulletDamagePass(&MissileList), DamagePass(&BitList),
};
// Lances and feathers are treated as bullets, and both boss lists are covered.
constexpr FramePass kStageSixDamage[] = {
    DamagePass(&EnemyTypeAList),   DamagePass(&EnemyTypeBList),   DamagePass(&EnemyTypeCList),
    DamagePass(&EnemyTypeDList),   DamagePass(&EnemyTypeEList),   DamagePass(&KnightList),
    BulletDamagePass(&LanceList),  BulletDamagePass(&FeatherList), BossDamagePass(&BossList),
    BossDamagePass(&SixthBossList),
};

// The tables differ in length and are passed as bare pointers, so the sizes come in a parallel
// array. A stage number outside 1..6 runs nothing.
void RunByStage(const FramePass* const tables[6], const size_t sizes[6]) {
  if (StageNumber < 1 || StageNumber > 6) return;
  const FramePass* table = tables[StageNumber - 1];
  for (size_t i = 0; i < sizes[StageNumber - 1]; ++i) Run(table[i]);
}

// Builds the pointer array and the size array from the same six names, so a table and its length
// cannot get out of step. The arguments must stand in stage order, as RunByStage indexes with
// StageNumber - 1.
#define LUME_STAGE_TABLES(name, a, b, c, d, e, f)                                        \
  const FramePass* const name##Tables[6] = {a, b, c, d, e, f};                          \
  const size_t name##Sizes[6] = {std::size(a), std::size(b), std::size(c), std::size(d), \
                                 std::size(e), std::size(f)};
LUME_STAGE_TABLES(kUpdates, kStageOneUpdates, kStageTwoUpdates, kStageThreeUpdates, kStageFourUpdates,
                  kStageFiveUpdates, kStageSixUpdates)
LUME_STAGE_TABLES(kKills, kStageOneKills, kStageTwoKills, kStageThreeKills, kStageFourKills, kStageFiveKills,
                  kStageSixKills)
LUME_STAGE_TABLES(kDamage, kStageOneDamage, kStageTwoDamage, kStageThreeDamage, kStageFourDamage,
                  kStageFiveDamage, kStageSixDamage)
#undef LUME_STAGE_TABLES

TaskList** const kPatternBulletLists[5] = {&EBulletTypeAList, &EBulletTypeBList, &EBulletTypeCList,
                                           &EBulletTypeDList, &EBulletTypeEList};

bool InPlayScene() { return SceneId == kSceneStagePlay || SceneId == kSceneBossBattle; }
bool Heroine(int heroine) { return ThePlayer.heroine == heroine; }
bool Reverse() { return ThePlayer.cardPosition == kReverse; }

void UpdateList(TaskList* list) {
  Report("update", list);
  UpdateTaskList(list);
}
void CollideList(TaskList* list) {
  Report("collide", list);
  CollideTaskList(list);
}

void UpdateHeroineLists() {
  switch (ThePlayer.heroine) {
    case kVeskara:
      UpdateList(PSSCircleVeskaraList);
      UpdateList(PSSVeskaraList);
      break;
    case kLapis:
      UpdateList(PSSCircleLapisList);
      if (Reverse()) UpdateList(SpilitBulletList);
      break;
    case kThorez:
      UpdateList(PSSCircleThorezList);
      UpdateList(PSSThorezList);
      break;
    default:
      break;
  }
  if (Heroine(kLapis) && Reverse()) UpdateList(ArsMagnaSpilitList);
}

// Not each list that moves also collides: Veskara's circle, PSSThorezList and ArsMagnaSpilitList
// are updated but have no pass here.
void CollideHeroineLists() {
  switch (ThePlayer.heroine) {
    case kVeskara:
      CollideList(PSSVeskaraList);
      break;
    case kLapis:
      CollideList(PSSCircleLapisList);
      if (Reverse()) CollideList(SpilitBulletList);
      break;
    case kThorez:
      CollideList(PSSCircleThorezList);
      break;
    default:
      break;
  }
}

void CollideMarbles() {
  Report("marbles", EnemyTypeEList);
  if (EnemyTypeEList == nullptr) return;
  // The successor is looked up after the call, so CollideWithOthers must leave its own marble in
  // the list.
  for (Task* task = EnemyTypeEList->First(); task != nullptr; task = EnemyTypeEList->After(task)) {
    static_cast<EnemyTypeE*>(task)->CollideWithOthers();
  }
}

void BounceBulletsOnEdges() {
  for (TaskList** slot : kPatternBulletLists) {
    TaskList* list = *slot;
    Report("bounce-walls", list);
    if (list == nullptr) continue;
    for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
      static_cast<EnemyBullet*>(task)->BounceOnWalls();
    }
  }
}

// These adapters give the member functions the wall-first signature that CollideWithWalls takes;
// the object does the work and the wall is its argument.
int PushOut(EnemyTask* wall, EnemyTask* enemy) { return enemy->PushOutOfPartition(wall); }
int BounceOffWall(EnemyTask* wall, EnemyTask* crystal) { return crystal->BounceOffEnemyTypeF(wall); }
int CentipedeWall(EnemyTask* wall, Centipede* segment) { return segment->PushOutOfWall(wall); }
int BreakWall(EnemyTask* wall, Water* water) { return water->BreakPartition(wall); }
int BulletOnWall(EnemyTask* wall, EnemyBullet* bullet) {
  // The box is a view of the wall's hit area built for one call, with a pointer into the wall's
  // own quad.
  const WallBox box{wall->hitCentre.x, wall->hitCentre.y, wall->hitHalfWidth, wall->hitHalfHeight,
                    wall->hitQuad.Get()};
  return bullet->BounceOnObject(box);
}

// For objects handled as plain EnemyTask; centipedes, water and bullets have tests on their own
// types and call CollideWithWalls directly.
void WallPass(const char* pass, TaskList* walls, TaskList* objects, int (*test)(EnemyTask*, EnemyTask*)) {
  Report(pass, objects);
  CollideWithWalls<EnemyTask, EnemyTask>(walls, objects, test);
}

void BulletsOnWalls(TaskList* walls) {
  for (TaskList** slot : kPatternBulletLists) {
    Report("bullet-walls", *slot);
    CollideWithWalls<EnemyTask, EnemyBullet>(walls, *slot, &BulletOnWall);
  }
}

void RunWallPasses() {
  // Walls act on a clock step of exactly 1, so a halted world pushes nothing about.
  if (ClockStep != 1) return;
  if (StageNumber == 4) {
    for (TaskList* list : {EnemyTypeAList, EnemyTypeBList, EnemyTypeCList, EnemyTypeDList}) {
      WallPass("push-out", EnemyTypeFList, list, &PushOut);
    }
    WallPass("bounce-off-walls", EnemyTypeFList, EnemyTypeEList, &BounceOffWall);
    BulletsOnWalls(EnemyTypeFList);
  } else if (StageNumber == 5) {
    // EnemyTypeC is left out because in this stage it lies behind the middle background.
    for (TaskList* list : {EnemyTypeAList, EnemyTypeBList, EnemyTypeDList}) {
      WallPass("push-out", PartitionList, list, &PushOut);
    }
    Report("centipede-walls", CentipedeList);
    CollideWithWalls<EnemyTask, Centipede>(PartitionList, CentipedeList, &CentipedeWall);
    Report("break-partitions", WaterList);
    CollideWithWalls<EnemyTask, Water>(PartitionList, WaterList, &BreakWall);
    BulletsOnWalls(PartitionList);
  }
}

void RunFirstHalf() {
  // A beaten boss stops the stage's own lists, while the heroine, bullets and effects below go on.
  const bool stageEnemies = InPlayScene() && BossDefeated == 0;
  if (stageEnemies && StageNumber == 6) UpdateList(BlackHoleList);
  if (PlayerActive != 0) UpdateList(PlayerTaskList);
  UpdateList(PlayerShotList);
  UpdateHeroineLists();
  if (stageEnemies) RunByStage(kUpdatesTables, kUpdatesSizes);
  // Movement is finished before the hits are tested, and walls come last, so they correct the
  // positions this frame has produced.
  if (StageNumber == 4) CollideMarbles();
  for (TaskList** slot : kPatternBulletLists) UpdateList(*slot);
  if (InPlayScene() && PlayerActive != 0) {
    CollideList(PlayerTaskList);
    CollideList(PlayerShotList);
  }
  CollideHeroineLists();
  BounceBulletsOnEdges();
  RunWallPasses();
  // These come after the collisions, so a spark or particle that a hit has just added gets its
  // first update in this same frame. Effects born in the second half wait for the next first half.
  for (TaskList* list : {HitEffectList, ExplosionList, PhotonParticleList, CrossGlareList, FireEffectList,
                         ShotEffectList, CircleEffectList, BeatList, MagicCircleList, ItemPointList,
                         ItemArcanaPieceList, ItemArcanaList, ItemManaOneList, ItemManaTenList, FarBackGroundList,
                         MiddleBackGroundList, NearBackGroundList}) {
    UpdateList(list);
  }
  Report("ars-magna-sequence", nullptr);
  UpdateArsMagnaSequence();
  UpdateList(DamageEffectList);
}

void RunArsMagnaDamage() {
  if (ThePlayer.heroine < kVeskara || ThePlayer.heroine > kThorez) return;
  const bool veskaraReverse = Heroine(kVeskara) && Reverse();
  // Normally a pending request stops the damage, but Veskara in reverse position goes on dealing
  // it: with the timer at 30, the request at 1 and no cut-in, her passes run and another heroine's
  // do not.
  const bool enemyPasses = ArsMagnaTimer != 0 && CutInTimer == 0 && (veskaraReverse || ArsMagnaRequest == 0);
  // In the stage-4 boss battle the formation pass replaces the EBulletTypeA pass.
  const bool formationPass = StageNumber == 4 && SceneId == kSceneBossBattle;
  if (enemyPasses) {
    RunByStage(kDamageTables, kDamageSizes);
    if (formationPass) {
      Report("fourth-boss-bullets", nullptr);
      ApplyArsMagnaToFourthBossBullets();
    } else {
      Report("bullet-damage", EBulletTypeAList);
      ApplyArsMagnaToBullets(EBulletTypeAList);
    }
  }
  // Starts at 1 because EBulletTypeA was dealt with above. These four passes stand outside the
  // enemyPasses test and run even when it is false.
  for (int i = 1; i < 5; ++i) {
    Report("bullet-damage", *kPatternBulletLists[i]);
    ApplyArsMagnaToBullets(*kPatternBulletLists[i]);
  }
  // Cleared after the passes, so they still see the count, and it does not carry over into the
  // next frame.
  if (ArsMagnaBlastCount > 0) ArsMagnaBlastCount = 0;
}

void (*const kDefeatSequences[6])() = {&RunBossDefeatSequence,       &RunSecondBossDefeatSequence,
                                       &RunThirdBossDefeatSequence,  &RunFourthBossDefeatSequence,
                                       &RunFifthBossDefeatSequence,  &RunSixthBossDefeatSequence};

// The order matters: damage comes before the kill passes, so a target brought down by the Ars
// Magna can be dealt with in the same frame. BossDefeated is read after the boss phases, so a
// defeat they set starts its sequence at once.
void RunSecondHalf() {
  RunArsMagnaDamage();
  if (PlayerActive != 0) {
    Report("life-state", nullptr);
    UpdatePlayerLifeState();
  }
  RunByStage(kKillsTables, kKillsSizes);
  if (BossDefeated != 0 && StageNumber >= 1 && StageNumber <= 6) {
    Report("defeat", nullptr);
    kDefeatSequences[StageNumber - 1]();
  }
}
}  // namespace

void UpdateGameFrame() {
  // Set even when the first half is held back, so it tells that this function ran, not that the
  // world moved.
  GameplayFrameRan = 1;
  if (ArsMagnaRequest == 0 && CutInTimer == 0) RunFirstHalf();
  RunSecondHalf();
}

void SetGameFramePassObserver(GameFramePassObserver observer) { g_observer = observer; }
