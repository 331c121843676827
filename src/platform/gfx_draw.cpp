// Draw calls and the batch: each draw copies its vertices out of the stream at
// once and adds them as an indexed triangle list; the batch goes to GL in one
// draw when anything that changes its look changes (or at EndScene/Present).
#include <cstring>

#include "platform/gfx_impl.h"

namespace platform::gfx::internal {
namespace {

// A batch this large goes out early rather than grow without end.
constexpr size_t kBatchVertexLimit = 1u << 18;

uint64_t VerticesOf(PrimitiveType type, uint32_t primitiveCount) {
  return type == PrimitiveType::TriangleList ? 3ull * primitiveCount : primitiveCount + 2ull;
}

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

Result DeviceImpl::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offsetBytes, uint32_t stride) {
  if (!OnDeviceThread() || stream != 0) return Result::InvalidCall;
  VertexBufferImpl* next = static_cast<VertexBufferImpl*>(buffer);
  if (next != nullptr && &next->device != this) return Result::InvalidCall;
  Service();
  // Draws copy their vertices, so a new stream needs no flush.
  if (next != stream_) {
    if (next != nullptr) next->AcquireForDevice();
    if (stream_ != nullptr) stream_->DropForDevice();
    stream_ = next;
  }
  streamOffset_ = offsetBytes;
  streamStride_ = stride;
  return Result::Ok;
}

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
  if (begin + count * sizeof(ScreenVertex) > stream_->bytes.size()) return Result::InvalidCall;
  if (lost_) return Result::Ok;
  return AppendDraw(type, primitiveCount, stream_->bytes.data() + begin, static_cast<uint32_t>(count), nullptr, 0)
             ? Result::Ok
             : Result::OutOfMemory;
}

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
  const int64_t first = static_cast<int64_t>(baseVertexIndex) + minVertexIndex;
  if (first < 0) return Result::InvalidCall;
  const uint64_t begin = streamOffset_ + static_cast<uint64_t>(first) * sizeof(ScreenVertex);
  if (begin + static_cast<uint64_t>(numVertices) * sizeof(ScreenVertex) > stream_->bytes.size()) {
    return Result::InvalidCall;
  }
  const uint16_t* indices = reinterpret_cast<const uint16_t*>(indices_->bytes.data() + 2ull * startIndex);
  for (uint64_t k = 0; k < indexCount; ++k) {
    const uint16_t index = IndexAt(indices, k);
    if (index < minVertexIndex || index - minVertexIndex >= numVertices) return Result::InvalidCall;
  }
  if (lost_) return Result::Ok;
  return AppendDraw(type, primitiveCount, stream_->bytes.data() + begin, numVertices, indices, minVertexIndex)
             ? Result::Ok
             : Result::OutOfMemory;
}

bool DeviceImpl::AppendDraw(PrimitiveType type, uint32_t primitiveCount, const uint8_t* vertices,
                            uint32_t vertexCount, const uint16_t* indices, uint32_t minIndex) {
  const size_t base = batchVertices_.size();
  try {
    batchVertices_.resize(base + vertexCount);
    batchIndices_.reserve(batchIndices_.size() + 3ull * primitiveCount);
  } catch (const std::bad_alloc&) {
    batchVertices_.resize(base);
    return false;
  }
  std::memcpy(batchVertices_.data() + base, vertices, static_cast<size_t>(vertexCount) * sizeof(ScreenVertex));
  const auto at = [&](uint64_t k) {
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
          batchIndices_.insert(batchIndices_.end(), {at(t + 1), at(t), at(t + 2)});
        }
        break;
      case PrimitiveType::TriangleFan:
        batchIndices_.insert(batchIndices_.end(), {at(0), at(t + 1), at(t + 2)});
        break;
    }
  }
  ++frame_.draws;
  if (batchVertices_.size() >= kBatchVertexLimit) Flush();
  return true;
}

void DeviceImpl::Flush() {
  if (batchIndices_.empty()) return;
  if (!glAlive_ || lost_) {
    batchVertices_.clear();
    batchIndices_.clear();
    return;
  }
  if (!ApplyStates()) {
    batchVertices_.clear();
    batchIndices_.clear();
    return;
  }
  gl_.BindVertexArray(vertexArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchVertices_.size() * sizeof(ScreenVertex)),
                 batchVertices_.data(), GL_STREAM_DRAW);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchIndices_.size() * sizeof(GLuint)),
                 batchIndices_.data(), GL_STREAM_DRAW);
  gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batchIndices_.size()), GL_UNSIGNED_INT, nullptr);
  ++frame_.glDrawCalls;
  batchVertices_.clear();
  batchIndices_.clear();
}

}  // namespace platform::gfx::internal
