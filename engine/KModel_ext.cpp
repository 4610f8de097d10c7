#include "engine/KModel_ext.h"

#include "engine/KBatch.h"
#include "engine/KGraphic.h"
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
    if (!buildVertexBuffer(uScale, vScale)) {
        return false;
    }
    m_uScale = uScale;
    m_vScale = vScale;
    return true;
}
