// The scene table of the key handlers: one row per scene that takes input.
// Scenes not listed (6 boss entry, 8, 10, 20, 27, 29, 31, 32) ignore every event.
#include "input/key_handlers.h"

#include "app/scene.h"
#include "input/config_handlers.h"
#include "input/edit_handlers.h"
#include "input/menu_handlers.h"
#include "input/play_handlers.h"

namespace {
// Ties a scene number to its handlers; the number is searched for, so rows may stand in any order.
struct SceneHandlerRow {
  int scene;
  SceneKeyHandlers handlers;
};

// Handlers stand in the order button, up, down, left, right, and nullptr means the scene ignores
// that event. Swapping two directions would still compile, since they share one type. A scene
// should appear once, because the search stops at its first row. Scenes may share handlers, as
// stage play and the boss battle do.
constexpr SceneHandlerRow kSceneHandlers[] = {
    {kSceneEditEnemy, {RecordEditorButton, RecordEditorUp, RecordEditorDown, RecordEditorLeft, RecordEditorRight}},
    {kSceneEditList,
     {RegisterScreenButton, RegisterScreenUp, RegisterScreenDown, RegisterScreenLeft, RegisterScreenRight}},
    {kSceneEditButtons, {EditButtonsButton, EditButtonsUp, EditButtonsDown, nullptr, nullptr}},
    {kSceneStagePlay, {PlayButton, PlayUp, PlayDown, PlayLeft, PlayRight}},
    {kSceneBossBattle, {PlayButton, PlayUp, PlayDown, PlayLeft, PlayRight}},
    {kSceneStageTalk, {TalkButton, TalkUp, TalkDown, nullptr, nullptr}},
    {kSceneInterlude, {TalkButton, TalkUp, TalkDown, nullptr, nullptr}},
    {kScenePreStageNovel, {TalkButton, TalkUp, TalkDown, nullptr, nullptr}},
    {kSceneStageEndTalk, {TalkButton, TalkUp, TalkDown, nullptr, nullptr}},
    {kSceneLogo, {LogoButton, nullptr, nullptr, nullptr, nullptr}},
    {kSceneTitle, {TitleButton, nullptr, nullptr, nullptr, nullptr}},
    {kSceneTitleMenu, {TitleMenuButton, TitleMenuUp, TitleMenuDown, nullptr, nullptr}},
    {kScenePracticeMenu, {PracticeMenuButton, PracticeMenuUp, PracticeMenuDown, nullptr, nullptr}},
    {kSceneExtrasMenu, {ExtrasMenuButton, ExtrasMenuUp, ExtrasMenuDown, nullptr, nullptr}},
    {kSceneConfig, {ConfigButton, ConfigUp, ConfigDown, ConfigLeft, ConfigRight}},
    {kSceneCharacterSelect, {CharacterButton, nullptr, nullptr, CharacterLeft, CharacterRight}},
    {kSceneCharacterSelect2, {CardPositionButton, nullptr, nullptr, CardPositionLeft, CardPositionRight}},
    {kSceneDifficultySelect, {DifficultyButton, DifficultyUp, DifficultyDown, nullptr, nullptr}},
    {kSceneStageResult, {ResultButton, nullptr, nullptr, nullptr, nullptr}},
    {kSceneNameEntry, {NameEntryButton, NameEntryUp, NameEntryDown, NameEntryLeft, NameEntryRight}},
    {kSceneRankingView, {RankingButton, RankingUp, RankingDown, RankingLeft, RankingRight}},
    {kSceneGallery, {GalleryButton, GalleryUp, GalleryDown, GalleryLeft, GalleryRight}},
    {kSceneReplaySelect, {ReplaySelectButton, ReplaySelectUp, ReplaySelectDown, nullptr, nullptr}},
    {kSceneStaffRoll, {StaffRollButton, nullptr, nullptr, nullptr, nullptr}},
    {kSceneGameOver, {GameOverButton, GameOverUp, GameOverDown, GameOverLeft, GameOverRight}},
};

// Stands in for scenes without a row, so a lookup always has something to return and callers test
// only the single handler.
constexpr SceneKeyHandlers kIgnored = {nullptr, nullptr, nullptr, nullptr, nullptr};
}  // namespace

// The reference is to constant data that lasts for the whole program, so a caller may keep it, but
// it describes the scene asked for and does not follow later scene changes.
const SceneKeyHandlers& KeyHandlersOf(int scene) {
  for (const SceneHandlerRow& row : kSceneHandlers) {
    if (row.scene == scene) return row.handlers;
  }
  return kIgnored;
}

// SceneId is read at each event, so after a handler changes it the next event goes to the new
// scene's handlers. The code is passed on as a pointer because a handler may write through it, as
// AssignPadButton does to give the pressed button a new action.
void OnButton(uint8_t* code) {
  if (auto handler = KeyHandlersOf(SceneId).button) handler(code);
}

// The direction handlers take no code; a scene such as the logo, with nullptr here, simply drops
// the event.
void OnUp() {
  if (auto handler = KeyHandlersOf(SceneId).up) handler();
}

void OnDown() {
  if (auto handler = KeyHandlersOf(SceneId).down) handler();
}

// Fewer scenes use left and right than up and down; the title menu, for one, ignores both.
void OnLeft() {
  if (auto handler = KeyHandlersOf(SceneId).left) handler();
}

void OnRight() {
  if (auto handler = KeyHandlersOf(SceneId).right) handler();
}
