// Inside the drawing device: the objects behind the gfx interfaces, shared by
// the gfx_*.cpp sources only.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_gl.h"

struct SDL_Window;

namespace platform::gfx::internal {

class DeviceImpl;
class TextureImpl;

// How a texel format reaches GL.
struct FormatInfo {
  Format format;
  uint32_t bytesPerTexel;
  GLint internalFormat;
  GLenum glFormat;
  GLenum glType;
  GLint swizzle[4];  // r, g, b, a sources when sampled
};

// Null for formats a texture cannot have.
const FormatInfo* FindFormat(Format format);

// The one shader that stands in for the fixed-function states, built for one set of
// them: the texture-stage ops and the alpha test are compiled in, so each variant does
// only its own work per pixel.
struct StateProgram {
  GLuint program = 0;
  GLint targetSize = -1;
  GLint alphaRef = -1;
  // The uniforms' values as last set, so an unchanged one is not set again.
  float targetWidth = -1.0f, targetHeight = -1.0f, alphaRefValue = -1.0f;
};

// What a variant is built for: texture bound, colour op/args, alpha op/args, alpha function.
uint32_t StateProgramKey(bool textured, const uint32_t stage[6], uint32_t alphaFunc);
// The variant that writes premultiplied colour (rgb times alpha) and an alpha
// scaled by each vertex's keep value: drawn with ONE/INVSRCALPHA it blends
// like SRCALPHA/INVSRCALPHA where keep is 1 and like SRCALPHA/ONE where it is
// 0, so both share one GL draw (on a target whose alpha is never kept).
constexpr uint32_t kPremultipliedProgram = 1u << 16;

// One vertex of a batch: the game's vertex and the keep value of the premultiplied variant.
struct BatchVertex {
  ScreenVertex vertex;
  float keep;
};
static_assert(sizeof(BatchVertex) == 32);

// Everything that decides how a draw looks, reduced to what matters (no
// sampler states without a texture, no reference without an alpha test);
// consecutive draws of an equal look share one GL draw.
struct DrawLook {
  TextureImpl* texture = nullptr;  // null draws untextured
  uint32_t program = 0;            // StateProgramKey, without kPremultipliedProgram
  uint32_t alphaRef = 0;
  uint32_t cull = 0;
  uint32_t blend = 0;              // 0 off, else 1 + source factor * 16 + destination factor
  uint32_t sampler[5] = {};        // address U and V, border colour, magnification and minification filters
  bool operator==(const DrawLook&) const = default;
};
// DrawLook::blend of SRCALPHA with INVSRCALPHA or ONE on the back buffer: one look, the
// vertices' keep values tell the two apart.
constexpr uint32_t kMergedBlend = 0xFFFFu;

// The GL state last set, so a flush makes only the calls that change it.
// kUnknown marks a value that other GL calls may have changed.
struct GlStateCache {
  static constexpr uint32_t kUnknown = 0xFFFFFFFFu;
  uint32_t program = kUnknown;
  uint32_t texture = kUnknown;
  uint32_t framebuffer = kUnknown;
  uint32_t viewportWidth = kUnknown, viewportHeight = kUnknown;
  uint32_t alphaMask = kUnknown;
  uint32_t blend = kUnknown;      // 0 off, else bit 31 with the GL factors as src << 16 | dest
  uint32_t cull = kUnknown;
  uint32_t sampler[5] = {kUnknown, kUnknown, kUnknown, kUnknown, kUnknown};
};

// Compiles and links the variant for `key`; program 0 (with `error` set) on failure.
StateProgram BuildStateProgram(const GlApi& gl, uint32_t key, const char** error);

// Makes a device on `window`, which needs an OpenGL surface (for the settings dialog's
// own window; the game uses CreateDevice).
Result CreateDeviceOnWindow(SDL_Window* window, const PresentParameters& params, Device** out);

// What every object of a device shares: the reference counts and the pool.
// `refs` counts every reference, `deviceRefs` those the device holds itself
// (bindings, the upload queue), so the caller holds refs - deviceRefs.
class ResourceBase {
 public:
  ResourceBase(DeviceImpl& device, Pool pool);
  virtual ~ResourceBase();
  ResourceBase(const ResourceBase&) = delete;
  ResourceBase& operator=(const ResourceBase&) = delete;

  uint32_t Acquire();
  uint32_t Drop();
  void AcquireForDevice();
  void DropForDevice();
  bool HeldByCaller() const;

  DeviceImpl& device;
  const Pool pool;

 private:
  std::atomic<uint32_t> refs_{1};
  std::atomic<uint32_t> deviceRefs_{0};
};

// Vertex and index buffers: plain memory, read when a draw is made.
class BufferImpl : public ResourceBase {
 public:
  BufferImpl(DeviceImpl& device, Pool pool, uint32_t length);
  Result LockBytes(uint32_t offset, uint32_t size, void** data);
  std::vector<uint8_t> bytes;
};

class VertexBufferImpl final : public VertexBuffer, public BufferImpl {
 public:
  using BufferImpl::BufferImpl;
  uint32_t AddRef() override { return Acquire(); }
  uint32_t Release() override { return Drop(); }
  Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override;
  Result Unlock() override { return Result::Ok; }
  uint32_t Length() const override { return static_cast<uint32_t>(bytes.size()); }
};

class IndexBufferImpl final : public IndexBuffer, public BufferImpl {
 public:
  using BufferImpl::BufferImpl;
  uint32_t AddRef() override { return Acquire(); }
  uint32_t Release() override { return Drop(); }
  Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override;
  Result Unlock() override { return Result::Ok; }
  uint32_t Length() const override { return static_cast<uint32_t>(bytes.size()); }
};

class TextureImpl;

// The level-0 surface of a texture; its references are the texture's.
class SurfaceImpl final : public Surface {
 public:
  explicit SurfaceImpl(TextureImpl& owner) : owner(owner) {}
  uint32_t AddRef() override;
  uint32_t Release() override;
  SurfaceDesc GetDesc() const override;
  TextureImpl& owner;
};

class TextureImpl final : public Texture, public ResourceBase {
 public:
  TextureImpl(DeviceImpl& device, const FormatInfo& info, uint32_t width, uint32_t height, uint32_t usage,
              Pool pool);
  ~TextureImpl() override;

  uint32_t AddRef() override { return Acquire(); }
  uint32_t Release() override { return Drop(); }
  Result GetLevelDesc(uint32_t level, SurfaceDesc* out) const override;
  Result GetSurfaceLevel(uint32_t level, Surface** out) override;
  Result LockRect(uint32_t level, LockedRect* out, const Rect* rect, uint32_t flags) override;
  Result UnlockRect(uint32_t level) override;
  bool IsUploaded() const override;

  bool IsRenderTarget() const { return (usage & UsageRenderTarget) != 0; }
  uint32_t Pitch() const { return width * info.bytesPerTexel; }

  const FormatInfo& info;
  const uint32_t width;
  const uint32_t height;
  const uint32_t usage;
  SurfaceImpl surface{*this};

  // CPU copy of the texels (not for render targets). Pictures made from decoded pixels
  // drop it once uploaded (`dropShadowAfterUpload`) and read it back from GL if locked.
  std::vector<uint8_t> shadow;
  bool dropShadowAfterUpload = false;
  // Held from LockRect to UnlockRect, and by the device thread while it uploads.
  std::mutex dataMutex;
  std::atomic<bool> locked{false};
  std::atomic<bool> dirty{true};
  std::atomic<bool> uploaded{false};

  // Device thread only.
  GLuint glTexture = 0;
  GLuint glFramebuffer = 0;
};

class DeviceImpl final : public Device {
 public:
  DeviceImpl(SDL_Window* window, void* context, const GlApi& gl, const PresentParameters& params);
  ~DeviceImpl();
  bool InitGl(const char** error);

  uint32_t AddRef() override;
  uint32_t Release() override;
  Result TestCooperativeLevel() override;
  Result Reset(const PresentParameters& params) override;
  Result BeginScene() override;
  Result EndScene() override;
  Result Present() override;
  Result Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override;
  Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool, VertexBuffer** out) override;
  Result CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool, IndexBuffer** out) override;
  Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format, Pool pool,
                       Texture** out) override;
  Result CreateTextureFromPixels(uint32_t width, uint32_t height, const uint8_t* bgra, uint32_t pitch,
                                 Texture** out) override;
  Result GetRenderTarget(uint32_t index, Surface** out) override;
  Result SetRenderTarget(uint32_t index, Surface* surface) override;
  Result SetRenderState(RenderState state, uint32_t value) override;
  uint32_t GetRenderState(RenderState state) const override;
  Result SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) override;
  uint32_t GetTextureStageState(uint32_t stage, TextureStageState state) const override;
  Result SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value) override;
  uint32_t GetSamplerState(uint32_t sampler, SamplerState state) const override;
  Result SetTexture(uint32_t stage, Texture* texture) override;
  Result SetFVF(uint32_t fvf) override;
  Result SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offsetBytes, uint32_t stride) override;
  Result SetIndices(IndexBuffer* buffer) override;
  Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override;
  Result DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertexIndex, uint32_t minVertexIndex,
                              uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) override;
  void SimulateDeviceLoss(int lostPolls) override;
  Result ReadSurfacePixels(Surface* surface, Image& out) override;
  void ProcessPendingUploads() override;
  void Finish() override;
  FrameStats CurrentFrameStats() const override { return frame_; }
  FrameStats LastFrameStats() const override { return lastFrame_; }

  // Shared with the resources.
  bool OnDeviceThread() const { return std::this_thread::get_id() == thread_; }
  bool GlAlive() const { return glAlive_; }
  void ObjectMade(ResourceBase& object);
  void ObjectEnded(ResourceBase& object);
  // A texture's texels changed: uploaded now on the device thread, else queued.
  void TexelsChanged(TextureImpl& texture);
  // GL names of an ended texture: deleted now on the device thread, else queued.
  void DiscardGlNames(GLuint texture, GLuint framebuffer);
  // Fills `texture.shadow` from GL (device thread only).
  bool ReadBackShadow(TextureImpl& texture);

 private:
  // Render, stage and sampler states, as the shader and GL see them.
  struct States {
    uint32_t render[10];
    uint32_t stage[6];
    uint32_t sampler[6];
  };
  static States DefaultStates();

  void Service();
  void ProcessQueues();
  bool EnsureGl(TextureImpl& texture);
  void Upload(TextureImpl& texture);
  // The look of a draw made now, and the keep value of its vertices.
  DrawLook CurrentLook(float& keep) const;
  void Flush();
  // Ends the batch without drawing it.
  void DiscardBatch();
  // Sets GL up for the batch; false when no shader variant can draw it.
  bool ApplyStates(const DrawLook& look, bool premultiplied);
  // Puts the batch into the GL buffers (growing or renewing them as needed);
  // the first vertex and index it landed at.
  void StreamBatch(GLint& firstVertex, size_t& firstIndex);
  void BindTarget(TextureImpl& target);
  void BindGlTexture(GLuint texture);
  void BindGlFramebuffer(GLuint framebuffer, uint32_t width, uint32_t height);
  void SetAlphaMask(bool writeAlpha);
  // Drops deleted names from the GL state cache.
  void ForgetGlNames(const GLuint* textures, size_t textureCount, const GLuint* framebuffers, size_t framebufferCount);
  bool MakeBackBuffer(uint32_t width, uint32_t height);
  void RollFrame();
  void ShutdownGl();
  void DropLife();
  bool AppendDraw(PrimitiveType type, uint32_t primitiveCount, const uint8_t* vertices, uint32_t vertexCount,
                  const uint16_t* indices, uint32_t minIndex);

  GlApi gl_;
  SDL_Window* window_;
  void* context_;
  std::thread::id thread_;
  PresentParameters params_;
  GLint maxTextureSize_ = 2048;
  bool glAlive_ = false;

  std::atomic<uint32_t> publicRefs_{1};
  std::atomic<uint32_t> life_{1};  // the public references count as one, each object as one

  // Variants built so far, by StateProgramKey; a failed build is kept as program 0.
  StateProgram& ProgramFor(uint32_t key);
  std::unordered_map<uint32_t, StateProgram> programs_;
  GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, sampler_ = 0;
  GlStateCache glState_;

  States states_;
  TextureImpl* texture_ = nullptr;
  VertexBufferImpl* stream_ = nullptr;
  uint32_t streamOffset_ = 0;
  uint32_t streamStride_ = 0;
  IndexBufferImpl* indices_ = nullptr;
  uint32_t fvf_ = 0;
  TextureImpl* backBuffer_ = nullptr;
  TextureImpl* target_ = nullptr;
  bool inScene_ = false;

  bool lost_ = false;
  int lostPolls_ = 0;

  // The batch: its vertices and indices (from its first vertex), its look (holding a
  // device reference to its texture) and which of the merged blends it holds.
  std::vector<BatchVertex> batchVertices_;
  std::vector<GLuint> batchIndices_;
  DrawLook batchLook_;
  bool batchKeeps_ = false;   // a vertex with keep 1 (INVSRCALPHA) is in it
  bool batchAdds_ = false;    // a vertex with keep 0 (ONE) is in it
  // The GL buffers the batches stream into: sizes in vertices and indices, and
  // where the next batch goes; full, both are renewed (orphaned), so draws
  // still reading the old stores keep them.
  size_t streamVertexCapacity_ = 0, streamIndexCapacity_ = 0;
  size_t streamVertexHead_ = 0, streamIndexHead_ = 0;
  FrameStats frame_;
  FrameStats lastFrame_;

  // Guarded by mutex_: work queued by other threads, and the DEFAULT-pool objects.
  std::mutex mutex_;
  std::atomic<bool> pending_{false};
  std::vector<TextureImpl*> uploadQueue_;
  std::vector<GLuint> deadTextures_;
  std::vector<GLuint> deadFramebuffers_;
  std::unordered_set<ResourceBase*> defaultPool_;
};

}  // namespace platform::gfx::internal
