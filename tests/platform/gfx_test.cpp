// The drawing device on a real GL context (SDL's offscreen driver, Mesa's
// llvmpipe): pixels read back after drawing through the game's patterns, the
// draws that share a batch, and (on a device whose GL calls are recorded)
// which GL calls a flush makes.
#include "platform/gfx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/window.h"

namespace gfx = platform::gfx;
using gfx::Result;

namespace {

// D3D's strip order for a quad: top-left, bottom-left, top-right, bottom-right.
struct QuadRect {
  // The defaults let a test give four coordinates alone and get an opaque white quad that shows
  // the whole texture. Swapping u0 and u1 mirrors the picture without moving the corners.
  float x0, y0, x1, y1;
  uint32_t colour = 0xFFFFFFFF;
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

// Image rows are tight and the top row comes first, so the offset is (y * width + x) * 4. Bytes
// are stored B, G, R, A: 10 20 30 FF becomes 0xFF302010, which can be compared directly with
// D3D-style colour constants.
uint32_t PixelAt(const gfx::Image& image, uint32_t x, uint32_t y) {
  const uint8_t* p = image.bgra.data() + (static_cast<size_t>(y) * image.width + x) * 4;
  return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

// Shift 24 picks alpha, 16 red, 8 green and 0 blue. The result is a signed int so that two
// channels can be subtracted.
int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// Each ARGB channel within `tolerance`.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance) {
  // Channels are compared one at a time because a rounding step in one must not count as a large
  // difference in the whole number: 0x0100 and 0x00FF differ by 1 as integers, but by 1 in green
  // and 255 in blue as colours.
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "got 0x%08X, want 0x%08X", actual, expected);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

// Gives each test its own window, device and four-vertex buffer, so no state carries over between
// tests. The suites named by the `using` lines further down are this same class under other names,
// which groups the tests in the output.
class GfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Asked for before InitVideo, since SDL picks its video driver when video starts.
    platform::RequestHeadlessDrivers("offscreen", nullptr);
    ASSERT_TRUE(platform::InitVideo());
    ASSERT_TRUE(platform::CreateGameWindow("gfx test", 640, 480, true));
    const Result made = gfx::CreateDevice(gfx::PresentParameters{}, &device_);
    // A machine without a usable context skips the test, while another error fails it. TearDown
    // runs after a skip too, with device_ and quad_ possibly still null, which is why it tests
    // both.
    if (made == Result::NotAvailable) {
      GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << gfx::LastDeviceError();
    }
    ASSERT_EQ(made, Result::Ok) << gfx::LastDeviceError();
    // One vertex is 28 bytes (x, y, z, rhw, colour, u, v), so the buffer is 112 bytes. It is in
    // the managed pool, which lets it live through the Reset calls that some tests make.
    ASSERT_EQ(device_->CreateVertexBuffer(4 * sizeof(gfx::ScreenVertex), gfx::UsageWriteOnly, gfx::kScreenVertexFvf,
                                          gfx::Pool::Managed, &quad_),
              Result::Ok);
    SetStandardStates();
  }

  void TearDown() override {
    // The buffer goes first, then the device, then the window it drew to. The device's count must
    // reach 0, so a test that keeps a reference to the device fails here.
    if (quad_ != nullptr) quad_->Release();
    if (device_ != nullptr) {
      EXPECT_EQ(device_->Release(), 0u);
    }
    platform::DestroyGameWindow();
  }

  // The game's usual 2-D set, with point sampling so texels read back exactly.
  void SetStandardStates() {
    // A fresh device culls counter-clockwise triangles, and the strip order used by DrawQuad winds
    // that way, so without this line the quads would vanish.
    device_->SetRenderState(gfx::RenderState::CullMode, gfx::CullNone);
    device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
    // The usual transparency: source * alpha + target * (1 - alpha). Tests that check exact
    // colours mostly turn blending off or draw opaque quads.
    device_->SetRenderState(gfx::RenderState::SrcBlend, gfx::BlendSrcAlpha);
    device_->SetRenderState(gfx::RenderState::DestBlend, gfx::BlendInvSrcAlpha);
    device_->SetSamplerState(0, gfx::SamplerState::MinFilter, gfx::FilterPoint);
    device_->SetSamplerState(0, gfx::SamplerState::MagFilter, gfx::FilterPoint);
    // Wrap is the device's default. Clamp keeps samples at a quad's border from picking up texels
    // of the opposite edge.
    device_->SetSamplerState(0, gfx::SamplerState::AddressU, gfx::AddressClamp);
    device_->SetSamplerState(0, gfx::SamplerState::AddressV, gfx::AddressClamp);
    device_->SetTextureStageState(0, gfx::TextureStageState::ColorOp, gfx::TopModulate);
    device_->SetTextureStageState(0, gfx::TextureStageState::ColorArg1, gfx::ArgTexture);
    device_->SetTextureStageState(0, gfx::TextureStageState::ColorArg2, gfx::ArgDiffuse);
    device_->SetTextureStageState(0, gfx::TextureStageState::AlphaOp, gfx::TopModulate);
    device_->SetTextureStageState(0, gfx::TextureStageState::AlphaArg1, gfx::ArgTexture);
    // In stage 0 there is no earlier stage, so D3D takes the current colour to be the diffuse one.
    // Alpha therefore comes out as texture times diffuse, just as the colour does.
    device_->SetTextureStageState(0, gfx::TextureStageState::AlphaArg2, gfx::ArgCurrent);
  }

  // Writes `corners` (four x, y pairs in strip order) into the shared buffer, as the game does.
  void WriteQuad(const float corners[8], uint32_t colour, const float uv[8]) {
    // Overwrites the same four vertices on each call, so a draw still waiting in a batch must
    // already have its own copy. A failed lock ends this helper alone and not the calling test, as
    // gtest's ASSERT macros return from the function they stand in.
    void* data = nullptr;
    ASSERT_EQ(quad_->Lock(0, 0, &data, gfx::LockNone), Result::Ok);
    auto* v = static_cast<gfx::ScreenVertex*>(data);
    // Positions are in pixels, already transformed: z is 0 and rhw 1, so texture coordinates run
    // linearly across the quad. Vertex 2, the top right, takes corners[4], corners[5] and uv[4],
    // uv[5].
    for (int i = 0; i < 4; ++i) v[i] = {corners[2 * i], corners[2 * i + 1], 0.0f, 1.0f, colour, uv[2 * i], uv[2 * i + 1]};
    quad_->Unlock();
  }

  // Writes the quad and then sets stream, format and texture again, whatever the test had bound.
  // All three stay bound afterwards, so a test may change one state and repeat the quad with a
  // bare DrawPrimitive. A null texture draws the plain diffuse colour.
  Result DrawQuad(const QuadRect& q, gfx::Texture* texture) {
    // A rectangle 0, 0, 32, 32 becomes (0,0), (0,32), (32,0), (32,32). Four strip vertices make
    // the two triangles asked for below.
    const float corners[8] = {q.x0, q.y0, q.x0, q.y1, q.x1, q.y0, q.x1, q.y1};
    const float uv[8] = {q.u0, q.v0, q.u0, q.v1, q.u1, q.v0, q.u1, q.v1};
    WriteQuad(corners, q.colour, uv);
    device_->SetStreamSource(0, quad_, 0, sizeof(gfx::ScreenVertex));
    device_->SetFVF(gfx::kScreenVertexFvf);
    device_->SetTexture(0, texture);
    return device_->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
  }

  // A texture of `argb` texels, row by row, made and filled through LockRect.
  gfx::Texture* MakeTexture(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb) {
    // `argb` must hold at least width * height values. The caller owns the returned reference and
    // has to release it; null means the texture could not be made and the failure is already
    // reported.
    gfx::Texture* texture = nullptr;
    EXPECT_EQ(device_->CreateTexture(width, height, 1, gfx::UsageNone, gfx::Format::A8R8G8B8, gfx::Pool::Managed,
                                     &texture),
              Result::Ok);
    if (texture == nullptr) return nullptr;
    gfx::LockedRect locked;
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, gfx::LockNone), Result::Ok);
    for (uint32_t y = 0; y < height; ++y) {
      // Copied row by row because the pitch may be wider than width * 4. On a little-endian
      // machine a value 0xAARRGGBB lies in memory as B, G, R, A, the order this format wants.
      std::memcpy(static_cast<uint8_t*>(locked.bits) + y * static_cast<uint32_t>(locked.pitch), &argb[y * width],
                  width * 4);
    }
    texture->UnlockRect(0);
    return texture;
  }

  // Hands out two references, the texture and its level 0 surface, and the caller releases both.
  // The texture is for sampling the result, the surface for SetRenderTarget and read-back. Being
  // in the default pool, both must be gone before a Reset can succeed.
  gfx::Texture* MakeTarget(uint32_t width, uint32_t height, gfx::Surface** surface) {
    gfx::Texture* texture = nullptr;
    EXPECT_EQ(device_->CreateTexture(width, height, 1, gfx::UsageRenderTarget, gfx::Format::A8R8G8B8,
                                     gfx::Pool::Default, &texture),
              Result::Ok);
    if (texture != nullptr) {
      EXPECT_EQ(texture->GetSurfaceLevel(0, surface), Result::Ok);
    }
    return texture;
  }

  // Reading has to draw the waiting batch first, so a call here is also a flush. Tests use it that
  // way to force a draw, and they look at the GL draw count after it, not before.
  gfx::Image Read(gfx::Surface* surface = nullptr) {
    gfx::Image image;
    EXPECT_EQ(device_->ReadSurfacePixels(surface, image), Result::Ok);
    return image;
  }

  // Both stay null until SetUp has made them and are released in TearDown. Tests borrow them and
  // don't release them.
  gfx::Device* device_ = nullptr;
  gfx::VertexBuffer* quad_ = nullptr;
};

// --- blending -------------------------------------------------------------------

struct BlendRow {
  const char* name;
  bool enabled;
  uint32_t src, dest;
};

// The factor for one channel; for the alpha channel DESTCOLOR is the target's alpha, in D3D as in GL.
bool Factor(uint32_t factor, int channelShift, uint32_t src, uint32_t dst, double& out) {
  // Gives the factor as 0 to 1, so alpha 0x80 becomes about 0.502. A factor the model doesn't know
  // returns false, and the test then stops instead of comparing with a made-up value. channelShift
  // matters for the destination colour alone, as that factor differs per channel.
  switch (factor) {
    case gfx::BlendZero: out = 0; return true;
    case gfx::BlendOne: out = 1; return true;
    case gfx::BlendSrcAlpha: out = Channel(src, 24) / 255.0; return true;
    case gfx::BlendInvSrcAlpha: out = 1 - Channel(src, 24) / 255.0; return true;
    case gfx::BlendDestColor: out = Channel(dst, channelShift) / 255.0; return true;
    default: return false;
  }
}

using GfxBlend = GfxTest;

// Computes each blend by hand in floating point and compares it with what the device drew. It
// draws into a texture target because the back buffer reads as opaque, which would hide errors in
// the alpha channel.
TEST_F(GfxBlend, FactorPairsMixSourceAndTargetAsD3DDoes) {
  const BlendRow rows[] = {
      {"SRCALPHA/INVSRCALPHA", true, gfx::BlendSrcAlpha, gfx::BlendInvSrcAlpha},
      {"SRCALPHA/ONE", true, gfx::BlendSrcAlpha, gfx::BlendOne},
      {"ONE/INVSRCALPHA", true, gfx::BlendOne, gfx::BlendInvSrcAlpha},
      {"DESTCOLOR/ZERO", true, gfx::BlendDestColor, gfx::BlendZero},
      {"off", false, gfx::BlendOne, gfx::BlendZero},
  };
  const uint32_t dst = 0xC0306090;  // alpha too: the target keeps it
  const uint32_t src = 0x80F04020;
  // Kept so that the frame can be made the target again at the end. GetRenderTarget adds a
  // reference, released there as well.
  gfx::Surface* back = nullptr;
  ASSERT_EQ(device_->GetRenderTarget(0, &back), Result::Ok);
  gfx::Surface* surface = nullptr;
  gfx::Texture* target = MakeTarget(32, 32, &surface);
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(device_->SetRenderTarget(0, surface), Result::Ok);
  for (const BlendRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Blending reads the target, so each row starts again from the same known colour.
    device_->Clear(gfx::ClearTarget, dst, 1.0f, 0);
    device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, row.enabled ? 1 : 0);
    device_->SetRenderState(gfx::RenderState::SrcBlend, row.src);
    device_->SetRenderState(gfx::RenderState::DestBlend, row.dest);
    // With no texture bound the stage passes the vertex colour through, so `src` is exactly what
    // reaches the blend.
    ASSERT_EQ(DrawQuad({0, 0, 32, 32, src}, nullptr), Result::Ok);
    uint32_t expected = src;
    if (row.enabled) {
      expected = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        double fs = 0, fd = 0;
        ASSERT_TRUE(Factor(row.src, shift, src, dst, fs));
        ASSERT_TRUE(Factor(row.dest, shift, src, dst, fd));
        // Red with SRCALPHA/INVSRCALPHA: 240 * 0.502 + 48 * 0.498 is about 144. With
        // ONE/INVSRCALPHA it is 240 + 24 = 264, which is why the sum is capped at 1.0 before it is
        // rounded to a byte.
        const double value = std::min(1.0, Channel(src, shift) / 255.0 * fs + Channel(dst, shift) / 255.0 * fd);
        expected |= static_cast<uint32_t>(std::lround(value * 255.0)) << shift;
      }
    }
    const gfx::Image image = Read(surface);
    // One step of difference is allowed per channel for the rounding done in blending.
    EXPECT_TRUE(Near(PixelAt(image, 16, 16), expected, 1));
  }
  device_->SetRenderTarget(0, back);
  back->Release();
  surface->Release();
  target->Release();
}

TEST_F(GfxBlend, BackBufferKeepsAlphaAtOne) {
  // As D3D's X8R8G8B8 back buffer: whatever alpha is drawn, DESTALPHA reads 1 and the frame reads opaque.
  device_->Clear(gfx::ClearTarget, 0x00000000, 1.0f, 0);
  // With blending off the quad's own alpha 0x20 would go straight into the target if the back
  // buffer kept it.
  device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
  ASSERT_EQ(DrawQuad({0, 0, 8, 8, 0x20FFFFFF}, nullptr), Result::Ok);
  device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
  device_->SetRenderState(gfx::RenderState::SrcBlend, gfx::BlendZero);
  device_->SetRenderState(gfx::RenderState::DestBlend, gfx::BlendDestAlpha);
  // Source factor zero and target factor DESTALPHA multiply the white already there by the stored
  // alpha. An alpha of 0x20 would leave dark grey, while an alpha of 1 leaves it white, which is
  // what the check below expects.
  ASSERT_EQ(DrawQuad({0, 0, 8, 8, 0x00000000}, nullptr), Result::Ok);
  const gfx::Image image = Read();
  EXPECT_EQ(PixelAt(image, 4, 4), 0xFFFFFFFFu);
  // Outside both quads the pixel comes from the clear, whose alpha was 0, and it must read opaque
  // too.
  EXPECT_EQ(PixelAt(image, 20, 20), 0xFF000000u);
}

// --- alpha test -----------------------------------------------------------------

using GfxAlphaTest = GfxTest;

TEST_F(GfxAlphaTest, PassesOnlyTexelsThatMeetTheReference) {
  struct Row {
    bool enabled;
    uint32_t func, ref;
    // The alphas sit on both sides of the reference. With GREATER 0xEE the texel 0xEE itself fails
    // and 0xEF passes; GREATEREQUAL lets 0xEE through. The last row has the test off, so even
    // NEVER rejects nothing.
    bool passes[4];  // for texel alphas 0x00, 0xEE, 0xEF, 0xFF
  };
  const Row rows[] = {
      {true, gfx::CompareGreater, 0xEE, {false, false, true, true}},
      {true, gfx::CompareGreaterEqual, 0xEE, {false, true, true, true}},
      {true, gfx::CompareLess, 0xEF, {true, true, false, false}},
      {true, gfx::CompareNever, 0, {false, false, false, false}},
      {false, gfx::CompareNever, 0, {true, true, true, true}},
  };
  gfx::Texture* texture = MakeTexture(4, 1, {0x00FFFFFF, 0xEEFFFFFF, 0xEFFFFFFF, 0xFFFFFFFF});
  ASSERT_NE(texture, nullptr);
  // Without this a texel of alpha 0 that passed the test would blend to nothing and look rejected.
  device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "func " << row.func << " ref " << row.ref << " enabled " << row.enabled);
    // Opaque black shows through where a texel is rejected. A passed texel reads 0xFFFFFFFF even
    // when its alpha is 0x00, because the back buffer reads opaque.
    device_->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
    device_->SetRenderState(gfx::RenderState::AlphaTestEnable, row.enabled ? 1 : 0);
    device_->SetRenderState(gfx::RenderState::AlphaFunc, row.func);
    device_->SetRenderState(gfx::RenderState::AlphaRef, row.ref);
    // From -0.5 to 3.5 puts the four texels on pixels 0 to 3, one each.
    ASSERT_EQ(DrawQuad({-0.5f, -0.5f, 3.5f, 0.5f}, texture), Result::Ok);
    const gfx::Image image = Read();
    for (uint32_t x = 0; x < 4; ++x) {
      EXPECT_EQ(PixelAt(image, x, 0), row.passes[x] ? 0xFFFFFFFFu : 0xFF000000u) << "texel " << x;
    }
  }
  texture->Release();
}

// --- texture stage ops ----------------------------------------------------------

using GfxTextureOps = GfxTest;

TEST_F(GfxTextureOps, CombineTextureAndDiffuseAsTheStageSays) {
  const uint32_t texel = 0x80C86432;
  const uint32_t diffuse = 0xC080FF40;
  // Multiplies two colours channel by channel with 255 standing for 1. Here alpha is 128 * 192 /
  // 255 = 96 and red 200 * 128 / 255 = 100, and the whole product is 0x6064640D.
  const auto modulate = [](uint32_t a, uint32_t b) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      out |= static_cast<uint32_t>(std::lround(Channel(a, shift) * Channel(b, shift) / 255.0)) << shift;
    }
    return out;
  };
  const uint32_t mod = modulate(texel, diffuse);
  struct Row {
    const char* name;
    uint32_t colorOp, alphaOp;
    bool textured;
    uint32_t expected;
  };
  // Colour and alpha ops are separate: SELECTARG2 with MODULATE keeps the diffuse colour but takes
  // the product's alpha, 0x6080FF40. A disabled colour op switches off the whole stage, so that
  // row expects the diffuse alpha as well although its alpha op still says MODULATE.
  const Row rows[] = {
      {"MODULATE/MODULATE", gfx::TopModulate, gfx::TopModulate, true, mod},
      {"SELECTARG2/MODULATE: diffuse colour, texture ignored", gfx::TopSelectArg2, gfx::TopModulate, true,
       (mod & 0xFF000000) | (diffuse & 0x00FFFFFF)},
      {"SELECTARG1/SELECTARG1: texture only", gfx::TopSelectArg1, gfx::TopSelectArg1, true, texel},
      {"SELECTARG2/SELECTARG2: diffuse only", gfx::TopSelectArg2, gfx::TopSelectArg2, true, diffuse},
      {"DISABLE: the diffuse", gfx::TopDisable, gfx::TopModulate, true, diffuse},
      {"MODULATE with no texture: the diffuse", gfx::TopModulate, gfx::TopModulate, false, diffuse},
  };
  gfx::Texture* texture = MakeTexture(1, 1, {texel});
  gfx::Surface* surface = nullptr;
  gfx::Texture* target = MakeTarget(8, 8, &surface);
  ASSERT_NE(texture, nullptr);
  ASSERT_NE(target, nullptr);
  // A texture target keeps the alpha written to it, so the alpha op can be checked along with the
  // colour op.
  ASSERT_EQ(device_->SetRenderTarget(0, surface), Result::Ok);
  device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    device_->SetTextureStageState(0, gfx::TextureStageState::ColorOp, row.colorOp);
    device_->SetTextureStageState(0, gfx::TextureStageState::AlphaOp, row.alphaOp);
    ASSERT_EQ(DrawQuad({0, 0, 8, 8, diffuse}, row.textured ? texture : nullptr), Result::Ok);
    EXPECT_TRUE(Near(PixelAt(Read(surface), 3, 3), row.expected, 1));
  }
  surface->Release();
  target->Release();
  texture->Release();
}

// --- geometry and sampling --------------------------------------------------------

using GfxPixelCentre = GfxTest;

// Makes neighbours differ in each direction: red follows x, green follows y. Texel (1, 2) is
// 0xFF17231B. Sides may be at most 16, since x = 16 would give red 263 and spill into the alpha
// bits.
std::vector<uint32_t> DistinctTexels(uint32_t width, uint32_t height) {
  std::vector<uint32_t> texels;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) texels.push_back(0xFF000000u | (x * 16 + 7) << 16 | (y * 16 + 3) << 8 | (x ^ y) * 9);
  }
  return texels;
}

// The linear pass is the strict one. Pixel 100 samples at u = 0.5 / 16, the exact centre of texel
// 0, where linear filtering returns that texel unmixed. An offset error of half a pixel would mix
// neighbours, so the comparison allows no tolerance.
TEST_F(GfxPixelCentre, TextureDrawnAtHalfPixelOffsetMapsTexelsOneToOne) {
  const std::vector<uint32_t> texels = DistinctTexels(16, 16);
  gfx::Texture* texture = MakeTexture(16, 16, texels);
  ASSERT_NE(texture, nullptr);
  device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
  for (const uint32_t filter : {gfx::FilterPoint, gfx::FilterLinear}) {
    SCOPED_TRACE(filter == gfx::FilterPoint ? "point" : "linear");
    device_->SetSamplerState(0, gfx::SamplerState::MinFilter, filter);
    device_->SetSamplerState(0, gfx::SamplerState::MagFilter, filter);
    device_->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
    // D3D9's rule: a 16x16 texture drawn over -0.5..15.5 shows each texel on one pixel.
    ASSERT_EQ(DrawQuad({100 - 0.5f, 40 - 0.5f, 116 - 0.5f, 56 - 0.5f}, texture), Result::Ok);
    const gfx::Image image = Read();
    for (uint32_t y = 0; y < 16; ++y) {
      for (uint32_t x = 0; x < 16; ++x) {
        ASSERT_TRUE(Near(PixelAt(image, 100 + x, 40 + y), texels[y * 16 + x], 0))
            << "texel " << x << "," << y;
      }
    }
    // The pixels just beyond each edge must still be background: columns 99 and 116, rows 39 and
    // 56.
    EXPECT_EQ(PixelAt(image, 99, 45), 0xFF000000u);
    EXPECT_EQ(PixelAt(image, 116, 45), 0xFF000000u);
    EXPECT_EQ(PixelAt(image, 105, 39), 0xFF000000u);
    EXPECT_EQ(PixelAt(image, 105, 56), 0xFF000000u);
  }
  texture->Release();
}

TEST_F(GfxPixelCentre, IntegerQuadCoversThePixelsFromItsTopLeftCorner) {
  // Edges through pixel centres: left and top edges take the pixel, right and bottom ones do not.
  device_->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
  ASSERT_EQ(DrawQuad({10, 20, 26, 36, 0xFFFFFFFF}, nullptr), Result::Ok);
  const gfx::Image image = Read();
  // Looks two pixels past each side, so a quad shifted by one shows up, and so would a gap along
  // the diagonal where the two triangles meet.
  for (uint32_t y = 18; y < 38; ++y) {
    for (uint32_t x = 8; x < 28; ++x) {
      const bool inside = x >= 10 && x < 26 && y >= 20 && y < 36;
      ASSERT_EQ(PixelAt(image, x, y), inside ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
    }
  }
}

using GfxMirror = GfxTest;

TEST_F(GfxMirror, SwappedUMirrorsLeftToRightOnly) {
  const std::vector<uint32_t> texels = DistinctTexels(4, 4);
  gfx::Texture* texture = MakeTexture(4, 4, texels);
  ASSERT_NE(texture, nullptr);
  device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
  QuadRect quad{-0.5f, -0.5f, 3.5f, 3.5f};
  // Pixel 0 now samples u = 1 - 0.5 / 4 = 0.875, which lies in texel 3, so pixel x shows texel 3 -
  // x. The v values stay as they were, and the rows must keep their order.
  quad.u0 = 1.0f;  // u 1, 1, 0, 0 in strip order
  quad.u1 = 0.0f;
  ASSERT_EQ(DrawQuad(quad, texture), Result::Ok);
  const gfx::Image image = Read();
  for (uint32_t y = 0; y < 4; ++y) {
    for (uint32_t x = 0; x < 4; ++x) EXPECT_EQ(PixelAt(image, x, y), texels[y * 4 + (3 - x)]) << x << "," << y;
  }
  texture->Release();
}

using GfxSampling = GfxTest;

// Stretches one black and one white texel over 64 pixels, so a pixel's red channel tells which
// texel, or what mix of the two, was sampled. Blending is off and the quads cover the same pixels,
// so no clear is needed between rows.
TEST_F(GfxSampling, FiltersAndAddressModes) {
  gfx::Texture* texture = MakeTexture(2, 1, {0xFF000000, 0xFFFFFFFF});
  ASSERT_NE(texture, nullptr);
  device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
  struct Row {
    const char* name;
    uint32_t filter, address;
    float u1;                 // u runs 0..u1 over pixels 0..63
    int at[4];                // pixels 4, 30, 40, 60
    int expected[4];          // their red channel, -1: strictly between 0 and 255
  };
  // Pixel x samples u = (x + 0.5) / 64 * u1. With u1 = 2, pixel 40 is at about 1.27: clamping
  // holds it on the white texel, while wrapping takes it back to 0.27, the black one. Linear
  // filtering mixes at pixels 30 and 40 but reaches pure black or white near the ends, where
  // clamping leaves a single texel to sample.
  const Row rows[] = {
      {"point clamp", gfx::FilterPoint, gfx::AddressClamp, 1.0f, {4, 30, 40, 60}, {0, 0, 255, 255}},
      {"linear clamp", gfx::FilterLinear, gfx::AddressClamp, 1.0f, {4, 30, 40, 60}, {0, -1, -1, 255}},
      {"point clamp past 1", gfx::FilterPoint, gfx::AddressClamp, 2.0f, {4, 20, 40, 60}, {0, 255, 255, 255}},
      {"point wrap past 1", gfx::FilterPoint, gfx::AddressWrap, 2.0f, {4, 20, 40, 60}, {0, 255, 0, 255}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    device_->SetSamplerState(0, gfx::SamplerState::MinFilter, row.filter);
    device_->SetSamplerState(0, gfx::SamplerState::MagFilter, row.filter);
    // Just the u direction is varied, since v stays within 0 to 1 on this one-row texture.
    device_->SetSamplerState(0, gfx::SamplerState::AddressU, row.address);
    QuadRect quad{-0.5f, -0.5f, 63.5f, 0.5f};
    quad.u1 = row.u1;
    ASSERT_EQ(DrawQuad(quad, texture), Result::Ok);
    const gfx::Image image = Read();
    for (int i = 0; i < 4; ++i) {
      const int red = Channel(PixelAt(image, static_cast<uint32_t>(row.at[i]), 0), 16);
      if (row.expected[i] < 0) {
        EXPECT_TRUE(red > 0 && red < 255) << "pixel " << row.at[i] << " red " << red;
      } else {
        EXPECT_EQ(red, row.expected[i]) << "pixel " << row.at[i];
      }
    }
  }
  texture->Release();
}

using GfxCulling = GfxTest;

TEST_F(GfxCulling, CullModesFollowD3DWinding) {
  // The game's strip order TL, BL, TR, BR winds counter-clockwise on a y-down screen.
  struct Row {
    uint32_t cull;
    bool gameOrderDrawn, reversedOrderDrawn;
  };
  const Row rows[] = {
      {gfx::CullNone, true, true},
      {gfx::CullCounterClockwise, false, true},
      {gfx::CullClockwise, true, false},
  };
  // All zero is enough here, since no texture is bound while these quads are drawn.
  const float uv[8] = {};
  const float gameOrder[8] = {0, 0, 0, 16, 16, 0, 16, 16};
  // The same square with the middle two vertices exchanged. It covers the same pixels, so the
  // winding alone decides what appears.
  const float reversed[8] = {0, 0, 16, 0, 0, 16, 16, 16};
  device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
  // Bound once before the loop. WriteQuad changes what the buffer holds and not the binding, so
  // the draws below need no more setup than the cull mode.
  device_->SetStreamSource(0, quad_, 0, sizeof(gfx::ScreenVertex));
  device_->SetFVF(gfx::kScreenVertexFvf);
  device_->SetTexture(0, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "cull mode " << row.cull);
    device_->SetRenderState(gfx::RenderState::CullMode, row.cull);
    for (const bool gameOrderQuad : {true, false}) {
      device_->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
      WriteQuad(gameOrderQuad ? gameOrder : reversed, 0xFFFFFFFF, uv);
      ASSERT_EQ(device_->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2), Result::Ok);
      // The strip's diagonal runs along x + y = 16, so pixel (3, 3) belongs to the first triangle
      // and (12, 12) to the second.
      const gfx::Image image = Read();
      const bool drawn = gameOrderQuad ? row.gameOrderDrawn : row.reversedOrderDrawn;
      // Both triangles share the strip's winding: both show or neither.
      EXPECT_EQ(PixelAt(image, 3, 3) == 0xFFFFFFFFu, drawn) << (gameOrderQuad ? "game order" : "reversed");
      EXPECT_EQ(PixelAt(image, 12, 12) == 0xFFFFFFFFu, drawn) << (gameOrderQuad ? "game order" : "reversed");
    }
  }
}

TEST_F(GfxCulling, FreshDeviceCullsCounterClockwiseLikeD3D) {
  EXPECT_EQ(device_->GetRenderState(gfx::RenderState::CullMode), gfx::CullNone);  // set by the fixture
  // Reset can succeed here because the test holds no default-pool object; quad_ is a managed one.
  // It must throw away the states set by the fixture, and the checks below read back the defaults.
  ASSERT_EQ(device_->Reset(gfx::PresentParameters{}), Result::Ok);
  EXPECT_EQ(device_->GetRenderState(gfx::RenderState::CullMode), gfx::CullCounterClockwise);
  EXPECT_EQ(device_->GetRenderState(gfx::RenderState::AlphaBlendEnable), 0u);
  EXPECT_EQ(device_->GetRenderState(gfx::RenderState::SrcBlend), gfx::BlendOne);
  EXPECT_EQ(device_->GetRenderState(gfx::RenderState::DestBlend), gfx::BlendZero);
  EXPECT_EQ(device_->GetTextureStageState(0, gfx::TextureStageState::AlphaOp), gfx::TopSelectArg1);
  EXPECT_EQ(device_->GetSamplerState(0, gfx::SamplerState::AddressU), gfx::AddressWrap);
}

using GfxIndexed = GfxTest;

TEST_F(GfxIndexed, IndexedListsAndFansDrawTheirTriangles) {
  // Two columns of two vertices, as the gauge strip lays them out (top, then bottom).
  gfx::VertexBuffer* vertices = nullptr;
  gfx::IndexBuffer* indices = nullptr;
  // Room for the quad's four vertices and a far-off red one on each side of them.
  ASSERT_EQ(device_->CreateVertexBuffer(6 * sizeof(gfx::ScreenVertex), gfx::UsageWriteOnly, gfx::kScreenVertexFvf,
                                        gfx::Pool::Managed, &vertices),
            Result::Ok);
  // Twelve indices of 2 bytes each: six for the list and six for the fan part, of which four are
  // used.
  ASSERT_EQ(device_->CreateIndexBuffer(12 * 2, gfx::UsageWriteOnly, gfx::Format::Index16, gfx::Pool::Managed, &indices),
            Result::Ok);
  void* data = nullptr;
  ASSERT_EQ(vertices->Lock(0, 0, &data, 0), Result::Ok);
  auto* v = static_cast<gfx::ScreenVertex*>(data);
  // Vertex 0 is a decoy far off; the quad is vertices 1..4.
  v[0] = {600, 400, 0, 1, 0xFFFF0000, 0, 0};
  v[1] = {10, 10, 0, 1, 0xFFFFFFFF, 0, 0};
  v[2] = {10, 30, 0, 1, 0xFFFFFFFF, 0, 1};
  v[3] = {40, 10, 0, 1, 0xFFFFFFFF, 1, 0};
  v[4] = {40, 30, 0, 1, 0xFFFFFFFF, 1, 1};
  v[5] = {620, 460, 0, 1, 0xFFFF0000, 0, 0};
  vertices->Unlock();
  ASSERT_EQ(indices->Lock(0, 0, &data, 0), Result::Ok);
  // These are relative to the base vertex 1 passed at the draw, so index 0 means v[1] and index 3
  // means v[4]. The list gives triangles v1 v2 v3 and v3 v2 v4. If the base were ignored, index 0
  // would reach the red vertex.
  const uint16_t list[12] = {0, 1, 2, 2, 1, 3, /* fan */ 0, 1, 3, 2, 0, 0};
  std::memcpy(data, list, sizeof list);
  indices->Unlock();
  device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
  device_->SetStreamSource(0, vertices, 0, sizeof(gfx::ScreenVertex));
  device_->SetFVF(gfx::kScreenVertexFvf);
  device_->SetIndices(indices);
  device_->SetTexture(0, nullptr);

  device_->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
  // The arguments after the type are base vertex 1, lowest index 0, 4 vertices in the range, start
  // at index 0, and 2 triangles. Pixel (600, 400), where v[0] lies, must stay black.
  ASSERT_EQ(device_->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 1, 0, 4, 0, 2), Result::Ok);
  gfx::Image image = Read();
  EXPECT_EQ(PixelAt(image, 12, 12), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(image, 38, 28), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(image, 600, 400), 0xFF000000u);

  // A fan through the same vertices from index 6: 0, 1, 3 then 0, 3, 2.
  device_->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
  // Starts at index 6. A fan of 2 triangles uses 4 indices there, 0, 1, 3, 2, all sharing the
  // first, and must cover the same square as the list did.
  ASSERT_EQ(device_->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleFan, 1, 0, 4, 6, 2), Result::Ok);
  image = Read();
  EXPECT_EQ(PixelAt(image, 12, 12), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(image, 38, 28), 0xFFFFFFFFu);

  // An index outside the named range draws nothing.
  EXPECT_EQ(device_->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 1, 1, 3, 0, 2), Result::InvalidCall);
  // Index buffer and stream are unbound before their references are given up, so the device isn't
  // left pointing at buffers the test has finished with.
  device_->SetIndices(nullptr);
  device_->SetStreamSource(0, nullptr, 0, 0);
  indices->Release();
  vertices->Release();
}

// --- render targets and read-back ---------------------------------------------------

using GfxRenderTarget = GfxTest;

// GL counts rows from the bottom and D3D from the top, so a target drawn and then sampled could
// come out upside down. The picture is lopsided on purpose, red along the top and green in the
// bottom right corner, so a flip in either direction is visible.
TEST_F(GfxRenderTarget, TargetDrawnThenCopiedOntoTheFrameKeepsItsRows) {
  gfx::Surface* back = nullptr;
  ASSERT_EQ(device_->GetRenderTarget(0, &back), Result::Ok);
  EXPECT_EQ(back->GetDesc().width, 640u);
  EXPECT_EQ(back->GetDesc().height, 480u);
  gfx::Surface* surface = nullptr;
  gfx::Texture* target = MakeTarget(128, 128, &surface);
  ASSERT_NE(target, nullptr);

  ASSERT_EQ(device_->SetRenderTarget(0, surface), Result::Ok);
  device_->Clear(gfx::ClearTarget, 0xFF0000FF, 1.0f, 0);
  ASSERT_EQ(DrawQuad({0, 0, 128, 10, 0xFFFF0000}, nullptr), Result::Ok);
  ASSERT_EQ(DrawQuad({100, 100, 128, 128, 0xFF00FF00}, nullptr), Result::Ok);
  gfx::Surface* current = nullptr;
  ASSERT_EQ(device_->GetRenderTarget(0, &current), Result::Ok);
  // The very surface that was set must come back. The call added a reference, hence the release
  // right after.
  EXPECT_EQ(current, surface);
  current->Release();

  // The back buffer becomes the target before `target` is used as a texture, since in GL the
  // result of sampling a texture while drawing into it is undefined.
  ASSERT_EQ(device_->SetRenderTarget(0, back), Result::Ok);
  device_->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
  device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
  // The half-pixel shift puts the 128 x 128 texels one to one on pixels 200 to 327 and 300 to 427,
  // so the frame can be compared exactly with the target.
  ASSERT_EQ(DrawQuad({200 - 0.5f, 300 - 0.5f, 328 - 0.5f, 428 - 0.5f}, target), Result::Ok);
  const gfx::Image frame = Read();
  // Reads the texture's surface although the back buffer is the current target.
  const gfx::Image snapshot = Read(surface);
  EXPECT_EQ(PixelAt(snapshot, 5, 5), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(frame, 205, 305), 0xFFFF0000u);  // top rows stay on top
  EXPECT_EQ(PixelAt(frame, 205, 350), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(frame, 320, 420), 0xFF00FF00u);
  // Steps of 9 and 7 sample the picture thinly but still hit the red band and the green corner.
  for (uint32_t y = 0; y < 128; y += 9) {
    for (uint32_t x = 0; x < 128; x += 7) {
      ASSERT_EQ(PixelAt(frame, 200 + x, 300 + y), PixelAt(snapshot, x, y)) << x << "," << y;
    }
  }
  surface->Release();
  target->Release();
  back->Release();
}

using GfxReadBack = GfxTest;

// The figures are drawn at two opposite borders, red across the top and a green square at bottom
// left, so a flipped read fails. GL leaves its own back buffer undefined after a swap, yet the
// frame must still be readable once Present has returned.
TEST_F(GfxReadBack, FrameReadsTopRowFirstAndSurvivesPresent) {
  device_->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
  ASSERT_EQ(DrawQuad({0, 0, 640, 4, 0xFFFF0000}, nullptr), Result::Ok);
  ASSERT_EQ(DrawQuad({0, 470, 10, 480, 0xFF00FF00}, nullptr), Result::Ok);
  ASSERT_EQ(device_->Present(), Result::Ok);
  const gfx::Image image = Read();
  ASSERT_EQ(image.width, 640u);
  ASSERT_EQ(image.height, 480u);
  // The band covers rows 0 to 3 exactly: row 3 is red and row 4 is background. At the bottom, row
  // 479 is green and row 469 is not.
  EXPECT_EQ(PixelAt(image, 320, 0), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(image, 320, 3), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(image, 320, 4), 0xFF000000u);
  EXPECT_EQ(PixelAt(image, 5, 479), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(image, 5, 469), 0xFF000000u);
}

// --- batching -------------------------------------------------------------------------

using GfxBatching = GfxTest;

TEST_F(GfxBatching, SameStateQuadsThroughOneBufferBecomeOneDraw) {
  device_->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
  // The shared buffer is rewritten for every quad; each draw must have kept its own copy.
  for (int i = 0; i < 100; ++i) {
    // Twenty quads a row, 30 pixels apart, so none overlap: number 57 goes to x = 510, y = 60. A
    // draw that had lost its vertices to a later rewrite would leave its place black.
    const float x = static_cast<float>((i % 20) * 30), y = static_cast<float>((i / 20) * 30);
    ASSERT_EQ(DrawQuad({x, y, x + 10, y + 10, 0xFFFFFFFF}, nullptr), Result::Ok);
  }
  const gfx::Image image = Read();
  // Taken after the read-back, which pushed the waiting batch to GL. `draws` counts the device's
  // draw calls and glDrawCalls what they were merged into.
  EXPECT_EQ(device_->CurrentFrameStats().glDrawCalls, 1u);
  EXPECT_EQ(device_->CurrentFrameStats().draws, 100u);
  for (int i = 0; i < 100; ++i) {
    const uint32_t x = static_cast<uint32_t>((i % 20) * 30 + 5), y = static_cast<uint32_t>((i / 20) * 30 + 5);
    ASSERT_EQ(PixelAt(image, x, y), 0xFFFFFFFFu) << "quad " << i;
  }
  // Present closes the frame: its figures move to LastFrameStats and the current ones start again
  // from zero.
  ASSERT_EQ(device_->Present(), Result::Ok);
  EXPECT_EQ(device_->LastFrameStats().glDrawCalls, 1u);
  EXPECT_EQ(device_->CurrentFrameStats().glDrawCalls, 0u);
}

// Each row draws a quad, makes one change, and draws again. The number of GL draws then tells
// whether the change split the batch.
TEST_F(GfxBatching, OnlyChangesThatAlterTheLookFlush) {
  gfx::Texture* one = MakeTexture(1, 1, {0xFFFFFFFF});
  gfx::Texture* two = MakeTexture(1, 1, {0xFF808080});
  gfx::VertexBuffer* other = nullptr;
  // Its vertices are never written, because this test counts draws and doesn't look at pixels.
  ASSERT_EQ(device_->CreateVertexBuffer(112, gfx::UsageWriteOnly, gfx::kScreenVertexFvf, gfx::Pool::Managed, &other),
            Result::Ok);
  struct Row {
    const char* name;
    std::function<void()> change;
    uint32_t glDraws;  // for draw, change, draw
  };
  gfx::Surface* back = nullptr;
  ASSERT_EQ(device_->GetRenderTarget(0, &back), Result::Ok);
  // The second draw is judged by the state in force when it arrives, not by the calls made in
  // between, so setting a state and setting it back costs nothing. A clear and a read-back are
  // different: they need the earlier draw finished, so they split two otherwise equal draws.
  const Row rows[] = {
      {"nothing", [] {}, 1},
      // On the back buffer the additive glow shares the normal blend's draw.
      {"destination blend ONE", [&] { device_->SetRenderState(gfx::RenderState::DestBlend, gfx::BlendOne); }, 1},
      {"destination blend ZERO", [&] { device_->SetRenderState(gfx::RenderState::DestBlend, gfx::BlendZero); }, 2},
      {"source blend", [&] { device_->SetRenderState(gfx::RenderState::SrcBlend, gfx::BlendOne); }, 2},
      {"blending off", [&] { device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0); }, 2},
      {"same destination blend", [&] { device_->SetRenderState(gfx::RenderState::DestBlend, gfx::BlendInvSrcAlpha); }, 1},
      {"source blend set and set back",
       [&] {
         // The batch holds a draw made with BlendSrcAlpha, so ending on that value again leaves
         // both draws alike.
         device_->SetRenderState(gfx::RenderState::SrcBlend, gfx::BlendOne);
         device_->SetRenderState(gfx::RenderState::SrcBlend, gfx::BlendSrcAlpha);
       },
       1},
      {"texture", [&] { device_->SetTexture(0, two); }, 2},
      {"same texture", [&] { device_->SetTexture(0, one); }, 1},
      {"texture set and set back",
       [&] {
         device_->SetTexture(0, two);
         device_->SetTexture(0, one);
       },
       1},
      {"alpha test", [&] {
         // Both settings are needed. The loop puts the function back to CompareAlways, and
         // enabling the test alone would let all texels pass, which is what the next row shows to
         // be free.
         device_->SetRenderState(gfx::RenderState::AlphaFunc, gfx::CompareGreater);
         device_->SetRenderState(gfx::RenderState::AlphaTestEnable, 1);
       }, 2},
      {"alpha test that passes everything", [&] { device_->SetRenderState(gfx::RenderState::AlphaTestEnable, 1); }, 1},
      {"colour op", [&] { device_->SetTextureStageState(0, gfx::TextureStageState::ColorOp, gfx::TopSelectArg2); }, 2},
      {"filter", [&] { device_->SetSamplerState(0, gfx::SamplerState::MagFilter, gfx::FilterLinear); }, 2},
      {"mip filter", [&] { device_->SetSamplerState(0, gfx::SamplerState::MipFilter, gfx::FilterLinear); }, 1},
      {"dithering", [&] { device_->SetRenderState(gfx::RenderState::DitherEnable, 1); }, 1},
      {"stream source", [&] { device_->SetStreamSource(0, other, 0, sizeof(gfx::ScreenVertex)); }, 1},
      {"render target, same", [&] { device_->SetRenderTarget(0, back); }, 1},
      {"clear", [&] { device_->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0); }, 2},
      {"read-back", [&] { Read(); }, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The change made by one row stays in the device, so each row first returns to a common start.
    // SetStandardStates doesn't touch the alpha test, dithering or the mip filter, so the lines
    // after it do.
    SetStandardStates();
    device_->SetRenderState(gfx::RenderState::AlphaTestEnable, 0);
    device_->SetRenderState(gfx::RenderState::AlphaFunc, gfx::CompareAlways);
    device_->SetRenderState(gfx::RenderState::DitherEnable, 0);
    device_->SetSamplerState(0, gfx::SamplerState::MipFilter, gfx::FilterNone);
    // Ends the previous row's batch and zeroes the counters, so the figures below belong to this
    // row alone.
    ASSERT_EQ(device_->Present(), Result::Ok);
    ASSERT_EQ(DrawQuad({0, 0, 8, 8}, one), Result::Ok);
    row.change();
    // The second quad comes from whatever stream the change left.
    device_->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
    // Both draws count here whether or not they were merged.
    EXPECT_EQ(device_->CurrentFrameStats().draws, 2u);
    // Sends off whatever is still waiting. The count is final after this and is found in
    // LastFrameStats.
    ASSERT_EQ(device_->Present(), Result::Ok);
    EXPECT_EQ(device_->LastFrameStats().glDrawCalls, row.glDraws);
  }
  device_->SetStreamSource(0, nullptr, 0, 0);
  back->Release();
  other->Release();
  two->Release();
  one->Release();
}

// What ended each batch, for the frame's figures: a draw with another
// texture, and of those the ones that differed in the texture alone.
TEST_F(GfxBatching, BatchesEndedByAnotherTextureAreCounted) {
  gfx::Texture* one = MakeTexture(1, 1, {0xFFFFFFFF});
  gfx::Texture* two = MakeTexture(1, 1, {0xFF808080});
  struct Row {
    const char* name;
    std::function<void()> change;
    // The second count is a part of the first: a break enters it when the two draws differ in
    // nothing but the texture.
    uint32_t textureBreaks, textureOnlyBreaks;
  };
  const Row rows[] = {
      {"nothing", [] {}, 0, 0},
      {"texture", [&] { device_->SetTexture(0, two); }, 1, 1},
      // An untextured draw runs another program as well.
      {"no texture", [&] { device_->SetTexture(0, nullptr); }, 1, 0},
      {"texture and blend",
       [&] {
         // Two things differ at once, so this counts as a texture break but not as one that
         // sharing a texture would have avoided.
         device_->SetTexture(0, two);
         device_->SetRenderState(gfx::RenderState::SrcBlend, gfx::BlendOne);
       },
       1, 0},
      {"blend", [&] { device_->SetRenderState(gfx::RenderState::SrcBlend, gfx::BlendOne); }, 0, 0},
      {"clear", [&] { device_->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0); }, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetStandardStates();
    // Closes the previous row's frame, so that its batch and counters don't run into this one.
    ASSERT_EQ(device_->Present(), Result::Ok);
    ASSERT_EQ(DrawQuad({0, 0, 8, 8}, one), Result::Ok);
    row.change();
    device_->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
    ASSERT_EQ(device_->Present(), Result::Ok);
    const gfx::FrameStats stats = device_->LastFrameStats();
    EXPECT_EQ(stats.textureBreaks, row.textureBreaks);
    EXPECT_EQ(stats.textureOnlyBreaks, row.textureOnlyBreaks);
    // Each strip adds 2 triangles, and the total doesn't depend on how the draws were batched.
    EXPECT_EQ(stats.triangles, 4u) << "two quads";
  }
  two->Release();
  one->Release();
}

TEST_F(GfxBatching, RewritingABatchedTextureKeepsEarlierDrawsAsTheyWere) {
  gfx::Texture* texture = MakeTexture(1, 1, {0xFFFF0000});
  ASSERT_NE(texture, nullptr);
  device_->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
  // This draw may still be waiting when the texels change below. Unless the device sends it off or
  // keeps the old texels for it, both quads would come out green.
  ASSERT_EQ(DrawQuad({0, 0, 8, 8}, texture), Result::Ok);
  gfx::LockedRect locked;
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), Result::Ok);
  const uint32_t green = 0xFF00FF00;
  std::memcpy(locked.bits, &green, 4);
  texture->UnlockRect(0);
  // Uses the same texture object with its new contents, so the texture's address alone can't tell
  // the device that the two draws differ.
  ASSERT_EQ(DrawQuad({10, 0, 18, 8}, texture), Result::Ok);
  const gfx::Image image = Read();
  EXPECT_EQ(PixelAt(image, 4, 4), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(image, 14, 4), 0xFF00FF00u);
  texture->Release();
}

// The glow over the normal blend, as the game draws it: three layers of
// half-transparent quads, normal, additive and normal again.
struct Layer {
  // The source factor stays BlendSrcAlpha for all layers, and destBlend makes a layer normal or
  // additive.
  QuadRect quad;
  uint32_t destBlend;
};
// The rectangles overlap in pairs, and all three meet at x 16 to 24, y 8 to 16. Normal blending
// over an additive layer gives another colour than the reverse, so a merged batch has to keep the
// layers in order.
const Layer kGlowLayers[] = {
    {{0, 0, 24, 24, 0x80F04020}, gfx::BlendInvSrcAlpha},
    {{8, 8, 32, 32, 0x6020A0F0}, gfx::BlendOne},
    {{16, 0, 40, 16, 0xC0408040}, gfx::BlendInvSrcAlpha},
};

TEST_F(GfxBatching, GlowAndNormalBlendShareADrawOnTheBackBufferWithTheSamePicture) {
  // The texture's alpha 0xA0 multiplies the layer's: 0x80 becomes 160 * 128 / 255, about 80. A
  // merged draw that worked from the vertex alpha alone would give a different picture.
  gfx::Texture* texture = MakeTexture(1, 1, {0xA0FFFFFF});  // its alpha counts too
  ASSERT_NE(texture, nullptr);
  const uint32_t background = 0xFF305070;
  std::vector<gfx::Image> images;
  for (const bool separate : {false, true}) {
    SCOPED_TRACE(separate ? "a draw each" : "one batch");
    // Both passes start with an empty batch and fresh counters, so the draw counts below compare
    // like with like.
    ASSERT_EQ(device_->Present(), Result::Ok);
    device_->Clear(gfx::ClearTarget, background, 1.0f, 0);
    for (const Layer& layer : kGlowLayers) {
      device_->SetRenderState(gfx::RenderState::DestBlend, layer.destBlend);
      ASSERT_EQ(DrawQuad(layer.quad, texture), Result::Ok);
      // A read-back between the layers draws each with its own blend, as D3D does.
      if (separate) Read();
    }
    // In the separate pass nothing is waiting any more at this point, so the last read adds no
    // fourth draw.
    images.push_back(Read());
    ASSERT_EQ(device_->Present(), Result::Ok);
    EXPECT_EQ(device_->LastFrameStats().glDrawCalls, separate ? 3u : 1u);
  }
  // Within a step of rounding a layer, and opaque as the back buffer always reads.
  for (uint32_t y = 0; y < 40; y += 2) {
    for (uint32_t x = 0; x < 48; x += 2) {
      ASSERT_TRUE(Near(PixelAt(images[0], x, y), PixelAt(images[1], x, y), 2)) << x << "," << y;
      ASSERT_EQ(PixelAt(images[0], x, y) >> 24, 0xFFu);
    }
  }
  // Guards the comparison above: two pictures showing nothing but background would also agree.
  // Pixel (10, 10) lies under the first two layers.
  EXPECT_NE(PixelAt(images[0], 10, 10), background) << "the layers were drawn";
  device_->SetRenderState(gfx::RenderState::DestBlend, gfx::BlendInvSrcAlpha);
  texture->Release();
}

TEST_F(GfxBatching, RenderTargetsKeepEachBlendInADrawOfItsOwn) {
  // A target's alpha is kept exactly (later screens read it), so its blends never merge.
  gfx::Surface* back = nullptr;
  ASSERT_EQ(device_->GetRenderTarget(0, &back), Result::Ok);
  gfx::Surface* surface = nullptr;
  gfx::Texture* target = MakeTarget(64, 64, &surface);
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(device_->SetRenderTarget(0, surface), Result::Ok);
  const uint32_t dst = 0x40306090;
  // The clear gives the target an alpha of 0x40, so the result shows whether the layers' alpha is
  // added to it.
  device_->Clear(gfx::ClearTarget, dst, 1.0f, 0);
  for (const Layer& layer : kGlowLayers) {
    device_->SetRenderState(gfx::RenderState::DestBlend, layer.destBlend);
    ASSERT_EQ(DrawQuad(layer.quad, nullptr), Result::Ok);
  }
  // Flushes the last layer, so all three draws are in the current frame's figures before a
  // Present.
  const gfx::Image image = Read(surface);
  EXPECT_EQ(device_->CurrentFrameStats().glDrawCalls, 3u);
  // Where only the additive layer lies: D3D's SRCALPHA/ONE on every channel, alpha included.
  const uint32_t src = kGlowLayers[1].quad.colour;
  uint32_t expected = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // The layer is 0x6020A0F0, so its alpha factor is 96 / 255. Alpha becomes 36 + 64 = 100 and
    // red 12 + 48 = 60, which makes the expected colour 0x643C9CEA. The blend factor applies to
    // the alpha channel as well.
    const double a = Channel(src, 24) / 255.0;
    const double value = std::min(1.0, Channel(src, shift) / 255.0 * a + Channel(dst, shift) / 255.0);
    expected |= static_cast<uint32_t>(std::lround(value * 255.0)) << shift;
  }
  EXPECT_TRUE(Near(PixelAt(image, 28, 28), expected, 1));
  device_->SetRenderTarget(0, back);
  device_->SetRenderState(gfx::RenderState::DestBlend, gfx::BlendInvSrcAlpha);
  back->Release();
  surface->Release();
  target->Release();
}

TEST_F(GfxBatching, AWholeFieldOfQuadsInOneBatchOutgrowsTheStreamBuffersAndDraws) {
  // 6000 quads, 24000 vertices: more than the stream buffers first hold.
  device_->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
  for (int i = 0; i < 6000; ++i) {
    // A hundred quads a row, 6 pixels apart and 4 wide. The last one, 5999, is at x = 594, y =
    // 354, so the field fits in the 640 x 480 frame.
    const float x = static_cast<float>((i % 100) * 6), y = static_cast<float>((i / 100) * 6);
    // Neighbours differ by one step of blue, too little to see but enough for the exact comparison
    // to catch a quad that was drawn with another one's vertices.
    ASSERT_EQ(DrawQuad({x, y, x + 4, y + 4, 0xFF00FF00u + static_cast<uint32_t>(i % 2)}, nullptr), Result::Ok);
  }
  const gfx::Image image = Read();
  EXPECT_EQ(device_->CurrentFrameStats().glDrawCalls, 1u);
  // Samples the first, middle and last quads. Growing the buffers must not lose what was queued
  // before or after the growth.
  for (int i : {0, 1, 2999, 5998, 5999}) {
    const uint32_t x = static_cast<uint32_t>((i % 100) * 6 + 2), y = static_cast<uint32_t>((i / 100) * 6 + 2);
    EXPECT_EQ(PixelAt(image, x, y), 0xFF00FF00u + static_cast<uint32_t>(i % 2)) << "quad " << i;
  }
  // Quads end at column and row 4, so (5, 5) is in the gap. A wrongly joined triangle would be
  // likely to paint it.
  EXPECT_EQ(PixelAt(image, 5, 5), 0xFF000000u) << "between the quads";
}

// --- the GL calls a device makes ------------------------------------------------------

// A device whose GL calls are recorded by name.
class GfxGlCalls : public GfxTest {
 protected:
  // The hook is set before the base class makes the device, so the recording includes the calls
  // made at creation. The list is static and outlives a test, hence the clear first.
  void SetUp() override {
    Calls().clear();
    gfx::SetGlCallHook([](const char* name) { Calls().push_back(name); });
    GfxTest::SetUp();
  }
  void TearDown() override {
    // The device is torn down while the hook is still set, and then the hook is removed so that
    // later tests run unrecorded.
    GfxTest::TearDown();
    gfx::SetGlCallHook(nullptr);
  }
  static std::vector<std::string>& Calls() {
    // A function-local static, because the hook is a lambda without captures and can't reach the
    // test object.
    static std::vector<std::string> calls;
    return calls;
  }
  // Compares whole names, so counting "BufferData" doesn't pick up "BufferSubData".
  static int Count(const std::string& name) {
    return static_cast<int>(std::count(Calls().begin(), Calls().end(), name));
  }
  // The names recorded since `from`, joined.
  static std::string Since(size_t from) {
    // `from` is an earlier value of Calls().size(). An empty string means no GL call was made
    // since then, and a mismatch prints the names in order.
    std::string joined;
    for (size_t i = from; i < Calls().size(); ++i) joined += (joined.empty() ? "" : " ") + Calls()[i];
    return joined;
  }
};

TEST_F(GfxGlCalls, RedundantStateSetsAndBindsMakeNoFlushAndNoGlCall) {
  gfx::Texture* one = MakeTexture(1, 1, {0xFFFFFFFF});
  gfx::Texture* two = MakeTexture(1, 1, {0xFF808080});
  gfx::Surface* back = nullptr;
  ASSERT_EQ(device_->GetRenderTarget(0, &back), Result::Ok);
  // Starts a new frame with nothing waiting, so that the quad below opens the batch which the rest
  // of the test tries not to break.
  ASSERT_EQ(device_->Present(), Result::Ok);
  ASSERT_EQ(DrawQuad({0, 0, 8, 8}, one), Result::Ok);
  const size_t before = Calls().size();
  // Every state to the value it has, then changes that are undone before the next draw.
  device_->SetRenderState(gfx::RenderState::DestBlend, gfx::BlendInvSrcAlpha);
  device_->SetRenderState(gfx::RenderState::CullMode, gfx::CullNone);
  device_->SetTextureStageState(0, gfx::TextureStageState::ColorOp, gfx::TopModulate);
  device_->SetSamplerState(0, gfx::SamplerState::MinFilter, gfx::FilterPoint);
  device_->SetTexture(0, one);
  device_->SetStreamSource(0, quad_, 0, sizeof(gfx::ScreenVertex));
  device_->SetFVF(gfx::kScreenVertexFvf);
  device_->SetRenderTarget(0, back);
  // From here on states really change and are then restored. They may reach GL when a draw needs
  // them, but not at the moment they are set, or the recording would show both steps.
  device_->SetRenderState(gfx::RenderState::SrcBlend, gfx::BlendOne);
  device_->SetRenderState(gfx::RenderState::SrcBlend, gfx::BlendSrcAlpha);
  device_->SetSamplerState(0, gfx::SamplerState::MagFilter, gfx::FilterLinear);
  device_->SetSamplerState(0, gfx::SamplerState::MagFilter, gfx::FilterPoint);
  device_->SetTexture(0, two);
  device_->SetTexture(0, one);
  // The first quad is still waiting too: had one of these calls flushed it, its upload and draw
  // would show up here.
  EXPECT_EQ(Since(before), "") << "GL calls made by state sets that change nothing";
  ASSERT_EQ(DrawQuad({10, 0, 18, 8}, one), Result::Ok);
  EXPECT_EQ(Since(before), "") << "the second draw joins the batch";
  ASSERT_EQ(device_->Present(), Result::Ok);
  EXPECT_EQ(device_->LastFrameStats().glDrawCalls, 1u);
  // Counts over the whole recording, setup included. The one call is the merged batch, so making
  // the device and presenting must not use this call themselves.
  EXPECT_EQ(Count("DrawElementsBaseVertex"), 1);
  back->Release();
  two->Release();
  one->Release();
}

TEST_F(GfxGlCalls, AFlushSetsOnlyWhatChangedAndStreamsWithoutRespecifyingTheBuffers) {
  gfx::Texture* one = MakeTexture(1, 1, {0xFFFFFFFF});
  gfx::Texture* two = MakeTexture(1, 1, {0xFF808080});
  ASSERT_EQ(device_->Present(), Result::Ok);
  const size_t start = Calls().size();
  // Five frames of 40 batches, the texture changing at every quad.
  for (int frame = 0; frame < 5; ++frame) {
    for (int i = 0; i < 40; ++i) {
      const float x = static_cast<float>(i * 10);
      // Alternating textures make each quad end the batch before it. That gives 39 flushes within
      // a frame and one more at Present, 40 in all.
      ASSERT_EQ(DrawQuad({x, 0, x + 8, 8}, i % 2 == 0 ? one : two), Result::Ok);
    }
    ASSERT_EQ(device_->Present(), Result::Ok);
    EXPECT_EQ(device_->LastFrameStats().glDrawCalls, 40u) << "frame " << frame;
  }
  // 5 frames of 40 batches. Each batch uploads twice, once for vertices and once for indices,
  // hence the 400 below.
  EXPECT_EQ(Count("DrawElementsBaseVertex"), 200);
  EXPECT_EQ(Count("BufferSubData"), 400) << "vertices and indices of every batch";
  // Creating new storage at each flush would show up here as hundreds of calls. The count starts
  // with device creation, which is why the first two are allowed.
  EXPECT_LE(Count("BufferData"), 2 + 2) << "the buffers made at start and at most one renewal, not one a flush";
  // Within a frame the batches differ in their texture alone: nothing else is set again.
  ASSERT_EQ(DrawQuad({0, 0, 8, 8}, one), Result::Ok);
  ASSERT_EQ(DrawQuad({10, 0, 18, 8}, two), Result::Ok);
  // Taken after the second quad, which has already flushed the first. What follows is therefore
  // just the flush of the second quad, brought on by the third.
  const size_t second = Calls().size();
  ASSERT_EQ(DrawQuad({20, 0, 28, 8}, one), Result::Ok);
  // The exact order matters: the texture is bound and both uploads are made before the draw that
  // uses them. A program, blend or sampler call in this list would mean that unchanged state was
  // sent again.
  EXPECT_EQ(Since(second), "BindTexture BufferSubData BufferSubData DrawElementsBaseVertex");
  // Makes sure the hook recorded something at all.
  EXPECT_GT(Calls().size(), start);
  device_->SetTexture(0, nullptr);
  two->Release();
  one->Release();
}

// --- textures -------------------------------------------------------------------------

using GfxFormats = GfxTest;

TEST_F(GfxFormats, LockedTexelsReadAsD3DExpandsThem) {
  struct Row {
    gfx::Format format;
    // The low bytes of each value are copied into the texture, so 0x8F42 becomes the bytes 42 8F,
    // which is how a 16-bit texel lies in memory.
    uint32_t texels[2];  // raw values, little-endian, of BytesPerTexel bytes
    uint32_t expected[2];
  };
  // Short channels are stretched to the full range: in A4R4G4B4 the digits 8, F, 4, 2 become 88,
  // FF, 44, 22, and a 5-bit 31 becomes FF. The X formats ignore their spare bits and read as
  // opaque, A8 has black for its colour, and L8 repeats its value in red, green and blue.
  const Row rows[] = {
      {gfx::Format::A8R8G8B8, {0x80FF4020, 0x00000000}, {0x80FF4020, 0x00000000}},
      {gfx::Format::X8R8G8B8, {0x00FF4020, 0x12345678}, {0xFFFF4020, 0xFF345678}},
      {gfx::Format::A4R4G4B4, {0x8F42, 0x0F00}, {0x88FF4422, 0x00FF0000}},
      {gfx::Format::A1R5G5B5, {0x801F, 0x7C00}, {0xFF0000FF, 0x00FF0000}},
      {gfx::Format::X1R5G5B5, {0x7C00, 0x03E0}, {0xFFFF0000, 0xFF00FF00}},
      {gfx::Format::R5G6B5, {0xF800, 0x07E0}, {0xFFFF0000, 0xFF00FF00}},
      {gfx::Format::A8, {0x80, 0xFF}, {0x80000000, 0xFF000000}},
      {gfx::Format::L8, {0x40, 0xFF}, {0xFF404040, 0xFFFFFFFF}},
  };
  gfx::Surface* surface = nullptr;
  gfx::Texture* target = MakeTarget(4, 4, &surface);
  ASSERT_NE(target, nullptr);
  // The texture target keeps alpha, which half of these formats are about.
  ASSERT_EQ(device_->SetRenderTarget(0, surface), Result::Ok);
  device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
  // With both ops on the texture argument, the pixel is the sampled texel and the vertex colour
  // plays no part.
  device_->SetTextureStageState(0, gfx::TextureStageState::ColorOp, gfx::TopSelectArg1);
  device_->SetTextureStageState(0, gfx::TextureStageState::AlphaOp, gfx::TopSelectArg1);
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(row.format));
    gfx::Texture* texture = nullptr;
    ASSERT_EQ(device_->CreateTexture(2, 1, 1, gfx::UsageDynamic, row.format, gfx::Pool::Default, &texture), Result::Ok);
    const uint32_t size = gfx::BytesPerTexel(row.format);
    gfx::LockedRect locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, gfx::LockDiscard), Result::Ok);
    ASSERT_GE(locked.pitch, static_cast<int32_t>(2 * size));
    std::memcpy(static_cast<uint8_t*>(locked.bits), &row.texels[0], size);
    // The second texel follows `size` bytes after the first. There is a single row, so the pitch
    // is checked above but not needed to find the texels.
    std::memcpy(static_cast<uint8_t*>(locked.bits) + size, &row.texels[1], size);
    texture->UnlockRect(0);
    // Two texels on pixels 0 and 1, so each is read back without its neighbour.
    ASSERT_EQ(DrawQuad({-0.5f, -0.5f, 1.5f, 0.5f}, texture), Result::Ok);
    const gfx::Image image = Read(surface);
    EXPECT_TRUE(Near(PixelAt(image, 0, 0), row.expected[0], 1));
    EXPECT_TRUE(Near(PixelAt(image, 1, 0), row.expected[1], 1));
    // The texture is unbound before its last reference goes, and the next pass makes a new one in
    // another format.
    device_->SetTexture(0, nullptr);
    texture->Release();
  }
  surface->Release();
  target->Release();
}

using GfxTextures = GfxTest;

TEST_F(GfxTextures, PicturesFromPixelsDrawAndLockBackTheirTexels) {
  // Two rows of 8 bytes with 8 bytes of filler between them, 24 bytes in all. There is no filler
  // after the last row, so the device must not read pitch * height, which would be 32 bytes.
  const uint8_t bgra[2 * 2 * 4 + 8] = {0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0xFF, 0, 0, 0, 0,  0, 0, 0, 0,
                                       0x70, 0x80, 0x90, 0xFF, 0xA0, 0xB0, 0xC0, 0xFF};
  gfx::Texture* texture = nullptr;
  // Rows 16 bytes apart: the decoder's pitch need not be tight.
  ASSERT_EQ(device_->CreateTextureFromPixels(2, 2, bgra, 16, &texture), Result::Ok);
  // Made on the device's own thread, the texture is in GL at once. One made on another thread has
  // to wait, as the thread test further down shows.
  EXPECT_TRUE(texture->IsUploaded());
  device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
  ASSERT_EQ(DrawQuad({-0.5f, -0.5f, 1.5f, 1.5f}, texture), Result::Ok);
  const gfx::Image image = Read();
  EXPECT_EQ(PixelAt(image, 0, 0), 0xFF302010u);
  EXPECT_EQ(PixelAt(image, 1, 1), 0xFFC0B0A0u);
  gfx::LockedRect locked;
  const gfx::Rect second{1, 1, 2, 2};
  // The rectangle is left, top, right, bottom with the last two excluded, so it names texel (1,
  // 1). `bits` points at that texel and not at the start of the level: 16 + 4 = 20 bytes into the
  // source.
  ASSERT_EQ(texture->LockRect(0, &locked, &second, gfx::LockReadOnly), Result::Ok);
  EXPECT_EQ(std::memcmp(locked.bits, bgra + 20, 4), 0);
  texture->UnlockRect(0);
  texture->Release();
}

using GfxThreads = GfxTest;

TEST_F(GfxThreads, TextureMadeOnAnotherThreadAppearsAfterTheNextCall) {
  gfx::Texture* filled = nullptr;
  gfx::Texture* decoded = nullptr;
  gfx::Texture* mainMade = MakeTexture(2, 2, std::vector<uint32_t>(4, 0));
  // The lambda works on the test's own variables by reference, so the main thread leaves them
  // alone until the join. A failed ASSERT in here ends just the lambda, which is why both pointers
  // are checked again afterwards.
  std::thread loader([&] {
    // Ended here, its GL names end later on the device's thread.
    mainMade->Release();
    // Creating, locking and filling a texture are allowed on this thread. They work on memory, and
    // the GL part is put off.
    ASSERT_EQ(device_->CreateTexture(1, 1, 1, gfx::UsageDynamic, gfx::Format::A8R8G8B8, gfx::Pool::Default, &filled),
              Result::Ok);
    gfx::LockedRect locked;
    ASSERT_EQ(filled->LockRect(0, &locked, nullptr, gfx::LockDiscard), Result::Ok);
    const uint32_t green = 0xFF00FF00;
    std::memcpy(locked.bits, &green, 4);
    filled->UnlockRect(0);
    const uint8_t blue[4] = {0xFF, 0, 0, 0xFF};
    ASSERT_EQ(device_->CreateTextureFromPixels(1, 1, blue, 4, &decoded), Result::Ok);
    // Device calls belong to the device's thread.
    EXPECT_EQ(device_->SetTexture(0, filled), Result::InvalidCall);
    gfx::Texture* shortLived = nullptr;
    // Created and released before the device's thread has seen it, so the waiting upload must cope
    // with a texture that is already gone.
    ASSERT_EQ(device_->CreateTexture(4, 4, 1, gfx::UsageNone, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &shortLived),
              Result::Ok);
    shortLived->Release();
  });
  // Besides waiting, the join makes the loader's writes to `filled` and `decoded` visible on this
  // thread.
  loader.join();
  ASSERT_NE(filled, nullptr);
  ASSERT_NE(decoded, nullptr);
  // The objects exist at once; GL has them only after the device's thread calls in.
  EXPECT_FALSE(filled->IsUploaded());
  EXPECT_FALSE(decoded->IsUploaded());
  // A plain state change is enough: a call on the device's thread first carries out the GL work
  // left by other threads. Nothing has been drawn yet when the two checks below expect the uploads
  // done.
  device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
  EXPECT_TRUE(filled->IsUploaded());
  EXPECT_TRUE(decoded->IsUploaded());
  ASSERT_EQ(DrawQuad({0, 0, 8, 8}, filled), Result::Ok);
  ASSERT_EQ(DrawQuad({10, 0, 18, 8}, decoded), Result::Ok);
  const gfx::Image image = Read();
  EXPECT_EQ(PixelAt(image, 4, 4), 0xFF00FF00u);
  // The source bytes FF 0 0 FF are blue first, so the pixel reads 0xFF0000FF.
  EXPECT_EQ(PixelAt(image, 14, 4), 0xFF0000FFu);
  device_->SetTexture(0, nullptr);
  filled->Release();
  decoded->Release();
}

// --- device loss ------------------------------------------------------------------------

using GfxDeviceLoss = GfxTest;

TEST_F(GfxDeviceLoss, ResetWaitsForDefaultPoolObjectsThenRestoresDrawing) {
  gfx::Texture* picture = MakeTexture(1, 1, {0xFF00FF00});  // MANAGED: survives
  gfx::Texture* glyph = nullptr;                            // DEFAULT: must go
  ASSERT_EQ(device_->CreateTexture(1, 1, 1, gfx::UsageDynamic, gfx::Format::A8R8G8B8, gfx::Pool::Default, &glyph),
            Result::Ok);
  gfx::Surface* targetSurface = nullptr;
  gfx::Texture* target = MakeTarget(16, 16, &targetSurface);
  // A reference to the back buffer counts as well: Reset keeps refusing until this one is released
  // in the last step.
  gfx::Surface* back = nullptr;
  ASSERT_EQ(device_->GetRenderTarget(0, &back), Result::Ok);
  ASSERT_EQ(device_->SetRenderTarget(0, targetSurface), Result::Ok);  // still the target when lost
  device_->SetTexture(0, glyph);                                       // and still bound

  EXPECT_EQ(device_->TestCooperativeLevel(), Result::Ok);
  // The argument is how many TestCooperativeLevel calls still say DeviceLost. After those two the
  // answer is DeviceNotReset and stays so until a Reset succeeds. The Present in between uses up
  // none of them.
  device_->SimulateDeviceLoss(2);
  EXPECT_EQ(device_->Present(), Result::DeviceLost);
  EXPECT_EQ(device_->TestCooperativeLevel(), Result::DeviceLost);
  EXPECT_EQ(device_->TestCooperativeLevel(), Result::DeviceLost);
  EXPECT_EQ(device_->TestCooperativeLevel(), Result::DeviceNotReset);
  EXPECT_EQ(device_->TestCooperativeLevel(), Result::DeviceNotReset);
  // While lost, draws succeed and do nothing.
  EXPECT_EQ(DrawQuad({0, 0, 8, 8}, glyph), Result::Ok);
  // The lost draw isn't counted either, so a caller that ignores the loss sees Ok but empty
  // figures.
  EXPECT_EQ(device_->CurrentFrameStats().draws, 0u);

  struct Step {
    const char* released;
    std::function<void()> release;
    Result reset;
  };
  // The steps build on each other: one more object is released each time, and Reset is tried
  // again. The glyph is still bound and the target still set, yet the last step succeeds, so it is
  // the references held by the caller that block a Reset and not the bindings.
  const Step steps[] = {
      {"nothing", [] {}, Result::InvalidCall},
      {"the glyph", [&] { glyph->Release(); }, Result::InvalidCall},
      {"the render target and its surface", [&] { targetSurface->Release(); target->Release(); }, Result::InvalidCall},
      {"the back buffer", [&] { back->Release(); }, Result::Ok},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.released);
    step.release();
    EXPECT_EQ(device_->Reset(gfx::PresentParameters{}), step.reset);
    // A refused Reset leaves the device waiting for another try, and a successful one returns it
    // to normal.
    EXPECT_EQ(device_->TestCooperativeLevel(), step.reset == Result::Ok ? Result::Ok : Result::DeviceNotReset);
  }

  // The back buffer is the target again, states are D3D's defaults, pictures are intact.
  gfx::Surface* current = nullptr;
  ASSERT_EQ(device_->GetRenderTarget(0, &current), Result::Ok);
  EXPECT_EQ(current->GetDesc().width, 640u);
  current->Release();
  EXPECT_EQ(device_->GetRenderState(gfx::RenderState::CullMode), gfx::CullCounterClockwise);
  // The reset brought back counter-clockwise culling, which would drop the quad below, so the
  // usual states have to be set again before drawing.
  SetStandardStates();
  device_->Clear(gfx::ClearTarget, 0xFF000000, 1.0f, 0);
  // Neither the picture nor quad_ was made again after the loss: both are managed and must come
  // back by themselves. The picture's green shows that its texels were restored too.
  ASSERT_EQ(DrawQuad({0, 0, 8, 8}, picture), Result::Ok);
  EXPECT_EQ(PixelAt(Read(), 4, 4), 0xFF00FF00u);
  EXPECT_EQ(device_->Present(), Result::Ok);
  picture->Release();
}

// --- refused calls ------------------------------------------------------------------------

using GfxErrors = GfxTest;

TEST_F(GfxErrors, BadCallsAreRefusedAndDrawNothing) {
  void* data = nullptr;
  // The buffer is 112 bytes long. 100 + 13 runs one byte over, while 100 + 12 below ends exactly
  // at the limit and is accepted. An offset of 113 is already outside, even with a size of 0.
  EXPECT_EQ(quad_->Lock(100, 13, &data, 0), Result::InvalidCall);
  EXPECT_EQ(quad_->Lock(113, 0, &data, 0), Result::InvalidCall);
  EXPECT_EQ(quad_->Lock(100, 12, &data, 0), Result::Ok);

  device_->SetStreamSource(0, quad_, 0, sizeof(gfx::ScreenVertex));
  device_->SetFVF(gfx::kScreenVertexFvf);
  // A strip of 2 triangles from vertex 1 needs vertices 1 to 4, but the last one is 3. The list
  // below needs 6 vertices where there are 4, and a count of 0 is refused as well.
  EXPECT_EQ(device_->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 1, 2), Result::InvalidCall);
  EXPECT_EQ(device_->DrawPrimitive(gfx::PrimitiveType::TriangleList, 0, 2), Result::InvalidCall);
  EXPECT_EQ(device_->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 0), Result::InvalidCall);
  // A stride of 32 doesn't match the 28-byte vertex. The format set a few lines below fails for
  // the same reason from the other side, as it leaves out the texture coordinates.
  device_->SetStreamSource(0, quad_, 0, 32);
  EXPECT_EQ(device_->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2), Result::InvalidCall);
  device_->SetStreamSource(0, quad_, 0, sizeof(gfx::ScreenVertex));
  device_->SetFVF(gfx::FvfXyzRhw | gfx::FvfDiffuse);
  EXPECT_EQ(device_->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2), Result::InvalidCall);
  device_->SetFVF(gfx::kScreenVertexFvf);
  // Stream and format are right again here, so the refusal comes from there being no index buffer
  // set.
  EXPECT_EQ(device_->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 0, 4, 0, 2), Result::InvalidCall);
  EXPECT_EQ(device_->CurrentFrameStats().draws, 0u);

  // A refused value must leave the old one in force, which the next line reads back. The alpha
  // reference stops at 255, so 256 is the first value too large.
  EXPECT_EQ(device_->SetRenderState(gfx::RenderState::SrcBlend, 99), Result::InvalidCall);
  EXPECT_EQ(device_->GetRenderState(gfx::RenderState::SrcBlend), gfx::BlendSrcAlpha);
  EXPECT_EQ(device_->SetRenderState(gfx::RenderState::AlphaRef, 256), Result::InvalidCall);
  // Texture stage 0 is the one the tests draw with; a modulate op on stage 1 is refused and not
  // silently ignored.
  EXPECT_EQ(device_->SetTextureStageState(1, gfx::TextureStageState::ColorOp, gfx::TopModulate), Result::InvalidCall);
  EXPECT_EQ(device_->SetRenderTarget(0, nullptr), Result::InvalidCall);

  gfx::Texture* texture = nullptr;
  // Sizes are bad at both ends, 0 and 1048576 wide. After them come two render targets, one in the
  // managed pool and one in a 16-bit format. The null check below shows that no refused call
  // stored a pointer.
  EXPECT_EQ(device_->CreateTexture(0, 4, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &texture), Result::InvalidCall);
  EXPECT_EQ(device_->CreateTexture(1u << 20, 4, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &texture),
            Result::InvalidCall);
  EXPECT_EQ(device_->CreateTexture(4, 4, 1, gfx::UsageRenderTarget, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &texture),
            Result::InvalidCall);
  EXPECT_EQ(device_->CreateTexture(4, 4, 1, gfx::UsageRenderTarget, gfx::Format::R5G6B5, gfx::Pool::Default, &texture),
            Result::InvalidCall);
  EXPECT_EQ(texture, nullptr);
  gfx::IndexBuffer* indices = nullptr;
  // An index buffer has to have an index format; a texture format is refused.
  EXPECT_EQ(device_->CreateIndexBuffer(12, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &indices), Result::InvalidCall);

  gfx::Surface* surface = nullptr;
  gfx::Texture* target = MakeTarget(4, 4, &surface);
  gfx::LockedRect locked;
  // The texels of a render target can't be locked. Its pixels are read through ReadSurfacePixels
  // instead.
  EXPECT_EQ(target->LockRect(0, &locked, nullptr, 0), Result::InvalidCall);
  gfx::Texture* plain = MakeTexture(4, 4, std::vector<uint32_t>(16, 0));
  // The right edge 5 lies beyond the 4 x 4 texture, although the rectangle starts inside it.
  const gfx::Rect outside{2, 2, 5, 3};
  EXPECT_EQ(plain->LockRect(0, &locked, &outside, 0), Result::InvalidCall);
  ASSERT_EQ(plain->LockRect(0, &locked, nullptr, 0), Result::Ok);
  // Locks don't nest: a second one is refused while the first is open, and that refusal leaves the
  // first in place, so one UnlockRect ends it and another has nothing to end.
  EXPECT_EQ(plain->LockRect(0, &locked, nullptr, 0), Result::InvalidCall);
  plain->UnlockRect(0);
  EXPECT_EQ(plain->UnlockRect(0), Result::InvalidCall);
  plain->Release();
  surface->Release();
  target->Release();
}

}  // namespace
