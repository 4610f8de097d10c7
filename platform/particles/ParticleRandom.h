#pragma once
#include <cstdint>

namespace particles {

// The emitters' random numbers: a small permuted congruential generator (32-bit output from
// 64-bit state). The same seed always gives the same sequence, on every machine.
class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed = 1) { Seed(seed); }

    void Seed(uint32_t seed) {
        m_state = 0;
        Next();
        m_state += 0x853C49E6748FEA9BULL + seed;
        Next();
    }

    uint32_t Next() {
        const uint64_t old = m_state;
        m_state = old * 6364136223846793005ULL + 1442695040888963407ULL;
        const uint32_t shifted = uint32_t(((old >> 18u) ^ old) >> 27u);
        const uint32_t rot = uint32_t(old >> 59u);
        return (shifted >> rot) | (shifted << ((0u - rot) & 31u));
    }

    // 0 (inclusive) to 1 (exclusive).
    float Unit() { return float(Next() >> 8) * (1.0f / 16777216.0f); }
    // -1 to 1.
    float Signed() { return Unit() * 2.0f - 1.0f; }

    bool operator==(const ParticleRandom& other) const { return m_state == other.m_state; }

private:
    uint64_t m_state = 0;
};

} // namespace particles
