#pragma once
#include <cstdint>

#include "engine/KBatch.h"

struct D3DRenderCache;
class KGraphicD3DBase;
class KWindowD3DBase;
namespace platform::d3d {
class Device;
class VertexBuffer;
} // namespace platform::d3d

// The device a Direct3D back end's batches and pixel shaders draw with: one per back end, set by
// its window after the device is made or reset (attachDevice) and cleared when the window goes.
struct KBatchD3DDeviceLink {
    KWindowD3DBase* window = nullptr;
    platform::d3d::Device* device = nullptr;
    // The back end's renderer-wide state (world-changed flag, batch view values).
    D3DRenderCache* cache = nullptr;
    // "D3D9" or "D3D8".
    const char* logPrefix = "";
    // The world transform restored before a batch draws after a transformed blit.
    float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    void attach(KWindowD3DBase* newWindow);
    // The device while the window is usable: null without a window, while it is lost or being reset.
    platform::d3d::Device* readyDevice() const;
};

// What the Direct3D 9 batch (KBatchD3D9) and its Direct3D 8 twin (KBatchD3D) share: everything but
// the per-class list and the device link, which each twin owns.
//
// Dynamic batches (usage 0 pre-transformed "DYNTL", usage 1 untransformed "DYNL") keep their vertices
// in a memory copy and send each run to a ring in a dynamic vertex buffer: a run that starts at
// vertex 0 discards the buffer, later runs are appended without overwriting what the device may
// still be drawing. Static batches (usage 2, "STAT3D") are written in place between lockVertices and
// unlockVertices and drawn in runs with drawVertices.
class KBatchD3DBase : public KBatch {
public:
    ~KBatchD3DBase() override;
    KBatchD3DBase(const KBatchD3DBase&) = delete;
    KBatchD3DBase& operator=(const KBatchD3DBase&) = delete;

    bool allocateQuads(int quads) override;
    bool allocateBuffer(int vertices, int usage) override;
    void freeBuffer() override;

    void beginBatch(KGraphic* picture) override;
    void endBatch() override;

    void drawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g, float b,
                      float a) override;
    void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void blitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX = false,
                  bool flipY = false) override;
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                         float zoom, float blend, bool flipX = false, bool flipY = false, float centerX = 0,
                         float centerY = 0) override;
    void blitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom,
                           float blend, float centerX = 0, float centerY = 0) override;
    void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                           float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                           float dx4, float dy4) override;
    void drawTexturedTriangle(float u1, float v1, float u2, float v2, float u3, float v3, float x1, float y1,
                              float z1, float w1, float x2, float y2, float z2, float w2, float x3, float y3,
                              float z3, float w3) override;
    void drawTexturedTriangleShaded(float u1, float v1, float u2, float v2, float u3, float v3, float x1,
                                    float y1, float z1, float w1, float l1, float x2, float y2, float z2,
                                    float w2, float l2, float x3, float y3, float z3, float w3,
                                    float l3) override;
    void drawTexturedTriangleColored(float u1, float v1, float u2, float v2, float u3, float v3, float x1,
                                     float y1, float z1, float w1, float r1, float g1, float b1, float x2,
                                     float y2, float z2, float w2, float r2, float g2, float b2, float x3,
                                     float y3, float z3, float w3, float r3, float g3, float b3) override;

    void lockVertices() override;
    void setVertex(int index, float x, float y, float z, float nx, float ny, float nz, float u,
                   float v) override;
    void unlockVertices() override;
    void drawVertices(int first, int count, KGraphic* texture) override;
    bool isBufferLost() override;

    // ---- state, for the windows' passes and for tests ----
    int getVertexStride() const { return m_vertexStride; }
    int getVertexCapacity() const { return m_vertexCapacity; }
    int getVertexUsage() const { return m_vertexUsage; }
    bool hasVertexBuffer() const { return m_vertexBuffer != nullptr; }
    bool isInBatch() const { return m_inBatch; }
    int getFirstVertex() const { return m_firstVertex; }
    int getQueuedVertices() const { return m_queuedVertices; }

    // The vertex records as the device receives them.
    struct TransformedVertex { // "DYNTL"
        float x, y, z, rhw;
        uint32_t color; // 0xAARRGGBB
        float u, v;
    };
    struct UntransformedVertex { // "DYNL"
        float x, y, z;
        uint32_t color;
        float u, v;
    };
    struct StaticVertex { // "STAT3D"
        float x, y, z, nx, ny, nz, u, v;
    };

protected:
    explicit KBatchD3DBase(KBatchD3DDeviceLink& link);

    // ---- the window's passes, run by each twin over its own list ----
    // (Re)makes the vertex buffer for the stored capacity and usage; false when none could be made.
    bool createVertexBuffer();
    // Before a reset: marks the batch lost and lets the buffer go (capacity, usage and the memory
    // copy stay for recreateVertexBuffer).
    void releaseVertexBuffer();
    // At every present: the queued run is forgotten and the ring starts again at vertex 0, so the
    // frame's first run discards the buffer.
    void clearFrame();

private:
    // Room for n more vertices, flushing the queued run when the ring is full; false when the batch
    // is not in a batch or n can never fit.
    bool reserve(int n);
    // Writes vertex `index` of the memory copy from a position already moved by half a pixel
    // (screen space, y down): usage 1 negates y into world space, usage 0 applies the batch view.
    void putVertex(int index, float x, float y, float z, float rhw, uint32_t color, float u, float v);
    // Half a pixel off, then putVertex with z 0, rhw 1.
    void putPoint(int index, float x, float y, uint32_t color, float u, float v);
    // Queues two triangles (top-left, top-right, bottom-left; top-right, bottom-right, bottom-left)
    // of corners already moved by half a pixel.
    void putQuad(const float xs[4], const float ys[4], const float us[4], const float vs[4], uint32_t color);
    const float* blitColor() const;
    void unlockStatic();

    KBatchD3DDeviceLink& m_link;

    int m_vertexStride = 0;
    int m_vertexCapacity = 0;
    int m_vertexUsage = -1;
    platform::d3d::VertexBuffer* m_vertexBuffer = nullptr;
    TransformedVertex* m_transformedVertices = nullptr;
    UntransformedVertex* m_untransformedVertices = nullptr;
    void* m_lockedVertices = nullptr;
    bool m_inBatch = false;
    KGraphicD3DBase* m_batchTexture = nullptr;
    float m_batchTextureWidth = 1;
    float m_batchTextureHeight = 1;
    int m_firstVertex = 0;
    int m_queuedVertices = 0;
    bool m_bufferLost = false;
};
