/*
 * Collects coloured and textured quads or triangles in client arrays and sends each run to OpenGL
 * as one draw call, and also keeps static 3D vertices that are written once and drawn by range.
 * Storage is allocated first, for one of the two uses. Dynamic drawing then goes from beginBatch
 * through the draw and blit methods, which reserve space with makeRoom and write through the two
 * queue helpers, to endBatch, which draws. Static data goes through lockVertices, setVertex and
 * unlockVertices before drawVertices. Both paths share KGLRenderState with the other drawing code,
 * so pending picture draws are flushed first and the installed batch is recorded there.
 */
#include "engine/gl/KBatchGL.h"

#include <cstdint>

#include <algorithm>
#include <cmath>

#include "engine/KList.h"
#include "engine/gl/GLFunctions.h"
#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KGraphicGL.h"

namespace {
// The record layout is spelled out in two places that must agree with this: the order setVertex
// writes, and the offsets of 3 floats for normals and 6 for texture coordinates in drawVertices.
constexpr int kStaticStride = 8; // floats per static vertex record (32 bytes)
} // namespace

KBatchGL::KBatchGL() {
    KList<KBatchGL>::instance().add(this);
}

// Storage goes first, because freeBuffer may still have to point OpenGL away from this batch's
// arrays.
KBatchGL::~KBatchGL() {
    freeBuffer();
    KList<KBatchGL>::instance().remove(this);
}

// Reserves six vertices per quad although a queued quad takes four: 10 quads give a capacity of 60
// vertices, which holds 15 queued quads. A count of zero or less is refused before anything is
// freed.
bool KBatchGL::allocateQuads(int quads) {
    return quads > 0 && allocateBuffer(quads * 6, 1);
}

// Usage 2 makes a static batch, 0 and 1 both make a dynamic one. The old storage is released
// before the arguments are checked, so a refused call leaves the batch with no storage at all.
bool KBatchGL::allocateBuffer(int vertices, int usage) {
    freeBuffer();
    if (usage < 0 || usage > 2 || vertices <= 0) {
        return false;
    }
    m_capacity = vertices;
    m_quadVertices = m_triangleVertices = 0;
    if (usage == 2) {
        // The trailing parentheses zero the records, so vertices that setVertex has not written
        // yet hold zeros rather than garbage.
        m_vertices = new float[size_t(vertices) * kStaticStride]();
        if (GLFunctions::vertexBufferObjects) {
            GLuint name = 0;
            GLFunctions::glGenBuffersARB(1, &name);
            m_buffer = GLint(name);
        }
    } else {
        // Four position floats per vertex suit the wider triangle form; quads use the same array
        // with two floats each.
        m_positions = new float[size_t(vertices) * 4]();
        m_texCoords = new float[size_t(vertices) * 2]();
        m_colors = new float[size_t(vertices) * 4]();
    }
    return true;
}

// Returns the batch to its unallocated state. It can be repeated, since the pointers become null
// and the buffer name -1, and it also ends an open batch or edit, dropping whatever was queued.
void KBatchGL::freeBuffer() {
    if (KGLRenderState::installedBatch == this) {
        // OpenGL still points at these arrays; point it back at the shared ones before they go.
        KGLRenderState::installSharedArrays();
    }
    // The entry point is null once the GLFunctions pointers have been reset; the name is then just
    // forgotten, as there is nothing to call.
    if (m_buffer >= 0 && GLFunctions::glDeleteBuffersARB != nullptr) {
        const GLuint name = GLuint(m_buffer);
        GLFunctions::glDeleteBuffersARB(1, &name);
    }
    m_buffer = -1;
    delete[] m_positions;
    delete[] m_texCoords;
    delete[] m_colors;
    delete[] m_vertices;
    m_positions = m_texCoords = m_colors = m_vertices = nullptr;
    m_capacity = 0;
    m_quadVertices = m_triangleVertices = 0;
    m_inBatch = false;
    m_editing = false;
    m_picture = nullptr;
    m_pictureGL = nullptr;
}

// Does nothing on a static or unallocated batch, which has no position array; later draws are then
// turned away by makeRoom.
void KBatchGL::beginBatch(KGraphic* picture) {
    if (picture == nullptr || m_positions == nullptr) {
        return;
    }
    m_picture = picture;
    // Null for a picture of another class. Queuing still works, in white, but endBatch then draws
    // nothing.
    m_pictureGL = dynamic_cast<KGraphicGL*>(picture);
    // Texture coordinates are divided by these sizes as they are queued, so the sizes hold for the
    // whole batch: u = 32 in a picture of coordinate width 64 is stored as 0.5.
    m_divisorWidth = picture->getTextureCoordWidth();
    m_divisorHeight = picture->getTextureCoordHeight();
    m_quadVertices = m_triangleVertices = 0;
    m_inBatch = true;
}

void KBatchGL::endBatch() {
    if (!m_inBatch) {
        return;
    }
    m_inBatch = false;
    const int quads = m_quadVertices;
    const int triangles = m_triangleVertices;
    // Cleared before drawing, so the early returns below also leave an empty batch; when the
    // picture cannot be bound, the queued items are dropped.
    m_quadVertices = m_triangleVertices = 0;
    if (quads == 0 && triangles == 0) {
        return;
    }
    // Pending picture draws come first, with the arrays they were queued for.
    KGLRenderState::flushPending();
    // Colour and texture pointers are the same for each draw of this batch, so they are set only
    // when it takes over. The vertex pointer is named at each draw because quads and triangles
    // differ in floats per vertex.
    if (KGLRenderState::installedBatch != this) {
        KGLRenderState::installedBatch = this;
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, m_colors);
        glTexCoordPointer(2, GL_FLOAT, 0, m_texCoords);
    }
    // Asked separately from the installation above, because forgetTexture can switch this array
    // off while the batch stays installed.
    if (!KGLRenderState::texCoordArrayOn) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        KGLRenderState::texCoordArrayOn = true;
    }
    // Only untiled pictures are drawn by batches: texture 0.
    if (m_pictureGL == nullptr || !m_pictureGL->bindForDrawing(0, true, 1)) {
        return;
    }
    // The colour array overrides the current colour, which is therefore unknown afterwards.
    KGLRenderState::colorNotWhite = true;
    // With the colour marked unknown, installSharedArrays sets white instead of bringing back a
    // colour that predates this draw.
    KGLRenderState::colorKnown = false;
    // At most one kind is queued here, since makeRoom draws the other kind before a new one
    // starts; both are written from index 0 of the same arrays.
    if (quads > 0) {
        glVertexPointer(2, GL_FLOAT, 0, m_positions);
        glDrawArrays(GL_QUADS, 0, quads);
    } else {
        glVertexPointer(4, GL_FLOAT, 0, m_positions);
        glDrawArrays(GL_TRIANGLES, 0, triangles);
    }
    ++m_drawCalls;
}

// Must succeed before any vertex is queued, as the queue helpers do no bounds checks. With a
// capacity of 6, a first quad fits (4), a second would need 8, so the first is drawn and the
// second starts at index 0. An item that fills the arrays exactly still fits.
bool KBatchGL::makeRoom(int vertices, bool triangles) {
    if (!m_inBatch || m_positions == nullptr) {
        return false;
    }
    // A batch too small for even one item can never take it: drawing and restarting would not
    // make room, and writing it anyway would run past the arrays.
    if (vertices > m_capacity) {
        return false;
    }
    const int queued = triangles ? m_triangleVertices : m_quadVertices;
    const bool otherKind = triangles ? m_quadVertices > 0 : m_triangleVertices > 0;
    // Drawing at a change of kind also keeps the items in the order they were asked for.
    if (otherKind || queued + vertices > m_capacity) {
        KGraphic* picture = m_picture;
        endBatch();
        beginBatch(picture);
    }
    return true;
}

// Flips y from top-down game coordinates to OpenGL's bottom-up ones: with a render height of 480,
// y = 10 is stored as 470.
void KBatchGL::queueQuadVertex(float x, float y, float u, float v, float r, float g, float b, float a) {
    const int i = m_quadVertices++;
    m_positions[i * 2] = x;
    m_positions[i * 2 + 1] = KGLRenderState::currentRenderHeight - y;
    m_texCoords[i * 2] = u / m_divisorWidth;
    m_texCoords[i * 2 + 1] = v / m_divisorHeight;
    float* c = m_colors + i * 4;
    c[0] = r, c[1] = g, c[2] = b, c[3] = a;
}

void KBatchGL::queueTriangleVertex(float x, float y, float z, float w, float u, float v, float r, float g,
                                   float b, float a) {
    const int i = m_triangleVertices++;
    // The sign of w is dropped, so the stored w is not negative. For w = 2 and x = 100 the stored
    // pair is 200 and 2, which divides back to 100.
    const float aw = std::fabs(w);
    // Scaled by |w| so that OpenGL's divide by w restores the position and the texture is
    // interpolated with perspective.
    m_positions[i * 4] = aw * x;
    m_positions[i * 4 + 1] = aw * (KGLRenderState::currentRenderHeight - y);
    // Depth is reversed: z = 0 becomes 1 and z = 1 becomes 0 after the divide.
    m_positions[i * 4 + 2] = aw * (1 - z);
    m_positions[i * 4 + 3] = aw;
    m_texCoords[i * 2] = u / m_divisorWidth;
    m_texCoords[i * 2 + 1] = v / m_divisorHeight;
    float* c = m_colors + i * 4;
    c[0] = r, c[1] = g, c[2] = b, c[3] = a;
}

// Blend scales alpha alone: a tint alpha of 0.5 with blend 0.5 gives 0.25.
void KBatchGL::blitColor(float blend, float* rgba) const {
    if (m_pictureGL != nullptr && m_pictureGL->isTinted()) {
        const float* c = m_pictureGL->blitColor();
        rgba[0] = c[0], rgba[1] = c[1], rgba[2] = c[2], rgba[3] = c[3] * blend;
    } else {
        rgba[0] = rgba[1] = rgba[2] = 1, rgba[3] = blend;
    }
}

// Uses w = 1, so positions pass unchanged through the divide. The texture coordinates stay at 0, 0
// because the batch's picture is still bound when this is drawn.
void KBatchGL::drawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g,
                            float b, float a) {
    if (!makeRoom(3, true)) {
        return;
    }
    queueTriangleVertex(x1, y1, 0, 1, 0, 0, r, g, b, a);
    queueTriangleVertex(x2, y2, 0, 1, 0, 0, r, g, b, a);
    queueTriangleVertex(x3, y3, 0, 1, 0, 0, r, g, b, a);
}

void KBatchGL::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (!makeRoom(4, false)) {
        return;
    }
    // GL_QUADS takes corners in order around the outline; a strip's zigzag order would cross the
    // shape over itself.
    queueQuadVertex(x1, y1, 0, 0, r, g, b, a);
    queueQuadVertex(x2, y1, 0, 0, r, g, b, a);
    queueQuadVertex(x2, y2, 0, 0, r, g, b, a);
    queueQuadVertex(x1, y2, 0, 0, r, g, b, a);
}

void KBatchGL::blitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                        bool flipY) {
    if (!makeRoom(4, false)) {
        return;
    }
    const float w = sx2 - sx1;
    const float h = sy2 - sy1;
    float u1 = sx1, u2 = sx2, v1 = sy1, v2 = sy2;
    // Flipping swaps texture coordinates and leaves the corners alone, so the picture mirrors in
    // place.
    if (flipX) {
        std::swap(u1, u2);
    }
    if (flipY) {
        std::swap(v1, v2);
    }
    float c[4];
    blitColor(1, c);
    queueQuadVertex(dx, dy, u1, v1, c[0], c[1], c[2], c[3]);
    queueQuadVertex(dx + w, dy, u2, v1, c[0], c[1], c[2], c[3]);
    queueQuadVertex(dx + w, dy + h, u2, v2, c[0], c[1], c[2], c[3]);
    queueQuadVertex(dx, dy + h, u1, v2, c[0], c[1], c[2], c[3]);
}

void KBatchGL::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                               float zoom, float blend, bool flipX, bool flipY, float centerX,
                               float centerY) {
    // makeRoom is asked last because it may draw the queue; an invisible item should not cause
    // that.
    if (blend <= 0 || zoom <= 0 || !makeRoom(4, false)) {
        return;
    }
    const float w = sx2 - sx1;
    const float h = sy2 - sy1;
    // The zoomed rectangle keeps the pivot in place.
    const float cx = w / 2 + centerX;
    const float cy = h / 2 + centerY;
    // With width 100, dx = 10, centerX = 0 and zoom 2, cx is 50, left is -40 and right is 160: the
    // pivot at 60 has not moved.
    const float left = dx + cx - zoom * cx;
    const float right = left + zoom * w;
    const float top = dy + cy - zoom * cy;
    const float bottom = top + zoom * h;
    float xs[4] = {left, right, right, left};
    float ys[4] = {top, top, bottom, bottom};
    if (angle != 0) {
        // Turned about the zoomed rectangle's centre, counter-clockwise on screen: in bottom-up
        // coordinates that is the usual rotation.
        const float radians = angle * 3.14159265f / 180.0f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        const float renderHeight = KGLRenderState::currentRenderHeight;
        // The turn is about the middle of the zoomed rectangle even when centerX or centerY moved
        // the zoom pivot elsewhere.
        const float mx = (left + right) / 2;
        const float my = renderHeight - (top + bottom) / 2;
        for (int i = 0; i < 4; ++i) {
            const float x = xs[i] - mx;
            const float y = (renderHeight - ys[i]) - my;
            xs[i] = mx + c * x - s * y;
            // Converted back to top-down, because queueQuadVertex flips y again. At 90 degrees a
            // point 10 to the right of the centre ends up 10 above it on screen.
            ys[i] = renderHeight - (my + s * x + c * y);
        }
    }
    float u1 = sx1, u2 = sx2, v1 = sy1, v2 = sy2;
    if (flipX) {
        std::swap(u1, u2);
    }
    if (flipY) {
        std::swap(v1, v2);
    }
    // Same corner order as xs and ys: top left, top right, bottom right, bottom left.
    const float us[4] = {u1, u2, u2, u1};
    const float vs[4] = {v1, v1, v2, v2};
    float col[4];
    blitColor(blend, col);
    for (int i = 0; i < 4; ++i) {
        queueQuadVertex(xs[i], ys[i], us[i], vs[i], col[0], col[1], col[2], col[3]);
    }
}

void KBatchGL::blitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom,
                                 float blend, float centerX, float centerY) {
    blitAlphaRectFx(sx1, sy1, sx2, sy2, dx, dy, 0, zoom, blend, false, false, centerX, centerY);
}

// Source corner n lands on destination corner n, and the corners must be given in order around the
// outline.
void KBatchGL::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                                 float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                                 float dx4, float dy4) {
    if (!makeRoom(4, false)) {
        return;
    }
    float c[4];
    blitColor(1, c);
    queueQuadVertex(dx1, dy1, sx1, sy1, c[0], c[1], c[2], c[3]);
    queueQuadVertex(dx2, dy2, sx2, sy2, c[0], c[1], c[2], c[3]);
    queueQuadVertex(dx3, dy3, sx3, sy3, c[0], c[1], c[2], c[3]);
    queueQuadVertex(dx4, dy4, sx4, sy4, c[0], c[1], c[2], c[3]);
}

void KBatchGL::drawTexturedTriangle(float u1, float v1, float u2, float v2, float u3, float v3, float x1,
                                    float y1, float z1, float w1, float x2, float y2, float z2, float w2,
                                    float x3, float y3, float z3, float w3) {
    if (!makeRoom(3, true)) {
        return;
    }
    float c[4];
    blitColor(1, c);
    queueTriangleVertex(x1, y1, z1, w1, u1, v1, c[0], c[1], c[2], c[3]);
    queueTriangleVertex(x2, y2, z2, w2, u2, v2, c[0], c[1], c[2], c[3]);
    queueTriangleVertex(x3, y3, z3, w3, u3, v3, c[0], c[1], c[2], c[3]);
}

// Each corner's l scales red, green and blue but not alpha: a tint red of 0.8 with l = 0.5 gives
// 0.4. OpenGL blends the corner values across the triangle.
void KBatchGL::drawTexturedTriangleShaded(float u1, float v1, float u2, float v2, float u3, float v3,
                                          float x1, float y1, float z1, float w1, float l1, float x2,
                                          float y2, float z2, float w2, float l2, float x3, float y3,
                                          float z3, float w3, float l3) {
    if (!makeRoom(3, true)) {
        return;
    }
    float c[4];
    blitColor(1, c);
    if (m_pictureGL == nullptr || !m_pictureGL->isTinted()) {
        c[3] = 1;
    }
    queueTriangleVertex(x1, y1, z1, w1, u1, v1, c[0] * l1, c[1] * l1, c[2] * l1, c[3]);
    queueTriangleVertex(x2, y2, z2, w2, u2, v2, c[0] * l2, c[1] * l2, c[2] * l2, c[3]);
    queueTriangleVertex(x3, y3, z3, w3, u3, v3, c[0] * l3, c[1] * l3, c[2] * l3, c[3]);
}

// Like the shaded form, but with a separate factor for each colour channel at each corner.
void KBatchGL::drawTexturedTriangleColored(float u1, float v1, float u2, float v2, float u3, float v3,
                                           float x1, float y1, float z1, float w1, float r1, float g1,
                                           float b1, float x2, float y2, float z2, float w2, float r2,
                                           float g2, float b2, float x3, float y3, float z3, float w3,
                                           float r3, float g3, float b3) {
    if (!makeRoom(3, true)) {
        return;
    }
    float c[4];
    blitColor(1, c);
    if (m_pictureGL == nullptr || !m_pictureGL->isTinted()) {
        c[3] = 1;
    }
    queueTriangleVertex(x1, y1, z1, w1, u1, v1, c[0] * r1, c[1] * g1, c[2] * b1, c[3]);
    queueTriangleVertex(x2, y2, z2, w2, u2, v2, c[0] * r2, c[1] * g2, c[2] * b2, c[3]);
    queueTriangleVertex(x3, y3, z3, w3, u3, v3, c[0] * r3, c[1] * g3, c[2] * b3, c[3]);
}

// Has no effect on a dynamic batch, so setVertex and unlockVertices then ignore their calls too.
void KBatchGL::lockVertices() {
    if (m_vertices != nullptr) {
        m_editing = true;
    }
}

void KBatchGL::setVertex(int index, float x, float y, float z, float nx, float ny, float nz, float u,
                         float v) {
    if (!m_editing || index < 0 || index >= m_capacity) {
        return;
    }
    // Index 2 starts at float 16. Records that are not set during an edit keep their earlier
    // values.
    float* r = m_vertices + size_t(index) * kStaticStride;
    r[0] = x, r[1] = y, r[2] = z, r[3] = nx, r[4] = ny, r[5] = nz, r[6] = u, r[7] = v;
}

void KBatchGL::unlockVertices() {
    if (!m_editing) {
        return;
    }
    KGLRenderState::flushPending();
    if (m_buffer >= 0 && GLFunctions::glBindBufferARB != nullptr) {
        GLFunctions::glBindBufferARB(GL_ARRAY_BUFFER_ARB, GLuint(m_buffer));
        // The whole capacity is sent, however few vertices changed. OpenGL copies the data, and
        // m_vertices stays as the master for later edits and for drawing without a buffer object.
        GLFunctions::glBufferDataARB(GL_ARRAY_BUFFER_ARB,
                                     GLsizeiptrARB(sizeof(float) * kStaticStride * size_t(m_capacity)),
                                     m_vertices, GL_STATIC_DRAW_ARB);
        // While a buffer is bound, pointer calls take offsets into it, so the client arrays used
        // elsewhere need it unbound.
        GLFunctions::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    }
    m_editing = false;
}

void KBatchGL::drawVertices(int first, int count, KGraphic* texture) {
    if (m_vertices == nullptr) {
        return;
    }
    // Never read past the buffer, whatever range the caller asks for.
    if (first < 0 || count <= 0 || first >= m_capacity) {
        return;
    }
    // With a capacity of 100, first = 90 and count = 30 this draws 10 vertices; OpenGL ignores the
    // last one, which completes no triangle.
    count = std::min(count, m_capacity - first);
    KGLRenderState::flushPending();
    // Makes the next draw that uses the shared arrays restore its own pointers through
    // installSharedArrays.
    KGLRenderState::installedBatch = this;
    const bool useBuffer = m_buffer >= 0 && GLFunctions::glBindBufferARB != nullptr;
    // With a vertex buffer bound the "pointers" are byte offsets into it; they are made from
    // integers because pointer arithmetic on null is undefined.
    uintptr_t base = reinterpret_cast<uintptr_t>(m_vertices);
    if (useBuffer) {
        GLFunctions::glBindBufferARB(GL_ARRAY_BUFFER_ARB, GLuint(m_buffer));
        base = 0;
    }
    const auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    const GLsizei stride = sizeof(float) * kStaticStride;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, at(0));
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, stride, at(sizeof(float) * 3));
    // The records carry no colour, so the current OpenGL colour applies to the whole draw.
    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    KGLRenderState::texCoordArrayOn = true;
    glTexCoordPointer(2, GL_FLOAT, stride, at(sizeof(float) * 6));
    auto* textureGL = dynamic_cast<KGraphicGL*>(texture);
    if (textureGL == nullptr || !textureGL->bindForDrawing(0, true, 1)) {
        // A picture without texture (a material without one) draws its colour alone.
        KGLRenderState::forgetTexture();
        KGLRenderState::setBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDrawArrays(GL_TRIANGLES, first, count);
    // endBatch does not touch the normal array, so leaving it on would make a following dynamic
    // batch read normals from this one's records.
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (useBuffer) {
        GLFunctions::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    }
}
