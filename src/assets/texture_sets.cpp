// The front end's load table and the stage title's pictures.
#include "assets/texture_sets.h"

#include <cstdio>

#include "assets/sound_images.h"
#include "assets/texture_loader.h"
#include "assets/texture_slots.h"
#include "app/app_state.h"
#include "save/environment_file.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"

namespace {
using namespace picture_rows;

// Each row pairs a file name pattern with the slots it fills, and its counts equal the sizes
// declared in texture_slots.h, so a change on one side needs the same change on the other.
// CharaSelectArsMagnaTextures takes three rows because the heroine number is written into the
// pattern. The configuration labels are told apart by a word instead of a number, so each has its
// own row naming its group. The spellings, DIFFCULT and CHRA included, are part of the file names.
constexpr PictureRow kMenuRows[] = {
    Series("%d_OTHER_CIRCLE_LOGO%d.dds", CircleLogoTextures, 2),
    Series("%d_OTHER_TITLE_BG%d.dds", TitleBackgroundTextures, 2),
    Series("%d_OTHER_TITLE_LOGO%d.dds", TitleLogoTextures, 2),
    One("%d_OTHER_TITLE_EFFECT.dds", TitleEffectTexture),
    One("%d_OTHER_PRESS_START.dds", PressStartTexture),
    Groups("%d_OTHER_TITLE_MENU%d_%d.dds", TitleMenuTextures, 15, 2),
    One("%d_OTHER_CIRCLE_LIGHT.dds", CircleLightTexture),
    One("%d_OTHER_RANKING_CURSOR.dds", RankingCursorTexture),
    Series("%d_OTHER_GENERAL_BG%d.dds", GeneralBackgroundTextures, 2),
    Series("%d_OTHER_CHARA_SELECT_BG%d.dds", CharaSelectBackgroundTextures, 2),
    One("%d_OTHER_CHARA_SELECT_RIBBON.dds", CharaSelectRibbonTexture),
    Groups("%d_OTHER_CHARA_SELECT_CHARA%d_%d.dds", CharaSelectTextures, 3, 2),
    Groups("%d_OTHER_CHARA_SELECT_ARSMAGNA1_%d_%d.dds", CharaSelectArsMagnaTextures[0], 2, 2),
    Groups("%d_OTHER_CHARA_SELECT_ARSMAGNA2_%d_%d.dds", CharaSelectArsMagnaTextures[1], 2, 2),
    Groups("%d_OTHER_CHARA_SELECT_ARSMAGNA3_%d_%d.dds", CharaSelectArsMagnaTextures[2], 2, 2),
    Series("%d_OTHERS_REPLAY_ICON%d.dds", ReplayIconTextures, 3),
    Series("%d_MARCANA_NUMBER%d.dds", ArcanaNumberTextures, 11),
    Series("%d_MARCANA_BG%d.dds", ArcanaBackgroundTextures, 2),
    Series("%d_MARCANA_ICON%d.dds", ArcanaIconTextures, 4),
    Series("%d_MARCANA_GAUGE%d.dds", ArcanaGaugeTextures, 2),
    One("%d_MARCANA_CURSOR.dds", ArcanaCursorTexture),
    One("%d_MARCANA_NEW.dds", ArcanaNewTexture),
    Series("%d_OTHER_CHRA_SHOT_ICON%d.dds", ShotIconTextures, 3),
    Series("%d_OTHER_CHRA_CROSS_ICON%d.dds", CrossIconTextures, 3),
    Groups("%d_OTHER_CHARA_SELECT_DIFFCULT%d_%d.dds", DifficultyTextures, 4, 2),
    Series("%d_CONFIG_BG%d.dds", ConfigBackgroundTextures, 2),
    Groups("%d_CONFIG_NUMBER%d_%d.dds", ConfigDigitTextures, 10, 2),
    SeriesInGroup("%d_CONFIG_PERCENT%d.dds", ConfigLabelTextures, kConfigPercent, 2),
    SeriesInGroup("%d_CONFIG_ARSMAGNA%d.dds", ConfigLabelTextures, kConfigArsMagna, 2),
    SeriesInGroup("%d_CONFIG_BGM%d.dds", ConfigLabelTextures, kConfigBgm, 2),
    SeriesInGroup("%d_CONFIG_BUTTON%d.dds", ConfigLabelTextures, kConfigButton, 2),
    SeriesInGroup("%d_CONFIG_CROSS%d.dds", ConfigLabelTextures, kConfigCross, 2),
    SeriesInGroup("%d_CONFIG_KEYCONFIG%d.dds", ConfigLabelTextures, kConfigKeyConfig, 2),
    SeriesInGroup("%d_CONFIG_LSHOT%d.dds", ConfigLabelTextures, kConfigLShot, 2),
    SeriesInGroup("%d_CONFIG_LTURN%d.dds", ConfigLabelTextures, kConfigLTurn, 2),
    SeriesInGroup("%d_CONFIG_RSHOT%d.dds", ConfigLabelTextures, kConfigRShot, 2),
    SeriesInGroup("%d_CONFIG_RTURN%d.dds", ConfigLabelTextures, kConfigRTurn, 2),
    SeriesInGroup("%d_CONFIG_SE%d.dds", ConfigLabelTextures, kConfigSe, 2),
    SeriesInGroup("%d_CONFIG_SHOT%d.dds", ConfigLabelTextures, kConfigShot, 2),
    SeriesInGroup("%d_CONFIG_SOUND%d.dds", ConfigLabelTextures, kConfigSound, 2),
    SeriesInGroup("%d_CONFIG_TURN%d.dds", ConfigLabelTextures, kConfigTurn, 2),
    SeriesInGroup("%d_CONFIG_TYPEA%d.dds", ConfigLabelTextures, kConfigTypeA, 2),
    SeriesInGroup("%d_CONFIG_TYPEB%d.dds", ConfigLabelTextures, kConfigTypeB, 2),
    SeriesInGroup("%d_CONFIG_TYPEC%d.dds", ConfigLabelTextures, kConfigTypeC, 2),
    SeriesInGroup("%d_CONFIG_PAUSE%d.dds", ConfigLabelTextures, kConfigPause, 2),
    SeriesInGroup("%d_CONFIG_END%d.dds", ConfigLabelTextures, kConfigEnd, 2),
    SeriesInGroup("%d_CONFIG_VOICE%d.dds", ConfigLabelTextures, kConfigVoice, 2),
    SeriesInGroup("%d_CONFIG_SLOW%d.dds", ConfigLabelTextures, kConfigSlow, 2),
};
// These rows have a table of their own because folder and depth are given once per LoadPictureRows
// call, and the stand pictures differ from the menu in both. 7 groups of 6 fill all 42 slots.
constexpr PictureRow kStandRows[] = {Groups("%d_ADV_CHARA%d_STAND%d.dds", StandTextures, 7, 6)};
constexpr PictureRow kPopupRows[] = {Series("%d_ADV_POPUP_WINDOW%d.dds", PopupWindowTextures, 4)};

// The stand pictures exist only in full colour, whatever the setting says.
constexpr int kStandDepth = 32;
// The last channel used is this count plus 2, so raising it takes channels beyond 7 and further
// battle effect entries.
constexpr int kMenuEffects = 5;

// Entry i belongs to entry i of kStageTitleSlots; reordering one list alone would put pictures
// into the wrong slots.
constexpr const char* kStageTitleFormats[] = {
    "%d_OTHER_STITLE_CORRECT_STAGE%d.dds",
    "%d_OTHER_STITLE_REVERSE_STAGE%d.dds",
    "%d_OTHER_STITLE_TITLE_STAGE%d.dds",
    "%d_OTHER_STITLE_TOWER_STAGE%d.dds",
};
// Addresses are kept, not pointer values, so that the loader can write into the global slots
// themselves.
TextureSlot* const kStageTitleSlots[] = {
    &StageTitleCorrectTexture,
    &StageTitleReverseTexture,
    &StageTitleNameTexture,
    &StageTitleTowerTexture,
};
}  // namespace

void LoadStageTitleTextures() {
  // Read once, so the range check and the four file names work with the same number.
  const int stage = StageNumber;
  // A number such as 0 or 7 has no pictures; the slots then keep whatever they held before.
  if (stage < 1 || stage > 6) return;
  const PictureSource source{"other", ColourDepth};
  // With stage 3 and a colour depth of 32, i = 2 asks for "32_OTHER_STITLE_TITLE_STAGE3.dds" and
  // fills StageTitleNameTexture.
  for (int i = 0; i < 4; ++i) LoadNumberedTexture(source, kStageTitleFormats[i], stage, kStageTitleSlots[i]);
  // The background is the same for each stage, so no stage number goes in. Passing the bare array
  // loses its size, so the 2 must match the declaration.
  LoadTextureSeries(source, "%d_OTHER_STAGETITLE_BG%d.dds", StageTitleBackgroundTextures.slot, 2);
}

void LoadMenuAssets() {
  LoadPictureRows(PictureSource{"other", ColourDepth}, kMenuRows);
  LoadPictureRows(PictureSource{"stand", kStandDepth}, kStandRows);
  LoadPictureRows(PictureSource{"gadget/adv", ColourDepth}, kPopupRows);

  // The menu effects take the first battle effect entries and channels 3 to 7.
  for (int n = 0; n < kMenuEffects; ++n) {
    // The longest text, "SOUNDEFFECT_4.ogg", needs 18 bytes with its terminator.
    char name[32];
    std::snprintf(name, sizeof name, "Normal%d.ogg", n);
    // References, so that the loaded image and its size land in the sound manager's own entries
    // and LoadChannel below reads them from there.
    uint8_t*& image = TheSoundManager.battleEffectImages[n];
    uint32_t& size = TheSoundManager.battleEffectSizes[n];
    LoadSoundImage("sound/EFFECT", name, image, size);
    // The image is loaded even with effects off; only the channel is left out. Leaving the loop
    // here instead would lose the remaining images.
    if (SoundEffectsOff) continue;
    // The buffer is used again, now for the name handed to the channel, which differs from the
    // file name.
    std::snprintf(name, sizeof name, "SOUNDEFFECT_%d.ogg", n);
    // Taken after the image is loaded and dropped at the end of each pass, so this function does
    // not hold the lock while it loads the next file.
    platform::LockGuard guard(FrameLock);
    // n = 0 goes to channel 3 and n = 4 to channel 7.
    TheSoundManager.LoadChannel(name, n + 3, image, size);
  }
}
