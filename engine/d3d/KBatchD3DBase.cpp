/*
 * Turns shapes and picture blits into triangle lists and draws them from a vertex buffer. In a
 * dynamic batch, beginBatch picks the picture, each draw call reserves room and writes vertices to
 * the memory copy, and endBatch copies the run to the device buffer and draws it. m_firstVertex
 * and m_queuedVertices describe that run in both places, so the same offsets serve the copy and
 * the buffer. Static batches skip this queue and write into the locked buffer. The device comes
 * through the link shared by the back end's batches.
 */
#include "engine/d3d/KBatchD3DBase.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "engine/KLog.h"
#include "engine/d3d/D3DRenderCache.h"
#include "engine/d3d/KGraphicD3DBase.h"
#include "engine/d3d/KWindowD3DBase.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DVertexBuffer.h"

namespace d3d = platform::d3d;

// The strides in kBatchD3DKinds and the memcpy in endBatch rely on these sizes: 7, 6 and 8 fields
// of 4 bytes, with no padding.
static_assert(sizeof(KBatchD3DBase::TransformedVertex) == 28);
static_assert(sizeof(KBatchD3DBase::UntransformedVertex) == 24);
static_assert(sizeof(KBatchD3DBase::StaticVertex) == 32);

namespace {

// Ties a usage number to its vertex layout and buffer flags. The stride must match what the fvf
// flags describe. Only the two dynamic kinds carry kUsageDynamic, which the discard and
// no-overwrite locks in endBatch require.
struct KBatchD3DVertexKind {
    int stride;
    uint32_t fvf;
    uint32_t usage;
    const char* name;
};

// Indexed by the batch's usage.
constexpr KBatchD3DVertexKind kBatchD3DKinds[3] = {
    {28, d3d::kFvfXyzRhw | d3d::kFvfDiffuse | d3d::kFvfTex1, d3d::kUsageDynamic | d3d::kUsageWriteOnly,
     "DYNTL"},
    {24, d3d::kFvfXyz | d3d::kFvfDiffuse | d3d::kFvfTex1, d3d::kUsageDynamic | d3d::kUsageWriteOnly, "DYNL"},
    {32, d3d::kFvfXyz | d3d::kFvfNormal | d3d::kFvfTex1, d3d::kUsageWriteOnly, "STAT3D"},
};

// One channel 0..1 as a byte, truncated; values outside 0..1 are held at its ends.
uint32_t batchD3DChannel(float value) {
    // The test is negated so that NaN also gives 0 and never reaches the integer conversion. A
    // value of 0.5 gives 127.
    if (!(value > 0)) return 0;
    if (value >= 1) return 255;
    return uint32_t(value * 255);
}

// Takes red, green, blue, alpha but packs alpha highest: (1, 1, 1, 0.5) becomes 0x7FFFFFFF.
uint32_t batchD3DColor(float r, float g, float b, float a) {
    return batchD3DChannel(a) << 24 | batchD3DChannel(r) << 16 | batchD3DChannel(g) << 8 | batchD3DChannel(b);
}

constexpr float kBatchD3DWhite[4] = {1, 1, 1, 1};

} // namespace

// ---- device link ----

void KBatchD3DDeviceLink::attach(KWindowD3DBase* newWindow) {
    // With a null window both pointers become null, which readyDevice and createVertexBuffer take
    // as having no device.
    window = newWindow;
    device = newWindow ? newWindow->getDevice() : nullptr;
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::copy(kIdentity, kIdentity + 16, identity);
}

// The answer is worked out at each call and not stored, so endBatch can ask again between its
// steps.
d3d::Device* KBatchD3DDeviceLink::readyDevice() const {
    if (window == nullptr || device == nullptr || window->isDeviceNotReady()) return nullptr;
    return device;
}

// ---- life cycle ----

KBatchD3DBase::KBatchD3DBase(KBatchD3DDeviceLink& link) : m_link(link) {}

KBatchD3DBase::~KBatchD3DBase() {
    freeBuffer();
}

bool KBatchD3DBase::allocateQuads(int quads) {
    // Six vertices a quad: the largest count let through is 357913941, so quads * 6 cannot
    // overflow an int. A refused count still frees the old buffer, as a refused allocateBuffer
    // does.
    if (quads < 0 || quads > INT_MAX / 6) {
        freeBuffer();
        return false;
    }
    return allocateBuffer(quads * 6, 1);
}

// The old buffer goes first, so a refused or failed request leaves the batch empty. A false result
// may also mean that only the device buffer is missing: capacity, usage and memory copy are then
// kept, and a later createVertexBuffer can complete the batch.
bool KBatchD3DBase::allocateBuffer(int vertices, int usage) {
    freeBuffer();
    if (usage < 0 || usage > 2) return false;
    // A buffer's size in bytes must fit the device's unsigned count.
    if (vertices < 0 || unsigned(vertices) > UINT_MAX / 32) return false;
    // Only the dynamic usages get a memory copy. Usage 2 is written straight into the device
    // buffer.
    if (usage == 0 && vertices > 0) {
        m_transformedVertices = new (std::nothrow) TransformedVertex[size_t(vertices)];
        if (m_transformedVertices == nullptr) return false;
    } else if (usage == 1 && vertices > 0) {
        m_untransformedVertices = new (std::nothrow) UntransformedVertex[size_t(vertices)];
        if (m_untransformedVertices == nullptr) return false;
    }
    // Capacity and usage are set only once the memory exists, so after a failed allocation they
    // still hold freeBuffer's 0 and -1.
    m_vertexCapacity = vertices;
    m_vertexUsage = usage;
    m_firstVertex = 0;
    m_queuedVertices = 0;
    m_inBatch = false;
    // The caller learns whether the device buffer exists: without it nothing can be drawn.
    return createVertexBuffer();
}

// Also run after a device reset, so it works from the stored capacity and usage alone. The new
// buffer's contents are undefined: dynamic batches refill it with each run, but a static batch has
// to be written again by its owner.
bool KBatchD3DBase::createVertexBuffer() {
    m_vertexStride = 0;
    if (m_vertexCapacity <= 0 || m_vertexUsage < 0 || m_vertexUsage > 2) return false;
    // A static buffer that is still locked must be unlocked before it is released, and its old
    // pointer must not outlive it.
    unlockStatic();
    d3d::releaseAndClear(m_vertexBuffer);
    const KBatchD3DVertexKind& kind = kBatchD3DKinds[m_vertexUsage];
    m_vertexStride = kind.stride;
    // Asks only that a window and device are attached. Unlike readyDevice it does not ask the
    // window whether the device is ready.
    d3d::Device* device = m_link.device != nullptr && m_link.window != nullptr ? m_link.device : nullptr;
    if (device == nullptr) return false;
    // For 100 quads of usage 1 this asks for 600 * 24 = 14400 bytes. Default-pool memory does not
    // survive a device reset, which is why releaseVertexBuffer has to run before one.
    const d3d::Result result =
        device->createVertexBuffer(unsigned(kind.stride) * unsigned(m_vertexCapacity), kind.usage, kind.fvf,
                                   d3d::kPoolDefault, &m_vertexBuffer);
    if (d3d::failed(result) || m_vertexBuffer == nullptr) {
        m_vertexBuffer = nullptr;
        logMessage("%s: CreateVertexBuffer returned 0x%X for %d %s vertices, error", m_link.logPrefix,
                   unsigned(result), m_vertexCapacity, kind.name);
        return false;
    }
    return true;
}

// Shared by unlockVertices and the paths that drop or replace the buffer. Does nothing when no
// lock is held.
void KBatchD3DBase::unlockStatic() {
    if (m_lockedVertices != nullptr && m_vertexBuffer != nullptr) m_vertexBuffer->unlock();
    m_lockedVertices = nullptr;
}

// Returns the batch to its unallocated state and can be called repeatedly. m_bufferLost is left
// alone, so a loss not yet reported is still reported.
void KBatchD3DBase::freeBuffer() {
    unlockStatic();
    d3d::releaseAndClear(m_vertexBuffer);
    delete[] m_transformedVertices;
    delete[] m_untransformedVertices;
    m_transformedVertices = nullptr;
    m_untransformedVertices = nullptr;
    // Nothing may be queued into memory that is gone, nor a buffer remade for it after a reset.
    m_vertexCapacity = 0;
    // -1 matches no kind, so createVertexBuffer, lockVertices and drawVertices refuse the batch
    // until it is allocated again.
    m_vertexUsage = -1;
    m_vertexStride = 0;
    m_firstVertex = 0;
    m_queuedVertices = 0;
    m_inBatch = false;
    m_batchTexture = nullptr;
}

// The flag stays set until isBufferLost reads it, even after the buffer is remade, so the owner of
// a static batch can learn that its vertices need writing again.
void KBatchD3DBase::releaseVertexBuffer() {
    m_bufferLost = true;
    unlockStatic();
    d3d::releaseAndClear(m_vertexBuffer);
}

// An open batch stays open and goes on queuing from vertex 0. Vertices not yet sent by endBatch
// are dropped.
void KBatchD3DBase::clearFrame() {
    m_firstVertex = 0;
    m_queuedVertices = 0;
}

// Reading clears the flag, so a loss is reported to one caller only.
bool KBatchD3DBase::isBufferLost() {
    const bool lost = m_bufferLost;
    m_bufferLost = false;
    return lost;
}

// ---- batches ----

void KBatchD3DBase::beginBatch(KGraphic* picture) {
    // A null picture, or one that is not a Direct3D picture, gives null here and the batch is not
    // begun.
    auto* d3dPicture = dynamic_cast<KGraphicD3DBase*>(picture);
    if (d3dPicture == nullptr || m_vertexBuffer == nullptr) return;
    // Only dynamic batches have the memory copy runs are queued in.
    if (m_transformedVertices == nullptr && m_untransformedVertices == nullptr) return;
    // The pointer is kept and used again by endBatch, so the picture must live until the batch is
    // ended.
    m_batchTexture = d3dPicture;
    m_batchTextureWidth = picture->getTextureWidth();
    m_batchTextureHeight = picture->getTextureHeight();
    // A picture without a texture has no size: its coordinates are not divided by 0.
    if (!(m_batchTextureWidth > 0)) m_batchTextureWidth = 1;
    if (!(m_batchTextureHeight > 0)) m_batchTextureHeight = 1;
    // m_firstVertex is kept, so this run follows the last one in the ring. Anything queued by a
    // batch that was not ended is dropped.
    m_queuedVertices = 0;
    m_inBatch = true;
}

void KBatchD3DBase::endBatch() {
    if (!m_inBatch || m_queuedVertices <= 0) return;
    D3DRenderCache& cache = *m_link.cache;
    d3d::Device* device = m_link.readyDevice();
    // The flag is shared through the back end's cache, so one batch restores the matrix for those
    // after it. It is cleared only when a device was there to take the matrix.
    if (cache.worldChanged && device != nullptr) {
        device->setTransform(d3d::kTransformWorld, m_link.identity);
        cache.worldChanged = false;
    }
    m_batchTexture->applyBlendState(0);
    // Asked again because the picture's code has run since the first answer.
    device = m_link.readyDevice();
    if (m_vertexBuffer != nullptr && device != nullptr) {
        const unsigned stride = unsigned(m_vertexStride);
        // With usage 1 and 600 vertices, a first run of 60 locks at byte 0 and discards. The next
        // locks at 60 * 24 = 1440 and promises not to touch the earlier run, so the device need
        // not be waited for.
        const uint32_t flags = m_firstVertex == 0 ? d3d::kLockDiscard : d3d::kLockNoOverwrite;
        void* data = nullptr;
        if (d3d::succeeded(m_vertexBuffer->lock(unsigned(m_firstVertex) * stride,
                                                unsigned(m_queuedVertices) * stride, &data, flags)) &&
            data != nullptr) {
            const void* source = m_vertexUsage == 0
                                     ? static_cast<const void*>(m_transformedVertices + m_firstVertex)
                                     : static_cast<const void*>(m_untransformedVertices + m_firstVertex);
            std::memcpy(data, source, size_t(m_queuedVertices) * stride);
            m_vertexBuffer->unlock();
            // Vertices must be unlocked before the draw. If the device has become unusable the
            // draw is skipped, but the run still counts as sent.
            if ((device = m_link.readyDevice()) != nullptr) {
                device->setFVF(kBatchD3DKinds[m_vertexUsage].fvf);
                device->setStreamSource(0, m_vertexBuffer, 0, stride);
                device->drawPrimitive(d3d::kTriangleList, unsigned(m_firstVertex),
                                      unsigned(m_queuedVertices / 3));
            }
            // The ring moves past the run. A run of 60 at vertex 540 of 600 gives 600 % 600 = 0,
            // so the next one discards the buffer.
            m_firstVertex = (m_firstVertex + m_queuedVertices) % m_vertexCapacity;
            m_queuedVertices = 0;
        }
    }
    m_inBatch = false;
}

// Must come before a caller works out its base index, because a flush here moves m_firstVertex.
bool KBatchD3DBase::reserve(int n) {
    if (!m_inBatch) return false;
    // A primitive larger than the whole buffer can never be drawn: drawing the queued run and
    // starting again at vertex 0 would not make room, and writing it would run past the copy.
    if (n > m_vertexCapacity) return false;
    // With capacity 600, first vertex 540 and 57 queued, a quad needs 603: the 57 are drawn and
    // the quad starts a new run at 0.
    if (m_vertexCapacity < m_firstVertex + m_queuedVertices + n) {
        KGraphicD3DBase* picture = m_batchTexture;
        endBatch();
        // endBatch leaves the ring just after the flushed run, 597 in that case. Going back to 0
        // makes the whole capacity free and the next lock a discard.
        m_firstVertex = 0;
        beginBatch(picture);
        if (!m_inBatch) return false;
    }
    return true;
}

// ---- vertex building ----

const float* KBatchD3DBase::blitColor() const {
    // Four floats: red, green, blue, alpha. White stands in when the picture gives no colour,
    // leaving the other factors unchanged.
    const float* color = m_batchTexture ? m_batchTexture->getBlitColor() : nullptr;
    return color ? color : kBatchD3DWhite;
}

// Does not check the index: reserve has already made sure that it lies inside the memory copy.
void KBatchD3DBase::putVertex(int index, float x, float y, float z, float rhw, uint32_t color, float u,
                              float v) {
    if (m_vertexUsage == 0) {
        const D3DRenderCache& cache = *m_link.cache;
        // The half pixel is already taken off, so it is scaled too: x 9.5 with scale 2 and offset
        // 10 gives 29. Only usage 0 gets this view here.
        if (cache.batchViewScaling) {
            x = cache.batchScale * x + cache.batchOffsetX;
            y = cache.batchScale * y + cache.batchOffsetY;
        }
        m_transformedVertices[index] = {x, y, z, rhw, color, u, v};
    } else {
        // This layout has no rhw, so z and rhw are ignored and the vertex lies in the plane z = 0.
        m_untransformedVertices[index] = {x, -y, 0, color, u, v};
    }
}

// Direct3D 8 and 9 put pixel centres at whole coordinates, so half a pixel is taken off to line
// texels up with pixels.
void KBatchD3DBase::putPoint(int index, float x, float y, uint32_t color, float u, float v) {
    putVertex(index, x - 0.5f, y - 0.5f, 0, 1, color, u, v);
}

void KBatchD3DBase::putQuad(const float xs[4], const float ys[4], const float us[4], const float vs[4],
                            uint32_t color) {
    // Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    static constexpr int kOrder[6] = {0, 1, 2, 1, 3, 2};
    // The caller must have reserved six vertices. Both triangles run clockwise on screen, so they
    // face the same way.
    const int base = m_firstVertex + m_queuedVertices;
    for (int i = 0; i < 6; ++i) {
        const int c = kOrder[i];
        putVertex(base + i, xs[c], ys[c], 0, 1, color, us[c], vs[c]);
    }
    m_queuedVertices += 6;
}

void KBatchD3DBase::drawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g,
                                 float b, float a) {
    // An invisible shape, or a NaN alpha, returns before reserve and so cannot cause a flush.
    if (!(a > 0) || !reserve(3)) return;
    const uint32_t color = batchD3DColor(r, g, b, a);
    const int base = m_firstVertex + m_queuedVertices;
    putPoint(base, x1, y1, color, 0, 0);
    putPoint(base + 1, x2, y2, color, 0, 0);
    putPoint(base + 2, x3, y3, color, 0, 0);
    m_queuedVertices += 3;
}

void KBatchD3DBase::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (!(a > 0) || !reserve(6)) return;
    // The far edges are exclusive: 10 to 20 becomes 9.5 to 19.5 and covers pixels 10 to 19.
    const float xs[4] = {x1 - 0.5f, x2 - 0.5f, x1 - 0.5f, x2 - 0.5f};
    const float ys[4] = {y1 - 0.5f, y1 - 0.5f, y2 - 0.5f, y2 - 0.5f};
    const float zero[4] = {0, 0, 0, 0};
    putQuad(xs, ys, zero, zero, batchD3DColor(r, g, b, a));
}

// Drawn at the source's own size. Source 32 to 64 of a 256 wide texture at dx 100 spans 99.5 to
// 131.5, with u from 0.125 to 0.25.
void KBatchD3DBase::blitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                             bool flipY) {
    if (!reserve(6)) return;
    const float left = dx - 0.5f;
    const float top = dy - 0.5f;
    const float right = dx + (sx2 - sx1) - 0.5f;
    const float bottom = dy + (sy2 - sy1) - 0.5f;
    float u1 = sx1 / m_batchTextureWidth, u2 = sx2 / m_batchTextureWidth;
    float v1 = sy1 / m_batchTextureHeight, v2 = sy2 / m_batchTextureHeight;
    // A flip swaps texture coordinates only, so the place on screen stays the same.
    if (flipX) std::swap(u1, u2);
    if (flipY) std::swap(v1, v2);
    const float xs[4] = {left, right, left, right};
    const float ys[4] = {top, top, bottom, bottom};
    const float us[4] = {u1, u2, u1, u2};
    const float vs[4] = {v1, v1, v2, v2};
    const float* c = blitColor();
    putQuad(xs, ys, us, vs, batchD3DColor(c[0], c[1], c[2], c[3]));
}

void KBatchD3DBase::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                    float angle, float zoom, float blend, bool flipX, bool flipY,
                                    float centerX, float centerY) {
    // Zero, negative or NaN blend and zoom draw nothing, and are refused before a flush can
    // happen.
    if (!(blend > 0) || !(zoom > 0) || !reserve(6)) return;
    const float w = sx2 - sx1;
    const float h = sy2 - sy1;
    // The quad is scaled about its pivot, which stays in place.
    const float cx = w / 2 + centerX;
    const float cy = h / 2 + centerY;
    // A 64 wide source at dx 100 with zoom 2 and centerX 0 has cx 32: left is 99.5 + 32 - 64 =
    // 67.5 and right 195.5, so the middle stays at 131.5.
    const float left = dx - 0.5f + cx - zoom * cx;
    const float right = left + zoom * w;
    const float top = dy - 0.5f + cy - zoom * cy;
    const float bottom = top + zoom * h;
    float xs[4] = {left, right, left, right};
    float ys[4] = {top, top, bottom, bottom};
    if (angle != 0) {
        // Turned about the scaled quad's centre with y pointing up (counter-clockwise on screen).
        const float radians = angle * 3.1415927f / 180.0f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        const float mx = (left + right) / 2;
        const float my = -(top + bottom) / 2;
        for (int i = 0; i < 4; ++i) {
            const float ox = xs[i] - mx;
            // y is negated going in and again coming out, to turn in y-up space. At 90 degrees a
            // corner 10 to the right of the centre ends 10 above it on screen.
            const float oy = -ys[i] - my;
            xs[i] = mx + c * ox - s * oy;
            ys[i] = -(my + s * ox + c * oy);
        }
    }
    float u1 = sx1 / m_batchTextureWidth, u2 = sx2 / m_batchTextureWidth;
    float v1 = sy1 / m_batchTextureHeight, v2 = sy2 / m_batchTextureHeight;
    if (flipX) std::swap(u1, u2);
    if (flipY) std::swap(v1, v2);
    const float us[4] = {u1, u2, u1, u2};
    const float vs[4] = {v1, v1, v2, v2};
    const float* col = blitColor();
    // blend scales alpha alone. A product above 1 is held at 255 by the packing.
    putQuad(xs, ys, us, vs, batchD3DColor(col[0], col[1], col[2], col[3] * blend));
}

void KBatchD3DBase::blitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                      float zoom, float blend, float centerX, float centerY) {
    blitAlphaRectFx(sx1, sy1, sx2, sy2, dx, dy, 0, zoom, blend, false, false, centerX, centerY);
}

// Corners go round the outline, not in putQuad's row order, hence the separate index table. The
// triangles share the edge from corner 2 to corner 4.
void KBatchD3DBase::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                      float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                      float dx3, float dy3, float dx4, float dy4) {
    if (!reserve(6)) return;
    const float* c = blitColor();
    const uint32_t color = batchD3DColor(c[0], c[1], c[2], c[3]);
    const float sx[4] = {sx1, sx2, sx3, sx4};
    const float sy[4] = {sy1, sy2, sy3, sy4};
    const float px[4] = {dx1, dx2, dx3, dx4};
    const float py[4] = {dy1, dy2, dy3, dy4};
    // Triangles (1, 2, 4) and (2, 3, 4).
    static constexpr int kCorners[6] = {0, 1, 3, 1, 2, 3};
    const int base = m_firstVertex + m_queuedVertices;
    for (int i = 0; i < 6; ++i) {
        const int k = kCorners[i];
        putPoint(base + i, px[k], py[k], color, sx[k] / m_batchTextureWidth, sy[k] / m_batchTextureHeight);
    }
    m_queuedVertices += 6;
}

void KBatchD3DBase::drawTexturedTriangle(float u1, float v1, float u2, float v2, float u3, float v3, float x1,
                                         float y1, float z1, float w1, float x2, float y2, float z2, float w2,
                                         float x3, float y3, float z3, float w3) {
    // Vertex colours of 1 leave the picture's blit colour as it is.
    drawTexturedTriangleColored(u1, v1, u2, v2, u3, v3, x1, y1, z1, w1, 1, 1, 1, x2, y2, z2, w2, 1, 1, 1, x3,
                                y3, z3, w3, 1, 1, 1);
}

void KBatchD3DBase::drawTexturedTriangleShaded(float u1, float v1, float u2, float v2, float u3, float v3,
                                               float x1, float y1, float z1, float w1, float l1, float x2,
                                               float y2, float z2, float w2, float l2, float x3, float y3,
                                               float z3, float w3, float l3) {
    // One light level per vertex goes to red, green and blue alike, so it dims without tinting.
    drawTexturedTriangleColored(u1, v1, u2, v2, u3, v3, x1, y1, z1, w1, l1, l1, l1, x2, y2, z2, w2, l2, l2,
                                l2, x3, y3, z3, w3, l3, l3, l3);
}

void KBatchD3DBase::drawTexturedTriangleColored(float u1, float v1, float u2, float v2, float u3, float v3,
                                                float x1, float y1, float z1, float w1, float r1, float g1,
                                                float b1, float x2, float y2, float z2, float w2, float r2,
                                                float g2, float b2, float x3, float y3, float z3, float w3,
                                                float r3, float g3, float b3) {
    // Pre-transformed vertices only: the triangle carries its own depth and w.
    if (m_vertexUsage != 0 || !reserve(3)) return;
    const float* c = blitColor();
    const float us[3] = {u1, u2, u3}, vs[3] = {v1, v2, v3};
    const float xs[3] = {x1, x2, x3}, ys[3] = {y1, y2, y3}, zs[3] = {z1, z2, z3}, ws[3] = {w1, w2, w3};
    const float rs[3] = {r1, r2, r3}, gs[3] = {g1, g2, g3}, bs[3] = {b1, b2, b3};
    const int base = m_firstVertex + m_queuedVertices;
    for (int i = 0; i < 3; ++i) {
        // Each vertex colour multiplies the blit colour, while alpha comes from the blit colour
        // alone.
        const uint32_t color = batchD3DColor(c[0] * rs[i], c[1] * gs[i], c[2] * bs[i], c[3]);
        // The layout wants the reciprocal of w, which the device uses for perspective-correct
        // texturing: w 2 gives 0.5, and the sign is dropped.
        putVertex(base + i, xs[i] - 0.5f, ys[i] - 0.5f, zs[i], std::fabs(1 / ws[i]), color,
                  us[i] / m_batchTextureWidth, vs[i] / m_batchTextureHeight);
    }
    m_queuedVertices += 3;
}

// ---- static buffers ----

void KBatchD3DBase::lockVertices() {
    // A second call while locked does nothing, so one unlockVertices always matches the lock.
    if (m_vertexUsage != 2 || m_vertexBuffer == nullptr || m_lockedVertices != nullptr) return;
    void* data = nullptr;
    // Offset and size 0 lock the whole buffer. On failure the pointer stays null and setVertex
    // ignores its calls.
    if (d3d::succeeded(m_vertexBuffer->lock(0, 0, &data, 0))) m_lockedVertices = data;
}

void KBatchD3DBase::setVertex(int index, float x, float y, float z, float nx, float ny, float nz, float u,
                              float v) {
    if (index < 0 || index >= m_vertexCapacity || m_lockedVertices == nullptr) return;
    // Each triangle's vertices are stored in reverse order (the static models wind the other way).
    const int position = 3 * (index / 3) + 2 - index % 3;
    // The last, incomplete triangle of a buffer that is not a whole number of triangles has no
    // mirrored slot inside the buffer.
    if (position >= m_vertexCapacity) return;
    // Indices 3, 4 and 5 land in slots 5, 4 and 3. With capacity 7, index 6 would need slot 8 and
    // is dropped above.
    static_cast<StaticVertex*>(m_lockedVertices)[position] = {x, y, z, nx, ny, nz, u, v};
}

void KBatchD3DBase::unlockVertices() {
    unlockStatic();
}

// first should be a multiple of 3, since setVertex fills the slots by whole triangles. Nothing is
// drawn while the buffer is locked.
void KBatchD3DBase::drawVertices(int first, int count, KGraphic* texture) {
    if (m_vertexUsage != 2 || m_vertexBuffer == nullptr) return;
    if (first < 0) first = 0;
    if (first >= m_vertexCapacity) return;
    // With capacity 600, first 594 and count 30, six vertices remain and two triangles are drawn.
    count = std::min(count, m_vertexCapacity - first);
    d3d::Device* device = m_link.readyDevice();
    if (device == nullptr || m_lockedVertices != nullptr || count < 1) return;
    auto* picture = dynamic_cast<KGraphicD3DBase*>(texture);
    if (picture == nullptr) return;
    picture->applyBlendState(0);
    // The world transform is left as it stands, unlike in endBatch, so the caller's matrix places
    // the model.
    device->setFVF(kBatchD3DKinds[2].fvf);
    device->setStreamSource(0, m_vertexBuffer, 0, 32);
    device->drawPrimitive(d3d::kTriangleList, unsigned(first), unsigned(count / 3));
}
