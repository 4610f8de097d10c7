/*
 * Steps a set of owned emitters on one clock and decides when the whole effect ends. Play starts
 * the clock, Update advances it and the emitters, and reaching the lifetime restarts the effect or
 * lets it run dry. Once it is stopping and no particle is left, Update calls Stop, which resets
 * the state and, if asked, removes the object.
 */
#include "framework/PartEffect.h"

#include "framework/Graphics.h"
#include "framework/PartEmmiter.h"

#include <cmath>

namespace Tide {

namespace {
KBatch* g_sharedBatch = nullptr;
} // namespace

void PartEffect::SetSharedBatch(KBatch* batch) {
    g_sharedBatch = batch;
}

KBatch* PartEffect::GetSharedBatch() {
    return g_sharedBatch;
}

PartEffect::PartEffect(ObjScene* scene) : BaseGameObj(scene) {
    SetName("PartEffect");
    struct Curve {
        const char* name;
        t2dGraphField_B PartEffect::*field;
        float a, b, defaultValue;
    };
    // The table holds member pointers, not addresses, so one static copy serves every effect. The
    // numbers are the two limits and the default passed to Setup.
    static const Curve kCurves[] = {
        {"particlelife_scale", &PartEffect::particlelife_scale, 0, 100, 1},
        {"quantity_scale", &PartEffect::quantity_scale, 0, 100, 1},
        {"sizex_scale", &PartEffect::sizex_scale, 0, 100, 1},
        {"sizey_scale", &PartEffect::sizey_scale, 0, 100, 1},
        {"speed_scale", &PartEffect::speed_scale, 0, 100, 1},
        {"randommotion_scale", &PartEffect::randommotion_scale, 0, 100, 1},
        {"visibility_scale", &PartEffect::visibility_scale, 0, 100, 1},
        {"spin_scale", &PartEffect::spin_scale, -100, 100, 1},
        {"fixedforce_scale", &PartEffect::fixedforce_scale, -100, 100, 1},
        {"emissionforce_base", &PartEffect::emissionforce_base, -1000, 1000, 5},
        {"emissionforce_var", &PartEffect::emissionforce_var, 0, 2000, 0},
        {"emissionangle_base", &PartEffect::emissionangle_base, -3600, 3600, 0},
        {"emissionangle_var", &PartEffect::emissionangle_var, 0, 720, 0},
        {"emissionarc_base", &PartEffect::emissionarc_base, 0, 360, 360},
        {"emissionarc_var", &PartEffect::emissionarc_var, 0, 720, 0},
    };
    for (const Curve& c : kCurves) {
        PartGraphField& field = (this->*c.field).field;
        field.Setup(1000.0f, c.a, c.b, c.defaultValue);
        RegisterField(c.name, &field);
    }
    AddEmitter();
}

PartEffect::~PartEffect() {
    for (PartEmmiter* emitter : m_emitters)
        delete emitter;
}

PartEmmiter* PartEffect::AddEmitter() {
    auto* emitter = new PartEmmiter;
    // The emitter reads its effect's clock, position and curves, so it must be bound to the effect
    // before its first update.
    emitter->SetupFields(this);
    m_emitters.push_back(emitter);
    return emitter;
}

void PartEffect::TrimEmitters() {
    if (m_emitters.empty()) AddEmitter();
    while (m_emitters.size() > 1) {
        delete m_emitters.back();
        m_emitters.pop_back();
    }
}

void PartEffect::RegisterField(const std::string& name, PartGraphField* field) {
    m_fields.emplace_back(name, field);
}

PartGraphField* PartEffect::FindField(const std::string& name) const {
    return FindNamedField(m_fields, name);
}

int PartEffect::GetParticleCount() const {
    int count = 0;
    for (const PartEmmiter* emitter : m_emitters)
        count += emitter->GetActiveCount();
    return count;
}

void PartEffect::StopEmitters() {
    for (PartEmmiter* emitter : m_emitters) {
        emitter->stopped = true;
        if (emitter->singleParticle) emitter->ClearParticles();
    }
}

// Also cancels a pending stop or removal. Without `clear`, particles still alive carry on beside
// the new ones.
void PartEffect::Play(bool clear) {
    m_clock = 0.0f;
    for (PartEmmiter* emitter : m_emitters) {
        emitter->emissionTime = 0.0f;
        if (clear) emitter->ClearParticles();
        emitter->stopped = false;
    }
    m_stopping = false;
    m_removeWhenDone = false;
    m_playing = true;
}

void PartEffect::Stop(bool letDie, bool remove) {
    if (!m_playing && !remove) return;
    if (letDie) {
        StopEmitters();
        m_stopping = true;
        if (remove) m_removeWhenDone = true;
        return;
    }
    for (PartEmmiter* emitter : m_emitters)
        emitter->ClearParticles();
    m_clock = 0.0f;
    m_stopping = false;
    // Both flags must be down before Remove is called: it returns at once while m_removeWhenDone
    // is set, and only defers the removal while m_playing is set.
    m_removeWhenDone = false;
    m_playing = false;
    if (remove) Remove();
}

// A playing effect is not removed at once. Its emitters stop, the live particles run out, and
// Update then finishes the removal through Stop.
void PartEffect::Remove() {
    if (m_removeWhenDone) return;
    if (!m_playing) {
        BaseGameObj::Remove();
        return;
    }
    StopEmitters();
    m_stopping = true;
    m_removeWhenDone = true;
}

// Part steps are dropped: 0.055 seconds gives 5 steps. The effect must be playing already, or
// nothing runs. The flag makes Update leave out the base object's update, so only the particles
// run ahead.
void PartEffect::Prewarm(float seconds) {
    m_prewarming = true;
    const int steps = int(std::floor(seconds / kStep));
    for (int i = 0; i < steps && m_playing; ++i)
        Update(GetTime());
    m_prewarming = false;
}

void PartEffect::Update(float now) {
    if (!m_prewarming) BaseGameObj::Update(now);
    if (!m_playing) return;
    m_clock += kStep;
    int count = 0;
    for (PartEmmiter* emitter : m_emitters) {
        emitter->Update();
        // Counted before the lifetime check. If that check then releases a single particle, the
        // count is out of date and the effect ends on the next update.
        count += emitter->GetActiveCount();
    }
    // An effect already stopping is left alone, so its lifetime cannot restart it while its
    // particles run out.
    if (!m_stopping && lifeMode != kLifeNone && lifetime <= m_clock) {
        if (lifeMode == kLifeRestart) {
            Play(true);
        } else if (lifeMode == kLifeStopAndRemove) {
            StopEmitters();
            m_stopping = true;
            m_removeWhenDone = true;
        } else if (lifeMode == kLifeStop) {
            StopEmitters();
            m_stopping = true;
        }
    }
    // The flag is passed by value, so Stop can clear the member and still know whether to remove
    // the effect.
    if (m_stopping && count == 0) Stop(false, m_removeWhenDone);
}

void PartEffect::Draw(Graphics& g) {
    // Runs once, ahead of all the emitters' batches. Emitters without live particles are skipped.
    g.PrepareDraw();
    for (PartEmmiter* emitter : m_emitters)
        if (emitter->GetActiveCount() > 0) emitter->Draw(g_sharedBatch);
}

} // namespace Tide
