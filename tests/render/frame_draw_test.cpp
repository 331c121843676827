// The frame's contents: the clear by scene, the dispatch table and the
// routines DrawScene runs from it (with the transition's fade target drawn
// into the screen target), and the standard render state set.
#include "render/frame_draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/transition_draw.h"
#include "app/transition_state.h"
#include "assets/loader_threads.h"
#include "render/quad_draw.h"
#include "render/render_fixture.h"
#include "stage/stage_state.h"

namespace render_test {
namespace {

// Colours are 0xAARRGGBB, all opaque. White and black are the two clears under test. Red is
// neither, so a frame wiped to red beforehand shows whether a clear happened at all.
constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u, kRed = 0xFFFF0000u;

TEST(SceneClear, WhiteInTheLogoTitleAndEarlyStageTitleBlackElsewhere) {
  struct Row {
    int scene, frame;
    uint32_t colour;
  };
  // Scene 20 is the one row set where the frame decides: white up to 49, black from 50. Scenes 11
  // and 12 stay white at every frame tried, even -1 and 5000, and the ids outside the table, -1
  // and 31, fall back to black.
  const Row rows[] = {
      {11, 0, kWhite},  {11, 5000, kWhite}, {11, -1, kWhite}, {12, 0, kWhite}, {12, 360, kWhite},
      {20, 0, kWhite},  {20, 49, kWhite},   {20, 50, kBlack}, {20, 200, kBlack}, {13, 0, kBlack},
      {19, 10, kBlack}, {21, 0, kBlack},    {29, 0, kBlack},  {3, 0, kBlack},  {-1, 0, kBlack},
      {31, 0, kBlack},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SceneClearColour(row.scene, row.frame), row.colour) << "scene " << row.scene << " frame " << row.frame;
  }
}

// The table as the scene draw is specified: per scene the normal, lowest-effects and target columns.
TEST(SceneDispatchTable, NamesTheRoutinesOfEveryScene) {
  struct Row {
    int scene;
    std::vector<std::string> normal, lowest, target;
  };
  using V = std::vector<std::string>;
  const V play = {"DrawStgScene", "DrawStageStart", "DrawArcanaNotices"};
  const V playTarget = {"DrawStgScene", "DrawStageStart"};
  // The lists are compared in order, and order is draw order. In a conversation the notices come
  // before DrawAdvScene in the normal column and after it at the lowest effects, so these two
  // lists can't be merged.
  const V talk = {"DrawStgScene", "DrawArcanaNotices", "DrawAdvScene"};
  const V talkLowest = {"DrawStgScene", "DrawAdvScene", "DrawArcanaNotices"};
  const V talkTarget = {"DrawStgScene", "DrawAdvScene"};
  const V adv = {"DrawAdvScene"};
  const V over28 = {"DrawGameOverMenu", "DrawReplaySaveDialog"};
  // For scenes whose three columns are identical.
  auto same = [](int scene, V routines) { return Row{scene, routines, routines, routines}; };
  // For screens that draw the notices after their own routine. The target column leaves the
  // notices out, so a screen being faded in is drawn without them.
  auto noted = [](int scene, const char* routine) {
    return Row{scene, {routine, "DrawArcanaNotices"}, {routine, "DrawArcanaNotices"}, {routine}};
  };
  // Two rows differ from what DrawScene finally runs. Scene 28's DrawStaffRollOrResult is a single
  // entry that becomes DrawStaffRoll or DrawStageResult by NovelScenesOff. Scene 29 lists
  // DrawTransition in the lowest column alone, yet DrawScene runs it at effect level 0 too, as the
  // device tests below expect.
  const std::vector<Row> rows = {
      same(0, {"DrawEnemyEditor"}),
      same(1, {"DrawEditListScreen"}),
      same(2, {"DrawEditButtonScreen"}),
      {3, play, play, playTarget},
      {4, talk, talkLowest, talkTarget},
      {5, play, play, playTarget},
      {6, play, play, playTarget},
      same(7, adv),
      same(8, adv),
      same(9, adv),
      same(10, {}),
      same(11, {"DrawLogoSplash"}),
      noted(12, "DrawTitleScreen"),
      same(13, {"DrawTitleMenu"}),
      same(14, {"DrawTitleMenu"}),
      same(15, {"DrawTitleMenu"}),
      same(16, {"DrawConfigScreen"}),
      same(17, {"DrawCharacterSelect"}),
      same(18, {"DrawCharacterSelect"}),
      same(19, {"DrawCharacterSelect", "DrawDifficultySelect"}),
      same(20, {"DrawStageTitle"}),
      noted(21, "DrawStageResult"),
      noted(22, "DrawRanking"),
      noted(23, "DrawRanking"),
      noted(24, "DrawArcanaGallery"),
      noted(25, "DrawReplaySelect"),
      {26, {"DrawStaffRoll"}, {"DrawStaffRoll"}, {}},
      same(27, {}),
      {28, {"DrawStaffRollOrResult", "DrawGameOverMenu", "DrawReplaySaveDialog"}, over28, over28},
      {29, {}, {"DrawTransition"}, {}},
      {30, talk, talkLowest, talkTarget},
  };
  // A scene added to the dispatch table without a row here stops the test, so the list has to grow
  // with kDispatchedScenes.
  ASSERT_EQ(rows.size(), static_cast<size_t>(kDispatchedScenes));
  const auto names = [](int scene, DrawColumn column) {
    V out;
    for (SceneDraw draw : SceneDrawRoutines(scene, column)) out.push_back(SceneDrawName(draw));
    return out;
  };
  for (const Row& row : rows) {
    EXPECT_EQ(names(row.scene, DrawColumn::Normal), row.normal) << "scene " << row.scene << " normal";
    EXPECT_EQ(names(row.scene, DrawColumn::LowestEffects), row.lowest) << "scene " << row.scene << " level 3";
    EXPECT_EQ(names(row.scene, DrawColumn::Target), row.target) << "scene " << row.scene << " target";
  }
  // Ids on both sides of the table give an empty list instead of reading past it; 31 is the first
  // one beyond the last row.
  for (int scene : {-1, 31, 32, 200}) {
    EXPECT_TRUE(SceneDrawRoutines(scene, DrawColumn::Normal).empty()) << "scene " << scene;
  }
}

// ---- DrawScene on the device ----

std::vector<std::string> g_called;
// Appends to a global because the observer is a plain function that carries no state of its own.
// The names arrive in the order DrawScene runs the routines.
void Record(SceneDraw draw) { g_called.push_back(SceneDrawName(draw)); }

// Runs DrawScene on a real device and watches it through the observer. The scene, transition and
// effect settings are globals shared by the whole program, so SetUp puts the ones that would
// change the routine lists back to known values.
class DrawSceneTest : public RenderDeviceTest {
 protected:
  void SetUp() override {
    RenderDeviceTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function only, so it has to be
    // checked here before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    g_called.clear();
    SetSceneDrawObserver(&Record);
    ArcanaLoaded = 0;
    NovelScenesOff = 0;
    TransitionState = TransitionRecord{};
    TransitionState.Counter = 10;  // well inside every phase
  }
  void TearDown() override {
    // Taken out first, so that no later test reports into this one's observer.
    SetSceneDrawObserver(nullptr);
    RenderDeviceTest::TearDown();
  }
  // Back to the device's default states (a reset wants the render targets given back first).
  void ResetDevice() {
    ReleaseRenderBuffers(&resources_);
    ASSERT_EQ(device_->Reset(context_.presentParameters), gfx::Result::Ok);
    ASSERT_EQ(CreateRenderBuffers(&context_, &resources_), 0);
    // The old quad buffer was released above, so the fixture's pointer has to be taken again from
    // the new resources.
    quad_ = resources_.quadBuffer;
  }
  // Writes SceneId directly, not through ChangeScene, so SceneFrame and RenderStatesPending keep
  // whatever the test gave them. The list is cleared first and holds this one draw's routines.
  std::vector<std::string> DrawIn(int scene) {
    SceneId = scene;
    g_called.clear();
    DrawScene(device_, &resources_);
    return g_called;
  }
};

// The screens cover the whole frame, so the clear is read where the scene's
// first routine starts to draw.
uint32_t g_pixelBeforeScene = 0;
bool g_pixelRead = false;
// The flag latches on the first successful read, so later routines of the same draw can't
// overwrite the pixel. A failed read leaves it false, and so does a scene that runs no routine;
// the test then stops at its ASSERT.
void ReadBeforeScene(SceneDraw) {
  if (g_pixelRead) return;
  gfx::Image image;
  g_pixelRead = ReadFramePixels(image);
  if (g_pixelRead) g_pixelBeforeScene = PixelAt(image, 320, 240);
}

TEST_F(DrawSceneTest, ClearsByTheSceneAndItsFrame) {
  struct Row {
    int scene, frame;
    uint32_t colour;
  };
  // Replaces the recording observer from SetUp; TearDown removes whichever one is installed.
  SetSceneDrawObserver(&ReadBeforeScene);
  for (const Row row : {Row{20, 49, kWhite}, Row{20, 50, kBlack}, Row{11, 0, kWhite}, Row{12, 200, kWhite},
                        Row{13, 0, kBlack}, Row{25, 0, kBlack}}) {
    // With red underneath, a draw that forgot to clear would match neither expected colour.
    Clear(kRed);
    SceneId = row.scene;
    SceneFrame = row.frame;
    g_pixelRead = false;
    DrawScene(device_, &resources_);
    ASSERT_TRUE(g_pixelRead) << "scene " << row.scene;
    EXPECT_TRUE(Near(g_pixelBeforeScene, row.colour)) << "scene " << row.scene << " frame " << row.frame;
  }
}

TEST_F(DrawSceneTest, RunsTheRoutinesOfTheTableByEffectLevelAndSceneState) {
  using V = std::vector<std::string>;
  struct Row {
    const char* name;
    int scene;
    int effectLevel;
    // A plain function pointer, so the lambdas capture nothing and can only set globals.
    void (*prepare)();
    V expected;
  };
  // The rows run in order and nothing is reset between them. The card-loading row sets
  // ArcanaLoaded to 1 and the editor row after it must set it back; NovelScenesOff and the
  // transition fields likewise carry over into later rows.
  const Row rows[] = {
      {"stage play", 3, 0, [] {}, {"DrawStgScene", "DrawStageStart", "DrawArcanaNotices"}},
      {"conversation at level 3", 4, 3, [] {}, {"DrawStgScene", "DrawAdvScene", "DrawArcanaNotices"}},
      {"editor while the cards load", 0, 0, [] { ArcanaLoaded = 1; }, {}},
      {"editor", 0, 0, [] { ArcanaLoaded = 0; }, {"DrawEnemyEditor"}},
      {"game over with novel scenes", 28, 0, [] { NovelScenesOff = 0; },
       {"DrawStaffRoll", "DrawGameOverMenu", "DrawReplaySaveDialog"}},
      {"game over without", 28, 0, [] { NovelScenesOff = 1; },
       {"DrawStageResult", "DrawGameOverMenu", "DrawReplaySaveDialog"}},
      {"game over at level 3", 28, 3, [] {}, {"DrawGameOverMenu", "DrawReplaySaveDialog"}},
      {"transition at level 3", 29, 3, [] { TransitionState.Phase = 3; }, {"DrawTransition"}},
      {"page peel", 29, 0, [] { TransitionState.Phase = 0; }, {"DrawTransition"}},
      {"fade to the title", 29, 0,
       [] {
         // A fade adds the target column of ToScene after DrawTransition. For scene 12 that is
         // DrawTitleScreen without the notices.
         TransitionState.Phase = 2;
         TransitionState.ToScene = 12;
       },
       {"DrawTransition", "DrawTitleScreen"}},
      {"fade to the staff roll", 29, 0,
       [] {
         // Scene 26 has an empty target column, so the fade to it runs DrawTransition alone.
         TransitionState.Phase = 2;
         TransitionState.ToScene = 26;
       },
       {"DrawTransition"}},
      {"idle scene", 27, 0, [] {}, {}},
      {"no such scene", 99, 0, [] {}, {}},
  };
  for (const Row& row : rows) {
    EffectLevel = row.effectLevel;
    row.prepare();
    EXPECT_EQ(DrawIn(row.scene), row.expected) << row.name;
  }
}

TEST_F(DrawSceneTest, DrawsNothingInTheBackgroundOrWithoutBuffers) {
  Clear(kRed);
  WindowActive = 0;
  EXPECT_TRUE(DrawIn(kSceneLogo).empty());
  EXPECT_TRUE(Near(PixelAt(Read(), 10, 10), kRed)) << "not even cleared";
  // Restored before the second case, so that the missing buffers are the sole reason nothing is
  // drawn, and so that later tests find the window active.
  WindowActive = 1;
  RenderResources none;
  SceneId = kSceneLogo;
  DrawScene(device_, &none);
  EXPECT_TRUE(g_called.empty());
  EXPECT_TRUE(Near(PixelAt(Read(), 10, 10), kRed));
}

// The target scene is drawn into the screen target and laid over the frame in
// the transition's target colour. The observer stands in for the target's
// picture: it draws white wherever the target column's routine would draw.
gfx::Device* g_device = nullptr;
// PaintTarget gets nothing but the routine, so the device and quad buffer it draws with are handed
// over through these globals.
gfx::VertexBuffer* g_quad = nullptr;
void PaintTarget(SceneDraw draw) {
  g_called.push_back(SceneDrawName(draw));
  // Opaque white on the target's routine alone. DrawTransition is recorded but not painted over,
  // so the white in the final frame can only have come through the target.
  if (draw == SceneDraw::TitleMenu) DrawScreenFade(g_device, g_quad, nullptr, kWhite);
}

TEST_F(DrawSceneTest, TheFadeLaysTheTargetOverTheFrameInTheTargetColour) {
  g_device = device_;
  g_quad = quad_;
  SetSceneDrawObserver(&PaintTarget);
  TransitionState.Phase = 2;
  TransitionState.ToScene = kSceneTitleMenu;
  // The transition's draw raises the alpha by 0.02 first: 0.5 when the target is laid.
  TransitionTargetColour[3] = 0.48f;
  // And lowers the loading screen's by as much: gone, so the target lies over black.
  TransitionScreen.TextColour[3] = 0.02f;
  // The alpha becomes 0.48 + 0.02 = 0.5, and white at 0.5 over black is about 128 per channel, the
  // 0x80 checked below.
  EXPECT_EQ(DrawIn(kSceneTransition), (std::vector<std::string>{"DrawTransition", "DrawTitleMenu"}));
  const gfx::Image frame = Read();
  EXPECT_TRUE(Near(PixelAt(frame, 320, 240), 0xFF808080u)) << "white target at half alpha over black";
  EXPECT_EQ(frame.width, 640u) << "read from the back buffer again";
}

TEST_F(DrawSceneTest, TheFadesLastFrameEntersTheTargetAndDrawsItOnce) {
  TransitionState.Phase = 2;
  // The fade's last frame: this one draw both lays the target and switches SceneId to it. The
  // switch must not make DrawScene run the new scene's routines a second time, which the expected
  // list would show.
  TransitionState.Counter = 50;
  TransitionState.ToScene = kSceneTitleMenu;
  TransitionState.ToCursor = 2;
  EXPECT_EQ(DrawIn(kSceneTransition), (std::vector<std::string>{"DrawTransition", "DrawTitleMenu"}));
  EXPECT_EQ(SceneId, kSceneTitleMenu);
  EXPECT_EQ(SceneCursor, 2);
  EXPECT_EQ(SceneFrame, 0) << "the draws step nothing: the menu's clock runs from its first update";
}

TEST_F(DrawSceneTest, ATransitionWithoutALoadEntersItsTargetInItsHundredAndThirtyFirstFrame) {
  TransitionState.Counter = 0;
  TransitionState.Phase = 0;
  TransitionState.LoadPending = 0;
  TransitionState.ToScene = kSceneConfig;
  // Set once, and DrawScene is then called directly, so any change of SceneId during the loop is
  // the transition's own doing. Starting from Counter 0, 130 draws stay in the transition and the
  // next one leaves it.
  SceneId = kSceneTransition;
  for (int frame = 1; frame <= 130; ++frame) {
    DrawScene(device_, &resources_);
    ASSERT_EQ(SceneId, kSceneTransition) << "frame " << frame;
  }
  DrawScene(device_, &resources_);
  EXPECT_EQ(SceneId, kSceneConfig);
}

// ---- The standard render state set ----

TEST_F(DrawSceneTest, TheStandardSetIsAppliedOnlyWhilePendingAndClearsTheFlag) {
  // Brings back the default counter-clockwise culling. The standard set turns culling off, so the
  // first check can tell a skipped call from an applied one.
  ResetDevice();
  RenderStatesPending = 0;
  ApplyPendingRenderStates(device_);
  EXPECT_EQ(device_->GetRenderState(gfx::RenderState::CullMode), gfx::CullCounterClockwise) << "not pending";
  RenderStatesPending = 1;
  ApplyPendingRenderStates(device_);
  EXPECT_EQ(RenderStatesPending, 0);
  struct RenderRow {
    gfx::RenderState state;
    uint32_t value;
  };
  for (const RenderRow row : {RenderRow{gfx::RenderState::ZEnable, 0}, {gfx::RenderState::CullMode, gfx::CullNone},
                              {gfx::RenderState::DitherEnable, 1}, {gfx::RenderState::Lighting, 0},
                              {gfx::RenderState::AlphaBlendEnable, 1}, {gfx::RenderState::SrcBlend, gfx::BlendSrcAlpha},
                              {gfx::RenderState::DestBlend, gfx::BlendInvSrcAlpha}}) {
    EXPECT_EQ(device_->GetRenderState(row.state), row.value) << "render state " << static_cast<int>(row.state);
  }
  struct SamplerRow {
    gfx::SamplerState state;
    uint32_t value;
  };
  for (const SamplerRow row : {SamplerRow{gfx::SamplerState::MinFilter, gfx::FilterLinear},
                               {gfx::SamplerState::MagFilter, gfx::FilterLinear},
                               {gfx::SamplerState::AddressU, gfx::AddressClamp},
                               {gfx::SamplerState::AddressV, gfx::AddressClamp},
                               {gfx::SamplerState::BorderColor, 0}}) {
    EXPECT_EQ(device_->GetSamplerState(0, row.state), row.value) << "sampler state " << static_cast<int>(row.state);
  }
  struct StageRow {
    gfx::TextureStageState state;
    uint32_t value;
  };
  // The second alpha argument is the current value while the colour one is diffuse. In stage 0
  // nothing comes before, so current means diffuse there as well.
  for (const StageRow row : {StageRow{gfx::TextureStageState::ColorOp, gfx::TopModulate},
                             {gfx::TextureStageState::ColorArg1, gfx::ArgTexture},
                             {gfx::TextureStageState::ColorArg2, gfx::ArgDiffuse},
                             {gfx::TextureStageState::AlphaOp, gfx::TopModulate},
                             {gfx::TextureStageState::AlphaArg1, gfx::ArgTexture},
                             {gfx::TextureStageState::AlphaArg2, gfx::ArgCurrent}}) {
    EXPECT_EQ(device_->GetTextureStageState(0, row.state), row.value) << "stage state " << static_cast<int>(row.state);
  }
}

TEST_F(DrawSceneTest, TheOpeningDrawOfAChangedSceneSetsTheStandardSet) {
  ResetDevice();
  // ChangeScene raises the pending flag, which setting SceneId alone would not do. The flag is
  // asserted before the draw so that the zero after it is known to come from DrawScene.
  ChangeScene(kSceneTitleMenu, 0, 1);
  ASSERT_EQ(RenderStatesPending, 1);
  DrawIn(kSceneTitleMenu);
  EXPECT_EQ(RenderStatesPending, 0);
  EXPECT_EQ(device_->GetRenderState(gfx::RenderState::CullMode), gfx::CullNone);
  // A quad now blends and is not culled away.
  Clear(kBlack);
  // Alpha 0x80 is 128/255, about half, so white over black gives 0x80 per channel. A culled quad
  // would leave the pixel black, and an unblended one would leave it white.
  DrawQuad(device_, quad_, nullptr, Rect(0, 0, 32, 32), 0x80FFFFFFu, 1);
  EXPECT_TRUE(Near(PixelAt(Read(), 16, 16), 0xFF808080u));
}

}  // namespace
}  // namespace render_test
