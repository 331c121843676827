// A lost device through RenderFrame: the failed present releases the glyph
// textures and the buffers, frames wait until the device can be reset, and
// the frame that resets it rebuilds the buffers, the texts and the standard
// render states before any scene draws; pack pictures survive untouched.
#include "render/device_loss.h"

#include <gtest/gtest.h>

#include <vector>

#include "assets/font_install.h"
#include "assets/pack_access.h"
#include "assets/release.h"
#include "assets/texture_slots.h"
#include "render/render_fixture.h"
#include "render/text_catalogue.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "story/letter.h"
#include "story/novel_pages.h"
#include "story/novel_script.h"

namespace render_test {
namespace {

// Every member of the resources, to see them all gone or all back.
std::vector<const void*> Members(const RenderResources& r, bool withTransitionObjects) {
  // Texture and surface pointers are gathered as plain addresses, so one loop can test them all. A
  // pointer added to RenderResources must be added here too, or neither AllSet nor NoneSet will
  // notice it.
  std::vector<const void*> out = {r.fullScreenQuad, r.quadBuffer,   r.gaugeStrip,  r.gaugeIndices,
                                  r.ribbonIndices,  r.gridVertices, r.gridIndices, r.backBuffer};
  for (auto* ribbon : r.ribbonVertices) out.push_back(ribbon);
  for (const RenderTarget& target : r.smallTargets) {
    out.push_back(target.texture);
    out.push_back(target.surface);
  }
  if (withTransitionObjects) {
    out.insert(out.end(), {r.warpVertices, r.warpIndices, r.screenTarget.texture, r.screenTarget.surface});
  }
  return out;
}

// Not the opposite of NoneSet: a set released or rebuilt only in part fails both, so a test that
// asks for either one also catches a half-finished job.
bool AllSet(const RenderResources& r) {
  for (const void* member : Members(r, true)) {
    if (member == nullptr) return false;
  }
  return true;
}

bool NoneSet(const RenderResources& r) {
  for (const void* member : Members(r, true)) {
    if (member != nullptr) return false;
  }
  return true;
}

constexpr uint32_t kWhiteArgb = 0xFFFFFFFFu;

// These are globals because the observer is a plain function with no fixture to reach. Zeroing the
// counter also arms the cull mode sample again, since CountDraw takes it only when the count
// before the draw is 0.
int g_scenesDrawn = 0;
gfx::Device* g_device = nullptr;
uint32_t g_cullAtFirstDraw = 0xFFFFFFFFu;
void CountDraw(SceneDraw) {
  if (g_scenesDrawn++ == 0) g_cullAtFirstDraw = g_device->GetRenderState(gfx::RenderState::CullMode);
}

class DeviceLossTest : public RenderDeviceTest {
 protected:
  void SetUp() override {
    RenderDeviceTest::SetUp();
    // A skip or a failed assertion in the base SetUp returns only from that function, so it has to
    // be asked for here before device_ is used.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(LoadPackSettings());
    // The texts with their textures and the front-end pictures, as start-up has them.
    ASSERT_EQ(InstallFont(device_), 1);
    BuildLoadingTexts(device_);
    g_device = device_;
    g_scenesDrawn = 0;
    SetSceneDrawObserver(&CountDraw);
    SceneId = kSceneStageResult;  // a screen and the notice line over it
    RenderStatesPending = 0;
  }
  void TearDown() override {
    // The observer goes first: g_device keeps its old value, and CountDraw would read through it
    // if a scene were drawn after the device is gone. TearDown also runs after a skipped SetUp, so
    // these releases can meet nothing loaded.
    SetSceneDrawObserver(nullptr);
    ReleaseTextTextures();
    ReleaseLoadingTexts();
    ReleaseTextureSlots();
    UninstallFont();
    RenderDeviceTest::TearDown();
  }
  void Frame() { RenderFrame(&context_, &resources_); }
};

TEST_F(DeviceLossTest, AFailedPresentReleasesTheTextsAndBuffersAndTheResetRebuildsThem) {
  ASSERT_NE(DigitGlyphs[0].texture, nullptr);
  ASSERT_NE(LoadingTextGlyphs[0][0].texture, nullptr);
  // Kept by address: finding the same pointer in the slot after the reset shows that the picture
  // stayed loaded.
  gfx::Texture* const menuPicture = TitleBackgroundTextures[0];
  ASSERT_NE(menuPicture, nullptr);

  // The argument is the number of later frames that still find the device lost. With 2, this frame
  // fails its present, the next two only wait, and the one after them resets; with 0, the very
  // next frame resets.
  device_->SimulateDeviceLoss(2);
  Frame();
  EXPECT_EQ(context_.deviceLost, 1);
  EXPECT_TRUE(NoneSet(resources_));
  EXPECT_EQ(RenderGlobals, nullptr);
  EXPECT_EQ(DigitGlyphs[0].texture, nullptr);
  EXPECT_EQ(LoadingTextGlyphs[0][0].texture, nullptr);

  // Starts the count afresh, so that the two draws and the cull mode checked below belong to the
  // resetting frame alone.
  g_scenesDrawn = 0;
  Frame();
  Frame();
  EXPECT_EQ(context_.deviceLost, 1) << "still lost for two polls";
  EXPECT_EQ(g_scenesDrawn, 0) << "nothing drawn while lost";
  EXPECT_TRUE(NoneSet(resources_));

  Frame();
  EXPECT_EQ(context_.deviceLost, 0);
  EXPECT_TRUE(AllSet(resources_));
  EXPECT_EQ(RenderGlobals, &resources_);
  EXPECT_NE(DigitGlyphs[0].texture, nullptr) << "catalogue rebuilt";
  EXPECT_NE(LoadingTextGlyphs[0][0].texture, nullptr) << "loading texts rebuilt";
  EXPECT_EQ(TitleBackgroundTextures[0], menuPicture) << "pack pictures are not reloaded";
  EXPECT_EQ(RenderStatesPending, 0) << "the result screen took the flag the reset raised";
  EXPECT_EQ(g_scenesDrawn, 2) << "the resetting frame draws the result and the notices";
  EXPECT_EQ(g_cullAtFirstDraw, gfx::CullNone) << "standard states in place before the scene's first draw";
  EXPECT_EQ(device_->GetRenderState(gfx::RenderState::AlphaBlendEnable), 1u);
  EXPECT_EQ(device_->GetSamplerState(0, gfx::SamplerState::MinFilter), gfx::FilterLinear);

  // The rebuilt buffers draw: the quad buffer's corners and the strip's indices are whole again.
  const std::vector<gfx::ScreenVertex> quad = ReadVertices(resources_.quadBuffer);
  ASSERT_EQ(quad.size(), 4u);
  EXPECT_FLOAT_EQ(quad[3].u, 1.0f);
  EXPECT_FLOAT_EQ(quad[3].rhw, 1.0f);
  // Index 5 is the last of a quad's two triangles. The checked at() makes a buffer that came back
  // too short fail the test instead of being read past its end.
  EXPECT_EQ(ReadIndices(resources_.gaugeIndices).at(5), 3u);
  Frame();
  EXPECT_EQ(context_.deviceLost, 0) << "presents again";
}

TEST_F(DeviceLossTest, AResetRefusedWhileADefaultPoolObjectIsHeldIsRetriedLater) {
  // A default pool object must be released before a device can reset, and this reference belongs
  // to the test, so ReleaseAllTextures cannot free it.
  gfx::Texture* held = nullptr;
  ASSERT_EQ(device_->CreateTexture(16, 16, 1, gfx::UsageRenderTarget, gfx::Format::A8R8G8B8, gfx::Pool::Default,
                                   &held),
            gfx::Result::Ok);
  // With no polls to wait through, the texture is the only thing that can hold up the reset in the
  // frames below.
  device_->SimulateDeviceLoss(0);
  Frame();
  ASSERT_EQ(context_.deviceLost, 1);
  g_scenesDrawn = 0;
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(context_.deviceLost, 1) << "a held render target keeps the device from resetting";
  EXPECT_TRUE(NoneSet(resources_));
  EXPECT_EQ(g_scenesDrawn, 0);
  held->Release();
  Frame();
  EXPECT_EQ(context_.deviceLost, 0);
  EXPECT_TRUE(AllSet(resources_));
  EXPECT_EQ(g_scenesDrawn, 2);
}

TEST_F(DeviceLossTest, ABackgroundFrameAfterTheResetShowsAClearedBackBufferNotTheOldFrame) {
  SceneId = kSceneLogo;  // cleared white
  Frame();
  gfx::Image image;
  ASSERT_TRUE(ReadFramePixels(image));
  ASSERT_TRUE(Near(PixelAt(image, 320, 240), kWhiteArgb));
  device_->SimulateDeviceLoss(0);
  Frame();
  // The reset now falls in a background frame, which draws no scene. The white logo screen
  // therefore cannot cover the result, and the black read below is the cleared back buffer.
  WindowActive = 0;
  Frame();
  ASSERT_EQ(context_.deviceLost, 0);
  ASSERT_TRUE(ReadFramePixels(image));
  EXPECT_TRUE(Near(PixelAt(image, 320, 240), 0xFF000000u));
  // Later background frames keep what the back buffer holds.
  WindowActive = 1;
  Frame();
  WindowActive = 0;
  Frame();
  ASSERT_TRUE(ReadFramePixels(image));
  EXPECT_TRUE(Near(PixelAt(image, 320, 240), kWhiteArgb)) << "the last drawn frame stays on screen";
}

TEST_F(DeviceLossTest, AConversationOnScreenIsMadeAnewOnItsPageWithItsGlyphsRebuilt) {
  // Two slots, because the new Letter is made while the old one still holds its own. The list is
  // local and LetterList points at it, so the global must be null again before the test returns.
  TaskList letters(sizeof(Letter), 2);
  LetterList = &letters;
  StageNumber = 1;
  LoadNovelScript(kScriptStageNovel, 1, 1);
  ASSERT_EQ(LoadedNovelScripts, 1);
  ASSERT_GE(StageNovelPages.count, 3);
  NovelPage& page = StageNovelPages.pages[2];
  ASSERT_NE(page.textGlyphs[0], nullptr);
  ASSERT_NE(page.textGlyphs[0][0].texture, nullptr);
  // A copy, since the page's own buffer could change when the page is made anew.
  const std::string text = page.text[0];
  // Reviewing page 3, part of it typed.
  auto* shown = new Letter(&page, device_, StageNovelPages.count, 2, 1);
  // Any count but 0 would do: it lets the check below tell a fresh Letter from the old one carried
  // over.
  shown->shownChars = 3;
  ConversationActive = 1;

  device_->SimulateDeviceLoss(0);
  Frame();
  ASSERT_EQ(context_.deviceLost, 1);
  EXPECT_EQ(page.textGlyphs[0][0].texture, nullptr) << "the page's glyph textures go with the device";
  Frame();
  ASSERT_EQ(context_.deviceLost, 0);
  ASSERT_EQ(letters.LiveCount(), 1);
  // The old Letter may be gone by now, so `shown` is compared only as an address and must not be
  // read through.
  const Letter* now = ShownLetter();
  EXPECT_NE(now, shown) << "a new Letter in the other slot";
  EXPECT_EQ(now->page, &page);
  EXPECT_EQ(now->pageIndex, 2);
  EXPECT_EQ(now->pageCount, StageNovelPages.count);
  EXPECT_EQ(now->backSteps, 1);
  EXPECT_EQ(now->shownChars, 0) << "the page starts afresh";
  EXPECT_EQ(std::string(page.text[0]), text);
  for (int k = 0; k < kNovelLines; ++k) {
    // The Letter points at the page's arrays and has no glyphs of its own, so pointers kept from
    // before the loss would leave it drawing from released arrays.
    EXPECT_EQ(now->textGlyphs[k], page.textGlyphs[k]) << "the Letter holds the rebuilt arrays";
    EXPECT_EQ(now->rubyGlyphs[k], page.rubyGlyphs[k]);
  }
  EXPECT_NE(page.textGlyphs[0][0].texture, nullptr) << "with textures";
  // Letters are cleared before the page sets, because each holds pointers into its page.
  ClearTaskList(LetterList);
  LetterList = nullptr;
  ReleaseNovelPageSets();
  LoadedNovelScripts = 0;
  ConversationActive = 0;
}

// The first call has to leave every pointer null for the second to find nothing to release.
// TearDown then releases the texts once more.
TEST_F(DeviceLossTest, ReleasingTwiceIsHarmless) {
  ReleaseAllTextures(&resources_);
  ReleaseAllTextures(&resources_);
  EXPECT_TRUE(NoneSet(resources_));
  EXPECT_EQ(DigitGlyphs[0].texture, nullptr);
}

}  // namespace
}  // namespace render_test
