#pragma once
#include "framework/AnimSprite.h"

namespace Tide {

class ObjScene;

// A foreground sprite (a branch, a curtain) that sways slowly on its own: it turns back and forth a
// fraction of a degree about its rotation centre and breathes in size by a percent, each swing and
// each breath of a slightly random length, eased in and out.
class FgBranch : public AnimSprite {
public:
    // The rotation centre is in the object's normalized box coordinates (-1 .. 1 across).
    FgBranch(ObjScene* scene, float rotationCentreX, float rotationCentreY);

    // ---- BaseGameObj ----

    void OnAddedToRender() override;
    void OnRotateFinished() override;
    void OnSizeFinished() override;

    // ---- State ----

    float GetAmplitude() const { return m_amplitude; }
    float GetBaseWidth() const { return m_baseWidth; }
    float GetBaseHeight() const { return m_baseHeight; }
    // The last swing and breath asked for: target angle (degrees), target size, seconds.
    float GetSwingTarget() const { return m_swingTarget; }
    float GetSwingSeconds() const { return m_swingSeconds; }
    float GetBreathWidth() const { return m_breathWidth; }
    float GetBreathHeight() const { return m_breathHeight; }
    float GetBreathSeconds() const { return m_breathSeconds; }

protected:
    // A fresh random number 0 .. 1 from the run-time library's small generator.
    virtual float NextRandom();

private:
    void Swing(float angle, float seconds);
    void Breathe(float seconds);

    float m_amplitude = 0.0f;
    float m_baseWidth = 0.0f, m_baseHeight = 0.0f;
    float m_swingTarget = 0.0f, m_swingSeconds = 0.0f;
    float m_breathWidth = 0.0f, m_breathHeight = 0.0f, m_breathSeconds = 0.0f;
};

} // namespace Tide
