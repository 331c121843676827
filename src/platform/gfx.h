// The drawing device: the shape of a Direct3D 9 device reduced to what the game
// calls, over OpenGL 3.3 core through SDL. Everything is pre-transformed
// screen-space geometry (28-byte vertices: x, y, z, rhw, ARGB diffuse, u, v)
// drawn into a back buffer of 640x480 by default, kept in the game's row order
// (top row first) so render targets, texture uploads and read-backs agree;
// Present scales it, letterboxed, onto the window.
//
// One shader, built once per combination of stage ops and alpha test in use,
// emulates the fixed-function states the game sets: blending with the usual
// factor set, alpha test, the texture-stage ops MODULATE, SELECTARG1/2 and
// DISABLE over TEXTURE/DIFFUSE/CURRENT, point and linear sampling with
// wrap/mirror/clamp/border addressing, and culling. An unbound texture samples
// as opaque white, so a null texture draws the plain colour. Colour depth plays
// no part: every target is 8 bits a channel.
//
// Draws of the same look are batched: each draw copies its vertices at once
// (the caller may rewrite the buffer right away), and the batch goes to GL in
// one draw when a draw of another look comes (another texture or a state that
// changes what it draws; a state set and set back between two draws changes
// nothing), on a target change, Clear, read-back, EndScene and Present. On the
// back buffer, whose alpha nothing reads, SRCALPHA/INVSRCALPHA and SRCALPHA/ONE
// draws share a batch: drawn with premultiplied colour in one GL blend, the
// same picture to within a step of rounding. Batches stream into GL buffers
// that grow by doubling and are renewed only when full, and the GL state is
// set only where it changes. Only the thread that made the device talks to GL;
// textures made or filled on other threads exist at once and reach GL at that
// thread's next device call.
//
// Objects are reference counted: every Create/Get hands out one reference, to
// be given back with Release. The device holds its own references to what is
// bound, so a bound object may be released by the caller at any time.
//
// Fresh device and Reset give D3D9's default states: blending off (ONE/ZERO),
// alpha test off (ALWAYS, 0), cull mode CounterClockwise (which culls the
// game's TL, BL, TR, BR strip quads whole: set CullNone), colour op MODULATE
// (TEXTURE, CURRENT), alpha op SELECTARG1 (TEXTURE), point filters, wrap
// addressing, border colour 0. Z, dithering and lighting states are kept but do
// nothing (there is no depth buffer and no lighting).
//
// Device loss never happens under GL; SimulateDeviceLoss makes it happen so the
// release-and-rebuild path can run. As in D3D9, Reset then fails with
// InvalidCall while the caller still holds any DEFAULT-pool object (render
// targets, dynamic textures, default buffers) or a reference to the back
// buffer; MANAGED objects survive untouched.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::gfx {

enum class Result { Ok, Failed, InvalidCall, OutOfMemory, DeviceLost, DeviceNotReset, NotAvailable };

enum class Format { Unknown, A8R8G8B8, X8R8G8B8, A4R4G4B4, A1R5G5B5, X1R5G5B5, R5G6B5, A8, L8, Index16 };

enum class Pool { Default, Managed, SystemMem };

// Usage flags of buffers and textures.
enum Usage : uint32_t { UsageNone = 0, UsageWriteOnly = 1, UsageDynamic = 2, UsageRenderTarget = 4 };

// Lock flags; accepted and ignored (every lock returns the buffer's own bytes).
enum LockFlags : uint32_t { LockNone = 0, LockDiscard = 1, LockReadOnly = 2, LockNoOverwrite = 4 };

// Clear flags; only the colour target exists, z and stencil are ignored.
enum ClearFlags : uint32_t { ClearTarget = 1, ClearZBuffer = 2, ClearStencil = 4 };

// The one vertex format: XYZRHW | DIFFUSE | TEX1, the values D3D9 gives them.
enum Fvf : uint32_t { FvfXyzRhw = 0x004, FvfDiffuse = 0x040, FvfTex1 = 0x100 };
constexpr uint32_t kScreenVertexFvf = FvfXyzRhw | FvfDiffuse | FvfTex1;

// One pre-transformed vertex, 28 bytes.
struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t diffuse;  // ARGB
  float u, v;
};
static_assert(sizeof(ScreenVertex) == 28);

enum class PrimitiveType { TriangleList, TriangleStrip, TriangleFan };

enum class RenderState {
  ZEnable,
  CullMode,          // Cull
  DitherEnable,
  Lighting,
  AlphaBlendEnable,  // 0 or 1
  SrcBlend,          // Blend
  DestBlend,         // Blend
  AlphaTestEnable,   // 0 or 1
  AlphaRef,          // 0..255
  AlphaFunc,         // Compare
};

enum Blend : uint32_t {
  BlendZero,
  BlendOne,
  BlendSrcColor,
  BlendInvSrcColor,
  BlendSrcAlpha,
  BlendInvSrcAlpha,
  BlendDestAlpha,
  BlendInvDestAlpha,
  BlendDestColor,
  BlendInvDestColor,
  BlendSrcAlphaSat,
};

enum Cull : uint32_t { CullNone, CullClockwise, CullCounterClockwise };

enum Compare : uint32_t {
  CompareNever,
  CompareLess,
  CompareEqual,
  CompareLessEqual,
  CompareGreater,
  CompareNotEqual,
  CompareGreaterEqual,
  CompareAlways,
};

enum class TextureStageState { ColorOp, ColorArg1, ColorArg2, AlphaOp, AlphaArg1, AlphaArg2 };

// DISABLE on the colour op turns the whole stage off: colour and alpha are the diffuse.
enum TextureOp : uint32_t { TopDisable, TopSelectArg1, TopSelectArg2, TopModulate };

// At stage 0 CURRENT is the diffuse colour.
enum TextureArg : uint32_t { ArgDiffuse, ArgCurrent, ArgTexture };

enum class SamplerState { AddressU, AddressV, BorderColor, MagFilter, MinFilter, MipFilter };

// NONE samples as POINT; anisotropic filtering is not offered.
enum TextureFilter : uint32_t { FilterNone, FilterPoint, FilterLinear };

enum TextureAddress : uint32_t { AddressWrap, AddressMirror, AddressClamp, AddressBorder };

struct SurfaceDesc {
  Format format = Format::Unknown;
  uint32_t usage = UsageNone;
  Pool pool = Pool::Managed;
  uint32_t width = 0;
  uint32_t height = 0;
};

struct LockedRect {
  int32_t pitch = 0;  // bytes from one row to the next
  void* bits = nullptr;
};

// Inclusive-exclusive texel rectangle, as D3D's RECT.
struct Rect {
  int32_t left, top, right, bottom;
};

struct PresentParameters {
  uint32_t backBufferWidth = 0;   // 0: the window's client width (640 when unknown)
  uint32_t backBufferHeight = 0;  // 0: the window's client height (480 when unknown)
  bool windowed = true;           // the window itself decides; kept for Reset
  bool vsync = false;             // present on the display's refresh (swap interval 1)
};

struct DisplayMode {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t refreshRate = 0;  // Hz, 0 when unknown
  Format format = Format::X8R8G8B8;
};

// Counters of one frame (from one Present to the next).
struct FrameStats {
  uint32_t glDrawCalls = 0;  // GL draw calls actually made
  uint32_t draws = 0;        // DrawPrimitive/DrawIndexedPrimitive calls accepted
  uint32_t triangles = 0;    // of the draws accepted
  // Batches ended by a draw with another texture, and those of them whose
  // look differed in the texture alone (one texture for both would have kept them one).
  uint32_t textureBreaks = 0;
  uint32_t textureOnlyBreaks = 0;
};

// Pixels read back, top row first, 4 bytes a pixel in B, G, R, A order.
struct Image {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> bgra;
};

class Surface {
 public:
  virtual uint32_t AddRef() = 0;
  // Gives back one reference; the object ends with the last. Returns the references left.
  virtual uint32_t Release() = 0;
  virtual SurfaceDesc GetDesc() const = 0;

 protected:
  ~Surface() = default;
};

class Texture {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // Level 0 only (the only level there is).
  virtual Result GetLevelDesc(uint32_t level, SurfaceDesc* out) const = 0;
  // The render-target surface of level 0, for SetRenderTarget; shares the texture's count.
  virtual Result GetSurfaceLevel(uint32_t level, Surface** out) = 0;
  // Writable texels of level 0 (whole or `rect`) in the texture's format, rows `pitch` apart.
  // InvalidCall for render targets, a second lock, or a bad rectangle.
  virtual Result LockRect(uint32_t level, LockedRect* out, const Rect* rect, uint32_t flags) = 0;
  // Ends the lock; the texels reach GL now on the device's thread, else at its next call.
  virtual Result UnlockRect(uint32_t level) = 0;
  // True once the current contents have reached GL.
  virtual bool IsUploaded() const = 0;

 protected:
  ~Texture() = default;
};

class VertexBuffer {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // `data` gets the bytes from `offset`; size 0 locks to the end. InvalidCall when out of range.
  virtual Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
  virtual Result Unlock() = 0;
  virtual uint32_t Length() const = 0;

 protected:
  ~VertexBuffer() = default;
};

class IndexBuffer {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
  virtual Result Unlock() = 0;
  virtual uint32_t Length() const = 0;

 protected:
  ~IndexBuffer() = default;
};

// Device calls other than the Create* ones belong to the thread that made the device;
// from any other thread they answer InvalidCall (or do nothing).
class Device {
 public:
  virtual uint32_t AddRef() = 0;
  // The last release ends GL (context and all its objects); objects still held
  // stay valid as plain memory until released.
  virtual uint32_t Release() = 0;

  // Ok; after a (simulated) loss DeviceLost, then DeviceNotReset once Reset may be called.
  virtual Result TestCooperativeLevel() = 0;
  // Back to default states with the back buffer as target; InvalidCall while DEFAULT-pool
  // objects or back-buffer references are held by the caller.
  virtual Result Reset(const PresentParameters& params) = 0;
  virtual Result BeginScene() = 0;
  virtual Result EndScene() = 0;
  // Shows the back buffer on the window; DeviceLost while lost. Draws need no scene.
  virtual Result Present() = 0;
  // Fills the whole current target with `argb`, ignoring blend and alpha test.
  virtual Result Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) = 0;

  // `fvf` is informational; the vertex format comes from SetFVF.
  virtual Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                    VertexBuffer** out) = 0;
  // 16-bit indices only.
  virtual Result CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                                   IndexBuffer** out) = 0;
  // One level whatever `levels` says. Render targets: A8R8G8B8 or X8R8G8B8 in the DEFAULT pool.
  // Safe on any thread; the contents start zeroed.
  virtual Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                               Pool pool, Texture** out) = 0;
  // A MANAGED A8R8G8B8 texture from decoded B, G, R, A pixels `pitch` bytes a row. Any thread.
  virtual Result CreateTextureFromPixels(uint32_t width, uint32_t height, const uint8_t* bgra, uint32_t pitch,
                                         Texture** out) = 0;

  // Index 0 only. The back buffer is the target after creation and Reset.
  virtual Result GetRenderTarget(uint32_t index, Surface** out) = 0;
  virtual Result SetRenderTarget(uint32_t index, Surface* surface) = 0;

  // InvalidCall (state kept) for a value outside the state's set.
  virtual Result SetRenderState(RenderState state, uint32_t value) = 0;
  virtual uint32_t GetRenderState(RenderState state) const = 0;
  // Stage 0 only.
  virtual Result SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) = 0;
  virtual uint32_t GetTextureStageState(uint32_t stage, TextureStageState state) const = 0;
  // Sampler 0 only.
  virtual Result SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value) = 0;
  virtual uint32_t GetSamplerState(uint32_t sampler, SamplerState state) const = 0;
  // Stage 0 only; null draws untextured.
  virtual Result SetTexture(uint32_t stage, Texture* texture) = 0;
  // Draws need kScreenVertexFvf.
  virtual Result SetFVF(uint32_t fvf) = 0;
  // Stream 0 only; draws need stride 28.
  virtual Result SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offsetBytes, uint32_t stride) = 0;
  virtual Result SetIndices(IndexBuffer* buffer) = 0;
  // Reads the vertices from stream 0 now. InvalidCall (nothing drawn) when they lie outside it.
  virtual Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) = 0;
  // Vertex of index i: baseVertexIndex + i, which must lie in minVertexIndex .. + numVertices
  // and in the stream; InvalidCall (nothing drawn) otherwise.
  virtual Result DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertexIndex, uint32_t minVertexIndex,
                                      uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) = 0;

  // Loses the device at once: draws and clears do nothing, Present answers DeviceLost, and
  // TestCooperativeLevel answers DeviceLost `lostPolls` times, then DeviceNotReset until a
  // Reset succeeds.
  virtual void SimulateDeviceLoss(int lostPolls) = 0;
  // Reads `surface` (null: the current target) after flushing. The back buffer reads with
  // alpha 255, as D3D's X8R8G8B8 would.
  virtual Result ReadSurfacePixels(Surface* surface, Image& out) = 0;
  // Uploads what other threads queued (device thread only; other device calls do it too).
  virtual void ProcessPendingUploads() = 0;
  // Flushes and waits until GL has finished drawing.
  virtual void Finish() = 0;
  // Counters since the last Present, and those of the frame it ended.
  virtual FrameStats CurrentFrameStats() const = 0;
  virtual FrameStats LastFrameStats() const = 0;

 protected:
  ~Device() = default;
};

// The desktop's current mode (display 0).
Result GetDisplayMode(DisplayMode& out);

// Makes the device on the game window (CreateGameWindow first) with a GL 3.3 core context,
// current on the calling thread, which becomes the device's thread. NotAvailable when no
// such context can be had. One device at a time.
Result CreateDevice(const PresentParameters& params, Device** out);

// Why the last CreateDevice failed (empty after a success).
const char* LastDeviceError();

// The GL renderer of the last device made ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty before one.
const char* RendererName();

// Test hook: called at every Present with the window's picture as presented
// (the drawable's real size, top row first), read back before the swap; null
// removes it.
using PresentHook = void (*)(const Image& presented);
void SetPresentHook(PresentHook hook);

// Test hook: a device made while it is set reports each GL call it makes to
// `hook`, by the entry point's name without its "gl" ("BindTexture"), before
// making it; null removes it (such a device then stays silent).
using GlCallHook = void (*)(const char* entryPoint);
void SetGlCallHook(GlCallHook hook);

// Bytes a texel of `format` (0 for Unknown and Index16).
uint32_t BytesPerTexel(Format format);

}  // namespace platform::gfx
