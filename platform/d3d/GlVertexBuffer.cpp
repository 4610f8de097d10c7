/*
 * Hands out pointers into a zero-filled byte vector as vertex memory, with no OpenGL calls. The
 * shared device state counts default-pool buffers, and its stream pointer is cleared when the
 * bound buffer is destroyed.
 */
#include "platform/d3d/GlVertexBuffer.h"

#include "platform/d3d/GlDeviceShared.h"

namespace platform::d3d {

GlVertexBuffer::GlVertexBuffer(std::shared_ptr<GlDeviceShared> shared, unsigned bytes, uint32_t, uint32_t, int pool)
    : m_shared(std::move(shared)), m_bytes(bytes, 0), m_pool(pool) {
    if (m_pool == kPoolDefault) ++m_shared->defaultPoolResources;
}

GlVertexBuffer::~GlVertexBuffer() {
    if (m_shared->stream == this) m_shared->stream = nullptr;
    if (m_pool == kPoolDefault) --m_shared->defaultPoolResources;
}

Result GlVertexBuffer::lock(unsigned offset, unsigned size, void** data, uint32_t) {
    if (!data) return kInvalidCall;
    *data = nullptr;
    // Comparing with the space left avoids overflow in offset + size: in 100 bytes, offset 90
    // allows a size up to 10. Size 0 passes with any offset up to the end.
    if (offset > m_bytes.size() || (size != 0 && size > m_bytes.size() - offset)) return kInvalidCall;
    m_locked = true;
    *data = m_bytes.data() + offset;
    return kOk;
}

Result GlVertexBuffer::unlock() {
    if (!m_locked) return kInvalidCall;
    m_locked = false;
    return kOk;
}

} // namespace platform::d3d
