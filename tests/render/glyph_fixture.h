// A headless drawing device with the game's font installed from the data set,
// for the glyph and catalogue tests: the standard 2-D states with point
// sampling (so texels read back exactly), a four-vertex quad buffer, texel and
// pixel read-back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "assets/font_install.h"
#include "assets/pack_access.h"
#include "platform/gfx.h"
#include "platform/text.h"
#include "platform/window.h"
#include "render/glyph_text.h"
#include "render/render_fixture.h"
#include "render/text_catalogue.h"
#include "support/game_folder.h"

namespace glyph_test {

namespace gfx = platform::gfx;
using render_test::PixelAt;

// Source literals are UTF-8 while the glyph builder takes CP932 bytes. A failed conversion is
// recorded without stopping the test, and the caller gets whatever the string then holds.
inline std::string Cp932(const char* utf8) {
  std::string out;
  EXPECT_TRUE(platform::text::Utf8ToCp932(utf8, out)) << utf8;
  return out;
}

// Texels of level 0 as ARGB, row by row.
struct Texels {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> argb;
  // No bounds check, so callers must stay below width and height. In a texture 20 texels wide, (3,
  // 2) is element 2 * 20 + 3 = 43.
  uint32_t At(uint32_t x, uint32_t y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

// The checks are non-fatal because an ASSERT cannot return from a function with a result. If the
// lock fails, the result keeps width 0 and an empty array, so it must not be indexed.
inline Texels ReadTexels(gfx::Texture* texture) {
  Texels out;
  gfx::SurfaceDesc desc;
  EXPECT_EQ(texture->GetLevelDesc(0, &desc), gfx::Result::Ok);
  EXPECT_EQ(desc.format, gfx::Format::A8R8G8B8);
  gfx::LockedRect locked;
  if (texture->LockRect(0, &locked, nullptr, gfx::LockReadOnly) != gfx::Result::Ok) {
    ADD_FAILURE() << "texture will not lock";
    return out;
  }
  out.width = desc.width;
  out.height = desc.height;
  out.argb.resize(static_cast<size_t>(desc.width) * desc.height);
  for (uint32_t y = 0; y < desc.height; ++y) {
    // Copied a row at a time because the locked rows lie pitch bytes apart, which may be more than
    // the 4 bytes a texel that the width needs.
    std::memcpy(&out.argb[static_cast<size_t>(y) * desc.width],
                static_cast<const uint8_t*>(locked.bits) + static_cast<size_t>(y) * locked.pitch, desc.width * 4);
  }
  texture->UnlockRect(0);
  return out;
}

class GlyphDeviceTest : public ::testing::Test {
 protected:
  // The order counts: the headless drivers are requested before video starts, and the window
  // exists before the device. A failed ASSERT or a skip leaves the function at once, and the test
  // body then does not run.
  void SetUp() override {
    folder_ = std::make_unique<TempGameFolder>();
    ASSERT_TRUE(LoadPackSettings());
    platform::RequestHeadlessDrivers("offscreen", "dummy");
    ASSERT_TRUE(platform::InitVideo());
    ASSERT_TRUE(platform::CreateGameWindow("glyph test", 640, 480, true));
    const gfx::Result made = gfx::CreateDevice(gfx::PresentParameters{}, &device_);
    // Only a machine without the needed context skips the test; another error from the device
    // fails it on the next line.
    if (made == gfx::Result::NotAvailable) GTEST_SKIP() << "no OpenGL 3.3 context: " << gfx::LastDeviceError();
    ASSERT_EQ(made, gfx::Result::Ok) << gfx::LastDeviceError();
    ASSERT_EQ(device_->CreateVertexBuffer(4 * sizeof(gfx::ScreenVertex), gfx::UsageWriteOnly, gfx::kScreenVertexFvf,
                                          gfx::Pool::Managed, &quad_),
              gfx::Result::Ok);
    SetStandardStates();
    // Without a device the catalogue gets metrics only; the tests make the textures they look at.
    ASSERT_EQ(InstallFont(nullptr), 1);
  }

  // GoogleTest calls this even when SetUp stopped early, hence the null checks. Textures, font and
  // quad buffer go before the device, and the window goes after it.
  void TearDown() override {
    ReleaseTextTextures();
    ReleaseLoadingTexts();
    UninstallFont();
    if (quad_ != nullptr) quad_->Release();
    if (device_ != nullptr) device_->Release();
    platform::DestroyGameWindow();
    folder_.reset();
  }

  // With this blending, white ink on a black clear leaves the coverage itself in each colour
  // channel: alpha 127 reads back as about 127. The pixel tests rely on that.
  void SetStandardStates() {
    device_->SetRenderState(gfx::RenderState::CullMode, gfx::CullNone);
    device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
    device_->SetRenderState(gfx::RenderState::SrcBlend, gfx::BlendSrcAlpha);
    device_->SetRenderState(gfx::RenderState::DestBlend, gfx::BlendInvSrcAlpha);
    device_->SetSamplerState(0, gfx::SamplerState::MinFilter, gfx::FilterPoint);
    device_->SetSamplerState(0, gfx::SamplerState::MagFilter, gfx::FilterPoint);
    device_->SetSamplerState(0, gfx::SamplerState::AddressU, gfx::AddressClamp);
    device_->SetSamplerState(0, gfx::SamplerState::AddressV, gfx::AddressClamp);
    device_->SetTextureStageState(0, gfx::TextureStageState::ColorOp, gfx::TopModulate);
    device_->SetTextureStageState(0, gfx::TextureStageState::ColorArg1, gfx::ArgTexture);
    device_->SetTextureStageState(0, gfx::TextureStageState::ColorArg2, gfx::ArgDiffuse);
    device_->SetTextureStageState(0, gfx::TextureStageState::AlphaOp, gfx::TopModulate);
    device_->SetTextureStageState(0, gfx::TextureStageState::AlphaArg1, gfx::ArgTexture);
    device_->SetTextureStageState(0, gfx::TextureStageState::AlphaArg2, gfx::ArgCurrent);
  }

  gfx::Image Read() {
    gfx::Image image;
    EXPECT_EQ(device_->ReadSurfacePixels(nullptr, image), gfx::Result::Ok);
    return image;
  }

  std::unique_ptr<TempGameFolder> folder_;
  // Held by hand-released reference, like the quad buffer below; both stay null until SetUp has
  // created them.
  gfx::Device* device_ = nullptr;
  gfx::VertexBuffer* quad_ = nullptr;
};

}  // namespace glyph_test
