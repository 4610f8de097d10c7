#pragma once
#include "platform/particles/Magic.h"
#include "platform/particles/ParticleRandom.h"
#include "platform/particles/PtcEffect.h"

#include <memory>
#include <vector>

namespace particles {

// Where one texture frame of an emitter sits in an atlas, as fractions of the atlas size.
struct FrameUv {
    int atlas = 0;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

// One living emitter: its particles, its clock and its random sequence, advanced in fixed 10 ms
// steps. Copyable: a copy goes on exactly as the original would.
class ParticleSim {
public:
    struct Particle {
        float x = 0.0f, y = 0.0f;
        float vx = 0.0f, vy = 0.0f;
        float age = 0.0f, life = 1.0f; // milliseconds
        float size = 0.0f;
        float angle = 0.0f, spin = 0.0f; // degrees, degrees per second
        int frame = 0;
    };

    explicit ParticleSim(std::shared_ptr<const EmitterDesc> desc);

    const EmitterDesc& Desc() const { return *m_desc; }

    // ---- Settings ----
    void SetLoopMode(int mode) { m_loop = mode; }
    int GetLoopMode() const { return m_loop; }
    void SetPositionMode(bool mode) { m_positionMode = mode; }
    bool GetPositionMode() const { return m_positionMode; }
    void SetDirectionMode(bool mode) { m_directionMode = mode; }
    bool GetDirectionMode() const { return m_directionMode; }
    void SetPosition(const MAGIC_POSITION& position);
    const MAGIC_POSITION& GetPosition() const { return m_position; }
    void SetDirection(float degrees);
    float GetDirection() const { return m_direction; }
    void SetScale(float scale) { m_scale = scale; }
    float GetScale() const { return m_scale; }
    void SetSeed(uint32_t seed) { m_seed = seed; }
    void SetInterval1(double ms) { m_interval1 = ms; }
    double GetInterval1() const { return m_interval1; }
    void SetInterrupt(bool interrupt) { m_interrupt = interrupt; }
    bool IsInterrupt() const { return m_interrupt; }

    // ---- Running ----
    // No particles, time 0, random sequence from the seed, no interrupt.
    void Restart();
    // Whole steps of 10 ms; the rest waits for the next call. False when finished.
    bool Update(double ms);
    // Restart, then run the pre-run length.
    void ToInterval1();
    bool IsFinished() const;
    double GetTime() const { return m_time; }
    const std::vector<Particle>& GetParticles() const { return m_particles; }

    // ---- Drawing ----
    void SetFrames(std::vector<FrameUv> frames) { m_frames = std::move(frames); }
    const std::vector<FrameUv>& GetFrames() const { return m_frames; }
    bool HasFrames() const { return !m_frames.empty(); }
    // Builds the rendered lists (one per atlas, in the order particles first use them).
    int PrepareRender();
    const std::vector<MAGIC_RENDERED_LIST>& GetLists() const { return m_lists; }

private:
    void Step();
    void Spawn();
    bool Emitting() const;

    std::shared_ptr<const EmitterDesc> m_desc;
    int m_loop;
    bool m_positionMode = true;
    bool m_directionMode = true;
    MAGIC_POSITION m_position;
    float m_direction = 0.0f;
    float m_scale = 1.0f;
    uint32_t m_seed;
    double m_interval1;
    bool m_interrupt = false;

    ParticleRandom m_random;
    double m_time = 0.0;    // milliseconds of whole steps run since the start
    double m_pending = 0.0; // milliseconds not yet run
    float m_emission = 0.0f;
    std::vector<Particle> m_particles;

    std::vector<FrameUv> m_frames;
    std::vector<MAGIC_PARTICLE_VERTEXES> m_quads;
    std::vector<MAGIC_RENDERED_LIST> m_lists;
};

} // namespace particles
