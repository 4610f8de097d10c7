/*
 * Runs a light's flicker as a chain of timer steps, where each Step starts one pulse or fade and
 * arms the timer for the next. The object is passed in on every call, so only levels, mode and
 * phase are kept here.
 */
#include "scenes/LightFlicker.h"

#include "framework/BaseGameObj.h"
#include "framework/RandomFloat.h"

namespace Tide {

namespace {

// Pulse frequencies and phase lengths of the random mode.
constexpr float kSlowPulseMin = 0.2f, kSlowPulseMax = 0.3f;
constexpr float kFastPulse = 40.0f;
constexpr float kSlowPhaseMin = 4.0f, kSlowPhaseMax = 12.0f;
constexpr float kFastPhaseMin = 0.2f, kFastPhaseMax = 0.4f;

} // namespace

// ---- Levels and modes ----

void LightFlicker::SetLevels(uint8_t high, uint8_t low, bool paused) {
    m_highLevel = high;
    m_lowLevel = low;
    m_paused = paused;
    m_regular = false;
}

void LightFlicker::SetRegular(BaseGameObj& obj, uint8_t high, uint8_t low, float minTime, float extraTime) {
    obj.SetAlpha(high);
    obj.StopPulse();
    m_highLevel = high;
    m_lowLevel = low;
    m_minTime = minTime;
    m_extraTime = extraTime;
    m_regular = true;
}

// ---- The cycle ----

void LightFlicker::StartRandom(BaseGameObj& obj) const {
    obj.SetAlpha(kStartAlpha);
    obj.StartPulse(0, m_highLevel, RandomFloat(kSlowPulseMin, kSlowPulseMax), 0.0f);
    obj.SetTimer(RandomFloat(kSlowPhaseMin, kSlowPhaseMax), kTimerId);
}

void LightFlicker::Step(BaseGameObj& obj) {
    // Returning without arming the timer ends the chain; Resume has to start it again.
    if (m_paused) return;
    if (m_regular) {
        // The fade and the timer share one duration, so the next fade begins as this one ends: 2 s
        // minimum and 1 s extra give 2 to 3 s.
        const float d = m_minTime + RandomFloat(0.0f, m_extraTime);
        obj.FadeTo(m_phase ? m_lowLevel : m_highLevel, d, 0);
        m_phase = !m_phase;
        obj.SetTimer(d, kTimerId);
        return;
    }
    obj.StopPulse();
    // A false phase picks the fast flicker, which therefore follows the slow pulse begun by
    // StartRandom.
    if (!m_phase) {
        obj.StartPulse(0, m_lowLevel, kFastPulse, 0.0f);
        obj.SetTimer(RandomFloat(kFastPhaseMin, kFastPhaseMax), kTimerId);
    } else {
        obj.StartPulse(0, m_highLevel, RandomFloat(kSlowPulseMin, kSlowPulseMax), 0.0f);
        obj.SetTimer(RandomFloat(kSlowPhaseMin, kSlowPhaseMax), kTimerId);
    }
    m_phase = !m_phase;
}

void LightFlicker::Pause(BaseGameObj& obj) {
    m_paused = true;
    obj.StopPulse();
}

void LightFlicker::Resume(BaseGameObj& obj) {
    m_paused = false;
    obj.KillTimer(kTimerId);
    obj.SetTimer(kResumeDelay, kTimerId);
}

} // namespace Tide
