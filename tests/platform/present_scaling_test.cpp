// The 640x480 frame as the window shows it: scaled into the window's real
// drawable, letterboxed with its shape kept, windowed and full screen alike.
// SDL's offscreen driver fakes the fault a bare X server gives: a full-screen
// window whose surface keeps its own size while SDL believes in the desktop's
// (1024x768 here).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/gfx.h"
#include "platform/window.h"

namespace gfx = platform::gfx;

namespace {

gfx::Image g_presented;
void KeepPresented(const gfx::Image& image) { g_presented = image; }

uint32_t PixelAt(const gfx::Image& image, int x, int y) {
  const uint8_t* p = image.bgra.data() + (static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 4;
  return 0xFF000000u | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kScoreRed = 0xFFFF0000u;   // where the score sits: the top right
constexpr uint32_t kCornerBlue = 0xFF0000FFu;  // the bottom left
constexpr uint32_t kBlack = 0xFF000000u;       // the letterbox bars

struct Case {
  const char* name;
  bool windowed;
  int surfaceWidth;  // full screen: the size the window's surface really has (0: the display's)
  int surfaceHeight;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PresentScaling : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    platform::RequestHeadlessDrivers("offscreen", nullptr);
    ASSERT_TRUE(platform::InitVideo());
    platform::SetFullScreenSizeOverride(GetParam().surfaceWidth, GetParam().surfaceHeight);
    ASSERT_TRUE(platform::CreateGameWindow("scaling", 640, 480, GetParam().windowed));
    gfx::PresentParameters params;
    params.backBufferWidth = 640;
    params.backBufferHeight = 480;
    const gfx::Result made = gfx::CreateDevice(params, &device_);
    if (made == gfx::Result::NotAvailable) GTEST_SKIP() << gfx::LastDeviceError();
    ASSERT_EQ(made, gfx::Result::Ok) << gfx::LastDeviceError();
    ASSERT_EQ(device_->CreateVertexBuffer(4 * sizeof(gfx::ScreenVertex), gfx::UsageWriteOnly, gfx::kScreenVertexFvf,
                                          gfx::Pool::Managed, &quad_),
              gfx::Result::Ok);
    gfx::SetPresentHook(&KeepPresented);
  }
  void TearDown() override {
    gfx::SetPresentHook(nullptr);
    if (quad_ != nullptr) quad_->Release();
    if (device_ != nullptr) device_->Release();
    platform::DestroyGameWindow();
    platform::SetFullScreenSizeOverride(0, 0);
  }

  void Fill(float x0, float y0, float x1, float y1, uint32_t argb) {
    void* data = nullptr;
    ASSERT_EQ(quad_->Lock(0, 0, &data, gfx::LockNone), gfx::Result::Ok);
    auto* v = static_cast<gfx::ScreenVertex*>(data);
    v[0] = {x0, y0, 0, 1, argb, 0, 0};
    v[1] = {x0, y1, 0, 1, argb, 0, 1};
    v[2] = {x1, y0, 0, 1, argb, 1, 0};
    v[3] = {x1, y1, 0, 1, argb, 1, 1};
    quad_->Unlock();
    device_->SetStreamSource(0, quad_, 0, sizeof(gfx::ScreenVertex));
    ASSERT_EQ(device_->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2), gfx::Result::Ok);
  }

  // A white frame with a red block where the score is and a blue one at the bottom left.
  void PresentFrame() {
    device_->SetRenderState(gfx::RenderState::CullMode, gfx::CullNone);
    device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
    device_->SetTextureStageState(0, gfx::TextureStageState::ColorOp, gfx::TopDisable);
    device_->SetFVF(gfx::kScreenVertexFvf);
    device_->SetTexture(0, nullptr);
    ASSERT_EQ(device_->BeginScene(), gfx::Result::Ok);
    device_->Clear(gfx::ClearTarget, kWhite, 1.0f, 0);
    Fill(520, 0, 640, 40, kScoreRed);
    Fill(0, 420, 120, 480, kCornerBlue);
    ASSERT_EQ(device_->EndScene(), gfx::Result::Ok);
    ASSERT_EQ(device_->Present(), gfx::Result::Ok);
  }

  gfx::Device* device_ = nullptr;
  gfx::VertexBuffer* quad_ = nullptr;
};

TEST_P(PresentScaling, TheWholeFrameFillsTheRealSurfaceWithItsShapeKept) {
  PresentFrame();
  if (HasFatalFailure()) return;
  const gfx::Image& shown = g_presented;
  ASSERT_GT(shown.width, 0u);
  if (!GetParam().windowed && GetParam().surfaceWidth > 0) {
    EXPECT_EQ(shown.width, static_cast<uint32_t>(GetParam().surfaceWidth));
    EXPECT_EQ(shown.height, static_cast<uint32_t>(GetParam().surfaceHeight));
  }
  // Where the frame must land: the largest 4:3 picture that fits, centred.
  const double scale = std::min(shown.width / 640.0, shown.height / 480.0);
  const double x0 = (shown.width - 640.0 * scale) / 2.0;
  const double y0 = (shown.height - 480.0 * scale) / 2.0;
  auto at = [&](double fx, double fy) {
    return PixelAt(shown, static_cast<int>(x0 + fx * scale), static_cast<int>(y0 + fy * scale));
  };
  // Probes inside each block, away from the edges the scaling blurs.
  EXPECT_EQ(at(630, 5), kScoreRed) << "the score's corner is not at the top right";
  EXPECT_EQ(at(530, 35), kScoreRed);
  EXPECT_EQ(at(10, 470), kCornerBlue);
  EXPECT_EQ(at(110, 425), kCornerBlue);
  EXPECT_EQ(at(320, 240), kWhite);
  EXPECT_EQ(at(510, 20), kWhite);
  EXPECT_EQ(at(10, 410), kWhite);
  // The bars, where the surface's shape is not the frame's.
  if (x0 >= 2.0) {
    EXPECT_EQ(PixelAt(shown, 0, static_cast<int>(shown.height / 2)), kBlack);
    EXPECT_EQ(PixelAt(shown, static_cast<int>(shown.width) - 1, static_cast<int>(shown.height / 2)), kBlack);
  }
  if (y0 >= 2.0) {
    EXPECT_EQ(PixelAt(shown, static_cast<int>(shown.width / 2), 0), kBlack);
    EXPECT_EQ(PixelAt(shown, static_cast<int>(shown.width / 2), static_cast<int>(shown.height) - 1), kBlack);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, PresentScaling,
                         ::testing::Values(Case{"Windowed", true, 0, 0}, Case{"FullScreenDesktop", false, 0, 0},
                                           Case{"FullScreenSmallerThanDesktop", false, 800, 600},
                                           Case{"FullScreenWide", false, 1280, 720},
                                           Case{"FullScreenTall", false, 600, 800}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
