/*
 * Keeps a frame's 3D state and hands it to the window. Both matrices start as identity; begin
 * sends them with the ambient and enabled lights, and end returns the window to its 2D view. When
 * the caller has begun the 3D state itself, begin sends nothing.
 */
#include "engine/KStage.h"

#include <algorithm>

namespace {
const float kStageIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
} // namespace

KStage::KStage(KWindow* window) : window(window) {
    std::copy(kStageIdentity, kStageIdentity + 16, projection);
    std::copy(kStageIdentity, kStageIdentity + 16, view);
}

void KStage::applyAmbientLight() {
    if (window != nullptr) {
        window->setAmbientLight(ambient[0], ambient[1], ambient[2], 0);
    }
    ambientEnabled = true;
}

void KStage::clearAmbientLight() {
    ambient[0] = ambient[1] = ambient[2] = 0;
    // Without an external begin the window is not told: the cleared flag makes the next begin
    // leave the ambient light out.
    if (externalBegin && ambientEnabled && window != nullptr) {
        window->setAmbientLight(0, 0, 0, 0);
    }
    ambientEnabled = false;
}

void KStage::begin() {
    if (externalBegin || window == nullptr) {
        return;
    }
    window->begin3D(true, true, 2);
    window->set3DMatrix(0, kStageIdentity);
    window->set3DMatrix(1, kStageIdentity);
    window->set3DMatrix(2, kStageIdentity);
    if (ambientEnabled) {
        window->setAmbientLight(ambient[0], ambient[1], ambient[2], 0);
    }
    // The lights are set while all three matrices are still identity.
    for (int i = 0; i < kLights; ++i) {
        if (lightEnabled[i]) {
            window->setLight(i, &lights[i]);
        }
    }
    window->set3DMatrix(0, projection);
    window->set3DMatrix(1, view);
}

void KStage::end() {
    if (window == nullptr) {
        return;
    }
    window->end3D();
    window->setWorldView(0, 0, 0, 1, false);
}
