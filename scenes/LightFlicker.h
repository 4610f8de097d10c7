#pragma once
#include <cstdint>

namespace Tide {

class BaseGameObj;

// The flicker of a light, shared by the light-map objects: the two levels, the mode and the phase,
// and the steps that drive an object's alpha and its one cycle timer. In the random mode a slow
// pulse toward the high level lasts 4 to 12 s, then a fast flicker toward the low level 0.2 to
// 0.4 s, and so on; in the regular mode the alpha fades to the high and the low level in turns, each
// fade taking the minimum time plus up to the extra time. Durations come from the program-wide rand.
class LightFlicker {
public:
    static constexpr int kDefaultHighLevel = 30;
    static constexpr int kDefaultLowLevel = 8;
    static constexpr int kStartAlpha = 20;
    static constexpr float kResumeDelay = 0.1f;
    static constexpr int kTimerId = 0;

    // The two levels and the paused flag; the random mode.
    void SetLevels(uint8_t high, uint8_t low, bool paused);
    // The object's alpha goes to `high` at once and its running pulse stops; the regular mode.
    void SetRegular(BaseGameObj& obj, uint8_t high, uint8_t low, float minTime, float extraTime);
    void SetPaused(bool paused) { m_paused = paused; }

    // The random mode's first step: the start alpha, a slow pulse toward the high level and the
    // timer for the fast flicker.
    void StartRandom(BaseGameObj& obj) const;
    // The step due when the cycle timer fires; nothing while paused.
    void Step(BaseGameObj& obj);
    // Stops the cycle and the running pulse; the alpha stays where it is.
    void Pause(BaseGameObj& obj);
    // Goes on 0.1 s later; a step still pending is dropped.
    void Resume(BaseGameObj& obj);

    uint8_t GetHighLevel() const { return m_highLevel; }
    uint8_t GetLowLevel() const { return m_lowLevel; }
    float GetMinTime() const { return m_minTime; }
    float GetExtraTime() const { return m_extraTime; }
    bool IsRegular() const { return m_regular; }
    bool IsPaused() const { return m_paused; }
    // Which level comes next: false the high one (the slow pulse in the random mode), true the low.
    bool GetPhase() const { return m_phase; }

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
