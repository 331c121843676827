/*
 * Builds and tears down the global objects the game runs on: the task lists, the enemy record
 * arrays and the settings copied out of the save data. Two constant tables tie each global list
 * pointer to its name, slot size and capacity, and CreateTaskLists and DeleteTaskLists walk such a
 * table, so a new list needs a row and no further code here. CreateWorld copies the saved values
 * first, then allocates the records, and creates the world's lists last; SaveData and EditMode
 * must be set before it runs. Failure is reported by a false return, with no rollback of what was
 * already made.
 */
#include "app/world.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/log.h"
#include "boss/boss_parts.h"
#include "boss/bosses.h"
#include "editor/edit_state.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_types.h"
#include "enemy/pattern_bullets.h"
#include "enemy/special_bullets.h"
#include "enemy/special_enemies.h"
#include "input/input_records.h"
#include "input/pad_map.h"
#include "math/angle_tables.h"
#include "player/ars_magna.h"
#include "player/player_shot.h"
#include "player/player_task.h"
#include "player/sub_shots.h"
#include "records/minor_arcana.h"
#include "records/ranking.h"
#include "render/shared_quad.h"
#include "save/saved_values.h"
#include "save/stage_tables.h"
#include "save/system_file.h"
#include "stage/backgrounds.h"
#include "stage/beat.h"
#include "stage/edit_play.h"
#include "stage/effects.h"
#include "stage/explosion.h"
#include "stage/items.h"
#include "stage/markers.h"
#include "story/letter.h"

// Every list with the size of the class it holds and its capacity, in creation order.
const TaskListSpec kWorldTaskLists[kWorldTaskListCount] = {
    {&EnemyTypeAList, "EnemyTypeAList", sizeof(EnemyTypeA), 500},
    {&EnemyTypeBList, "EnemyTypeBList", sizeof(EnemyTypeB), 500},
    {&EnemyTypeCList, "EnemyTypeCList", sizeof(EnemyTypeC), 500},
    {&EnemyTypeDList, "EnemyTypeDList", sizeof(EnemyTypeD), 500},
    {&EnemyTypeEList, "EnemyTypeEList", sizeof(EnemyTypeE), 500},
    {&EnemyTypeFList, "EnemyTypeFList", sizeof(EnemyTypeF), 500},
    {&EBulletTypeAList, "EBulletTypeAList", std::max(sizeof(EBulletTypeA), sizeof(EBulletTypeB)), 10000},
    {&EBulletTypeBList, "EBulletTypeBList", sizeof(EBulletTypeB), 500},
    {&EBulletTypeCList, "EBulletTypeCList", sizeof(EBulletTypeC), 1000},
    {&EBulletTypeDList, "EBulletTypeDList", sizeof(EBulletTypeD), 1000},
    {&EBulletTypeEList, "EBulletTypeEList", sizeof(EBulletTypeE), 10000},
    {&ButterflyBulletList, "ButterflyBulletList", sizeof(ButterflyBullet), 5000},
    {&RocketPunchList, "RocketPunchList", sizeof(RocketPunch), 20},
    {&PlayerTaskList, "PlayerTaskList", sizeof(PlayerTask), 1},
    {&PlayerShotList, "PlayerShotList", sizeof(PlayerShot), 500},
    {&HitEffectList, "HitEffectList", sizeof(HitEffect), 1500},
    {&ExplosionList, "ExplosionList", sizeof(Explosion), 2000},
    {&ItemPointList, "ItemPointList", sizeof(ItemPoint), 12000},
    {&ItemArcanaList, "ItemArcanaList", sizeof(ItemArcana), 500},
    {&ItemArcanaPieceList, "ItemArcanaPieceList", sizeof(ItemArcanaPiece), 500},
    {&ItemManaOneList, "ItemManaOneList", sizeof(ItemManaOne), 50},
    {&ItemManaTenList, "ItemManaTenList", sizeof(ItemManaTen), 50},
    {&BeatList, "BeatList", sizeof(Beat), 1},
    {&MagicCircleList, "MagicCircleList", sizeof(magicCircle), 50},
    {&LetterList, "LetterList", sizeof(Letter), 2},
    {&NearBackGroundList, "NearBackGroundList", sizeof(NearBackGround), 7},
    {&MiddleBackGroundList, "MiddleBackGroundList", sizeof(MiddleBackGround), 7},
    {&FarBackGroundList, "FarBackGroundList", sizeof(FarBackGround), 7},
    {&BossList, "BossList", sizeof(Boss), 2},
    {&SecondBossList, "SecondBossList", sizeof(SecondBoss), 2},
    {&ThirdBossList, "ThirdBossList", sizeof(ThirdBoss), 2},
    {&FourthBossList, "FourthBossList", sizeof(FourthBoss), 14},
    {&FifthBossList, "FifthBossList", sizeof(FifthBoss), 2},
    {&SixthBossList, "SixthBossList", sizeof(SixthBoss), 3},
    {&JewelList, "JewelList", sizeof(Jewel), 30},
    {&AnchorList, "AnchorList", sizeof(Anchor), 200},
    {&LMDList, "LMDList", sizeof(LMD), 300},
    {&CentipedeList, "CentipedeList", sizeof(Centipede), 1000},
    {&PartitionList, "PartitionList", sizeof(Partition), 10},
    {&WaterList, "WaterList", sizeof(Water), 1},
    {&BitList, "BitList", sizeof(Bit), 20},
    {&BlackHoleList, "BlackHoleList", sizeof(BlackHole), 5},
    {&LanceList, "LanceList", sizeof(Lance), 100},
    {&FeatherList, "FeatherList", sizeof(Feather), 2000},
    {&KnightList, "KnightList", sizeof(Knight), 20},
    {&MissileList, "MissileList", sizeof(Missile), 1000},
    {&MissileTargetList, "MissileTargetList", sizeof(MissileTarget), 200},
    {&PhotonParticleList, "PhotonParticleList", sizeof(PhotonParticle), 5000},
    {&CrossGlareList, "CrossGlareList", sizeof(CrossGlare), 500},
    {&FireEffectList, "FireEffectList", sizeof(FireEffect), 500},
    {&ShotEffectList, "ShotEffectList", sizeof(ShotEffect), 500},
    {&ArsMagnaMeteorList, "ArsMagnaMeteorList", sizeof(ArsMagnaMeteor), 30},
    {&CircleEffectList, "CircleEffectList", sizeof(CircleEffect), 50},
    {&ArsMagnaSpilitList, "ArsMagnaSpilitList", sizeof(ArsMagnaSpilit), 4},
    {&ArsMagnaDSpiralList, "ArsMagnaDSpiralList", sizeof(ArsMagnaDSpiral), 1},
    {&LaserTypeAList, "LaserTypeAList", sizeof(LaserTypeA), 200},
    {&MagicBackGroundList, "MagicBackGroundList", sizeof(MagicBackGround), 120},
    {&WarpAnimeList, "WarpAnimeList", sizeof(WarpAnime), 50},
    {&DebrisList, "DebrisList", sizeof(Debris), 300},
    {&DamageEffectList, "DamageEffectList", sizeof(DamageEffect), 2000},
    {&MirrorThorezList, "MirrorThorezList", sizeof(MirrorThorez), 10},
    {&EndingLetterList, "EndingLetterList", sizeof(EndingLetter), 30},
};

// The selected heroine's lists, made by stage set-up.
const TaskListSpec kHeroineTaskLists[kHeroineTaskListCount] = {
    {&PSSCircleVeskaraList, "PSSCircleVeskaraList", sizeof(PSSCircleVeskara), 20},
    {&PSSVeskaraList, "PSSVeskaraList", sizeof(PSSVeskara), 10},
    {&ArsMagnaBlackList, "ArsMagnaBlackList", sizeof(ArsMagnaBlack), 1},
    {&ArsMagnaMiniBlackList, "ArsMagnaMiniBlackList", sizeof(ArsMagnaMiniBlack), 20},
    {&PSSCircleLapisList, "PSSCircleLapisList", sizeof(PSSCircleLapis), 1},
    {&SpilitBulletList, "SpilitBulletList", sizeof(SpilitBullet), 1000},
    {&PSSCircleThorezList, "PSSCircleThorezList", sizeof(PSSCircleThorez), 1},
    {&PSSThorezList, "PSSThorezList", sizeof(PSSThorez), 32},
};

// Every slot size above is the sizeof of the classes its list hands out
// (EBulletTypeAList also gives EBulletTypeB its slots), so each class fits by
// construction; TaskList::Take still refuses a request larger than its slot.

bool CreateTaskLists(const TaskListSpec* specs, int count) {
  // Stops at the first list that cannot be made. Lists from earlier rows stay in their globals,
  // and the pointers of the failing row and the later ones are left as they were, so a false
  // result means a partly filled table. A count of 0 succeeds at once.
  for (int i = 0; i < count; ++i) {
    const TaskListSpec& spec = specs[i];
    // The nothrow form turns a failed allocation of the TaskList object itself into a null
    // pointer; whether the constructed list is usable is a separate question, asked through
    // Valid().
    auto* list = new (std::nothrow) TaskList(spec.elementSize, spec.capacity);
    // The null test must come first, because Valid() is called through the pointer. The global is
    // assigned only after both tests, so it never receives a list that failed here.
    if (list == nullptr || !list->Valid()) {
      // Deleting null does nothing, so this one branch serves both kinds of failure.
      delete list;
      LogWarning("cannot allocate %s", spec.name);
      return false;
    }
    *spec.list = list;
  }
  return true;
}

// Takes the same kind of table as CreateTaskLists and leaves each listed global null. Objects
// still chained in the lists are cleared first, so pointers to them must not be used afterwards.
void DeleteTaskLists(const TaskListSpec* specs, int count) {
  // Clear every list before deleting any: an object chained in one list may hold
  // a slot of another (EBulletTypeB in EBulletTypeAList).
  for (int i = 0; i < count; ++i) ClearTaskList(*specs[i].list);
  for (int i = 0; i < count; ++i) {
    // The table is constant, but its list field holds the address of the global pointer, so the
    // global itself is what gets deleted and nulled.
    delete *specs[i].list;
    *specs[i].list = nullptr;
  }
}

namespace {
// Allocates count records as one array, owned by the caller and to be freed with delete[]. Returns
// null when memory runs out, so the result must be tested before use.
Enemy* MakeRecords(int count, bool reset) {
  // Value-initialised, padding zeroed: the state hash compares records byte by byte (stage/record_digests.h).
  Enemy* records = new (std::nothrow) Enemy[static_cast<size_t>(count)]();
  // Reset runs on top of the value-initialised memory; without it the records keep just what that
  // initialisation gave them.
  if (records != nullptr && reset) {
    for (int i = 0; i < count; ++i) records[i].Reset();
  }
  return records;
}
}  // namespace

// Can be called repeatedly, or before anything was allocated, since deleting a null array does
// nothing and each pointer is nulled after its delete. EditMode must still have the value it had
// when the arrays were made, because it decides who owns the stage table.
void ReleaseEditRecords() {
  delete[] EditEnemyTable;
  delete[] EditEnemyPool;
  EditEnemyTable = nullptr;
  EditEnemyPool = nullptr;
  if (EditMode != 0) {
    // In edit mode the stage table is the world's, not the stage set-up's.
    delete[] StageEnemyTable;
    StageEnemyTable = nullptr;
    // Capacity and count go to zero together with the pointer, so they no longer describe the
    // freed array.
    StageEnemyTableCapacity = 0;
    StageEnemyCount = 0;
  }
}

// Returns false as soon as a checked allocation fails; the caller must not start play on such a
// world.
bool CreateWorld() {
  // Both pad maps are copied as raw blocks of 16 bytes, so source and destination must keep the
  // same layout and be at least that large.
  std::memcpy(PadButtonMap.edit, SaveData.savedEditPadMap, 16);
  std::memcpy(PadButtonMap.game, SaveData.savedGamePadMap, 16);
  BgmVolume = SaveData.savedBgmVolume;
  EffectVolume = SaveData.savedEffectVolume;
  VoiceVolume = SaveData.savedVoiceVolume;
  ControlType = SaveData.savedControlType;
  HiScoreLow = SaveData.savedHiScoreLow;
  HiScoreHigh = SaveData.savedHiScoreHigh;
  // The read comes before the unpack, which works on HeroParameterTable.
  if (EditMode != 0) {
    ReadHeroParameterTable(&SaveData);
    UnpackHeroParameters(HeroParameterTable);
  }
  LoadMinorArcanaData();
  ReadRankingAtStart();
  BuildAngleTables();
  if (EditMode != 0) {
    // Frees arrays left by an earlier call before their pointers are overwritten, which would
    // otherwise leak them.
    ReleaseEditRecords();
    EditEnemyTable = MakeRecords(kEditEnemyTableSize, true);
    EditEnemyPool = MakeRecords(kEditEnemyPoolSize, true);
    // Has the size of the edit pool, and the capacity set next must match this allocation.
    StageEnemyTable = MakeRecords(kEditEnemyPoolSize, true);
    StageEnemyTableCapacity = kEditEnemyPoolSize;
    // All three are attempted before the test. Those that succeeded stay in their globals, where
    // ReleaseEditRecords can free them.
    if (EditEnemyTable == nullptr || EditEnemyPool == nullptr || StageEnemyTable == nullptr) return false;
  }
  // Needed in both modes, and made without Reset, unlike the edit arrays.
  EnemyRecordPool = MakeRecords(kEnemyRecordPoolSize, false);
  if (EnemyRecordPool == nullptr) return false;
  // Current and previous input both start empty, so the first update has no leftover press to act
  // on or compare with.
  DirectionRecord = DirectionFlags{};
  ButtonRecord = ButtonFlags{};
  PreviousButtonRecord = ButtonFlags{};
  // memset fills bytes, not elements: an element of one byte reads 1, while one of four bytes
  // would read 0x01010101, which is 16843009. The sizeof covers the whole table only while it is
  // declared as an array.
  std::memset(NearTileTable, 1, sizeof NearTileTable);
  std::memset(MiddleTileTable, 1, sizeof MiddleTileTable);
  std::memset(FarTileTable, 1, sizeof FarTileTable);
  CreateSharedQuad();
  // Only the world's table is created here, and its result becomes the result of the whole set-up.
  return CreateTaskLists(kWorldTaskLists, kWorldTaskListCount);
}
