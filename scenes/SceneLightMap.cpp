/*
 * Gives a sprite an alpha that a LightFlicker drives. The setters choose the mode, Start begins
 * the cycle, and each timer event passes the sprite to the flicker for its next step.
 */
#include "scenes/SceneLightMap.h"

#include "scenes/SceneNodeRecord.h"

namespace Tide {

SceneLightMap::SceneLightMap(ObjScene* scene) : AnimSprite(scene) {
    SetName("LightMap");
    mAdditive = true;
    SetAlpha(LightFlicker::kStartAlpha);
}

SceneLightMap* SceneLightMap::CreateFromNode(ObjScene* scene, const SceneNodeRecord& node) {
    auto* light = new SceneLightMap(scene);
    // Only the low eight bits count: 255 stays 255, but 256 becomes 0.
    const auto high = static_cast<uint8_t>(node.baseAlpha & 0xFF);
    const auto low = static_cast<uint8_t>(node.flickedAlpha & 0xFF);
    if (node.lightMapType == "lm2")
        light->SetRegularFlicker(high, low, node.flickerTime, node.tickTime);
    else
        light->SetLevels(high, low, node.lightMapPaused);
    // Replaces the additive mode that the constructor switched on.
    light->mAdditive = node.additive;
    light->Place(node.layer, node.x, node.y, node.width, node.height);
    light->SetImage(node.imageId);
    light->SetRotation(node.rotation);
    return light;
}

// ---- Levels and modes ----

void SceneLightMap::SetLevels(uint8_t high, uint8_t low, bool paused) {
    m_flicker.SetLevels(high, low, paused);
}

void SceneLightMap::SetRegularFlicker(uint8_t high, uint8_t low, float minTime, float extraTime) {
    m_flicker.SetRegular(*this, high, low, minTime, extraTime);
}

// ---- The cycle ----

void SceneLightMap::Start() {
    // Queued a second time, it runs one cycle still.
    KillTimer(kTimerId);
    if (m_flicker.IsRegular()) {
        // The regular mode takes its first step at once through the timer handler, while the
        // random mode has a start of its own.
        OnTimer(kTimerId);
        return;
    }
    m_flicker.StartRandom(*this);
}

void SceneLightMap::OnTimer(int) {
    m_flicker.Step(*this);
}

void SceneLightMap::Pause() {
    m_flicker.Pause(*this);
}

void SceneLightMap::Resume() {
    m_flicker.Resume(*this);
}

} // namespace Tide
