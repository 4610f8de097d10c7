#include "engine/gl/KGLRenderState.h"

#include "engine/KLog.h"
#include "engine/gl/KGraphicGL.h"
#include "platform/GlLoader.h"

#include <algorithm>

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
    glVertexPointer(2, GL_FLOAT, 0, pendingPositions);
    glTexCoordPointer(2, GL_FLOAT, 0, pendingTexCoords);
    glDrawArrays(GL_TRIANGLES, 0, count);
    // The shared arrays stay installed for single draws.
    glVertexPointer(2, GL_FLOAT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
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
    std::copy(p, p + count * 2, pendingPositions + pendingCount * 2);
    std::copy(t, t + count * 2, pendingTexCoords + pendingCount * 2);
    pendingCount += count;
}

void KGLRenderState::queueStripQuad(const float* p, const float* t) {
    // A strip 0 1 2 3 is the triangles 0 1 2 and 2 1 3: the same corners, in the same order
    // and facing.
    static constexpr int kOrder[6] = {0, 1, 2, 2, 1, 3};
    float tp[12];
    float tt[12];
    for (int i = 0; i < 6; ++i) {
        tp[i * 2] = p[kOrder[i] * 2];
        tp[i * 2 + 1] = p[kOrder[i] * 2 + 1];
        tt[i * 2] = t[kOrder[i] * 2];
        tt[i * 2 + 1] = t[kOrder[i] * 2 + 1];
    }
    queueTriangles(tp, tt, 6);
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

void KGLRenderState::setColor(float r, float g, float b, float a) {
    const bool white = r == 1 && g == 1 && b == 1 && a == 1;
    if (white && !colorNotWhite) {
        return;
    }
    if (colorNotWhite && colorKnown && color[0] == r && color[1] == g && color[2] == b && color[3] == a) {
        return;
    }
    flushPending();
    glColor4f(r, g, b, a);
    colorNotWhite = !white;
    colorKnown = true;
    color[0] = r, color[1] = g, color[2] = b, color[3] = a;
}

void KGLRenderState::setBlend(GLint source, GLint destination) {
    if (blendEnabled != 1) {
        flushPending();
        blendEnabled = 1;
    }
    glEnable(GL_BLEND);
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
        blendEnabled = 0;
    }
    glDisable(GL_BLEND);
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
