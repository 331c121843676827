/*
 * Loads and releases the pictures and scripts that conversations are drawn from. LoadNovelAssets
 * drives the load: it asks NovelLoadTakesPictures whether the scene needs pictures, fills the
 * slots for the stage through NovelBackgroundSet and CastOf, then reads the script kinds
 * NovelScriptsToLoad names. Those choices depend on their arguments and constant tables alone,
 * while the picture slots are globals that the drawing code reads by pair, cast id and pose.
 */
#include "story/novel_assets.h"

#include <iterator>

#include "app/scene.h"
#include "assets/texture_loader.h"
#include "story/novel_cast.h"
#include "story/novel_script.h"

TextureSlot ClickIconTexture = nullptr;
TextureSlot NameWindowTexture = nullptr;
TextureGroups<3, 2> NovelBackgroundTextures;

namespace {
constexpr int kStoryDepth = 32;
// One picture per window style: Letter::Draw uses the same style number for this array and for its
// own table of four placements.
constexpr int kPopupWindows = 4;

// A background picture set: `base`, plus the heroine (1..3) where `perHeroine`.
struct BackgroundSet {
  int base;
  bool perHeroine = false;
};
// Base 0 is reserved for "load nothing", so no real set can have that number.
constexpr BackgroundSet kKeep{0};
constexpr BackgroundSet Heroine(int base) { return {base, true}; }

// Pairs 1..3 by stage 1..7.
constexpr BackgroundSet kBackgrounds[kStoryStages][3] = {
    {{1}, {2}, Heroine(2)},   {{6}, {7}, kKeep},         {{8}, {7}, {9}},          {{10}, kKeep, {9}},
    {{10}, {11}, kKeep},      {{6}, {11}, Heroine(11)},  {{18}, Heroine(14), Heroine(11)},
};

constexpr int kPictureScenes[] = {kSceneStagePlay, kSceneDifficultySelect, kSceneStageTitle, kSceneStageResult};

// The scripts by stage: the boss talks before a stage's play, its interlude
// and novel before the stage; the ending on stage 7 for any scene.
constexpr int kBossScripts[] = {kScriptBeforeBoss, kScriptAfterBoss};
constexpr int kStageSixBossScripts[] = {kScriptBeforeBoss, kScriptAfterBoss, kScriptBeforeMidBoss,
                                        kScriptAfterMidBoss};
constexpr int kStoryScripts[] = {kScriptInterlude, kScriptStageNovel};
constexpr int kEndingScripts[] = {kScriptEnding};

bool IsOneOf(int scene, std::initializer_list<int> scenes) {
  for (int s : scenes) {
    if (s == scene) return true;
  }
  return false;
}
}  // namespace

void ReleaseNovelTextures() {
  ReleaseTextureGroups(NovelBackgroundTextures);
  ReleaseTextureGroups(StandTextures);
  ReleaseTextureArray(PopupWindowTextures);
  ReleaseTexture(ClickIconTexture);
  ReleaseTexture(NameWindowTexture);
}

int NovelBackgroundSet(int stage, int heroine, int pair) {
  if (stage < 1 || stage > kStoryStages || pair < 1 || pair > 3) return 0;
  const BackgroundSet& set = kBackgrounds[stage - 1][pair - 1];
  if (set.base == 0) return 0;
  // Heroine sets follow their base number: stage 1, pair 3, heroine 2 gives 2 + 2 = 4; stage 7,
  // pair 2, heroine 3 gives 14 + 3 = 17.
  return set.perHeroine ? set.base + heroine : set.base;
}

bool NovelLoadTakesPictures(int scene) {
  for (int s : kPictureScenes) {
    if (s == scene) return true;
  }
  return false;
}

std::span<const int> NovelScriptsToLoad(int scene, int stage) {
  // Must come before the range check below, which would turn stage 7 away with an empty list.
  if (stage == kStoryStages) return kEndingScripts;
  if (stage < 1 || stage > 6) return {};
  if (IsOneOf(scene, {kSceneStagePlay, kScenePreStageNovel, kSceneStageStart})) {
    if (stage == 6) return kStageSixBossScripts;
    return kBossScripts;
  }
  if (IsOneOf(scene, {kSceneDifficultySelect, kSceneStageTitle, kSceneStageResult})) return kStoryScripts;
  return {};
}

void LoadNovelAssets(int scene, int stage, int heroine) {
  if (NovelLoadTakesPictures(scene)) {
    const PictureSource adv{"gadget/adv", kStoryDepth};
    LoadTexture(adv, "%d_ADV_CLICKICON.dds", &ClickIconTexture);
    LoadTexture(adv, "%d_ADV_NAMEWINDOW.dds", &NameWindowTexture);
    LoadTextureSeries(adv, "%d_ADV_POPUP_WINDOW%d.dds", PopupWindowTextures.slot, kPopupWindows);

    const PictureSource backgrounds{"advbg", kStoryDepth};
    for (int pair = 1; pair <= 3; ++pair) {
      const int set = NovelBackgroundSet(stage, heroine, pair);
      // Skipping leaves both tiles of the pair as they were, as for pair 3 on stage 2.
      if (set == 0) continue;
      LoadTextureSeries2(backgrounds, "%d_ADV_BG_%d_%d.dds", &NovelBackgroundTextures.slot[(pair - 1) * 2], 2, set);
    }

    const PictureSource stands{"stand", kStoryDepth};
    for (int id = 1; id <= kCastIds; ++id) {
      const CastMember member = CastOf(stage, id);
      if (member.pictureGroup == 0) continue;
      // Slots go by cast id, not by picture group: group 8 fills id 5's row on stage 4 but id 7's
      // on stage 5. The row starts at (id - 1) * kCastPoses, so a member may have at most six
      // poses.
      LoadTextureSeries2(stands, "%d_ADV_CHARA%d_STAND%d.dds", &StandTextures.slot[(id - 1) * kCastPoses],
                         member.poses, member.pictureGroup);
    }
  }
  // Outside the picture branch because kScenePreStageNovel and kSceneStageStart need scripts but
  // take no pictures.
  for (int kind : NovelScriptsToLoad(scene, stage)) LoadNovelScript(kind, stage, heroine);
}
