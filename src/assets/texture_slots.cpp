// Definitions of the texture slots and the release of whole sets.
#include "assets/texture_slots.h"

#include "platform/gfx.h"

// The slot comes in by reference, so the global itself is nulled and later draws see it as empty.
// Only this one variable is cleared: a copy of the pointer kept elsewhere would still point at the
// released texture.
void ReleaseTexture(platform::gfx::Texture*& slot) {
  // This check lets a set be released twice, or when only partly filled, which the set functions
  // below rely on.
  if (slot == nullptr) return;
  slot->Release();
  slot = nullptr;
}

// Both the series and the groups store their slots in one flat array, so both templates in the
// header end up here; a TextureGroups<4, 3> passes a count of 12. Null entries in the middle do
// not stop the walk, and a count of 0 does nothing.
void ReleaseTextures(platform::gfx::Texture** first, int count) {
  for (int i = 0; i < count; ++i) ReleaseTexture(first[i]);
}

// Front end ("other", "stand", "gadget/adv"), LoadMenuAssets
TextureArray<2> CircleLogoTextures;
// The array types need no initialiser here, since their slot member has one that sets each entry
// to null.
TextureArray<2> TitleBackgroundTextures;
TextureArray<2> TitleLogoTextures;
TextureSlot TitleEffectTexture = nullptr;
TextureSlot PressStartTexture = nullptr;
// 30 slots with the two looks of an entry side by side: Tile(1, 1) is slot 0 and Tile(15, 2) is
// slot 29.
TextureGroups<15, 2> TitleMenuTextures;
TextureSlot CircleLightTexture = nullptr;
TextureSlot RankingCursorTexture = nullptr;
TextureArray<2> GeneralBackgroundTextures;
TextureArray<2> CharaSelectBackgroundTextures;
TextureSlot CharaSelectRibbonTexture = nullptr;
TextureGroups<3, 2> CharaSelectTextures;
// The outer index counts from 0 but Tile counts from 1: heroine 2, position 1, look 2 is
// [1].Tile(1, 2), which is slot 1 of the second element.
TextureGroups<2, 2> CharaSelectArsMagnaTextures[3];
TextureArray<3> ReplayIconTextures;
TextureArray<11> ArcanaNumberTextures;
TextureArray<2> ArcanaBackgroundTextures;
TextureArray<4> ArcanaIconTextures;
TextureArray<2> ArcanaGaugeTextures;
TextureSlot ArcanaCursorTexture = nullptr;
TextureSlot ArcanaNewTexture = nullptr;
// Filled apart from the menu table and released by its own function, so leaving the gallery can
// drop the cards and keep the other front end pictures. Card number 56 sits at index 55.
TextureArray<kArcanaCardSlots> ArcanaCardTextures;
TextureArray<3> ShotIconTextures;
TextureArray<3> CrossIconTextures;
TextureGroups<4, 2> DifficultyTextures;
TextureArray<2> ConfigBackgroundTextures;
// Digit 7 in look 2 is Tile(8, 2), slot 15. The shooting part uses these digits too, so both the
// front end and the stage release clear them.
TextureGroups<10, 2> ConfigDigitTextures;
// The group count comes from the last enumerator, kConfigSlow = 21, which makes 42 slots. A label
// added after it without moving kConfigLabels would get null from Tile.
TextureGroups<kConfigLabels, 2> ConfigLabelTextures;
// Six poses per cast id: Tile(3, 2) is slot (3 - 1) * 6 + 2 - 1 = 13.
TextureGroups<7, 6> StandTextures;
TextureArray<4> PopupWindowTextures;

// Stage title ("other"), LoadStageTitleTextures
TextureSlot StageTitleCorrectTexture = nullptr;
// The four title pictures are single slots, not a series, and the loader reaches them through the
// address list kStageTitleSlots.
TextureSlot StageTitleReverseTexture = nullptr;
TextureSlot StageTitleNameTexture = nullptr;
TextureSlot StageTitleTowerTexture = nullptr;
TextureArray<2> StageTitleBackgroundTextures;

// Shooting part: the stage's enemies ("enemy/stage%d")
TextureArray<8> StageEnemyTexturesA;
// A stage may fill only the front of these arrays. Releasing the whole array also clears the tail,
// which a smaller set loaded next would not overwrite.
TextureArray<8> StageEnemyTexturesB;
TextureArray<14> StageEnemyTexturesC;
TextureArray<9> StageEnemyTexturesD;
TextureArray<3> GhostTextures;
TextureArray<9> SpecialEnemyTextures;
TextureArray<12> EvilEyeAttackTextures;
TextureSlot GeneralLaserTexture = nullptr;

// Shooting part: background layers ("stage/stage%d"), Tile(tile-table value, column + 1)
TextureGroups<4, 3> FarBackgroundTextures;
// Table value 5 in column 2 is Tile(5, 3), slot 14. A table value of 0 lies outside the groups and
// gives null.
TextureGroups<13, 3> MiddleBackgroundTextures;
TextureGroups<5, 3> NearBackgroundTextures;

// Shooting part: enemy bullets ("bullet")
TextureSlot BulletTypeATexture = nullptr;
TextureArray<7> BulletTypeBTextures;
TextureSlot BulletTextureC = nullptr;
TextureSlot BulletTextureD = nullptr;

// Shooting part: the heroine ("character%d"), by heroine and card position
TextureArray<9> HeroineBodyTextures;
TextureArray<10> HeroineCrossTextures;
TextureArray<2> HeroineDownTextures;
TextureArray<4> HeroineCrossEffectTextures;
TextureSlot HeroineTurnTexture = nullptr;
TextureSlot HeroineShotTexture = nullptr;
TextureSlot HeroineSubShotTexture = nullptr;
// An array of one, so it is read with index 0 and released through ReleaseTextureArray, unlike the
// single slots around it.
TextureArray<1> SubShotCircleTextures;
TextureSlot TargetLockTexture = nullptr;
TextureArray<4> ArsMagnaCutInTextures;
TextureSlot ArsMagnaTexture = nullptr;
TextureArray<17> ArsMagnaEffectTextures;
TextureArray<6> ArsMagnaTexturesB;
TextureSlot ArsMagnaTextureC = nullptr;
TextureArray<1> ArsMagnaTexturesD;
TextureArray<11> ArsMagnaTexturesE;

// Shooting part: the stage's boss ("boss%d")
TextureArray<10> BossBodyTextures;
TextureArray<18> BossPoseTextures;
TextureArray<6> BossPoseTexturesB;
TextureArray<3> BossPoseTexturesC;
TextureArray<10> BossBulletTextures;
TextureArray<12> BossPropTexturesA;
TextureArray<12> BossPropTexturesB;
// Tile(kCutInSixthBoss, 2) is slot (3 - 1) * 4 + 2 - 1 = 9.
TextureGroups<4, 4> BossCutInTextures;
TextureSlot BossLaserTexture = nullptr;
TextureArray<5> WarpTextures;
TextureSlot WarpFieldTexture = nullptr;
TextureSlot MissileTargetTexture = nullptr;
TextureArray<8> MissileExplosionTextures;
TextureArray<3> SixthBossNormalTextures;
TextureArray<3> SixthBossChargeTextures;
TextureArray<3> SixthBossWaitTextures;
TextureArray<3> FinalBossNormalTextures;
TextureArray<3> FinalBossChargeTextures;
// One entry longer than SixthBossWaitTextures, so index 3 is valid here and gives null there.
TextureArray<4> FinalBossWaitTextures;
TextureArray<11> FinalBossChangeTextures;
TextureArray<6> FinalBossLanceTextures;
TextureArray<6> FinalBossBlackHoleTextures;
// A loop over the animation must stop at index 8, because kCapacity also counts the overlay in the
// last entry.
TextureArray<10> BlackHoleEffectTextures;
TextureArray<2> LanceEffectTextures;
TextureSlot FeatherEffectTexture = nullptr;

// Shooting part: every stage ("gadget/stg", "other")
TextureArray<8> SmallExplosionTextures;
TextureSlot ShotCircleTexture = nullptr;
TextureSlot SummonCircleTexture = nullptr;
TextureArray<8> ChargeAuraTextures;
TextureSlot ChargeLetterTexture = nullptr;
TextureSlot CounterLetterTexture = nullptr;
// Digits are indexed directly here, without the + 1 that ConfigDigitTextures needs.
TextureArray<10> BeatDigitTextures;
TextureSlot BeatLetterTexture = nullptr;
TextureArray<7> EnemyHitTextures;
TextureArray<7> PlayerHeartTextures;
TextureSlot BulletTraceTexture = nullptr;
TextureSlot GeneralAuraTexture = nullptr;
TextureSlot AttackIconTexture = nullptr;
TextureSlot GeneralFireTexture = nullptr;
TextureArray<3> AfterBossEffectTextures;
TextureSlot SlashObjectTexture = nullptr;
TextureSlot CrossGlareTexture = nullptr;
// Not to be confused with the front end's ArcanaGaugeTextures: this single slot belongs to the
// stage set and is released with it.
TextureSlot ArcanaGaugeTexture = nullptr;
TextureSlot LifeGaugeTexture = nullptr;
TextureSlot LrGaugeTexture = nullptr;
TextureSlot DaGaugeTexture = nullptr;
TextureArray<4> PointItemTextures;
TextureSlot ManaOneTexture = nullptr;
TextureSlot ManaTenTexture = nullptr;
TextureSlot ArcanaPieceTexture = nullptr;
TextureSlot ArcanaItemTexture = nullptr;
TextureArray<10> PointDigitTextures;
TextureSlot HighScoreIconTexture = nullptr;
TextureSlot NowScoreIconTexture = nullptr;
TextureSlot BossLifeFrameTexture = nullptr;
TextureSlot BossLifeGaugeTexture = nullptr;
TextureSlot BossLifeFrameLongTexture = nullptr;
TextureSlot BossLifeGaugeLongTexture = nullptr;
TextureSlot DebrisTexture = nullptr;
// Indexing counts from 0, so the two looks sit at 0 and 1, and index 2 gives null.
TextureArray<2> PauseRetryTextures;
TextureArray<2> PauseEndTextures;
TextureArray<2> PauseContinueTextures;
TextureArray<2> PauseQuitTextures;
TextureArray<2> PauseReturnTextures;
TextureArray<2> PauseReplayTextures;
TextureSlot GameOverTexture = nullptr;
TextureArray<2> BonusBackgroundTextures;
TextureSlot BonusArsMagnaTexture = nullptr;
TextureSlot BonusCounterTexture = nullptr;
TextureSlot BonusBeatTexture = nullptr;
TextureSlot BonusTimeTexture = nullptr;
TextureSlot BonusTotalTexture = nullptr;
TextureSlot BonusBossTexture = nullptr;
TextureSlot BonusLifeTexture = nullptr;
TextureSlot BonusTerminatorTexture = nullptr;
TextureSlot BonusBeatRateTexture = nullptr;
TextureArray<10> BonusDigitTextures;
// Separate from the front end's RankingCursorTexture, so releasing one set leaves the other's
// cursor loaded.
TextureSlot StgRankingCursorTexture = nullptr;
TextureArray<2> ResultBackgroundTextures;
// Belongs to the stage set in spite of its name: ReleaseStageTextureSlots drops it and
// ReleaseStageTitleTextureSlots does not touch it.
TextureSlot StageTitleLogoTexture = nullptr;

// Undoes the picture half of LoadMenuAssets; the effect sounds and the gallery cards are not
// touched. The list is kept by hand, so a slot added to the menu tables must be added here too, or
// its texture stays loaded.
void ReleaseFrontEndTextureSlots() {
  ReleaseTextureArray(CircleLogoTextures);
  ReleaseTextureArray(TitleBackgroundTextures);
  ReleaseTextureArray(TitleLogoTextures);
  ReleaseTexture(TitleEffectTexture);
  ReleaseTexture(PressStartTexture);
  ReleaseTextureGroups(TitleMenuTextures);
  ReleaseTexture(CircleLightTexture);
  ReleaseTexture(RankingCursorTexture);
  ReleaseTextureArray(GeneralBackgroundTextures);
  ReleaseTextureArray(CharaSelectBackgroundTextures);
  ReleaseTexture(CharaSelectRibbonTexture);
  ReleaseTextureGroups(CharaSelectTextures);
  // The template takes one TextureGroups at a time, so the three heroines are walked; by
  // reference, because a copy would leave the real slots pointing at released textures.
  for (auto& entry : CharaSelectArsMagnaTextures) ReleaseTextureGroups(entry);
  ReleaseTextureArray(ReplayIconTextures);
  ReleaseTextureArray(ArcanaNumberTextures);
  ReleaseTextureArray(ArcanaBackgroundTextures);
  ReleaseTextureArray(ArcanaIconTextures);
  ReleaseTextureArray(ArcanaGaugeTextures);
  ReleaseTexture(ArcanaCursorTexture);
  ReleaseTexture(ArcanaNewTexture);
  ReleaseTextureArray(ShotIconTextures);
  ReleaseTextureArray(CrossIconTextures);
  ReleaseTextureGroups(DifficultyTextures);
  ReleaseTextureArray(ConfigBackgroundTextures);
  // These digits are cleared by the stage release as well; whichever runs second finds nulls and
  // does nothing.
  ReleaseTextureGroups(ConfigDigitTextures);
  ReleaseTextureGroups(ConfigLabelTextures);
  ReleaseTextureGroups(StandTextures);
  ReleaseTextureArray(PopupWindowTextures);
}

// Covers the four slots that LoadStageTitleTextures reaches through its address list, and the two
// background pieces.
void ReleaseStageTitleTextureSlots() {
  ReleaseTexture(StageTitleCorrectTexture);
  ReleaseTexture(StageTitleReverseTexture);
  ReleaseTexture(StageTitleNameTexture);
  ReleaseTexture(StageTitleTowerTexture);
  ReleaseTextureArray(StageTitleBackgroundTextures);
}

void ReleaseArcanaCardTextureSlots() { ReleaseTextureArray(ArcanaCardTextures); }

// Kept apart from the stage release, so the heroine's pictures can stay loaded while the stage's
// are dropped, or the reverse.
void ReleaseHeroineTextureSlots() {
  ReleaseTextureArray(HeroineBodyTextures);
  ReleaseTextureArray(HeroineCrossTextures);
  ReleaseTextureArray(HeroineDownTextures);
  ReleaseTextureArray(HeroineCrossEffectTextures);
  ReleaseTexture(HeroineTurnTexture);
  ReleaseTexture(HeroineShotTexture);
  ReleaseTexture(HeroineSubShotTexture);
  ReleaseTextureArray(SubShotCircleTextures);
  ReleaseTexture(TargetLockTexture);
  ReleaseTextureArray(ArsMagnaCutInTextures);
  ReleaseTexture(ArsMagnaTexture);
  ReleaseTextureArray(ArsMagnaEffectTextures);
  ReleaseTextureArray(ArsMagnaTexturesB);
  ReleaseTexture(ArsMagnaTextureC);
  ReleaseTextureArray(ArsMagnaTexturesD);
  ReleaseTextureArray(ArsMagnaTexturesE);
}

// Goes through the slots of all stages without asking which one was loaded: those the current
// stage never filled, such as the warp pictures outside stage 3, are null and are skipped. A new
// shooting slot that is not the heroine's has to be added to this list.
void ReleaseStageTextureSlots() {
  ReleaseTextureArray(StageEnemyTexturesA);
  ReleaseTextureArray(StageEnemyTexturesB);
  ReleaseTextureArray(StageEnemyTexturesC);
  ReleaseTextureArray(StageEnemyTexturesD);
  ReleaseTextureArray(GhostTextures);
  ReleaseTextureArray(SpecialEnemyTextures);
  ReleaseTextureArray(EvilEyeAttackTextures);
  ReleaseTexture(GeneralLaserTexture);
  // The three layers hold 12, 39 and 15 slots, and the template works out each count from the
  // type.
  ReleaseTextureGroups(FarBackgroundTextures);
  ReleaseTextureGroups(MiddleBackgroundTextures);
  ReleaseTextureGroups(NearBackgroundTextures);
  ReleaseTexture(BulletTypeATexture);
  ReleaseTextureArray(BulletTypeBTextures);
  ReleaseTexture(BulletTextureC);
  ReleaseTexture(BulletTextureD);
  ReleaseTextureArray(BossBodyTextures);
  ReleaseTextureArray(BossPoseTextures);
  ReleaseTextureArray(BossPoseTexturesB);
  ReleaseTextureArray(BossPoseTexturesC);
  ReleaseTextureArray(BossBulletTextures);
  ReleaseTextureArray(BossPropTexturesA);
  ReleaseTextureArray(BossPropTexturesB);
  ReleaseTextureGroups(BossCutInTextures);
  ReleaseTexture(BossLaserTexture);
  ReleaseTextureArray(WarpTextures);
  ReleaseTexture(WarpFieldTexture);
  ReleaseTexture(MissileTargetTexture);
  ReleaseTextureArray(MissileExplosionTextures);
  ReleaseTextureArray(SixthBossNormalTextures);
  ReleaseTextureArray(SixthBossChargeTextures);
  ReleaseTextureArray(SixthBossWaitTextures);
  ReleaseTextureArray(FinalBossNormalTextures);
  ReleaseTextureArray(FinalBossChargeTextures);
  ReleaseTextureArray(FinalBossWaitTextures);
  ReleaseTextureArray(FinalBossChangeTextures);
  ReleaseTextureArray(FinalBossLanceTextures);
  ReleaseTextureArray(FinalBossBlackHoleTextures);
  ReleaseTextureArray(BlackHoleEffectTextures);
  ReleaseTextureArray(LanceEffectTextures);
  ReleaseTexture(FeatherEffectTexture);
  ReleaseTextureArray(SmallExplosionTextures);
  ReleaseTexture(ShotCircleTexture);
  ReleaseTexture(SummonCircleTexture);
  ReleaseTextureArray(ChargeAuraTextures);
  ReleaseTexture(ChargeLetterTexture);
  ReleaseTexture(CounterLetterTexture);
  ReleaseTextureArray(BeatDigitTextures);
  ReleaseTexture(BeatLetterTexture);
  ReleaseTextureArray(EnemyHitTextures);
  ReleaseTextureArray(PlayerHeartTextures);
  ReleaseTexture(BulletTraceTexture);
  ReleaseTexture(GeneralAuraTexture);
  ReleaseTexture(AttackIconTexture);
  ReleaseTexture(GeneralFireTexture);
  ReleaseTextureArray(AfterBossEffectTextures);
  ReleaseTexture(SlashObjectTexture);
  ReleaseTexture(CrossGlareTexture);
  ReleaseTexture(ArcanaGaugeTexture);
  ReleaseTexture(LifeGaugeTexture);
  ReleaseTexture(LrGaugeTexture);
  ReleaseTexture(DaGaugeTexture);
  ReleaseTextureArray(PointItemTextures);
  ReleaseTexture(ManaOneTexture);
  ReleaseTexture(ManaTenTexture);
  ReleaseTexture(ArcanaPieceTexture);
  ReleaseTexture(ArcanaItemTexture);
  ReleaseTextureArray(PointDigitTextures);
  ReleaseTexture(HighScoreIconTexture);
  ReleaseTexture(NowScoreIconTexture);
  ReleaseTexture(BossLifeFrameTexture);
  ReleaseTexture(BossLifeGaugeTexture);
  ReleaseTexture(BossLifeFrameLongTexture);
  ReleaseTexture(BossLifeGaugeLongTexture);
  ReleaseTexture(DebrisTexture);
  ReleaseTextureArray(PauseRetryTextures);
  ReleaseTextureArray(PauseEndTextures);
  ReleaseTextureArray(PauseContinueTextures);
  ReleaseTextureArray(PauseQuitTextures);
  ReleaseTextureArray(PauseReturnTextures);
  ReleaseTextureArray(PauseReplayTextures);
  ReleaseTexture(GameOverTexture);
  ReleaseTextureArray(BonusBackgroundTextures);
  ReleaseTexture(BonusArsMagnaTexture);
  ReleaseTexture(BonusCounterTexture);
  ReleaseTexture(BonusBeatTexture);
  ReleaseTexture(BonusTimeTexture);
  ReleaseTexture(BonusTotalTexture);
  ReleaseTexture(BonusBossTexture);
  ReleaseTexture(BonusLifeTexture);
  ReleaseTexture(BonusTerminatorTexture);
  ReleaseTexture(BonusBeatRateTexture);
  ReleaseTextureArray(BonusDigitTextures);
  ReleaseTexture(StgRankingCursorTexture);
  ReleaseTextureArray(ResultBackgroundTextures);
  ReleaseTexture(StageTitleLogoTexture);
  // The one slot set here that the front end also loads. After this call the configuration screen
  // has no digits until they are loaded again.
  ReleaseTextureGroups(ConfigDigitTextures);
}
