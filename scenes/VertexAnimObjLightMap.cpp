#include "scenes/VertexAnimObjLightMap.h"

#include "framework/RandomFloat.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

namespace {

// Pulse frequencies and phase lengths of the random mode, as the scene's light maps have them.
constexpr float kSlowPulseMin = 0.2f, kSlowPulseMax = 0.3f;
constexpr float kFastPulse = 40.0f;
constexpr float kSlowPhaseMin = 4.0f, kSlowPhaseMax = 12.0f;
constexpr float kFastPhaseMin = 0.2f, kFastPhaseMax = 0.4f;

} // namespace

VertexAnimObjLightMap::VertexAnimObjLightMap(ObjScene* scene) : VertexAnimObj(scene) {
    mAdditive = true;
    SetAlpha(kStartAlpha);
}

void VertexAnimObjLightMap::ApplyNodeExtras(const SceneNodeRecord& node) {
    SetRegularFlicker(static_cast<uint8_t>(node.baseAlpha & 0xFF),
                      static_cast<uint8_t>(node.flickedAlpha & 0xFF), node.flickerTime, node.tickTime);
    mAdditive = node.additive;
}

void VertexAnimObjLightMap::SetRegularFlicker(uint8_t high, uint8_t low, float minTime, float extraTime) {
    SetAlpha(high);
    StopPulse();
    m_highLevel = high;
    m_lowLevel = low;
    m_minTime = minTime;
    m_extraTime = extraTime;
    m_regular = true;
}

// ---- The cycle ----

void VertexAnimObjLightMap::OnAddedToRender() {
    m_paused = false;
    if (m_regular) {
        // Unlike a light-map picture, the first fade waits a little.
        SetTimer(m_minTime + RandomFloat(0.0f, 1.0f), kTimerId);
        return;
    }
    SetAlpha(kStartAlpha);
    StartPulse(0, m_highLevel, RandomFloat(kSlowPulseMin, kSlowPulseMax), 0.0f);
    SetTimer(RandomFloat(kSlowPhaseMin, kSlowPhaseMax), kTimerId);
}

void VertexAnimObjLightMap::OnTimer(int id) {
    if (id != kTimerId || m_paused) return;
    if (m_regular) {
        const float d = m_minTime + RandomFloat(0.0f, m_extraTime);
        FadeTo(m_phase ? m_lowLevel : m_highLevel, d, 0);
        m_phase = !m_phase;
        SetTimer(d, kTimerId);
        return;
    }
    StopPulse();
    if (!m_phase) {
        StartPulse(0, m_lowLevel, kFastPulse, 0.0f);
        SetTimer(RandomFloat(kFastPhaseMin, kFastPhaseMax), kTimerId);
    } else {
        StartPulse(0, m_highLevel, RandomFloat(kSlowPulseMin, kSlowPulseMax), 0.0f);
        SetTimer(RandomFloat(kSlowPhaseMin, kSlowPhaseMax), kTimerId);
    }
    m_phase = !m_phase;
}

void VertexAnimObjLightMap::Pause() {
    m_paused = true;
    StopPulse();
}

void VertexAnimObjLightMap::Resume() {
    m_paused = false;
    KillTimer(kTimerId);
    SetTimer(kResumeDelay, kTimerId);
}

} // namespace Tide
