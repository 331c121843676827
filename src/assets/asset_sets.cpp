// The shooting part's load tables, one per stage or heroine, and the sound
// image loads that follow the heroine and boss pictures.
#include "assets/asset_sets.h"

#include <cstdio>
#include <span>
#include <string>

#include "app/app_state.h"
#include "assets/sound_images.h"
#include "assets/texture_loader.h"
#include "assets/texture_slots.h"
#include "math/random.h"
#include "player/player_record.h"
#include "save/environment_file.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"

namespace {
using namespace picture_rows;
using Rows = std::span<const PictureRow>;

// Size of the per-stage tables below, which are indexed with stage - 1. A new stage needs an entry
// in each of them as well as a larger number here.
constexpr int kStages = 6;

// Guards the stage - 1 index: stage 1 reads entry 0 and stage 6 entry 5, while 0 or 7 would read
// outside the tables. A loader that indexes by stage has to ask this first.
bool IsPlayStage(int stage) { return stage >= 1 && stage <= kStages; }

// ColourDepth is read anew for each source and supplies the leading %d of the picture names. The
// row tables therefore hold only name patterns and slots, and the same rows can be read from
// different folders.
PictureSource Source(const char* folder) { return PictureSource{folder, ColourDepth}; }
// A numbered folder: "boss" and 3 give "boss3".
PictureSource Source(const char* prefix, int number) {
  return PictureSource{prefix + std::to_string(number), ColourDepth};
}

// ---- Enemies, folder "enemy/stage%d": arrays A to D, then the ghosts, then the extras ----

constexpr PictureRow kEnemyStage1[] = {
    Series("%d_STG_Enemy_Bee%d.dds", StageEnemyTexturesA, 2),
    At("%d_STG_Enemy_Beehive.dds", StageEnemyTexturesB, 0),
    Series("%d_STG_Enemy_Mushroom%d.dds", StageEnemyTexturesC, 14),
    Series("%d_STG_Enemy_BigGhost%d.dds", StageEnemyTexturesD, 4),
};
// The same four arrays take different enemies on each stage, with different picture counts: array
// A holds two bee pictures on stage 1 and four baby dragon pictures here. An index into them has a
// meaning only together with the stage.
constexpr PictureRow kEnemyStage2[] = {
    Series("%d_STG_Enemy_BabyDragon_Anime%d.dds", StageEnemyTexturesA, 4),
    Series("%d_STG_Enemy_Propeller_Anime%d.dds", StageEnemyTexturesB, 5),
    Series("%d_STG_Enemy_EvilEye_Normal_Anime%d.dds", StageEnemyTexturesC, 4),
    Series("%d_STG_Enemy_Dragon_Anime%d.dds", StageEnemyTexturesD, 9),
};
// The sea bird is a single picture, so it goes to slot 0 of array C by At; there is no series to
// step through on this stage.
constexpr PictureRow kEnemyStage3[] = {
    Series("%d_STG_Enemy_Pirate_Sky_Anime%d.dds", StageEnemyTexturesA, 3),
    Series("%d_STG_Enemy_Pirate_Sea_Anime%d.dds", StageEnemyTexturesB, 4),
    At("%d_STG_Enemy_SeaBird.dds", StageEnemyTexturesC, 0),
    Series("%d_STG_Enemy_Turtle_Anime%d.dds", StageEnemyTexturesD, 4),
};
constexpr PictureRow kEnemyStage4[] = {
    Series("%d_STG_Enemy_Matryoshka_Anime%d.dds", StageEnemyTexturesA, 8),
    Series("%d_STG_Enemy_TeddyBear_Anime%d.dds", StageEnemyTexturesB, 8),
    Series("%d_STG_Enemy_Bat_Anime%d.dds", StageEnemyTexturesC, 6),
    Series("%d_STG_Enemy_Crystal%d.dds", StageEnemyTexturesD, 4),
};
// Array B holds one picture here, against eight on stage 4. Code that animates array B must take
// its frame count from the current stage.
constexpr PictureRow kEnemyStage5[] = {
    Series("%d_STG_Enemy_Box_Anime%d.dds", StageEnemyTexturesA, 6),
    At("%d_STG_Enemy_Charge_Robo.dds", StageEnemyTexturesB, 0),
    Series("%d_STG_Enemy_Battery_Anime%d.dds", StageEnemyTexturesC, 10),
    Series("%d_STG_Enemy_Centipede%d.dds", StageEnemyTexturesD, 8),
};
constexpr PictureRow kEnemyStage6[] = {
    Series("%d_STG_Enemy_Angel_Anime%d.dds", StageEnemyTexturesA, 4),
    At("%d_STG_Enemy_Rider.dds", StageEnemyTexturesB, 0),
    Series("%d_STG_Enemy_Angel_Gem_Anime%d.dds", StageEnemyTexturesC, 7),
    Series("%d_STG_Enemy_Dragon_Anime%d.dds", StageEnemyTexturesD, 9),
};
// Used on all six stages but read from the current stage's own enemy folder, so each of those
// folders needs its three ghost pictures.
constexpr PictureRow kGhostRows[] = {Series("%d_STG_Enemy_Ghost%d.dds", GhostTextures, 3)};
// The attack pictures have an array of their own, because array C already holds the four normal
// pictures of the same enemy and both sets are loaded together.
constexpr PictureRow kEnemyExtrasStage2[] = {
    Series("%d_STG_Enemy_EvilEye_Attack_Anime%d.dds", EvilEyeAttackTextures, 12)};
// Stages 4, 5 and 6 share SpecialEnemyTextures for unrelated things: two obstacles, four gimmicks
// and nine knight pictures. The number of slots filled depends on the stage.
constexpr PictureRow kEnemyExtrasStage4[] = {Series("%d_STG_Enemy_Stage4_Obstacle%d.dds", SpecialEnemyTextures, 2)};
constexpr PictureRow kEnemyExtrasStage5[] = {Series("%d_STG_Enemy_Gimmick%d.dds", SpecialEnemyTextures, 4)};
constexpr PictureRow kEnemyExtrasStage6[] = {Series("%d_STG_Enemy_Knight%d.dds", SpecialEnemyTextures, 9)};
// Kept apart from the enemy rows because the folder differs: stages 2 and 5 read this file from
// "gadget/stg", stage 6 reads the same name from "boss1".
constexpr PictureRow kGeneralLaserRows[] = {One("%d_STG_GENERAL_LASER.dds", GeneralLaserTexture)};

// The order is the stage order. The spans only point at the arrays above, so those must keep
// static lifetime.
constexpr Rows kEnemyRows[kStages] = {kEnemyStage1, kEnemyStage2, kEnemyStage3,
                                      kEnemyStage4, kEnemyStage5, kEnemyStage6};
// Stages 1 and 3 have no extras. Their empty spans keep the index in step with the stage and let
// the loader pass the entry on without a special case.
constexpr Rows kEnemyExtraRows[kStages] = {{}, kEnemyExtrasStage2, {}, kEnemyExtrasStage4, kEnemyExtrasStage5,
                                           kEnemyExtrasStage6};

// ---- Background layers, folder "stage/stage%d": far, middle, near as groups of tiles ----

constexpr PictureRow kBackgroundStage1[] = {
    Groups("%d_STG_BACKGROUND_STAGE1_FAR_%d_%d.dds", FarBackgroundTextures, 1, 3),
    Groups("%d_STG_BACKGROUND_STAGE1_MIDDLE_%d_%d.dds", MiddleBackgroundTextures, 5, 3),
    Groups("%d_STG_BACKGROUND_STAGE1_NEAR_%d_%d.dds", NearBackgroundTextures, 3, 3),
};
// The two numbers of a Groups row are the groups and the tiles in each: 7 and 3 for the middle
// layer make 21 pictures. Both change from stage to stage, so the drawing side has to use the same
// counts.
constexpr PictureRow kBackgroundStage2[] = {
    Groups("%d_STG_BACKGROUND_STAGE2_FAR_%d_%d.dds", FarBackgroundTextures, 2, 3),
    Groups("%d_STG_BACKGROUND_STAGE2_MIDDLE_%d_%d.dds", MiddleBackgroundTextures, 7, 3),
    Groups("%d_STG_BACKGROUND_STAGE2_NEAR_%d_%d.dds", NearBackgroundTextures, 1, 3),
};
// The floating island is one picture loaded into all three middle slots.
constexpr PictureRow kBackgroundStage3[] = {
    Groups("%d_STG_BACKGROUND_STAGE3_FAR_%d_%d.dds", FarBackgroundTextures, 3, 3),
    Groups("%d_STG_BACKGROUND_STAGE3_FLOAT_ISLAND.dds", MiddleBackgroundTextures, 1, 3),
    Groups("%d_STG_BACKGROUND_STAGE3_NEAR_%d_%d.dds", NearBackgroundTextures, 5, 3),
};
constexpr PictureRow kBackgroundStage4[] = {
    Groups("%d_STG_BACKGROUND_STAGE4_FAR_%d_%d.dds", FarBackgroundTextures, 4, 3),
    Groups("%d_STG_BACKGROUND_STAGE4_MIDDLE_%d_%d.dds", MiddleBackgroundTextures, 6, 3),
    Groups("%d_STG_BACKGROUND_STAGE4_NEAR_%d_%d.dds", NearBackgroundTextures, 1, 3),
};
// Two tiles to a group here, not three as on stages 1 to 4: 3 x 2 far, 11 x 2 middle and 4 x 2
// near, 36 pictures in all.
constexpr PictureRow kBackgroundStage5[] = {
    Groups("%d_STG_BACKGROUND_STAGE5_FAR_%d_%d.dds", FarBackgroundTextures, 3, 2),
    Groups("%d_STG_BACKGROUND_STAGE5_MIDDLE_%d_%d.dds", MiddleBackgroundTextures, 11, 2),
    Groups("%d_STG_BACKGROUND_STAGE5_NEAR_%d_%d.dds", NearBackgroundTextures, 4, 2),
};
// Stage 6 names carry the group only.
constexpr PictureRow kBackgroundStage6[] = {
    Groups("%d_STG_BACKGROUND_STAGE6_FAR_%d.dds", FarBackgroundTextures, 4, 1),
    Groups("%d_STG_BACKGROUND_STAGE6_MIDDLE_%d.dds", MiddleBackgroundTextures, 13, 1),
    Groups("%d_STG_BACKGROUND_STAGE6_NEAR.dds", NearBackgroundTextures, 1, 1),
};
// Entry stage - 1 holds all three layers of a stage, so a single LoadPictureRows call loads the
// whole background.
constexpr Rows kBackgroundRows[kStages] = {kBackgroundStage1, kBackgroundStage2, kBackgroundStage3,
                                           kBackgroundStage4, kBackgroundStage5, kBackgroundStage6};

// ---- Enemy bullets, folder "bullet": A and B on every stage, C and D by stage ----

constexpr PictureRow kBulletCommonRows[] = {
    One("%d_STG_Bullet_TypeA.dds", BulletTypeATexture),
    Series("%d_STG_Bullet_TypeB%d.dds", BulletTypeBTextures, 7),
};
// File names for the two bullet slots whose picture depends on the stage; `c` is loaded into
// BulletTextureC and `d` into BulletTextureD.
struct StageBullets {
  const char* c;
  const char* d;
};
// The slot letter and the letter in the file name need not agree: stages 3 and 5 put TypeE into
// slot C and TypeC into slot D. Code that picks a slot must know the stage to know which bullet it
// gets.
constexpr StageBullets kStageBullets[kStages] = {
    {"%d_STG_Bullet_TypeC.dds", "%d_STG_Bullet_TypeD.dds"},
    {"%d_STG_ENEMY_BULLET_FIRE.dds", "%d_STG_Bullet_TypeD.dds"},
    {"%d_STG_Bullet_TypeE.dds", "%d_STG_Bullet_TypeC.dds"},
    {"%d_STG_Bullet_TypeE.dds", "%d_STG_ENEMY_BULLET_SCYTHE.dds"},
    {"%d_STG_Bullet_TypeE.dds", "%d_STG_Bullet_TypeC.dds"},
    {"%d_STG_ENEMY_BULLET_FIRE.dds", "%d_STG_Bullet_TypeE.dds"},
};

// ---- The heroine, folder "character%d": her own pictures, then those of her card position ----

// Veskara's down pictures are the Character2 files of her own folder.
constexpr PictureRow kVeskaraRows[] = {
    Series("%d_STG_Character1_Normal_Anime%d.dds", HeroineBodyTextures, 9),
    Series("%d_STG_Character1_CrossRange_Anime%d.dds", HeroineCrossTextures, 5),
    Series("%d_STG_Character2_Down%d.dds", HeroineDownTextures, 2),
    Series("%d_STG_Character1_CREffect%d.dds", HeroineCrossEffectTextures, 4),
    One("%d_STG_Character1_Turn.dds", HeroineTurnTexture),
    One("%d_STG_Character1_Bulle.dds", HeroineShotTexture),
};
// Loaded for the correct card position only. These rows fill the Ars Magna slots B to E, which the
// reverse rows of the same heroine do not touch, so code that draws those slots has to depend on
// the card position.
constexpr PictureRow kVeskaraCorrectRows[] = {
    Series("%d_STG_Character1_CutIn_Correct_%d.dds", ArsMagnaCutInTextures, 4),
    Series("%d_STG_Character1_ArsMagna_BIGCircle_%d.dds", ArsMagnaEffectTextures, 14),
    Series("%d_STG_Character1_ArsMagna_Explosion_%d.dds", ArsMagnaTexturesB, 6),
    One("%d_STG_Character1_ArsMagna_SMALLCircle.dds", ArsMagnaTextureC),
    At("%d_STG_Character1_ArsMagna_Ring.dds", ArsMagnaTexturesD, 0),
    At("%d_STG_Character1_ArsMagna_MagicCircle.dds", ArsMagnaTexturesE, 0),
};
// The effect array gets 17 pictures here and 14 in the correct position, so the length of that
// animation depends on the card.
constexpr PictureRow kVeskaraReverseRows[] = {
    Series("%d_STG_Character1_CutIn_Reverse_%d.dds", ArsMagnaCutInTextures, 4),
    Series("%d_STG_Character1_AM_Effect_%d.dds", ArsMagnaEffectTextures, 17),
};
// Wanted in both card positions, hence listed once as the rows loaded afterwards. No slot here
// occurs in the card rows, so nothing loaded before is replaced.
constexpr PictureRow kVeskaraSubShotRows[] = {
    One("%d_STG_Character1_SubShot_Bullet.dds", HeroineSubShotTexture),
    At("%d_STG_Character1_SubShot_Circle.dds", SubShotCircleTextures, 0),
};
// The slots are shared by the three heroines but not filled alike: Lapis has one down picture and
// one cross effect where Veskara has two and four. She has no turn picture, and hers is the only
// set with a target lock.
constexpr PictureRow kLapisRows[] = {
    Series("%d_STG_Character2_Normal_Anime%d.dds", HeroineBodyTextures, 8),
    Series("%d_STG_Character2_CrossRange_Anime%d.dds", HeroineCrossTextures, 7),
    At("%d_STG_Character2_Down.dds", HeroineDownTextures, 0),
    At("%d_STG_Character2_CREffect.dds", HeroineCrossEffectTextures, 0),
    One("%d_STG_Character2_MainShot_Bullet.dds", HeroineShotTexture),
    One("%d_Player_Lapis_SubShot.dds", HeroineSubShotTexture),
    At("%d_STG_Character2_SubShot_Circle.dds", SubShotCircleTextures, 0),
    One("%d_STG_Character2_TargetLock.dds", TargetLockTexture),
};
// The explosion goes to the effect array here, while Veskara's goes to ArsMagnaTexturesB, which
// holds the meteor for Lapis. The contents of a shared array follow from the heroine and the card
// together.
constexpr PictureRow kLapisCorrectRows[] = {
    Series("%d_STG_Character2_CutIn_Correct_%d.dds", ArsMagnaCutInTextures, 4),
    Series("%d_STG_Character2_ArsMagna_Meteor_%d.dds", ArsMagnaTexturesB, 3),
    One("%d_STG_Character2_ArsMagna_Circle.dds", ArsMagnaTextureC),
    Series("%d_STG_Character2_ArsMagna_Explosion_%d.dds", ArsMagnaEffectTextures, 10),
};
// The strings are file names, so a change of spelling here needs the same change to the files
// themselves.
constexpr PictureRow kLapisReverseRows[] = {
    Series("%d_STG_Character2_CutIn_Reverse_%d.dds", ArsMagnaCutInTextures, 4),
    At("%d_STG_Character2_ArsMagna_SpilitAttack.dds", ArsMagnaEffectTextures, 0),
    One("%d_STG_Character2_ArsMagna_SpilitGaurd.dds", ArsMagnaTextureC),
    At("%d_STG_Character2_SpilitBullet.dds", ArsMagnaTexturesD, 0),
    Series("%d_STG_Character2_SpilitBarrier_%d.dds", ArsMagnaTexturesE, 11),
};
// Fills neither the turn picture, the sub-shot circle nor the target lock; code that draws those
// has to be limited to the heroines who have them.
constexpr PictureRow kThorezRows[] = {
    Series("%d_STG_Character3_Normal_Anime%d.dds", HeroineBodyTextures, 6),
    Series("%d_STG_Character3_CrossRange_Anime%d.dds", HeroineCrossTextures, 10),
    Series("%d_STG_Character3_Down%d.dds", HeroineDownTextures, 2),
    At("%d_STG_Character3_CREffect.dds", HeroineCrossEffectTextures, 0),
    One("%d_STG_Character3_MainShot_Bullet.dds", HeroineShotTexture),
    One("%d_Player_Thorez_SubShot.dds", HeroineSubShotTexture),
};
// Only the cut-in depends on the card position for Thorez; her remaining Ars Magna pictures are in
// a list used by both positions.
constexpr PictureRow kThorezCorrectRows[] = {Series("%d_STG_Character3_CutIn_Correct%d.dds", ArsMagnaCutInTextures, 4)};
constexpr PictureRow kThorezReverseRows[] = {Series("%d_STG_Character3_CutIn_Reverse%d.dds", ArsMagnaCutInTextures, 4)};
constexpr PictureRow kThorezArsMagnaRows[] = {
    At("%d_STG_Character3_ArsMagna_Effect.dds", ArsMagnaEffectTextures, 0),
    One("%d_STG_Character3_ArsMagna_BG.dds", ArsMagnaTexture),
};

// What one heroine loads: `own` first, then either `correct` or `reverse`, then `after`. The spans
// do not own their rows; they point at the constant arrays above. An empty span means that the
// step has nothing to load.
struct HeroineSet {
  const char* owner;  // the voice folder's and files' name
  Rows own;
  Rows correct;
  Rows reverse;
  Rows after;         // loaded after the card position's rows
};
// The order must follow the heroine numbers, because the lookup uses heroine - 1: heroine 2 reads
// entry 1, Lapis. Her last list is empty, since her sub-shot pictures are among her own rows.
constexpr HeroineSet kHeroineSets[3] = {
    {"veskara", kVeskaraRows, kVeskaraCorrectRows, kVeskaraReverseRows, kVeskaraSubShotRows},
    {"lapis", kLapisRows, kLapisCorrectRows, kLapisReverseRows, {}},
    {"thorez", kThorezRows, kThorezCorrectRows, kThorezReverseRows, kThorezArsMagnaRows},
};

// Null when the player record holds no valid heroine. Both callers test for it and leave before
// they load anything, which also keeps heroine - 1 inside the table.
const HeroineSet* CurrentHeroine() {
  const int heroine = ThePlayer.heroine;
  return heroine >= kVeskara && heroine <= kThorez ? &kHeroineSets[heroine - 1] : nullptr;
}

// ---- The boss, folder "boss%d" ----

constexpr PictureRow kBossStage1[] = {
    Series("%d_STG_BOSS1_NORMAL%d.dds", BossBodyTextures, 3),
    Series("%d_STG_BOSS1_STOP%d.dds", BossPoseTextures, 3),
    Series("%d_STG_BOSS1_SWORD%d.dds", BossPoseTexturesB, 3),
    Series("%d_STG_BOSS1_CHARGE%d.dds", BossPoseTexturesC, 3),
    Series("%d_STG_BOSS1_SWORD_EFFECT%d.dds", BossBulletTextures, 10),
    Series("%d_STG_BOSS1_LMD%d.dds", BossPropTexturesA, 12),
    Series("%d_STG_BOSS1_LMDWARNING%d.dds", BossPropTexturesB, 12),
    SeriesInGroup("%d_STG_BOSS1_CUTIN%d.dds", BossCutInTextures, kCutInStage, 4),
};
// Pose, bullet and prop arrays are reused from boss to boss with other contents and lengths:
// BossPoseTextures holds 3 stop pictures on stage 1 and 18 rocket pictures here.
constexpr PictureRow kBossStage2[] = {
    Series("%d_STG_BOSS2_Normal%d.dds", BossBodyTextures, 10),
    Series("%d_STG_BOSS2_ROCKET%d.dds", BossPoseTextures, 18),
    Series("%d_STG_BOSS2_ROCKET_BULLET%d.dds", BossBulletTextures, 3),
    Series("%d_STG_BOSS2_BUTTERFLY%d.dds", BossPropTexturesA, 8),
    Series("%d_STG_BOSS2_JEWEL%d.dds", BossPropTexturesB, 7),
    One("%d_STG_BOSS2_LASER.dds", BossLaserTexture),
    SeriesInGroup("%d_STG_BOSS2_CUTIN%d.dds", BossCutInTextures, kCutInStage, 4),
};
// The anchor and its chain are single pictures in slot 0 of arrays that hold whole series for
// other bosses, so an animation index must stay at 0 for them.
constexpr PictureRow kBossStage3[] = {
    Series("%d_STG_BOSS3_NORMAL%d.dds", BossBodyTextures, 3),
    Series("%d_STG_BOSS3_SUMMON_ANCHOR%d.dds", BossPoseTextures, 13),
    Series("%d_STG_BOSS3_WAIT%d.dds", BossPoseTexturesB, 3),
    Series("%d_STG_BOSS3_ATTACK%d.dds", BossPoseTexturesC, 2),
    Series("%d_STG_BOSS3_WARP%d.dds", WarpTextures, 5),
    At("%d_STG_BOSS3_ANCHOR.dds", BossBulletTextures, 0),
    At("%d_STG_BOSS3_CHAIN.dds", BossPropTexturesA, 0),
    One("%d_STG_BOSS3_WARPFIELD.dds", WarpFieldTexture),
    SeriesInGroup("%d_STG_BOSS3_CUTIN%d.dds", BossCutInTextures, kCutInStage, 4),
};
// The mirror image of Thorez fights with the stage-4 boss.
constexpr PictureRow kBossStage4[] = {
    Series("%d_STG_BOSS4_2_NORMAL%d.dds", BossBodyTextures, 3),
    Series("%d_STG_BOSS4_1_NORMAL%d.dds", BossPoseTextures, 3),
    At("%d_STG_ENEMY_BULLET_CRYSTAL.dds", BossBulletTextures, 0),
    SeriesInGroup("%d_STG_BOSS4_BG_CUTIN%d.dds", BossCutInTextures, kCutInStage, 4),
    SeriesInGroup("%d_STG_BOSS4_CUTIN%d.dds", BossCutInTextures, kCutInTwin, 4),
    Series("%d_STG_Character3_Normal_Anime%d.dds", BossPoseTexturesB, 6),
};
// The missile target and explosion have slots of their own, since both prop arrays are already
// taken by the laser and the missile.
constexpr PictureRow kBossStage5[] = {
    Series("%d_STG_BOSS5_NORMAL%d.dds", BossBodyTextures, 4),
    At("%d_STG_BOSS5_BULLET.dds", BossBulletTextures, 0),
    Series("%d_STG_BOSS5_LASER%d.dds", BossPropTexturesA, 2),
    Series("%d_STG_BOSS5_MISSILE%d.dds", BossPropTexturesB, 2),
    One("%d_STG_BOSS5_MISSILE_TARGET.dds", MissileTargetTexture),
    Series("%d_STG_BOSS5_MISSILE_EXP%d.dds", MissileExplosionTextures, 8),
    SeriesInGroup("%d_STG_BOSS5_CUTIN%d.dds", BossCutInTextures, kCutInStage, 4),
};
// The two forms use arrays of their own and leave the body, pose, bullet and prop arrays alone,
// because on this stage those hold the stage-1 boss, who is loaded afterwards. Her cut-in goes to
// kCutInStage, so the two cut-ins here use other groups. A row moved to one of the shared arrays
// would be overwritten.
constexpr PictureRow kBossStage6[] = {
    Series("%d_STG_BOSS6_NORMAL%d.dds", SixthBossNormalTextures, 3),
    Series("%d_STG_BOSS6_CHARGE%d.dds", SixthBossChargeTextures, 3),
    Series("%d_STG_BOSS6_WAIT%d.dds", SixthBossWaitTextures, 3),
    Series("%d_STG_FINALBOSS_NORMAL%d.dds", FinalBossNormalTextures, 3),
    Series("%d_STG_FINALBOSS_CHARGE%d.dds", FinalBossChargeTextures, 3),
    Series("%d_STG_FINALBOSS_WAIT%d.dds", FinalBossWaitTextures, 4),
    Series("%d_STG_FINALBOSS_CHANGE%d.dds", FinalBossChangeTextures, 11),
    Series("%d_STG_FINALBOSS_LANCE%d.dds", FinalBossLanceTextures, 6),
    Series("%d_STG_FINALBOSS_BHOLE%d.dds", FinalBossBlackHoleTextures, 6),
    Series("%d_STG_FBOSS_EFFECT_BHOLE%d.dds", BlackHoleEffectTextures, 10),
    Series("%d_STG_FBOSS_EFFECT_LANCE%d.dds", LanceEffectTextures, 2),
    One("%d_STG_FBOSS_EFFECT_FEATHER.dds", FeatherEffectTexture),
    SeriesInGroup("%d_STG_BOSS6_CUTIN%d.dds", BossCutInTextures, kCutInSixthBoss, 4),
    SeriesInGroup("%d_STG_BOSSF_CUTIN%d.dds", BossCutInTextures, kCutInFinalForm, 4),
};
// Only what the stage's own boss folder holds. The extra boss of stage 6 is added by
// LoadBossAssets and is not part of this table.
constexpr Rows kBossRows[kStages] = {kBossStage1, kBossStage2, kBossStage3, kBossStage4, kBossStage5, kBossStage6};

// ---- Every stage, folder "gadget/stg" ----

constexpr PictureRow kGadgetRows[] = {
    Series("%d_STG_SMALL_EXPLOSION%d.dds", SmallExplosionTextures, 8),
    One("%d_STG_SHOT_CIRCLE.dds", ShotCircleTexture),
    One("%d_STG_SUMMON_CIRCLE.dds", SummonCircleTexture),
    Series("%d_STG_CHARGE_AURA%d.dds", ChargeAuraTextures, 8),
    One("%d_STG_CHARGE_LETTER.dds", ChargeLetterTexture),
    One("%d_STG_COUNTER_LETTER.dds", CounterLetterTexture),
    Series("%d_STG_BEAT_NUM_%d.dds", BeatDigitTextures, 10),
    One("%d_STG_BEAT_LETTER.dds", BeatLetterTexture),
    Series("%d_STG_ENEMY_HIT%d.dds", EnemyHitTextures, 7),
    Series("%d_STG_PLAYER_HEART%d.dds", PlayerHeartTextures, 7),
    One("%d_STG_GENERAL_BULLET_TRACE_A.dds", BulletTraceTexture),
    One("%d_STG_GENERAL_AURA.dds", GeneralAuraTexture),
    One("%d_STG_ATTACK_ICON.dds", AttackIconTexture),
    One("%d_STG_GENERAL_FIRE.dds", GeneralFireTexture),
    Series("%d_STG_AFTER_BOSS_EFFECT%d.dds", AfterBossEffectTextures, 3),
    One("%d_STG_SLASH_OBJECT.dds", SlashObjectTexture),
    One("%d_STG_CROSS_GLARE.dds", CrossGlareTexture),
    One("%d_STG_ARCANA_GAUGE.dds", ArcanaGaugeTexture),
    One("%d_STG_LIFE_GAUGE.dds", LifeGaugeTexture),
    One("%d_STG_LR_GAUGE.dds", LrGaugeTexture),
    One("%d_STG_DA_GAUGE.dds", DaGaugeTexture),
    Series("%d_STG_POINT%d.dds", PointItemTextures, 4),
    One("%d_STG_MANA_A.dds", ManaOneTexture),
    One("%d_STG_MANA_B.dds", ManaTenTexture),
    One("%d_STG_ARCANA_A.dds", ArcanaPieceTexture),
    One("%d_STG_ARCANA_B.dds", ArcanaItemTexture),
    Series("%d_STG_POINT_NUM%d.dds", PointDigitTextures, 10),
    One("%d_STG_HIGHSCORE_ICON.dds", HighScoreIconTexture),
    One("%d_STG_NOWSCORE_ICON.dds", NowScoreIconTexture),
};
// Used by stages 1 to 3. The frame and the gauge have separate slots, so a stage can replace the
// frame and keep the gauge.
constexpr PictureRow kLifeBarShort[] = {
    One("%d_STG_BOSS_LIFEFRAME.dds", BossLifeFrameTexture),
    One("%d_STG_BOSS_LIFEGAUGE.dds", BossLifeGaugeTexture),
};
// Stages 4 and 5 put their own frame into the same slot.
constexpr PictureRow kLifeBarStage4[] = {
    One("%d_STG_BOSS_LIFEFRAME_4.dds", BossLifeFrameTexture),
    One("%d_STG_BOSS_LIFEGAUGE.dds", BossLifeGaugeTexture),
};
// The only stage with both bar lengths: the long frame and gauge go to their own slots, so the
// short pair stays available beside them. The debris picture is listed here because it too is
// loaded for stage 6 only.
constexpr PictureRow kLifeBarStage6[] = {
    One("%d_STG_BOSS_LIFEFRAME.dds", BossLifeFrameTexture),
    One("%d_STG_BOSS_LIFEFRAME_LONG.dds", BossLifeFrameLongTexture),
    One("%d_STG_BOSS_LIFEGAUGE.dds", BossLifeGaugeTexture),
    One("%d_STG_BOSS_LIFEGAUGE_LONG.dds", BossLifeGaugeLongTexture),
    One("%d_STG_GENERAL_DEBRIS.dds", DebrisTexture),
};
// Stages that share a life bar name the same rows: three times the short one, then twice the
// stage-4 one.
constexpr Rows kLifeBarRows[kStages] = {kLifeBarShort,  kLifeBarShort,  kLifeBarShort,
                                        kLifeBarStage4, kLifeBarStage4, kLifeBarStage6};
// Independent of stage and heroine, so these load even when the stage number is outside 1 to 6.
constexpr PictureRow kPauseRows[] = {
    Series("%d_STG_PAUSE_RETRY%d.dds", PauseRetryTextures, 2),
    Series("%d_STG_PAUSE_END%d.dds", PauseEndTextures, 2),
    Series("%d_STG_PAUSE_CONTINUE%d.dds", PauseContinueTextures, 2),
    Series("%d_STG_PAUSE_QUIT%d.dds", PauseQuitTextures, 2),
    Series("%d_STG_PAUSE_RETURN%d.dds", PauseReturnTextures, 2),
    Series("%d_STG_PAUSE_REPLAY%d.dds", PauseReplayTextures, 2),
    One("%d_STG_GAMEOVER.dds", GameOverTexture),
};
// Indexed with heroine - 1. The heroine's digit is written into each name because the series fills
// in only one number after the colour depth, the one that tells the two pictures apart.
constexpr const char* kBonusBackgrounds[3] = {
    "%d_STG_BONUSPOINT_BG1_%d.dds",
    "%d_STG_BONUSPOINT_BG2_%d.dds",
    "%d_STG_BONUSPOINT_BG3_%d.dds",
};
// The same for all heroines; the backgrounds that do depend on her are loaded separately, just
// before these rows.
constexpr PictureRow kBonusRows[] = {
    One("%d_STG_BONUSPOINT_ARSMAGNA.dds", BonusArsMagnaTexture),
    One("%d_STG_BONUSPOINT_COUNTER.dds", BonusCounterTexture),
    One("%d_STG_BONUSPOINT_BEAT.dds", BonusBeatTexture),
    One("%d_STG_BONUSPOINT_TIME.dds", BonusTimeTexture),
    One("%d_STG_BONUSPOINT_TOTAL.dds", BonusTotalTexture),
    One("%d_STG_BONUSPOINT_BOSS.dds", BonusBossTexture),
    One("%d_STG_BONUSPOINT_LIFE.dds", BonusLifeTexture),
    One("%d_STG_BONUSPOINT_TERMINATOR.dds", BonusTerminatorTexture),
    One("%d_STG_BONUSPOINT_BEATRATE.dds", BonusBeatRateTexture),
    Series("%d_STG_BONUSPOINT_POINT%d.dds", BonusDigitTextures, 10),
    One("%d_STG_RANKING_CURSOR.dds", StgRankingCursorTexture),
    Series("%d_STG_GENERAL_BG%d.dds", ResultBackgroundTextures, 2),
};

// ---- Folder "other": the continue counter's digits ----

constexpr PictureRow kContinueDigitRows[] = {Groups("%d_CONFIG_NUMBER%d_%d.dds", ConfigDigitTextures, 10, 2)};

// ---- Sound images ----

constexpr const char* kEffectFolder = "sound/EFFECT";

// Effect channel `image` + 3 takes the image unless effects are off; an empty
// image leaves the channel without a sound.
void HandToEffectChannel(int image, const uint8_t* bytes, uint32_t size) {
  // Only the hand-over is skipped. The caller has already loaded the image into the sound manager
  // by then, so it stays there although no channel gets it.
  if (SoundEffectsOff) return;
  char name[32];
  // Image 0 becomes "SOUNDEFFECT_0.ogg" on channel 3, so channels 0 to 2 are not reached from
  // here. The 32 bytes hold the name for any int.
  std::snprintf(name, sizeof name, "SOUNDEFFECT_%d.ogg", image);
  // Held until LoadChannel returns, so that the channel is not changed in the middle of a frame.
  // The name is built before, to keep the locked part short.
  platform::LockGuard guard(FrameLock);
  TheSoundManager.LoadChannel(name, image + 3, bytes, size);
}

// A random take among `takes` numbered from `first`, drawn under FrameLock (the
// main thread draws from the same generator during frames).
int RandomTake(int first, int takes) {
  platform::LockGuard guard(FrameLock);
  // Each call takes one value from the shared generator, so adding or removing a call shifts all
  // later draws from it. `takes` must be above zero, as it is the divisor below.
  const uint32_t draw = EffectRandom.Next();
  // A draw of 11 gives 11 % 3 = 2, so takes 6 to 8 yield 8; with two takes from 19 its low bit is
  // 1 and yields 20. The unsigned arithmetic keeps the offset from being negative.
  return first + static_cast<int>(takes == 2 ? (draw & 1u) : draw % static_cast<uint32_t>(takes));
}

// Any position other than kCorrect counts as reverse, the same test that selects the card
// pictures, so sound and picture agree.
const char* CardSuffix() { return ThePlayer.cardPosition == kCorrect ? "A" : "B"; }
}  // namespace

// Loads the stage's enemies, its ghosts and its extras from one folder, and the laser from
// another. Outside stages 1 to 6 it does nothing and leaves the slots as they were.
void LoadEnemyTextures() {
  // Copied once, so that the range check and the table index work on the same value.
  const int stage = StageNumber;
  if (!IsPlayStage(stage)) return;
  const PictureSource source = Source("enemy/stage", stage);
  LoadPictureRows(source, kEnemyRows[stage - 1]);
  LoadPictureRows(source, kGhostRows);
  LoadPictureRows(source, kEnemyExtraRows[stage - 1]);
  // Stage 6 uses the laser as well, but gets it in LoadBossAssets from the folder of the first
  // boss.
  if (stage == 2 || stage == 5) LoadPictureRows(Source("gadget/stg"), kGeneralLaserRows);
}

void LoadBackgroundTextures() {
  const int stage = StageNumber;
  if (!IsPlayStage(stage)) return;
  LoadPictureRows(Source("stage/stage", stage), kBackgroundRows[stage - 1]);
}

// Loads the bullets common to all stages, then the two that depend on the stage. All come from one
// folder, so the stage only selects names.
void LoadBulletTextures() {
  const int stage = StageNumber;
  if (!IsPlayStage(stage)) return;
  const PictureSource source = Source("bullet");
  LoadPictureRows(source, kBulletCommonRows);
  // These are plain names without a picture number, so they go straight to LoadTexture and need no
  // row table.
  LoadTexture(source, kStageBullets[stage - 1].c, &BulletTextureC);
  LoadTexture(source, kStageBullets[stage - 1].d, &BulletTextureD);
}

// Loads the pictures in three steps and then the sounds, all for the heroine and card position in
// the player record. Both must be set before the call. The stage is not checked here, as the
// pictures do not depend on it.
void LoadHeroineAssets() {
  const HeroineSet* set = CurrentHeroine();
  if (set == nullptr) return;
  const PictureSource source = Source("character", ThePlayer.heroine);
  LoadPictureRows(source, set->own);
  LoadPictureRows(source, ThePlayer.cardPosition == kCorrect ? set->correct : set->reverse);
  LoadPictureRows(source, set->after);
  // The sounds have their own function with its own heroine check, so they can also be loaded
  // without the pictures.
  LoadHeroineSounds();
}

// Fills the heroine's voice slots first and the battle effects second. File names depend on the
// heroine, the stage and the card position, and two voice slots get a random take, so the same
// slot can hold another recording after the next load.
void LoadHeroineSounds() {
  const HeroineSet* set = CurrentHeroine();
  if (set == nullptr) return;
  const int stage = StageNumber;
  const int heroine = ThePlayer.heroine;
  char folder[48];
  char name[64];
  std::snprintf(folder, sizeof folder, "sound/VOICE/%s", set->owner);

  // Two parallel arrays: the image and the size of a voice share one index and must be changed
  // together.
  uint8_t** images = TheSoundManager.heroineVoiceImages;
  uint32_t* sizes = TheSoundManager.heroineVoiceSizes;
  for (int slot = 0; slot < SoundManager::kHeroineVoices; ++slot) {
    // The greeting of the stage and the one after it exist for play stages only.
    int number = slot + 9;
    // Stages 1 to 6 give files 0 to 5. Since 0 is a real file number, -1 marks a slot without a
    // file.
    if (slot == 0) number = IsPlayStage(stage) ? stage - 1 : -1;
    // Slot 1 draws from files 6 to 8 and slot 2 from 9 to 11. The default of slot + 9 continues
    // from there: slot 3 is file 12.
    if (slot == 1) number = RandomTake(6, 3);
    if (slot == 2) number = RandomTake(9, 3);
    // Stage 2 gives file 55 and stage 6 file 59. The stages draw on consecutive numbers that
    // follow slot 45, which is file 54. Stage 1 has no such voice.
    if (slot == 46) number = stage >= 2 && stage <= kStages ? stage + 53 : -1;
    // The slot is dropped, not just passed over, so that it does not keep a voice from an earlier
    // load.
    if (number < 0) {
      DropSoundImage(images[slot], sizes[slot]);
      continue;
    }
    // These three slots, files 15 to 17, are recorded once per card position: slot 6 of Lapis is
    // "lapis_15A.ogg" in the correct position and "lapis_15B.ogg" otherwise.
    if (slot >= 6 && slot <= 8) {
      std::snprintf(name, sizeof name, "%s_%d%s.ogg", set->owner, number, CardSuffix());
    } else {
      std::snprintf(name, sizeof name, "%s_%d.ogg", set->owner, number);
    }
    LoadSoundImage(folder, name, images[slot], sizes[slot]);
  }

  for (int i = 0; i < SoundManager::kBattleEffects; ++i) {
    // The effect's index is always the first number of the name; what follows depends on its
    // range. Effects 1, 2 and 5 add the heroine: effect 5 for heroine 2 is "Battle5_2.ogg".
    if (i == 1 || i == 2 || i == 5) {
      std::snprintf(name, sizeof name, "Battle%d_%d.ogg", i, heroine);
    } else if (i == 9 || i == 10) {
      // Effects 9 and 10 depend on the card as well: effect 9 for heroine 2 in the correct
      // position is "Battle9_2A.ogg".
      std::snprintf(name, sizeof name, "Battle%d_%d%s.ogg", i, heroine, CardSuffix());
    } else if (i >= 22 && i <= 30) {
      // Effects 22 to 30 belong to the stage, not to the heroine: effect 22 on stage 4 is
      // "Battle22_4.ogg". They are loaded here all the same, so a change of stage needs this
      // function again.
      std::snprintf(name, sizeof name, "Battle%d_%d.ogg", i, stage);
    } else {
      std::snprintf(name, sizeof name, "Battle%d.ogg", i);
    }
    // References into the sound manager, so that the load writes its entries directly and the
    // hand-over below sees the new pointer and size.
    uint8_t*& image = TheSoundManager.battleEffectImages[i];
    uint32_t& size = TheSoundManager.battleEffectSizes[i];
    LoadSoundImage(kEffectFolder, name, image, size);
    // Must follow the load, which sets both values; before it, the channel would be given the
    // image of the previous load.
    HandToEffectChannel(i, image, size);
  }
}

// Loads the pictures of the stage's boss, on stage 6 also those of the stage-1 boss, and then the
// voices. Does nothing outside stages 1 to 6.
void LoadBossAssets() {
  const int stage = StageNumber;
  if (!IsPlayStage(stage)) return;
  LoadPictureRows(Source("boss", stage), kBossRows[stage - 1]);
  // The stage-6 mid-boss is the stage-1 boss, with her pictures and the laser from her folder.
  if (stage == 6) {
    // The rows name no folder, so the stage-1 table can be used unchanged with the first boss's
    // folder. The stage-6 rows leave her slots free, and both bosses stay loaded together.
    const PictureSource first = Source("boss", 1);
    LoadPictureRows(first, kGeneralLaserRows);
    LoadPictureRows(first, kBossStage1);
  }
  // The voices follow the stage number alone, so stage 6 takes them all from "boss6", including
  // those for the mid-boss.
  LoadBossVoices();
}

// Gives each voice slot a file number and loads it, or drops the slot when the stage has no such
// voice. The numbers run on without a gap although some slots choose among several files.
void LoadBossVoices() {
  const int stage = StageNumber;
  if (!IsPlayStage(stage)) return;
  char folder[32];
  char name[32];
  std::snprintf(folder, sizeof folder, "sound/VOICE/boss%d", stage);
  for (int slot = 0; slot < SoundManager::kBossVoices; ++slot) {
    uint8_t*& image = TheSoundManager.bossVoiceImages[slot];
    uint32_t& size = TheSoundManager.bossVoiceSizes[slot];
    // Stages 1 to 3 lack all six of these voices and stage 5 lacks only 18 and 22; stages 4 and 6
    // have every slot. The numbers of the other slots do not move up: on stage 1 slot 10 is still
    // file 15.
    const bool lateSlot = slot == 7 || slot == 8 || slot == 9 || slot == 13 || slot == 18 || slot == 22;
    if ((stage <= 3 && lateSlot) || (stage == 5 && (slot == 18 || slot == 22))) {
      DropSoundImage(image, size);
      continue;
    }
    int number = slot + 6;
    // Slot 0 is chosen by the opponent: heroines 1 to 3 give files 0 to 2.
    if (slot == 0) number = ThePlayer.heroine - 1;
    // Three pairs of takes: slot 1 draws from files 3 and 4, slot 2 from 5 and 6, slot 3 from 7
    // and 8.
    if (slot >= 1 && slot <= 3) number = RandomTake(3 + 2 * (slot - 1), 2);
    // One file each again, from slot 4 with file 9 to slot 13 with file 18.
    if (slot >= 4 && slot <= 13) number = slot + 5;
    // Slot 14 draws from files 19 and 20. That is why the later slots use slot + 6, which makes
    // slot 15 file 21.
    if (slot == 14) number = RandomTake(19, 2);
    std::snprintf(name, sizeof name, "boss%d_%d.ogg", stage, number);
    LoadSoundImage(folder, name, image, size);
  }
}

// Loads everything the shooting part needs for the current stage, heroine and card, so these must
// be set first. It covers sound too, since the heroine and boss steps load their voices and
// effects. Each step checks its own numbers: with a stage outside 1 to 6 the heroine and the
// common pictures still load.
void LoadStgTextures() {
  const int stage = StageNumber;
  LoadEnemyTextures();
  LoadBackgroundTextures();
  LoadBulletTextures();
  LoadHeroineAssets();
  LoadBossAssets();

  const PictureSource gadget = Source("gadget/stg");
  LoadPictureRows(gadget, kGadgetRows);
  // Checked again here because the steps above return quietly on a bad stage and do not stop this
  // function.
  if (IsPlayStage(stage)) LoadPictureRows(gadget, kLifeBarRows[stage - 1]);
  LoadPictureRows(gadget, kPauseRows);
  const int heroine = ThePlayer.heroine;
  // The same range as in CurrentHeroine, needed because the table of backgrounds is also indexed
  // with heroine - 1.
  if (heroine >= kVeskara && heroine <= kThorez) {
    LoadTextureSeries(gadget, kBonusBackgrounds[heroine - 1], BonusBackgroundTextures.slot, 2);
  }
  LoadPictureRows(gadget, kBonusRows);

  const PictureSource other = Source("other");
  LoadPictureRows(other, kContinueDigitRows);
  // The stage itself is the number in the name: stage 3 loads the title ending in "STAGE3.dds".
  // All stages share one slot, so it holds the title of the stage loaded last.
  if (IsPlayStage(stage)) LoadNumberedTexture(other, "%d_OTHER_STAGE_TITLE_STAGE%d.dds", stage, &StageTitleLogoTexture);
}
