#include "engine/gl/KGLRenderState.h"

#include "engine/KLog.h"
#include "engine/gl/KGraphicGL.h"

KWindow* KGLRenderState::window = nullptr;
float KGLRenderState::currentRenderHeight = 0;
GLint KGLRenderState::boundTexture = -1;
GLenum KGLRenderState::boundTarget = GL_TEXTURE_2D;
float KGLRenderState::divisorWidth = 1;
float KGLRenderState::divisorHeight = 1;
GLint KGLRenderState::blendSource = -1;
GLint KGLRenderState::blendDestination = -1;
bool KGLRenderState::colorNotWhite = false;
bool KGLRenderState::texCoordArrayOn = false;
const KBatchGL* KGLRenderState::installedBatch = nullptr;
KGraphicGL* KGLRenderState::targetStack[kTargetStackDepth] = {};
int KGLRenderState::targetCount = 0;
float KGLRenderState::positions[8] = {};
float KGLRenderState::texCoords[8] = {};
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

void KGLRenderState::resetCache(float renderHeight) {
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
    installedBatch = nullptr;
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    // A batch drew with its colour array, which leaves the current colour undefined.
    glColor4f(1, 1, 1, 1);
    colorNotWhite = false;
}

void KGLRenderState::setColor(float r, float g, float b, float a) {
    const bool white = r == 1 && g == 1 && b == 1 && a == 1;
    if (white && !colorNotWhite) {
        return;
    }
    glColor4f(r, g, b, a);
    colorNotWhite = !white;
}

void KGLRenderState::setBlend(GLint source, GLint destination) {
    glEnable(GL_BLEND);
    if (source != blendSource || destination != blendDestination) {
        glBlendFunc(GLenum(source), GLenum(destination));
        blendSource = source;
        blendDestination = destination;
    }
}

void KGLRenderState::applyWorldView(float x, float y, float angle, float zoom) {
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
    // Each end pops one entry; the bound only guards against a target that cannot end.
    for (int guard = 0; KGLRenderState::targetCount > 0 && guard < KGLRenderState::kTargetStackDepth;
         ++guard) {
        logMessage("OpenGL: missing endRenderToTarget");
        KGLRenderState::targetStack[0]->endRenderToTarget();
    }
    KGLRenderState::targetCount = 0;
    KGLRenderState::resetCache(float(KGLRenderState::gameHeight));
}
