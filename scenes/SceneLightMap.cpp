#include "scenes/SceneLightMap.h"

#include "framework/RandomFloat.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

namespace {

// Pulse frequencies and phase lengths of the random mode.
constexpr float kSlowPulseMin = 0.2f, kSlowPulseMax = 0.3f;
constexpr float kFastPulse = 40.0f;
constexpr float kSlowPhaseMin = 4.0f, kSlowPhaseMax = 12.0f;
constexpr float kFastPhaseMin = 0.2f, kFastPhaseMax = 0.4f;

} // namespace

SceneLightMap::SceneLightMap(ObjScene* scene) : AnimSprite(scene) {
    SetName("LightMap");
    mAdditive = true;
    SetAlpha(kStartAlpha);
}

SceneLightMap* SceneLightMap::CreateFromNode(ObjScene* scene, const SceneNodeRecord& node) {
    auto* light = new SceneLightMap(scene);
    const auto high = static_cast<uint8_t>(node.baseAlpha & 0xFF);
    const auto low = static_cast<uint8_t>(node.flickedAlpha & 0xFF);
    if (node.lightMapType == "lm2")
        light->SetRegularFlicker(high, low, node.flickerTime, node.tickTime);
    else
        light->SetLevels(high, low, node.lightMapPaused);
    light->mAdditive = node.additive;
    light->Place(node.layer, node.x, node.y, node.width, node.height);
    light->SetImage(node.imageId);
    light->SetRotation(node.rotation);
    return light;
}

// ---- Levels and modes ----

void SceneLightMap::SetLevels(uint8_t high, uint8_t low, bool paused) {
    m_highLevel = high;
    m_lowLevel = low;
    m_paused = paused;
    m_regular = false;
}

void SceneLightMap::SetRegularFlicker(uint8_t high, uint8_t low, float minTime, float extraTime) {
    SetAlpha(high);
    StopPulse();
    m_highLevel = high;
    m_lowLevel = low;
    m_minTime = minTime;
    m_extraTime = extraTime;
    m_regular = true;
}

// ---- The cycle ----

void SceneLightMap::Start() {
    // Queued a second time, it runs one cycle still.
    KillTimer(kTimerId);
    if (m_regular) {
        OnTimer(kTimerId);
        return;
    }
    SetAlpha(kStartAlpha);
    StartPulse(0, m_highLevel, RandomFloat(kSlowPulseMin, kSlowPulseMax), 0.0f);
    SetTimer(RandomFloat(kSlowPhaseMin, kSlowPhaseMax), kTimerId);
}

void SceneLightMap::OnTimer(int) {
    if (m_paused) return;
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

void SceneLightMap::Pause() {
    m_paused = true;
    StopPulse();
}

void SceneLightMap::Resume() {
    m_paused = false;
    KillTimer(kTimerId);
    SetTimer(kResumeDelay, kTimerId);
}

} // namespace Tide
