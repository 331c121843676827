// The render device and the buffers and render targets that every draw
// shares. Start-up makes the device and the buffers once; RenderFrame draws a
// frame (recovering a lost device first); the quad, glyph, gauge, ribbon, grid
// and warp drawers write their vertices into the buffers made here, whose index
// buffers stay fixed.
//
// Every vertex buffer holds ScreenVertex records (28 bytes) in the MANAGED
// pool; only the render targets live in the DEFAULT pool and must be given
// back before a lost device can be reset.
#pragma once

#include <cstdint>

#include "platform/gfx.h"

// The device, for code that creates textures outside the draw (loaders,
// snapshots, novel pages); null until the renderer is up.
extern platform::gfx::Device* RenderDevice;

struct RenderContext {
  platform::gfx::Device* device = nullptr;
  platform::gfx::PresentParameters presentParameters{};  // used for creation and every Reset
  int deviceLost = 0;        // 1 from a failed Present until a successful Reset
  int presentedFrames = 0;   // RenderFrame calls since start-up, skipped frames of a lost device included
  int backBufferCleared = 0; // the back buffer has been cleared since the device was made or reset
  int buffersMissing = 0;    // the buffers could not all be made again after a reset; retried each frame
  int resetRefused = 0;      // a Reset failed during this loss (warned once)
};

// Sizes of the shared buffers, in vertices and indices.
constexpr uint32_t kQuadBufferVertices = 4;
constexpr uint32_t kGaugeColumns = 101;
constexpr uint32_t kGaugeStripVertices = 2 * kGaugeColumns;  // a top and a bottom vertex a column
constexpr uint32_t kGaugeStripIndices = 6 * (kGaugeColumns - 1);
constexpr int kRibbonBufferCount = 20;
constexpr uint32_t kRibbonQuads = 20;
constexpr uint32_t kRibbonVertices = 2 * kRibbonQuads + 2;
constexpr uint32_t kRibbonIndices = 6 * kRibbonQuads;
constexpr uint32_t kGridCells = 10;  // a side
constexpr uint32_t kGridVertices = (kGridCells + 1) * (kGridCells + 1);
constexpr uint32_t kGridIndices = 6 * kGridCells * kGridCells;
constexpr uint32_t kWarpCells = 100;  // a side
constexpr uint32_t kWarpVertices = (kWarpCells + 1) * (kWarpCells + 1);
constexpr uint32_t kWarpIndices = 6 * kWarpCells * kWarpCells;
constexpr int kSmallTargetCount = 2;
constexpr uint32_t kSmallTargetSize = 128;
constexpr uint32_t kScreenWidth = 640;
constexpr uint32_t kScreenHeight = 480;

// A render-target texture and its level-0 surface (one reference each).
struct RenderTarget {
  platform::gfx::Texture* texture = nullptr;
  platform::gfx::Surface* surface = nullptr;
};

// The shared buffers and targets; every pointer is null until made and after release.
struct RenderResources {
  platform::gfx::VertexBuffer* fullScreenQuad = nullptr;  // its existence tells DrawScene the buffers exist
  platform::gfx::VertexBuffer* quadBuffer = nullptr;      // the four vertices every quad and glyph goes through
  platform::gfx::VertexBuffer* gaugeStrip = nullptr;
  platform::gfx::IndexBuffer* gaugeIndices = nullptr;
  platform::gfx::VertexBuffer* ribbonVertices[kRibbonBufferCount] = {};
  platform::gfx::IndexBuffer* ribbonIndices = nullptr;
  platform::gfx::VertexBuffer* gridVertices = nullptr;
  platform::gfx::IndexBuffer* gridIndices = nullptr;
  platform::gfx::Surface* backBuffer = nullptr;            // render target 0 as the device made it
  RenderTarget smallTargets[kSmallTargetCount];            // 128 x 128, for the fifth and sixth bosses
  RenderTarget screenTarget;                               // 640 x 480, below effect level 3 only
  platform::gfx::VertexBuffer* warpVertices = nullptr;     // below effect level 3 only
  platform::gfx::IndexBuffer* warpIndices = nullptr;       // below effect level 3 only
};

// The resources CreateRenderBuffers last filled, for draws made outside
// DrawScene (the transition's snapshot); null once they are released.
extern RenderResources* RenderGlobals;

// The present parameters for the environment's Windowed and VSync settings.
platform::gfx::PresentParameters MakePresentParameters(int windowed, int vsync);

// Makes the device on the game window and sets RenderDevice. 0 on success,
// negative after its message box ("error") when the display mode cannot be
// read or no device can be made.
int CreateRenderDevice(RenderContext* context);
// Makes every buffer and target of `resources` on the context's device, fills
// them and stores them in RenderGlobals. 0 on success; negative when the
// device is null or any creation or fill fails (what was made stays set, for
// ReleaseRenderBuffers).
int CreateRenderBuffers(RenderContext* context, RenderResources* resources);
// Releases and nulls every member that is set; runs any number of times.
void ReleaseRenderBuffers(RenderResources* resources);
// Releases the device and nulls RenderDevice.
void ReleaseRenderDevice(RenderContext* context);

// One frame: recovers a lost device (reset, buffers, glyph textures, the
// standard render states), begins the scene, DrawScene, ends and presents. A
// failed Present releases the glyph textures and the buffers and marks the
// device lost. With no device it only counts the frame.
void RenderFrame(RenderContext* context, RenderResources* resources);

// The back buffer as it stands (top row first, B, G, R, A); false without a device.
bool ReadFramePixels(platform::gfx::Image& out);
// Writes the back buffer as it stands to `path` as PNG (a developer's
// screenshot; tests save what they compare). False when there is no device or
// the file cannot be written.
bool SaveFramePng(const char* path);
