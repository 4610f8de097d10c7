/*
 * Moves one emitter's particles forward in fixed 10 ms steps and turns the living ones into
 * textured quads grouped by atlas. Update collects time in m_pending and spends it in whole calls
 * of Step, which ages and moves the particles and then lets Spawn add new ones with numbers from
 * m_random. What a seed produces depends on the order of the random rolls, so a changed order
 * changes the effect. PrepareRender reads the same particles and needs frames given beforehand
 * through SetFrames; its lists point into m_quads and hold until it runs again.
 */
#include "platform/particles/ParticleSim.h"

#include <algorithm>
#include <cmath>

namespace particles {

namespace {
constexpr float kDegrees = 3.14159265358979f / 180.0f;
constexpr float kStepSeconds = MAGIC_STEP_MS / 1000.0f;

// The clamp comes before the cast because converting a negative float to an unsigned type is
// undefined. Adding 0.5 rounds to the nearest: 127.5 gives 128, and 255 stays 255.
uint32_t Channel(float value) {
    const float clamped = std::clamp(value, 0.0f, 255.0f);
    return uint32_t(clamped + 0.5f);
}
} // namespace

// The initialisers read m_desc, not the moved-from parameter; this relies on m_desc being declared
// before the other members. The description must not be null.
ParticleSim::ParticleSim(std::shared_ptr<const EmitterDesc> desc)
    : m_desc(std::move(desc)), m_loop(m_desc->loop), m_seed(m_desc->seed), m_interval1(m_desc->interval1),
      m_random(m_desc->seed) {
    m_position.x = m_desc->x;
    m_position.y = m_desc->y;
}

// ---- Settings ----

void ParticleSim::SetPosition(const MAGIC_POSITION& position) {
    // Living particles shift by the same distance as the emitter: from x 10 to x 15, a particle at
    // 12 goes to 17. The old position is needed here, so it is replaced afterwards.
    if (m_positionMode) {
        const float dx = position.x - m_position.x;
        const float dy = position.y - m_position.y;
        for (Particle& p : m_particles) {
            p.x += dx;
            p.y += dy;
        }
    }
    m_position = position;
}

void ParticleSim::SetDirection(float degrees) {
    // Turns by the difference from the old direction. With y pointing down, going from 0 to 90
    // degrees takes a particle 10 to the right of the emitter to 10 below it.
    if (m_directionMode && degrees != m_direction) {
        const float turn = (degrees - m_direction) * kDegrees;
        const float c = std::cos(turn), s = std::sin(turn);
        for (Particle& p : m_particles) {
            const float rx = p.x - m_position.x, ry = p.y - m_position.y;
            p.x = m_position.x + rx * c - ry * s;
            p.y = m_position.y + rx * s + ry * c;
            // The old vx is kept because the line for vy still needs it after p.vx has been
            // overwritten.
            const float vx = p.vx;
            p.vx = vx * c - p.vy * s;
            p.vy = vx * s + p.vy * c;
            p.angle += degrees - m_direction;
        }
    }
    m_direction = degrees;
}

// ---- Running ----

void ParticleSim::Restart() {
    m_particles.clear();
    m_time = 0.0;
    m_pending = 0.0;
    m_emission = 0.0f;
    m_interrupt = false;
    // SetSeed just stores the number, so a new seed takes effect here.
    m_random.Seed(m_seed);
}

bool ParticleSim::Emitting() const {
    if (m_interrupt) return false;
    return m_loop != MAGIC_NOLOOP || m_time < double(m_desc->duration);
}

bool ParticleSim::IsFinished() const {
    return !Emitting() && m_particles.empty();
}

bool ParticleSim::Update(double ms) {
    // Negative, infinite and not-a-number times are ignored; an infinite one would keep the loop
    // below from ending.
    if (ms > 0.0 && std::isfinite(ms)) m_pending += ms;
    while (m_pending >= MAGIC_STEP_MS) {
        m_pending -= MAGIC_STEP_MS;
        if (IsFinished()) break;
        Step();
    }
    // Leftover time is dropped, so an emitter whose interrupt is lifted later does not start with
    // a part of a step already waiting.
    if (IsFinished()) m_pending = 0.0;
    return !IsFinished();
}

void ParticleSim::ToInterval1() {
    Restart();
    // The division is cut to whole steps: 255 ms runs 25 of them.
    const long steps = long(m_interval1 / MAGIC_STEP_MS);
    for (long i = 0; i < steps && !IsFinished(); ++i)
        Step();
}

void ParticleSim::Step() {
    const EmitterDesc& d = *m_desc;
    // Existing particles first, so that new ones are drawn where they were born.
    const float gx = d.gravityX * m_scale * kStepSeconds;
    const float gy = d.gravityY * m_scale * kStepSeconds;
    // Survivors are moved down over the dead ones in place, which keeps their order and with it
    // the drawing order.
    size_t kept = 0;
    for (size_t i = 0; i < m_particles.size(); ++i) {
        Particle p = m_particles[i];
        p.age += MAGIC_STEP_MS;
        // A particle goes as soon as its age reaches its life, so age / life stays below 1 for
        // those that are drawn.
        if (p.age >= p.life) continue;
        // Velocity changes before position, so the new speed already counts in this step; swapping
        // the two would alter the paths.
        p.vx += gx;
        p.vy += gy;
        p.x += p.vx * kStepSeconds;
        p.y += p.vy * kStepSeconds;
        p.angle += p.spin * kStepSeconds;
        m_particles[kept++] = p;
    }
    m_particles.resize(kept);

    if (Emitting()) {
        // Carries fractions of a particle between steps: a rate of 50 adds 0.5 per step, so one is
        // born every second step.
        m_emission += d.rate * kStepSeconds;
        while (m_emission >= 1.0f) {
            m_emission -= 1.0f;
            // At the limit the particle is skipped but still paid for, so no backlog bursts out
            // when room appears.
            if (int(m_particles.size()) < d.maxParticles) Spawn();
        }
    }
    m_time += MAGIC_STEP_MS;
    // Subtracting keeps the overshoot: with a duration of 1005, time 1010 becomes 5. One
    // subtraction is enough because the reader demands a duration of at least one step.
    if (m_loop == MAGIC_LOOP && m_time >= d.duration) m_time -= d.duration;
}

void ParticleSim::Spawn() {
    const EmitterDesc& d = *m_desc;
    Particle p;
    // Every roll is made, in the same order, whatever the settings, so that the sequence of one
    // particle never depends on another's settings.
    const float r1 = m_random.Unit(), r2 = m_random.Unit();
    float ox = 0.0f, oy = 0.0f;
    switch (d.shape) {
    case EmitterShape::Point:
        break;
    case EmitterShape::Rect:
        ox = (r1 - 0.5f) * d.shapeWidth;
        oy = (r2 - 0.5f) * d.shapeHeight;
        break;
    case EmitterShape::Circle: {
        // The square root spreads births evenly over the disc; without it they would crowd the
        // centre. A roll of 0.25 gives half the radius, which encloses a quarter of the area.
        const float radius = std::sqrt(r1) * d.shapeWidth;
        const float a = r2 * 2.0f * 3.14159265358979f;
        ox = radius * std::cos(a);
        oy = radius * std::sin(a);
        break;
    }
    case EmitterShape::Line:
        ox = (r1 - 0.5f) * d.shapeWidth;
        break;
    }
    if (m_direction != 0.0f) {
        const float a = m_direction * kDegrees;
        const float c = std::cos(a), s = std::sin(a);
        const float rx = ox * c - oy * s;
        oy = ox * s + oy * c;
        ox = rx;
    }
    p.x = m_position.x + ox * m_scale;
    p.y = m_position.y + oy * m_scale;
    // The floor of one step also keeps the division by life in PrepareRender away from zero.
    p.life = std::max(float(MAGIC_STEP_MS), d.life + d.lifeSpread * m_random.Signed());
    const float speed = (d.speed + d.speedSpread * m_random.Signed()) * m_scale;
    const float heading = (d.direction + d.directionSpread * m_random.Signed() + m_direction) * kDegrees;
    p.vx = speed * std::cos(heading);
    p.vy = speed * std::sin(heading);
    // Stored unscaled, since PrepareRender applies the scale: a later SetScale resizes living
    // particles but leaves their speed as it was at birth.
    p.size = std::max(0.0f, d.size + d.sizeSpread * m_random.Signed());
    p.angle = d.rotation + d.rotationSpread * m_random.Signed();
    p.spin = d.spin + d.spinSpread * m_random.Signed();
    // Rolled even when frames follow life, to keep the sequence the same. The min below catches a
    // product that rounds up to frameCount.
    const float pick = m_random.Unit();
    const int frameCount = int(d.frames.size());
    p.frame =
        d.frameChoice == FrameChoice::Random ? std::min(frameCount - 1, int(pick * float(frameCount))) : 0;
    m_particles.push_back(p);
}

// ---- Drawing ----

int ParticleSim::PrepareRender() {
    m_quads.clear();
    m_lists.clear();
    if (m_frames.empty() || m_particles.empty()) return 0;
    const EmitterDesc& d = *m_desc;
    const int frameCount = int(m_frames.size());
    // Lists by atlas, in order of first use; particles keep their order inside a list.
    std::vector<int> atlases;
    for (const Particle& p : m_particles) {
        int frame = p.frame;
        if (d.frameChoice == FrameChoice::Life)
            frame = std::min(frameCount - 1, int(p.age / p.life * float(frameCount)));
        // m_frames is set separately from the description, so the index is forced into its range
        // before use.
        frame = std::clamp(frame, 0, frameCount - 1);
        if (std::find(atlases.begin(), atlases.end(), m_frames[size_t(frame)].atlas) == atlases.end())
            atlases.push_back(m_frames[size_t(frame)].atlas);
    }
    m_quads.reserve(m_particles.size());
    for (const int atlas : atlases) {
        const size_t first = m_quads.size();
        for (const Particle& p : m_particles) {
            int frame = p.frame;
            const float t = p.age / p.life;
            if (d.frameChoice == FrameChoice::Life)
                frame = std::min(frameCount - 1, int(t * float(frameCount)));
            frame = std::clamp(frame, 0, frameCount - 1);
            const FrameUv& uv = m_frames[size_t(frame)];
            if (uv.atlas != atlas) continue;
            // Size runs linearly from 1 to grow times the birth size: with grow 3, a particle of
            // 16 is 32 wide at half its life.
            const float size = p.size * (1.0f + (d.grow - 1.0f) * t) * m_scale;
            const float h = size * 0.5f;
            const float a = p.angle * kDegrees;
            const float c = std::cos(a) * h, s = std::sin(a) * h;
            MAGIC_PARTICLE_VERTEXES q;
            // Corners (-h,-h), (h,-h), (h,h), (-h,h) turned by the angle.
            q.vertex[0] = {p.x - c + s, p.y - s - c, uv.u0, uv.v0};
            q.vertex[1] = {p.x + c + s, p.y + s - c, uv.u1, uv.v0};
            q.vertex[2] = {p.x + c - s, p.y + s + c, uv.u1, uv.v1};
            q.vertex[3] = {p.x - c - s, p.y - s + c, uv.u0, uv.v1};
            q.color = Channel(d.alpha.At(t)) << 24 | Channel(d.red.At(t)) << 16 |
                      Channel(d.green.At(t)) << 8 | Channel(d.blue.At(t));
            m_quads.push_back(q);
        }
        MAGIC_RENDERED_LIST list;
        list.atlas = atlas;
        list.blending = d.additive ? MAGIC_BLENDING_ADD : MAGIC_BLENDING_NORMAL;
        list.count = int(m_quads.size() - first);
        m_lists.push_back(list);
    }
    // Pointers are filled in last, when m_quads has stopped growing and its storage can no longer
    // move.
    size_t offset = 0;
    for (MAGIC_RENDERED_LIST& list : m_lists) {
        list.particles = m_quads.data() + offset;
        offset += size_t(list.count);
    }
    return int(m_lists.size());
}

} // namespace particles
