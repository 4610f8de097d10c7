#pragma once
#include <GL/gl.h>

#include "engine/KBatch.h"

class KGraphicGL;

// The OpenGL batch; every live one sits in KList<KBatchGL> so that the window can release its
// device resources before the context goes. Dynamic batches queue quads (4 vertices, 2 position
// floats each) or triangles (3 vertices, homogeneous positions) in client arrays and draw them
// with one call; static batches hold 3D vertices with normals, in a vertex buffer object when the
// driver offers one.
class KBatchGL : public KBatch {
public:
    KBatchGL();
    ~KBatchGL() override;
    KBatchGL(const KBatchGL&) = delete;
    KBatchGL& operator=(const KBatchGL&) = delete;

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
    bool isBufferLost() override { return false; }

    int capacity() const { return m_capacity; }
    // Draw calls made by endBatch since construction (tests check that overflowing input flushes).
    int drawCalls() const { return m_drawCalls; }

private:
    // Makes room for `vertices` more of a kind, drawing what is queued first when the kind changes
    // or the room is short. False when even an empty batch cannot hold them.
    bool makeRoom(int vertices, bool triangles);
    void queueQuadVertex(float x, float y, float u, float v, float r, float g, float b, float a);
    void queueTriangleVertex(float x, float y, float z, float w, float u, float v, float r, float g, float b,
                             float a);
    // The blit colour of the picture (white when it is not tinted), alpha times `blend`.
    void blitColor(float blend, float* rgba) const;

    int m_capacity = 0;
    float* m_positions = nullptr;
    float* m_texCoords = nullptr;
    float* m_colors = nullptr;
    float* m_vertices = nullptr; // static records: x, y, z, nx, ny, nz, u, v
    GLint m_buffer = -1;

    KGraphic* m_picture = nullptr;
    KGraphicGL* m_pictureGL = nullptr;
    float m_divisorWidth = 1;
    float m_divisorHeight = 1;
    bool m_inBatch = false;
    bool m_editing = false;
    int m_quadVertices = 0;
    int m_triangleVertices = 0;
    int m_drawCalls = 0;
};
