/*
 * Builds the matrices and viewports through which the game is drawn, and sets the fixed-function
 * depth, light and material state for 3D. The 2D view is gathered in m_worldBase, which
 * setWorldView and setWorldMatrix rebuild and setClipRect reuses, so that a clip can come and go
 * without losing the camera. Matrix products apply the left factor first, and the result goes into
 * the device's view transform while its world transform stays identity. 3D drawing sits between
 * begin3D and end3D, and a later setWorldView puts back the transforms that set3DMatrix replaced.
 */
#include "engine/d3d/KWindowD3DBase.h"

#include "engine/Matrix4.h"
#include "platform/d3d/D3DDevice.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

// The Direct3D game window's view: the three transforms of the 2D view, the clip rectangle and the
// fixed-function 3D state of the stage and its models.
//
// Game coordinates have their origin at the top left with y down; pictures and batches emit their
// vertices with y negated, and the world base matrix moves the game's centre to the origin.

namespace d3d = platform::d3d;

namespace {

// Sent as the world transform, because the whole 2D view is already in the view transform.
const float kViewIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Pictures and batches move their vertices half a pixel up and left (y upwards here) so that pixel
// centres meet OpenGL's. That shift belongs after the world transform: a zoom or scale of the
// view must not scale it. Wraps `transform` so that it works on the unshifted position and the
// shift is added again afterwards.
void halfPixelAfter(float* out, const float* transform) {
    // With a zoom of 2, a vertex at x = 10 arrives as 9.5. Zooming that directly would give 19, a
    // shift of a full pixel; undoing the shift first gives 20, and adding it again gives 19.5.
    // `out` may be the same array as `transform`, which is read only by the first product.
    float m[16];
    Matrix4Translation(m, 0.5f, -0.5f, 0);
    Matrix4Multiply(out, m, transform);
    Matrix4Translation(m, -0.5f, 0.5f, 0);
    Matrix4Multiply(out, out, m);
}

// Only the diffuse colour is the caller's. Ambient and specular stay white and nothing is emitted,
// so the ambient light keeps its own colour whatever material is set.
void whiteMaterial(d3d::Material* m, float r, float g, float b, float a) {
    const float diffuse[4] = {r, g, b, a};
    std::memcpy(m->diffuse, diffuse, sizeof diffuse);
    for (int i = 0; i < 4; ++i) {
        m->ambient[i] = 1;
        m->specular[i] = 1;
        m->emissive[i] = 0;
    }
    m->power = 0;
}

uint32_t argbOf(float r, float g, float b, float a) {
    // Truncates, so 0.5 becomes 127. Channels are expected within 0 to 1, as larger values are
    // masked and not clamped.
    auto channel = [](float v) { return uint32_t(int(v * 255.0f)) & 0xFFu; };
    return channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

} // namespace

// A null matrix leaves that transform as it is; setWorldMatrix relies on this to keep the
// projection of an active clip.
void KWindowD3DBase::applyTransforms(const float* projection, const float* view) {
    if (!m_device) return;
    if (projection) m_device->setTransform(d3d::kTransformProjection, projection);
    if (view) m_device->setTransform(d3d::kTransformView, view);
}

// The viewport a clip rectangle replaced: the game area, or the target's corner in a render target.
void KWindowD3DBase::restoreViewportAfterClip() {
    if (!m_device) return;
    d3d::Viewport v = getGameViewport();
    if (m_renderTargetMode) v.x = v.y = 0;
    // The viewport is changed between scenes, and a scene is reopened only if one was open, so
    // m_inScene stays true to the device.
    if (m_inScene) m_device->endScene();
    m_device->setViewport(v);
    if (m_inScene) m_device->beginScene();
}

// ---- 2D view ----

void KWindowD3DBase::setWorldView(float x, float y, float angle, float zoom, bool clear) {
    // A new view ends the clip, whose projection would otherwise be replaced while its viewport
    // stayed.
    if (m_clipActive) {
        restoreViewportAfterClip();
        m_clipActive = false;
    }
    const float halfW = float(m_gameWidth / 2), halfH = float(m_gameHeight / 2);
    float m[16];
    // The centre goes to the origin first, so rotation and zoom turn about it. In an 800 by 600
    // game the point (400, 300) is emitted as (400, -300) and lands on (0, 0). x and y are added
    // last, so they are neither rotated nor zoomed, and a positive y moves the picture up.
    Matrix4Translation(m_worldBase, -halfW, halfH, 0);
    Matrix4RotationZ(m, angle * 3.1415927f / 180.0f);
    Matrix4Multiply(m_worldBase, m_worldBase, m);
    Matrix4Scaling(m, zoom, zoom, 1);
    Matrix4Multiply(m_worldBase, m_worldBase, m);
    Matrix4Translation(m, x, y, 0);
    Matrix4Multiply(m_worldBase, m_worldBase, m);
    halfPixelAfter(m_worldBase, m_worldBase);

    float projection[16], view[16];
    Matrix4Ortho(projection, float(m_viewWidth), float(m_viewHeight), 0, 1);
    // Zero while the view has the game's size. For a 256 by 256 target in an 800 by 600 game it is
    // (272, -172), which takes the game's top left from (-400, 300) to (-128, 128), the target's
    // own corner. It is kept out of m_worldBase because a clip needs a different offset.
    Matrix4Translation(m, halfW - float(m_viewWidth / 2), float(m_viewHeight / 2) - halfH, 0);
    Matrix4Multiply(view, m_worldBase, m);
    applyTransforms(projection, view);
    if (m_device) {
        m_device->setTransform(d3d::kTransformWorld, kViewIdentity);
        if (clear) m_device->clear(d3d::kClearTarget, m_clearColor, 1.0f, 0);
    }
}

void KWindowD3DBase::resetWorldView() {
    setWorldView(0, 0, 0, 1, false);
}

// Here the caller's matrix acts before the centre is moved to the origin, so it works about the
// game's top left corner, with y negated.
void KWindowD3DBase::setWorldMatrix(const float matrix[16]) {
    const float halfW = float(m_gameWidth / 2), halfH = float(m_gameHeight / 2);
    const float vw = float(m_viewWidth), vh = float(m_viewHeight);
    float m[16];
    halfPixelAfter(m_worldBase, matrix);
    Matrix4Translation(m, -halfW, halfH, 0);
    Matrix4Multiply(m_worldBase, m_worldBase, m);
    float view[16];
    std::memcpy(view, m_worldBase, sizeof view);
    if (m_clipActive) {
        // Together with the offset below this equals the one setClipRect uses, so an active clip
        // survives the new matrix. With a view 800 wide and a clip from 100 to 300 it is 250 - 50
        // = 200, which brings the clip's centre at 200 to the view's centre at 400.
        Matrix4Translation(m, (vw - m_clipX2) * 0.5f - m_clipX1 * 0.5f, m_clipY1 * 0.5f - (vh - m_clipY2) * 0.5f, 0);
        Matrix4Multiply(view, view, m);
    }
    Matrix4Translation(m, halfW - float(m_viewWidth / 2), float(m_viewHeight / 2) - halfH, 0);
    Matrix4Multiply(view, view, m);
    applyTransforms(nullptr, view);
}

// ---- Clip rectangle ----

void KWindowD3DBase::setClipRect(bool enable, float x1, float y1, float x2, float y2, bool) {
    if (m_deviceNotReady || !m_device) return;
    const float halfW = float(m_gameWidth / 2), halfH = float(m_gameHeight / 2);
    const int vw = m_viewWidth, vh = m_viewHeight;
    float projection[16], view[16], m[16];
    if (!enable) {
        // Nothing to undo, so the viewport and the open scene are left alone.
        if (!m_clipActive) return;
        restoreViewportAfterClip();
        Matrix4Ortho(projection, float(vw), float(vh), 0, 1);
        Matrix4Translation(m, halfW - float(vw / 2), float(vh / 2) - halfH, 0);
        Matrix4Multiply(view, m_worldBase, m);
        applyTransforms(projection, view);
        m_clipActive = false;
        return;
    }
    x1 = std::clamp(x1, 0.0f, float(vw));
    x2 = std::clamp(x2, 0.0f, float(vw));
    y1 = std::clamp(y1, 0.0f, float(vh));
    y2 = std::clamp(y2, 0.0f, float(vh));
    int px1 = int(x1), py1 = int(y1), px2 = int(x2), py2 = int(y2);
    if (!m_renderTargetMode && vw > 0 && vh > 0) {
        // Scales from view units to back-buffer pixels: with a view of 800, a game area of 1600
        // and an offset of 160, x = 100 becomes 160 + 1600 * 100 / 800 = 360. Both edges are
        // converted, not the width, so clips that share an edge meet without a gap. A render
        // target has no offset or scale.
        px1 = m_offsetX + m_actualWidth * px1 / vw;
        px2 = m_offsetX + m_actualWidth * px2 / vw;
        py1 = m_offsetY + m_actualHeight * py1 / vh;
        py2 = m_offsetY + m_actualHeight * py2 / vh;
    }
    d3d::Viewport v;
    v.x = unsigned(std::max(px1, 0));
    v.y = unsigned(std::max(py1, 0));
    v.width = unsigned(std::max(px2 - px1, 0));
    v.height = unsigned(std::max(py2 - py1, 0));
    if (m_inScene) m_device->endScene();
    m_device->setViewport(v);
    if (m_inScene) m_device->beginScene();
    // The clamped values are kept for setWorldMatrix.
    m_clipX1 = x1;
    m_clipY1 = y1;
    m_clipX2 = x2;
    m_clipY2 = y2;
    // The projection spans just the clip, so the picture keeps its scale in the smaller viewport.
    // The two moves bring the clip's centre to the origin: for 100 to 300 in a game 800 wide they
    // add -100 and 300, and x = 200, at -200 in the base, lands on 0.
    Matrix4Ortho(projection, x2 - x1, y2 - y1, 0, 1);
    Matrix4Translation(m, -x1, y1, 0);
    Matrix4Multiply(view, m_worldBase, m);
    Matrix4Translation(m, halfW - (x2 - x1) * 0.5f, (y2 - y1) * 0.5f - halfH, 0);
    Matrix4Multiply(view, view, m);
    applyTransforms(projection, view);
    m_clipActive = true;
}

// ---- 3D state ----

void KWindowD3DBase::begin3D(bool clearDepth, bool depthWrite, int cullMode) {
    if (!m_device) return;
    m_device->setRenderState(d3d::kRsZEnable, 1);
    m_device->setRenderState(d3d::kRsZWriteEnable, depthWrite ? 1 : 0);
    // 1 culls clockwise faces, 2 counter-clockwise ones, and any other value draws both sides.
    const int cull = cullMode == 1 ? d3d::kCullClockwise : cullMode == 2 ? d3d::kCullCounterClockwise : d3d::kCullNone;
    m_device->setRenderState(d3d::kRsCullMode, uint32_t(cull));
    if (clearDepth) m_device->clear(d3d::kClearZBuffer, 0, 1.0f, 0);
}

void KWindowD3DBase::set3DMatrix(int kind, const float matrix[16]) {
    if (!m_device) return;
    switch (kind) {
    case 0: {
        // Half a pixel, so that pixel centres meet the 2D pictures'.
        float shifted[16];
        // The shift is the left factor, so it moves the position before the projection is applied.
        Matrix4Translation(shifted, -0.5f, 0.5f, 0);
        Matrix4Multiply(shifted, shifted, matrix);
        m_device->setTransform(d3d::kTransformProjection, shifted);
        break;
    }
    case 1:
        m_device->setTransform(d3d::kTransformView, matrix);
        break;
    case 2:
        m_device->setTransform(d3d::kTransformWorld, matrix);
        break;
    default:
        break;
    }
}

// Also switches lighting on and puts the material back to white, so a setMaterial colour has to be
// set after this call.
void KWindowD3DBase::setAmbientLight(float r, float g, float b, float a) {
    if (!m_device) return;
    m_device->setRenderState(d3d::kRsLighting, 1);
    m_device->setRenderState(d3d::kRsAmbient, argbOf(r, g, b, a));
    d3d::Material material;
    whiteMaterial(&material, 1, 1, 1, 1);
    m_device->setMaterial(material);
}

void KWindowD3DBase::setLight(int index, const KLight* light) {
    if (!m_device || index < 0 || index > 7) return;
    // A null light switches off this one slot; lighting as a whole stays on.
    if (!light) {
        m_device->lightEnable(index, false);
        return;
    }
    d3d::Light l;
    l.type = light->type == 1 ? d3d::kLightDirectional : d3d::kLightPoint;
    for (int i = 0; i < 4; ++i) {
        l.diffuse[i] = light->color[i];
        l.specular[i] = 1;
        l.ambient[i] = 0;
    }
    for (int i = 0; i < 3; ++i) {
        l.position[i] = light->position[i];
        // Direct3D wants the direction in which the light travels, so the negation means that the
        // caller's vector points towards the light.
        l.direction[i] = -light->direction[i];
    }
    // The largest range Direct3D 9 accepts, which leaves the fading to the three attenuation
    // factors.
    l.range = std::sqrt(FLT_MAX);
    l.falloff = 1;
    l.attenuation0 = light->constantAttenuation;
    l.attenuation1 = light->linearAttenuation;
    l.attenuation2 = light->quadraticAttenuation;
    l.theta = 0;
    l.phi = 0;
    m_device->setLight(index, l);
    m_device->lightEnable(index, true);
    m_device->setRenderState(d3d::kRsLighting, 1);
}

void KWindowD3DBase::setMaterial(float r, float g, float b, float a) {
    if (!m_device) return;
    d3d::Material material;
    whiteMaterial(&material, r, g, b, a);
    m_device->setMaterial(material);
}

// Returns depth, culling, lighting and material to what 2D drawing expects. The transforms are not
// touched here.
void KWindowD3DBase::end3D() {
    if (!m_device) return;
    m_device->setRenderState(d3d::kRsZEnable, 0);
    m_device->setRenderState(d3d::kRsZWriteEnable, 0);
    m_device->setRenderState(d3d::kRsCullMode, d3d::kCullNone);
    m_device->setRenderState(d3d::kRsLighting, 0);
    m_device->setRenderState(d3d::kRsAmbient, 0);
    d3d::Material material;
    whiteMaterial(&material, 1, 1, 1, 1);
    m_device->setMaterial(material);
}
