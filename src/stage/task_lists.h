// The global object lists: one TaskList per pooled class, named after the class
// with "List" appended. World creation makes the first 62; stage set-up makes the
// eight of the selected heroine, which stage reset deletes again.
#pragma once

#include "stage/task.h"

// Where a class is bound to one of these pointers by LUME_POOLED_IN, its new gives null while the
// pointer is null, but its delete uses the pointer without a test. Objects therefore have to be
// deleted while their list still exists.
extern TaskList* EnemyTypeAList;
extern TaskList* EnemyTypeBList;
extern TaskList* EnemyTypeCList;
extern TaskList* EnemyTypeDList;
extern TaskList* EnemyTypeEList;
extern TaskList* EnemyTypeFList;
extern TaskList* EBulletTypeAList;
extern TaskList* EBulletTypeBList;
extern TaskList* EBulletTypeCList;
extern TaskList* EBulletTypeDList;
extern TaskList* EBulletTypeEList;
extern TaskList* ButterflyBulletList;
extern TaskList* RocketPunchList;
extern TaskList* PlayerTaskList;
extern TaskList* PlayerShotList;
extern TaskList* HitEffectList;
extern TaskList* ExplosionList;
extern TaskList* ItemPointList;
extern TaskList* ItemArcanaList;
extern TaskList* ItemArcanaPieceList;
extern TaskList* ItemManaOneList;
extern TaskList* ItemManaTenList;
extern TaskList* BeatList;
extern TaskList* MagicCircleList;
// Needs room for two Letters: a page turn makes the next one while the old one still holds its
// slot, and the update walk deletes the old one afterwards. With a single slot every turn would
// end the conversation.
extern TaskList* LetterList;
extern TaskList* NearBackGroundList;
extern TaskList* MiddleBackGroundList;
extern TaskList* FarBackGroundList;
extern TaskList* BossList;
extern TaskList* SecondBossList;
extern TaskList* ThirdBossList;
extern TaskList* FourthBossList;
extern TaskList* FifthBossList;
extern TaskList* SixthBossList;
extern TaskList* JewelList;
extern TaskList* AnchorList;
extern TaskList* LMDList;
extern TaskList* CentipedeList;
extern TaskList* PartitionList;
extern TaskList* WaterList;
extern TaskList* BitList;
extern TaskList* BlackHoleList;
extern TaskList* LanceList;
extern TaskList* FeatherList;
extern TaskList* KnightList;
extern TaskList* MissileList;
extern TaskList* MissileTargetList;
extern TaskList* PhotonParticleList;
extern TaskList* CrossGlareList;
extern TaskList* FireEffectList;
extern TaskList* ShotEffectList;
extern TaskList* ArsMagnaMeteorList;
extern TaskList* CircleEffectList;
extern TaskList* ArsMagnaSpilitList;
extern TaskList* ArsMagnaDSpiralList;
extern TaskList* LaserTypeAList;
extern TaskList* MagicBackGroundList;
extern TaskList* WarpAnimeList;
extern TaskList* DebrisList;
extern TaskList* DamageEffectList;
extern TaskList* MirrorThorezList;
extern TaskList* EndingLetterList;

// The selected heroine's lists; null while not made.
extern TaskList* PSSCircleVeskaraList;
// UpdateTaskList, CollideTaskList, DrawTaskList and ClearTaskList accept a null list, so these can
// be passed to them for any heroine. RelinkSorted and the TaskList methods need a list that
// exists. The pointer has to go back to null when its list is deleted, or those null tests would
// let a dangling pointer through.
extern TaskList* PSSVeskaraList;
extern TaskList* ArsMagnaBlackList;
extern TaskList* ArsMagnaMiniBlackList;
extern TaskList* PSSCircleLapisList;
extern TaskList* SpilitBulletList;
extern TaskList* PSSCircleThorezList;
extern TaskList* PSSThorezList;
