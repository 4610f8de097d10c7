#pragma once
#include "core/FPoint.h"
#include "framework/BaseGameObj.h"

namespace Tide {

class QuenScene;

// The sparkles that show a hint point: a fly emitter that streaks from the hint button's corner to
// the point, then a circle emitter that circles there. Both emitters are objects of the HUD level of
// their own (not attached), brought to the front every frame. With remove-after the effect removes
// itself when the flight ends and the emitters follow 8 s later, when their particles have died.
class HintParticleEffect : public BaseGameObj {
public:
    class MyPartEffect;

    static constexpr int kHudLevel = 4;
    // Where every flight starts, whatever the effect's own place.
    static constexpr float kFlyStartX = 1124.0f;
    static constexpr float kFlyStartY = 768.0f;
    static constexpr float kFlySpeed = 5.0f;
    static constexpr float kEmitterRemoveDelay = 8.0f;

    explicit HintParticleEffect(QuenScene* scene);
    ~HintParticleEffect() override;

    void UpdateActions(float step) override;
    void OnRemovedFromScene() override;

    // Starts a flight to (x, y): the fly emitter restarts at the start corner and moves to the point,
    // the circle emitter stops at once.
    void FlyTo(bool removeAfter, float x, float y);
    // Shows or hides the effect with both emitters.
    void SetShown(bool shown);
    // The fly emitter has reached the target: it lets its particles end and the circle starts there.
    void OnFlyFinished();

    MyPartEffect* GetFlyEmitter() const { return m_fly; }
    MyPartEffect* GetCircleEmitter() const { return m_circle; }
    FPoint GetTarget() const { return m_target; }
    bool IsRemoveAfter() const { return m_removeAfter; }

private:
    // Hands the emitters to the scene unless they already go by themselves.
    void ReleaseEmitters();

    QuenScene* m_quenScene;
    MyPartEffect* m_fly = nullptr;
    MyPartEffect* m_circle = nullptr;
    FPoint m_target{0.0f, 0.0f};
    bool m_removeAfter = false;
};

} // namespace Tide
