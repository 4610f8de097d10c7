#include "engine/gl/KWindowGL.h"

#include "engine/KInput.h"
#include "engine/gl/KWindowGLInternal.h"
#include "platform/SdlEvents.h"
#include "platform/SdlWindow.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>

// The OpenGL game window's view: the viewport and scissor scaled to the drawable, the pointer
// clip, the world view and clipping, and the 3D state.

using KWindowGLInternal::g_currentRenderHeight;
using KWindowGLInternal::kFar;
using KWindowGLInternal::kNear;

// ---- Geometry helpers ----

KBox KWindowGL::viewportBox() const {
    return {m_layout.viewportX, m_layout.viewportY, m_layout.viewportWidth, m_layout.viewportHeight};
}

// The back buffer counts the screen's pixels; the drawable may be larger (a desktop full screen for
// an unchanged display mode, or a high-density display). Boxes are scaled from one to the other.
KBox KWindowGL::drawableBox(const KBox& box) const {
    if (m_intoTarget || !m_window) return box;
    int dw = 0, dh = 0;
    m_window->drawableSize(&dw, &dh);
    const int sw = std::max(m_layout.screenWidth, 1), sh = std::max(m_layout.screenHeight, 1);
    if (dw == sw && dh == sh) return box;
    const int x1 = box.x * dw / sw, x2 = (box.x + box.width) * dw / sw;
    const int y1 = box.y * dh / sh, y2 = (box.y + box.height) * dh / sh;
    return {x1, y1, x2 - x1, y2 - y1};
}

// Callers count the change (KGLRenderState::viewChanging or clipChanging) first.
void KWindowGL::applyViewport(const KBox& box) {
    const KBox b = drawableBox(box);
    glViewport(b.x, b.y, b.width, b.height);
}

void KWindowGL::applyScissor(const KBox& box) {
    const KBox b = drawableBox(box);
    glScissor(b.x, b.y, b.width, b.height);
}

void KWindowGL::updatePointerScale() {
    if (!m_window) return;
    int ww = 0, wh = 0;
    m_window->windowSize(&ww, &wh);
    const float sx = ww > 0 ? float(m_layout.screenWidth) / float(ww) : 1.0f;
    const float sy = wh > 0 ? float(m_layout.screenHeight) / float(wh) : 1.0f;
    platform::SdlEvents::setPointerScale(sx, sy);
}

void KWindowGL::releasePointerClip() {
    if (m_window) m_window->clipPointer(0, 0, 0, 0);
}

void KWindowGL::applyPointerClip() {
    if (!m_window) return;
    const KPointerClip clip =
        KWindowGeometry::pointerClip(m_layout, m_gameWidth, m_gameHeight, KInput::isPointerHidden());
    int ww = 0, wh = 0;
    m_window->windowSize(&ww, &wh);
    const float sx = float(ww) / float(std::max(m_layout.screenWidth, 1));
    const float sy = float(wh) / float(std::max(m_layout.screenHeight, 1));
    m_window->clipPointer(int(float(clip.left) * sx), int(float(clip.top) * sy),
                          int(float(clip.right - clip.left + 1) * sx),
                          int(float(clip.bottom - clip.top + 1) * sy));
}

void KWindowGL::applyMouseTransform() {
    const KPointerClip clip =
        KWindowGeometry::pointerClip(m_layout, m_gameWidth, m_gameHeight, KInput::isPointerHidden());
    if (m_fullScreen)
        KInput::setMouseTransform(clip.offsetX, clip.offsetY, clip.scale);
    else
        KInput::setMouseTransform(0, 0, 1.0f);
}

// Draws a flat rectangle in top-down coordinates of the current render height, leaving the
// pictures' cached texture and blend state as it found it.
void KWindowGL::fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    KGLRenderState::flushPending();
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    glDisable(GL_ALPHA_TEST);
    if (a < 1.0f) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glColor4f(r, g, b, a);
    const float h = g_currentRenderHeight;
    glBegin(GL_QUADS);
    glVertex2f(x1, h - y1);
    glVertex2f(x2, h - y1);
    glVertex2f(x2, h - y2);
    glVertex2f(x1, h - y2);
    glEnd();
    glPopAttrib();
}

// ---- View state ----

void KWindowGL::setRenderTarget(bool into, int width, int height) {
    KGLRenderState::viewChanging();
    m_intoTarget = into;
    if (into) {
        m_renderWidth = width;
        m_renderHeight = height;
        return;
    }
    m_renderWidth = m_gameWidth;
    m_renderHeight = m_gameHeight;
    applyViewport(viewportBox());
    if (m_layout.correctionActive) {
        applyScissor(viewportBox());
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void KWindowGL::setWorldView(float x, float y, float angle, float zoom, bool clear) {
    if (m_clipActive) setClipRect(false, 0, 0, 0, 0, false);
    // The same view again, with no change of the matrices counted since it was set (by this path
    // or any other: a world matrix, a target, the 3D matrices, a mode switch), leaves OpenGL
    // alone: the matrices hold exactly what these calls would load.
    const WorldView view{x,           y,           angle, zoom, m_intoTarget, m_renderWidth, m_renderHeight,
                         m_gameWidth, m_gameHeight};
    if (!clear && m_worldViewSet && m_worldViewChanges == KGLRenderState::matrixChanges &&
        m_worldView == view)
        return;
    // The view of the whole window with no transform, over a projection OpenGL already holds and an
    // identity model view (a frame drawn with no world matrix leaves one): nothing to load.
    const GLProjection projection{m_intoTarget, m_renderWidth, m_renderHeight};
    const bool identity = !m_intoTarget && x == 0 && y == 0 && angle == 0 && zoom == 1;
    if (!clear && identity && glMatricesKnown() && m_glModelViewIdentity && m_glProjection == projection) {
        m_worldView = view;
        m_worldViewSet = true;
        m_worldViewChanges = KGLRenderState::matrixChanges;
        return;
    }
    KGLRenderState::matricesChanging();
    const float rw = float(m_renderWidth), rh = float(m_renderHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (m_intoTarget)
        glOrtho(0, rw, rh, 0, kNear, kFar);
    else
        glOrtho(0, rw, 0, rh, kNear, kFar);
    if (clear) {
        glClearColor(m_clearColor[0], m_clearColor[1], m_clearColor[2], m_clearColor[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (m_intoTarget) {
        const float halfW = float(m_gameWidth / 2), halfH = float(m_gameHeight / 2);
        glTranslatef(0, rh - float(m_gameHeight), 0);
        glTranslatef(x, y, 0);
        glTranslatef(halfW, halfH, 0);
        glRotatef(angle, 0, 0, 1);
        glScalef(zoom, zoom, 1);
        glTranslatef(-halfW, -halfH, 0);
        glTranslatef(0, float(m_gameHeight), 0);
    } else {
        const float halfW = float(m_renderWidth / 2), halfH = float(m_renderHeight / 2);
        glTranslatef(x + halfW, y + halfH, 0);
        glRotatef(angle, 0, 0, 1);
        glScalef(zoom, zoom, 1);
        glTranslatef(-halfW, -halfH, 0);
    }
    m_worldView = view;
    m_worldViewSet = true;
    m_worldViewChanges = KGLRenderState::matrixChanges;
    m_glProjection = projection;
    m_glModelViewIdentity = identity;
    m_glMatricesKnown = true;
    m_glMatricesChanges = KGLRenderState::matrixChanges;
}

void KWindowGL::resetWorldView() {
    setWorldView(0, 0, 0, 1, false);
}

void KWindowGL::setWorldMatrix(const float matrix[16]) {
    // Set before every draw of the scenes: when nothing has changed, the pending draws stay
    // pending and OpenGL is not touched.
    if (m_worldMatrixChanges == KGLRenderState::matrixChanges && m_worldMatrixIntoTarget == m_intoTarget &&
        m_worldMatrixHeight == g_currentRenderHeight && m_worldMatrixTargetHeight == m_renderHeight &&
        std::memcmp(m_worldMatrix, matrix, sizeof m_worldMatrix) == 0)
        return;
    // The identity over the window loads the identity model view (the translations cancel out
    // exactly): when OpenGL holds that already, it is left alone.
    static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const bool identity = !m_intoTarget && std::memcmp(matrix, kIdentity, sizeof kIdentity) == 0;
    const bool projectionKnown = glMatricesKnown();
    if (!identity || !projectionKnown || !m_glModelViewIdentity) {
        KGLRenderState::matricesChanging();
        loadWorldMatrix(matrix);
    }
    // The projection stands: only the model view was loaded.
    m_glMatricesKnown = projectionKnown;
    m_glModelViewIdentity = identity;
    m_glMatricesChanges = KGLRenderState::matrixChanges;
    std::memcpy(m_worldMatrix, matrix, sizeof m_worldMatrix);
    m_worldMatrixIntoTarget = m_intoTarget;
    m_worldMatrixHeight = g_currentRenderHeight;
    m_worldMatrixTargetHeight = m_renderHeight;
    m_worldMatrixChanges = KGLRenderState::matrixChanges;
}

bool KWindowGL::drawSetupStamp(DrawSetupStamp& stamp) const {
    // Everything the quick returns of the two setters above compare besides their arguments: the
    // counts of matrix and clip changes made on any path, the messages pumped (a resize arrives
    // with them), the target drawn into and its size, and whether a clip is on.
    uint32_t height = 0;
    static_assert(sizeof height == sizeof g_currentRenderHeight);
    std::memcpy(&height, &g_currentRenderHeight, sizeof height);
    stamp = {KGLRenderState::matrixChanges,
             KGLRenderState::clipChanges,
             s_pumps,
             height,
             uint32_t(m_renderWidth),
             uint32_t(m_renderHeight),
             uint32_t(m_intoTarget),
             uint32_t(m_clipActive)};
    return true;
}

void KWindowGL::loadWorldMatrix(const float matrix[16]) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (m_intoTarget) glTranslatef(0, float(m_renderHeight), 0);
    glTranslatef(0, g_currentRenderHeight, 0);
    glMultMatrixf(matrix);
    glTranslatef(0, -g_currentRenderHeight, 0);
}

void KWindowGL::setClipRect(bool enable, float x1, float y1, float x2, float y2, bool alsoViewport) {
    if (enable) {
        // Set before every draw of the scenes, mostly with the same rectangle: when nothing was
        // counted since the last one, the box it made stands (a NaN never compares equal and takes
        // the long way).
        const ClipInput input{x1, y1, x2, y2, alsoViewport, m_intoTarget, m_renderWidth, m_renderHeight};
        if (m_clipActive && m_clipChanges == KGLRenderState::clipChanges && m_clipPumps == s_pumps &&
            m_clipInput == input)
            return;
        const KBox box =
            m_intoTarget
                ? KWindowGeometry::targetClip(m_renderWidth, m_renderHeight, x1, y1, x2, y2)
                : KWindowGeometry::backBufferClip(m_layout, m_renderWidth, m_renderHeight, x1, y1, x2, y2);
        const KBox scissor = drawableBox(box);
        const KBox viewport = alsoViewport ? scissor : KBox{};
        const auto same = [](const KBox& a, const KBox& b) {
            return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
        };
        // Set before every draw of the scenes: the same clip again leaves the pending draws pending.
        if (m_clipActive && m_clipChanges == KGLRenderState::clipChanges &&
            m_clipWithViewport == alsoViewport && same(m_clipScissor, scissor) &&
            same(m_clipViewport, viewport)) {
            m_clipInput = input;
            m_clipPumps = s_pumps;
            return;
        }
        if (alsoViewport) {
            applyGLClip({viewport, scissor, true});
        } else {
            KGLRenderState::clipChanging();
            glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
            glEnable(GL_SCISSOR_TEST);
            m_glClipKnown = false;
        }
        m_clipActive = true;
        m_clipScissor = scissor;
        m_clipViewport = viewport;
        m_clipWithViewport = alsoViewport;
        m_clipChanges = KGLRenderState::clipChanges;
        m_clipInput = input;
        m_clipPumps = s_pumps;
        return;
    }
    if (!m_clipActive) return;
    const KBox whole = drawableBox(viewportBox());
    applyGLClip({whole, whole, m_layout.correctionActive});
    m_clipActive = false;
}

bool KWindowGL::glClipHolds(const GLClip& clip) const {
    const auto same = [](const KBox& a, const KBox& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    return m_glClipKnown && m_glClipChanges == KGLRenderState::clipChanges && same(m_glClip.viewport, clip.viewport) &&
           same(m_glClip.scissor, clip.scissor) && m_glClip.scissorOn == clip.scissorOn;
}

void KWindowGL::applyGLClip(const GLClip& clip) {
    if (glClipHolds(clip)) return;
    KGLRenderState::clipChanging();
    glViewport(clip.viewport.x, clip.viewport.y, clip.viewport.width, clip.viewport.height);
    glScissor(clip.scissor.x, clip.scissor.y, clip.scissor.width, clip.scissor.height);
    if (clip.scissorOn)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    m_glClip = clip;
    m_glClipKnown = true;
    m_glClipChanges = KGLRenderState::clipChanges;
}

bool KWindowGL::glMatricesKnown() const {
    return m_glMatricesKnown && m_glMatricesChanges == KGLRenderState::matrixChanges;
}

// ---- 3D state ----

void KWindowGL::begin3D(bool clearDepth, bool depthWrite, int cullMode) {
    KGLRenderState::viewChanging();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    if (cullMode == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(cullMode == 2 ? GL_CCW : GL_CW);
    }
    glClearDepth(1.0);
    if (clearDepth) glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void KWindowGL::set3DMatrix(int kind, const float matrix[16]) {
    KGLRenderState::matricesChanging();
    if (kind == 0 || kind == 1) {
        std::memcpy(kind == 0 ? m_projection : m_view, matrix, sizeof m_projection);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(m_projection);
        glMultMatrixf(m_view);
        glMatrixMode(GL_MODELVIEW);
    } else if (kind == 2) {
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(matrix);
    }
}

void KWindowGL::setAmbientLight(float r, float g, float b, float a) {
    KGLRenderState::flushPending();
    const float ambient[4] = {r, g, b, a};
    glEnable(GL_LIGHTING);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}

void KWindowGL::setLight(int index, const KLight* light) {
    KGLRenderState::flushPending();
    if (index < 0 || index > 7) return;
    const GLenum id = GLenum(GL_LIGHT0 + index);
    if (!light) {
        glDisable(id);
        return;
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float none[4] = {0, 0, 0, 0};
    const float white[4] = {1, 1, 1, 1};
    glLightfv(id, GL_AMBIENT, none);
    glLightfv(id, GL_DIFFUSE, light->color);
    glLightfv(id, GL_SPECULAR, white);
    float position[4];
    if (light->type == 1) {
        position[0] = light->direction[0], position[1] = light->direction[1],
        position[2] = light->direction[2];
        position[3] = 0;
    } else {
        position[0] = light->position[0], position[1] = light->position[1], position[2] = light->position[2];
        position[3] = 1;
    }
    glLightfv(id, GL_POSITION, position);
    glLightf(id, GL_CONSTANT_ATTENUATION, light->constantAttenuation);
    glLightf(id, GL_LINEAR_ATTENUATION, light->linearAttenuation);
    glLightf(id, GL_QUADRATIC_ATTENUATION, light->quadraticAttenuation);
    glPopMatrix();
    glMaterialfv(GL_FRONT, GL_AMBIENT, white);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
    glEnable(id);
    glEnable(GL_LIGHTING);
}

void KWindowGL::setMaterial(float r, float g, float b, float a) {
    KGLRenderState::flushPending();
    const float none[4] = {0, 0, 0, 0};
    const float white[4] = {1, 1, 1, 1};
    const float diffuse[4] = {r, g, b, a};
    glMaterialfv(GL_FRONT, GL_EMISSION, none);
    glMaterialfv(GL_FRONT, GL_SPECULAR, white);
    glMaterialfv(GL_FRONT, GL_AMBIENT, white);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
}

void KWindowGL::end3D() {
    KGLRenderState::flushPending();
    const float none[4] = {0, 0, 0, 0};
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
}
