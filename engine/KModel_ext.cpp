#include "engine/KModel_ext.h"

void KModel_ext::drawModel(KWindow* window, KStage*, float frame, const float*) {
    draw(window, frame);
}

void KModel_ext::draw(KWindow* window, float frame) {
    if (m_texture == nullptr || m_frameCount <= 0) {
        return;
    }
    const int index = frameIndex(frame);
    // A frame the caller gave no alpha for is drawn at the overall alpha.
    const float frameAlpha = size_t(index) < m_frameAlphas.size() ? m_frameAlphas[size_t(index)] : 1.0f;
    drawParts(window, frame, m_texture, m_wrapMode, m_cullMode, m_alpha * frameAlpha);
}
