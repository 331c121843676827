// The game's render device headless (HeadlessDevice) in a temporary game
// folder, and helpers to make textures and read pixels and buffer contents
// back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "app/app_state.h"
#include "app/scene.h"
#include "platform/gfx.h"
#include "platform/window.h"
#include "render/frame_draw.h"
#include "render/render_device.h"
#include "render/shared_quad.h"
#include "save/environment_file.h"
#include "support/game_folder.h"
#include "support/headless_device.h"

namespace render_test {

namespace gfx = platform::gfx;

// Sets up a render device for each test and takes results back out of it. RenderDeviceTest puts
// the folder and the global settings in place, lets HeadlessDevice build the device, then keeps
// borrowed pointers to that device and its quad buffer. Tests draw through these, call Read for an
// image and judge it with PixelAt, Near, Colours or Differing, which share one packed form,
// 0xAARRGGBB. Textures from MakeTexture live until TearDown, which releases them before the base
// class takes the device down.
inline int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// Each ARGB channel within `tolerance`.
inline ::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 2) {
  // Channels are tried from blue up to alpha and the first one out of range ends the check, though
  // the message prints both whole values. With tolerance 2, 0xFF204060 against 0xFF204063 fails at
  // shift 0 by a difference of 3.
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "got 0x%08X, want 0x%08X", actual, expected);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

inline uint32_t PixelAt(const gfx::Image& image, int x, int y) {
  // Rows are packed without padding and each pixel's bytes lie B, G, R, A. In an image 640 px
  // wide, (1, 1) starts at byte (640 + 1) * 4 = 2564. Coordinates are not range checked, so they
  // must lie inside the image.
  const uint8_t* p = image.bgra.data() + (static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 4;
  return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 |
         p[0];
}

// Distinct coarse colours (the top four bits of each channel, so shading
// noise does not count) among the pixels of a rectangle, sampled every `step` px.
inline int Colours(const gfx::Image& image, int left, int top, int right, int bottom, int step = 4) {
  std::vector<uint32_t> seen;
  for (int y = top; y < bottom; y += step) {
    for (int x = left; x < right; x += step) {
      // The shift binds before the mask: 0xFF20A040 becomes 0x020A04. Alpha falls outside the mask
      // and does not count.
      const uint32_t p = PixelAt(image, x, y) >> 4 & 0x0F0F0F;
      if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
    }
  }
  return static_cast<int>(seen.size());
}

// Pixels of a rectangle, sampled every 2 px, that differ between `a` and `b`.
inline int Differing(const gfx::Image& a, const gfx::Image& b, int left = 0, int top = 0, int right = 640,
                     int bottom = 480) {
  int count = 0;
  for (int y = top; y < bottom; y += 2) {
    // The comparison is exact, alpha included. The result counts samples, so the default rectangle
    // gives at most 320 * 240 = 76800.
    for (int x = left; x < right; x += 2) count += PixelAt(a, x, y) != PixelAt(b, x, y) ? 1 : 0;
  }
  return count;
}

// Records of a vertex buffer, read through a lock.
inline std::vector<gfx::ScreenVertex> ReadVertices(gfx::VertexBuffer* buffer) {
  std::vector<gfx::ScreenVertex> out;
  void* data = nullptr;
  if (buffer == nullptr || buffer->Lock(0, 0, &data, gfx::LockReadOnly) != gfx::Result::Ok) {
    ADD_FAILURE() << "buffer will not lock";
    return out;
  }
  // The whole buffer comes back, not just what the last draw wrote. After a failed lock the vector
  // is empty, so callers check its size before indexing.
  out.resize(buffer->Length() / sizeof(gfx::ScreenVertex));
  std::memcpy(out.data(), data, out.size() * sizeof(gfx::ScreenVertex));
  buffer->Unlock();
  return out;
}

inline std::vector<uint16_t> ReadIndices(gfx::IndexBuffer* buffer) {
  std::vector<uint16_t> out;
  void* data = nullptr;
  if (buffer == nullptr || buffer->Lock(0, 0, &data, gfx::LockReadOnly) != gfx::Result::Ok) {
    ADD_FAILURE() << "buffer will not lock";
    return out;
  }
  out.resize(buffer->Length() / sizeof(uint16_t));
  std::memcpy(out.data(), data, out.size() * sizeof(uint16_t));
  buffer->Unlock();
  return out;
}

class RenderDeviceTest : public HeadlessDevice {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<TempGameFolder>();
    BgmOff = 1;
    // Copied before the base SetUp runs, so a derived fixture must change effectLevel_ before
    // calling this SetUp.
    EffectLevel = effectLevel_;
    ShakeOffsetX = 0;
    ShakeOffsetY = 0;
    HeadlessDevice::SetUp();
    // After a skip or a fatal failure, device_ and quad_ stay null.
    if (IsSkipped() || HasFatalFailure()) return;
    device_ = context_.device;
    quad_ = resources_.quadBuffer;
  }

  void TearDown() override {
    for (gfx::Texture* texture : textures_) texture->Release();
    textures_.clear();
    HeadlessDevice::TearDown();
    folder_.reset();
  }

  // Point sampling, so texels read back exactly.
  void UsePointSampling() {
    device_->SetSamplerState(0, gfx::SamplerState::MinFilter, gfx::FilterPoint);
    device_->SetSamplerState(0, gfx::SamplerState::MagFilter, gfx::FilterPoint);
  }

  // A texture of `argb` texels, row by row; released by the fixture.
  gfx::Texture* MakeTexture(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb) {
    gfx::Texture* texture = nullptr;
    EXPECT_EQ(device_->CreateTexture(width, height, 1, gfx::UsageNone, gfx::Format::A8R8G8B8, gfx::Pool::Managed,
                                     &texture),
              gfx::Result::Ok);
    if (texture == nullptr) return nullptr;
    gfx::LockedRect locked;
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, gfx::LockNone), gfx::Result::Ok);
    for (uint32_t y = 0; y < height; ++y) {
      // Copied by row because the pitch may be larger than width * 4. `argb` must hold width *
      // height values.
      std::memcpy(static_cast<uint8_t*>(locked.bits) + y * static_cast<uint32_t>(locked.pitch), &argb[y * width],
                  width * 4);
    }
    texture->UnlockRect(0);
    textures_.push_back(texture);
    return texture;
  }

  gfx::Texture* SolidTexture(uint32_t argb) { return MakeTexture(2, 2, std::vector<uint32_t>(4, argb)); }

  void Clear(uint32_t argb) { device_->Clear(gfx::ClearTarget, argb, 1.0f, 0); }

  gfx::Image Read(gfx::Surface* surface = nullptr) {
    gfx::Image image;
    EXPECT_EQ(device_->ReadSurfacePixels(surface, image), gfx::Result::Ok);
    return image;
  }

  // SharedQuad set to the rectangle.
  static QuadCorners* Rect(float left, float top, float right, float bottom) {
    *SharedQuad->corners[0] = {left, top};
    *SharedQuad->corners[1] = {right, top};
    *SharedQuad->corners[2] = {right, bottom};
    *SharedQuad->corners[3] = {left, bottom};
    // There is one shared quad, so the next call overwrites this rectangle.
    return SharedQuad;
  }

  std::unique_ptr<TempGameFolder> folder_;
  int effectLevel_ = 0;
  gfx::Device* device_ = nullptr;
  gfx::VertexBuffer* quad_ = nullptr;
  std::vector<gfx::Texture*> textures_;
};

}  // namespace render_test
