#pragma once
#include "scenes/LightFlicker.h"
#include "scenes/VertexAnimObj.h"

#include <cstdint>

namespace Tide {

// A vertex animation drawn additively whose alpha flickers like a light map: in the random mode a
// slow pulse toward the high level for 4 to 12 s, then a fast flicker toward the low level for 0.2
// to 0.4 s, and so on; in the regular mode fades to the high and the low level in turns, each
// taking the minimum time plus up to the extra time. The cycle starts when the object is queued
// into its scene (the regular mode's first fade after the minimum time and up to a second more).
class VertexAnimObjLightMap : public VertexAnimObj {
public:
    // The flicker's timer.
    static constexpr int kTimerId = LightFlicker::kTimerId;

    explicit VertexAnimObjLightMap(ObjScene* scene);

    // The alpha goes to `high` at once and a running pulse stops; the regular mode.
    void SetRegularFlicker(uint8_t high, uint8_t low, float minTime, float extraTime);

    void OnAddedToRender() override;
    void OnTimer(int id) override;
    void Pause() override;
    void Resume() override;

    uint8_t GetHighLevel() const { return m_flicker.GetHighLevel(); }
    uint8_t GetLowLevel() const { return m_flicker.GetLowLevel(); }
    bool IsRegular() const { return m_flicker.IsRegular(); }
    bool IsPaused() const { return m_flicker.IsPaused(); }
    // Which level comes next: false the high one, true the low one.
    bool GetPhase() const { return m_flicker.GetPhase(); }
    bool IsPulsing() const { return mPulseRunning; }

protected:
    // A "VertexAnimObjLm" node: the regular flicker of its values and its additive mode.
    void ApplyNodeExtras(const SceneNodeRecord& node) override;

private:
    LightFlicker m_flicker;
};

} // namespace Tide
