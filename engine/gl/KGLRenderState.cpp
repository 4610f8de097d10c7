#include "engine/gl/KGLRenderState.h"

#include "engine/KLog.h"
#include "engine/gl/GLFunctions.h"
#include "engine/gl/KGraphicGL.h"
#include "platform/GlLoader.h"

#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

KWindow* KGLRenderState::window = nullptr;
float KGLRenderState::currentRenderHeight = 0;
GLint KGLRenderState::boundTexture = -1;
GLenum KGLRenderState::boundTarget = GL_TEXTURE_2D;
float KGLRenderState::divisorWidth = 1;
float KGLRenderState::divisorHeight = 1;
GLint KGLRenderState::blendSource = -1;
GLint KGLRenderState::blendDestination = -1;
bool KGLRenderState::colorNotWhite = false;
bool KGLRenderState::colorKnown = false;
float KGLRenderState::color[4] = {1, 1, 1, 1};
int KGLRenderState::blendEnabled = -1;
bool KGLRenderState::texCoordArrayOn = false;
const KBatchGL* KGLRenderState::installedBatch = nullptr;
KGraphicGL* KGLRenderState::targetStack[kTargetStackDepth] = {};
int KGLRenderState::targetCount = 0;
float KGLRenderState::positions[8] = {};
float KGLRenderState::texCoords[8] = {};
float KGLRenderState::pendingPositions[kPendingVertices * 2] = {};
float KGLRenderState::pendingTexCoords[kPendingVertices * 2] = {};
int KGLRenderState::pendingCount = 0;
bool KGLRenderState::pendingArraysPointed = false;
bool KGLRenderState::fillByClear = true;
unsigned KGLRenderState::fillsCleared = 0;
unsigned KGLRenderState::matrixChanges = 1;
unsigned KGLRenderState::clipChanges = 1;
int KGLRenderState::gameWidth = 0;
int KGLRenderState::gameHeight = 0;
int KGLRenderState::viewportX = 0;
int KGLRenderState::viewportY = 0;
int KGLRenderState::viewportWidth = 0;
int KGLRenderState::viewportHeight = 0;
bool KGLRenderState::scissorToViewport = false;
bool KGLRenderState::intoTarget = false;
int KGLRenderState::targetWidth = 0;
int KGLRenderState::targetHeight = 0;

#ifndef GL_TEXTURE_RECTANGLE_ARB
#define GL_TEXTURE_RECTANGLE_ARB 0x84F5
#endif

// ---- Pending picture draws ----

void KGLRenderState::flushPending() {
    if (pendingCount == 0) {
        return;
    }
    const int count = pendingCount;
    pendingCount = 0;
    // Named every time (a batch may have pointed the arrays elsewhere since); when they were the
    // pending arrays already, the driver sees no change.
    glVertexPointer(2, GL_FLOAT, 0, pendingPositions);
    glTexCoordPointer(2, GL_FLOAT, 0, pendingTexCoords);
    pendingArraysPointed = true;
    glDrawArrays(GL_TRIANGLES, 0, count);
}

void KGLRenderState::pointSharedArrays() {
    if (!pendingArraysPointed) {
        return;
    }
    glVertexPointer(2, GL_FLOAT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    pendingArraysPointed = false;
}

void KGLRenderState::discardPending() {
    pendingCount = 0;
}

void KGLRenderState::queueTriangles(const float* p, const float* t, int count) {
    if (count <= 0 || count > kPendingVertices) {
        return;
    }
    if (pendingCount + count > kPendingVertices) {
        flushPending();
    }
    // One triangle (as tiled pictures queue them) or one quad: copies of known size, made inline
    // instead of through two calls of the library's.
    if (count == 3) {
        std::memcpy(pendingPositions + pendingCount * 2, p, 6 * sizeof(float));
        std::memcpy(pendingTexCoords + pendingCount * 2, t, 6 * sizeof(float));
        pendingCount += 3;
        return;
    }
    if (count == 6) {
        std::memcpy(pendingPositions + pendingCount * 2, p, 12 * sizeof(float));
        std::memcpy(pendingTexCoords + pendingCount * 2, t, 12 * sizeof(float));
        pendingCount += 6;
        return;
    }
    std::copy(p, p + count * 2, pendingPositions + pendingCount * 2);
    std::copy(t, t + count * 2, pendingTexCoords + pendingCount * 2);
    pendingCount += count;
}

void KGLRenderState::queueStripQuad(const float* p, const float* t) {
    // A strip 0 1 2 3 is the triangles 0 1 2 and 2 1 3: the same corners, in the same order
    // and facing, written straight into the queue. Corners 0 1 2 lie together in the strip and
    // go as one block; 2 1 3 as three pairs.
    if (pendingCount + 6 > kPendingVertices) {
        flushPending();
    }
    const auto put = [](float* to, const float* from) {
        std::memcpy(to, from, 6 * sizeof(float));
        std::memcpy(to + 6, from + 4, 2 * sizeof(float));
        std::memcpy(to + 8, from + 2, 2 * sizeof(float));
        std::memcpy(to + 10, from + 6, 2 * sizeof(float));
    };
    put(pendingPositions + pendingCount * 2, p);
    put(pendingTexCoords + pendingCount * 2, t);
    pendingCount += 6;
}

void KGLRenderState::viewChanging() {
    flushPending();
    ++matrixChanges;
    ++clipChanges;
}

void KGLRenderState::matricesChanging() {
    flushPending();
    ++matrixChanges;
}

void KGLRenderState::clipChanging() {
    flushPending();
    ++clipChanges;
}

void KGLRenderState::prepareTexturedDraw() {
    installSharedArrays();
    if (!texCoordArrayOn) {
        flushPending();
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        texCoordArrayOn = true;
    }
}

// ---- Opaque fills sent as clears ----

namespace {

// A channel that eight bits hold exactly: c x 255 is so near a whole number that any rounding of
// it, the quad's or the clear's, gives the same byte.
bool exactInEightBits(float c) {
    if (!(c >= 0.0f && c <= 1.0f)) {
        return false;
    }
    const float scaled = c * 255.0f;
    return std::fabs(scaled - std::nearbyint(scaled)) <= 0.25f;
}

// Blend factors whose result, for a source of alpha 1, is the source itself in every channel.
bool sourceFactorIsOneAtFullAlpha(GLint factor) {
    return factor == GL_ONE || factor == GL_SRC_ALPHA;
}
bool destinationFactorIsZeroAtFullAlpha(GLint factor) {
    return factor == GL_ZERO || factor == GL_ONE_MINUS_SRC_ALPHA;
}

// Fixed-function stages that test, drop, light, fog or combine a fragment of an untextured quad,
// or leave part of it undrawn. The alpha test is asked apart.
constexpr GLenum kFragmentStages[] = {GL_DEPTH_TEST, GL_STENCIL_TEST,    GL_LIGHTING,
                                      GL_FOG,        GL_COLOR_LOGIC_OP, GL_CULL_FACE,
                                      GL_POLYGON_STIPPLE, GL_POLYGON_SMOOTH};

// The alpha test is off, or lets every fragment of alpha 1 through (as the window's test, alpha
// greater than a threshold below 255, does); a reference within half a step of 1 counts as 1.
bool alphaTestPassesOpaque() {
    if (!glIsEnabled(GL_ALPHA_TEST)) {
        return true;
    }
    GLint function = GL_NEVER;
    GLfloat reference = 1;
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &function);
    glGetFloatv(GL_ALPHA_TEST_REF, &reference);
    const bool belowOne = reference < 254.5f / 255.0f;
    return function == GL_ALWAYS || function == GL_GEQUAL ||
           ((function == GL_GREATER || function == GL_NOTEQUAL) && belowOne);
}

// How far inside the quad's edges the centres of the pixels at the corners of the cleared box must
// lie, in pixels: far more than the error of any vertex transform or sub-pixel snapping, far less
// than the half pixel between a box's edge and its first pixel centre.
constexpr double kCoverMargin = 0.125;

} // namespace

bool KGLRenderState::fillByClearing(GLint source, GLint destination, float r, float g, float b, float a) {
    if (!fillByClear || a != 1.0f || !sourceFactorIsOneAtFullAlpha(source) ||
        !destinationFactorIsZeroAtFullAlpha(destination) || !exactInEightBits(r) || !exactInEightBits(g) ||
        !exactInEightBits(b)) {
        return false;
    }
    for (GLenum stage : kFragmentStages) {
        if (glIsEnabled(stage)) {
            return false;
        }
    }
    if (!alphaTestPassesOpaque() || (GLFunctions::pixelShaders && glIsEnabled(GL_FRAGMENT_PROGRAM_ARB))) {
        return false;
    }
    // The box the quad can reach: the viewport, narrowed by the scissor box when that is on. With
    // no current context the queries leave the arrays as they are: empty boxes, so no clear. The
    // edges are summed in 64 bits: a scissor box may be as wide as an int holds.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint scissor[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    const bool scissorOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    int64_t left = viewport[0];
    int64_t bottom = viewport[1];
    int64_t right = int64_t(viewport[0]) + viewport[2];
    int64_t top = int64_t(viewport[1]) + viewport[3];
    if (scissorOn) {
        left = std::max<int64_t>(left, scissor[0]);
        bottom = std::max<int64_t>(bottom, scissor[1]);
        right = std::min<int64_t>(right, int64_t(scissor[0]) + scissor[2]);
        top = std::min<int64_t>(top, int64_t(scissor[1]) + scissor[3]);
    }
    if (left >= right || bottom >= top) {
        return false;
    }
    // Inside the viewport, so every edge and size fits an int.
    const int x1 = int(left);
    const int y1 = int(bottom);
    const int x2 = int(right);
    const int y2 = int(top);
    // The quad's corners in window pixels, around it (strip order 0 1 3 2).
    GLfloat modelView[16];
    GLfloat projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    static constexpr int kAround[4] = {0, 1, 3, 2};
    double wx[4];
    double wy[4];
    for (int i = 0; i < 4; ++i) {
        const double in[4] = {positions[kAround[i] * 2], positions[kAround[i] * 2 + 1], 0, 1};
        double eye[4];
        double clip[4];
        for (int row = 0; row < 4; ++row) {
            eye[row] = 0;
            for (int k = 0; k < 4; ++k) {
                eye[row] += double(modelView[k * 4 + row]) * in[k];
            }
        }
        for (int row = 0; row < 4; ++row) {
            clip[row] = 0;
            for (int k = 0; k < 4; ++k) {
                clip[row] += double(projection[k * 4 + row]) * eye[k];
            }
        }
        const double w = clip[3];
        // Behind the eye, or cut by the near or far plane: part of the quad is not drawn.
        if (!(w > 0) || !(std::fabs(clip[2]) <= w)) {
            return false;
        }
        wx[i] = viewport[0] + (clip[0] / w + 1) * 0.5 * viewport[2];
        wy[i] = viewport[1] + (clip[1] / w + 1) * 0.5 * viewport[3];
    }
    // Convex, turning one way all round, and not flat.
    double turn = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const int k = (i + 2) % 4;
        const double cross = (wx[j] - wx[i]) * (wy[k] - wy[j]) - (wy[j] - wy[i]) * (wx[k] - wx[j]);
        if (cross == 0 || (turn != 0 && (cross > 0) != (turn > 0))) {
            return false;
        }
        turn = cross;
    }
    // Every pixel of the box is drawn when the centres of its four corner pixels lie inside every
    // edge.
    const double cx[4] = {x1 + 0.5, x2 - 0.5, x2 - 0.5, x1 + 0.5};
    const double cy[4] = {y1 + 0.5, y1 + 0.5, y2 - 0.5, y2 - 0.5};
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const double ex = wx[j] - wx[i];
        const double ey = wy[j] - wy[i];
        const double length = std::sqrt(ex * ex + ey * ey);
        for (int c = 0; c < 4; ++c) {
            const double inside = (ex * (cy[c] - wy[i]) - ey * (cx[c] - wx[i])) / length;
            if ((turn > 0 ? inside : -inside) < kCoverMargin) {
                return false;
            }
        }
    }
    // The clear, limited to the box; the clear colour and the scissor are given back.
    flushPending();
    const bool narrowScissor =
        !scissorOn || scissor[0] != x1 || scissor[1] != y1 || scissor[2] != x2 - x1 || scissor[3] != y2 - y1;
    if (narrowScissor) {
        glScissor(x1, y1, x2 - x1, y2 - y1);
        if (!scissorOn) {
            glEnable(GL_SCISSOR_TEST);
        }
    }
    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    if (narrowScissor) {
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        if (!scissorOn) {
            glDisable(GL_SCISSOR_TEST);
        }
    }
    ++fillsCleared;
    return true;
}

// ---- Cached state ----

void KGLRenderState::resetCache(float renderHeight) {
    flushPending();
    currentRenderHeight = renderHeight;
    boundTexture = -1;
    boundTarget = GL_TEXTURE_2D;
    divisorWidth = divisorHeight = 1;
    blendSource = blendDestination = -1;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    glShadeModel(GL_SMOOTH);
    glColor4f(1, 1, 1, 1);
    colorNotWhite = false;
    colorKnown = false;
    blendEnabled = -1;
    installedBatch = nullptr;
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    texCoordArrayOn = false;
    glVertexPointer(2, GL_FLOAT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    pendingArraysPointed = false;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void KGLRenderState::forgetTexture() {
    flushPending();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    if (texCoordArrayOn) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        texCoordArrayOn = false;
    }
    boundTexture = -1;
    divisorWidth = divisorHeight = 1;
}

void KGLRenderState::installSharedArrays() {
    if (installedBatch == nullptr) {
        return;
    }
    flushPending();
    installedBatch = nullptr;
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    pendingArraysPointed = false;
    // A batch drew with its colour array, which leaves the current colour undefined. A colour set
    // since then is meant for the draw about to be made (a picture sets its tint before asking for
    // these arrays): it is set again rather than lost to white.
    if (colorNotWhite && colorKnown) {
        glColor4f(color[0], color[1], color[2], color[3]);
        return;
    }
    glColor4f(1, 1, 1, 1);
    colorNotWhite = false;
}

void KGLRenderState::changeColor(float r, float g, float b, float a) {
    const bool white = r == 1 && g == 1 && b == 1 && a == 1;
    flushPending();
    glColor4f(r, g, b, a);
    colorNotWhite = !white;
    colorKnown = true;
    color[0] = r, color[1] = g, color[2] = b, color[3] = a;
}

void KGLRenderState::changeBlend(GLint source, GLint destination) {
    // Whether blending is on is known like the blend function below: OpenGL hears of either only
    // when it changes.
    if (blendEnabled != 1) {
        flushPending();
        glEnable(GL_BLEND);
        blendEnabled = 1;
    }
    if (source != blendSource || destination != blendDestination) {
        flushPending();
        glBlendFunc(GLenum(source), GLenum(destination));
        blendSource = source;
        blendDestination = destination;
    }
}

void KGLRenderState::setNoBlend() {
    if (blendEnabled != 0) {
        flushPending();
        glDisable(GL_BLEND);
        blendEnabled = 0;
    }
}

void KGLRenderState::applyWorldView(float x, float y, float angle, float zoom) {
    viewChanging();
    const int gw = gameWidth;
    const int gh = gameHeight;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (intoTarget) {
        const int rw = targetWidth;
        const int rh = targetHeight;
        // Flipped, so that the top of the game lands on the first texture row: a target is sampled
        // with its row 0 as the picture's top, like every uploaded picture.
        glOrtho(0, rw, rh, 0, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0, float(rh - gh), 0);
        glTranslatef(x, y, 0);
        glTranslatef(float(gw / 2), float(gh / 2), 0);
        glRotatef(angle, 0, 0, 1);
        glScalef(zoom, zoom, 1);
        glTranslatef(-float(gw / 2), -float(gh / 2), 0);
        glTranslatef(0, float(gh), 0);
    } else {
        glOrtho(0, gw, 0, gh, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(x + float(gw / 2), y + float(gh / 2), 0);
        glRotatef(angle, 0, 0, 1);
        glScalef(zoom, zoom, 1);
        glTranslatef(-float(gw / 2), -float(gh / 2), 0);
    }
}

void KGLRenderState::restoreWindowView() {
    viewChanging();
    intoTarget = false;
    glViewport(viewportX, viewportY, viewportWidth, viewportHeight);
    if (scissorToViewport) {
        glScissor(viewportX, viewportY, viewportWidth, viewportHeight);
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    applyWorldView(0, 0, 0, 1);
}

void KGLRenderState::forgetTarget(const KGraphicGL* picture) {
    int kept = 0;
    for (int i = 0; i < targetCount; ++i) {
        if (targetStack[i] != picture) {
            targetStack[kept++] = targetStack[i];
        }
    }
    for (int i = kept; i < targetCount; ++i) {
        targetStack[i] = nullptr;
    }
    targetCount = kept;
}

void resetGLRenderState(KWindow* window, int gameWidth, int gameHeight, int viewportX, int viewportY,
                        int viewportWidth, int viewportHeight, bool scissorToViewport) {
    // The window drew what it had queued before; anything left belongs to a context now gone.
    KGLRenderState::discardPending();
    KGLRenderState::viewChanging();
    KGLRenderState::window = window;
    KGLRenderState::gameWidth = gameWidth;
    KGLRenderState::gameHeight = gameHeight;
    KGLRenderState::viewportX = viewportX;
    KGLRenderState::viewportY = viewportY;
    KGLRenderState::viewportWidth = viewportWidth;
    KGLRenderState::viewportHeight = viewportHeight;
    KGLRenderState::scissorToViewport = scissorToViewport;
    KGLRenderState::intoTarget = false;
    for (auto& entry : KGLRenderState::targetStack) {
        entry = nullptr;
    }
    KGLRenderState::targetCount = 0;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    KGLRenderState::resetCache(float(gameHeight));
}

void fillRectGL(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    KGLRenderState::flushPending();
    KGLRenderState::forgetTexture();
    KGLRenderState::installSharedArrays();
    KGLRenderState::setBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    KGLRenderState::setColor(r, g, b, a);
    const float h = KGLRenderState::currentRenderHeight;
    float* p = KGLRenderState::positions;
    p[0] = x1, p[1] = h - y1, p[2] = x2, p[3] = h - y1;
    p[4] = x1, p[5] = h - y2, p[6] = x2, p[7] = h - y2;
    KGLRenderState::pointSharedArrays();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void endGLFrame() {
    KGLRenderState::flushPending();
    // Each end pops one entry; the bound only guards against a target that cannot end.
    for (int guard = 0; KGLRenderState::targetCount > 0 && guard < KGLRenderState::kTargetStackDepth;
         ++guard) {
        logMessage("OpenGL: missing endRenderToTarget");
        KGLRenderState::targetStack[0]->endRenderToTarget();
    }
    KGLRenderState::targetCount = 0;
    KGLRenderState::resetCache(float(KGLRenderState::gameHeight));
}

// ---- Waiting for and reading OpenGL from outside the renderer ----
// Code that calls OpenGL itself to clear, wait for the frame or read it back (tools, tests,
// benchmarks) must find every picture draw the renderer has accepted already made, as if each had
// gone to OpenGL at once. These entry points stand in front of the driver's: they draw what is
// pending, then call the driver's own, looked up through the current context.

namespace {

// The driver's entry point `name`, once a context can tell it; never this program's own
// stand-in (`self`), which would call itself.
template <typename Function> Function driverEntry(Function& cached, const char* name, Function self) {
    if (cached == nullptr) {
        auto* found = reinterpret_cast<Function>(platform::glProcAddress(name));
        cached = found != self ? found : nullptr;
    }
    return cached;
}

} // namespace

extern "C" {

void glFinish() {
    KGLRenderState::flushPending();
    static void (*driver)() = nullptr;
    if (driverEntry(driver, "glFinish", &glFinish) != nullptr) {
        driver();
    }
}

void glFlush() {
    KGLRenderState::flushPending();
    static void (*driver)() = nullptr;
    if (driverEntry(driver, "glFlush", &glFlush) != nullptr) {
        driver();
    }
}

void glClear(GLbitfield mask) {
    KGLRenderState::flushPending();
    static void (*driver)(GLbitfield) = nullptr;
    if (driverEntry(driver, "glClear", &glClear) != nullptr) {
        driver(mask);
    }
}

void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                  GLvoid* pixels) {
    KGLRenderState::flushPending();
    static void (*driver)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, GLvoid*) = nullptr;
    if (driverEntry(driver, "glReadPixels", &glReadPixels) != nullptr) {
        driver(x, y, width, height, format, type, pixels);
    }
}

void glGetTexImage(GLenum target, GLint level, GLenum format, GLenum type, GLvoid* pixels) {
    KGLRenderState::flushPending();
    static void (*driver)(GLenum, GLint, GLenum, GLenum, GLvoid*) = nullptr;
    if (driverEntry(driver, "glGetTexImage", &glGetTexImage) != nullptr) {
        driver(target, level, format, type, pixels);
    }
}

} // extern "C"
