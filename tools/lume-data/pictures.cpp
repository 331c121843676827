/*
 * Expands each table row into picture file names, draws one generated picture per name and adds it
 * to the data set as a DDS file. ListPictureFiles turns the rows into PictureFile records with
 * their final sizes, and AddPictures passes each record through DrawPictureFile, which draws a
 * canvas and chooses the pixel layout from the depth and the look. DrawPicture offers the file to
 * the novel pictures first, then to the menu labels, and only then chooses a drawing by the row's
 * look. A Look borrows the canvas and the record and carries the colours and texts its methods
 * share. Hues come from a hash of folder and pattern, so repeated runs give the same pictures, and
 * frames of one row stay related in colour.
 */
#include "pictures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

#include "arcana_data.h"
#include "ars_magna_pictures.h"
#include "assets/texture_loader.h"
#include "dds_writer.h"
#include "menu_labels.h"
#include "novel_pictures.h"
#include "picture_canvas.h"
#include "record_pictures.h"
#include "special_pictures.h"

namespace {

// clang-format off
constexpr PictureEntry kPictures[] = {
    {"other", "%d_OTHER_CIRCLE_LOGO%d.dds", 2, 0, 128, 128, PictureLook::Portrait, SizeRule::SplitPair},
    {"other", "%d_OTHER_TITLE_BG%d.dds", 2, 0, 128, 128, PictureLook::Screen, SizeRule::SplitPair},
    {"other", "%d_OTHER_TITLE_LOGO%d.dds", 2, 0, 128, 128, PictureLook::Banner, SizeRule::SplitPair},
    {"other", "%d_OTHER_TITLE_EFFECT.dds", 0, 0, 64, 64, PictureLook::Ring},
    {"other", "%d_OTHER_PRESS_START.dds", 0, 0, 128, 16, PictureLook::Label},
    {"other", "%d_OTHER_TITLE_MENU%d_%d.dds", 2, 15, 128, 16, PictureLook::Label},
    {"other", "%d_OTHER_CIRCLE_LIGHT.dds", 0, 0, 64, 64, PictureLook::Glow},
    {"other", "%d_OTHER_RANKING_CURSOR.dds", 0, 0, 32, 32, PictureLook::RankingArrow},
    {"other", "%d_OTHER_GENERAL_BG%d.dds", 2, 0, 128, 128, PictureLook::Screen, SizeRule::SplitPair},
    {"other", "%d_OTHER_CHARA_SELECT_BG%d.dds", 2, 0, 128, 128, PictureLook::Screen, SizeRule::SplitPair},
    {"other", "%d_OTHER_CHARA_SELECT_RIBBON.dds", 0, 0, 128, 64, PictureLook::Ribbon},
    {"other", "%d_OTHER_CHARA_SELECT_CHARA%d_%d.dds", 2, 3, 128, 256, PictureLook::Portrait},
    {"other", "%d_OTHER_CHARA_SELECT_ARSMAGNA1_%d_%d.dds", 2, 2, 128, 256, PictureLook::Portrait},
    {"other", "%d_OTHER_CHARA_SELECT_ARSMAGNA2_%d_%d.dds", 2, 2, 128, 256, PictureLook::Portrait},
    {"other", "%d_OTHER_CHARA_SELECT_ARSMAGNA3_%d_%d.dds", 2, 2, 128, 256, PictureLook::Portrait},
    {"other", "%d_OTHERS_REPLAY_ICON%d.dds", 3, 0, 64, 64, PictureLook::Icon},
    {"other", "%d_MARCANA_NUMBER%d.dds", 11, 0, 32, 32, PictureLook::ArcanaDigit},
    {"other", "%d_MARCANA_BG%d.dds", 2, 0, 256, 256, PictureLook::ArcanaBackground, SizeRule::SplitPair},
    {"other", "%d_MARCANA_ICON%d.dds", 4, 0, 64, 64, PictureLook::ArcanaTab},
    {"other", "%d_MARCANA_GAUGE%d.dds", 2, 0, 128, 8, PictureLook::ArcanaGauge},
    {"other", "%d_MARCANA_CURSOR.dds", 0, 0, 32, 32, PictureLook::ArcanaArrow},
    {"other", "%d_MARCANA_NEW.dds", 0, 0, 32, 32, PictureLook::ArcanaNew},
    {"other", "%d_OTHER_CHRA_SHOT_ICON%d.dds", 3, 0, 128, 64, PictureLook::PanelIcon},
    {"other", "%d_OTHER_CHRA_CROSS_ICON%d.dds", 3, 0, 128, 64, PictureLook::PanelIcon},
    {"other", "%d_OTHER_CHARA_SELECT_DIFFCULT%d_%d.dds", 2, 4, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_BG%d.dds", 2, 0, 128, 128, PictureLook::Screen, SizeRule::SplitPair},
    {"other", "%d_CONFIG_NUMBER%d_%d.dds", 2, 10, 32, 32, PictureLook::GroupDigit},
    {"other", "%d_CONFIG_PERCENT%d.dds", 2, 0, 32, 32, PictureLook::Label},
    {"other", "%d_CONFIG_ARSMAGNA%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_BGM%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_BUTTON%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_CROSS%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_KEYCONFIG%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_LSHOT%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_LTURN%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_RSHOT%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_RTURN%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_SE%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_SHOT%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_SOUND%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_TURN%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_TYPEA%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_TYPEB%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_TYPEC%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_PAUSE%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_END%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_VOICE%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_CONFIG_SLOW%d.dds", 2, 0, 128, 32, PictureLook::Label},
    {"other", "%d_OTHER_STAGETITLE_BG%d.dds", 2, 0, 128, 128, PictureLook::Screen, SizeRule::SplitPair},
    {"other", "%d_OTHER_STITLE_TITLE_STAGE1.dds", 0, 0, 128, 32, PictureLook::Label},
    {"other", "%d_OTHER_STITLE_TOWER_STAGE1.dds", 0, 0, 128, 32, PictureLook::Label},
    {"other", "%d_OTHER_STITLE_CORRECT_STAGE1.dds", 0, 0, 128, 64, PictureLook::Portrait},
    {"other", "%d_OTHER_STITLE_REVERSE_STAGE1.dds", 0, 0, 128, 32, PictureLook::Portrait},
    {"other", "%d_OTHER_STAGE_TITLE_STAGE1.dds", 0, 0, 128, 32, PictureLook::Label},
    {"other", "%d_OTHER_STITLE_TITLE_STAGE2.dds", 0, 0, 128, 32, PictureLook::Label},
    {"other", "%d_OTHER_STITLE_TOWER_STAGE2.dds", 0, 0, 128, 32, PictureLook::Label},
    {"other", "%d_OTHER_STITLE_CORRECT_STAGE2.dds", 0, 0, 128, 32, PictureLook::Portrait},
    {"other", "%d_OTHER_STITLE_REVERSE_STAGE2.dds", 0, 0, 128, 32, PictureLook::Portrait},
    {"other", "%d_OTHER_STAGE_TITLE_STAGE2.dds", 0, 0, 128, 32, PictureLook::Label},
    {"other", "%d_OTHER_STITLE_TITLE_STAGE3.dds", 0, 0, 128, 32, PictureLook::Label},
    {"other", "%d_OTHER_STITLE_TOWER_STAGE3.dds", 0, 0, 128, 32, PictureLook::Label},
    {"other", "%d_OTHER_STITLE_CORRECT_STAGE3.dds", 0, 0, 128, 32, PictureLook::Portrait},
    {"other", "%d_OTHER_STITLE_REVERSE_STAGE3.dds", 0, 0, 128, 32, PictureLook::Portrait},
    {"other", "%d_OTHER_STAGE_TITLE_STAGE3.dds", 0, 0, 128, 32, PictureLook::Label},
    {"other", "%d_OTHER_STITLE_TITLE_STAGE4.dds", 0, 0, 128, 32, PictureLook::Label},
    {"other", "%d_OTHER_STITLE_TOWER_STAGE4.dds", 0, 0, 128, 16, PictureLook::Label},
    {"other", "%d_OTHER_STITLE_CORRECT_STAGE4.dds", 0, 0, 128, 64, PictureLook::Portrait},
    {"other", "%d_OTHER_STITLE_REVERSE_STAGE4.dds", 0, 0, 128, 32, PictureLook::Portrait},
    {"other", "%d_OTHER_STAGE_TITLE_STAGE4.dds", 0, 0, 128, 32, PictureLook::Label},
    {"other", "%d_OTHER_STITLE_TITLE_STAGE5.dds", 0, 0, 128, 32, PictureLook::Label},
    {"other", "%d_OTHER_STITLE_TOWER_STAGE5.dds", 0, 0, 128, 32, PictureLook::Label},
    {"other", "%d_OTHER_STITLE_CORRECT_STAGE5.dds", 0, 0, 128, 32, PictureLook::Portrait},
    {"other", "%d_OTHER_STITLE_REVERSE_STAGE5.dds", 0, 0, 128, 32, PictureLook::Portrait},
    {"other", "%d_OTHER_STAGE_TITLE_STAGE5.dds", 0, 0, 128, 32, PictureLook::Label},
    {"other", "%d_OTHER_STITLE_TITLE_STAGE6.dds", 0, 0, 128, 32, PictureLook::Label},
    {"other", "%d_OTHER_STITLE_TOWER_STAGE6.dds", 0, 0, 128, 32, PictureLook::Label},
    {"other", "%d_OTHER_STITLE_CORRECT_STAGE6.dds", 0, 0, 128, 64, PictureLook::Portrait},
    {"other", "%d_OTHER_STITLE_REVERSE_STAGE6.dds", 0, 0, 128, 32, PictureLook::Portrait},
    {"other", "%d_OTHER_STAGE_TITLE_STAGE6.dds", 0, 0, 128, 32, PictureLook::Label},
    {"stand", "%d_ADV_CHARA%d_STAND%d.dds", 6, 7, 128, 128, PictureLook::Portrait},
    {"stand", "%d_ADV_CHARA8_STAND%d.dds", 3, 0, 128, 128, PictureLook::Portrait},
    {"stand", "%d_ADV_CHARA9_STAND%d.dds", 3, 0, 128, 128, PictureLook::Portrait},
    {"stand", "%d_ADV_CHARA10_STAND%d.dds", 2, 0, 128, 128, PictureLook::Portrait},
    {"stand", "%d_ADV_CHARA11_STAND%d.dds", 4, 0, 128, 128, PictureLook::Portrait},
    {"gadget/adv", "%d_ADV_POPUP_WINDOW%d.dds", 4, 0, 128, 32, PictureLook::Window},
    {"gadget/adv", "%d_ADV_CLICKICON.dds", 0, 0, 32, 32, PictureLook::Icon},
    {"gadget/adv", "%d_ADV_NAMEWINDOW.dds", 0, 0, 128, 32, PictureLook::Window},
    {"advbg", "%d_ADV_BG_%d_%d.dds", 2, 18, 128, 128, PictureLook::Screen, SizeRule::SplitPair},
    {"arcana", "32_MARCANA_TEXTURE_NUM%d.dds", 56, 0, 256, 256, PictureLook::Card, SizeRule::Same, true},
    {"gadget/stg", "%d_STG_SMALL_EXPLOSION%d.dds", 8, 0, 64, 64, PictureLook::Glow},
    {"gadget/stg", "%d_STG_SHOT_CIRCLE.dds", 0, 0, 64, 64, PictureLook::Glow},
    {"gadget/stg", "%d_STG_SUMMON_CIRCLE.dds", 0, 0, 64, 64, PictureLook::Ring},
    {"gadget/stg", "%d_STG_CHARGE_AURA%d.dds", 8, 0, 64, 64, PictureLook::Ring},
    {"gadget/stg", "%d_STG_CHARGE_LETTER.dds", 0, 0, 128, 32, PictureLook::Label},
    {"gadget/stg", "%d_STG_COUNTER_LETTER.dds", 0, 0, 128, 32, PictureLook::Label},
    {"gadget/stg", "%d_STG_BEAT_NUM_%d.dds", 10, 0, 32, 32, PictureLook::Digit},
    {"gadget/stg", "%d_STG_BEAT_LETTER.dds", 0, 0, 128, 32, PictureLook::Label},
    {"gadget/stg", "%d_STG_ENEMY_HIT%d.dds", 7, 0, 32, 32, PictureLook::Glow},
    {"gadget/stg", "%d_STG_PLAYER_HEART%d.dds", 7, 0, 32, 32, PictureLook::Icon},
    {"gadget/stg", "%d_STG_GENERAL_BULLET_TRACE_A.dds", 0, 0, 32, 32, PictureLook::Glow},
    {"gadget/stg", "%d_STG_GENERAL_AURA.dds", 0, 0, 64, 64, PictureLook::Glow},
    {"gadget/stg", "%d_STG_ATTACK_ICON.dds", 0, 0, 32, 32, PictureLook::Icon},
    {"gadget/stg", "%d_STG_GENERAL_FIRE.dds", 0, 0, 64, 64, PictureLook::Flame},
    {"gadget/stg", "%d_STG_AFTER_BOSS_EFFECT%d.dds", 3, 0, 64, 64, PictureLook::Ring},
    {"gadget/stg", "%d_STG_SLASH_OBJECT.dds", 0, 0, 64, 64, PictureLook::Icon},
    {"gadget/stg", "%d_STG_CROSS_GLARE.dds", 0, 0, 64, 64, PictureLook::Glow},
    {"gadget/stg", "%d_STG_ARCANA_GAUGE.dds", 0, 0, 128, 8, PictureLook::Gauge},
    {"gadget/stg", "%d_STG_LIFE_GAUGE.dds", 0, 0, 128, 8, PictureLook::Gauge},
    {"gadget/stg", "%d_STG_LR_GAUGE.dds", 0, 0, 128, 64, PictureLook::StatusFrame},
    {"gadget/stg", "%d_STG_DA_GAUGE.dds", 0, 0, 16, 128, PictureLook::Gauge},
    {"gadget/stg", "%d_STG_POINT%d.dds", 4, 0, 32, 32, PictureLook::Bullet},
    {"gadget/stg", "%d_STG_MANA_A.dds", 0, 0, 32, 32, PictureLook::Bullet},
    {"gadget/stg", "%d_STG_MANA_B.dds", 0, 0, 32, 32, PictureLook::Bullet},
    {"gadget/stg", "%d_STG_ARCANA_A.dds", 0, 0, 32, 32, PictureLook::Icon},
    {"gadget/stg", "%d_STG_ARCANA_B.dds", 0, 0, 32, 32, PictureLook::Icon},
    {"gadget/stg", "%d_STG_POINT_NUM%d.dds", 10, 0, 32, 32, PictureLook::PitchDigit},
    {"gadget/stg", "%d_STG_HIGHSCORE_ICON.dds", 0, 0, 32, 32, PictureLook::Icon},
    {"gadget/stg", "%d_STG_NOWSCORE_ICON.dds", 0, 0, 32, 32, PictureLook::Icon},
    {"gadget/stg", "%d_STG_BOSS_LIFEFRAME.dds", 0, 0, 128, 16, PictureLook::LifeFrame},
    {"gadget/stg", "%d_STG_BOSS_LIFEFRAME_4.dds", 0, 0, 128, 16, PictureLook::LifeFrame},
    {"gadget/stg", "%d_STG_BOSS_LIFEFRAME_LONG.dds", 0, 0, 128, 16, PictureLook::LifeFrame},
    {"gadget/stg", "%d_STG_BOSS_LIFEGAUGE.dds", 0, 0, 64, 32, PictureLook::Gauge},
    {"gadget/stg", "%d_STG_BOSS_LIFEGAUGE_LONG.dds", 0, 0, 128, 32, PictureLook::Gauge},
    {"gadget/stg", "%d_STG_GENERAL_DEBRIS.dds", 0, 0, 32, 32, PictureLook::Enemy},
    // The pause and game-over rows say what they do: QUIT goes to the title, END leaves the game.
    {"gadget/stg", "%d_STG_PAUSE_RETRY%d.dds", 2, 0, 128, 32, PictureLook::MenuItem, SizeRule::Same, false, "RETRY"},
    {"gadget/stg", "%d_STG_PAUSE_END%d.dds", 2, 0, 128, 32, PictureLook::MenuItem, SizeRule::Same, false, "EXIT GAME"},
    {"gadget/stg", "%d_STG_PAUSE_CONTINUE%d.dds", 2, 0, 128, 32, PictureLook::MenuItem, SizeRule::Same, false,
     "CONTINUE"},
    {"gadget/stg", "%d_STG_PAUSE_QUIT%d.dds", 2, 0, 128, 32, PictureLook::MenuItem, SizeRule::Same, false, "TO TITLE"},
    {"gadget/stg", "%d_STG_PAUSE_RETURN%d.dds", 2, 0, 128, 32, PictureLook::MenuItem, SizeRule::Same, false, "RESUME"},
    {"gadget/stg", "%d_STG_PAUSE_REPLAY%d.dds", 2, 0, 128, 32, PictureLook::MenuItem, SizeRule::Same, false,
     "SAVE REPLAY"},
    {"gadget/stg", "%d_STG_GAMEOVER.dds", 0, 0, 256, 48, PictureLook::Label, SizeRule::Same, false, "GAME OVER"},
    {"gadget/stg", "%d_STG_BONUSPOINT_BG1_%d.dds", 2, 0, 128, 128, PictureLook::Screen, SizeRule::SplitPair},
    {"gadget/stg", "%d_STG_BONUSPOINT_BG2_%d.dds", 2, 0, 128, 128, PictureLook::Screen, SizeRule::SplitPair},
    {"gadget/stg", "%d_STG_BONUSPOINT_BG3_%d.dds", 2, 0, 128, 128, PictureLook::Screen, SizeRule::SplitPair},
    {"gadget/stg", "%d_STG_BONUSPOINT_ARSMAGNA.dds", 0, 0, 128, 16, PictureLook::Label, SizeRule::Same, false, "ARSMAGNA"},
    {"gadget/stg", "%d_STG_BONUSPOINT_COUNTER.dds", 0, 0, 128, 16, PictureLook::Label, SizeRule::Same, false, "COUNTER"},
    {"gadget/stg", "%d_STG_BONUSPOINT_BEAT.dds", 0, 0, 128, 16, PictureLook::Label, SizeRule::Same, false, "BEAT"},
    {"gadget/stg", "%d_STG_BONUSPOINT_TIME.dds", 0, 0, 128, 16, PictureLook::Label, SizeRule::Same, false, "TIME"},
    {"gadget/stg", "%d_STG_BONUSPOINT_TOTAL.dds", 0, 0, 128, 16, PictureLook::Label, SizeRule::Same, false, "TOTAL"},
    {"gadget/stg", "%d_STG_BONUSPOINT_BOSS.dds", 0, 0, 128, 16, PictureLook::Label},
    {"gadget/stg", "%d_STG_BONUSPOINT_LIFE.dds", 0, 0, 128, 16, PictureLook::Label, SizeRule::Same, false, "LIFE"},
    {"gadget/stg", "%d_STG_BONUSPOINT_TERMINATOR.dds", 0, 0, 128, 16, PictureLook::Label, SizeRule::Same, false, "TERMINATOR"},
    {"gadget/stg", "%d_STG_BONUSPOINT_BEATRATE.dds", 0, 0, 128, 16, PictureLook::Label, SizeRule::Same, false, "BEATRATE"},
    {"gadget/stg", "%d_STG_BONUSPOINT_POINT%d.dds", 10, 0, 32, 32, PictureLook::Digit},
    {"gadget/stg", "%d_STG_RANKING_CURSOR.dds", 0, 0, 128, 16, PictureLook::Window},
    {"gadget/stg", "%d_STG_GENERAL_BG%d.dds", 2, 0, 128, 128, PictureLook::Screen, SizeRule::SplitPair},
    {"gadget/stg", "%d_STG_GENERAL_LASER.dds", 0, 0, 128, 16, PictureLook::Beam},
    {"enemy/stage1", "%d_STG_Enemy_Bee%d.dds", 2, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage1", "%d_STG_Enemy_Beehive.dds", 0, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage1", "%d_STG_Enemy_Mushroom%d.dds", 14, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage1", "%d_STG_Enemy_BigGhost%d.dds", 4, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage2", "%d_STG_Enemy_BabyDragon_Anime%d.dds", 4, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage2", "%d_STG_Enemy_Propeller_Anime%d.dds", 5, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage2", "%d_STG_Enemy_EvilEye_Normal_Anime%d.dds", 4, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage2", "%d_STG_Enemy_Dragon_Anime%d.dds", 9, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage2", "%d_STG_Enemy_EvilEye_Attack_Anime%d.dds", 12, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage3", "%d_STG_Enemy_Pirate_Sky_Anime%d.dds", 3, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage3", "%d_STG_Enemy_Pirate_Sea_Anime%d.dds", 4, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage3", "%d_STG_Enemy_SeaBird.dds", 0, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage3", "%d_STG_Enemy_Turtle_Anime%d.dds", 4, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage4", "%d_STG_Enemy_Matryoshka_Anime%d.dds", 8, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage4", "%d_STG_Enemy_TeddyBear_Anime%d.dds", 8, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage4", "%d_STG_Enemy_Bat_Anime%d.dds", 6, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage4", "%d_STG_Enemy_Crystal%d.dds", 4, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage4", "%d_STG_Enemy_Stage4_Obstacle%d.dds", 2, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage5", "%d_STG_Enemy_Box_Anime%d.dds", 6, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage5", "%d_STG_Enemy_Charge_Robo.dds", 0, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage5", "%d_STG_Enemy_Battery_Anime%d.dds", 10, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage5", "%d_STG_Enemy_Centipede%d.dds", 8, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage5", "%d_STG_Enemy_Gimmick%d.dds", 4, 0, 64, 64, PictureLook::Gimmick, SizeRule::WidePlates34},
    {"enemy/stage6", "%d_STG_Enemy_Angel_Anime%d.dds", 4, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage6", "%d_STG_Enemy_Rider.dds", 0, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage6", "%d_STG_Enemy_Angel_Gem_Anime%d.dds", 7, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage6", "%d_STG_Enemy_Dragon_Anime%d.dds", 9, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage6", "%d_STG_Enemy_Knight%d.dds", 9, 0, 128, 64, PictureLook::Knight},
    {"enemy/stage1", "%d_STG_Enemy_Ghost%d.dds", 3, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage2", "%d_STG_Enemy_Ghost%d.dds", 3, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage3", "%d_STG_Enemy_Ghost%d.dds", 3, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage4", "%d_STG_Enemy_Ghost%d.dds", 3, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage5", "%d_STG_Enemy_Ghost%d.dds", 3, 0, 64, 64, PictureLook::Enemy},
    {"enemy/stage6", "%d_STG_Enemy_Ghost%d.dds", 3, 0, 64, 64, PictureLook::Enemy},
    {"stage/stage1", "%d_STG_BACKGROUND_STAGE1_FAR_%d_%d.dds", 3, 1, 128, 128, PictureLook::Far, SizeRule::NarrowThirdTile},
    {"stage/stage1", "%d_STG_BACKGROUND_STAGE1_MIDDLE_%d_%d.dds", 3, 5, 128, 128, PictureLook::Layer, SizeRule::NarrowThirdTile},
    {"stage/stage1", "%d_STG_BACKGROUND_STAGE1_NEAR_%d_%d.dds", 3, 3, 128, 128, PictureLook::Near, SizeRule::NarrowThirdTile},
    {"stage/stage2", "%d_STG_BACKGROUND_STAGE2_FAR_%d_%d.dds", 3, 2, 128, 128, PictureLook::Far, SizeRule::NarrowThirdTile},
    {"stage/stage2", "%d_STG_BACKGROUND_STAGE2_MIDDLE_%d_%d.dds", 3, 7, 128, 128, PictureLook::Layer, SizeRule::NarrowThirdTile},
    {"stage/stage2", "%d_STG_BACKGROUND_STAGE2_NEAR_%d_%d.dds", 3, 1, 128, 128, PictureLook::Layer, SizeRule::NarrowThirdTile},
    {"stage/stage3", "%d_STG_BACKGROUND_STAGE3_FAR_%d_%d.dds", 3, 3, 128, 128, PictureLook::Far, SizeRule::NarrowThirdTile},
    {"stage/stage3", "%d_STG_BACKGROUND_STAGE3_FLOAT_ISLAND.dds", 0, 0, 128, 128, PictureLook::Layer},
    {"stage/stage3", "%d_STG_BACKGROUND_STAGE3_NEAR_%d_%d.dds", 3, 5, 128, 128, PictureLook::Layer, SizeRule::NarrowThirdTile},
    {"stage/stage4", "%d_STG_BACKGROUND_STAGE4_FAR_%d_%d.dds", 3, 4, 128, 128, PictureLook::Far, SizeRule::NarrowThirdTile},
    {"stage/stage4", "%d_STG_BACKGROUND_STAGE4_MIDDLE_%d_%d.dds", 3, 6, 128, 128, PictureLook::Layer, SizeRule::NarrowThirdTile},
    {"stage/stage4", "%d_STG_BACKGROUND_STAGE4_NEAR_%d_%d.dds", 3, 1, 128, 128, PictureLook::Near, SizeRule::NarrowThirdTile},
    {"stage/stage5", "%d_STG_BACKGROUND_STAGE5_FAR_%d_%d.dds", 2, 3, 128, 128, PictureLook::Far, SizeRule::WideFirstTile},
    {"stage/stage5", "%d_STG_BACKGROUND_STAGE5_MIDDLE_%d_%d.dds", 2, 11, 128, 128, PictureLook::Layer, SizeRule::WideFirstTile},
    {"stage/stage5", "%d_STG_BACKGROUND_STAGE5_NEAR_%d_%d.dds", 2, 4, 128, 128, PictureLook::Layer, SizeRule::WideFirstTile},
    {"stage/stage6", "%d_STG_BACKGROUND_STAGE6_FAR_%d.dds", 4, 0, 128, 128, PictureLook::Far, SizeRule::NarrowGroup4},
    {"stage/stage6", "%d_STG_BACKGROUND_STAGE6_MIDDLE_%d.dds", 13, 0, 128, 128, PictureLook::Layer, SizeRule::NarrowGroup13},
    {"stage/stage6", "%d_STG_BACKGROUND_STAGE6_NEAR.dds", 0, 0, 128, 128, PictureLook::Layer},
    {"bullet", "%d_STG_Bullet_TypeA.dds", 0, 0, 32, 32, PictureLook::Bullet},
    {"bullet", "%d_STG_Bullet_TypeB%d.dds", 7, 0, 32, 32, PictureLook::Bullet},
    {"bullet", "%d_STG_Bullet_TypeC.dds", 0, 0, 32, 32, PictureLook::Bullet},
    {"bullet", "%d_STG_Bullet_TypeD.dds", 0, 0, 32, 32, PictureLook::Bullet},
    {"bullet", "%d_STG_Bullet_TypeE.dds", 0, 0, 32, 32, PictureLook::Bullet},
    {"bullet", "%d_STG_ENEMY_BULLET_FIRE.dds", 0, 0, 32, 32, PictureLook::Bullet},
    {"bullet", "%d_STG_ENEMY_BULLET_SCYTHE.dds", 0, 0, 64, 64, PictureLook::Bullet},
    {"character1", "%d_STG_Character1_Normal_Anime%d.dds", 9, 0, 128, 128, PictureLook::Heroine},
    {"character1", "%d_STG_Character1_CrossRange_Anime%d.dds", 5, 0, 128, 128, PictureLook::Heroine},
    {"character1", "%d_STG_Character2_Down%d.dds", 2, 0, 128, 128, PictureLook::Heroine},
    {"character1", "%d_STG_Character1_CREffect%d.dds", 4, 0, 64, 64, PictureLook::Glow},
    {"character1", "%d_STG_Character1_Turn.dds", 0, 0, 128, 128, PictureLook::Heroine},
    {"character1", "%d_STG_Character1_Bulle.dds", 0, 0, 32, 32, PictureLook::Bullet},
    {"character1", "%d_STG_Character1_CutIn_Correct_%d.dds", 4, 0, 128, 128, PictureLook::CutInQuarter},
    {"character1", "%d_STG_Character1_ArsMagna_BIGCircle_%d.dds", 14, 0, 128, 128, PictureLook::Sphere},
    {"character1", "%d_STG_Character1_ArsMagna_Explosion_%d.dds", 6, 0, 64, 64, PictureLook::Glow},
    {"character1", "%d_STG_Character1_ArsMagna_SMALLCircle.dds", 0, 0, 64, 64, PictureLook::Sphere},
    {"character1", "%d_STG_Character1_ArsMagna_Ring.dds", 0, 0, 64, 64, PictureLook::Ring},
    {"character1", "%d_STG_Character1_ArsMagna_MagicCircle.dds", 0, 0, 64, 64, PictureLook::Ring},
    {"character1", "%d_STG_Character1_CutIn_Reverse_%d.dds", 4, 0, 128, 128, PictureLook::CutInQuarter},
    {"character1", "%d_STG_Character1_AM_Effect_%d.dds", 17, 0, 128, 64, PictureLook::Sweep},
    {"character1", "%d_STG_Character1_SubShot_Bullet.dds", 0, 0, 64, 16, PictureLook::Streak},
    {"character1", "%d_STG_Character1_SubShot_Circle.dds", 0, 0, 64, 64, PictureLook::Ring},
    {"character2", "%d_STG_Character2_Normal_Anime%d.dds", 8, 0, 128, 128, PictureLook::Heroine},
    {"character2", "%d_STG_Character2_CrossRange_Anime%d.dds", 7, 0, 128, 128, PictureLook::Heroine},
    {"character2", "%d_STG_Character2_Down.dds", 0, 0, 128, 128, PictureLook::Heroine},
    {"character2", "%d_STG_Character2_CREffect.dds", 0, 0, 64, 64, PictureLook::Glow},
    {"character2", "%d_STG_Character2_MainShot_Bullet.dds", 0, 0, 32, 32, PictureLook::Bullet},
    {"character2", "%d_Player_Lapis_SubShot.dds", 0, 0, 32, 32, PictureLook::Bullet},
    {"character2", "%d_STG_Character2_SubShot_Circle.dds", 0, 0, 64, 64, PictureLook::Ring},
    {"character2", "%d_STG_Character2_TargetLock.dds", 0, 0, 64, 64, PictureLook::Ring},
    {"character2", "%d_STG_Character2_CutIn_Correct_%d.dds", 4, 0, 128, 128, PictureLook::CutInQuarter},
    {"character2", "%d_STG_Character2_ArsMagna_Meteor_%d.dds", 3, 0, 128, 128, PictureLook::Meteor},
    {"character2", "%d_STG_Character2_ArsMagna_Circle.dds", 0, 0, 64, 64, PictureLook::Ring},
    {"character2", "%d_STG_Character2_ArsMagna_Explosion_%d.dds", 10, 0, 64, 64, PictureLook::Glow},
    {"character2", "%d_STG_Character2_CutIn_Reverse_%d.dds", 4, 0, 128, 128, PictureLook::CutInQuarter},
    {"character2", "%d_STG_Character2_ArsMagna_SpilitAttack.dds", 0, 0, 64, 64, PictureLook::Enemy},
    {"character2", "%d_STG_Character2_ArsMagna_SpilitGaurd.dds", 0, 0, 64, 64, PictureLook::Ring},
    {"character2", "%d_STG_Character2_SpilitBullet.dds", 0, 0, 32, 32, PictureLook::Bullet},
    {"character2", "%d_STG_Character2_SpilitBarrier_%d.dds", 11, 0, 64, 64, PictureLook::Ring},
    {"character3", "%d_STG_Character3_Normal_Anime%d.dds", 6, 0, 128, 128, PictureLook::Heroine},
    {"character3", "%d_STG_Character3_CrossRange_Anime%d.dds", 10, 0, 128, 128, PictureLook::Heroine},
    {"character3", "%d_STG_Character3_Down%d.dds", 2, 0, 128, 128, PictureLook::Heroine},
    {"character3", "%d_STG_Character3_CREffect.dds", 0, 0, 64, 64, PictureLook::Glow},
    {"character3", "%d_STG_Character3_MainShot_Bullet.dds", 0, 0, 32, 32, PictureLook::Bullet},
    {"character3", "%d_Player_Thorez_SubShot.dds", 0, 0, 128, 32, PictureLook::Beam},
    {"character3", "%d_STG_Character3_CutIn_Correct%d.dds", 4, 0, 128, 128, PictureLook::CutInQuarter},
    {"character3", "%d_STG_Character3_CutIn_Reverse%d.dds", 4, 0, 128, 128, PictureLook::CutInQuarter},
    {"character3", "%d_STG_Character3_ArsMagna_Effect.dds", 0, 0, 128, 128, PictureLook::Spiral},
    {"character3", "%d_STG_Character3_ArsMagna_BG.dds", 0, 0, 64, 64, PictureLook::Glow},
    {"boss1", "%d_STG_BOSS1_NORMAL%d.dds", 3, 0, 128, 128, PictureLook::Boss},
    {"boss1", "%d_STG_BOSS1_STOP%d.dds", 3, 0, 128, 128, PictureLook::Boss},
    {"boss1", "%d_STG_BOSS1_SWORD%d.dds", 3, 0, 128, 128, PictureLook::Boss},
    {"boss1", "%d_STG_BOSS1_CHARGE%d.dds", 3, 0, 128, 128, PictureLook::Boss},
    {"boss1", "%d_STG_BOSS1_SWORD_EFFECT%d.dds", 10, 0, 64, 64, PictureLook::Glow},
    {"boss1", "%d_STG_BOSS1_LMD%d.dds", 12, 0, 32, 128, PictureLook::Beam},
    {"boss1", "%d_STG_BOSS1_LMDWARNING%d.dds", 12, 0, 64, 64, PictureLook::Ring},
    {"boss1", "%d_STG_BOSS1_CUTIN%d.dds", 4, 0, 128, 128, PictureLook::Portrait},
    {"boss1", "%d_STG_GENERAL_LASER.dds", 0, 0, 128, 16, PictureLook::Beam},
    {"boss2", "%d_STG_BOSS2_Normal%d.dds", 10, 0, 128, 128, PictureLook::Boss},
    {"boss2", "%d_STG_BOSS2_ROCKET%d.dds", 18, 0, 128, 128, PictureLook::Boss},
    {"boss2", "%d_STG_BOSS2_ROCKET_BULLET%d.dds", 3, 0, 64, 64, PictureLook::Bullet},
    {"boss2", "%d_STG_BOSS2_BUTTERFLY%d.dds", 8, 0, 64, 64, PictureLook::Enemy},
    {"boss2", "%d_STG_BOSS2_JEWEL%d.dds", 7, 0, 64, 64, PictureLook::Bullet},
    {"boss2", "%d_STG_BOSS2_LASER.dds", 0, 0, 16, 128, PictureLook::Beam},
    {"boss2", "%d_STG_BOSS2_CUTIN%d.dds", 4, 0, 128, 128, PictureLook::Portrait},
    {"boss3", "%d_STG_BOSS3_NORMAL%d.dds", 3, 0, 128, 128, PictureLook::Boss},
    {"boss3", "%d_STG_BOSS3_SUMMON_ANCHOR%d.dds", 13, 0, 128, 128, PictureLook::Boss},
    {"boss3", "%d_STG_BOSS3_WAIT%d.dds", 3, 0, 128, 128, PictureLook::Boss},
    {"boss3", "%d_STG_BOSS3_ATTACK%d.dds", 2, 0, 128, 128, PictureLook::Boss},
    {"boss3", "%d_STG_BOSS3_WARP%d.dds", 5, 0, 64, 64, PictureLook::Ring},
    {"boss3", "%d_STG_BOSS3_ANCHOR.dds", 0, 0, 64, 64, PictureLook::Anchor},
    {"boss3", "%d_STG_BOSS3_CHAIN.dds", 0, 0, 64, 64, PictureLook::Icon},
    {"boss3", "%d_STG_BOSS3_WARPFIELD.dds", 0, 0, 64, 64, PictureLook::Ring},
    {"boss3", "%d_STG_BOSS3_CUTIN%d.dds", 4, 0, 128, 128, PictureLook::Portrait},
    {"boss4", "%d_STG_BOSS4_2_NORMAL%d.dds", 3, 0, 128, 128, PictureLook::Boss},
    {"boss4", "%d_STG_BOSS4_1_NORMAL%d.dds", 3, 0, 128, 128, PictureLook::Boss},
    {"boss4", "%d_STG_ENEMY_BULLET_CRYSTAL.dds", 0, 0, 32, 32, PictureLook::Bullet},
    {"boss4", "%d_STG_BOSS4_BG_CUTIN%d.dds", 4, 0, 128, 128, PictureLook::Screen},
    {"boss4", "%d_STG_BOSS4_CUTIN%d.dds", 4, 0, 128, 128, PictureLook::Portrait},
    {"boss4", "%d_STG_Character3_Normal_Anime%d.dds", 6, 0, 128, 128, PictureLook::Heroine},
    {"boss5", "%d_STG_BOSS5_NORMAL%d.dds", 4, 0, 128, 128, PictureLook::Boss},
    {"boss5", "%d_STG_BOSS5_BULLET.dds", 0, 0, 32, 32, PictureLook::Bullet},
    {"boss5", "%d_STG_BOSS5_LASER%d.dds", 2, 0, 128, 16, PictureLook::Beam},
    {"boss5", "%d_STG_BOSS5_MISSILE%d.dds", 2, 0, 64, 64, PictureLook::Enemy},
    {"boss5", "%d_STG_BOSS5_MISSILE_TARGET.dds", 0, 0, 64, 64, PictureLook::Ring},
    {"boss5", "%d_STG_BOSS5_MISSILE_EXP%d.dds", 8, 0, 64, 64, PictureLook::Glow},
    {"boss5", "%d_STG_BOSS5_CUTIN%d.dds", 4, 0, 128, 128, PictureLook::Portrait},
    {"boss6", "%d_STG_BOSS6_NORMAL%d.dds", 3, 0, 128, 128, PictureLook::Boss},
    {"boss6", "%d_STG_BOSS6_CHARGE%d.dds", 3, 0, 128, 128, PictureLook::Boss},
    {"boss6", "%d_STG_BOSS6_WAIT%d.dds", 3, 0, 128, 128, PictureLook::Boss},
    {"boss6", "%d_STG_FINALBOSS_NORMAL%d.dds", 3, 0, 128, 128, PictureLook::Boss},
    {"boss6", "%d_STG_FINALBOSS_CHARGE%d.dds", 3, 0, 128, 128, PictureLook::Boss},
    {"boss6", "%d_STG_FINALBOSS_WAIT%d.dds", 4, 0, 128, 128, PictureLook::Boss},
    {"boss6", "%d_STG_FINALBOSS_CHANGE%d.dds", 11, 0, 128, 128, PictureLook::Boss},
    {"boss6", "%d_STG_FINALBOSS_LANCE%d.dds", 6, 0, 128, 128, PictureLook::Boss},
    {"boss6", "%d_STG_FINALBOSS_BHOLE%d.dds", 6, 0, 128, 128, PictureLook::Boss},
    {"boss6", "%d_STG_FBOSS_EFFECT_BHOLE%d.dds", 10, 0, 64, 64, PictureLook::Ring},
    {"boss6", "%d_STG_FBOSS_EFFECT_LANCE%d.dds", 2, 0, 128, 64, PictureLook::Lance},
    {"boss6", "%d_STG_FBOSS_EFFECT_FEATHER.dds", 0, 0, 64, 64, PictureLook::Bullet},
    {"boss6", "%d_STG_BOSS6_CUTIN%d.dds", 4, 0, 128, 128, PictureLook::Portrait},
    {"boss6", "%d_STG_BOSSF_CUTIN%d.dds", 4, 0, 128, 128, PictureLook::Portrait},
};
// clang-format on

constexpr int kDepths[] = {32, 16};

// The looks that are stored without alpha at depth 16, where DrawPictureFile gives them R5G6B5. A
// look added here has to paint its whole canvas at full alpha, because a transparent or half
// transparent pixel would come out solid in the 16-bit file while the 32-bit one still shows it
// correctly.
bool IsOpaque(PictureLook look) {
  return look == PictureLook::Far || look == PictureLook::Screen || look == PictureLook::Card ||
         look == PictureLook::ArcanaBackground;
}

// ---- Sizes ----

// `frame` is the last number of the name: the tile of a background group, or the
// group itself on stage 6, whose names carry nothing else.
void SizeOf(const PictureEntry& entry, int frame, int& width, int& height) {
  // Every rule starts from the row's own size and changes it only for particular frames. The
  // result becomes both the canvas size and the w and h that all shapes are scaled from, so a
  // narrowed tile is drawn afresh at its own width and not cropped from the full one.
  width = entry.width;
  height = entry.height;
  switch (entry.rule) {
    case SizeRule::Same:
      break;
    case SizeRule::SplitPair:
      // A pair shares one screen: the first piece covers 511 screen pixels and the second 128, so
      // a 128 wide row gives pieces of 128 and 32 pixels, both at about a quarter of the screen's
      // scale. PieceOnScreen holds the same split and has to stay in step with this.
      if (frame == 2) width /= 4;
      break;
    case SizeRule::NarrowThirdTile:
      if (frame == 3) width /= 2;
      break;
    case SizeRule::WideFirstTile:
      // The reverse of the rule above: only the first tile keeps the full width. With a row of
      // 128, frame 1 is 128 wide and the following frames are 64.
      if (frame != 1) width /= 2;
      break;
    case SizeRule::NarrowGroup4:
      if (frame == 4) width /= 2;
      break;
    case SizeRule::NarrowGroup13:
      if (frame == 13) width /= 2;
      break;
    case SizeRule::WidePlates34:
      // These two frames ignore the row's size altogether and become 128 x 16 plates.
      // Look::Gimmick draws the same frames 3 and 4 as wide strips, so the frame numbers must
      // agree in both places.
      if (frame == 3 || frame == 4) {
        width = 128;
        height = 16;
      }
      break;
  }
}

// ---- Colours ----

uint32_t Hash(const char* a, const char* b) {
  // FNV-1a over both strings, one after the other with nothing between them. The unsigned
  // arithmetic wraps by design. Changing the constants, the order or a pattern's spelling changes
  // the hue of the pictures concerned.
  uint32_t h = 2166136261u;
  for (const char* s : {a, b}) {
    // The cast keeps a character above 127 from being sign-extended, which would otherwise give
    // different hashes on compilers with signed and unsigned char.
    for (; *s != '\0'; ++s) h = (h ^ static_cast<uint8_t>(*s)) * 16777619u;
  }
  return h;
}

// Hue 0..359 at full saturation and the given value 0..255.
Colour FromHue(int hue, int value) {
  // The hue circle has six sectors of 60 degrees; in each, one channel is full, one is zero and
  // the third climbs or falls. Hue 90 at value 220 is sector 1 with rise 30 * 220 / 60 = 110, so
  // the colour is {110, 220, 0}. Callers must wrap the hue first: 360 would reach the default case
  // with fall equal to value and give magenta instead of red.
  const int sector = hue / 60;
  const int rise = (hue % 60) * value / 60;
  const int fall = value - rise;
  const uint8_t v = static_cast<uint8_t>(value);
  const uint8_t up = static_cast<uint8_t>(rise);
  const uint8_t down = static_cast<uint8_t>(fall);
  switch (sector) {
    case 0: return {v, up, 0};
    case 1: return {down, v, 0};
    case 2: return {0, v, up};
    case 3: return {0, down, v};
    case 4: return {up, 0, v};
    default: return {v, 0, down};
  }
}

Colour Mix(Colour a, Colour b, int t) {  // t 0..255 from a to b
  // The bytes are promoted to int before the subtraction, so mixing towards a smaller value works:
  // from 200 to 100 at t 128 it is 200 - 12800 / 255 = 150. The ends are exact at t 0 and t 255.
  // Alpha is mixed too, so mixing with kClear would also fade the result.
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Replaces the alpha and leaves the colour channels alone; nothing is premultiplied. The cast
// keeps only the low eight bits, so a computed alpha has to be in 0..255 already.
Colour WithAlpha(Colour c, int alpha) { return {c.r, c.g, c.b, static_cast<uint8_t>(alpha)}; }

constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kBlack{0, 0, 0, 255};
// Written over pixels to make holes in a picture already drawn, as the cut corners and the bar
// windows do.
constexpr Colour kClear{0, 0, 0, 0};

// Eight directions around a circle, scaled by 1000.
constexpr int kDirX[8] = {1000, 707, 0, -707, -1000, -707, 0, 707};
// Rows grow downwards, so negative values point up: index 0 is right, 2 up, 4 left and 6 down,
// running anticlockwise as seen on screen. The diagonals use 707, about 1000 divided by the square
// root of 2, to keep the same distance from the centre.
constexpr int kDirY[8] = {0, -707, -1000, -707, 0, 707, 1000, 707};

// The colour `c` at its full brightness.
Colour Brightest(Colour c) {
  // The 1 in the list keeps black from dividing by zero; black then stays black. The braces turn
  // the bytes into ints so that all arguments have one type. For example {110, 220, 0} has peak
  // 220 and becomes {127, 255, 0}.
  const int peak = std::max({int{c.r}, int{c.g}, int{c.b}, 1});
  return {static_cast<uint8_t>(c.r * 255 / peak), static_cast<uint8_t>(c.g * 255 / peak),
          static_cast<uint8_t>(c.b * 255 / peak), c.a};
}

// The heroine's life and arcana bars and their names.
constexpr Colour kLifeInk{96, 232, 120, 255};
constexpr Colour kArcanaInk{255, 206, 72, 255};

// ---- Backdrops ----

// A greyed shade of `c` whose brightest channel is about `value`: the calm
// colours of what lies behind the play and the menus.
Colour Muted(Colour c, int value) {
  const int peak = std::max({int{c.r}, int{c.g}, int{c.b}, 1});
  // Scales the channel so that the peak becomes `value`, then averages it with `value`, which
  // pulls the colour halfway to grey. {110, 220, 0} at value 40 gives {30, 40, 20}: the peak lands
  // on 40 and an empty channel on half of it. The alpha is passed through, so callers that need a
  // see-through shade set it afterwards.
  auto channel = [&](uint8_t x) { return static_cast<uint8_t>((x * value / peak + value) / 2); };
  return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

// The backdrop's name: small, in the top right corner, a little lighter than
// what it lies on, so it tells the picture without competing with anything.
void CornerName(Canvas& c, const std::string& name, Colour ink) {
  // The box is made exactly as wide as the text, which turns TextFitted's centring into right
  // alignment. On a 32 pixel piece the limit is 28 pixels, room for seven characters; a longer
  // name loses its beginning, so callers put the frame number and the depth at the end.
  const int width = std::min(Canvas::TextWidth(name, 1), c.Width() - 4);
  c.TextFitted(c.Width() - 2 - width, 4, c.Width() - 2, 9, name, 1, ink, false);
}

// Where the game draws its own dark texts (or dark and white texts in turn) on
// a screen's backdrop, in screen pixels: the tone they need there.
enum class Tone {
  Sheet,  // light: black text reads on it
  Grey,   // the mid grey on which black and white text both reach 4.5 : 1
  Deep,   // near-black: for a text drawn half transparent
};
struct ScreenPanel {
  // Must equal the pattern of a table row exactly, character for character; Look::Screen compares
  // the two and silently draws no panel when they differ.
  const char* pattern;
  Tone tone;
  // Screen pixels, with right and bottom exclusive once mapped to the canvas. A panel may reach
  // across both pieces of a pair: each piece maps it for itself, and what lies beyond that piece
  // falls outside its canvas.
  int left, top, right, bottom;
};
// A pattern may appear several times; Look::Screen paints its panels in this order, so where two
// overlap the later one wins.
constexpr ScreenPanel kScreenPanels[] = {
    // The ranking's headings in black and the replay select's in white share a place.
    {"%d_OTHER_GENERAL_BG%d.dds", Tone::Grey, 44, 14, 600, 66},
    // Their rows: black, the chosen one red.
    {"%d_OTHER_GENERAL_BG%d.dds", Tone::Sheet, 44, 68, 600, 434},
    // PushShotkey!!, pulsing half transparent.
    {"%d_OTHER_GENERAL_BG%d.dds", Tone::Deep, 0, 434, 640, 496},
    // The heroine's star ratings in dark ink, right of her cross icon.
    {"%d_OTHER_CHARA_SELECT_BG%d.dds", Tone::Sheet, 484, 412, 600, 456},
};

// The part of the 640 x 480 screen a screen picture's piece is drawn over
// (piece 1 x 0..511, piece 2 the rest, both y -16..495).
struct Span {
  int left, top, right, bottom;
};
// Only piece 2 gets the right-hand strip; any other number, including 0 for a picture without
// frames, counts as the left piece. Screen pictures in sets of four also pass through here, but
// the span matters only for the patterns in kScreenPanels, and those are pairs.
Span PieceOnScreen(int piece) { return piece == 2 ? Span{511, -16, 639, 495} : Span{0, -16, 511, 495}; }

// ---- Labels ----

// The pattern as a label: no depth, no extension, no "STG_"/"OTHER_", no numbers.
std::string LabelOf(const PictureEntry& entry) {
  // Works in three steps: strip the ends, drop or shorten known parts, then tidy the separators.
  // "%d_STG_Character1_Normal_Anime%d.dds" becomes "STG_Character1_Normal_Anime%d", then
  // "CHARA1_Normal", and finally "CHARA1 NORMAL". Some looks test the finished label, such as
  // Gauge for "LIFE GAUGE" and Portrait for "CUTIN", so a change here can alter how a picture is
  // drawn and not just its caption.
  std::string text = entry.pattern;
  // A fixed name carries its depth as plain digits, so there is no depth placeholder to take off
  // the front.
  if (!entry.fixedName && text.rfind("%d_", 0) == 0) text.erase(0, 3);
  if (text.size() > 4 && text.compare(text.size() - 4, 4, ".dds") == 0) text.erase(text.size() - 4);
  // Shortened so that narrow pieces keep what tells them apart.
  const std::pair<const char*, const char*> kShorter[] = {
      {"%d", ""}, {"STG_", ""}, {"OTHER_", ""}, {"_Anime", ""}, {"BACKGROUND_STAGE", "S"}, {"Character", "CHARA"},
  };
  // Each search starts again from the beginning after a replacement. That ends because no
  // replacement contains the text it stands for; a new pair that broke this rule would loop
  // forever. The search is case-sensitive, so "Character" is shortened while an existing "CHARA"
  // is left as it is.
  for (const auto& [from, to] : kShorter) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from)) {
      text.replace(at, std::char_traits<char>::length(from), to);
    }
  }
  std::string label;
  for (char c : text) {
    const char u = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Removing the placeholders leaves underscores side by side, as in "S1_FAR__". Leading and
    // repeated spaces are skipped here, so at most one remains at the end for the loop below,
    // giving "S1 FAR".
    if (u == ' ' && (label.empty() || label.back() == ' ')) continue;
    label.push_back(u);
  }
  while (!label.empty() && label.back() == ' ') label.pop_back();
  return label;
}

std::string FrameText(const PictureFile& file) {
  // A grouped picture shows both numbers, group first as in its file name: group 2, frame 1 reads
  // "2-1". A picture without numbers returns an empty string, which the looks take as the sign to
  // draw no number.
  if (file.group > 0) return std::to_string(file.group) + "-" + std::to_string(file.frame);
  return file.frame > 0 ? std::to_string(file.frame) : std::string();
}

// ---- Looks ----

struct Look {
  // The canvas and the record are borrowed and must outlive the Look; DrawPicture keeps all three
  // within one call. The struct is filled by position there, so reordering these members means
  // changing that initializer too.
  Canvas& c;
  const PictureFile& file;
  // DrawPicture derives the three colours from one hue: this one at value 220, `dark` at 70, and
  // `light` from value 255 mixed more than halfway to white. They are plain members because a menu
  // picture may replace them before it is drawn.
  Colour base;   // the pattern's colour
  Colour dark;
  Colour light;
  std::string label;
  std::string frame;
  int w, h;

  // Outlines, corners and marks are sized from the shorter side, so they keep their proportions in
  // long strips and never grow thicker than a flat picture can hold. Most uses add a lower bound
  // for small pictures.
  int Min() const { return std::min(w, h); }

  // The frame number of an animation, large; a moving dot shows the frames apart.
  void FrameMark(int cx, int cy, int maxScale) {
    // The box is as wide as the picture and half as high, centred on the given point; TextFitted
    // then picks the scale, so "12" or "2-1" may come out smaller than a single digit.
    if (frame.empty()) return;
    c.TextFitted(cx - w / 2, cy - h / 4, cx + w / 2, cy + h / 4, frame, maxScale, kWhite);
  }
  void FrameDot(int cx, int cy, int radius) {
    if (file.frame <= 0) return;
    // Frame 1 puts the dot on the right, frame 2 at the upper right, and so on anticlockwise;
    // frame 9 is back where frame 1 was. With radius 20, frame 3 has k 2 and lands 20 pixels
    // straight above the centre. In longer animations only the number tells frames apart that are
    // eight steps away from each other.
    const int k = (file.frame - 1) % 8;
    const int x = cx + kDirX[k] * radius / 1000;
    const int y = cy + kDirY[k] * radius / 1000;
    const int r = std::max(Min() / 16, 1);
    // The extra 1 on the exclusive sides makes the dot 2 * r + 1 pixels wide, so it is centred on
    // a pixel and still visible at r 1.
    c.FillEllipse(x - r, y - r, x + r + 1, y + r + 1, kWhite, 1, kBlack);
  }
  void DepthTag() {
    if (w < 64 || h < 32) return;
    const std::string tag = std::to_string(file.depth);
    c.Text(w - Canvas::TextWidth(tag, 1) - 3, h - 8, tag, 1, light);
  }

  // The brightest thing in play: a white core in a glow of its colour at
  // full strength (the game tints it by the bullet's colour).
  void Bullet() {
    // The glow stops one pixel short of the shorter side: 15 pixels of radius on a 32 pixel
    // picture, with a core of radius 7. The core comes after the glow so that its white stays
    // undimmed, and the number is dark because it sits on that white.
    const int r = Min() / 2 - 1;
    c.Glow(w / 2, h / 2, r, Brightest(base));
    const int core = std::max(r / 2, 1);
    c.FillEllipse(w / 2 - core, h / 2 - core, w / 2 + core, h / 2 + core, kWhite, 0, kWhite);
    if (!frame.empty()) c.TextFitted(0, 0, w, h, frame, 2, dark);
  }

  void Body(int inset, int outline) {
    // The top is lowered by a further tenth of the height, which leaves a strip above the body for
    // the label or a boss's crown.
    c.FillEllipse(inset, inset + h / 10, w - inset, h - inset, base, outline, dark);
    // Two eyes in the upper half make a body of any colour read as a creature.
    const int eye = std::max(Min() / 14, 1);
    // On a 64 pixel picture the eyes are centred at x 22 and 42, y 26, with whites of radius 8 and
    // pupils of radius 4. The white has to go down first or it would cover the pupil.
    for (int side : {-1, 1}) {
      const int ex = w / 2 + side * w / 6;
      const int ey = h / 2 - h / 10;
      c.FillEllipse(ex - eye * 2, ey - eye * 2, ex + eye * 2, ey + eye * 2, kWhite, 1, kBlack);
      c.FillEllipse(ex - eye, ey - eye, ex + eye, ey + eye, kBlack, 0, kBlack);
    }
  }

  void Enemy() {
    Body(Min() / 10, std::max(Min() / 24, 2));
    // Keeps the dot inside the body: on 64 pixels it circles at radius 22, while the body's half
    // width is 26.
    FrameDot(w / 2, h / 2, Min() / 2 - Min() / 6);
    // The label strip is a sixth of the height. On a 64 pixel picture it spans y 1 to 12, enough
    // for five-pixel letters; lower pictures go without a label rather than have it run into the
    // body.
    if (h >= 64) c.TextFitted(2, 1, w - 2, h / 6 + 2, label, 1, light);
    FrameMark(w / 2, h * 3 / 4, 3);
  }

  void Boss() {
    const int inset = Min() / 12;
    // A crown of three points above the body.
    for (int k = 0; k < 3; ++k) {
      // The points stand at one quarter, one half and three quarters of the width.
      const int x = w / 4 + k * w / 4;
      for (int y = h / 12; y < h / 4; ++y) {
        // Each row is wider than the one above, from a single pixel at the tip to w / 16 on either
        // side at the foot. At 128 x 128 the last row is y 31 and half is 21 * 8 / 21 = 8.
        const int half = (y - h / 12) * (w / 16) / std::max(h / 6, 1);
        c.FillRect(x - half, y, x + half + 1, y + 1, light);
      }
    }
    // Drawn after the crown, so the body covers the feet of the points where they overlap: at 128
    // pixels it starts at y 22 while the points reach down to y 32.
    Body(inset, std::max(Min() / 20, 3));
    FrameDot(w / 2, h / 2 + h / 20, Min() / 2 - Min() / 5);
    c.TextFitted(4, h - h / 8 - 2, w - 4, h - 2, label, 2, kWhite);
    FrameMark(w / 2, h * 2 / 3, 5);
  }

  void Heroine() {
    const int outline = std::max(Min() / 40, 2);
    c.FillEllipse(w / 4, h * 3 / 8, w * 3 / 4, h - 2, base, outline, dark);               // dress
    // The head reaches h / 16 below the top of the dress and is drawn second, so the two outlines
    // join at the neck without a gap.
    c.FillEllipse(w * 3 / 8, h / 10, w * 5 / 8, h * 3 / 8 + h / 16, light, outline, dark);  // head
    FrameDot(w / 2, h * 2 / 3, Min() / 6);
    c.TextFitted(2, 1, w - 2, h / 10, label, 1, kWhite);
    FrameMark(w / 2, h * 3 / 4, 3);
  }

  // The play's scenery stays darker and calmer than anything of the play
  // drawn on it: the bullets brightest, then the heroine and the enemies.
  void Far() {
    // A checkerboard whose squares follow the shorter side: 16 pixels on a 128 square tile, but 8
    // on the third tile of a group, which is only half as wide. The pattern shows scrolling and
    // seams clearly.
    const int cell = std::max(Min() / 8, 4);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool odd = ((x / cell) + (y / cell)) % 2 != 0;
        // Both tones keep the base colour's full alpha and every pixel is written, as IsOpaque
        // promises for this look.
        c.Set(x, y, Muted(base, odd ? 40 : 32));
      }
    }
    CornerName(c, label + " " + frame + " " + std::to_string(file.depth), Muted(base, 64));
  }

  void Layer() {
    // Only the lower two fifths are filled with ground. The sky above it is painted by nothing but
    // the blocks, so the layer behind can show between them.
    const int ground = h * 3 / 5;
    c.FillRect(0, ground, w, h, Muted(base, 58));
    c.FillRect(0, ground, w, ground + std::max(h / 64, 2), Muted(base, 30));
    // Blocks along the ground and one floating, in the tile's own rhythm.
    const int block = std::max(w / 4, 8);
    for (int x = 0; x < w; x += block) {
      // Every second block is a quarter of a block taller. With a 128 square tile a block step is
      // 32 and the ground lies at y 76, so the tops alternate between y 60 and y 52. The two
      // pixels left free on each side make a gap of four between neighbours.
      const int top = ground - block / 2 - ((x / block) % 2) * block / 4;
      c.FillRect(x + 2, top, x + block - 2, ground, Muted(base, 70));
      c.FrameRect(x + 2, top, x + block - 2, ground, 2, Muted(base, 30));
    }
    c.FillRect(w / 3, h / 6, w * 2 / 3, h / 6 + block / 2, WithAlpha(Muted(base, 66), 160));
    const std::string name = label + " " + frame + " " + std::to_string(file.depth);
    // Giving the box the text's own width aligns the centred text to the left edge; the limit at w
    // - 4 makes TextFitted cut a name that is too long for a narrow tile.
    c.TextFitted(4, h - 9, std::min(w - 4, 4 + Canvas::TextWidth(name, 1)), h - 3, name, 1, Muted(base, 74), false);
  }

  // A screen's backdrop: dark and calm, a faint grid, its name small in a
  // corner, and the tones the game's texts need where it draws them.
  void Screen() {
    const Colour top = Muted(base, 22);
    const Colour bottom = Muted(base, 44);
    // One filled row per step from the top tone to the bottom one. Dividing by h - 1 lets the last
    // row reach t 255 and so the full bottom tone; the lower bound of 1 covers a picture one row
    // high.
    for (int y = 0; y < h; ++y) c.FillRect(0, y, w, y + 1, Mix(top, bottom, y * 255 / std::max(h - 1, 1)));
    const int cell = std::max(Min() / 8, 8);
    const Colour grid = Muted(base, 56);
    for (int x = 0; x < w; x += cell) c.FillRect(x, 0, x + 1, h, grid);
    for (int y = 0; y < h; y += cell) c.FillRect(0, y, w, y + 1, grid);
    const Span screen = PieceOnScreen(file.frame);
    for (const ScreenPanel& panel : kScreenPanels) {
      // Compares the characters and not the pointers: equal string literals in two tables need not
      // share an address.
      if (std::string(panel.pattern) != file.entry->pattern) continue;
      // Maps screen pixels to this piece's canvas, and the result may lie outside it. The star
      // rating panel runs from x 484 to 600: on the 128 wide left piece that is 121 to 150, on the
      // 32 wide right piece -6 to 22, so together they form one continuous panel. Its y 412 to 456
      // becomes rows 107 to 118.
      auto px = [&](int x) { return (x - screen.left) * w / (screen.right - screen.left); };
      auto py = [&](int y) { return (y - screen.top) * h / (screen.bottom - screen.top); };
      const Colour tone = panel.tone == Tone::Sheet ? Colour{236, 234, 226, 255}
                          : panel.tone == Tone::Grey ? Colour{117, 117, 117, 255}
                                                     : Colour{12, 10, 16, 255};
      // Painted after the gradient and the grid, since a grid line crossing the panel would
      // disturb the text the game writes there. The name follows last so that no panel can cover
      // it.
      c.FillRect(px(panel.left), py(panel.top), px(panel.right), py(panel.bottom), tone);
    }
    CornerName(c, label + (frame.empty() ? "" : " " + frame) + " " + std::to_string(file.depth), Muted(base, 96));
  }

  void Portrait() {
    // Depends on the label's spelling: LabelOf turns the bosses' cut-in patterns into labels such
    // as "BOSS1 CUTIN". Heroines' cut-ins have a look of their own and do not come through here.
    if (label.find("CUTIN") != std::string::npos) {
      CutInPortrait();
      return;
    }
    const int outline = std::max(Min() / 48, 2);
    // The ellipse runs a third of the height below the picture, so only its upper part shows and
    // reads as shoulders cut off by the edge.
    c.FillEllipse(w / 6, h / 2, w * 5 / 6, h + h / 3, base, outline, dark);                // shoulders
    c.FillEllipse(w * 3 / 10, h / 8, w * 7 / 10, h * 5 / 8, light, outline, dark);         // head
    const int tick = Min() / 6;
    // The horizontal strokes of four corner brackets; the next loop adds the vertical ones. They
    // mark the picture's true bounds, which the figure alone leaves unclear on a transparent
    // ground.
    for (int x : {0, w - tick}) {
      for (int y : {0, h - 3}) c.FillRect(x, y, x + tick, y + 3, kWhite);
    }
    for (int y : {0, h - tick}) {
      for (int x : {0, w - 3}) c.FillRect(x, y, x + 3, y + tick, kWhite);
    }
    c.TextFitted(4, h - h / 6, w - 4, h - 4, label, 3, kWhite);
    FrameMark(w / 2, h / 4, 4);
  }

  // A boss's cut-in: the attack's names are written over it in white, so
  // the figure is drawn in deep tones, its name and number small.
  void CutInPortrait() {
    // The same figure as in Portrait, but each colour goes through Muted first: shoulders at 84,
    // head at 120 and outline at 24, all well below the white of the text written across it.
    // Brighter values here would make that text hard to read.
    const int outline = std::max(Min() / 48, 2);
    const Colour edge = Muted(dark, 24);
    c.FillEllipse(w / 6, h / 2, w * 5 / 6, h + h / 3, Muted(base, 84), outline, edge);         // shoulders
    c.FillEllipse(w * 3 / 10, h / 8, w * 7 / 10, h * 5 / 8, Muted(light, 120), outline, edge);  // head
    const Colour ink = Muted(light, 150);
    const int tick = Min() / 6;
    for (int x : {0, w - tick}) {
      for (int y : {0, h - 3}) c.FillRect(x, y, x + tick, y + 3, ink);
    }
    for (int y : {0, h - tick}) {
      for (int x : {0, w - 3}) c.FillRect(x, y, x + 3, y + tick, ink);
    }
    c.TextFitted(4, 4, w - 4, 10, label, 1, ink, false);
    // The number is held to the middle quarter of the width and the band from an eighth to a
    // quarter of the height, away from the small name in the top rows.
    if (!frame.empty()) c.TextFitted(w / 2 - w / 8, h / 8, w / 2 + w / 8, h / 4, frame, 3, ink, false);
  }

  // Clears a triangle at each corner, so a plate shows its edge when blended.
  void CutCorners() {
    // Each row clears one pixel less than the row before: at a cut of 10 the corner row loses ten
    // pixels and the tenth row one. The loop handles the top left corner and mirrors every pixel
    // into the other three. Call it after the fills and frames it is meant to trim, and before the
    // text, which it could otherwise bite into.
    const int cut = std::max(Min() / 6, 2);
    for (int y = 0; y < cut; ++y) {
      for (int x = 0; x < cut - y; ++x) {
        c.Set(x, y, kClear);
        c.Set(w - 1 - x, y, kClear);
        c.Set(x, h - 1 - y, kClear);
        c.Set(w - 1 - x, h - 1 - y, kClear);
      }
    }
  }

  void Plate(int alpha) {
    // Frame 2 of a pair swaps the colours, a dark fill with a base-coloured rim in place of a base
    // fill with a light rim, so two states differ even where the text is the same. Pictures
    // without frames and all other frames use the first form.
    const bool second = file.frame == 2;
    c.FillRect(1, 1, w - 1, h - 1, WithAlpha(second ? dark : base, alpha));
    // The rim is opaque whatever alpha the fill has, so a thin plate still shows its shape over a
    // busy background.
    c.FrameRect(0, 0, w, h, std::max(Min() / 16, 1), second ? base : light);
    CutCorners();
  }

  void Label() {
    Plate(208);
    std::string text = frame.empty() ? label : label + " " + frame;
    // A text given in the table replaces the whole caption, frame number included. Without one,
    // the caption is the label followed by the number.
    if (file.entry->text != nullptr) text = file.entry->text;
    c.TextFitted(3, 2, w - 3, h - 2, text, 4, kWhite);
  }

  void MenuItem() {
    // The frame numbers run against the usual habit: frame 1 is the chosen row and frame 2 the
    // plain one, which also fits Plate's darker colours for frame 2.
    const bool selected = file.frame != 2;
    Plate(selected ? 232 : 176);
    const std::string text = file.entry->text != nullptr ? file.entry->text : label;
    if (!selected) {
      c.TextFitted(6, 4, w - 6, h - 4, text, 4, Mix(light, dark, 112));
      return;
    }
    // A pointer at the left marks the row the cursor is on.
    const int top = h / 4;
    const int bottom = h - h / 4;
    for (int y = top; y < bottom; ++y) {
      // The pointer grows by one pixel per row to its middle and shrinks again. At a height of 32
      // it covers rows 8 to 23 and is at most eight pixels wide, ending before x 13.
      const int half = std::min(y - top, bottom - 1 - y);
      c.FillRect(5, y, 6 + half, y + 1, kWhite);
    }
    // Starts clear of the pointer: at a height of 32 the text box begins at x 16. The room is
    // taken from the left only, so a chosen caption sits a little further right than the plain
    // one.
    c.TextFitted(6 + h / 4 + 2, 4, w - 6, h - 4, text, 4, kWhite);
  }

  void Icon() {
    Plate(208);
    const int r = Min() / 3;
    c.FillEllipse(w / 2 - r, h / 2 - r, w / 2 + r, h / 2 + r, light, std::max(r / 6, 1), dark);
    // With a frame number the disc carries it in black, and no label is drawn. Without one, the
    // label goes along the foot, but only from 64 pixels of width; on a smaller icon it would be
    // cut down to a few letters.
    if (!frame.empty()) c.TextFitted(2, 2, w - 2, h - 2, frame, 4, kBlack);
    else if (w >= 64) c.TextFitted(2, h - h / 4, w - 2, h - 2, label, 2, kWhite);
  }

  void Digit(int digit, bool dim) {
    const std::string text = std::to_string(digit);
    // The font is five pixels high, so Min() / 5 is the largest scale that can fit: 6 on a 32
    // pixel picture, giving a digit 18 wide and 30 high.
    c.TextFitted(0, 0, w, h, text, Min() / 5, dim ? base : light);
  }

  // A digit of a row of digits set closer than the picture is wide: drawn in
  // the middle half, so that neighbours do not cover each other.
  void NarrowDigit(int digit, bool dim) {
    // On a 32 pixel picture the box is 16 wide. A digit takes three pixels per unit of scale, so
    // scale 5 with 15 pixels is the largest that fits, although the height alone would allow 6.
    c.TextFitted(w / 4, 1, w - w / 4, h - 1, std::to_string(digit), Min() / 5, dim ? Mix(light, dark, 96) : kWhite);
  }

  void PitchDigit(int digit) {
    // Uses only the first 13 columns, however wide the picture is. That admits scale 4, a digit 12
    // pixels wide and 20 high, at the left edge of a 32 pixel picture; centring it in the whole
    // width would shift a row of digits.
    c.TextFitted(0, 2, 13, h - 2, std::to_string(digit), Min() / 5, light);
  }

  // A gauge's bar: bold and bright from end to end (the game stretches the
  // filled part over its strip), a light edge on top and a dark one below.
  void Gauge() {
    // Upright gauges are drawn with the same loop by swapping the axes: i always runs along the
    // bar and k across it. For an upright bar the light edge is therefore the left one and the
    // dark edge the right one.
    const bool across = w >= h;
    const int length = across ? w : h;
    const int thickness = across ? h : w;
    // The heroine's own bars in the colours their names are written in on
    // the frame; a boss's deep enough for its white seconds over the bar.
    const bool boss = label.rfind("BOSS", 0) == 0;
    Colour bright = boss ? Muted(Brightest(base), 100) : Mix(Brightest(base), kWhite, 40);
    // These two tests need the whole label to match. A label that merely contains the words, such
    // as "MARCANA GAUGE", keeps the colour derived from its hue.
    if (label == "LIFE GAUGE") bright = kLifeInk;
    if (label == "ARCANA GAUGE") bright = kArcanaInk;
    for (int i = 0; i < length; ++i) {
      for (int k = 0; k < thickness; ++k) {
        const int edge = std::max(thickness / 8, 1);
        // The weight runs from 128 at the start to 255 at the end, so the bar begins halfway
        // between a slightly darkened tone and the full one and reaches full brightness at its far
        // end. That is a gentle slope, which keeps a nearly empty bar as easy to see as a full
        // one.
        Colour shade = Mix(Mix(bright, kBlack, 60), bright, i * 255 / std::max(length - 1, 1) / 2 + 128);
        if (k < edge) shade = Mix(shade, kWhite, 150);
        if (k >= thickness - edge) shade = Mix(shade, kBlack, 150);
        if (across) c.Set(i, k, shade);
        else c.Set(k, i, shade);
      }
    }
    CutCorners();
  }

  // The frame over the life and arcana bars: a dark backing round them with
  // a window for each bar (the bars are drawn first) and its name below it;
  // clear under the bars so the play shows there.
  void StatusFrame() {
    // The frame covers x 8..282, y 10..84 of the screen; the bars lie at
    // x 20..270, y 15..25 (life) and x 51..246, y 35.5..43.5 (arcana).
    auto px = [&](double x) { return static_cast<int>((x - 8.0) * w / 274.0); };
    auto py = [&](double y) { return static_cast<int>((y - 10.0) * h / 74.0); };
    const Colour backing{14, 12, 24, 208};
    const Colour rim{150, 150, 176, 255};
    // The backing stops at screen y 60, row 43 of 64, just below the second bar's name. The rows
    // beneath it are not painted.
    const int bottom = py(60.0);
    c.FillRect(0, 0, w, bottom, backing);
    c.FrameRect(0, 0, w, bottom, 1, rim);
    struct Bar {
      double left, top, right, bottom;
      const char* name;
      Colour ink;
    };
    const Bar bars[2] = {{20.0, 15.0, 270.0, 25.0, "LIFE", kLifeInk}, {51.0, 35.5, 246.0, 43.5, "ARCANA", kArcanaInk}};
    for (const Bar& bar : bars) {
      // The window is opened one pixel further at the left and top, and two at the right and
      // bottom to make up for the truncation. Otherwise a bar's edge could vanish under the
      // backing, which is drawn over it.
      const int x0 = px(bar.left) - 1;
      const int y0 = py(bar.top) - 1;
      const int x1 = px(bar.right) + 2;
      const int y1 = py(bar.bottom) + 2;
      c.FrameRect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, 1, rim);
      // Cuts the window out of the backing painted above, so this has to come after that fill. The
      // rim lies one pixel outside the window and is not touched.
      c.FillRect(x0, y0, x1, y1, kClear);
      c.Text(x0, y1 + 2, bar.name, 1, bar.ink);
    }
  }
  // A soft flame: drawn added up in rows (the stage-5 water's splashes run
  // along the foot of the field), so it stays dim and has no white heart.
  void Flame() {
    const int r = Min() / 2 - 1;
    const int r2 = r * r;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Works with squared distances and so needs no root. The colour is the same everywhere and
        // only the alpha falls, from 40 at the centre to 0 at the rim: with radius 31, a pixel at
        // d2 480 gets 40 - 19200 / 961 = 21. The division needs r2 above 0, which holds from four
        // pixels of height and width upwards; the table's flame is 64 square.
        const int d2 = (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2);
        if (d2 > r2) continue;
        c.Set(x, y, WithAlpha(Muted(Brightest(base), 150), 40 - d2 * 40 / r2));
      }
    }
  }

  void Glow() {
    c.Glow(w / 2, h / 2, Min() / 2 - 1, base);
    // The dot and the number go on top of the glow, the dot well inside it at a third of the
    // shorter side, where the glow is still strong enough to frame it.
    FrameDot(w / 2, h / 2, Min() / 3);
    FrameMark(w / 2, h / 2, 3);
  }

  void Ring() {
    const int outline = std::max(Min() / 16, 2);
    c.Glow(w / 2, h / 2, Min() / 2 - 1, WithAlpha(base, 96));
    c.FillEllipse(1, 1, w - 1, h - 1, kClear, outline, base);
    const int r = Min() / 2 - outline;
    // Stepping by two picks right, up, left and down from the eight directions. Each spoke runs
    // from a third of the radius to the ring's inner edge: on 64 pixels the outline is 4, r is 28
    // and the spokes reach from 9 to 28, leaving the middle free for the frame number.
    for (int k = 0; k < 8; k += 2) {
      c.Line(w / 2 + kDirX[k] * r / 3000, h / 2 + kDirY[k] * r / 3000, w / 2 + kDirX[k] * r / 1000,
             h / 2 + kDirY[k] * r / 1000, std::max(outline / 2, 1), light);
    }
    FrameDot(w / 2, h / 2, r * 2 / 3);
    FrameMark(w / 2, h / 2, 4);
  }

  // 255 in the middle of `across` pixels, 0 at both edges.
  static int AcrossIntensity(int i, int across) {
    // Doubling i avoids half pixels when the count is even. With 16 rows the outer ones get 0, and
    // the two middle ones, i 7 and 8, get 255 - 17 = 238, as no row lies exactly in the centre; an
    // odd count does reach 255. A single row has distance 0 and is fully lit.
    const int distance = std::abs(2 * i - (across - 1)) * 255 / std::max(across - 1, 1);
    return std::max(255 - distance, 0);
  }

  void Beam() {
    if (w > h) {
      // Drawn along its length (u): bright along the middle row.
      for (int y = 0; y < h; ++y) {
        const int intensity = AcrossIntensity(y, h);
        // One intensity sets both values: the alpha directly and the share of white at three
        // quarters of it. The middle is thus nearly solid and whitish, while the sides keep the
        // base colour and fade out. The upright branch below does the same by columns, and a
        // square picture takes that branch.
        c.FillRect(0, y, w, y + 1, WithAlpha(Mix(base, kWhite, intensity * 3 / 4), intensity));
      }
      // The number sits in a square at the beginning of the beam, so the rest of its length stays
      // even when the game stretches or repeats it.
      if (!frame.empty()) c.TextFitted(2, 0, std::min(h, w), h, frame, 3, kBlack);
      return;
    }
    for (int x = 0; x < w; ++x) {
      const int intensity = AcrossIntensity(x, w);
      const Colour shade = WithAlpha(Mix(base, kWhite, intensity * 3 / 4), intensity);
      c.FillRect(x, 0, x + 1, h, shade);
    }
    if (!frame.empty()) c.TextFitted(0, 2, w, std::min(h, w), frame, 3, kBlack);
  }

  // A ribbon's picture: its head at the left (u 0), fading to its tail.
  void Streak() {
    for (int y = 0; y < h; ++y) {
      const int across = AcrossIntensity(y, h);
      for (int x = 0; x < w; ++x) {
        // Falls from 255 at the head to 55 at the last column, so the tail stays faintly visible.
        // Multiplied with the cross profile, the middle row of a 16 high streak goes from alpha
        // 238 to 51.
        const int along = 255 - x * 200 / std::max(w - 1, 1);
        const int intensity = across * along / 255;
        c.Set(x, y, WithAlpha(Mix(base, kWhite, intensity * 3 / 4), intensity));
      }
    }
  }

  // The stage-5 gimmick: the keeper's two layers (frames 1 and 2), the wall
  // half (3: a plate of bricks) and the water surface (4: waves).
  void Gimmick() {
    if (file.frame == 3) {
      c.FillRect(0, 0, w, h, WithAlpha(base, 230));
      // Two courses of bricks fill the height: 16 rows give courses of 8, with joints every 32
      // pixels. The second course starts 16 pixels in, which shifts its joints by half a brick.
      const int brick = std::max(h / 2, 2);
      for (int row = 0; row * brick < h; ++row) {
        c.FillRect(0, row * brick, w, row * brick + 1, dark);
        for (int x = (row % 2) * brick * 2; x < w; x += brick * 4) c.FillRect(x, row * brick, x + 1, (row + 1) * brick, dark);
      }
      c.FrameRect(0, 0, w, h, 1, light);
      CutCorners();
      c.TextFitted(2, 1, w - 2, h - 1, "WALL", 2, kWhite);
      return;
    }
    // The water is drawn additively over the foot of the field: a bright
    // crest over a dim body, so it adds little light under the frame-rate
    // figure and the bullets stay brighter.
    if (file.frame == 4) {
      for (int x = 0; x < w; ++x) {
        // The crest changes every four pixels and repeats every sixteen, by -2, 0, +1 and 0 rows.
        // At a height of 16 it lies at rows 3, 5, 6 and 5; rows above it are not painted.
        const int crest = h / 3 + (x / 4 % 4 == 0 ? -2 : x / 4 % 4 == 2 ? 1 : 0);
        for (int y = 0; y < h; ++y) {
          const int depth = y - crest;
          if (depth < 0) continue;
          const Colour shade = Mix(light, dark, std::min(depth * 255 / std::max(h - crest, 1), 255));
          // Only the crest row itself gets alpha 160. Everything beneath has 28, and the shade
          // also darkens towards the foot, so raising the second number would brighten the whole
          // strip at once when it is added to the field.
          c.Set(x, y, WithAlpha(shade, depth == 0 ? 160 : 28));
        }
      }
      c.TextFitted(2, h / 3 + 1, w / 2, h, "WATER", 1, WithAlpha(light, 96), false);
      return;
    }
    Enemy();
  }

  // The stage-6 knight: its body raising the sword (frames 1 to 4), then the
  // sword's arc sweeping from in front of the knight (right) out to the left
  // (frames 5 to 9), as a knight facing left sees it.
  void Knight() {
    // The row has nine frames split between two kinds of picture. This half must take every frame
    // below 5, because the arc part indexes kArc with frame - 5; a tenth frame would likewise read
    // past the table's end.
    if (file.frame <= 4) {
      Body(Min() / 10, std::max(Min() / 24, 2));
      const int raise = (file.frame - 1) * h / 8;
      c.Line(w / 2 - w / 8, h / 2, w / 2 - w / 3, h / 6 + raise, std::max(Min() / 16, 2), kWhite);
      c.TextFitted(2, 1, w - 2, h / 6 + 2, label, 1, light);
      FrameMark(w / 2, h * 3 / 4, 3);
      return;
    }
    // The arc's centre sits at the right edge; the blade at the frame's angle.
    const int cx = w - 1;
    const int cy = h / 2;
    const int radius = w - 4;
    const int step = file.frame - 5;  // 0..4
    // Each pair is a start and an end in eighths, and neighbouring frames share a boundary or
    // overlap, so the sweep has no gap between them. The last one ends at 7, a little before
    // straight down.
    const int kArc[5][2] = {{0, 1}, {1, 2}, {2, 4}, {3, 6}, {5, 7}};  // eighths of the half turn it covers
    // Four steps per eighth make the strokes dense enough to read as a blade's trail. Frame 7
    // covers eighths 2 to 4, so e runs from 8 to 16, from the upper left round to straight left.
    for (int e = kArc[step][0] * 4; e <= kArc[step][1] * 4; ++e) {
      // From straight up (e 0) round through the left to straight down (e 32).
      const double a = 3.14159265358979 * (0.5 + e / 32.0);
      const int x = cx + static_cast<int>(std::cos(a) * radius);
      // Scaled by h / w to flatten the circle into an ellipse that fits the picture: at 128 x 64
      // the arc reaches 124 pixels to the left but only 62 up or down. The minus sign turns the
      // upward sine into rows that grow downwards.
      const int y = cy - static_cast<int>(std::sin(a) * radius * h / w);
      // Each stroke begins a third of the way out from the centre, leaving the space next to the
      // knight open. The alpha rises with e, from 160 to at most 216, so the leading end of the
      // sweep is the strongest.
      c.Line(cx - (cx - x) / 3, cy - (cy - y) / 3, x, y, 2, WithAlpha(light, 160 + e * 2));
    }
    c.TextFitted(2, h - h / 4, w / 2, h - 1, "SWORD " + frame, 1, kWhite);
  }

  // The character select's ribbon (drawn over x 190..446, y 270..398): the
  // heroine's name in white on its dark upper part, her Ars Magna's name in
  // dark ink on the light band below, its description in white just under it.
  void Ribbon() {
    // At a height of 64 the dark part takes rows 0 to 37, the light band rows 38 to 61 and the
    // foot the last two. Shown 128 pixels high from y 270, the band starts at y 346 and the foot
    // at y 394. Moving either edge puts the game's dark or white text on the wrong tone.
    const int band = h * 19 / 32;
    const int foot = h - 2;
    c.FillRect(0, 0, w, band, WithAlpha(Muted(base, 90), 240));
    c.FrameRect(0, 0, w, band, 1, Muted(light, 200));
    c.FillRect(0, band, w, foot, Colour{240, 236, 228, 255});
    c.FillRect(0, foot, w, h, Colour{16, 14, 24, 255});
    c.TextFitted(3, 3, std::min(w - 3, 3 + Canvas::TextWidth(label, 1)), 8, label, 1, Muted(light, 150), false);
    CutCorners();
  }

  // A heroine's shot or cross icon under the panel: a light card, its mark
  // at the left, plain on the right where the star ratings are written.
  void PanelIcon() {
    c.FillRect(1, 1, w - 1, h - 1, Colour{238, 232, 214, 236});
    c.FrameRect(0, 0, w, h, std::max(Min() / 16, 1), Muted(base, 120));
    CutCorners();
    // The mark stays in the left half: on a 128 x 64 card its centre is at x 32 and its radius 21,
    // so it ends at x 53. The small label below is held to the left half as well, which keeps the
    // right half plain.
    const int r = h / 3;
    const int cx = w / 4;
    c.FillEllipse(cx - r, h / 2 - r, cx + r, h / 2 + r, Mix(base, kWhite, 96), std::max(r / 6, 1), dark);
    if (!frame.empty()) c.TextFitted(cx - r, h / 2 - r, cx + r, h / 2 + r, frame, 3, kBlack);
    c.TextFitted(2, h - 9, w / 2, h - 3, label, 1, Muted(base, 120), false);
  }

  // A boss life bar's frame: a dark plate under the segments, the white
  // seconds at its right end and the notices written across the foot of the
  // screen, so it carries no word of its own.
  void LifeFrame() {
    c.FillRect(0, 0, w, h, Colour{14, 10, 22, 224});
    c.FrameRect(0, 0, w, h, 1, Muted(light, 84));
    CutCorners();
  }

  void Window() {
    Plate(160);
    // A thin inner line three pixels from the edge tells a window from a label plate, and the text
    // box starts beyond it. The plate's alpha of 160 is lower than a label's 208, so more of the
    // scene shows through.
    c.FrameRect(3, 3, w - 3, h - 3, 1, WithAlpha(kWhite, 160));
    c.TextFitted(6, 4, w - 6, h - 4, label + (frame.empty() ? "" : " " + frame), 2, kWhite);
  }

  // Stages 1 and 4 lay their near layer over the whole field: it must leave the play in view.
  void Near() {
    const int rim = h - h / 8;
    c.FillRect(0, rim, w, h, WithAlpha(Muted(base, 52), 224));
    c.FrameRect(0, rim, w, h, 2, Muted(base, 28));
    // Two pillars and a strip along the foot are all that is painted; the remaining pixels are
    // left alone. At 128 pixels the pillars are ten wide and stand at x 16 and 80.
    const int pillar = std::max(w / 12, 4);
    for (int px : {w / 8, w * 5 / 8}) {
      // Varies the height by the pillar's position: 16 / 10 % 3 is 1 and 80 / 10 % 3 is 2, so the
      // tops are at y 40 and y 48. The second multiplication comes before the division, which
      // keeps the small steps from rounding away.
      const int top = h / 4 + (px / pillar % 3) * h / 16;
      c.FillRect(px, top, px + pillar, rim, WithAlpha(Muted(base, 62), 208));
      c.FrameRect(px, top, px + pillar, rim, 2, Muted(base, 28));
    }
    const std::string name = label + " " + frame;
    c.TextFitted(4, rim + 3, std::min(w - 4, 4 + Canvas::TextWidth(name, 1)), h - 2, name, 1, Muted(base, 72), false);
  }

  void Frame() {
    // The thin dark line starts exactly where the thick light frame ends, and the inside is not
    // filled. On a strip 8 pixels high the outer frame is 2 thick, leaving four rows for the line
    // and the opening.
    c.FrameRect(0, 0, w, h, std::max(Min() / 8, 2), light);
    c.FrameRect(std::max(Min() / 8, 2), std::max(Min() / 8, 2), w - std::max(Min() / 8, 2),
                h - std::max(Min() / 8, 2), 1, dark);
  }

  // A menu row or label: lit, a bright plate with a white rim and a pointer;
  // else a darker plate with a thin rim. Its words keep to the room the
  // screen leaves them (menu_labels.h).
  void MenuPlate(bool lit, const LabelRoom& room) {
    const Colour ink = lit ? kWhite : Mix(light, kWhite, 48);
    // Leaves before any plate is drawn, because the sign must stand on a transparent ground next
    // to the digits. The lit and normal forms therefore differ only in ink.
    if (label == "%") {
      PercentSign(ink, room.clearLeft);
      return;
    }
    const int rim = std::max(Min() / 10, 1);
    c.FillRect(1, 1, w - 1, h - 1, lit ? WithAlpha(Mix(base, kWhite, 72), 236) : WithAlpha(Mix(dark, base, 96), 200));
    c.FrameRect(0, 0, w, h, lit ? rim : 1, lit ? kWhite : WithAlpha(base, 220));
    CutCorners();
    // Darkens the right part of the plate, inside the rim, as a background for what the screen
    // draws there. A slotLeft of 0 means the row has no such place.
    if (room.slotLeft > 0) c.FillRect(room.slotLeft, rim + 1, w - rim - 1, h - rim - 1, Colour{20, 16, 28, 240});
    // Only a lit plate more than twice as wide as high has room for the pointer; elsewhere the
    // marker is 0, which skips the loop and also gives the text its full width.
    const int marker = lit && w > 2 * h ? h / 2 : 0;
    for (int y = 0; y < marker; ++y) {
      const int half = std::min(y, marker - 1 - y);
      c.FillRect(rim + 2, h / 4 + y, rim + 3 + half, h / 4 + y + 1, kWhite);
    }
    // A textRight of 0 means no limit beyond the rim. The left side moves by half the marker's
    // height, which is the pointer's greatest width: at 128 x 32 the rim is 3, the pointer ends
    // before x 13 and the text box begins there.
    const int right = room.textRight > 0 ? room.textRight : w - rim - 2;
    c.TextFitted(rim + 2 + marker / 2, 2, right, h - 2, label, 4, ink);
  }

  // The small font has no "%": two rings and a slash, right of the columns
  // kept clear, on nothing else.
  void PercentSign(Colour ink, int clearLeft) {
    // Every position comes from the span right of the kept columns. On a 32 pixel picture with
    // clearLeft 8 the span is 24, the rings have radius 3 and centres at (14, 8) and (26, 24), and
    // the slash runs from (26, 5) to (14, 26).
    const int left = clearLeft;
    const int span = w - left;
    const int r = std::max(span / 7, 2);
    const int t = std::max(r / 2, 1);
    const int x0 = left + span / 4;
    const int x1 = left + span * 3 / 4;
    c.FillEllipse(x0 - r, h / 4 - r, x0 + r, h / 4 + r, kClear, t, ink);
    c.FillEllipse(x1 - r, h * 3 / 4 - r, x1 + r, h * 3 / 4 + r, kClear, t, ink);
    c.Line(x1, h / 6, x0, h * 5 / 6, t + 1, ink);
  }

  // The title logo over the title's background: the game's name on a band.
  void Banner() {
    // The band lies at the same rows in both pieces, as they have the same height, so it continues
    // across the seam.
    const int top = h * 3 / 8;
    const int bottom = h * 5 / 8;
    c.FillRect(0, top, w, bottom, WithAlpha(dark, 200));
    c.FillRect(0, top, w, top + 2, light);
    c.FillRect(0, bottom - 2, w, bottom, light);
    // Only the wide first piece carries the words; the second, a quarter as wide, continues the
    // band. The large text gets the upper two thirds of the band and the label the lower third.
    if (file.frame == 1) {
      c.TextFitted(4, top + 4, w - 4, bottom - (bottom - top) / 3, "ORVANTIS LUME", 4, kWhite);
      c.TextFitted(4, bottom - (bottom - top) / 3, w - 4, bottom - 3, label + " " + frame, 1, light);
    }
  }

  // A heroine or an Ars Magna card on the wheel: a framed figure (a card with
  // its emblem upright or turned over for the card positions) named on it;
  // lit, bright with a gold rim, else darkened. The information panel's
  // texts run over the pictures' lower ends: the heroines' star ratings (dark)
  // over an unlit heroine's light pedestal, the Ars Magna's name (dark) over
  // a card's light plate, its description (white) over the dark foot of a
  // card and of the lit heroine.
  void MenuPortrait(bool lit) {
    // Unlit pictures are darkened by mixing towards black and not by lowering the alpha, so the
    // wheel's neighbours do not shine through each other.
    const Colour fill = lit ? base : Mix(base, kBlack, 120);
    const Colour face = lit ? light : Mix(light, kBlack, 120);
    const int outline = std::max(Min() / 32, 2);
    const size_t space = label.find(' ');
    // A space in the label is what marks a card: heroines have a single word, cards two.
    // DrawPicture uses the same test to give heroines their own hues, so a heroine's label with a
    // space would lose both her figure and her colour.
    const bool card = space != std::string::npos;
    if (!card) {
      c.FillEllipse(w / 6, h / 2, w * 5 / 6, h + h / 4, fill, outline, dark);                 // shoulders
      c.FillEllipse(w * 3 / 10, h / 4 + h / 32, w * 7 / 10, h / 2 + h / 12, face, outline, dark);  // head
    } else {
      c.FillRect(w / 8, h / 10, w - w / 8, h * 3 / 4, WithAlpha(fill, 224));
      c.FrameRect(w / 8, h / 10, w - w / 8, h * 3 / 4, outline, face);
      const bool reverse = label.find("REVERSE") != std::string::npos;
      // The stem always runs from h / 4 + h / 16 to h / 2, and the emblem sits at one of its ends.
      // At 256 rows that is y 80 for an upright card and y 128 for a reversed one.
      const int cy = reverse ? h / 2 : h / 4 + h / 16;
      c.FillEllipse(w / 3, cy - w / 6, w * 2 / 3, cy + w / 6, face, outline, dark);            // the emblem
      c.Line(w / 2, h / 4 + h / 16, w / 2, h / 2, outline, face);
    }
    // The rim goes round the entire picture first. The strips at the foot are painted later across
    // the full width and cover its lowest part, which keeps the ground under the game's texts
    // even.
    c.FrameRect(0, 0, w, h, lit ? std::max(Min() / 24, 3) : 1, lit ? Colour{236, 188, 84, 255} : WithAlpha(dark, 255));
    const Colour text = lit ? kWhite : Mix(light, kBlack, 96);
    const int foot = h * 7 / 8;
    const Colour sheet{236, 234, 226, 255};
    const Colour deep{16, 14, 24, 255};
    if (!card) {
      // Near the top: the lower part of the centre picture lies under the information panel.
      c.TextFitted(4, h * 5 / 32, w - 4, h / 4, label, 4, text);
      c.FillRect(0, foot, w, h, lit ? deep : sheet);
      c.FillRect(0, foot, w, foot + 2, Mix(dark, kBlack, 96));
      return;
    }
    // The card's two words are set on separate lines, the part before the first space above the
    // rest. At 256 rows the lines occupy y 194 to 207 and 208 to 222, directly above the foot at
    // 224.
    c.TextFitted(4, h * 3 / 4 + 2, w - 4, h * 3 / 4 + 15, label.substr(0, space), 2, text);
    c.TextFitted(4, h * 3 / 4 + 16, w - 4, foot - 2, label.substr(space + 1), 2, text);
    // The light plate is h / 12 high and the dark foot takes what remains: rows 224 to 244 and 245
    // to 255 of 256. Both must reach the sides, as the game's text may run over the full width.
    c.FillRect(0, foot, w, foot + h / 12, sheet);
    c.FillRect(0, foot + h / 12, w, h, deep);
  }

  void Card() {
    c.Fill(Mix(base, kWhite, 160));
    c.FrameRect(0, 0, w, h, std::max(Min() / 16, 2), dark);
    c.TextFitted(4, h / 4, w - 4, h * 3 / 4, frame, 8, dark);
    c.TextFitted(4, h - h / 6, w - 4, h - 4, "CARD", 2, dark);
    DepthTag();
  }
};

// Tries three sources in order and stops at the first that applies: a novel picture, a menu
// picture with a label of its own, then the drawing for the row's look. The canvas is made at the
// record's size, so SizeOf must have filled that in before.
Canvas DrawPicture(const PictureFile& file) {
  const PictureEntry& entry = *file.entry;
  Canvas canvas(file.width, file.height);
  if (DrawNovelPicture(file, canvas)) return canvas;
  // The remainder is taken while the hash is unsigned, so the hue is in 0..359 as FromHue
  // requires. Depth, group and frame are left out on purpose of the hash: the 16-bit and 32-bit
  // files and all frames of a row share one hue.
  const int hue = static_cast<int>(Hash(entry.folder, entry.pattern) % 360);
  Look look{canvas, file, FromHue(hue, 220), FromHue(hue, 70), Mix(FromHue(hue, 255), kWhite, 150),
            LabelOf(entry), FrameText(file), file.width, file.height};
  // Menu pictures say what they are, in their lit and normal looks; the
  // heroines' pictures each in a colour of their own.
  const MenuLabel menu = MenuLabelOf(entry.pattern, file.group, file.frame);
  // An empty text means the menu knows nothing of this file, and the look decides. Otherwise the
  // menu's text replaces the label and the switch below is never reached, whatever look the row
  // names.
  if (!menu.text.empty()) {
    look.label = menu.text;
    if (entry.look == PictureLook::Portrait && file.group > 0 && menu.text.find(' ') == std::string::npos) {
      // Groups 1, 2 and 3 lie a third of the circle apart: from hue 300 they get 300, 60 and 180.
      // A fourth group would repeat the first one's colour. All three shades are replaced together
      // so that outline, fill and highlight still match.
      const int own = (hue + 120 * (file.group - 1)) % 360;
      look.base = FromHue(own, 220);
      look.dark = FromHue(own, 70);
      look.light = Mix(FromHue(own, 255), kWhite, 150);
    }
    if (entry.look == PictureLook::Portrait) {
      look.MenuPortrait(menu.lit);
    } else {
      look.MenuPlate(menu.lit, menu.room);
    }
    return canvas;
  }
  // There is no default case, so a compiler that checks enum switches can report a look without a
  // drawing. At run time such a look would leave the canvas as it was created.
  switch (entry.look) {
    case PictureLook::Bullet: look.Bullet(); break;
    case PictureLook::Enemy: look.Enemy(); break;
    case PictureLook::Boss: look.Boss(); break;
    case PictureLook::Heroine: look.Heroine(); break;
    case PictureLook::Far: look.Far(); break;
    case PictureLook::Layer: look.Layer(); break;
    case PictureLook::Screen: look.Screen(); break;
    case PictureLook::Portrait: look.Portrait(); break;
    case PictureLook::Label: look.Label(); break;
    case PictureLook::Icon: look.Icon(); break;
    // File names count from 1 and digits from 0, so frame 1 shows "0" and frame 10 shows "9". The
    // other digit looks and the card calls subtract 1 for the same reason.
    case PictureLook::Digit: look.Digit(file.frame - 1, false); break;
    // Here the group is the digit and the frame its state: group 4, frame 2 is a dimmed "3".
    case PictureLook::GroupDigit: look.NarrowDigit(file.group - 1, file.frame == 2); break;
    case PictureLook::Gauge: look.Gauge(); break;
    case PictureLook::Glow: look.Glow(); break;
    case PictureLook::Ring: look.Ring(); break;
    case PictureLook::Beam: look.Beam(); break;
    case PictureLook::Streak: look.Streak(); break;
    case PictureLook::Window: look.Window(); break;
    case PictureLook::Card: DrawArcanaCard(canvas, file.frame - 1); break;
    case PictureLook::PitchDigit: look.PitchDigit(file.frame - 1); break;
    case PictureLook::Frame: look.Frame(); break;
    case PictureLook::Near: look.Near(); break;
    case PictureLook::MenuItem: look.MenuItem(); break;
    case PictureLook::ArcanaDigit: DrawArcanaDigit(canvas, file.frame - 1); break;
    case PictureLook::ArcanaTab: DrawArcanaTab(canvas, file.frame - 1); break;
    case PictureLook::ArcanaNew: DrawArcanaNewMark(canvas); break;
    case PictureLook::ArcanaArrow: DrawArcanaArrow(canvas); break;
    case PictureLook::ArcanaBackground: DrawArcanaBackground(canvas, file.frame); break;
    case PictureLook::ArcanaGauge:
      // The two frames belong together: frame 2 is the hollow border and the other one the bar
      // that fills it.
      if (file.frame == 2) {
        look.Frame();
      } else {
        look.Gauge();
      }
      break;
    case PictureLook::Banner: look.Banner(); break;
    case PictureLook::CutInQuarter:
    case PictureLook::Sweep:
    case PictureLook::Meteor:
    case PictureLook::Sphere:
    case PictureLook::Spiral: DrawArsMagnaPicture(canvas, file, look.base, look.dark, look.light, look.label); break;
    case PictureLook::Gimmick: look.Gimmick(); break;
    case PictureLook::Knight: look.Knight(); break;
    case PictureLook::RankingArrow: DrawRankingArrow(canvas); break;
    case PictureLook::Lance:
    case PictureLook::Anchor: DrawSpecialPicture(canvas, file, look.base, look.dark, look.light, look.label); break;
    case PictureLook::StatusFrame: look.StatusFrame(); break;
    case PictureLook::Flame: look.Flame(); break;
    case PictureLook::Ribbon: look.Ribbon(); break;
    case PictureLook::PanelIcon: look.PanelIcon(); break;
    case PictureLook::LifeFrame: look.LifeFrame(); break;
  }
  return canvas;
}

std::string Lower(std::string text) {
  // The cast matters because tolower is undefined for negative values other than EOF, which a
  // signed char can hold.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

// A view of a constant array with static lifetime, so the span and pointers to its rows stay valid
// for the whole run.
std::span<const PictureEntry> PictureTable() { return kPictures; }

// The files come out in table order, and within a row by depth, 32 before 16, then by group and
// frame. The records point into the static table and can be copied or kept freely.
std::vector<PictureFile> ListPictureFiles() {
  std::vector<PictureFile> files;
  // Holds each folder and name already listed, in lower case, so that two rows differing only in
  // case cannot produce the same file twice on a file system that ignores case. The first row
  // wins.
  std::set<std::string> seen;
  auto add = [&](const PictureEntry& entry, int depth, int group, int frame) {
    char name[kPictureNameSize];
    bool named = false;
    // The values must follow the placeholders of the pattern: a fixed name takes the frame alone,
    // since its depth is written out, and a grouped one takes the group before the frame. An
    // ungrouped row passes a frame even if it is 0 and the pattern has no place for it.
    if (entry.fixedName) {
      named = FormatPictureName(name, entry.pattern, {frame});
    } else if (group > 0) {
      named = FormatPictureName(name, entry.pattern, {depth, group, frame});
    } else {
      named = FormatPictureName(name, entry.pattern, {depth, frame});
    }
    // The order of the tests matters: a name that could not be formed is dropped before its buffer
    // is read or entered in the set.
    if (!named || !seen.insert(Lower(std::string(entry.folder) + "/" + name)).second) return;
    PictureFile file;
    file.folder = entry.folder;
    file.name = name;
    file.depth = depth;
    file.frame = frame;
    file.group = group;
    file.entry = &entry;
    // Takes the frame and not the group, because the size rules go by the last number of the name.
    SizeOf(entry, frame, file.width, file.height);
    files.push_back(std::move(file));
  };
  for (const PictureEntry& entry : kPictures) {
    for (int depth : kDepths) {
      // A fixed name does not change with the depth, so a second pass would only repeat the same
      // names. Its single version is the 32-bit one.
      if (entry.fixedName && depth != 32) continue;
      // A count of 0 means the name has no such number, yet the row still stands for one picture.
      // The loops therefore run at least once, and the call below passes 0 in place of the index
      // to record that there is no number.
      const int frames = std::max(entry.count, 1);
      const int groups = std::max(entry.groups, 1);
      for (int g = 1; g <= groups; ++g) {
        // A row with 2 frames and 15 groups yields 30 names per depth and so 60 in all; a fixed
        // row with 56 frames yields 56.
        for (int i = 1; i <= frames; ++i) add(entry, depth, entry.groups > 0 ? g : 0, entry.count > 0 ? i : 0);
      }
    }
  }
  return files;
}

std::vector<uint8_t> DrawPictureFile(const PictureFile& file) {
  const Canvas canvas = DrawPicture(file);
  DdsLayout layout = DdsLayout::A8R8G8B8;
  // At 16 bits the look decides: opaque ones use R5G6B5 for its finer colours, and the rest
  // A4R4G4B4, which keeps a coarse alpha. The canvas itself is the same BGRA data in each case,
  // and WriteDds gets the layout to store it in.
  if (file.depth == 16) layout = IsOpaque(file.entry->look) ? DdsLayout::R5G6B5 : DdsLayout::A4R4G4B4;
  return WriteDds(canvas.Pixels(), static_cast<uint32_t>(canvas.Width()), static_cast<uint32_t>(canvas.Height()),
                  layout);
}

void AddPictures(DataSetBuilder& builder) {
  // Each picture is drawn and encoded just before it is handed over, so only one canvas exists at
  // a time. The builder receives the files in the order of the list, all under the "data" pack
  // with the folder of their row.
  for (const PictureFile& file : ListPictureFiles()) {
    builder.AddPackFile("data", file.folder, file.name, DrawPictureFile(file));
  }
}
