// The device's objects: reference counts, vertex and index buffers (plain
// memory, copied by each draw), textures with their CPU copy and lock, and
// the texel formats as GL takes them.
#include <cstring>

#include "platform/gfx_impl.h"

namespace platform::gfx {

namespace internal {
namespace {

// D3D's packed formats read as GL's reversed packed types: the lowest bits hold blue.
constexpr FormatInfo kFormats[] = {
    {Format::A8R8G8B8, 4, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}},
    {Format::X8R8G8B8, 4, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE}},
    {Format::A4R4G4B4, 2, GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}},
    {Format::A1R5G5B5, 2, GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}},
    {Format::X1R5G5B5, 2, GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE}},
    {Format::R5G6B5, 2, GL_RGBA8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE}},
    {Format::A8, 1, GL_R8, GL_RED, GL_UNSIGNED_BYTE, {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED}},
    {Format::L8, 1, GL_R8, GL_RED, GL_UNSIGNED_BYTE, {GL_RED, GL_RED, GL_RED, GL_ONE}},
};

}  // namespace

// Searches the table in order and hands back a pointer into it, which stays valid for the whole
// run. A format without a row gives null, which BytesPerTexel turns into 0.
const FormatInfo* FindFormat(Format format) {
  for (const FormatInfo& info : kFormats) {
    if (info.format == format) return &info;
  }
  return nullptr;
}

ResourceBase::ResourceBase(DeviceImpl& owner, Pool resourcePool) : device(owner), pool(resourcePool) {
  device.ObjectMade(*this);
}

ResourceBase::~ResourceBase() { device.ObjectEnded(*this); }

uint32_t ResourceBase::Acquire() { return refs_.fetch_add(1) + 1; }

// The count comes from fetch_sub's own result, not from a second read, so a single caller sees 0
// and deletes. The object is gone after that, and the returned number is a local copy.
uint32_t ResourceBase::Drop() {
  const uint32_t left = refs_.fetch_sub(1) - 1;
  if (left == 0) delete this;
  return left;
}

void ResourceBase::AcquireForDevice() {
  deviceRefs_.fetch_add(1);
  refs_.fetch_add(1);
}

// deviceRefs_ goes down first because Drop may delete the object, and touching a member afterwards
// would reach freed memory.
void ResourceBase::DropForDevice() {
  deviceRefs_.fetch_sub(1);
  Drop();
}

// The device's references are counted in both numbers, so the difference is what callers hold:
// with refs_ at 3 and deviceRefs_ at 2, one caller reference remains.
bool ResourceBase::HeldByCaller() const { return refs_.load() > deviceRefs_.load(); }

BufferImpl::BufferImpl(DeviceImpl& owner, Pool resourcePool, uint32_t length)
    : ResourceBase(owner, resourcePool), bytes(length, 0) {}

Result BufferImpl::LockBytes(uint32_t offset, uint32_t size, void** data) {
  // An offset equal to the buffer's length passes, and with size 0 it locks an empty range. The
  // check also keeps the subtraction below from wrapping.
  if (data == nullptr || offset > bytes.size()) return Result::InvalidCall;
  // Size 0 means the rest of the buffer: 100 bytes locked from offset 40 give 60.
  if (size == 0) size = static_cast<uint32_t>(bytes.size()) - offset;
  // Added in 64 bits, since offset 16 plus size 0xFFFFFFF8 would wrap to 8 in 32 bits and pass.
  if (static_cast<uint64_t>(offset) + size > bytes.size()) return Result::InvalidCall;
  *data = bytes.data() + offset;
  return Result::Ok;
}

Result VertexBufferImpl::Lock(uint32_t offset, uint32_t size, void** data, uint32_t) {
  return LockBytes(offset, size, data);
}

Result IndexBufferImpl::Lock(uint32_t offset, uint32_t size, void** data, uint32_t) {
  return LockBytes(offset, size, data);
}

// The surface has no count of its own: a reference to it is one to the owning texture and keeps
// that alive.
uint32_t SurfaceImpl::AddRef() { return owner.Acquire(); }
uint32_t SurfaceImpl::Release() { return owner.Drop(); }

SurfaceDesc SurfaceImpl::GetDesc() const {
  SurfaceDesc desc;
  owner.GetLevelDesc(0, &desc);
  return desc;
}

TextureImpl::TextureImpl(DeviceImpl& owner, const FormatInfo& formatInfo, uint32_t w, uint32_t h,
                         uint32_t textureUsage, Pool resourcePool)
    : ResourceBase(owner, resourcePool), info(formatInfo), width(w), height(h), usage(textureUsage) {
  // Render targets get no CPU copy, which is why LockRect refuses them.
  if (!IsRenderTarget()) shadow.assign(static_cast<size_t>(Pitch()) * height, 0);
}

TextureImpl::~TextureImpl() {
  if (glTexture != 0 || glFramebuffer != 0) device.DiscardGlNames(glTexture, glFramebuffer);
}

Result TextureImpl::GetLevelDesc(uint32_t level, SurfaceDesc* out) const {
  if (level != 0 || out == nullptr) return Result::InvalidCall;
  out->format = info.format;
  out->usage = usage;
  out->pool = pool;
  out->width = width;
  out->height = height;
  return Result::Ok;
}

Result TextureImpl::GetSurfaceLevel(uint32_t level, Surface** out) {
  if (level != 0 || out == nullptr) return Result::InvalidCall;
  // This reference belongs to the caller, who gives it back through the surface's Release.
  Acquire();
  *out = &surface;
  return Result::Ok;
}

Result TextureImpl::LockRect(uint32_t level, LockedRect* out, const Rect* rect, uint32_t) {
  if (level != 0 || out == nullptr || IsRenderTarget()) return Result::InvalidCall;
  if (rect != nullptr && (rect->left < 0 || rect->top < 0 || rect->left >= rect->right ||
                          rect->top >= rect->bottom || static_cast<uint32_t>(rect->right) > width ||
                          static_cast<uint32_t>(rect->bottom) > height)) {
    return Result::InvalidCall;
  }
  // The flag is tried before the mutex, so a second lock of a locked texture fails at once instead
  // of waiting on the mutex, which stays held until UnlockRect.
  if (locked.exchange(true)) return Result::InvalidCall;
  dataMutex.lock();
  if (shadow.empty()) {
    // An uploaded picture keeps its texels only in GL; only the device thread can fetch them.
    if (!device.OnDeviceThread() || !device.ReadBackShadow(*this)) {
      dataMutex.unlock();
      locked.store(false);
      return Result::InvalidCall;
    }
  }
  const uint32_t x = rect != nullptr ? static_cast<uint32_t>(rect->left) : 0;
  const uint32_t y = rect != nullptr ? static_cast<uint32_t>(rect->top) : 0;
  out->pitch = static_cast<int32_t>(Pitch());
  // With a pitch of 64, 4 bytes per texel and a rectangle at left 2, top 3, the pointer starts 3 *
  // 64 + 2 * 4 = 200 bytes in. The pitch stays that of the full row, however narrow the rectangle.
  out->bits = shadow.data() + static_cast<size_t>(y) * Pitch() + static_cast<size_t>(x) * info.bytesPerTexel;
  return Result::Ok;
}

Result TextureImpl::UnlockRect(uint32_t level) {
  if (level != 0 || !locked.load()) return Result::InvalidCall;
  dirty.store(true);
  // Still holding the texels: the device thread uploads them inside this call.
  device.TexelsChanged(*this);
  dataMutex.unlock();
  locked.store(false);
  return Result::Ok;
}

// UnlockRect sets dirty, so a texture that was uploaded and then edited does not count as uploaded
// until that flag is cleared.
bool TextureImpl::IsUploaded() const { return uploaded.load() && !dirty.load(); }

}  // namespace internal

uint32_t BytesPerTexel(Format format) {
  const internal::FormatInfo* info = internal::FindFormat(format);
  return info != nullptr ? info->bytesPerTexel : 0;
}

}  // namespace platform::gfx
