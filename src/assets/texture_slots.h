// The texture slots: one global per picture or picture series that the asset
// sets fill (texture_sets.h, asset_sets.h) and the draws read. A slot is null
// while nothing is loaded in it; a draw with a null slot draws the plain colour.
//
// Series live in fixed arrays sized for the largest set any stage or heroine
// loads into them, so loading allocates no slot storage and reading past what a
// set filled gives null, never memory that is not a slot. Two-level series
// (groups of tiles) are one flat array addressed by 1-based group and tile, as
// the tile tables and the file names count them.
#pragma once

namespace platform::gfx {
class Texture;
}

template <int N>
struct TextureArray {
  static constexpr int kCapacity = N;
  platform::gfx::Texture* slot[N] = {};
  // Entry `i` (0-based); null outside the array.
  platform::gfx::Texture* operator[](int i) const { return i >= 0 && i < N ? slot[i] : nullptr; }
};

template <int Groups, int Tiles>
struct TextureGroups {
  static constexpr int kGroups = Groups;
  static constexpr int kTiles = Tiles;
  platform::gfx::Texture* slot[Groups * Tiles] = {};
  // Tile `tile` of group `group`, both 1-based; null outside the array.
  platform::gfx::Texture* Tile(int group, int tile) const {
    return group >= 1 && group <= Groups && tile >= 1 && tile <= Tiles ? slot[(group - 1) * Tiles + tile - 1]
                                                                       : nullptr;
  }
};

// Releases the texture in `slot` and nulls it; nothing for a null slot.
void ReleaseTexture(platform::gfx::Texture*& slot);
// The same for `count` consecutive slots.
void ReleaseTextures(platform::gfx::Texture** first, int count);
template <int N>
void ReleaseTextureArray(TextureArray<N>& array) {
  ReleaseTextures(array.slot, N);
}
template <int G, int T>
void ReleaseTextureGroups(TextureGroups<G, T>& groups) {
  ReleaseTextures(groups.slot, G * T);
}

using TextureSlot = platform::gfx::Texture*;

// ---- Front end ("other", "stand", "gadget/adv"), LoadMenuAssets ----

// The labels of the configuration screen, each in two looks (1 lit, 2 normal):
// ConfigLabelTextures.Tile(label, look).
enum ConfigLabel {
  kConfigPercent = 1,
  kConfigArsMagna,
  kConfigBgm,
  kConfigButton,
  kConfigCross,
  kConfigKeyConfig,
  kConfigLShot,
  kConfigLTurn,
  kConfigRShot,
  kConfigRTurn,
  kConfigSe,
  kConfigShot,
  kConfigSound,
  kConfigTurn,
  kConfigTypeA,
  kConfigTypeB,
  kConfigTypeC,
  kConfigPause,
  kConfigEnd,
  kConfigVoice,
  kConfigSlow,
};
constexpr int kConfigLabels = kConfigSlow;

extern TextureArray<2> CircleLogoTextures;          // logo splash, left and right part
extern TextureArray<2> TitleBackgroundTextures;     // two pieces: 512 and 128 px wide
extern TextureArray<2> TitleLogoTextures;
extern TextureSlot TitleEffectTexture;
extern TextureSlot PressStartTexture;
extern TextureGroups<15, 2> TitleMenuTextures;      // entry 1..15, look 1 normal / 2 selected
extern TextureSlot CircleLightTexture;
extern TextureSlot RankingCursorTexture;
extern TextureArray<2> GeneralBackgroundTextures;   // loading screen, left and right part
extern TextureArray<2> CharaSelectBackgroundTextures;
extern TextureSlot CharaSelectRibbonTexture;
extern TextureGroups<3, 2> CharaSelectTextures;     // heroine 1..3, look 1 lit / 2 normal
// Per heroine (index heroine - 1): Tile(position 1 Correct / 2 Reverse, look 1 lit / 2 dim).
extern TextureGroups<2, 2> CharaSelectArsMagnaTextures[3];
extern TextureArray<3> ReplayIconTextures;          // one per heroine
extern TextureArray<11> ArcanaNumberTextures;
extern TextureArray<2> ArcanaBackgroundTextures;
extern TextureArray<4> ArcanaIconTextures;
extern TextureArray<2> ArcanaGaugeTextures;
extern TextureSlot ArcanaCursorTexture;
extern TextureSlot ArcanaNewTexture;
// The card pictures of the gallery, one a Minor Arcana card by its index 0..55
// ("arcana", "32_MARCANA_TEXTURE_NUM%d.dds" with the card number 1..56): filled
// by the card loader with the completed cards, released on leaving the gallery.
constexpr int kArcanaCardSlots = 56;
extern TextureArray<kArcanaCardSlots> ArcanaCardTextures;
extern TextureArray<3> ShotIconTextures;            // per heroine
extern TextureArray<3> CrossIconTextures;           // per heroine
extern TextureGroups<4, 2> DifficultyTextures;      // row 1..4, look 1 under the cursor / 2 otherwise
extern TextureArray<2> ConfigBackgroundTextures;
extern TextureGroups<10, 2> ConfigDigitTextures;    // digit d at Tile(d + 1, look); also the continue counter
extern TextureGroups<kConfigLabels, 2> ConfigLabelTextures;
extern TextureGroups<7, 6> StandTextures;           // cast id 1..7, pose 1..6; always the 32-bit pictures
extern TextureArray<4> PopupWindowTextures;         // text window style 0..3

// ---- Stage title ("other"), LoadStageTitleTextures ----

extern TextureSlot StageTitleCorrectTexture;
extern TextureSlot StageTitleReverseTexture;
extern TextureSlot StageTitleNameTexture;
extern TextureSlot StageTitleTowerTexture;
extern TextureArray<2> StageTitleBackgroundTextures;

// ---- Shooting part: the stage's enemies ("enemy/stage%d") ----

extern TextureArray<8> StageEnemyTexturesA;
extern TextureArray<8> StageEnemyTexturesB;
extern TextureArray<14> StageEnemyTexturesC;
extern TextureArray<9> StageEnemyTexturesD;
extern TextureArray<3> GhostTextures;
extern TextureArray<9> SpecialEnemyTextures;        // stage 4 obstacles, stage 5 gimmicks, stage 6 knight
extern TextureArray<12> EvilEyeAttackTextures;      // stage 2
extern TextureSlot GeneralLaserTexture;             // stages 2, 5 and 6

// ---- Shooting part: background layers ("stage/stage%d"), Tile(tile-table value, column + 1) ----

extern TextureGroups<4, 3> FarBackgroundTextures;
extern TextureGroups<13, 3> MiddleBackgroundTextures;
extern TextureGroups<5, 3> NearBackgroundTextures;

// ---- Shooting part: enemy bullets ("bullet") ----

extern TextureSlot BulletTypeATexture;
extern TextureArray<7> BulletTypeBTextures;
extern TextureSlot BulletTextureC;
extern TextureSlot BulletTextureD;

// ---- Shooting part: the heroine ("character%d"), by heroine and card position ----

extern TextureArray<9> HeroineBodyTextures;
extern TextureArray<10> HeroineCrossTextures;
extern TextureArray<2> HeroineDownTextures;
extern TextureArray<4> HeroineCrossEffectTextures;
extern TextureSlot HeroineTurnTexture;
extern TextureSlot HeroineShotTexture;
extern TextureSlot HeroineSubShotTexture;
extern TextureArray<1> SubShotCircleTextures;
extern TextureSlot TargetLockTexture;
extern TextureArray<4> ArsMagnaCutInTextures;       // quarters: top-left, top-right, bottom-left, bottom-right
extern TextureSlot ArsMagnaTexture;                 // Thorez's magic overlay tile
extern TextureArray<17> ArsMagnaEffectTextures;
extern TextureArray<6> ArsMagnaTexturesB;
extern TextureSlot ArsMagnaTextureC;
extern TextureArray<1> ArsMagnaTexturesD;
extern TextureArray<11> ArsMagnaTexturesE;

// ---- Shooting part: the stage's boss ("boss%d") ----

// The four cut-in sets of four quarters each.
enum BossCutInSet { kCutInStage = 1, kCutInTwin, kCutInSixthBoss, kCutInFinalForm };

extern TextureArray<10> BossBodyTextures;
extern TextureArray<18> BossPoseTextures;
extern TextureArray<6> BossPoseTexturesB;
extern TextureArray<3> BossPoseTexturesC;
extern TextureArray<10> BossBulletTextures;
extern TextureArray<12> BossPropTexturesA;
extern TextureArray<12> BossPropTexturesB;
extern TextureGroups<4, 4> BossCutInTextures;       // Tile(BossCutInSet, quarter 1..4)
extern TextureSlot BossLaserTexture;                // stage 2
extern TextureArray<5> WarpTextures;                // stage 3
extern TextureSlot WarpFieldTexture;                // stage 3
extern TextureSlot MissileTargetTexture;            // stage 5
extern TextureArray<8> MissileExplosionTextures;    // stage 5
extern TextureArray<3> SixthBossNormalTextures;
extern TextureArray<3> SixthBossChargeTextures;
extern TextureArray<3> SixthBossWaitTextures;
extern TextureArray<3> FinalBossNormalTextures;
extern TextureArray<3> FinalBossChargeTextures;
extern TextureArray<4> FinalBossWaitTextures;
extern TextureArray<11> FinalBossChangeTextures;
extern TextureArray<6> FinalBossLanceTextures;
extern TextureArray<6> FinalBossBlackHoleTextures;
extern TextureArray<10> BlackHoleEffectTextures;    // 0..8 the animation, 9 the overlay
extern TextureArray<2> LanceEffectTextures;
extern TextureSlot FeatherEffectTexture;

// ---- Shooting part: every stage ("gadget/stg", "other") ----

extern TextureArray<8> SmallExplosionTextures;
extern TextureSlot ShotCircleTexture;
extern TextureSlot SummonCircleTexture;
extern TextureArray<8> ChargeAuraTextures;
extern TextureSlot ChargeLetterTexture;
extern TextureSlot CounterLetterTexture;
extern TextureArray<10> BeatDigitTextures;          // digit d in entry d
extern TextureSlot BeatLetterTexture;
extern TextureArray<7> EnemyHitTextures;
extern TextureArray<7> PlayerHeartTextures;
extern TextureSlot BulletTraceTexture;
extern TextureSlot GeneralAuraTexture;
extern TextureSlot AttackIconTexture;
extern TextureSlot GeneralFireTexture;
extern TextureArray<3> AfterBossEffectTextures;
extern TextureSlot SlashObjectTexture;
extern TextureSlot CrossGlareTexture;
extern TextureSlot ArcanaGaugeTexture;
extern TextureSlot LifeGaugeTexture;
extern TextureSlot LrGaugeTexture;
extern TextureSlot DaGaugeTexture;
extern TextureArray<4> PointItemTextures;           // point item by rank 0..3
extern TextureSlot ManaOneTexture;
extern TextureSlot ManaTenTexture;
extern TextureSlot ArcanaPieceTexture;
extern TextureSlot ArcanaItemTexture;
extern TextureArray<10> PointDigitTextures;         // digit d in entry d
extern TextureSlot HighScoreIconTexture;
extern TextureSlot NowScoreIconTexture;
extern TextureSlot BossLifeFrameTexture;
extern TextureSlot BossLifeGaugeTexture;
extern TextureSlot BossLifeFrameLongTexture;        // stage 6
extern TextureSlot BossLifeGaugeLongTexture;        // stage 6
extern TextureSlot DebrisTexture;                   // stage 6
extern TextureArray<2> PauseRetryTextures;          // look 1 selected / 2 not
extern TextureArray<2> PauseEndTextures;
extern TextureArray<2> PauseContinueTextures;
extern TextureArray<2> PauseQuitTextures;
extern TextureArray<2> PauseReturnTextures;
extern TextureArray<2> PauseReplayTextures;
extern TextureSlot GameOverTexture;
extern TextureArray<2> BonusBackgroundTextures;     // the heroine's result background, left and right
extern TextureSlot BonusArsMagnaTexture;
extern TextureSlot BonusCounterTexture;
extern TextureSlot BonusBeatTexture;
extern TextureSlot BonusTimeTexture;
extern TextureSlot BonusTotalTexture;
extern TextureSlot BonusBossTexture;
extern TextureSlot BonusLifeTexture;
extern TextureSlot BonusTerminatorTexture;
extern TextureSlot BonusBeatRateTexture;
extern TextureArray<10> BonusDigitTextures;         // digit d in entry d
extern TextureSlot StgRankingCursorTexture;
extern TextureArray<2> ResultBackgroundTextures;
extern TextureSlot StageTitleLogoTexture;           // the stage-start logo of the current stage

// Release of whole sets; each skips null slots and leaves every slot null.
void ReleaseFrontEndTextureSlots();
void ReleaseStageTitleTextureSlots();
void ReleaseArcanaCardTextureSlots();
void ReleaseHeroineTextureSlots();
// The stage's enemies, backgrounds, bullets and boss, and the slots every stage shares.
void ReleaseStageTextureSlots();
