// The device's life: GL context and objects, the back buffer, render targets,
// Clear and Present, simulated loss and Reset, read-back, object creation and
// the queue through which other threads' textures reach GL.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/desktop.h"
#include "platform/gfx_impl.h"
#include "platform/window_internal.h"

namespace platform::gfx {
namespace {
PresentHook g_presentHook = nullptr;

// The size of the surface GL really draws into. SDL reports what it asked
// for: a full-screen request that no window manager carried out (a bare X
// server) leaves SDL believing in the desktop's size while the window keeps
// its own, and a picture scaled for the belief would come out cropped. The
// window system's own answer wins when it can be had.
void RealDrawableSize(SDL_Window* window, int& width, int& height) {
  SDL_GL_GetDrawableSize(window, &width, &height);
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool glx = driver != nullptr && std::strcmp(driver, "x11") == 0 &&
                   !SDL_GetHintBoolean("SDL_VIDEO_X11_FORCE_EGL", SDL_FALSE);
  if (glx) {
    using GetDisplay = void* (*)();
    using GetDrawable = unsigned long (*)();
    using QueryDrawable = void (*)(void*, unsigned long, int, unsigned int*);
    constexpr int kGlxWidth = 0x801D, kGlxHeight = 0x801E;
    auto getDisplay = reinterpret_cast<GetDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto getDrawable = reinterpret_cast<GetDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto query = reinterpret_cast<QueryDrawable>(SDL_GL_GetProcAddress("glXQueryDrawable"));
    if (getDisplay == nullptr || getDrawable == nullptr || query == nullptr) return;
    void* display = getDisplay();
    const unsigned long drawable = getDrawable();
    if (display == nullptr || drawable == 0) return;
    unsigned int w = 0, h = 0;
    query(display, drawable, kGlxWidth, &w);
    query(display, drawable, kGlxHeight, &h);
    if (w > 0 && h > 0 && w <= 65535 && h <= 65535) width = static_cast<int>(w), height = static_cast<int>(h);
    return;
  }
  // Wayland, KMSDRM and the offscreen driver draw through EGL.
  using GetDisplay = void* (*)();
  using GetSurface = void* (*)(int);
  using QuerySurface = unsigned int (*)(void*, void*, int, int*);
  constexpr int kEglDraw = 0x3059, kEglWidth = 0x3057, kEglHeight = 0x3056;
  auto getDisplay = reinterpret_cast<GetDisplay>(SDL_GL_GetProcAddress("eglGetCurrentDisplay"));
  auto getSurface = reinterpret_cast<GetSurface>(SDL_GL_GetProcAddress("eglGetCurrentSurface"));
  auto query = reinterpret_cast<QuerySurface>(SDL_GL_GetProcAddress("eglQuerySurface"));
  if (getDisplay == nullptr || getSurface == nullptr || query == nullptr) return;
  void* display = getDisplay();
  void* surface = getSurface(kEglDraw);
  if (display == nullptr || surface == nullptr) return;
  int w = 0, h = 0;
  if (query(display, surface, kEglWidth, &w) == 0 || query(display, surface, kEglHeight, &h) == 0) return;
  if (w > 0 && h > 0 && w <= 65535 && h <= 65535) width = w, height = h;
}
}  // namespace

void SetPresentHook(PresentHook hook) { g_presentHook = hook; }

namespace internal {
namespace {

std::string g_lastError;
std::string g_rendererName;

// Larger buffers are a caller's mistake, not a need of the game.
constexpr uint32_t kMaxBufferBytes = 64u << 20;

// The stream buffers' first sizes: a dozen busy frames' worth of quads before
// they are renewed. A batch that does not fit doubles them.
constexpr size_t kFirstStreamVertices = 1u << 14;
constexpr size_t kFirstStreamIndices = kFirstStreamVertices * 3 / 2;

#if defined(__SANITIZE_ADDRESS__)
#define LUME_GFX_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUME_GFX_UNDER_ASAN 1
#endif
#endif

// The driver settings below are read from the environment as the GL driver
// loads, so they have to be in place before SDL loads it with the first
// window, hence at start-up; a variable already set is left as it is.
#if defined(LUME_GFX_UNDER_ASAN)
// AddressSanitizer unwinding slowly on malloc (the tests' setting) deadlocks in libgcc's
// unwinder as soon as llvmpipe's JIT registers code, so sanitizer builds draw with Mesa's
// softpipe, which compiles nothing, unless GALLIUM_DRIVER already names a driver.
const bool g_softpipeChosen = [] { return setenv("GALLIUM_DRIVER", "softpipe", 0) == 0; }();
#endif

// Mesa's llvmpipe rasterises on the drawing thread, without threads of its own.
// With them, the last rasteriser thread to finish a scene counts its part of
// the scene's fence and only then lets go of the fence's lock; the drawing
// thread, starting its next scene, reads the count without that lock, finds
// the fence done and frees it, and the late unlock writes into freed memory.
// It surfaced, rarely and on loaded machines, as heap corruption long after.
const bool g_rasteriserThreadsOff = [] { return setenv("LP_NUM_THREADS", "0", 0) == 0; }();

}  // namespace

DeviceImpl::DeviceImpl(SDL_Window* window, void* context, const GlApi& gl, const PresentParameters& params)
    : gl_(gl),
      window_(window),
      context_(context),
      thread_(std::this_thread::get_id()),
      params_(params),
      states_(DefaultStates()) {}

DeviceImpl::~DeviceImpl() = default;

bool DeviceImpl::InitGl(const char** error) {
  glAlive_ = true;
  gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  // The game's usual variant, built now so a shader GL refuses shows at creation.
  const uint32_t usual[6] = {TopModulate, ArgTexture, ArgDiffuse, TopModulate, ArgTexture, ArgCurrent};
  const uint32_t key = StateProgramKey(true, usual, CompareAlways);
  const StateProgram built = BuildStateProgram(gl_, key, error);
  if (built.program == 0) return false;
  programs_[key] = built;

  gl_.GenVertexArrays(1, &vertexArray_);
  gl_.GenBuffers(1, &vertexBuffer_);
  gl_.GenBuffers(1, &indexBuffer_);
  gl_.BindVertexArray(vertexArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  // The vertex array and both buffers stay bound for the device's life.
  streamVertexCapacity_ = kFirstStreamVertices;
  streamIndexCapacity_ = kFirstStreamIndices;
  streamVertexHead_ = streamIndexHead_ = 0;
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamVertexCapacity_ * sizeof(BatchVertex)), nullptr,
                 GL_STREAM_DRAW);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamIndexCapacity_ * sizeof(GLuint)), nullptr,
                 GL_STREAM_DRAW);
  constexpr GLsizei stride = sizeof(BatchVertex);
  gl_.VertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  // GL_BGRA as the size reads D3D's ARGB words (B, G, R, A in memory) straight into rgba.
  gl_.VertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(16));
  gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(20));
  gl_.VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(28));
  for (GLuint i = 0; i < 4; ++i) gl_.EnableVertexAttribArray(i);

  // Texture unit 0 and its sampler are the only ones used.
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.GenSamplers(1, &sampler_);
  gl_.BindSampler(0, sampler_);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_SCISSOR_TEST);
  SDL_GL_SetSwapInterval(params_.vsync ? 1 : 0);

  int width = 640, height = 480;
  SDL_GetWindowSize(window_, &width, &height);
  if (!MakeBackBuffer(params_.backBufferWidth != 0 ? params_.backBufferWidth : static_cast<uint32_t>(width),
                      params_.backBufferHeight != 0 ? params_.backBufferHeight : static_cast<uint32_t>(height))) {
    *error = "the back buffer cannot be made";
    return false;
  }
  if (gl_.GetError() != GL_NO_ERROR) {
    *error = "GL reported an error while setting up";
    return false;
  }
  return true;
}

bool DeviceImpl::MakeBackBuffer(uint32_t width, uint32_t height) {
  if (width == 0 || height == 0) width = 640, height = 480;
  if (width > static_cast<uint32_t>(maxTextureSize_) || height > static_cast<uint32_t>(maxTextureSize_)) {
    return false;
  }
  TextureImpl* buffer = nullptr;
  try {
    buffer = new TextureImpl(*this, *FindFormat(Format::X8R8G8B8), width, height, UsageRenderTarget, Pool::Default);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The device's own reference, not the caller's.
  buffer->AcquireForDevice();
  buffer->Drop();
  if (!EnsureGl(*buffer)) {
    buffer->DropForDevice();
    return false;
  }
  if (target_ != nullptr) target_->DropForDevice();
  if (backBuffer_ != nullptr) backBuffer_->DropForDevice();
  backBuffer_ = buffer;
  target_ = buffer;
  target_->AcquireForDevice();
  return true;
}

uint32_t DeviceImpl::AddRef() { return publicRefs_.fetch_add(1) + 1; }

uint32_t DeviceImpl::Release() {
  const uint32_t left = publicRefs_.fetch_sub(1) - 1;
  if (left == 0) {
    ShutdownGl();
    DropLife();
  }
  return left;
}

void DeviceImpl::ShutdownGl() {
  if (!OnDeviceThread()) {
    // GL belongs to the device's thread; the context is left to the process's end.
    glAlive_ = false;
    return;
  }
  DiscardBatch();
  if (texture_ != nullptr) texture_->DropForDevice();
  if (stream_ != nullptr) stream_->DropForDevice();
  if (indices_ != nullptr) indices_->DropForDevice();
  if (target_ != nullptr) target_->DropForDevice();
  if (backBuffer_ != nullptr) backBuffer_->DropForDevice();
  texture_ = nullptr;
  stream_ = nullptr;
  indices_ = nullptr;
  target_ = nullptr;
  backBuffer_ = nullptr;
  std::vector<TextureImpl*> queued;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    queued.swap(uploadQueue_);
  }
  for (TextureImpl* texture : queued) texture->DropForDevice();
  ProcessQueues();
  if (glAlive_) {
    for (const auto& [key, variant] : programs_) {
      if (variant.program != 0) gl_.DeleteProgram(variant.program);
    }
    if (vertexArray_ != 0) gl_.DeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_ != 0) gl_.DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0) gl_.DeleteBuffers(1, &indexBuffer_);
    if (sampler_ != 0) gl_.DeleteSamplers(1, &sampler_);
  }
  glAlive_ = false;
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
}

void DeviceImpl::DropLife() {
  if (life_.fetch_sub(1) == 1) delete this;
}

void DeviceImpl::ObjectMade(ResourceBase& object) {
  life_.fetch_add(1);
  if (object.pool == Pool::Default) {
    std::lock_guard<std::mutex> hold(mutex_);
    defaultPool_.insert(&object);
  }
}

void DeviceImpl::ObjectEnded(ResourceBase& object) {
  if (object.pool == Pool::Default) {
    std::lock_guard<std::mutex> hold(mutex_);
    defaultPool_.erase(&object);
  }
  DropLife();
}

void DeviceImpl::TexelsChanged(TextureImpl& texture) {
  if (OnDeviceThread()) {
    Upload(texture);
    return;
  }
  texture.AcquireForDevice();
  std::lock_guard<std::mutex> hold(mutex_);
  uploadQueue_.push_back(&texture);
  pending_.store(true);
}

void DeviceImpl::DiscardGlNames(GLuint texture, GLuint framebuffer) {
  if (OnDeviceThread()) {
    if (!glAlive_) return;
    ForgetGlNames(&texture, texture != 0 ? 1 : 0, &framebuffer, framebuffer != 0 ? 1 : 0);
    if (framebuffer != 0) gl_.DeleteFramebuffers(1, &framebuffer);
    if (texture != 0) gl_.DeleteTextures(1, &texture);
    return;
  }
  std::lock_guard<std::mutex> hold(mutex_);
  if (texture != 0) deadTextures_.push_back(texture);
  if (framebuffer != 0) deadFramebuffers_.push_back(framebuffer);
  pending_.store(true);
}

void DeviceImpl::Service() {
  if (pending_.load()) ProcessQueues();
}

void DeviceImpl::ProcessQueues() {
  std::vector<TextureImpl*> uploads;
  std::vector<GLuint> textures;
  std::vector<GLuint> framebuffers;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    uploads.swap(uploadQueue_);
    textures.swap(deadTextures_);
    framebuffers.swap(deadFramebuffers_);
    pending_.store(false);
  }
  if (glAlive_) {
    ForgetGlNames(textures.data(), textures.size(), framebuffers.data(), framebuffers.size());
    if (!framebuffers.empty()) gl_.DeleteFramebuffers(static_cast<GLsizei>(framebuffers.size()), framebuffers.data());
    if (!textures.empty()) gl_.DeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
  }
  std::vector<TextureImpl*> busy;
  for (TextureImpl* texture : uploads) {
    // A texture still locked by its filler waits for a later call.
    if (!texture->dataMutex.try_lock()) {
      busy.push_back(texture);
      continue;
    }
    if (texture->dirty.load()) Upload(*texture);
    texture->dataMutex.unlock();
    texture->DropForDevice();
  }
  if (!busy.empty()) {
    std::lock_guard<std::mutex> hold(mutex_);
    uploadQueue_.insert(uploadQueue_.end(), busy.begin(), busy.end());
    pending_.store(true);
  }
}

bool DeviceImpl::EnsureGl(TextureImpl& texture) {
  if (texture.glTexture != 0) return true;
  if (!OnDeviceThread() || !glAlive_) return false;
  const FormatInfo& info = texture.info;
  gl_.GenTextures(1, &texture.glTexture);
  BindGlTexture(texture.glTexture);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, info.swizzle[0]);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, info.swizzle[1]);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, info.swizzle[2]);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, info.swizzle[3]);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, info.internalFormat, static_cast<GLsizei>(texture.width),
                 static_cast<GLsizei>(texture.height), 0, info.glFormat, info.glType, nullptr);
  if (texture.IsRenderTarget()) {
    gl_.GenFramebuffers(1, &texture.glFramebuffer);
    BindGlFramebuffer(texture.glFramebuffer, texture.width, texture.height);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.glTexture, 0);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    // A new target starts transparent black (opaque black without alpha).
    SetAlphaMask(true);
    gl_.ClearColor(0.0f, 0.0f, 0.0f, texture.info.format == Format::X8R8G8B8 ? 1.0f : 0.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    texture.dirty.store(false);
    texture.uploaded.store(true);
  }
  return true;
}

void DeviceImpl::Upload(TextureImpl& texture) {
  if (!glAlive_) return;
  // Draws already made with this texture show its old texels, as they would in D3D.
  if (&texture == batchLook_.texture) Flush();
  if (!EnsureGl(texture)) return;
  if (!texture.IsRenderTarget() && !texture.shadow.empty()) {
    BindGlTexture(texture.glTexture);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(texture.width),
                      static_cast<GLsizei>(texture.height), texture.info.glFormat, texture.info.glType,
                      texture.shadow.data());
    if (texture.dropShadowAfterUpload) std::vector<uint8_t>().swap(texture.shadow);
  }
  texture.dirty.store(false);
  texture.uploaded.store(true);
}

bool DeviceImpl::ReadBackShadow(TextureImpl& texture) {
  if (!glAlive_ || texture.glTexture == 0) return false;
  texture.shadow.assign(static_cast<size_t>(texture.Pitch()) * texture.height, 0);
  BindGlTexture(texture.glTexture);
  gl_.GetTexImage(GL_TEXTURE_2D, 0, texture.info.glFormat, texture.info.glType, texture.shadow.data());
  return true;
}

void DeviceImpl::BindTarget(TextureImpl& target) {
  BindGlFramebuffer(target.glFramebuffer, target.width, target.height);
}

void DeviceImpl::ForgetGlNames(const GLuint* textures, size_t textureCount, const GLuint* framebuffers,
                               size_t framebufferCount) {
  // GL unbinds what it deletes, and may hand the names out again.
  for (size_t i = 0; i < textureCount; ++i) {
    if (glState_.texture == textures[i]) glState_.texture = GlStateCache::kUnknown;
  }
  for (size_t i = 0; i < framebufferCount; ++i) {
    if (glState_.framebuffer == framebuffers[i]) glState_.framebuffer = GlStateCache::kUnknown;
  }
}

void DeviceImpl::RollFrame() {
  lastFrame_ = frame_;
  frame_ = FrameStats{};
}

Result DeviceImpl::TestCooperativeLevel() {
  if (!OnDeviceThread()) return Result::InvalidCall;
  Service();
  if (!lost_) return Result::Ok;
  if (lostPolls_ > 0) {
    --lostPolls_;
    return Result::DeviceLost;
  }
  return Result::DeviceNotReset;
}

void DeviceImpl::SimulateDeviceLoss(int lostPolls) {
  if (!OnDeviceThread()) return;
  DiscardBatch();
  lost_ = true;
  lostPolls_ = std::max(lostPolls, 0);
}

Result DeviceImpl::Reset(const PresentParameters& params) {
  if (!OnDeviceThread() || !glAlive_) return Result::InvalidCall;
  Service();
  DiscardBatch();
  bool held = false;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    for (ResourceBase* object : defaultPool_) held = held || object->HeldByCaller();
  }
  if (held) {
    // As D3D9: the device stays lost until everything of the DEFAULT pool is given back.
    lost_ = true;
    lostPolls_ = 0;
    return Result::InvalidCall;
  }
  if (texture_ != nullptr) texture_->DropForDevice();
  if (stream_ != nullptr) stream_->DropForDevice();
  if (indices_ != nullptr) indices_->DropForDevice();
  texture_ = nullptr;
  stream_ = nullptr;
  indices_ = nullptr;
  streamOffset_ = streamStride_ = 0;
  fvf_ = 0;
  states_ = DefaultStates();
  inScene_ = false;
  int width = 640, height = 480;
  SDL_GetWindowSize(window_, &width, &height);
  const uint32_t newWidth = params.backBufferWidth != 0 ? params.backBufferWidth : static_cast<uint32_t>(width);
  const uint32_t newHeight = params.backBufferHeight != 0 ? params.backBufferHeight : static_cast<uint32_t>(height);
  if (newWidth != backBuffer_->width || newHeight != backBuffer_->height) {
    if (!MakeBackBuffer(newWidth, newHeight)) return Result::Failed;
  } else if (target_ != backBuffer_) {
    target_->DropForDevice();
    target_ = backBuffer_;
    target_->AcquireForDevice();
  }
  params_ = params;
  SDL_GL_SetSwapInterval(params_.vsync ? 1 : 0);
  lost_ = false;
  lostPolls_ = 0;
  return Result::Ok;
}

Result DeviceImpl::BeginScene() {
  if (!OnDeviceThread() || inScene_) return Result::InvalidCall;
  Service();
  inScene_ = true;
  return Result::Ok;
}

Result DeviceImpl::EndScene() {
  if (!OnDeviceThread() || !inScene_) return Result::InvalidCall;
  Service();
  Flush();
  inScene_ = false;
  return Result::Ok;
}

Result DeviceImpl::Present() {
  if (!OnDeviceThread() || !glAlive_) return Result::InvalidCall;
  Service();
  Flush();
  if (lost_) {
    RollFrame();
    return Result::DeviceLost;
  }
  int drawableWidth = 0, drawableHeight = 0;
  RealDrawableSize(window_, drawableWidth, drawableHeight);
  // A window destroyed from outside (its loss is told by the failure of the
  // size query just made, at the latest) has no surface left, and the GL
  // driver would size the window's buffer from a drawable that is gone. The
  // frame stays in the back buffer; the quit or close the loss asked for follows.
  if (platform::internal::WindowLost(window_)) {
    RollFrame();
    return Result::Ok;
  }
  const int width = static_cast<int>(backBuffer_->width);
  const int height = static_cast<int>(backBuffer_->height);
  // Letterbox: the largest picture of the back buffer's shape that fits, centred.
  int outWidth = drawableWidth;
  int outHeight = static_cast<int>(static_cast<int64_t>(drawableWidth) * height / width);
  if (outHeight > drawableHeight) {
    outHeight = drawableHeight;
    outWidth = static_cast<int>(static_cast<int64_t>(drawableHeight) * width / height);
  }
  const int x0 = (drawableWidth - outWidth) / 2;
  const int y0 = (drawableHeight - outHeight) / 2;
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl_.Viewport(0, 0, drawableWidth, drawableHeight);
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl_.Clear(GL_COLOR_BUFFER_BIT);
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_->glFramebuffer);
  const bool exact = outWidth == width && outHeight == height;
  // Our top row is GL's row 0; the window's top is its last row, so the blit turns it over.
  gl_.BlitFramebuffer(0, 0, width, height, x0, y0 + outHeight, x0 + outWidth, y0, GL_COLOR_BUFFER_BIT,
                      exact ? GL_NEAREST : GL_LINEAR);
  if (g_presentHook != nullptr && drawableWidth > 0 && drawableHeight > 0) {
    Image presented;
    presented.width = static_cast<uint32_t>(drawableWidth);
    presented.height = static_cast<uint32_t>(drawableHeight);
    const size_t rowBytes = presented.width * 4u;
    std::vector<uint8_t> rows(rowBytes * presented.height);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl_.ReadBuffer(GL_BACK);
    gl_.ReadPixels(0, 0, drawableWidth, drawableHeight, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    // GL's row 0 is the window's bottom row.
    presented.bgra.resize(rows.size());
    for (uint32_t y = 0; y < presented.height; ++y) {
      std::memcpy(&presented.bgra[y * rowBytes], &rows[(presented.height - 1 - y) * rowBytes], rowBytes);
    }
    g_presentHook(presented);
  }
  SDL_GL_SwapWindow(window_);
  // The blit and its clear went past the state cache.
  glState_.framebuffer = glState_.viewportWidth = glState_.viewportHeight = GlStateCache::kUnknown;
  glState_.alphaMask = GlStateCache::kUnknown;
  BindTarget(*target_);
  RollFrame();
  return Result::Ok;
}

Result DeviceImpl::Clear(uint32_t flags, uint32_t argb, float, uint32_t) {
  if (!OnDeviceThread() || !glAlive_) return Result::InvalidCall;
  Service();
  Flush();
  if (lost_ || (flags & ClearTarget) == 0) return Result::Ok;
  if (!EnsureGl(*target_)) return Result::Failed;
  BindTarget(*target_);
  const bool opaque = target_->info.format == Format::X8R8G8B8;
  SetAlphaMask(true);
  gl_.ClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(argb & 0xFF) / 255.0f,
                 opaque ? 1.0f : static_cast<float>(argb >> 24) / 255.0f);
  gl_.Clear(GL_COLOR_BUFFER_BIT);
  return Result::Ok;
}

Result DeviceImpl::GetRenderTarget(uint32_t index, Surface** out) {
  if (!OnDeviceThread() || index != 0 || out == nullptr || target_ == nullptr) return Result::InvalidCall;
  target_->Acquire();
  *out = &target_->surface;
  return Result::Ok;
}

Result DeviceImpl::SetRenderTarget(uint32_t index, Surface* surface) {
  if (!OnDeviceThread() || index != 0 || surface == nullptr) return Result::InvalidCall;
  TextureImpl& texture = static_cast<SurfaceImpl*>(surface)->owner;
  if (&texture.device != this || !texture.IsRenderTarget()) return Result::InvalidCall;
  Service();
  if (&texture == target_) return Result::Ok;
  Flush();
  texture.AcquireForDevice();
  target_->DropForDevice();
  target_ = &texture;
  if (EnsureGl(texture)) BindTarget(texture);
  return Result::Ok;
}

Result DeviceImpl::ReadSurfacePixels(Surface* surface, Image& out) {
  if (!OnDeviceThread() || !glAlive_) return Result::InvalidCall;
  TextureImpl* texture = surface != nullptr ? &static_cast<SurfaceImpl*>(surface)->owner : target_;
  if (&texture->device != this || !texture->IsRenderTarget()) return Result::InvalidCall;
  Service();
  Flush();
  if (!EnsureGl(*texture)) return Result::Failed;
  out.width = texture->width;
  out.height = texture->height;
  out.bgra.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, texture->glFramebuffer);
  gl_.ReadBuffer(GL_COLOR_ATTACHMENT0);
  gl_.ReadPixels(0, 0, static_cast<GLsizei>(out.width), static_cast<GLsizei>(out.height), GL_BGRA,
                 GL_UNSIGNED_BYTE, out.bgra.data());
  glState_.framebuffer = GlStateCache::kUnknown;
  BindTarget(*target_);
  return Result::Ok;
}

void DeviceImpl::ProcessPendingUploads() {
  if (OnDeviceThread()) Service();
}

void DeviceImpl::Finish() {
  if (!OnDeviceThread() || !glAlive_) return;
  Service();
  Flush();
  gl_.Finish();
}

Result DeviceImpl::CreateVertexBuffer(uint32_t length, uint32_t, uint32_t, Pool pool, VertexBuffer** out) {
  if (out == nullptr) return Result::InvalidCall;
  *out = nullptr;
  if (length == 0 || length > kMaxBufferBytes) return Result::InvalidCall;
  try {
    *out = new VertexBufferImpl(*this, pool, length);
  } catch (const std::bad_alloc&) {
    return Result::OutOfMemory;
  }
  return Result::Ok;
}

Result DeviceImpl::CreateIndexBuffer(uint32_t length, uint32_t, Format format, Pool pool, IndexBuffer** out) {
  if (out == nullptr) return Result::InvalidCall;
  *out = nullptr;
  if (format != Format::Index16 || length == 0 || length > kMaxBufferBytes) return Result::InvalidCall;
  try {
    *out = new IndexBufferImpl(*this, pool, length);
  } catch (const std::bad_alloc&) {
    return Result::OutOfMemory;
  }
  return Result::Ok;
}

Result DeviceImpl::CreateTexture(uint32_t width, uint32_t height, uint32_t, uint32_t usage, Format format, Pool pool,
                                 Texture** out) {
  if (out == nullptr) return Result::InvalidCall;
  *out = nullptr;
  const FormatInfo* info = FindFormat(format);
  if (info == nullptr || width == 0 || height == 0 || width > static_cast<uint32_t>(maxTextureSize_) ||
      height > static_cast<uint32_t>(maxTextureSize_)) {
    return Result::InvalidCall;
  }
  if ((usage & UsageRenderTarget) != 0 &&
      (pool != Pool::Default || (format != Format::A8R8G8B8 && format != Format::X8R8G8B8))) {
    return Result::InvalidCall;
  }
  TextureImpl* texture = nullptr;
  try {
    texture = new TextureImpl(*this, *info, width, height, usage, pool);
  } catch (const std::bad_alloc&) {
    return Result::OutOfMemory;
  }
  // Nobody else knows the texture yet, so its texels need no lock here.
  TexelsChanged(*texture);
  *out = texture;
  return Result::Ok;
}

Result DeviceImpl::CreateTextureFromPixels(uint32_t width, uint32_t height, const uint8_t* bgra, uint32_t pitch,
                                           Texture** out) {
  if (out == nullptr) return Result::InvalidCall;
  *out = nullptr;
  if (bgra == nullptr || width == 0 || height == 0 || width > static_cast<uint32_t>(maxTextureSize_) ||
      height > static_cast<uint32_t>(maxTextureSize_) || pitch < width * 4) {
    return Result::InvalidCall;
  }
  TextureImpl* texture = nullptr;
  try {
    texture = new TextureImpl(*this, *FindFormat(Format::A8R8G8B8), width, height, UsageNone, Pool::Managed);
  } catch (const std::bad_alloc&) {
    return Result::OutOfMemory;
  }
  for (uint32_t y = 0; y < height; ++y) {
    std::memcpy(texture->shadow.data() + static_cast<size_t>(y) * texture->Pitch(),
                bgra + static_cast<size_t>(y) * pitch, texture->Pitch());
  }
  texture->dropShadowAfterUpload = true;
  TexelsChanged(*texture);
  *out = texture;
  return Result::Ok;
}

Result CreateDeviceOnWindow(SDL_Window* window, const PresentParameters& params, Device** out) {
  if (out == nullptr) return Result::InvalidCall;
  *out = nullptr;
  g_lastError.clear();
  if (window == nullptr) {
    g_lastError = "no window to draw on";
    return Result::InvalidCall;
  }
  // One extra hold on the GL driver for the process's life: SDL would unload it with the
  // last window, and a leak checker then reports everything the unloaded driver kept.
  static const bool driverHeld = SDL_GL_LoadLibrary(nullptr) == 0;
  (void)driverHeld;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    g_lastError = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return Result::NotAvailable;
  }
  GlApi gl;
  const char* missing = nullptr;
  if (SDL_GL_MakeCurrent(window, context) != 0 || !LoadGlApi(gl, &missing)) {
    g_lastError = missing != nullptr ? std::string("GL entry point missing: ") + missing
                                     : std::string("cannot make the context current: ") + SDL_GetError();
    SDL_GL_DeleteContext(context);
    return Result::NotAvailable;
  }
  const auto* renderer = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
  g_rendererName = renderer != nullptr ? renderer : "";
  DeviceImpl* device = new DeviceImpl(window, context, gl, params);
  const char* error = nullptr;
  if (!device->InitGl(&error)) {
    g_lastError = error != nullptr ? error : "GL set-up failed";
    device->Release();
    return Result::NotAvailable;
  }
  *out = device;
  return Result::Ok;
}

}  // namespace internal

Result CreateDevice(const PresentParameters& params, Device** out) {
  return internal::CreateDeviceOnWindow(platform::internal::GameSdlWindow(), params, out);
}

const char* LastDeviceError() { return internal::g_lastError.c_str(); }

const char* RendererName() { return internal::g_rendererName.c_str(); }

Result GetDisplayMode(DisplayMode& out) {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return Result::Failed;
  out.width = static_cast<uint32_t>(mode.w);
  out.height = static_cast<uint32_t>(mode.h);
  out.refreshRate = static_cast<uint32_t>(std::max(mode.refresh_rate, 0));
  out.format = Format::X8R8G8B8;
  return Result::Ok;
}

}  // namespace platform::gfx
