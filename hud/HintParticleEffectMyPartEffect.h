#pragma once
#include "hud/HintParticleEffect.h"

#include <string>

namespace Tide {

// One emitter of a hint effect, named after its effect file ("hint_fly", "hint_circle"). It starts,
// stops (at once, or letting its particles end), moves, loops or plays once and keeps that state;
// it draws no particles yet. When its move ends it tells the hint effect that owns it.
class HintParticleEffect::MyPartEffect : public BaseGameObj {
public:
    // Emitter states: stopped, playing, interrupted (no new particles; the living ones finish).
    enum State { kStopped = 0, kPlaying = 1, kInterrupted = 2 };

    static constexpr float kSize = 200.0f;

    // Made stopped, 200 x 200, queued in the HUD level.
    MyPartEffect(QuenScene* scene, const std::string& effectName, HintParticleEffect* owner);

    void OnMoveFinished() override;

    void Start() { m_state = kPlaying; }
    // At once the emitter vanishes; otherwise its living particles finish.
    void Stop(bool immediately) { m_state = immediately ? kStopped : kInterrupted; }
    bool IsStarted() const { return m_state == kPlaying; }
    int GetState() const { return m_state; }
    void SetLoopMode(int mode) { m_loopMode = mode; }
    int GetLoopMode() const { return m_loopMode; }
    const std::string& GetEffectName() const { return m_effectName; }
    // The effect that is told of the end of a move; null once it is gone.
    void SetOwner(HintParticleEffect* owner) { m_owner = owner; }
    HintParticleEffect* GetOwner() const { return m_owner; }

private:
    std::string m_effectName;
    HintParticleEffect* m_owner;
    int m_state = kStopped;
    int m_loopMode = 0;
};

} // namespace Tide
