#include "engine/KModel_ext.h"

#include "engine/KBatch.h"
#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KLog.h"
#include "engine/KWindow.h"

void KModel_ext::drawModel(KWindow* window, KStage*, float frame, const float*) {
    draw(window, frame);
}

void KModel_ext::draw(KWindow* window, float frame) {
    // An empty model (no frames) draws nothing rather than a frame before the first.
    if (window == nullptr || m_texture == nullptr || m_frameCount <= 0) {
        return;
    }
    if (!fitTextureCoordinates(m_texture)) {
        return;
    }
    const int index = frameIndex(frame);
    // A frame the caller gave no alpha for is drawn at the overall alpha.
    const float frameAlpha = size_t(index) < m_frameAlphas.size() ? m_frameAlphas[size_t(index)] : 1.0f;
    // Each draw starts from a clear depth buffer with the model's cull order. A flat model (no
    // depth kept) writes no depth, so its faces lie over each other in their own order and a
    // second pass over the same frame (a highlight) is not hidden by the first.
    window->begin3D(true, m_depthFlag, m_cullMode);
    drawParts(window, frame, m_texture, m_wrapMode, m_cullMode, m_alpha * frameAlpha);
}

bool KModel_ext::fitTextureCoordinates(KGraphic* texture) {
    // Coordinates over the picture become coordinates over its texture: the picture's share of a
    // larger normalised texture, or texels for a texture addressed by texel.
    const float textureWidth = texture->getTextureCoordWidth();
    const float textureHeight = texture->getTextureCoordHeight();
    const float uScale = textureWidth > 0 ? texture->getWidth() / textureWidth : 1.0f;
    const float vScale = textureHeight > 0 ? texture->getHeight() / textureHeight : 1.0f;
    if (m_batch != nullptr && !m_batch->isBufferLost() && uScale == m_uScale && vScale == m_vScale) {
        return true;
    }
    delete m_batch;
    m_batch = createKBatch();
    const int faces = int(m_faces.size());
    if (m_batch == nullptr || !m_batch->allocateBuffer(m_frameCount * faces * 3, 2)) {
        logMessage("Model: failed to allocate vertex buffer, nothing will be drawn, WARNING");
        delete m_batch;
        m_batch = nullptr;
        return false;
    }
    m_batch->lockVertices();
    for (int f = 0; f < m_frameCount; ++f) {
        const float* p = m_positions[size_t(f)].data();
        for (int k = 0; k < faces; ++k) {
            const KModelFace& face = m_faces[size_t(k)];
            for (int c = 0; c < 3; ++c) {
                const float* position = p + face.vertex[c] * 3;
                const float* normal = getCornerNormal(f, k, c);
                m_batch->setVertex(f * faces * 3 + 3 * k + c, position[0], position[1], position[2],
                                   normal[0], normal[1], normal[2], face.uv[c * 2] * uScale,
                                   face.uv[c * 2 + 1] * vScale);
            }
        }
    }
    m_batch->unlockVertices();
    m_uScale = uScale;
    m_vScale = vScale;
    return true;
}
