/*
 * Turns source areas in picture pixels, y running down, into OpenGL vertices whose y runs up, by
 * subtracting from the current render height. A textured draw starts with bindForDrawing, which
 * picks texture, blend and colour and leaves in KGLRenderState the divisors for texture
 * coordinates, so coordinates can be worked out only after it. Unmasked textured quads then join
 * the pending draws, which are flushed around a matrix change because they take the matrix current
 * at the flush. Tiled blits walk the tiles under one matrix, while tiled quads are cut against the
 * tile coverage. Masked blits and flat primitives skip the queue.
 */
#include "engine/gl/KGraphicGL.h"

#include "engine/gl/GLFunctions.h"
#include "engine/gl/KGLRenderState.h"

#include <GL/glext.h>

#include <algorithm>
#include <utility>

// An OpenGL picture's drawing: plain, blended and transformed blits, tiled pictures, stretched
// and arbitrary quads, masked blits and flat primitives.

namespace {

// One textured quad queued with the pending picture draws: corners (xl, yt)-(xr, yb), mirrored as
// asked, showing the source rectangle of the bound texture.
void drawSourceQuad(float xl, float xr, float yt, float yb, bool flipX, bool flipY, float sx1, float sy1,
                    float sx2, float sy2) {
    // Mirroring swaps the destination edges and leaves the texture coordinates alone, so the quad
    // covers the same area. With xl 10 and xr 42, a flip puts the source's left edge at 42 and its
    // right edge at 10.
    if (flipX) {
        std::swap(xl, xr);
    }
    if (flipY) {
        std::swap(yt, yb);
    }
    // Strip order is top left, top right, bottom left, bottom right; the texture coordinates below
    // must follow the same order, or the picture twists across the quad.
    const float p[8] = {xl, yt, xr, yt, xl, yb, xr, yb};
    const float dw = KGLRenderState::divisorWidth;
    const float dh = KGLRenderState::divisorHeight;
    const float t[8] = {sx1 / dw, sy1 / dh, sx2 / dw, sy1 / dh, sx1 / dw, sy2 / dh, sx2 / dw, sy2 / dh};
    KGLRenderState::queueStripQuad(p, t);
}

} // namespace

// ---- Drawing ----

bool KGraphicGL::bindForDrawing(int index, bool blended, float blend) {
    // A negative name marks a texture that does not exist. Returning here leaves the render state
    // untouched, so a caller that gets false must not queue anything: it would show whatever
    // texture was bound before.
    if (index < 0 || index >= m_textureCount || m_textures[index].name < 0) {
        return false;
    }
    Texture& t = m_textures[index];
    if (KGLRenderState::boundTexture != t.name || KGLRenderState::boundTarget != t.target) {
        // Queued quads are drawn with the texture bound at the flush, so they have to go out
        // before another one replaces it.
        KGLRenderState::flushPending();
        // Both targets can be enabled on a unit at once, and fixed-function OpenGL then prefers
        // the rectangle one. The unused target is therefore switched off before the wanted one is
        // switched on.
        const GLenum other = t.target == GL_TEXTURE_2D ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D;
        glDisable(other);
        glEnable(t.target);
        glBindTexture(t.target, GLuint(t.name));
        KGLRenderState::boundTexture = t.name;
        KGLRenderState::boundTarget = t.target;
        // GL_TEXTURE_2D takes coordinates from 0 to 1, so pixels are divided by the texture size;
        // a rectangle texture is addressed in texels and divides by 1. Pixel 64 in a texture 256
        // wide becomes 0.25 for the first and stays 64 for the second.
        const bool normalised = t.target == GL_TEXTURE_2D;
        KGLRenderState::divisorWidth = normalised ? t.width : 1.0f;
        KGLRenderState::divisorHeight = normalised ? t.height : 1.0f;
    }
    // Stands outside the test above because a filter or wrap setting can change while the texture
    // stays bound. It has to follow the bind, since OpenGL sets texture parameters on the bound
    // texture.
    if (t.filterUpdate || t.wrapUpdate) {
        applyTextureUpdates(t);
    }
    const float* c = m_blitColor;
    // The blend value counts only here, where it scales alpha: a tint alpha of 0.5 with blend 0.5
    // gives 0.25. The opaque branch ignores it, yet still applies the tint.
    if (blended) {
        KGLRenderState::setBlend(m_blendSource, m_blendDestination);
        if (m_tinted) {
            KGLRenderState::setColor(c[0], c[1], c[2], c[3] * blend);
        } else {
            KGLRenderState::setColor(1, 1, 1, blend);
        }
    } else {
        KGLRenderState::setNoBlend();
        if (m_tinted) {
            KGLRenderState::setColor(c[0], c[1], c[2], c[3]);
        } else {
            KGLRenderState::setColor(1, 1, 1, 1);
        }
    }
    return true;
}

// Draws at the source's own size into the texture already bound, so bindForDrawing must have
// succeeded first. The top is a y-up coordinate, either on the screen or relative to the pivot
// when a caller has set up a matrix.
void KGraphicGL::drawTexturedRect(float sx1, float sy1, float sx2, float sy2, float left, float top,
                                  bool flipX, bool flipY) {
    if (KGLRenderState::boundTexture < 0) {
        return;
    }
    KGLRenderState::prepareTexturedDraw();
    const float w = sx2 - sx1;
    const float h = sy2 - sy1;
    float xl = left;
    float xr = left + w;
    float yt = top;
    // Down the picture is down in value here: with a render height of 480, a source 32 high
    // blitted at dy 100 has its top at 380 and its bottom at 348.
    float yb = top - h;
    drawSourceQuad(xl, xr, yt, yb, flipX, flipY, sx1, sy1, sx2, sy2);
}

void KGraphicGL::blitRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                          bool flipY) {
    blitRectF(sx1, sy1, sx2, sy2, float(dx), float(dy), flipX, flipY);
}

void KGraphicGL::blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                               bool flipY) {
    blitAlphaRectF(sx1, sy1, sx2, sy2, float(dx), float(dy), flipX, flipY);
}

// At angle 0 and zoom 1 an untiled picture needs no matrix, so its quad can stay queued with
// others of the same state. A tiled picture takes the general tiled path with those neutral
// values.
void KGraphicGL::blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                           bool flipY) {
    if (isTiled()) {
        blitTiledRectFxF(sx1, sy1, sx2, sy2, dx, dy, 0, 1, flipX, flipY, 0, 0);
        return;
    }
    if (bindForDrawing(0, false, 1)) {
        drawTexturedRect(sx1, sy1, sx2, sy2, dx, KGLRenderState::currentRenderHeight - dy, flipX, flipY);
    }
}

void KGraphicGL::blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                                bool flipY) {
    if (isTiled()) {
        blitTiledAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, 0, 1, 1, flipX, flipY, 0, 0);
        return;
    }
    if (bindForDrawing(0, true, 1)) {
        drawTexturedRect(sx1, sy1, sx2, sy2, dx, KGLRenderState::currentRenderHeight - dy, flipX, flipY);
    }
}

void KGraphicGL::blitRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                            float zoom, bool flipX, bool flipY, float centerX, float centerY) {
    blitFx(sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, false, 1, flipX, flipY, centerX, centerY);
}

void KGraphicGL::blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                             float zoom, bool flipX, bool flipY, float centerX, float centerY) {
    blitFx(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, false, 1, flipX, flipY, centerX, centerY);
}

void KGraphicGL::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                                 float zoom, float blend, bool flipX, bool flipY, float centerX,
                                 float centerY) {
    blitFx(sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, true, blend, flipX, flipY, centerX,
           centerY);
}

void KGraphicGL::blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                  float zoom, float blend, bool flipX, bool flipY, float centerX,
                                  float centerY) {
    blitFx(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, true, blend, flipX, flipY, centerX, centerY);
}

// Turns and zooms about a pivot, the centre of the rectangle moved by centerX and centerY. The
// origin goes to the pivot and the quad is placed around it, so that at angle 0 and zoom 1 the
// result lands where the plain blit would put it.
void KGraphicGL::blitFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                        float zoom, bool blended, float blend, bool flipX, bool flipY, float centerX,
                        float centerY) {
    // A blend of 0 or less ends only a blended draw; the opaque callers pass 1 and it plays no
    // part for them.
    if (zoom <= 0 || (blended && blend <= 0)) {
        return;
    }
    if (isTiled()) {
        blitTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, blended, blend, flipX, flipY, centerX, centerY);
        return;
    }
    if (!bindForDrawing(0, blended, blend)) {
        return;
    }
    // A 64 by 32 source at dx 100, dy 50 with no centre offset gives cx 32 and cy 16. With a
    // render height of 480 the pivot is (132, 414), and the quad from (-32, 16) covers x 100 to
    // 164 and y 430 down to 398. Zoom 2 widens x to 68 to 196 about the same pivot.
    const float cx = (sx2 - sx1) / 2 + centerX;
    const float cy = (sy2 - sy1) / 2 + centerY;
    // Drawn under a matrix of its own: what is pending goes before, this quad before the pop.
    KGLRenderState::flushPending();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // OpenGL applies the last call to the vertices first: they are scaled, then rotated, then
    // moved. In another order the zoom or the rotation would also shift the pivot.
    glTranslatef(dx + cx, KGLRenderState::currentRenderHeight - dy - cy, 0);
    glRotatef(angle, 0, 0, 1);
    glScalef(zoom, zoom, 1);
    drawTexturedRect(sx1, sy1, sx2, sy2, -cx, cy, flipX, flipY);
    KGLRenderState::flushPending();
    glPopMatrix();
}

void KGraphicGL::blitTiledRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                                 float zoom, bool flipX, bool flipY, float centerX, float centerY) {
    blitTiledRectFxF(sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, flipX, flipY, centerX, centerY);
}

void KGraphicGL::blitTiledAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                      float angle, float zoom, float blend, bool flipX, bool flipY,
                                      float centerX, float centerY) {
    blitTiledAlphaRectFxF(sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, blend, flipX, flipY, centerX,
                          centerY);
}

// Goes straight to the tiled path, where a picture without tiles draws nothing; the plain Fx blits
// choose the path themselves.
void KGraphicGL::blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                  float zoom, bool flipX, bool flipY, float centerX, float centerY) {
    blitTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, false, 1, flipX, flipY, centerX, centerY);
}

void KGraphicGL::blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                       float angle, float zoom, float blend, bool flipX, bool flipY,
                                       float centerX, float centerY) {
    blitTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, true, blend, flipX, flipY, centerX, centerY);
}

namespace {

// What the tile walk's callback needs for one blit. The callback captures nothing and gets this
// through a plain context pointer, so the struct must outlive the walk; blitTiled keeps it on its
// stack for that time.
struct TiledBlit {
    KGraphicGL* picture;
    bool blended;
    float blend;
    bool flipX;
    bool flipY;
    // The source point from which a piece's offset is measured, held at 0 or above.
    float startX;
    float startY;
    float sx2;
    float sy2;
    // The pivot's distance from the top left of the source rectangle, as in blitFx.
    float cx;
    float cy;
    void (*draw)(KGraphicGL*, const KTilePiece&, float left, float top, bool flipX, bool flipY);
};

} // namespace

// Draws the part of the source that falls in each tile as its own quad, all under one matrix, so
// the pieces turn and zoom together as one picture about one pivot.
void KGraphicGL::blitTiled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                           float zoom, bool blended, float blend, bool flipX, bool flipY, float centerX,
                           float centerY) {
    if (!isTiled() || zoom <= 0 || (blended && blend <= 0)) {
        return;
    }
    TiledBlit blit{this,
                   blended,
                   blend,
                   flipX,
                   flipY,
                   std::max(sx1, 0.0f),
                   std::max(sy1, 0.0f),
                   sx2,
                   sy2,
                   (sx2 - sx1) / 2 + centerX,
                   (sy2 - sy1) / 2 + centerY,
                   [](KGraphicGL* self, const KTilePiece& piece, float left, float top, bool fx, bool fy) {
                       self->drawTexturedRect(piece.textureX, piece.textureY, piece.textureX + piece.width,
                                              piece.textureY + piece.height, left, top, fx, fy);
                   }};
    KGLRenderState::flushPending();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(dx + blit.cx, KGLRenderState::currentRenderHeight - dy - blit.cy, 0);
    glRotatef(angle, 0, 0, 1);
    glScalef(zoom, zoom, 1);
    walkTextureTiles(
        m_tileCount, m_tiles, sx1, sy1, sx2, sy2,
        [](const KTilePiece& piece, void* context) {
            auto* b = static_cast<TiledBlit*>(context);
            // For a source from 200 to 300 with a tile starting at 256, the second piece is 44
            // wide and sits at offset 56.
            float offsetX = piece.x - b->startX;
            float offsetY = piece.y - b->startY;
            if (b->flipX) {
                // Mirroring has to reverse the order of the pieces as well as each piece itself.
                // The piece at offset 56, 44 wide in a span of 100, moves to 100 - 56 - 44 = 0,
                // the left end, and the flip passed on to the draw mirrors its contents.
                offsetX = (b->sx2 - b->startX) - offsetX - piece.width;
            }
            if (b->flipY) {
                offsetY = (b->sy2 - b->startY) - offsetY - piece.height;
            }
            // Binding per piece also renews the divisors, as tiles may differ in size. A piece
            // whose texture cannot be bound is left out and the walk goes on.
            if (b->picture->bindForDrawing(piece.texture, b->blended, b->blend)) {
                // The vertical offset is subtracted because a piece further down the picture has a
                // smaller y here.
                b->draw(b->picture, piece, -b->cx + offsetX, b->cy - offsetY, b->flipX, b->flipY);
            }
        },
        &blit);
    // The last pieces are still queued and belong to this matrix, so they must be drawn before it
    // is popped.
    KGLRenderState::flushPending();
    glPopMatrix();
}

// The destination's own width and height do the scaling, so the matrix only moves and rotates. The
// pivot is the centre of the destination rectangle, not of the source, moved by centerX and
// centerY.
void KGraphicGL::stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                  float dy2, float blend, float angle, bool flipX, bool flipY, float centerX,
                                  float centerY) {
    if (blend <= 0 || !bindForDrawing(0, true, blend)) {
        return;
    }
    const float w = dx2 - dx1;
    const float h = dy2 - dy1;
    const float cx = w / 2 + centerX;
    const float cy = h / 2 + centerY;
    KGLRenderState::flushPending();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(dx1 + cx, KGLRenderState::currentRenderHeight - dy1 - cy, 0);
    glRotatef(angle, 0, 0, 1);
    KGLRenderState::prepareTexturedDraw();
    // The edges are measured from the pivot: a destination 100 wide with no centre offset runs
    // from -50 to 50. drawTexturedRect would size the quad by the source instead, so the quad is
    // queued directly.
    float xl = -cx;
    float xr = w - cx;
    float yt = cy;
    float yb = cy - h;
    drawSourceQuad(xl, xr, yt, yb, flipX, flipY, sx1, sy1, sx2, sy2);
    KGLRenderState::flushPending();
    glPopMatrix();
}

// Rebuilds the cached coverage and stamps it with the tile change count and whole-pixel size that
// tileCoverage compares. Without all three stamps the cache would be taken as stale or wrongly as
// current. The returned reference is to the member itself, so its contents last until the next
// rebuild.
const std::vector<KTextureTile>& KGraphicGL::buildCoverage() {
    const int width = int(m_width);
    const int height = int(m_height);
    // Room for four pieces per tile at the largest tile count.
    KTextureTile pieces[4 * K_MAX_TEXTURE_TILES];
    const int count = buildTileCoverage(m_tileCount, m_tiles, width, height, pieces);
    m_coverage.assign(pieces, pieces + count);
    m_coverageTilesChanges = m_tilesChanges;
    m_coverageWidth = width;
    m_coverageHeight = height;
    return m_coverage;
}

// Maps a source quad onto a destination quad, corner for corner, always blended at full strength.
// One texture needs a single strip; tiles need the source cut at their borders, by rectangles when
// both quads are upright and by triangles otherwise.
void KGraphicGL::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                   float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                   float dx3, float dy3, float dx4, float dy4) {
    const float h = KGLRenderState::currentRenderHeight;
    if (!isTiled()) {
        if (!bindForDrawing(0, true, 1)) {
            return;
        }
        KGLRenderState::prepareTexturedDraw();
        const float dw = KGLRenderState::divisorWidth;
        const float dh = KGLRenderState::divisorHeight;
        // Corners go around the quad; a strip wants them in the order 1, 2, 4, 3.
        const float sx[4] = {sx1, sx2, sx4, sx3};
        const float sy[4] = {sy1, sy2, sy4, sy3};
        const float dx[4] = {dx1, dx2, dx4, dx3};
        const float dy[4] = {dy1, dy2, dy4, dy3};
        float p[8];
        float t[8];
        for (int i = 0; i < 4; ++i) {
            p[i * 2] = dx[i];
            // Only the position is turned to y-up. Texture coordinates keep the picture's downward
            // y.
            p[i * 2 + 1] = h - dy[i];
            t[i * 2] = sx[i] / dw;
            t[i * 2 + 1] = sy[i] / dh;
        }
        KGLRenderState::queueStripQuad(p, t);
        return;
    }
    // Both quads must be axis-aligned with edge 1-2 horizontal, by exact comparison. Corners 1 and
    // 3 then describe each rectangle completely. The smallest slant in either quad goes to the
    // triangles below.
    if (sy1 == sy2 && sx2 == sx3 && sy3 == sy4 && sx4 == sx1 && dy1 == dy2 && dx2 == dx3 && dy3 == dy4 &&
        dx4 == dx1) {
        blitTiledRectangle(sx1, sy1, sx3, sy3, dx1, dy1, dx3, dy3);
        return;
    }
    const std::vector<KTextureTile>& coverage = tileCoverage();
    const KTextureTile* pieces = coverage.data();
    const int count = int(coverage.size());
    // Both quads are split along the diagonal from corner 1 to corner 3, so matching triangles
    // share corner numbers and the two halves meet without a gap.
    const float sources[2][6] = {{sx1, sy1, sx2, sy2, sx3, sy3}, {sx1, sy1, sx3, sy3, sx4, sy4}};
    const float destinations[2][6] = {{dx1, dy1, dx2, dy2, dx3, dy3}, {dx1, dy1, dx3, dy3, dx4, dy4}};
    // A triangle that lies wholly inside a piece is not clipped, and its corners map to the
    // destination's own corners; where that mapping is exact, they are taken as they are.
    const bool exact[2] = {cornersMapExactly(sources[0], destinations[0]),
                           cornersMapExactly(sources[1], destinations[1])};
    float clipped[K_MAX_CLIPPED_TRIANGLES * 6];
    for (int p = 0; p < count; ++p) {
        const KTextureTile& piece = pieces[p];
        // Pieces no more than one pixel wide or high are passed over, as blitTiledRectangle does
        // too.
        if (piece.x2 - piece.x1 <= 1 || piece.y2 - piece.y1 <= 1) {
            continue;
        }
        // Both triangles of a piece draw with the same texture, blend and colour: bound once, when
        // the first of them shows anything.
        bool bound = false;
        for (int tri = 0; tri < 2; ++tri) {
            const float* s = sources[tri];
            // The same test as the clip's own for a triangle it keeps whole.
            const auto inside = [&piece](float x, float y) {
                return y >= piece.y1 && y <= piece.y2 && x >= piece.x1 && x <= piece.x2;
            };
            // Exactness is needed as well as lying inside: if the mapping would give slightly
            // different corners, the triangle takes the general path and matches what its
            // neighbours compute.
            const bool whole = exact[tri] && inside(s[0], s[1]) && inside(s[2], s[3]) && inside(s[4], s[5]);
            // The clip works in source pixels and returns how many triangles it wrote, six floats
            // each. The buffer is left unwritten for a whole triangle, which is why that case is
            // handled apart below.
            const int n = whole ? 1
                                : clipTrianglesToTile(s[0], s[1], s[2], s[3], s[4], s[5], piece.x1, piece.y1,
                                                      piece.x2, piece.y2, clipped);
            if (n == 0) {
                continue;
            }
            if (!bound) {
                if (!bindForDrawing(piece.texture, true, 1)) {
                    // Both triangles need the same texture, so a failed bind gives up this piece
                    // and the loop continues with the next one.
                    break;
                }
                KGLRenderState::prepareTexturedDraw();
                bound = true;
            }
            const float dw = KGLRenderState::divisorWidth;
            const float dh = KGLRenderState::divisorHeight;
            if (whole) {
                const float* d = destinations[tri];
                float p[6];
                float t[6];
                for (int c = 0; c < 3; ++c) {
                    p[c * 2] = d[c * 2];
                    p[c * 2 + 1] = h - d[c * 2 + 1];
                    // Source pixels become texture pixels by taking off the piece's start and
                    // adding its place in the texture. With x1 256 and textureX 0, source x 320 is
                    // texel 64, or 0.25 in a 2D texture 256 wide.
                    t[c * 2] = (s[c * 2] - piece.x1 + piece.textureX) / dw;
                    t[c * 2 + 1] = (s[c * 2 + 1] - piece.y1 + piece.textureY) / dh;
                }
                KGLRenderState::queueTriangles(p, t, 3);
                continue;
            }
            // Depends only on the unclipped source triangle, so one value serves every fragment
            // cut from it.
            const float area = triangleDoubleArea(s);
            for (int k = 0; k < n; ++k) {
                float p[6];
                float t[6];
                for (int c = 0; c < 3; ++c) {
                    const float px = clipped[k * 6 + c * 2];
                    const float py = clipped[k * 6 + c * 2 + 1];
                    float mx = 0;
                    float my = 0;
                    // Each clipped corner keeps its barycentric weights from the source triangle
                    // and takes the same place in the destination triangle, so fragments from
                    // different tiles line up.
                    mapPointBarycentric(area, s, px, py, destinations[tri], mx, my);
                    p[c * 2] = mx;
                    p[c * 2 + 1] = h - my;
                    t[c * 2] = (px - piece.x1 + piece.textureX) / dw;
                    t[c * 2 + 1] = (py - piece.y1 + piece.textureY) / dh;
                }
                KGLRenderState::queueTriangles(p, t, 3);
            }
        }
    }
}

void KGraphicGL::blitUprightQuad(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                 float dy2) {
    // What the arbitrary quad does with these four corners, without finding them upright again.
    if (isTiled()) {
        blitTiledRectangle(sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2);
        return;
    }
    if (!bindForDrawing(0, true, 1)) {
        return;
    }
    KGLRenderState::prepareTexturedDraw();
    const float h = KGLRenderState::currentRenderHeight;
    const float dw = KGLRenderState::divisorWidth;
    const float dh = KGLRenderState::divisorHeight;
    // Strip order: top left, top right, bottom left, bottom right.
    const float p[8] = {dx1, h - dy1, dx2, h - dy1, dx1, h - dy2, dx2, h - dy2};
    const float t[8] = {sx1 / dw, sy1 / dh, sx2 / dw, sy1 / dh, sx1 / dw, sy2 / dh, sx2 / dw, sy2 / dh};
    KGLRenderState::queueStripQuad(p, t);
}

namespace {

// Where the source coordinate `s` of the span s1..s2 lands on the destination span d1..d2, the
// ends landing on the ends exactly: neighbouring pieces that meet at a seam find the same value
// there, so no pixel of the seam is drawn twice or left out.
float mapAlong(float s, float s1, float s2, float d1, float d2) {
    // Source 256 in the span 200 to 300, mapped to 0 to 50, gives 0.56 x 50 = 28. The end tests
    // matter because the formula may round to a value just beside d2.
    if (s == s1) {
        return d1;
    }
    if (s == s2) {
        return d2;
    }
    return d1 + (s - s1) / (s2 - s1) * (d2 - d1);
}

} // namespace

void KGraphicGL::blitTiledRectangle(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                    float dy2) {
    // The source rectangle sx1..sx2, sy1..sy2 onto the destination rectangle dx1..dx2, dy1..dy2
    // (either may run backwards, mirroring the picture): every piece of the coverage it meets is one
    // quad, the part of the rectangle inside it.
    if (!(sx1 != sx2 && sy1 != sy2)) {
        // A source with no width or height covers no pixels, and mapAlong would have no span to
        // divide by.
        return;
    }
    const float h = KGLRenderState::currentRenderHeight;
    // Sorted bounds are used for the overlap with a piece; the caller's direction is put back when
    // the corners are chosen.
    const float left = std::min(sx1, sx2);
    const float right = std::max(sx1, sx2);
    const float top = std::min(sy1, sy2);
    const float bottom = std::max(sy1, sy2);
    const std::vector<KTextureTile>& coverage = tileCoverage();
    for (const KTextureTile& piece : coverage) {
        if (piece.x2 - piece.x1 <= 1 || piece.y2 - piece.y1 <= 1) {
            continue;
        }
        const float x1 = std::max(left, piece.x1);
        const float x2 = std::min(right, piece.x2);
        const float y1 = std::max(top, piece.y1);
        const float y2 = std::min(bottom, piece.y2);
        // A piece that merely touches the rectangle has x1 equal to x2 and is dropped, so a shared
        // border yields no empty quad.
        if (!(x1 < x2 && y1 < y2)) {
            continue;
        }
        if (!bindForDrawing(piece.texture, true, 1)) {
            continue;
        }
        KGLRenderState::prepareTexturedDraw();
        const float dw = KGLRenderState::divisorWidth;
        const float dh = KGLRenderState::divisorHeight;
        // The corners in the source's own order (its first corner first, round as it goes), then
        // in strip order 1, 2, 4, 3, as a single-texture picture draws its quad.
        const float cx[2] = {sx1 < sx2 ? x1 : x2, sx1 < sx2 ? x2 : x1};
        const float cy[2] = {sy1 < sy2 ? y1 : y2, sy1 < sy2 ? y2 : y1};
        static constexpr int kStrip[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        float p[8];
        float t[8];
        // A mirrored case: source 300 to 200 onto 0 to 100, with a piece from 256 to 512, overlaps
        // in 256 to 300. The corners are taken as 300 then 256 and land on 0 and 44, while the
        // texture coordinates still come from the source positions.
        for (int i = 0; i < 4; ++i) {
            const float x = cx[kStrip[i][0]];
            const float y = cy[kStrip[i][1]];
            p[i * 2] = mapAlong(x, sx1, sx2, dx1, dx2);
            p[i * 2 + 1] = h - mapAlong(y, sy1, sy2, dy1, dy2);
            t[i * 2] = (x - piece.x1 + piece.textureX) / dw;
            t[i * 2 + 1] = (y - piece.y1 + piece.textureY) / dh;
        }
        KGLRenderState::queueStripQuad(p, t);
    }
}

// Draws texture 0 of this picture with its alpha multiplied by that of the mask's texture 0. If
// multitexturing is unavailable or the mask is null, of another class or empty, nothing is drawn,
// not even the unmasked picture.
void KGraphicGL::blitRectWithMask(float sx1, float sy1, float sx2, float sy2, KGraphic* mask, float msx1,
                                  float msy1, float msx2, float msy2, float dx1, float dy1, float dx2,
                                  float dy2, bool flipX, bool flipY) {
    auto* maskGL = dynamic_cast<KGraphicGL*>(mask);
    if (!GLFunctions::multitexture || maskGL == nullptr || maskGL->m_textureCount == 0 ||
        maskGL->m_textures[0].name < 0) {
        return;
    }
    // Two texture units and immediate mode: nothing of the pending draws may come after it.
    KGLRenderState::flushPending();
    if (!bindForDrawing(0, true, 1)) {
        return;
    }
    const float dw = KGLRenderState::divisorWidth;
    const float dh = KGLRenderState::divisorHeight;
    Texture& mt = maskGL->m_textures[0];
    // The mask needs divisors of its own, because those in KGLRenderState describe the picture on
    // unit 0. The two textures may differ in size and target.
    const float mw = mt.target == GL_TEXTURE_2D ? mt.width : 1.0f;
    const float mh = mt.target == GL_TEXTURE_2D ? mt.height : 1.0f;
    GLFunctions::glActiveTextureARB(GL_TEXTURE1_ARB);
    glEnable(mt.target);
    glBindTexture(mt.target, GLuint(mt.name));
    // Must come while unit 1 is active and the mask is bound there, so that the settings reach the
    // mask's texture.
    maskGL->applyTextureUpdates(mt);
    // Colour from unit 0 unchanged; alpha = mask alpha x unit 0's alpha.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    const float h = KGLRenderState::currentRenderHeight;
    float xl = dx1;
    float xr = dx2;
    float yt = dy1;
    float yb = dy2;
    // Only the destination edges swap, so picture and mask are mirrored together and stay aligned.
    if (flipX) {
        std::swap(xl, xr);
    }
    if (flipY) {
        std::swap(yt, yb);
    }
    const float corners[4][6] = {{xl, yt, sx1, sy1, msx1, msy1},
                                 {xr, yt, sx2, sy1, msx2, msy1},
                                 {xl, yb, sx1, sy2, msx1, msy2},
                                 {xr, yb, sx2, sy2, msx2, msy2}};
    glBegin(GL_TRIANGLE_STRIP);
    for (const auto& c : corners) {
        // Both texture coordinates come before glVertex2f, which takes the current ones as it
        // emits the vertex.
        GLFunctions::glMultiTexCoord2fARB(GL_TEXTURE0_ARB, c[2] / dw, c[3] / dh);
        GLFunctions::glMultiTexCoord2fARB(GL_TEXTURE1_ARB, c[4] / mw, c[5] / mh);
        glVertex2f(c[0], h - c[1]);
    }
    glEnd();
    // Unit 1 goes back to plain modulation and is switched off before unit 0 becomes active again;
    // left enabled, it would affect later draws, and later binds would go to the wrong unit.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(mt.target);
    GLFunctions::glActiveTextureARB(GL_TEXTURE0_ARB);
    glColor4f(1, 1, 1, 1);
    // Colour was set directly through OpenGL, so the recorded state is brought into line with it.
    KGLRenderState::colorNotWhite = false;
}

// Expects the caller to have put the vertices, already turned to y-up, in
// KGLRenderState::positions. It uses this picture's blend factors but the colour passed in, not
// the blit colour, and draws at once instead of queueing.
void KGraphicGL::drawPrimitive(GLenum mode, int count, float r, float g, float b, float a) {
    KGLRenderState::flushPending();
    KGLRenderState::forgetTexture();
    KGLRenderState::installSharedArrays();
    KGLRenderState::setBlend(m_blendSource, m_blendDestination);
    KGLRenderState::setColor(r, g, b, a);
    KGLRenderState::pointSharedArrays();
    glDrawArrays(mode, 0, count);
}

void KGraphicGL::plotPixel(float x, float y, float r, float g, float b, float a) {
    // As in the other flat primitives, an alpha of 0 or less draws nothing, whatever the blend
    // factors are.
    if (a <= 0) {
        return;
    }
    float* p = KGLRenderState::positions;
    p[0] = x, p[1] = KGLRenderState::currentRenderHeight - y;
    drawPrimitive(GL_POINTS, 1, r, g, b, a);
}

void KGraphicGL::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (a <= 0) {
        return;
    }
    const float h = KGLRenderState::currentRenderHeight;
    float* p = KGLRenderState::positions;
    p[0] = x1, p[1] = h - y1, p[2] = x2, p[3] = h - y2;
    drawPrimitive(GL_LINES, 2, r, g, b, a);
}

void KGraphicGL::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (a <= 0) {
        return;
    }
    const float h = KGLRenderState::currentRenderHeight;
    float* p = KGLRenderState::positions;
    p[0] = x1, p[1] = h - y1, p[2] = x2, p[3] = h - y1, p[4] = x1, p[5] = h - y2, p[6] = x2, p[7] = h - y2;
    // An opaque fill over everything it can reach is a clear of that box, which costs the driver far
    // less than a quad over it.
    if (KGLRenderState::fillByClearing(m_blendSource, m_blendDestination, r, g, b, a)) {
        // The fill has already been done by the clear, so drawing the strip would repeat it.
        return;
    }
    drawPrimitive(GL_TRIANGLE_STRIP, 4, r, g, b, a);
}

void KGraphicGL::drawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          float r, float g, float b, float a) {
    if (a <= 0) {
        return;
    }
    const float h = KGLRenderState::currentRenderHeight;
    float* p = KGLRenderState::positions;
    // The corners arrive going round the quad and are stored as 1, 2, 4, 3 for the strip; in the
    // given order its two triangles would overlap and leave part of the quad unfilled.
    p[0] = x1, p[1] = h - y1, p[2] = x2, p[3] = h - y2, p[4] = x4, p[5] = h - y4, p[6] = x3, p[7] = h - y3;
    drawPrimitive(GL_TRIANGLE_STRIP, 4, r, g, b, a);
}
