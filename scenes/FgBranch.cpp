#include "scenes/FgBranch.h"

#include "framework/EaseType.h"

#include <cstdlib>

namespace Tide {

namespace {

// Amplitude 0.25 .. 0.35 degrees; each swing adds -0.05 .. +0.05 to it.
constexpr float kAmplitudeBase = 0.25f;
constexpr float kAmplitudeSpread = 0.1f;
constexpr float kSwingSpread = 0.1f;
constexpr float kSwingShift = 0.05f;
// Swings last 0.88 .. 1.2 s; later breaths 0.8 .. 1.2 s.
constexpr float kSwingSeconds = 0.88f;
constexpr float kSwingSecondsSpread = 0.32f;
constexpr float kBreathSeconds = 0.8f;
constexpr float kBreathSecondsSpread = 0.4f;
// Sizes 99 .. 101 % of the base size.
constexpr float kBreathBase = 0.99f;
constexpr float kBreathSpread = 0.02f;

} // namespace

FgBranch::FgBranch(ObjScene* scene, float rotationCentreX, float rotationCentreY) : AnimSprite(scene) {
    mTypeTag = L"FgBranch";
    mRotationCentreX = rotationCentreX;
    mRotationCentreY = rotationCentreY;
    mRotateAboutCentre = false;
}

float FgBranch::NextRandom() {
    // The sway was tuned for a generator of 0 .. 32767; this library's rand() may reach far beyond,
    // which would swing the branch by whole turns, so only its low 15 bits are used.
    return static_cast<float>(std::rand() % 32768) / 32767.0f;
}

void FgBranch::Swing(float angle, float seconds) {
    m_swingTarget = angle;
    m_swingSeconds = seconds;
    RotateTo(angle, seconds, EaseType::SineInOut);
}

void FgBranch::Breathe(float seconds) {
    m_breathWidth = m_baseWidth * (kBreathBase + kBreathSpread * NextRandom());
    m_breathHeight = m_baseHeight * (kBreathBase + kBreathSpread * NextRandom());
    m_breathSeconds = seconds;
    SizeTo(seconds, EaseType::SineInOut, m_breathWidth, m_breathHeight);
}

void FgBranch::OnAddedToRender() {
    m_amplitude = kAmplitudeBase + kAmplitudeSpread * NextRandom();
    m_baseWidth = mWidth;
    m_baseHeight = mHeight;
    const float angle = m_amplitude + (kSwingSpread * NextRandom() - kSwingShift);
    Swing(angle, kSwingSeconds + kSwingSecondsSpread * NextRandom());
    Breathe(kSwingSeconds + kSwingSecondsSpread * NextRandom());
}

void FgBranch::OnRotateFinished() {
    const float size = m_amplitude + kSwingSpread * NextRandom() - kSwingShift;
    // Always back toward the other side; from the rest position the first swing of a turn goes left.
    const float angle = mRotation > 0.0f || mRotation == 0.0f ? -size : size;
    Swing(angle, kSwingSeconds + kSwingSecondsSpread * NextRandom());
}

void FgBranch::OnSizeFinished() {
    Breathe(kBreathSeconds + kBreathSecondsSpread * NextRandom());
}

} // namespace Tide
