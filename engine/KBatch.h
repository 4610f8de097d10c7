#pragma once
#include "engine/KObjectBase.h"
#include "engine/KObjectListable.h"

class KGraphic;

// A vertex batch of the renderer, made by `createKBatch`: many textured quads or triangles of one
// picture drawn with one call, or a static buffer of 3D vertices with normals that models draw
// from. Coordinates are top-down game pixels; texture coordinates are texture pixels. Every back
// end implements the same operations with the same meaning.
class KBatch : public KObjectBase, public KObjectListable {
public:
    ~KBatch() override = default;

    // Room for `quads` quads (6 vertices each), dynamic coloured use.
    virtual bool allocateQuads(int quads) = 0;
    // Usage 0 pre-transformed 2D, 1 untransformed coloured, 2 static 3D with normals.
    virtual bool allocateBuffer(int vertices, int usage) = 0;
    virtual void freeBuffer() = 0;

    virtual void beginBatch(KGraphic* picture) = 0;
    virtual void endBatch() = 0;

    virtual void drawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g,
                              float b, float a) = 0;
    virtual void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    virtual void blitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX = false,
                          bool flipY = false) = 0;
    virtual void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                 float zoom, float blend, bool flipX = false, bool flipY = false,
                                 float centerX = 0, float centerY = 0) = 0;
    virtual void blitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom,
                                   float blend, float centerX = 0, float centerY = 0) = 0;
    virtual void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                   float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                   float dx3, float dy3, float dx4, float dy4) = 0;
    // Per vertex: x, y, z, w; texture coordinates in texture pixels.
    virtual void drawTexturedTriangle(float u1, float v1, float u2, float v2, float u3, float v3, float x1,
                                      float y1, float z1, float w1, float x2, float y2, float z2, float w2,
                                      float x3, float y3, float z3, float w3) = 0;
    // Per vertex: x, y, z, w, brightness.
    virtual void drawTexturedTriangleShaded(float u1, float v1, float u2, float v2, float u3, float v3,
                                            float x1, float y1, float z1, float w1, float l1, float x2,
                                            float y2, float z2, float w2, float l2, float x3, float y3,
                                            float z3, float w3, float l3) = 0;
    // Per vertex: x, y, z, w, r, g, b.
    virtual void drawTexturedTriangleColored(float u1, float v1, float u2, float v2, float u3, float v3,
                                             float x1, float y1, float z1, float w1, float r1, float g1,
                                             float b1, float x2, float y2, float z2, float w2, float r2,
                                             float g2, float b2, float x3, float y3, float z3, float w3,
                                             float r3, float g3, float b3) = 0;

    // Static vertices (usage 2): lock, set, unlock, then draw runs of them.
    virtual void lockVertices() = 0;
    virtual void setVertex(int index, float x, float y, float z, float nx, float ny, float nz, float u,
                           float v) = 0;
    virtual void unlockVertices() = 0;
    virtual void drawVertices(int first, int count, KGraphic* texture) = 0;
    virtual bool isBufferLost() = 0;
};
