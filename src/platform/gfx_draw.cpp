// Draw calls and the batch: each draw copies its vertices out of the stream at
// once and adds them as an indexed triangle list; the batch goes to GL in one
// draw when a draw of another look comes (or at a target change, Clear,
// read-back, EndScene and Present). Batches stream into GL buffers that are
// written further on at each flush and renewed only when full.
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/gfx_impl.h"

namespace platform::gfx::internal {
namespace {

// A batch this large goes out early rather than grow without end.
constexpr size_t kBatchVertexLimit = 1u << 18;

// Callers reject a zero count first, since a strip or fan of none would still give 2. Four
// triangles need 12 vertices as a list but 6 as a strip or fan. The 64-bit result keeps a huge
// count from wrapping past the range checks.
uint64_t VerticesOf(PrimitiveType type, uint32_t primitiveCount) {
  return type == PrimitiveType::TriangleList ? 3ull * primitiveCount : primitiveCount + 2ull;
}

// Copies the two bytes out, so the address needs no alignment. It checks no bounds;
// DrawIndexedPrimitive has tested the whole range beforehand.
uint16_t IndexAt(const uint16_t* indices, uint64_t k) {
  uint16_t value;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(indices) + 2 * k, 2);
  return value;
}

}  // namespace

Result DeviceImpl::SetFVF(uint32_t fvf) {
  if (!OnDeviceThread()) return Result::InvalidCall;
  Service();
  fvf_ = fvf;
  return Result::Ok;
}

// Only stream 0 exists, and a null buffer unbinds it. Offset and stride are stored unchecked,
// because the draw calls test them against the buffer.
Result DeviceImpl::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offsetBytes, uint32_t stride) {
  if (!OnDeviceThread() || stream != 0) return Result::InvalidCall;
  VertexBufferImpl* next = static_cast<VertexBufferImpl*>(buffer);
  if (next != nullptr && &next->device != this) return Result::InvalidCall;
  Service();
  // Draws copy their vertices, so a new stream needs no flush.
  if (next != stream_) {
    // The device's own reference keeps a bound buffer alive after the caller releases it.
    if (next != nullptr) next->AcquireForDevice();
    if (stream_ != nullptr) stream_->DropForDevice();
    stream_ = next;
  }
  // Set even when the buffer is unchanged, so it can be rebound at another offset.
  streamOffset_ = offsetBytes;
  streamStride_ = stride;
  return Result::Ok;
}

// Swaps the device's references as SetStreamSource does. After a null buffer, DrawIndexedPrimitive
// returns InvalidCall.
Result DeviceImpl::SetIndices(IndexBuffer* buffer) {
  if (!OnDeviceThread()) return Result::InvalidCall;
  IndexBufferImpl* next = static_cast<IndexBufferImpl*>(buffer);
  if (next != nullptr && &next->device != this) return Result::InvalidCall;
  Service();
  if (next != indices_) {
    if (next != nullptr) next->AcquireForDevice();
    if (indices_ != nullptr) indices_->DropForDevice();
    indices_ = next;
  }
  return Result::Ok;
}

Result DeviceImpl::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
  if (!OnDeviceThread()) return Result::InvalidCall;
  Service();
  if (primitiveCount == 0 || fvf_ != kScreenVertexFvf || stream_ == nullptr ||
      streamStride_ != sizeof(ScreenVertex)) {
    return Result::InvalidCall;
  }
  const uint64_t count = VerticesOf(type, primitiveCount);
  const uint64_t begin = streamOffset_ + static_cast<uint64_t>(startVertex) * sizeof(ScreenVertex);
  // Tests the end of the range in 64 bits, since AppendDraw copies without further checks.
  if (begin + count * sizeof(ScreenVertex) > stream_->bytes.size()) return Result::InvalidCall;
  // Comes after the checks, so a bad call fails the same way on a lost device, while a good one
  // succeeds and draws nothing.
  if (lost_) return Result::Ok;
  return AppendDraw(type, primitiveCount, stream_->bytes.data() + begin, static_cast<uint32_t>(count), nullptr, 0)
             ? Result::Ok
             : Result::OutOfMemory;
}

// Copies just the numVertices vertices from baseVertexIndex + minVertexIndex on, and AppendDraw
// shifts the indices to match. With base 100, minimum 4 and 4 vertices, vertices 104 to 107 are
// copied, and index 6 means the third of them, vertex 106.
Result DeviceImpl::DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertexIndex, uint32_t minVertexIndex,
                                        uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) {
  if (!OnDeviceThread()) return Result::InvalidCall;
  Service();
  if (primitiveCount == 0 || numVertices == 0 || fvf_ != kScreenVertexFvf || stream_ == nullptr ||
      indices_ == nullptr || streamStride_ != sizeof(ScreenVertex)) {
    return Result::InvalidCall;
  }
  const uint64_t indexCount = VerticesOf(type, primitiveCount);
  if ((static_cast<uint64_t>(startIndex) + indexCount) * 2 > indices_->bytes.size()) return Result::InvalidCall;
  // The base may be negative as long as the sum is not, so the sum is signed and 64 bits wide.
  const int64_t first = static_cast<int64_t>(baseVertexIndex) + minVertexIndex;
  if (first < 0) return Result::InvalidCall;
  const uint64_t begin = streamOffset_ + static_cast<uint64_t>(first) * sizeof(ScreenVertex);
  if (begin + static_cast<uint64_t>(numVertices) * sizeof(ScreenVertex) > stream_->bytes.size()) {
    return Result::InvalidCall;
  }
  const uint16_t* indices = reinterpret_cast<const uint16_t*>(indices_->bytes.data() + 2ull * startIndex);
  for (uint64_t k = 0; k < indexCount; ++k) {
    const uint16_t index = IndexAt(indices, k);
    // An index outside the declared range would reach another draw's vertices in the batch.
    // Testing the lower bound first keeps the unsigned subtraction from wrapping.
    if (index < minVertexIndex || index - minVertexIndex >= numVertices) return Result::InvalidCall;
  }
  if (lost_) return Result::Ok;
  return AppendDraw(type, primitiveCount, stream_->bytes.data() + begin, numVertices, indices, minVertexIndex)
             ? Result::Ok
             : Result::OutOfMemory;
}

// Returns false only when memory runs out. All growth happens before the batch is changed, so a
// failed draw leaves no half-written vertices or indices behind.
bool DeviceImpl::AppendDraw(PrimitiveType type, uint32_t primitiveCount, const uint8_t* vertices,
                            uint32_t vertexCount, const uint16_t* indices, uint32_t minIndex) {
  float keep = 1.0f;
  const DrawLook look = CurrentLook(keep);
  if (!batchIndices_.empty() && !(look == batchLook_)) {
    if (look.texture != batchLook_.texture) {
      ++frame_.textureBreaks;
      // Gives a copy of the new look the batch's texture; if the two are then equal, the texture
      // alone broke the batch.
      DrawLook same = look;
      same.texture = batchLook_.texture;
      if (same == batchLook_) ++frame_.textureOnlyBreaks;
    }
    Flush();
  }
  // Read after the possible Flush, so a new batch starts at 0.
  const size_t base = batchVertices_.size();
  const size_t indexCount = batchIndices_.size() + 3ull * primitiveCount;
  try {
    // Grown by doubling and kept from frame to frame, so a frame like the last allocates nothing.
    if (batchVertices_.capacity() < base + vertexCount) {
      // With room for 1000, a need of 1200 grows to 2000, and a need of 2500 to 2500.
      batchVertices_.reserve(std::max(2 * batchVertices_.capacity(), base + vertexCount));
    }
    if (batchIndices_.capacity() < indexCount) {
      batchIndices_.reserve(std::max(2 * batchIndices_.capacity(), indexCount));
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (base == 0) {
    // Held until DiscardBatch, so the texture outlives a later SetTexture or release by the
    // caller.
    if (look.texture != nullptr) look.texture->AcquireForDevice();
    batchLook_ = look;
    batchKeeps_ = batchAdds_ = false;
  }
  (keep != 0.0f ? batchKeeps_ : batchAdds_) = true;
  batchVertices_.resize(base + vertexCount);
  for (uint32_t i = 0; i < vertexCount; ++i) {
    std::memcpy(&batchVertices_[base + i].vertex, vertices + static_cast<size_t>(i) * sizeof(ScreenVertex),
                sizeof(ScreenVertex));
    batchVertices_[base + i].keep = keep;
  }
  const auto at = [&](uint64_t k) {
    // Turns the draw's k-th vertex into its place in the batch; minIndex comes off because the
    // copy starts at that vertex.
    return static_cast<GLuint>(base + (indices != nullptr ? IndexAt(indices, k) - minIndex : k));
  };
  for (uint64_t t = 0; t < primitiveCount; ++t) {
    switch (type) {
      case PrimitiveType::TriangleList:
        batchIndices_.insert(batchIndices_.end(), {at(3 * t), at(3 * t + 1), at(3 * t + 2)});
        break;
      case PrimitiveType::TriangleStrip:
        // Every other strip triangle is turned back so all keep the strip's winding.
        if (t % 2 == 0) {
          batchIndices_.insert(batchIndices_.end(), {at(t), at(t + 1), at(t + 2)});
        } else {
          // The strip 0 1 2 3 4 gives (0,1,2), (2,1,3) and (2,3,4).
          batchIndices_.insert(batchIndices_.end(), {at(t + 1), at(t), at(t + 2)});
        }
        break;
      case PrimitiveType::TriangleFan:
        // Every triangle shares the first vertex: (0,1,2), then (0,2,3).
        batchIndices_.insert(batchIndices_.end(), {at(0), at(t + 1), at(t + 2)});
        break;
    }
  }
  ++frame_.draws;
  frame_.triangles += primitiveCount;
  // Tested after the append, so a batch can pass the limit by part of one draw but is never split
  // within it.
  if (batchVertices_.size() >= kBatchVertexLimit) Flush();
  return true;
}

// Clearing keeps the vectors' capacity for the next batch. The look is reset so that no pointer to
// the released texture stays behind.
void DeviceImpl::DiscardBatch() {
  if (batchIndices_.empty() && batchVertices_.empty()) return;
  batchVertices_.clear();
  batchIndices_.clear();
  if (batchLook_.texture != nullptr) batchLook_.texture->DropForDevice();
  batchLook_ = DrawLook{};
}

// Writes to the buffers bound at the two targets. Both capacities must be nonzero beforehand, as
// doubling zero would never end.
void DeviceImpl::StreamBatch(GLint& firstVertex, size_t& firstIndex) {
  const size_t vertices = batchVertices_.size();
  const size_t indices = batchIndices_.size();
  if (streamVertexHead_ + vertices > streamVertexCapacity_ || streamIndexHead_ + indices > streamIndexCapacity_) {
    // A batch larger than the buffers doubles them; a full one renews their stores.
    while (streamVertexCapacity_ < vertices) streamVertexCapacity_ *= 2;
    while (streamIndexCapacity_ < indices) streamIndexCapacity_ *= 2;
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamVertexCapacity_ * sizeof(BatchVertex)), nullptr,
                   GL_STREAM_DRAW);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamIndexCapacity_ * sizeof(GLuint)), nullptr,
                   GL_STREAM_DRAW);
    // Both heads restart together because both stores were renewed, even if just one was full.
    // With capacity 1000 and head 900, a batch of 200 keeps the size and lands at 0.
    streamVertexHead_ = streamIndexHead_ = 0;
  }
  gl_.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(streamVertexHead_ * sizeof(BatchVertex)),
                    static_cast<GLsizeiptr>(vertices * sizeof(BatchVertex)), batchVertices_.data());
  gl_.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(streamIndexHead_ * sizeof(GLuint)),
                    static_cast<GLsizeiptr>(indices * sizeof(GLuint)), batchIndices_.data());
  firstVertex = static_cast<GLint>(streamVertexHead_);
  firstIndex = streamIndexHead_;
  streamVertexHead_ += vertices;
  streamIndexHead_ += indices;
}

// The batch ends here even if it could not be drawn, so the next draw starts a fresh one.
void DeviceImpl::Flush() {
  if (batchIndices_.empty()) return;
  // Both merged blends in the batch: the premultiplied variant draws them in one go.
  const bool premultiplied = batchLook_.blend == kMergedBlend && batchKeeps_ && batchAdds_;
  if (glAlive_ && !lost_ && ApplyStates(batchLook_, premultiplied)) {
    GLint firstVertex = 0;
    size_t firstIndex = 0;
    StreamBatch(firstVertex, firstIndex);
    // With an index buffer bound, the pointer argument is a byte offset: index 300 becomes 1200.
    // GL adds firstVertex to each index, so the batch's indices can stay relative to its own
    // start.
    gl_.DrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(batchIndices_.size()), GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(firstIndex * sizeof(GLuint)), firstVertex);
    ++frame_.glDrawCalls;
  }
  DiscardBatch();
}

}  // namespace platform::gfx::internal
