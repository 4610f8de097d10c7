#pragma once
#include "framework/BaseGameObj.h"
#include "framework/ObjScene.h"
#include "framework/PartGraphField.h"

#include <string>
#include <utility>
#include <vector>

class KBatch;

namespace Tide {

class PartEmmiter;

// The framework's own particle effect: a scene object that owns emitters and runs them on a clock
// of its own, in fixed 10 ms steps. Effects are built in code (the glint sparkle of the scenes is
// the one the game makes, see SetupGlintEffect). All effects draw through one shared quad batch
// that the application creates and installs with SetSharedBatch; until one is installed, effects
// draw nothing.
class PartEffect : public BaseGameObj {
public:
    static constexpr float kStep = 0.01f; // seconds per update

    // What happens when the clock reaches the lifetime.
    static constexpr int kLifeNone = 0;
    static constexpr int kLifeRestart = 1;
    static constexpr int kLifeStopAndRemove = 2;
    static constexpr int kLifeStop = 3;

    explicit PartEffect(ObjScene* scene);
    ~PartEffect() override;

    void Update(float now) override;
    void Remove() override;
    void Draw(Graphics& g) override;

    PartEmmiter* AddEmitter();
    // Leaves exactly one emitter: adds one when there is none, deletes any beyond the first.
    void TrimEmitters();
    void Play(bool clear);
    // With `letDie` the emitters stop and the live particles run out; without, everything stops at
    // once. `remove` removes the effect when it is done.
    void Stop(bool letDie, bool remove);
    // Runs the effect ahead by `seconds` of fixed steps, stopping early when it stops playing.
    void Prewarm(float seconds);
    void RegisterField(const std::string& name, PartGraphField* field);
    void ClearFieldNames() { m_fields.clear(); }
    PartGraphField* FindField(const std::string& name) const;

    const std::vector<PartEmmiter*>& GetEmitters() const { return m_emitters; }
    int GetParticleCount() const;
    bool IsPlaying() const { return m_playing; }
    bool IsStopping() const { return m_stopping; }
    bool IsRemoveWhenDone() const { return m_removeWhenDone; }
    bool IsPrewarming() const { return m_prewarming; }
    float GetClock() const { return m_clock; }
    ObjScene* GetScene() const { return mScene; }
    // The scene view the effect is drawn with: the world view in render group 0, the GUI view above.
    const ObjScene::View& GetView() const { return IsGui() ? mScene->guiView : mScene->worldView; }

    // The quad batch every effect draws with (500 quads, made by the application at resource
    // loading). The application owns it; null uninstalls it.
    static void SetSharedBatch(KBatch* batch);
    static KBatch* GetSharedBatch();

    float lifetime = 0.0f;
    int lifeMode = kLifeNone;

    t2dGraphField_B particlelife_scale, quantity_scale, sizex_scale, sizey_scale, speed_scale,
        randommotion_scale, visibility_scale, spin_scale, fixedforce_scale;
    t2dGraphField_B emissionforce_base, emissionforce_var, emissionangle_base, emissionangle_var,
        emissionarc_base, emissionarc_var;

private:
    // Every emitter stops spawning; a single-particle emitter also lets go of its particle, which
    // would otherwise never die.
    void StopEmitters();

    std::vector<PartEmmiter*> m_emitters;
    bool m_playing = false;
    bool m_stopping = false;
    bool m_removeWhenDone = false;
    bool m_prewarming = false;
    float m_clock = 0.0f;
    NamedFields m_fields;
};

} // namespace Tide
