// The render device and its shared buffers: present parameters, what each
// buffer holds after creation, the objects of the lowest effect level, a
// failure at any one creation, the release, and the frame read-back as PNG.
#include "render/render_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "render/render_fixture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace render_test {
namespace {

// Checks the render device's setup from the outside: it creates the shared buffers on a real
// device, reads their vertices, indices and target descriptions back, and compares them with
// values worked out here. Creation, release and a second creation are run in turn, and a release
// must leave the resource struct equal, byte for byte, to a fresh one. Failures are produced by a
// wrapper device that forwards its calls but refuses one chosen creation. The last test follows a
// drawn frame through the PNG file and back into pixels.
TEST(PresentParameters, FollowTheWindowAndVSyncSettingsAtTheGamesSize) {
  struct Row {
    int windowed, vsync;
  };
  // All four combinations are tried, so a setting that leaked into the other one, or into the
  // fixed 640 by 480 size, would show.
  for (const Row row : {Row{1, 0}, Row{1, 1}, Row{0, 0}, Row{0, 1}}) {
    const gfx::PresentParameters p = MakePresentParameters(row.windowed, row.vsync);
    EXPECT_EQ(p.windowed, row.windowed != 0) << row.windowed << "," << row.vsync;
    EXPECT_EQ(p.vsync, row.vsync != 0) << row.windowed << "," << row.vsync;
    EXPECT_EQ(p.backBufferWidth, 640u);
    EXPECT_EQ(p.backBufferHeight, 480u);
  }
}

TEST(RenderFrameWithoutDevice, OnlyCountsTheFrame) {
  // A context that was never given a device must be accepted by RenderFrame: nothing is drawn, but
  // each call still advances the counter.
  RenderContext context;
  RenderResources resources;
  RenderFrame(&context, &resources);
  RenderFrame(&context, &resources);
  EXPECT_EQ(context.presentedFrames, 2);
  RenderContext none;
  // Creation reports the missing device with a negative result and leaves the resources empty, so
  // there is nothing to release afterwards.
  EXPECT_LT(CreateRenderBuffers(&none, &resources), 0) << "no device, no buffers";
  EXPECT_EQ(resources.fullScreenQuad, nullptr);
}

// Indices of quads along a strip of top/bottom pairs.
std::vector<uint16_t> StripQuadIndices(int quads) {
  std::vector<uint16_t> out;
  // Quad k uses vertices 2k to 2k + 3 and shares its last pair with the next quad. For k = 1 the
  // six indices are 2, 3, 4 and 4, 3, 5. The 100 gauge quads therefore need 101 pairs, the 202
  // vertices checked below.
  for (int k = 0; k < quads; ++k) {
    for (int d : {0, 1, 2, 2, 1, 3}) out.push_back(static_cast<uint16_t>(2 * k + d));
  }
  return out;
}

// Indices of the cells of a square grid, row by row.
std::vector<uint16_t> GridIndices(int cells) {
  std::vector<uint16_t> out;
  // A row of cells has one more vertex than it has cells, so w is also the distance from a vertex
  // to the one below it. With 10 cells w is 11, and the cell at row 1, column 2 starts at 13 and
  // gives 13, 14, 24 and 24, 14, 25.
  const int w = cells + 1;
  for (int r = 0; r < cells; ++r) {
    for (int c = 0; c < cells; ++c) {
      const int b = w * r + c;
      for (int d : {0, 1, w, w, 1, w + 1}) out.push_back(static_cast<uint16_t>(b + d));
    }
  }
  return out;
}

using RenderBuffersTest = RenderDeviceTest;

TEST_F(RenderBuffersTest, HoldWhatTheDrawsExpect) {
  const std::vector<gfx::ScreenVertex> full = ReadVertices(resources_.fullScreenQuad);
  ASSERT_EQ(full.size(), 4u);
  // The corners are in strip order: top left, bottom left, top right, bottom right. Texture
  // coordinates follow the same order, so both quads show a picture upright.
  const float fx[4] = {0, 0, 640, 640}, fy[4] = {0, 480, 0, 480}, su[4] = {0, 0, 1, 1}, sv[4] = {0, 1, 0, 1};
  const std::vector<gfx::ScreenVertex> quad = ReadVertices(resources_.quadBuffer);
  ASSERT_EQ(quad.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(full[i].x, fx[i]) << i;
    EXPECT_FLOAT_EQ(full[i].y, fy[i]) << i;
    EXPECT_FLOAT_EQ(full[i].u, su[i]) << i;
    EXPECT_FLOAT_EQ(full[i].v, sv[i]) << i;
    // The full-screen quad starts fully transparent, with its positions already final. The other
    // quad has its texture coordinates and rhw ready, while its x stays 0 until a drawer writes
    // it.
    EXPECT_EQ(full[i].diffuse, 0u);
    EXPECT_FLOAT_EQ(quad[i].x, 0.0f);
    EXPECT_FLOAT_EQ(quad[i].u, su[i]) << i;
    EXPECT_FLOAT_EQ(quad[i].v, sv[i]) << i;
    EXPECT_FLOAT_EQ(quad[i].rhw, 1.0f);
  }
  const std::vector<gfx::ScreenVertex> strip = ReadVertices(resources_.gaugeStrip);
  ASSERT_EQ(strip.size(), 202u);
  for (const gfx::ScreenVertex& v : strip) {
    EXPECT_EQ(v.diffuse, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(v.z, 0.0f);
    EXPECT_FLOAT_EQ(v.rhw, 1.0f);
  }
  struct VertexRow {
    const char* name;
    gfx::VertexBuffer* buffer;
    size_t count;
  };
  // The counts follow from the index lists: 10 cells a side need 11 * 11 = 121 vertices and 100
  // cells need 101 * 101 = 10201, whose highest index still fits in 16 bits. A ribbon of 20 quads
  // needs 21 pairs, so 42.
  std::vector<VertexRow> vertexRows = {{"grid", resources_.gridVertices, 121}, {"warp", resources_.warpVertices, 10201}};
  for (gfx::VertexBuffer* ribbon : resources_.ribbonVertices) vertexRows.push_back({"ribbon", ribbon, 42});
  for (const VertexRow& row : vertexRows) {
    const std::vector<gfx::ScreenVertex> v = ReadVertices(row.buffer);
    ASSERT_EQ(v.size(), row.count) << row.name;
    // Looking at the last vertex as well as the first shows that the fill reached the end of the
    // buffer.
    EXPECT_FLOAT_EQ(v.back().rhw, 1.0f) << row.name;
    EXPECT_FLOAT_EQ(v.front().z, 0.0f) << row.name;
  }
  struct IndexRow {
    const char* name;
    gfx::IndexBuffer* buffer;
    std::vector<uint16_t> expected;
  };
  const IndexRow indexRows[] = {
      {"gauge", resources_.gaugeIndices, StripQuadIndices(100)},
      {"ribbon", resources_.ribbonIndices, StripQuadIndices(20)},
      {"grid", resources_.gridIndices, GridIndices(10)},
      {"warp", resources_.warpIndices, GridIndices(100)},
  };
  for (const IndexRow& row : indexRows) EXPECT_EQ(ReadIndices(row.buffer), row.expected) << row.name;

  struct TargetRow {
    const char* name;
    // A reference to the fixture's own target and not a copy, so a row is valid only while
    // resources_ is alive.
    const RenderTarget& target;
    uint32_t width, height;
  };
  for (const TargetRow& row : {TargetRow{"small 0", resources_.smallTargets[0], 128, 128},
                               TargetRow{"small 1", resources_.smallTargets[1], 128, 128},
                               TargetRow{"screen", resources_.screenTarget, 640, 480}}) {
    ASSERT_NE(row.target.texture, nullptr) << row.name;
    ASSERT_NE(row.target.surface, nullptr) << row.name;
    const gfx::SurfaceDesc desc = row.target.surface->GetDesc();
    EXPECT_EQ(desc.width, row.width) << row.name;
    EXPECT_EQ(desc.height, row.height) << row.name;
    EXPECT_EQ(desc.format, gfx::Format::A8R8G8B8) << row.name;
    EXPECT_EQ(desc.pool, gfx::Pool::Default) << row.name;
    EXPECT_NE(desc.usage & gfx::UsageRenderTarget, 0u) << row.name;
  }
  ASSERT_NE(resources_.backBuffer, nullptr);
  EXPECT_EQ(resources_.backBuffer->GetDesc().width, 640u);
  // Creation also publishes the set through this global pointer, which release has to take back.
  EXPECT_EQ(RenderGlobals, &resources_);
}

TEST_F(RenderBuffersTest, ReleaseNullsEveryMemberAndMayRunTwice) {
  ReleaseRenderBuffers(&resources_);
  EXPECT_EQ(RenderGlobals, nullptr);
  const RenderResources empty;
  // Comparing the whole struct with an empty one also covers members added later, without a list
  // to keep up to date.
  EXPECT_EQ(std::memcmp(&resources_, &empty, sizeof empty), 0) << "some member is still set";
  // The second release meets only null members and must pass over them.
  ReleaseRenderBuffers(&resources_);
  ASSERT_EQ(CreateRenderBuffers(&context_, &resources_), 0) << "and they can be made again";
  EXPECT_NE(resources_.warpIndices, nullptr);
}

class LowestEffectsBuffersTest : public RenderDeviceTest {
 protected:
  // The constructor runs before SetUp, so the level is already in place when the fixture creates
  // the buffers.
  LowestEffectsBuffersTest() { effectLevel_ = 3; }
};

// The lowest level drops only the screen-sized target and the warp pair; the grid and the small
// targets must still be there.
TEST_F(LowestEffectsBuffersTest, MakeNoTransitionTargetOrWarp) {
  EXPECT_EQ(resources_.screenTarget.texture, nullptr);
  EXPECT_EQ(resources_.screenTarget.surface, nullptr);
  EXPECT_EQ(resources_.warpVertices, nullptr);
  EXPECT_EQ(resources_.warpIndices, nullptr);
  EXPECT_NE(resources_.gridIndices, nullptr);
  EXPECT_NE(resources_.smallTargets[1].surface, nullptr);
}

// A device that fails its n-th creation (buffers, textures, the back buffer
// fetch) and passes every other call to the real one.
class FailingDevice final : public gfx::Device {
 public:
  // Creations are numbered from 1, so a failAt of 0 never matches and gives a device that only
  // counts.
  FailingDevice(gfx::Device* real, int failAt) : real_(real), failAt_(failAt) {}
  int Creations() const { return creations_; }

  // The reference count stays that of the real device. The wrapper itself lives on the test's
  // stack and is not freed by reaching zero.
  uint32_t AddRef() override { return real_->AddRef(); }
  uint32_t Release() override { return real_->Release(); }
  gfx::Result TestCooperativeLevel() override { return real_->TestCooperativeLevel(); }
  gfx::Result Reset(const gfx::PresentParameters& p) override { return real_->Reset(p); }
  gfx::Result BeginScene() override { return real_->BeginScene(); }
  gfx::Result EndScene() override { return real_->EndScene(); }
  gfx::Result Present() override { return real_->Present(); }
  gfx::Result Clear(uint32_t f, uint32_t c, float z, uint32_t s) override { return real_->Clear(f, c, z, s); }
  gfx::Result CreateVertexBuffer(uint32_t l, uint32_t u, uint32_t f, gfx::Pool p, gfx::VertexBuffer** o) override {
    // A refused creation returns before the real device is called, so nothing is made and the
    // output pointer stays as the caller set it.
    return Fails() ? gfx::Result::OutOfMemory : real_->CreateVertexBuffer(l, u, f, p, o);
  }
  gfx::Result CreateIndexBuffer(uint32_t l, uint32_t u, gfx::Format f, gfx::Pool p, gfx::IndexBuffer** o) override {
    return Fails() ? gfx::Result::OutOfMemory : real_->CreateIndexBuffer(l, u, f, p, o);
  }
  gfx::Result CreateTexture(uint32_t w, uint32_t h, uint32_t l, uint32_t u, gfx::Format f, gfx::Pool p,
                            gfx::Texture** o) override {
    return Fails() ? gfx::Result::OutOfMemory : real_->CreateTexture(w, h, l, u, f, p, o);
  }
  gfx::Result CreateTextureFromPixels(uint32_t w, uint32_t h, const uint8_t* b, uint32_t p,
                                      gfx::Texture** o) override {
    return Fails() ? gfx::Result::OutOfMemory : real_->CreateTextureFromPixels(w, h, b, p, o);
  }
  gfx::Result GetRenderTarget(uint32_t i, gfx::Surface** o) override {
    // Fetching the back buffer counts as a creation too, because it can fail and hands out a
    // surface in the same way.
    return Fails() ? gfx::Result::InvalidCall : real_->GetRenderTarget(i, o);
  }
  gfx::Result SetRenderTarget(uint32_t i, gfx::Surface* s) override { return real_->SetRenderTarget(i, s); }
  gfx::Result SetRenderState(gfx::RenderState s, uint32_t v) override { return real_->SetRenderState(s, v); }
  uint32_t GetRenderState(gfx::RenderState s) const override { return real_->GetRenderState(s); }
  gfx::Result SetTextureStageState(uint32_t st, gfx::TextureStageState s, uint32_t v) override {
    return real_->SetTextureStageState(st, s, v);
  }
  uint32_t GetTextureStageState(uint32_t st, gfx::TextureStageState s) const override {
    return real_->GetTextureStageState(st, s);
  }
  gfx::Result SetSamplerState(uint32_t sa, gfx::SamplerState s, uint32_t v) override {
    return real_->SetSamplerState(sa, s, v);
  }
  uint32_t GetSamplerState(uint32_t sa, gfx::SamplerState s) const override { return real_->GetSamplerState(sa, s); }
  gfx::Result SetTexture(uint32_t st, gfx::Texture* t) override { return real_->SetTexture(st, t); }
  gfx::Result SetFVF(uint32_t f) override { return real_->SetFVF(f); }
  gfx::Result SetStreamSource(uint32_t st, gfx::VertexBuffer* b, uint32_t o, uint32_t s) override {
    return real_->SetStreamSource(st, b, o, s);
  }
  gfx::Result SetIndices(gfx::IndexBuffer* b) override { return real_->SetIndices(b); }
  gfx::Result DrawPrimitive(gfx::PrimitiveType t, uint32_t s, uint32_t c) override {
    return real_->DrawPrimitive(t, s, c);
  }
  gfx::Result DrawIndexedPrimitive(gfx::PrimitiveType t, int32_t b, uint32_t m, uint32_t n, uint32_t s,
                                   uint32_t c) override {
    return real_->DrawIndexedPrimitive(t, b, m, n, s, c);
  }
  void SimulateDeviceLoss(int p) override { real_->SimulateDeviceLoss(p); }
  gfx::Result ReadSurfacePixels(gfx::Surface* s, gfx::Image& o) override { return real_->ReadSurfacePixels(s, o); }
  void ProcessPendingUploads() override { real_->ProcessPendingUploads(); }
  void Finish() override { real_->Finish(); }
  gfx::FrameStats CurrentFrameStats() const override { return real_->CurrentFrameStats(); }
  gfx::FrameStats LastFrameStats() const override { return real_->LastFrameStats(); }

 private:
  // Every call advances the counter exactly once, whether it fails or not. With failAt 3, the
  // first two creations pass, the third fails and any later one passes again.
  bool Fails() { return ++creations_ == failAt_; }
  // Borrowed: the wrapper neither adds a reference nor releases one of its own, so the real device
  // must outlive it.
  gfx::Device* real_;
  int failAt_;
  int creations_ = 0;
};

TEST_F(RenderBuffersTest, AFailureOfAnyCreationFailsTheWholeSetAndLeavesItReleasable) {
  // The fixture has already filled resources_, and creating over it would lose those buffers.
  ReleaseRenderBuffers(&resources_);
  // A first run without failures finds how many creations there are, so the loop below can refuse
  // each in turn.
  FailingDevice counting(device_, 0);
  RenderContext countingContext;
  countingContext.device = &counting;
  ASSERT_EQ(CreateRenderBuffers(&countingContext, &resources_), 0);
  const int creations = counting.Creations();
  EXPECT_EQ(creations, 33) << "27 buffers, the back buffer, 2 small targets, the warp pair, the screen target";
  ReleaseRenderBuffers(&resources_);
  for (int failAt = 1; failAt <= creations; ++failAt) {
    // A new wrapper for each round starts its count at zero again, so failAt means the same
    // creation every time.
    FailingDevice failing(device_, failAt);
    RenderContext context;
    context.device = &failing;
    EXPECT_LT(CreateRenderBuffers(&context, &resources_), 0) << "creation " << failAt << " failed unnoticed";
    // The creations before the refused one did succeed, so a partly filled set has to be released
    // here and end up as empty as a full one would.
    ReleaseRenderBuffers(&resources_);
    const RenderResources empty;
    // Fatal on purpose: a member left over from this round would be carried into the next
    // creation.
    ASSERT_EQ(std::memcmp(&resources_, &empty, sizeof empty), 0) << "creation " << failAt;
  }
}

TEST_F(RenderBuffersTest, TheFrameIsReadBackAndSavedAsPng) {
  // This scene gives the frame a known plain colour at the centre, so the test needs no reference
  // picture.
  SceneId = kSceneLogo;
  RenderFrame(&context_, &resources_);
  EXPECT_EQ(context_.presentedFrames, 1);
  const std::string path = folder_->File("frame.png");
  ASSERT_TRUE(SaveFramePng(path.c_str()));
  int width = 0, height = 0, channels = 0;
  // The last argument asks for four channels whatever the file holds, which fixes the pixel size
  // at 4 bytes; channels receives the file's own count and is not used.
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  // Row 240, column 320 of a 640 pixel wide image: (240 * 640 + 320) * 4 = byte 615680.
  const unsigned char* centre = pixels + (240 * 640 + 320) * 4;
  EXPECT_EQ(centre[0], 255) << "the logo scene clears to white";
  EXPECT_EQ(centre[3], 255);
  stbi_image_free(pixels);
  // Saving must report a path it cannot write, and it must not create the folder for it.
  EXPECT_FALSE(SaveFramePng(folder_->File("no-such-folder/frame.png").c_str()));
}

}  // namespace
}  // namespace render_test
