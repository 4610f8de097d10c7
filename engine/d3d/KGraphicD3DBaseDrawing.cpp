/*
 * Draws flat shapes and pictures by building a few vertices on the stack and handing them straight
 * to the device. A draw asks drawGuard first, then sets render state and the world matrix, and
 * submits vertices last. State has to come before the vertices of a textured quad, because texture
 * coordinates are divided by the size of the texture that m_cache holds as bound. Plain blits run
 * under an identity world, while rotated, zoomed and stretched ones are built around their pivot
 * and placed by setFxWorld. Tiled pictures are cut into pieces, and each piece is drawn with its
 * own texture.
 */
#include "engine/d3d/KGraphicD3DBase.h"

#include "engine/Matrix4.h"
#include "engine/d3d/D3DRenderCache.h"
#include "engine/d3d/KGraphicD3DInternal.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DTexture.h"

#include <algorithm>
#include <utility>

// A Direct3D picture's drawing: flat primitives, plain, blended and transformed blits, tiled
// pictures, stretched and arbitrary quads, and masked blits. Vertices are in world space with y
// negated; textured blits move half a pixel so that texel centres fall on pixel centres.

namespace d3d = platform::d3d;
using KGraphicD3DInternal::MaskVertex;
using KGraphicD3DInternal::QuadVertex;

namespace {

constexpr uint32_t kQuadFvf = d3d::kFvfXyz | d3d::kFvfDiffuse | d3d::kFvfTex1;
// Two coordinate pairs per vertex, since the picture and its mask may sit in textures of different
// sizes. The flags have to match the field order of MaskVertex.
constexpr uint32_t kMaskFvf = d3d::kFvfXyz | d3d::kFvfDiffuse | d3d::kFvfTex2;
// Angles arrive in degrees and the rotation matrix takes radians: 90 becomes about 1.5708.
constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

} // namespace

// The multiplier scales only the alpha of the blit colour, so fading leaves the tint alone: a blit
// alpha of 0.5 with a multiplier of 0.5 gives 0.25.
uint32_t KGraphicD3DBase::vertexColor(float multiplier) const {
    return KGraphicD3DInternal::argb(m_blitColor[0], m_blitColor[1], m_blitColor[2], m_blitColor[3] * multiplier);
}

// ---- flat primitives ----

void KGraphicD3DBase::drawColored(int primitive, int primitiveCount, const float* xy, int vertices, float r,
                                  float g, float b, float a) {
    // Shared by the flat shapes below. The points come in as x, y pairs in screen orientation, and
    // the caller picks the primitive type and count that fit them.
    if (!drawGuard(m_cache)) {
        return;
    }
    applyColorState();
    // Flat shapes are drawn in the view itself, whatever a transformed blit left behind.
    restoreIdentityWorld(m_cache);
    const uint32_t color = KGraphicD3DInternal::argb(r, g, b, a);
    // Room for four vertices, so a caller may pass at most four points; the ones here pass 1, 2 or
    // 4.
    QuadVertex v[4] = {};
    for (int i = 0; i < vertices; ++i) {
        v[i] = QuadVertex{xy[i * 2], -xy[i * 2 + 1], 0, color, 0, 0};
    }
    m_cache.device->setFVF(kQuadFvf);
    // The count is in primitives, not vertices: the four corners of a rectangle make a strip of 2
    // triangles.
    m_cache.device->drawPrimitiveUP(primitive, unsigned(primitiveCount), v, sizeof(QuadVertex));
}

void KGraphicD3DBase::plotPixel(float x, float y, float r, float g, float b, float a) {
    const float xy[2] = {x, y};
    drawColored(d3d::kPointList, 1, xy, 1, r, g, b, a);
}

void KGraphicD3DBase::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    const float xy[4] = {x1, y1, x2, y2};
    drawColored(d3d::kLineList, 1, xy, 2, r, g, b, a);
}

void KGraphicD3DBase::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    // Strip order: the two top corners, then the two bottom ones, so that both triangles share the
    // diagonal from (x2, y1) to (x1, y2).
    const float xy[8] = {x1, y1, x2, y1, x1, y2, x2, y2};
    drawColored(d3d::kTriangleStrip, 2, xy, 4, r, g, b, a);
}

void KGraphicD3DBase::drawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                               float r, float g, float b, float a) {
    // The caller's corners go around the quad. The last two trade places, because a strip in the
    // order 1, 2, 3, 4 would fold over itself like a bow tie.
    const float xy[8] = {x1, y1, x2, y2, x4, y4, x3, y3};
    drawColored(d3d::kTriangleStrip, 2, xy, 4, r, g, b, a);
}

// ---- quads ----

void KGraphicD3DBase::drawSourceQuad(float x1, float y1, float x2, float y2, float x, float y, bool flipX,
                                     bool flipY, float multiplier) {
    // The source rectangle at its own size, its top-left corner at (x, y) of world space (y up).
    drawStretchQuad(x1, y1, x2, y2, x, y, x + (x2 - x1), y - (y2 - y1), flipX, flipY, multiplier);
}

// Maps a source rectangle in texels onto a rectangle in the current world space. The caller must
// already have applied the state for the right texture slot and set the world matrix; this method
// changes neither.
void KGraphicD3DBase::drawStretchQuad(float sx1, float sy1, float sx2, float sy2, float left, float top,
                                      float right, float bottom, bool flipX, bool flipY, float blend) {
    // Without a bound texture there is no size to divide by, so nothing is drawn.
    if (m_cache.boundTexture == nullptr || m_cache.device == nullptr) {
        return;
    }
    // A flip swaps the edges of the destination and keeps the texture coordinates, so the image is
    // mirrored inside the same rectangle. Flipping one axis also reverses the triangle winding, so
    // these quads rely on culling being off.
    if (flipX) {
        std::swap(left, right);
    }
    if (flipY) {
        std::swap(top, bottom);
    }
    // This is the size of the texture, not of the picture, which may fill only part of it. A
    // picture 100 texels wide in a 128 texel texture ends at u = 100 / 128 = 0.78125.
    const float dw = m_cache.boundWidth;
    const float dh = m_cache.boundHeight;
    const uint32_t color = vertexColor(blend);
    const QuadVertex v[4] = {
        {left, top, 0, color, sx1 / dw, sy1 / dh},
        {right, top, 0, color, sx2 / dw, sy1 / dh},
        {left, bottom, 0, color, sx1 / dw, sy2 / dh},
        {right, bottom, 0, color, sx2 / dw, sy2 / dh},
    };
    m_cache.device->setFVF(kQuadFvf);
    m_cache.device->drawPrimitiveUP(d3d::kTriangleStrip, 2, v, sizeof(QuadVertex));
}

// Builds scale, then rotation, then translation, for a quad whose pivot lies at the origin; (cx,
// cy) is the pivot measured from the quad's top-left corner. With dx = 100 and cx = 16 the pivot
// lands at 115.5, so an unrotated quad at zoom 1 has its left edge at 115.5 - 16 = 99.5, just
// where a plain blit puts it. It uses the device without a check, so drawGuard has to pass first.
void KGraphicD3DBase::setFxWorld(float dx, float dy, float cx, float cy, float angle, float zoom) {
    float scaling[16];
    float rotation[16];
    float translation[16];
    float world[16];
    Matrix4Scaling(scaling, zoom, zoom, 1);
    Matrix4RotationZ(rotation, angle * kDegreesToRadians);
    Matrix4Translation(translation, dx + cx - 0.5f, 0.5f - (dy + cy), 0);
    // The order matters: translating before the rotation would swing the quad around the world
    // origin instead of its own pivot.
    Matrix4Multiply(world, scaling, rotation);
    // The product is written over its own left operand, so Matrix4Multiply has to cope with an
    // output that is also an input.
    Matrix4Multiply(world, world, translation);
    m_cache.device->setTransform(d3d::kTransformWorld, world);
    // Records that the world is no longer the identity. Draws that place their vertices directly
    // call restoreIdentityWorld before they submit.
    m_cache.worldChanged = true;
}

// ---- blits ----

void KGraphicD3DBase::blitRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                               bool flipY) {
    blitRectF(sx1, sy1, sx2, sy2, float(dx), float(dy), flipX, flipY);
}

void KGraphicD3DBase::blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                                    bool flipY) {
    blitAlphaRectF(sx1, sy1, sx2, sy2, float(dx), float(dy), flipX, flipY);
}

void KGraphicD3DBase::blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                                bool flipY) {
    if (isTiled()) {
        // Angle 0, zoom 1 and no centre offset give the same placement as the untiled path.
        // blitTiled does its own guard check, so none is needed before this call.
        blitTiledRectFxF(sx1, sy1, sx2, sy2, dx, dy, 0, 1, flipX, flipY, 0, 0);
        return;
    }
    if (!drawGuard(m_cache)) {
        return;
    }
    // The state goes first: drawStretchQuad, reached through drawSourceQuad, reads the bound
    // texture and its size from the cache.
    applyOpaqueState(0);
    restoreIdentityWorld(m_cache);
    drawSourceQuad(sx1, sy1, sx2, sy2, dx - 0.5f, 0.5f - dy, flipX, flipY, 1);
}

// The blended twin of blitRectF. The vertex alpha is the blit colour's own, as the multiplier
// passed on is 1.
void KGraphicD3DBase::blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                                     bool flipY) {
    if (isTiled()) {
        blitTiledAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, 0, 1, 1, flipX, flipY, 0, 0);
        return;
    }
    if (!drawGuard(m_cache)) {
        return;
    }
    applyBlendState(0);
    restoreIdentityWorld(m_cache);
    drawSourceQuad(sx1, sy1, sx2, sy2, dx - 0.5f, 0.5f - dy, flipX, flipY, 1);
}

void KGraphicD3DBase::blitRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                                 float zoom, bool flipX, bool flipY, float centerX, float centerY) {
    // An opaque blit passes 1 for the blend value, which blitFx does not look at when blended is
    // false.
    blitFx(sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, false, 1, flipX, flipY, centerX, centerY);
}

void KGraphicD3DBase::blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                  float zoom, bool flipX, bool flipY, float centerX, float centerY) {
    blitFx(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, false, 1, flipX, flipY, centerX, centerY);
}

void KGraphicD3DBase::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                      float angle, float zoom, float blend, bool flipX, bool flipY,
                                      float centerX, float centerY) {
    blitFx(sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, true, blend, flipX, flipY, centerX, centerY);
}

void KGraphicD3DBase::blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                       float angle, float zoom, float blend, bool flipX, bool flipY,
                                       float centerX, float centerY) {
    blitFx(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, true, blend, flipX, flipY, centerX, centerY);
}

// The common end of the four rotating and zooming blits above. It turns the centre offset into a
// pivot, loads the matrix, and draws the source rectangle around the origin.
void KGraphicD3DBase::blitFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                             float zoom, bool blended, float blend, bool flipX, bool flipY, float centerX,
                             float centerY) {
    // Written as a negated comparison so that NaN is rejected together with zero and negative
    // values. A blend of 0 would draw nothing visible, so it ends here too.
    if (!(zoom > 0) || (blended && !(blend > 0))) {
        return;
    }
    if (isTiled()) {
        blitTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, blended, blend, flipX, flipY, centerX, centerY);
        return;
    }
    if (!drawGuard(m_cache)) {
        return;
    }
    // The pivot is the middle of the source rectangle moved by the centre offset. For a source 32
    // wide, centerX = 0 gives 16, and centerX = -16 gives 0, which turns the picture about its
    // left edge.
    const float cx = (sx2 - sx1) / 2 + centerX;
    const float cy = (sy2 - sy1) / 2 + centerY;
    setFxWorld(dx, dy, cx, cy, angle, zoom);
    if (blended) {
        applyBlendState(0);
    } else {
        applyOpaqueState(0);
    }
    // The top-left corner goes to (-cx, cy), with y up, which leaves the pivot exactly at the
    // origin for setFxWorld's matrix.
    drawSourceQuad(sx1, sy1, sx2, sy2, -cx, cy, flipX, flipY, blended ? blend : 1);
}

// ---- tiled pictures ----

void KGraphicD3DBase::blitTiledRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                      float angle, float zoom, bool flipX, bool flipY, float centerX,
                                      float centerY) {
    blitTiledRectFxF(sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, flipX, flipY, centerX, centerY);
}

void KGraphicD3DBase::blitTiledAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                           float angle, float zoom, float blend, bool flipX, bool flipY,
                                           float centerX, float centerY) {
    blitTiledAlphaRectFxF(sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, blend, flipX, flipY, centerX,
                          centerY);
}

void KGraphicD3DBase::blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                       float angle, float zoom, bool flipX, bool flipY, float centerX,
                                       float centerY) {
    blitTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, false, 1, flipX, flipY, centerX, centerY);
}

void KGraphicD3DBase::blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                            float angle, float zoom, float blend, bool flipX, bool flipY,
                                            float centerX, float centerY) {
    blitTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, true, blend, flipX, flipY, centerX, centerY);
}

namespace {

// Carries what the tile callback needs. The callbacks are captureless lambdas turned into function
// pointers, so they can hold no state of their own and get this through a void pointer. It lives
// on the stack of blitTiled and is valid only during the walk.
struct D3DTiledBlit {
    KGraphicD3DBase* picture;
    bool blended;
    float blend;
    bool flipX;
    bool flipY;
    // Where the source rectangle starts, raised to 0 when negative; piece offsets are measured
    // from here.
    float startX;
    float startY;
    float sx2;
    float sy2;
    // The pivot of the whole blit, the same for each piece, so that the pieces turn and zoom as
    // one picture.
    float cx;
    float cy;
    void (*draw)(D3DTiledBlit& blit, const KTilePiece& piece, float left, float top);
};

} // namespace

// Draws a tiled picture piece by piece under a single world matrix. walkTextureTiles supplies the
// parts of the source rectangle that fall on each tile; the callback works out where a part
// belongs and the draw function submits it.
void KGraphicD3DBase::blitTiled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                float zoom, bool blended, float blend, bool flipX, bool flipY, float centerX,
                                float centerY) {
    // These checks repeat those in blitFx because the public tiled methods come here directly.
    if (!isTiled() || !(zoom > 0) || (blended && !(blend > 0))) {
        return;
    }
    if (!drawGuard(m_cache)) {
        return;
    }
    const float cx = (sx2 - sx1) / 2 + centerX;
    const float cy = (sy2 - sy1) / 2 + centerY;
    setFxWorld(dx, dy, cx, cy, angle, zoom);
    D3DTiledBlit blit{this,
                      blended,
                      blend,
                      flipX,
                      flipY,
                      std::max(sx1, 0.0f),
                      std::max(sy1, 0.0f),
                      sx2,
                      sy2,
                      cx,
                      cy,
                      [](D3DTiledBlit& b, const KTilePiece& piece, float left, float top) {
                          KGraphicD3DBase* self = b.picture;
                          // Pieces may lie in different textures, so the state is applied anew for
                          // each one, and before its quad reads the bound size.
                          if (b.blended) {
                              self->applyBlendState(piece.texture);
                          } else {
                              self->applyOpaqueState(piece.texture);
                          }
                          // The texels are read at the piece's place in its texture, which is not
                          // its place in the picture; that one only decides left and top.
                          self->drawSourceQuad(piece.textureX, piece.textureY, piece.textureX + piece.width,
                                               piece.textureY + piece.height, left, top, b.flipX, b.flipY,
                                               b.blended ? b.blend : 1);
                      }};
    walkTextureTiles(
        m_tileCount, m_tiles, sx1, sy1, sx2, sy2,
        [](const KTilePiece& piece, void* context) {
            auto* b = static_cast<D3DTiledBlit*>(context);
            // An empty piece has nothing to draw; the negated form also drops NaN sizes.
            if (!(piece.width > 0) || !(piece.height > 0)) {
                return;
            }
            float offsetX = piece.x - b->startX;
            float offsetY = piece.y - b->startY;
            if (b->flipX) {
                // When flipped, the pieces trade places as well as being mirrored one by one in
                // drawStretchQuad. For a source from 0 to 300 cut at 256, the first piece moves to
                // 300 - 0 - 256 = 44 and the second, 44 wide, to 300 - 256 - 44 = 0.
                offsetX = (b->sx2 - b->startX) - offsetX - piece.width;
            }
            if (b->flipY) {
                offsetY = (b->sy2 - b->startY) - offsetY - piece.height;
            }
            // The offset is added in x but subtracted in y, because source rows count downwards
            // and world y points up.
            b->draw(*b, piece, -b->cx + offsetX, b->cy - offsetY);
        },
        &blit);
}

// ---- stretched, arbitrary and masked quads ----

void KGraphicD3DBase::stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1,
                                       float dx2, float dy2, float blend, float angle, bool flipX, bool flipY,
                                       float centerX, float centerY) {
    if (!drawGuard(m_cache)) {
        return;
    }
    // The pivot comes from the destination size, not from the source as in blitFx, because the
    // quad is built at its final size. For dx1 = 10 and dx2 = 110 the quad spans -50 to 50 and the
    // matrix moves it by 59.5, giving 9.5 to 109.5.
    const float w = dx2 - dx1;
    const float h = dy2 - dy1;
    const float cx = w / 2 + centerX;
    const float cy = h / 2 + centerY;
    // Rotation, then translation: no zoom of its own, the destination rectangle gives the size.
    setFxWorld(dx1, dy1, cx, cy, angle, 1);
    // Texture slot 0 only, tiled or not.
    applyBlendState(0);
    drawStretchQuad(sx1, sy1, sx2, sy2, -cx, cy, w - cx, cy - h, flipX, flipY, blend);
}

// Maps four source corners onto four free destination corners. With one texture this is a single
// strip. A tiled picture is split into two triangles, which are clipped against each tile in
// source space and carried over to the destination corner by corner.
void KGraphicD3DBase::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                        float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                        float dx3, float dy3, float dx4, float dy4) {
    if (!drawGuard(m_cache)) {
        return;
    }
    d3d::Device* device = m_cache.device;
    const uint32_t color = vertexColor(1);
    if (!isTiled()) {
        applyBlendState(0);
        restoreIdentityWorld(m_cache);
        // This can be tested only after applyBlendState, as the divisions below use the size of
        // the bound texture.
        if (m_cache.boundTexture == nullptr) {
            return;
        }
        const float dw = m_cache.boundWidth;
        const float dh = m_cache.boundHeight;
        // Corners go around the quad; a strip wants them in the order 1, 2, 4, 3.
        const QuadVertex v[4] = {
            {dx1 - 0.5f, 0.5f - dy1, 0, color, sx1 / dw, sy1 / dh},
            {dx2 - 0.5f, 0.5f - dy2, 0, color, sx2 / dw, sy2 / dh},
            {dx4 - 0.5f, 0.5f - dy4, 0, color, sx4 / dw, sy4 / dh},
            {dx3 - 0.5f, 0.5f - dy3, 0, color, sx3 / dw, sy3 / dh},
        };
        device->setFVF(kQuadFvf);
        device->drawPrimitiveUP(d3d::kTriangleStrip, 2, v, sizeof(QuadVertex));
        return;
    }
    restoreIdentityWorld(m_cache);
    KTextureTile pieces[4 * K_MAX_TEXTURE_TILES];
    // The coverage comes in pieces that may outnumber the tiles; the array holds four for each
    // possible tile.
    const int count = buildTileCoverage(m_tileCount, m_tiles, int(m_width), int(m_height), pieces);
    // Source and destination are cut along the same diagonal, from corner 1 to corner 3, so each
    // source triangle has exactly one destination triangle at the same index.
    const float sources[2][6] = {{sx1, sy1, sx2, sy2, sx3, sy3}, {sx1, sy1, sx3, sy3, sx4, sy4}};
    const float destinations[2][6] = {{dx1, dy1, dx2, dy2, dx3, dy3}, {dx1, dy1, dx3, dy3, dx4, dy4}};
    float clipped[K_MAX_CLIPPED_TRIANGLES * 6];
    for (int p = 0; p < count; ++p) {
        const KTextureTile& piece = pieces[p];
        // Pieces one pixel or less in either direction are skipped: one from 256 to 257 draws
        // nothing.
        if (!(piece.x2 - piece.x1 > 1) || !(piece.y2 - piece.y1 > 1)) {
            continue;
        }
        for (int tri = 0; tri < 2; ++tri) {
            const float* s = sources[tri];
            // The triangle is clipped in picture coordinates. What is left may have more than
            // three corners, so it comes back as n triangles of six floats each; 0 means the tile
            // and the triangle do not meet.
            const int n = clipTrianglesToTile(s[0], s[1], s[2], s[3], s[4], s[5], piece.x1, piece.y1, piece.x2,
                                              piece.y2, clipped);
            if (n == 0) {
                continue;
            }
            const float area = triangleDoubleArea(s);
            for (int k = 0; k < n; ++k) {
                // A device lost on the way ends the quad.
                if (!drawGuard(m_cache)) {
                    return;
                }
                // The state is set again for each triangle, since the guard runs before each one
                // and the tile decides the texture.
                applyBlendState(piece.texture);
                if (m_cache.boundTexture == nullptr) {
                    continue;
                }
                const float dw = m_cache.boundWidth;
                const float dh = m_cache.boundHeight;
                QuadVertex v[3];
                for (int c = 0; c < 3; ++c) {
                    // Six floats per triangle and two per corner: the last corner of the second
                    // triangle is at 1 * 6 + 2 * 2 = 10 and 11.
                    const float px = clipped[k * 6 + c * 2];
                    const float py = clipped[k * 6 + c * 2 + 1];
                    float mx = 0;
                    float my = 0;
                    // Finds the weights of the point within the uncut source triangle and applies
                    // them to the destination triangle. The midpoint of a source edge thus lands
                    // on the midpoint of the matching destination edge, and neighbouring pieces
                    // meet.
                    mapPointBarycentric(area, s, px, py, destinations[tri], mx, my);
                    // The picture position is turned into a texel of this tile's texture. With
                    // piece.x1 = 256, textureX = 0 and px = 300 the texel is 44, or u = 0.6875 in
                    // a texture 64 wide.
                    v[c] = QuadVertex{mx - 0.5f,
                                      0.5f - my,
                                      0,
                                      color,
                                      (px - piece.x1 + piece.textureX) / dw,
                                      (py - piece.y1 + piece.textureY) / dh};
                }
                device->setFVF(kQuadFvf);
                device->drawPrimitiveUP(d3d::kTriangleList, 1, v, sizeof(QuadVertex));
            }
        }
    }
}

void KGraphicD3DBase::blitRectWithMask(float sx1, float sy1, float sx2, float sy2, KGraphic* mask, float msx1,
                                       float msy1, float msx2, float msy2, float dx1, float dy1, float dx2,
                                       float dy2, bool flipX, bool flipY) {
    // The cast gives null both for a null mask and for a picture of another kind; either way
    // nothing is drawn.
    auto* maskPicture = dynamic_cast<KGraphicD3DBase*>(mask);
    if (maskPicture == nullptr || !drawGuard(m_cache)) {
        return;
    }
    d3d::Device* device = m_cache.device;
    applyBlendState(0);
    restoreIdentityWorld(m_cache);
    // Leaving here is still harmless to later draws, because stage 1 has not been touched yet.
    if (m_cache.boundTexture == nullptr) {
        return;
    }
    // Only slot 0 of the picture and of the mask takes part, tiled or not.
    d3d::Texture* maskTexture = maskPicture->m_textures[0];
    // An empty slot has a width of 0; 1 stands in so that the division below stays finite.
    const float mw = maskPicture->m_textureWidths[0] > 0 ? maskPicture->m_textureWidths[0] : 1;
    const float mh = maskPicture->m_textureHeights[0] > 0 ? maskPicture->m_textureHeights[0] : 1;
    device->setTexture(1, maskTexture);
    setStageFilter(1, maskPicture->m_textureFilter, false);
    setStageAddress(1, maskPicture->m_addressMode);
    // Colour from stage 0 unchanged; alpha = the mask's alpha x stage 0's.
    device->setTextureStageState(1, d3d::kTssColorOp, d3d::kTopSelectArg1);
    device->setTextureStageState(1, d3d::kTssColorArg1, d3d::kTaCurrent);
    // A mask alpha of 0.5 over a picture alpha of 0.5 gives 0.25, so either one can hide a pixel.
    device->setTextureStageState(1, d3d::kTssAlphaOp, d3d::kTopModulate);
    device->setTextureStageState(1, d3d::kTssAlphaArg1, d3d::kTaTexture);
    device->setTextureStageState(1, d3d::kTssAlphaArg2, d3d::kTaCurrent);
    float left = dx1 - 0.5f;
    float right = dx2 - 0.5f;
    float top = 0.5f - dy1;
    float bottom = 0.5f - dy2;
    // The flip moves the corners, which carry both coordinate pairs, so picture and mask are
    // mirrored together.
    if (flipX) {
        std::swap(left, right);
    }
    if (flipY) {
        std::swap(top, bottom);
    }
    const float dw = m_cache.boundWidth;
    const float dh = m_cache.boundHeight;
    const uint32_t color = vertexColor(1);
    const MaskVertex v[4] = {
        {left, top, 0, color, sx1 / dw, sy1 / dh, msx1 / mw, msy1 / mh},
        {right, top, 0, color, sx2 / dw, sy1 / dh, msx2 / mw, msy1 / mh},
        {left, bottom, 0, color, sx1 / dw, sy2 / dh, msx1 / mw, msy2 / mh},
        {right, bottom, 0, color, sx2 / dw, sy2 / dh, msx2 / mw, msy2 / mh},
    };
    device->setFVF(kMaskFvf);
    device->drawPrimitiveUP(d3d::kTriangleStrip, 2, v, sizeof(MaskVertex));
    // Stage 1 is switched off again, otherwise the next draw with one texture would still be
    // multiplied by this mask.
    device->setTexture(1, nullptr);
    device->setTextureStageState(1, d3d::kTssColorOp, d3d::kTopDisable);
    device->setTextureStageState(1, d3d::kTssAlphaOp, d3d::kTopDisable);
}
