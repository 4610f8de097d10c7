#pragma once
#include "hud/HintParticleEffect.h"
#include "scenes/MagicParticleEffect.h"

#include <string>

namespace Tide {

// One emitter of the hint sparkles: a particle effect of the HUD level, 200 x 200, named after its
// effect file ("hint_fly", "hint_circle", "hint_maiage"). Besides the emitter's own state it keeps
// what was asked of it last (playing, stopped, letting its particles end) and its loop mode, so the
// sparkles behave the same whether or not the effect file could be read. When its move ends it tells
// the hint effect that owns it.
class HintParticleEffect::MyPartEffect : public MagicParticleEffect {
public:
    // What was asked last: stopped, playing, interrupted (no new particles; the living ones finish).
    enum PlayState { kStopped = 0, kPlaying = 1, kInterrupted = 2 };

    static constexpr float kSize = 200.0f;

    // Made playing, 200 x 200, queued in the HUD level.
    MyPartEffect(QuenScene* scene, const std::string& effectName, HintParticleEffect* owner);

    void OnMoveFinished() override;

    // The particle effect's operations, remembered.
    void Start();
    void Stop(bool immediately);
    void SetLoopMode(int mode);

    int GetPlayState() const { return m_playState; }
    bool IsStarted() const { return m_playState == kPlaying; }
    int GetLoopMode() const { return m_loopMode; }
    const std::string& GetEffectName() const { return m_effectName; }
    // The effect that is told of the end of a move; null once it is gone.
    void SetOwner(HintParticleEffect* owner) { m_owner = owner; }
    HintParticleEffect* GetOwner() const { return m_owner; }

private:
    std::string m_effectName;
    HintParticleEffect* m_owner;
    int m_playState = kPlaying;
    int m_loopMode = 0;
};

} // namespace Tide
