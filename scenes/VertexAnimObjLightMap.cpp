/*
 * Drives the alpha of a vertex animation with a LightFlicker. The scene's hooks for queueing,
 * timer, pause and resume go on to the flicker, which receives this object as the one to act on.
 */
#include "scenes/VertexAnimObjLightMap.h"

#include "framework/RandomFloat.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

VertexAnimObjLightMap::VertexAnimObjLightMap(ObjScene* scene) : VertexAnimObj(scene) {
    mAdditive = true;
    SetAlpha(LightFlicker::kStartAlpha);
}

// The node's additive flag replaces the true set by the constructor; both levels keep only their
// low 8 bits, so 256 would become 0.
void VertexAnimObjLightMap::ApplyNodeExtras(const SceneNodeRecord& node) {
    SetRegularFlicker(static_cast<uint8_t>(node.baseAlpha & 0xFF),
                      static_cast<uint8_t>(node.flickedAlpha & 0xFF), node.flickerTime, node.tickTime);
    mAdditive = node.additive;
}

void VertexAnimObjLightMap::SetRegularFlicker(uint8_t high, uint8_t low, float minTime, float extraTime) {
    m_flicker.SetRegular(*this, high, low, minTime, extraTime);
}

// ---- The cycle ----

void VertexAnimObjLightMap::OnAddedToRender() {
    m_flicker.SetPaused(false);
    if (m_flicker.IsRegular()) {
        // Unlike a light-map picture, the first fade waits a little.
        SetTimer(m_flicker.GetMinTime() + RandomFloat(0.0f, 1.0f), kTimerId);
        // Nothing fades yet: OnTimer makes the first Step.
        return;
    }
    m_flicker.StartRandom(*this);
}

void VertexAnimObjLightMap::OnTimer(int id) {
    if (id != kTimerId) return;
    m_flicker.Step(*this);
}

void VertexAnimObjLightMap::Pause() {
    m_flicker.Pause(*this);
}

void VertexAnimObjLightMap::Resume() {
    m_flicker.Resume(*this);
}

} // namespace Tide
