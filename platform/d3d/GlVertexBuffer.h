/*
 * Declares a vertex buffer that lives wholly in memory. Writers go through lock and unlock, while
 * drawing code reads through data and can ask locked first.
 */
#pragma once
#include "platform/d3d/D3DVertexBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::d3d {

struct GlDeviceShared;

// Vertices kept in memory; drawPrimitive reads them from here.
class GlVertexBuffer final : public VertexBuffer {
public:
    GlVertexBuffer(std::shared_ptr<GlDeviceShared> shared, unsigned bytes, uint32_t usage, uint32_t fvf, int pool);
    ~GlVertexBuffer() override;

    Result lock(unsigned offset, unsigned size, void** data, uint32_t flags) override;
    Result unlock() override;
    unsigned size() const override { return static_cast<unsigned>(m_bytes.size()); }

    const uint8_t* data() const { return m_bytes.data(); }
    bool locked() const { return m_locked; }

private:
    std::shared_ptr<GlDeviceShared> m_shared;
    // Sized once at construction, so pointers from lock and data stay valid for the buffer's
    // lifetime.
    std::vector<uint8_t> m_bytes;
    int m_pool;
    bool m_locked = false;
};

} // namespace platform::d3d
