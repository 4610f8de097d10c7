#pragma once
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
    static constexpr int kDefaultHighLevel = 30;
    static constexpr int kDefaultLowLevel = 8;
    static constexpr int kStartAlpha = 20;
    static constexpr float kResumeDelay = 0.1f;
    static constexpr int kTimerId = 0;

    explicit VertexAnimObjLightMap(ObjScene* scene);

    // The alpha goes to `high` at once and a running pulse stops; the regular mode.
    void SetRegularFlicker(uint8_t high, uint8_t low, float minTime, float extraTime);

    void OnAddedToRender() override;
    void OnTimer(int id) override;
    void Pause() override;
    void Resume() override;

    uint8_t GetHighLevel() const { return m_highLevel; }
    uint8_t GetLowLevel() const { return m_lowLevel; }
    bool IsRegular() const { return m_regular; }
    bool IsPaused() const { return m_paused; }
    // Which level comes next: false the high one, true the low one.
    bool GetPhase() const { return m_phase; }
    bool IsPulsing() const { return mPulseRunning; }

protected:
    // A "VertexAnimObjLm" node: the regular flicker of its values and its additive mode.
    void ApplyNodeExtras(const SceneNodeRecord& node) override;

private:
    uint8_t m_highLevel = kDefaultHighLevel;
    uint8_t m_lowLevel = kDefaultLowLevel;
    bool m_regular = false;
    bool m_phase = false;
    bool m_paused = false;
    float m_minTime = 0.0f;
    float m_extraTime = 0.0f;
};

} // namespace Tide
