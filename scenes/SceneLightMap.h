#pragma once
#include "framework/AnimSprite.h"
#include "scenes/LightFlicker.h"

#include <cstdint>

namespace Tide {

struct SceneNodeRecord;

// An additive overlay image that makes a light of the scene breathe and flicker by driving its own
// alpha. In the random mode a slow pulse toward the high level lasts 4 to 12 s, then a fast flicker
// toward the low level 0.2 to 0.4 s, and so on; in the regular mode the alpha fades to the high and
// the low level in turns, each fade taking the minimum time plus up to the extra time. The cycle
// starts when the object is queued into its scene; pausing stops it where it is, resuming goes on
// 0.1 s later with the level that was due. Durations come from the program-wide rand.
class SceneLightMap : public AnimSprite {
public:
    // The flicker's timer and the pause after a resume.
    static constexpr int kTimerId = LightFlicker::kTimerId;
    static constexpr float kResumeDelay = LightFlicker::kResumeDelay;

    explicit SceneLightMap(ObjScene* scene);

    // The light map of a "LightMap" scene-file node: the regular mode for type "lm2", random levels
    // (possibly paused) otherwise; additive flag, placement, image and rotation of the node. Not
    // yet queued: the scene's loader queues it, which starts it.
    static SceneLightMap* CreateFromNode(ObjScene* scene, const SceneNodeRecord& node);

    // The two levels and the paused flag; the random mode.
    void SetLevels(uint8_t high, uint8_t low, bool paused);
    // The alpha goes to `high` at once and the running pulse stops; the regular mode with its levels
    // and times.
    void SetRegularFlicker(uint8_t high, uint8_t low, float minTime, float extraTime);

    // Starts the cycle (the object has been queued into its scene); a step still pending is dropped.
    void Start();
    void OnAddedToRender() override { Start(); }
    void OnTimer(int id) override;
    // Stops the cycle and the running pulse; the alpha stays where it is.
    void Pause() override;
    // Goes on 0.1 s later. A cycle step still pending is dropped, so that a light map shown twice
    // never runs two cycles.
    void Resume() override;

    uint8_t GetHighLevel() const { return m_flicker.GetHighLevel(); }
    uint8_t GetLowLevel() const { return m_flicker.GetLowLevel(); }
    float GetMinTime() const { return m_flicker.GetMinTime(); }
    float GetExtraTime() const { return m_flicker.GetExtraTime(); }
    bool IsRegular() const { return m_flicker.IsRegular(); }
    bool IsPaused() const { return m_flicker.IsPaused(); }
    // Which level comes next: false the high one (the slow pulse in the random mode), true the low.
    bool GetPhase() const { return m_flicker.GetPhase(); }
    bool IsPulsing() const { return mPulseRunning; }

private:
    LightFlicker m_flicker;
};

} // namespace Tide
