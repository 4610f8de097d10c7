/*
 * Draws lines, rectangles, polygons, images and text onto the window or into an image, under a
 * translation, a clip rectangle and a stack of transforms. Drawing passes through PrepareDraw,
 * which switches the render target when needed and hands the window its matrix and clip. Image
 * overloads reduce their arguments to a 3x3 matrix about the source's centre and meet in CoreQuad,
 * while nine-slice images go out as textured triangles. Colour-coded and wrapped text is cut into
 * runs that end in DrawString. The target being rendered to is one record shared by all contexts,
 * so contexts can take turns.
 */
#include "framework/Graphics.h"

#include "engine/KBatch.h"
#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KWindow.h"
#include "framework/AppServices.h"
#include "framework/TideFont.h"
#include "framework/TideImage.h"
#include "framework/Matrix4x4.h"
#include "framework/Transform.h"
#include "engine/KTextEncoding.h"
#include "engine/KTextFace.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Tide {

namespace {

// PrepareDraw records here the image it last began rendering into, null meaning the screen. It is
// not owned, and consecutive draws to one target compare equal with it and so do not end and
// restart the target.
TideImage* g_currentTarget = nullptr;

constexpr float kIdentity4[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

static_assert(std::is_same_v<KWindow::DrawSetupStamp, std::array<uint32_t, 8>>,
              "a context keeps the window's stamp in its own member");

// Compared before most draws: word by word, which the compiler makes two vector compares, instead
// of a call of the library's memcmp.
bool SameStamp(const KWindow::DrawSetupStamp& a, const KWindow::DrawSetupStamp& b) {
    // Collects the differing bits of all words without leaving early; one changed bit anywhere
    // makes the result non-zero.
    uint32_t differ = 0;
    for (size_t i = 0; i < a.size(); ++i)
        differ |= a[i] ^ b[i];
    return differ == 0;
}

// 3x3 matrices row by row, translation in the third column.
struct Mat3 {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    static Mat3 translation(float x, float y) {
        Mat3 r;
        r.m[2] = x;
        r.m[5] = y;
        return r;
    }
    static Mat3 scale(float x, float y) {
        Mat3 r;
        r.m[0] = x;
        r.m[4] = y;
        return r;
    }
    // The same turn as Transform's: a positive angle is counter-clockwise on the y-down screen.
    static Mat3 rotation(float radians) {
        Mat3 r;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        r.m[0] = c;
        r.m[1] = s;
        r.m[3] = -s;
        r.m[4] = c;
        return r;
    }
    // this x other: `other` is applied to points first.
    Mat3 operator*(const Mat3& o) const {
        Mat3 r;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                r.m[row * 3 + col] =
                    m[row * 3] * o.m[col] + m[row * 3 + 1] * o.m[3 + col] + m[row * 3 + 2] * o.m[6 + col];
        return r;
    }
};

// Rectangles that only touch keep their place with a zero side: {0,0,10,10} and {10,0,5,5} give
// {10,0,0,5}. Those that lie apart give the default rectangle, so a negative width or height never
// reaches the clip.
Rect intersect(const Rect& a, const Rect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int width = std::min(a.x + a.width, b.x + b.width) - left;
    const int height = std::min(a.y + a.height, b.y + b.height) - top;
    if (width < 0 || height < 0) return Rect{};
    return Rect{left, top, width, height};
}

Rect wholeImage(TideImage* image) {
    return Rect{0, 0, image->GetWidth(), image->GetHeight()};
}

} // namespace

TideImage* Graphics::GetCurrentRenderTarget() {
    return g_currentTarget;
}
// Changes the record only: no picture is told to begin or end rendering here. The caller must have
// brought the pictures into the state it records, since PrepareDraw trusts the record when it
// decides whether to switch.
void Graphics::SetCurrentRenderTarget(TideImage* image) {
    g_currentTarget = image;
}

Graphics::Graphics(TideImage* destination) {
    clipViewport = true;
    KGraphic* picture = destination ? destination->GetPicture() : nullptr;
    // A destination without a picture is treated like no destination, and the context then draws
    // to the screen.
    if (picture) {
        destImage = destination;
        drawImage = destination;
        // A lost target is remade at the image's size and cleared at once, before any draw can
        // land on it.
        if (picture->isRenderTargetLost()) {
            picture->makeRenderTarget(destination->GetWidth(), destination->GetHeight(), true, false, false);
            picture->clearRenderTarget();
        }
    } else {
        destImage = nullptr;
        // Lines, filled rectangles and polygons are issued through drawImage's picture even when
        // they go to the screen, so a screen context needs an image of its own. The flag makes the
        // destructor delete this one and leave a caller's destination alone.
        drawImage = new TideImage;
        m_ownsDrawImage = true;
    }
    m_batch = createKBatch();
    if (m_batch) m_batch->allocateBuffer(kBatchVertices, 0);
    // The starting clip is the application's size for image contexts too; ResetClipRect and
    // SetClipRect are what bring in the destination picture's size.
    clipRect = Rect{0, 0, AppServices::GetWidth(), AppServices::GetHeight()};
}

Graphics::~Graphics() {
    if (m_batch) {
        m_batch->freeBuffer();
        delete m_batch;
    }
    if (m_ownsDrawImage) delete drawImage;
    m_stateStack.clear();
    transformStack.clear();
}

void Graphics::PushState() {
    // Copies just the GraphicsState base of the context, so the state stack itself is not part of
    // what is saved.
    m_stateStack.push_back(static_cast<const GraphicsState&>(*this));
}

void Graphics::PopState() {
    if (m_stateStack.empty()) return;
    // clipViewport is carried across the restore: a pop leaves it as it is now, not as it was at
    // the push. Popping an empty stack changes nothing.
    const bool viewport = clipViewport;
    static_cast<GraphicsState&>(*this) = m_stateStack.back();
    clipViewport = viewport;
    m_stateStack.pop_back();
}

namespace {

// The transform's 3x3 matrix (column vectors) as a world matrix (row vectors, translation in the
// last row).
std::array<float, 16> worldMatrix(Transform& transform) {
    transform.UpdateMatrix();
    const float* m = transform.matrix;
    // Transposes while widening to 4x4: the translation in m[2] and m[5] moves to elements 12 and
    // 13, and the third row and column leave z unchanged. Other code that fills transformStack
    // must use this layout, since PrepareDraw passes the top entry to the window as it stands.
    return {m[0], m[3], 0, 0, m[1], m[4], 0, 0, 0, 0, 1, 0, m[2], m[5], 0, 1};
}

// c / 255 for every byte value, made by the same division: a picture's tint per draw takes its four
// channels from here.
struct ByteFractions {
    float value[256];
    constexpr ByteFractions() : value() {
        for (int i = 0; i < 256; ++i)
            value[i] = float(i) / 255.0f;
    }
};
constexpr ByteFractions kByteFractions;

// float(c) / 255.0f, the same float for every value: looked up for a byte, divided otherwise.
inline float channelFraction(int32_t c) {
    // The cast turns a negative channel into a large unsigned number, so one test keeps both -1
    // and 256 out of the table. Such values are divided and may give a tint below 0 or above 1.
    return uint32_t(c) < 256u ? kByteFractions.value[c] : float(c) / 255.0f;
}

} // namespace

void Graphics::SetTransform(Transform& transform) {
    // Replaces the whole stack, not just its top. The new matrix reaches the window at the next
    // PrepareDraw.
    ClearTransforms();
    transformStack.push_back(worldMatrix(transform));
}

void Graphics::PushTransform(Transform& transform) {
    std::array<float, 16> top;
    if (transformStack.empty()) {
        Identity4(top.data());
    } else {
        top = transformStack.back();
    }
    std::array<float, 16> product;
    // Each entry stores the product with the entry under it, so a draw needs only the top one and
    // a pop needs no inverse. The temporary matrix lives until the end of this statement, which
    // keeps its data pointer valid for the call.
    Multiply4(product.data(), worldMatrix(transform).data(), top.data());
    transformStack.push_back(product);
}

void Graphics::ClearTransforms() {
    transformStack.clear();
    // The window is reset right away instead of at the next draw, so anything drawn to it without
    // this class also sees the identity. PopTransform, by contrast, leaves the window alone until
    // PrepareDraw runs.
    if (KWindow* window = AppServices::GetWindow()) window->setWorldMatrix(kIdentity4);
}

void Graphics::PopTransform() {
    if (!transformStack.empty()) transformStack.pop_back();
}

void Graphics::Translate(int dx, int dy) {
    transX += float(dx);
    transY += float(dy);
}

void Graphics::TranslateF(float dx, float dy) {
    transX += dx;
    transY += dy;
}

void Graphics::ResetClipRect() {
    KGraphic* picture = destImage ? destImage->GetPicture() : nullptr;
    if (picture) {
        clipRect = Rect{0, 0, int(picture->getWidth()), int(picture->getHeight())};
    } else {
        clipRect = Rect{0, 0, AppServices::GetWidth(), AppServices::GetHeight()};
    }
}

void Graphics::SetClipRect(const Rect& r) {
    SetClipRect(r.x, r.y, r.width, r.height);
}

void Graphics::SetClipRect(int x, int y, int w, int h) {
    const Rect wanted{x + int(transX), y + int(transY), w, h};
    const Rect saved = clipRect;
    // ResetClipRect gives its answer by overwriting clipRect, so the whole drawing area is read
    // back from there. The wanted rectangle is then limited by that area and not by the earlier
    // clip, which lets SetClipRect widen a clip.
    ResetClipRect();
    const Rect whole = clipRect;
    clipRect = saved;
    clipRect = intersect(wanted, whole);
}

void Graphics::ClipRect(const Rect& r) {
    ClipRect(r.x, r.y, r.width, r.height);
}

void Graphics::ClipRect(int x, int y, int w, int h) {
    // Can only narrow the present clip. With a clip of {0,0,50,50} and no translation,
    // ClipRect(40,0,30,30) leaves {40,0,10,30}, where SetClipRect on a large enough screen would
    // give {40,0,30,30}. The translation's fraction is dropped: 1.75 moves the rectangle by 1.
    clipRect = intersect(Rect{x + int(transX), y + int(transY), w, h}, clipRect);
}

// Must run before anything is issued to a picture, because another context may have left a
// different target, matrix or clip in force. The target is settled first and the window's matrix
// and clip after it.
void Graphics::PrepareDraw() {
    TideImage* target = destImage;
    if (target) {
        if (target == g_currentTarget) {
            KGraphic* picture = target->GetPicture();
            // The target is already current, so rendering is begun again only if its surface was
            // lost in the meantime.
            if (picture && picture->isRenderTargetLost()) picture->beginRenderToTarget();
        } else {
            if (g_currentTarget) {
                // The old target is ended before the new one begins, so that two are not open
                // together.
                if (KGraphic* old = g_currentTarget->GetPicture()) old->endRenderToTarget();
            }
            g_currentTarget = target;
            if (KGraphic* picture = target->GetPicture()) picture->beginRenderToTarget();
        }
    } else if (g_currentTarget) {
        // A screen context ends whatever image target an earlier context left open.
        if (KGraphic* old = g_currentTarget->GetPicture()) old->endRenderToTarget();
        g_currentTarget = nullptr;
    }
    KWindow* window = AppServices::GetWindow();
    if (!window) return;
    // Onto the screen with no world matrix, the same clip as this context's last set-up, and the
    // window's stamp unchanged since: both setters would return at once (most draws of a scene).
    const bool plain = target == nullptr && transformStack.empty();
    const bool sameInputs =
        plain && window == m_setUpWindow && clipViewport == m_setUpViewport && clipRect == m_setUpClip;
    KWindow::DrawSetupStamp stamp;
    if (sameInputs && window->drawSetupStamp(stamp) && SameStamp(stamp, m_setUpStamp)) return;
    window->setWorldMatrix(transformStack.empty() ? kIdentity4 : transformStack.back().data());
    window->setClipRect(true, float(clipRect.x), float(clipRect.y), float(clipRect.x + clipRect.width),
                        float(clipRect.y + clipRect.height), clipViewport);
    // A null window marks the stored set-up as unusable, and the next call then goes through both
    // setters. That happens after a draw to an image or under a transform, and when the window
    // gives no stamp. The stamp is taken after the setters so that it includes their effect.
    m_setUpWindow = plain && window->drawSetupStamp(m_setUpStamp) ? window : nullptr;
    m_setUpClip = clipRect;
    m_setUpViewport = clipViewport;
}

void Graphics::SetUpPicture(TideImage* image, KGraphic* picture) {
    if (colorizeImages) {
        picture->setBlitColor(channelFraction(color.r), channelFraction(color.g), channelFraction(color.b),
                              channelFraction(color.a));
    } else {
        // The tint stays on the picture between draws, so it is put back to white when colorizing
        // is off; otherwise an earlier tint would show.
        picture->setBlitColor(1, 1, 1, 1);
    }
    picture->setAlphaMode(drawMode == 1 ? 0 : 1);
    // An image that asks for nearest filtering overrides the context's linearFilter, not the other
    // way round.
    picture->setTextureQuality(linearFilter && !image->GetNearestFilter());
}

void Graphics::DrawLine(int ix1, int iy1, int ix2, int iy2) {
    PrepareDraw();
    // The line is clipped here by arithmetic: first against left and right with the ends ordered
    // by x, then against top and bottom with the ends ordered by y. The order matters because each
    // test looks at one known end only.
    if (!drawImage || color.a <= 0) return;
    float x1 = float(ix1) + transX, y1 = float(iy1) + transY;
    float x2 = float(ix2) + transX, y2 = float(iy2) + transY;
    const float left = float(clipRect.x), top = float(clipRect.y);
    const float right = float(clipRect.x + clipRect.width), bottom = float(clipRect.y + clipRect.height);
    if (x2 < x1) std::swap(x1, x2), std::swap(y1, y2);
    if (x1 < left) {
        if (x2 < left) return;
        // The divisor cannot be zero: x1 is left of the edge and x2 is not. The same reasoning
        // holds for the three other slopes.
        const float slope = (y2 - y1) / (x2 - x1);
        y1 += slope * (left - x1);
        x1 = left;
    }
    if (x2 >= right) {
        if (x1 >= right) return;
        const float slope = (y2 - y1) / (x2 - x1);
        // The last column inside the clip is right - 1. For a clip from 0 to 100 and a line from
        // (50,0) to (150,100), the slope is 1, y2 becomes 100 + (99 - 150) = 49 and x2 becomes 99.
        y2 += slope * (right - 1 - x2);
        x2 = right - 1;
    }
    // Reordering by y keeps the x clipping valid, since the steps below only move an end along the
    // part already inside left and right.
    if (y2 < y1) std::swap(x1, x2), std::swap(y1, y2);
    if (y1 < top) {
        if (y2 < top) return;
        const float slope = (x2 - x1) / (y2 - y1);
        x1 += slope * (top - y1);
        y1 = top;
    }
    if (y2 >= bottom) {
        // Rounding up rejects a start beyond bottom - 1, such as 99.5 with a bottom of 100.
        // Otherwise the end set to 99 would lie above the start.
        if (std::ceil(y1) >= bottom) return;
        const float slope = (x2 - x1) / (y2 - y1);
        x2 += slope * (bottom - 1 - y2);
        y2 = bottom - 1;
    }
    KGraphic* picture = drawImage->GetPicture();
    if (!picture) return;
    // Lines are drawn without texture filtering, whatever linearFilter says.
    picture->setTextureQuality(false);
    picture->drawLine(x1, y1, x2, y2, float(color.r) / 255.0f, float(color.g) / 255.0f,
                      float(color.b) / 255.0f, float(color.a) / 255.0f);
}

void Graphics::DrawRect(const Rect& r) {
    DrawRect(r.x, r.y, r.width, r.height);
}

void Graphics::DrawRect(int x, int y, int w, int h) {
    // The outline runs through x + w and y + h, so a width of 5 at x 10 puts the right side at 15.
    // Each side is clipped separately by DrawLine, and the right one is taken a unit further down
    // than the bottom side's row.
    DrawLine(x, y, x + w, y);
    DrawLine(x + w, y, x + w, y + h + 1);
    DrawLine(x + w, y + h, x, y + h);
    DrawLine(x, y + h, x, y);
}

void Graphics::FillRect(const Rect& r) {
    FillRect(r.x, r.y, r.width, r.height);
}

void Graphics::FillRect(int x, int y, int w, int h) {
    PrepareDraw();
    if (!drawImage || color.a <= 0) return;
    const Rect r = intersect(Rect{int(float(x) + transX), int(float(y) + transY), w, h}, clipRect);
    // Wholly clipped away: an empty rectangle would still reach the picture as a call.
    if (r.width <= 0 || r.height <= 0) return;
    KGraphic* picture = drawImage->GetPicture();
    if (!picture) return;
    picture->drawRect(float(r.x), float(r.y), float(r.x + r.width), float(r.y + r.height),
                      float(color.r) / 255.0f, float(color.g) / 255.0f, float(color.b) / 255.0f,
                      float(color.a) / 255.0f);
}

void Graphics::ClearRect(const Rect& r) {
    ClearRect(r.x, r.y, r.width, r.height);
}

void Graphics::ClearRect(int x, int y, int w, int h) {
    const Color saved = color;
    // FillRect skips a colour whose alpha is zero or less, so clearing uses opaque black whatever
    // the current colour is. The clear obeys the translation and clip just as a fill does.
    color = Color{0, 0, 0, 255};
    FillRect(x, y, w, h);
    color = saved;
}

// Fills by scanline, sampling each row at its centre, y + 0.5. Edges crossing the current row are
// kept in an active list, sorted by x and filled pair by pair, which is the even-odd rule: concave
// outlines work and doubly covered areas stay empty. The spans are collected first and drawn at
// the end.
void Graphics::FillPolygon(const int* points, int count) {
    PrepareDraw();
    if (!drawImage || !points || count <= 0) return;
    struct Edge {
        double x;
        double dx;
        int index;
    };
    struct Span {
        int y, left, length;
    };
    const int n = count;
    auto px = [&](int i) { return double(points[2 * i]) + double(transX); };
    auto py = [&](int i) { return double(points[2 * i + 1]) + double(transY); };
    double minY = py(0), maxY = py(0);
    for (int i = 1; i < n; ++i)
        minY = std::min(minY, py(i)), maxY = std::max(maxY, py(i));
    // Picks the rows whose centres lie within the polygon, then limits them to the clip. For y
    // from 2.3 to 5.3 this gives ceil(1.8) = 2 to floor(4.8) = 4, whose centres are 2.5 to 4.5.
    const int yStart = std::max(int(std::ceil(minY - 0.5)), clipRect.y);
    const int yEnd = std::min(int(std::floor(maxY - 0.5)), clipRect.y + clipRect.height - 1);
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        order[size_t(i)] = i;
    // Vertices are visited from top to bottom, so each row only has to look at those reached since
    // the previous row.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return py(a) < py(b); });

    std::vector<Edge> active;
    std::vector<Span> spans;
    // Edge i runs from vertex i to vertex i + 1 (wrapping).
    auto removeEdge = [&](int i) {
        for (size_t k = 0; k < active.size(); ++k) {
            if (active[k].index == i) {
                active.erase(active.begin() + long(k));
                return;
            }
        }
    };
    auto insertEdge = [&](int i, int y) {
        const int j = i < n - 1 ? i + 1 : 0;
        int p = i, q = j;
        // p becomes the upper end, so dx is the change in x for one row down. The callers insert
        // only edges with one end at or above the row's centre and the other below it, so the
        // height divided by is not zero.
        if (py(j) < py(i)) p = j, q = i;
        const double dx = (px(q) - px(p)) / (py(q) - py(p));
        active.push_back(Edge{dx * (double(y) + 0.5 - py(p)) + px(p), dx, i});
    };
    int next = 0;
    for (int y = yStart; y <= yEnd; ++y) {
        while (next < n && py(order[size_t(next)]) <= double(y) + 0.5) {
            const int i = order[size_t(next)];
            const int prev = i > 0 ? i - 1 : n - 1;
            // For each vertex reached, both of its edges are judged by their other end. An end at
            // or above the previous row's centre means the edge is finished; one below this row's
            // centre means it starts to count. An end between the two centres means the edge
            // crosses no centre and is left out.
            if (py(prev) <= double(y) - 0.5) {
                removeEdge(prev);
            } else if (py(prev) > double(y) + 0.5) {
                insertEdge(prev, y);
            }
            const int after = i < n - 1 ? i + 1 : 0;
            if (py(after) <= double(y) - 0.5) {
                removeEdge(i);
            } else if (py(after) > double(y) + 0.5) {
                insertEdge(i, y);
            }
            ++next;
        }
        // Sorted again on every row, because edges of a self-crossing outline can change places
        // between rows.
        std::sort(active.begin(), active.end(), [](const Edge& a, const Edge& b) { return a.x < b.x; });
        for (size_t k = 0; k + 1 < active.size(); k += 2) {
            // Keeps the pixels whose centres lie between the two edges: 2.3 to 5.3 gives columns 2
            // to 4, a length of 3. An interval holding no centre gives left > right and no span.
            const int left = std::max(int(std::ceil(active[k].x - 0.5)), clipRect.x);
            const int right =
                std::min(int(std::floor(active[k + 1].x - 0.5)), clipRect.x + clipRect.width - 1);
            // Spans past kMaxPolygonSpans are dropped, which leaves the lower part of a very
            // complex polygon unfilled.
            if (left <= right && int(spans.size()) < kMaxPolygonSpans)
                spans.push_back(Span{y, left, right - left + 1});
            active[k].x += active[k].dx;
            active[k + 1].x += active[k + 1].dx;
        }
    }
    KGraphic* picture = drawImage->GetPicture();
    if (!picture || spans.empty()) return;
    SetUpPicture(drawImage, picture);
    for (const Span& s : spans) {
        // Points were translated when read and spans are already clipped, so neither is applied
        // again here.
        picture->drawLine(float(s.left), float(s.y), float(s.left + s.length), float(s.y),
                          float(color.r) / 255.0f, float(color.g) / 255.0f, float(color.b) / 255.0f,
                          float(color.a) / 255.0f);
    }
}

// ---- images ----

void Graphics::CoreQuad(TideImage* image, const float* m, float sx, float sy, float sw, float sh, float x,
                        float y) {
    PrepareDraw();
    if (!image || !m) return;
    KGraphic* picture = image->GetPicture();
    if (!picture) return;
    const float imageW = float(image->GetWidth());
    const float imageH = float(image->GetHeight());
    // The source is trimmed at the image's right and bottom before the half sizes are taken. In a
    // 100-wide image, sx 90 with sw 20 becomes sw 10 and the quad extends 5 either side of its
    // centre.
    if (sx + sw > imageW) sw = imageW - sx;
    if (sy + sh > imageH) sh = imageH - sy;
    if (sw <= 0 || sh <= 0) return;
    x += transX;
    y += transY;
    SetUpPicture(image, picture);
    const float hw = sw / 2.0f;
    const float hh = sh / 2.0f;
    if (m[1] == 0.0f && m[3] == 0.0f) {
        // Upright (most sprites): the corners below come to these four values, the zero terms
        // adding nothing, and the picture is told so instead of finding it out again.
        const float left = m[0] * -hw + m[2] + x;
        const float right = m[0] * hw + m[2] + x;
        const float top = m[4] * -hh + m[5] + y;
        const float bottom = m[4] * hh + m[5] + y;
        // Corners that overflowed or are not numbers take the general path below.
        if (std::isfinite(left) && std::isfinite(right) && std::isfinite(top) && std::isfinite(bottom)) {
            picture->blitUprightQuad(sx, sy, sx + sw, sy + sh, left, top, right, bottom);
            return;
        }
    }
    // Clockwise from the top left, the same order in which the source corners are passed to the
    // blit.
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    float d[4][2];
    for (int i = 0; i < 4; ++i) {
        d[i][0] = m[0] * corners[i][0] + m[1] * corners[i][1] + m[2] + x;
        d[i][1] = m[3] * corners[i][0] + m[4] * corners[i][1] + m[5] + y;
    }
    picture->blitArbitraryQuad(sx, sy, sx + sw, sy, sx + sw, sy + sh, sx, sy + sh, d[0][0], d[0][1], d[1][0],
                               d[1][1], d[2][0], d[2][1], d[3][0], d[3][1]);
}

void Graphics::DrawImageMatrix(TideImage* image, const float* matrix, const Rect& src, float x, float y) {
    CoreQuad(image, matrix, float(src.x), float(src.y), float(src.width), float(src.height), x, y);
}

void Graphics::DrawImageMatrix(TideImage* image, const float* matrix, float x, float y) {
    if (!image) return;
    DrawImageMatrix(image, matrix, wholeImage(image), x, y);
}

void Graphics::DrawImageMatrixF(TideImage* image, const float* matrix, const FRect& src, float x, float y) {
    CoreQuad(image, matrix, src.x, src.y, src.width, src.height, x, y);
}

void Graphics::DrawImageF(TideImage* image, float x, float y, const Rect& src) {
    // CoreQuad places the source's centre, so half the size is added to make x and y name the top
    // left corner. The halves are whole numbers: a width of 10 starts exactly at x, while a width
    // of 5 starts at x + 2 - 2.5.
    const Mat3 m = Mat3::translation(float(src.width / 2), float(src.height / 2));
    DrawImageMatrix(image, m.m, src, x, y);
}

void Graphics::DrawImageF(TideImage* image, float x, float y) {
    if (!image) return;
    DrawImageF(image, x, y, wholeImage(image));
}

void Graphics::DrawImage(TideImage* image, int x, int y, int w, int h) {
    if (!image) return;
    DrawImage(image, Rect{x, y, w, h}, wholeImage(image));
}

void Graphics::DrawImage(TideImage* image, const Rect& dest, const Rect& src) {
    DrawImageMirror(image, dest, src, false);
}

void Graphics::DrawImage(TideImage* image, int x, int y, const Rect& src) {
    DrawImageF(image, float(x), float(y), src);
}

void Graphics::DrawImage(TideImage* image, int x, int y) {
    DrawImageF(image, float(x), float(y));
}

void Graphics::DrawImageMirror(TideImage* image, const Rect& dest, const Rect& src, bool mirror) {
    // The factors are applied from right to left: mirror about the centre, scale to the
    // destination, then move the centre into place. A 10-wide source in a 20-wide destination goes
    // from -5..5 to -10..10 and then to 0..20.
    Mat3 m;
    if (mirror) m = Mat3::scale(-1, 1);
    if (dest.width != src.width || dest.height != src.height) {
        // An empty source is left to the core draw, which draws nothing for it.
        if (src.width != 0 && src.height != 0)
            m = Mat3::scale(float(dest.width) / float(src.width), float(dest.height) / float(src.height)) * m;
    }
    m = Mat3::translation(float(dest.width / 2), float(dest.height / 2)) * m;
    DrawImageMatrix(image, m.m, src, float(dest.x), float(dest.y));
}

void Graphics::DrawImageMirror(TideImage* image, int x, int y, const Rect& src, bool mirror) {
    if (!image) return;
    // The destination takes the whole image's size, so a smaller source is stretched to fill it: a
    // 32-wide part of a 64-wide image is drawn twice as wide.
    DrawImageMirror(image, Rect{x, y, image->GetWidth(), image->GetHeight()}, src, mirror);
}

void Graphics::DrawImageMirror(TideImage* image, int x, int y, bool mirror) {
    if (!image) return;
    DrawImageMirror(image, Rect{x, y, image->GetWidth(), image->GetHeight()}, wholeImage(image), mirror);
}

void Graphics::DrawImageCell(TideImage* image, int x, int y, int cell) {
    if (!image) return;
    // At least one cell is assumed, which keeps the remainder from dividing by zero. Indexes past
    // the end wrap: cell 5 of 4 is cell 1.
    const int count = std::max(image->GetNumCels(), 1);
    DrawImage(image, x, y, image->GetCellRectByIndex(cell % count));
}

void Graphics::DrawImageCell(TideImage* image, const Rect& dest, int column, int row) {
    if (!image) return;
    DrawImage(image, dest, image->GetCellRect(column, row));
}

void Graphics::DrawImageCell(TideImage* image, int x, int y, int column, int row) {
    if (!image) return;
    DrawImageF(image, float(x), float(y), image->GetCellRect(column, row));
}

void Graphics::DrawImageAnim(TideImage* image, int x, int y, int time) {
    if (!image) return;
    DrawImageF(image, float(x), float(y), image->GetAnimCellRect(time));
}

void Graphics::DrawImageRotated(TideImage* image, int x, int y, float angle, int centerX, int centerY,
                                const Rect* src) {
    DrawImageRotatedF(image, float(x), float(y), angle, float(centerX), float(centerY), src);
}

void Graphics::DrawImageRotated(TideImage* image, int x, int y, float angle, const Rect* src) {
    DrawImageRotatedF(image, float(x), float(y), angle, src);
}

void Graphics::DrawImageRotatedF(TideImage* image, float x, float y, float angle, float /*centerX*/,
                                 float /*centerY*/, const Rect* src) {
    // The pivot is always the centre of the source: the explicit centre never moved it, and
    // callers place their images by that rule.
    if (!image) return;
    const Rect source = src ? *src : wholeImage(image);
    // The angle is in degrees. The source is turned about its own centre first and shifted by half
    // its size afterwards, so an angle of 0 gives the same placement as DrawImageF.
    const Mat3 m = Mat3::translation(float(source.width / 2), float(source.height / 2)) *
                   Mat3::rotation(angle * 3.1415927f / 180.0f);
    DrawImageMatrix(image, m.m, source, x, y);
}

void Graphics::DrawImageRotatedF(TideImage* image, float x, float y, float angle, const Rect* src) {
    if (!image) return;
    const Rect source = src ? *src : wholeImage(image);
    DrawImageRotatedF(image, x, y, angle, float(source.width) / 2.0f, float(source.height) / 2.0f, &source);
}

void Graphics::DrawImageTransform(TideImage* image, Transform& transform, const Rect& src, float x, float y) {
    // The matrix is read directly below, so it has to be brought up to date first. No half size is
    // added here: with an identity matrix, x and y name the source's centre, not its top left
    // corner as in DrawImageF.
    transform.UpdateMatrix();
    DrawImageMatrix(image, transform.matrix, src, x, y);
}

void Graphics::DrawImageTransform(TideImage* image, Transform& transform, float x, float y) {
    if (!image) return;
    DrawImageTransform(image, transform, wholeImage(image), x, y);
}

void Graphics::DrawImageTransform(TideImage* image, Transform& transform, const FRect& src, float x,
                                  float y) {
    transform.UpdateMatrix();
    DrawImageMatrixF(image, transform.matrix, src, x, y);
}

void Graphics::DrawImageNineSlice(const Rect& src, const Rect& dest, TideImage* image) {
    if (dest.width <= 0 || dest.height <= 0 || !image) return;
    const float imageW = float(image->GetWidth());
    const float imageH = float(image->GetHeight());
    if (imageW <= 0 || imageH <= 0) return;
    // The source is cut into thirds, and the outer ones keep their size while the middle takes up
    // the rest. A 30-wide source on a destination from 0 to 100 gives the columns 0, 10, 90 and
    // 100. The destination must be wider than two thirds of the source for the middle column to
    // keep a positive width; heights follow the same rule.
    const float cw = float(src.width) / 3.0f;
    const float ch = float(src.height) / 3.0f;
    const float dxs[4] = {float(dest.x), float(dest.x) + cw, float(dest.x + dest.width) - cw,
                          float(dest.x + dest.width)};
    const float dys[4] = {float(dest.y), float(dest.y) + ch, float(dest.y + dest.height) - ch,
                          float(dest.y + dest.height)};
    const float us[4] = {float(src.x) / imageW, (float(src.x) + cw) / imageW,
                         (float(src.x + src.width) - cw) / imageW, float(src.x + src.width) / imageW};
    const float vs[4] = {float(src.y) / imageH, (float(src.y) + ch) / imageH,
                         (float(src.y + src.height) - ch) / imageH, float(src.y + src.height) / imageH};
    // Nine cells of two triangles with three vertices each make 54 entries, drawn as 18 triangles.
    TriVertex tris[54];
    int k = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // a, b, c and d go clockwise from the cell's top left, and both triangles share the
            // diagonal from a to c. The white has a non-zero top byte, which keeps
            // DrawTexturedTriangles from skipping them.
            const TriVertex a{dxs[col], dys[row], us[col], vs[row], 0xFFFFFFFFu};
            const TriVertex b{dxs[col + 1], dys[row], us[col + 1], vs[row], 0xFFFFFFFFu};
            const TriVertex c{dxs[col + 1], dys[row + 1], us[col + 1], vs[row + 1], 0xFFFFFFFFu};
            const TriVertex d{dxs[col], dys[row + 1], us[col], vs[row + 1], 0xFFFFFFFFu};
            tris[k++] = a, tris[k++] = b, tris[k++] = c;
            tris[k++] = a, tris[k++] = c, tris[k++] = d;
        }
    }
    DrawTexturedTriangles(image, tris, 18);
}

void Graphics::DrawImageNineSlice(const Rect& dest, TideImage* image) {
    if (!image) return;
    DrawImageNineSlice(wholeImage(image), dest, image);
}

namespace {

void queueTriangle(KBatch* batch, KGraphic* picture, const TriVertex* v, float imageW, float imageH, float tx,
                   float ty) {
    auto r = [](uint32_t c) { return float((c >> 16) & 0xFFu) / 255.0f; };
    auto g = [](uint32_t c) { return float((c >> 8) & 0xFFu) / 255.0f; };
    auto b = [](uint32_t c) { return float(c & 0xFFu) / 255.0f; };
    if (picture->isTiled()) {
        // Tiled pictures span several textures, which a batch of one texture cannot draw.
        picture->blitArbitraryQuad(v[0].u * imageW, v[0].v * imageH, v[1].u * imageW, v[1].v * imageH,
                                   v[2].u * imageW, v[2].v * imageH, v[2].u * imageW, v[2].v * imageH,
                                   v[0].x + tx, v[0].y + ty, v[1].x + tx, v[1].y + ty, v[2].x + tx,
                                   v[2].y + ty, v[2].x + tx, v[2].y + ty);
        return;
    }
    if (!batch) return;
    // Texture positions arrive as fractions of the image and are turned into pixels here. Only the
    // low three bytes of each colour are passed on, as red, green and blue.
    batch->drawTexturedTriangleColored(v[0].u * imageW, v[0].v * imageH, v[1].u * imageW, v[1].v * imageH,
                                       v[2].u * imageW, v[2].v * imageH, v[0].x + tx, v[0].y + ty, 0, 1,
                                       r(v[0].color), g(v[0].color), b(v[0].color), v[1].x + tx, v[1].y + ty,
                                       0, 1, r(v[1].color), g(v[1].color), b(v[1].color), v[2].x + tx,
                                       v[2].y + ty, 0, 1, r(v[2].color), g(v[2].color), b(v[2].color));
}

} // namespace

void Graphics::DrawTexturedTriangle(TideImage* image, const TriVertex& v1, const TriVertex& v2,
                                    const TriVertex& v3) {
    PrepareDraw();
    if (!image) return;
    KGraphic* picture = image->GetPicture();
    if (!picture) return;
    SetUpPicture(image, picture);
    // Begin and end must stay paired around the queueing, and the picture is set up before the
    // batch opens.
    if (m_batch) m_batch->beginBatch(picture);
    const TriVertex v[3] = {v1, v2, v3};
    queueTriangle(m_batch, picture, v, float(image->GetWidth()), float(image->GetHeight()), transX, transY);
    if (m_batch) m_batch->endBatch();
}

void Graphics::DrawTexturedTriangles(TideImage* image, const TriVertex* triangles, int count) {
    PrepareDraw();
    if (!image || !triangles) return;
    KGraphic* picture = image->GetPicture();
    if (!picture) return;
    SetUpPicture(image, picture);
    if (m_batch) m_batch->beginBatch(picture);
    for (int t = 0; t < count; ++t) {
        const TriVertex* v = triangles + size_t(t) * 3;
        // A triangle is skipped only if the top byte is zero at all three corners; a single
        // non-zero one is enough to draw it. DrawTexturedTriangle makes no such test.
        if (v[0].color <= 0x00FFFFFFu && v[1].color <= 0x00FFFFFFu && v[2].color <= 0x00FFFFFFu) continue;
        queueTriangle(m_batch, picture, v, float(image->GetWidth()), float(image->GetHeight()), transX,
                      transY);
    }
    if (m_batch) m_batch->endBatch();
}

// ---- text ----

namespace {

// The faces read text as UTF-16 units.
std::u16string toUnits(const std::wstring& text) {
    return platform::TextCodec::toUtf16(text);
}
// The pointer is into the string it is given, so callers keep that string in a local until the
// face has finished reading.
const char* unitsPtr(const std::u16string& units) {
    return reinterpret_cast<const char*>(units.c_str());
}

int colorToArgb(const Color& c) {
    // Opaque white packs to 0xFFFFFFFF, which is -1 as an int. DrawCodedStringEx reads -1 as the
    // current colour, so callers that need a fixed colour must allow for this.
    return int((uint32_t(c.a & 0xFF) << 24) | (uint32_t(c.r & 0xFF) << 16) | (uint32_t(c.g & 0xFF) << 8) |
               uint32_t(c.b & 0xFF));
}

int hexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return 0;
}

} // namespace

// The block operations of the faces take no encoding: they read the face's default one, so the
// text is written in that encoding rather than assumed to be UTF-16.
std::string Graphics::EncodeForFace(KTextFace* face, const std::wstring& text) {
    const int encoding = face->getDefaultEncoding();
    // Four bytes a character is room for the longest form, and the extra four hold the terminator.
    std::string out(text.size() * 4 + 4, '\0');
    long index = 0;
    for (wchar_t c : text)
        encodeChar(out.data(), index, int32_t(c), encoding);
    // The encoder's index counts code units, not bytes. Three letters in UTF-16 give 3 * 2 = 6
    // bytes, and the four zero bytes added after them end the text for any unit size.
    const long unit = encoding == K_TEXT_UTF32 ? 4 : (encoding >= K_TEXT_UTF16 ? 2 : 1);
    out.resize(size_t(index * unit) + 4, '\0');
    return out;
}

// Besides testing whether there is something to draw, this gives the face the current colour and
// alpha mode, so it has to be called again after every colour change.
bool Graphics::TextReady(const std::wstring& text) {
    if (!font || text.empty()) return false;
    KTextFace* face = font->GetTextFace();
    if (!face) return false;
    if (font->GetHeight() < 1 || font->StringWidth(text) < 1) return false;
    face->setColor(float(color.r) / 255.0f, float(color.g) / 255.0f, float(color.b) / 255.0f,
                   float(color.a) / 255.0f);
    face->setAlphaMode(drawMode == 1 ? 0 : 1);
    return true;
}

void Graphics::DrawString(const std::wstring& text, int x, int y) {
    PrepareDraw();
    if (!TextReady(text)) return;
    const std::u16string units = toUnits(text);
    font->GetTextFace()->drawStringFromLeftF(unitsPtr(units), float(x) + transX, float(y) + transY, 0, 1.0f,
                                             K_TEXT_UTF16);
}

void Graphics::DrawStringClipped(const std::wstring& text, int x, int y) {
    PrepareDraw();
    if (!TextReady(text)) return;
    const std::u16string units = toUnits(text);
    const int width = font->StringWidth(text);
    // The limits passed come from the text's own measured width and the font's ascent plus 10, not
    // from clipRect.
    font->GetTextFace()->drawStringClippedF(
        unitsPtr(units), float(x) + transX, float(y) + transY, float(x + int(transX) + width),
        float(y + int(transY) + font->GetAscent() + 10), 0, 0, 0, -1, nullptr, nullptr, K_TEXT_UTF16);
}

int Graphics::DrawCodedString(const std::wstring& text, int x, int y, int colour) {
    // Colour codes are switched on for this call only. The drawing colour is not put back: it
    // stays at whatever the last code set.
    const bool saved = textColorCodes;
    textColorCodes = true;
    const int width = DrawCodedStringEx(text, x, y, -1, -1, true, 0, -1, colour);
    textColorCodes = saved;
    return width;
}

int Graphics::DrawCodedStringEx(const std::wstring& text, int x, int y, int width, int justification,
                                bool draw, int offset, int length, int colour) {
    PrepareDraw();
    if (!font || !font->GetTextFace()) return 0;
    const int oldColour = colour == -1 ? colorToArgb(color) : colour;
    if (draw && (justification == 0 || justification == 1)) {
        // Measures by calling itself without drawing and with justification -1, so it goes only
        // one level deep. In a width of 100, a text 40 wide moves by 30 when centred and by 60
        // when right-aligned.
        const int measured = DrawCodedStringEx(text, x, y, width, -1, false, offset, length, oldColour);
        x += justification == 0 ? (width - measured) / 2 : width - measured;
    }
    const int size = int(text.size());
    int end = offset + length;
    // A negative length, or one that runs past the text, means up to the end.
    if (length < 0 || end > size || end < 0) end = size;
    auto runWidth = [&](const std::wstring& run) {
        return run.empty() ? 0 : std::max(font->StringWidth(run), 0);
    };
    std::wstring run;
    int accumulated = 0;
    for (int i = std::max(offset, 0); i < end; ++i) {
        const wchar_t c = text[size_t(i)];
        if (c != L'^' || !textColorCodes) {
            run.push_back(c);
            continue;
        }
        // A doubled caret stands for one literal caret and stays in the run.
        if (i + 1 < end && text[size_t(i) + 1] == L'^') {
            run.push_back(L'^');
            ++i;
            continue;
        }
        // A colour code takes eight characters: a caret, six digits and a closing caret. If fewer
        // are left, scanning stops and the rest is not drawn, though the run before it still is.
        if (i + 8 > end) break;
        const std::wstring code = text.substr(size_t(i) + 1, 6);
        int rgb = 0;
        // "oldclr" returns to the colour the call started with. Other codes that begin with "o"
        // leave rgb at 0, which is black, and a character that is not a hex digit counts as 0.
        if (code == L"oldclr") {
            rgb = oldColour & 0xFFFFFF;
        } else if (code[0] != L'o') {
            for (wchar_t h : code)
                rgb = rgb * 16 + hexDigit(h);
        }
        if (draw) {
            // The finished run is drawn before the colour changes and before its width is added,
            // as it still belongs to the old colour and position. Alpha is left as it was.
            if (!run.empty()) DrawString(run, x + accumulated, y);
            color.r = (rgb >> 16) & 0xFF;
            color.g = (rgb >> 8) & 0xFF;
            color.b = rgb & 0xFF;
        }
        accumulated += runWidth(run);
        run.clear();
        // Seven here and one from the loop step over the whole code.
        i += 7;
    }
    if (draw && !run.empty()) DrawString(run, x + accumulated, y);
    return accumulated + runWidth(run);
}

int Graphics::DrawTextBlock(const std::wstring& text, int x, int y, int width, int lineSpacing,
                            int justification, bool draw) {
    PrepareDraw();
    if (!font) return 0;
    KTextFace* face = font->GetTextFace();
    if (!face) return 0;
    // The spacing belongs to the face, which other text drawn with the font shares, so it is put
    // back before returning.
    const float savedSpacing = face->getLineSpacing();
    face->setLineSpacing(float(lineSpacing == -1 ? font->GetAscent() : lineSpacing));
    int style = K_TEXT_LEFT;
    if (justification == 0) style = K_TEXT_CENTERED;
    if (justification == 1) style = K_TEXT_RIGHT;
    const std::string encoded = EncodeForFace(face, text);
    // Measured on every call, as the height is the return value even when drawing. With draw false
    // nothing reaches the face but the measurement, so both GetTextBlockHeight overloads agree
    // with what would be drawn.
    const int height = face->getTextBlockHeight(encoded.c_str(), x, x + width, y, style, 0, -1);
    if (draw) {
        face->setColor(float(color.r) / 255.0f, float(color.g) / 255.0f, float(color.b) / 255.0f,
                       float(color.a) / 255.0f);
        face->setAlphaMode(drawMode == 1 ? 0 : 1);
        face->drawTextBlock(encoded.c_str(), x + int(transX), x + width + int(transX), y + int(transY), style,
                            0, -1);
    }
    face->setLineSpacing(savedSpacing);
    return height + font->GetAscent();
}

int Graphics::GetTextBlockHeight(const std::wstring& text, int width, int lineSpacing, int justification) {
    return DrawTextBlock(text, 0, 0, width, lineSpacing, justification, false);
}

int Graphics::GetTextBlockHeight(const std::wstring& text, const Rect& rect, int lineSpacing,
                                 int justification) {
    return DrawTextBlock(text, rect.x, rect.y, rect.width, lineSpacing, justification, false);
}

int Graphics::DrawCodedTextWrapped(const Rect& rect, const std::wstring& text, int lineSpacing,
                                   int justification, bool draw) {
    PrepareDraw();
    if (!font || !font->GetTextFace() || text.empty()) return 0;
    const Color saved = color;
    int oldColour = colorToArgb(color);
    // Opaque white would otherwise be -1, and each line would then take the colour left by the
    // line before as its starting one. Dropping the alpha is harmless, because codes use only the
    // low 24 bits.
    if (color.a == 255) oldColour &= 0x00FFFFFF;
    const int spacing = lineSpacing == -1 ? font->GetLineSpacing() : lineSpacing;
    int lineOffset = font->GetAscent() - font->GetLeading();
    const size_t n = text.size();
    auto drawLine = [&](size_t from, size_t to) {
        return DrawCodedStringEx(text, rect.x, rect.y + lineOffset, rect.width, justification, draw,
                                 int(from), int(to - from), oldColour);
    };
    // Lines are filled greedily: characters are added until the width is passed, then the line
    // ends at its last space and scanning restarts after it. With 10-wide characters in a width of
    // 50, "aaa bbb" passes the limit at the second b, so "aaa" is drawn and "bbb" starts the next
    // line.
    size_t lineStart = 0;
    size_t i = 0;
    long lastSpace = -1;
    int running = 0;
    bool brokeAtLineFeed = false;
    while (i < n) {
        const size_t current = i;
        wchar_t c = text[i];
        size_t step = 1;
        if (textColorCodes && c == L'^') {
            if (i + 1 < n && text[i + 1] == L'^') {
                step = 2;
            } else {
                // A colour code adds no width and cannot be split by a break.
                i += 8;
                continue;
            }
        }
        bool lineFeed = false;
        if (c == L' ') {
            lastSpace = long(i);
        } else if (c == L'\n') {
            lastSpace = long(i);
            lineFeed = true;
            // Puts the running width past the limit, and with the flag it forces a break exactly
            // at the line feed.
            running = rect.width + 1;
        }
        running += font->CharWidth(c);
        i += step;
        if (running <= rect.width && !lineFeed) continue;
        if (lastSpace >= long(lineStart)) {
            const int lineY = rect.y + int(transY) + lineOffset;
            // Lines outside the clip are not drawn but still take up their height. The lower limit
            // reaches one spacing past the clip's bottom.
            if (lineY >= clipRect.y && lineY < clipRect.y + clipRect.height + spacing)
                drawLine(lineStart, size_t(lastSpace));
            brokeAtLineFeed = text[size_t(lastSpace)] == L'\n';
            lineStart = size_t(lastSpace) + 1;
            if (!brokeAtLineFeed) {
                // After a wrap the extra spaces are dropped, whereas after a line feed they are
                // kept as indentation.
                while (lineStart < n && text[lineStart] == L' ')
                    ++lineStart;
            }
        } else {
            size_t to = current;
            // No space to break at, so the word is cut before the character that did not fit. If
            // that is the first one on the line, it is drawn anyway; otherwise the loop would
            // never move on.
            if (to == lineStart) to = std::min(current + step, n);
            if (drawLine(lineStart, to) < 0) break;
            lineStart = to;
            brokeAtLineFeed = false;
        }
        // Goes back to the start of the new line, because characters after the break were already
        // counted towards the old one.
        i = lineStart;
        lastSpace = -1;
        running = 0;
        lineOffset += spacing;
    }
    if (lineStart < n) {
        drawLine(lineStart, n);
        // Text ending in a line feed has no remainder to draw, but its empty last line still
        // counts in the height.
        lineOffset += spacing;
    } else if (brokeAtLineFeed) {
        lineOffset += spacing;
    }
    // Codes in the drawn lines changed the colour, and unlike DrawCodedString this call puts it
    // back.
    color = saved;
    // The offset is already one line too far, so one spacing comes off. With a first offset of 16,
    // a spacing of 24 and a descent of 5, two lines end at 64, giving 5 + 64 - 24 = 45.
    return font->GetDescent() + lineOffset - spacing;
}

} // namespace Tide
