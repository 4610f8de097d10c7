#pragma once
#include "core/FPoint.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMG.h"

#include <array>
#include <utility>
#include <vector>

namespace Tide {

// The rules of the crystal lock, apart from its pictures: three light sources with three rings each.
// A click turns a ring by 30 degrees, and six rings turn one ring of another source with them (one
// way, never further). Angles are kept as turned (never reduced) and compared by their whole degrees
// modulo 360 with the sign kept, so -30 and 330 differ while 390 and 30 match. A source's beam goes
// on past a ring at its target (0) or at one of its pass angles, and stops at the first ring at
// neither; a beam that passes every ring without the source being aligned leaves a false trail whose
// end the last two rings choose.
class CH1_VascoResidence_CrystalMG::Rings {
public:
    static constexpr int kSources = 3;
    static constexpr int kRingsPerSource = 3;
    static constexpr float kTurnDegrees = 30.0f;
    static constexpr float kTarget = 0.0f;
    // The crystal, where the colour beams end.
    static constexpr float kCrystalX = 637.0f;
    static constexpr float kCrystalY = 289.0f;

    struct RingId {
        int source = 0;
        int ring = 0;
        bool operator==(const RingId&) const = default;
    };

    struct Ring {
        float start = 0.0f;
        float target = kTarget;
        float angle = 0.0f;
        // Where the beam stops when this ring blocks it.
        FPoint stop;
        std::vector<float> passAngles;
        // Only the second and third ring of a source may have one.
        bool hasDeflection = false;
        float deflection = 0.0f;
        // The rings that turn with this one.
        std::vector<RingId> linked;
    };

    struct Source {
        FPoint exit;
        // The false trail's ends; C only where `hasC`.
        FPoint trailA, trailB, trailC;
        bool hasC = false;
        std::array<Ring, kRingsPerSource> rings;
    };

    // Where a source's beam goes.
    struct Beam {
        // The end of the working line: the exit point, or the stop point of the blocking ring.
        FPoint end;
        // Every ring at its target.
        bool aligned = false;
        // A false trail is shown, from the exit point to `trailEnd`.
        bool trail = false;
        FPoint trailEnd;
    };

    // The lock with every ring at its start angle.
    Rings();

    // Whole degrees of both, modulo 360 with the sign kept, are equal.
    static bool SameAngle(float a, float b);

    const Source& GetSource(int source) const { return m_sources[static_cast<size_t>(source)]; }
    const Ring& GetRing(int source, int ring) const;
    float GetAngle(int source, int ring) const { return GetRing(source, ring).angle; }
    void SetAngle(int source, int ring, float angle);
    static bool IsValid(int source, int ring);

    // The ring turns by 30 degrees and so do the rings linked to it; the rings turned, the clicked one
    // first. Nothing for a ring that does not exist.
    std::vector<RingId> Click(int source, int ring);

    bool IsAtTarget(int source, int ring) const;
    bool IsAtPassAngle(int source, int ring) const;
    bool IsAligned(int source) const;
    bool AllAligned() const;
    Beam TraceBeam(int source) const;

    // Every ring at its target / at its start angle.
    void Solve();
    void ResetToStart();

private:
    Ring& RingAt(int source, int ring) {
        return m_sources[static_cast<size_t>(source)].rings[static_cast<size_t>(ring)];
    }

    std::array<Source, kSources> m_sources{};
};

} // namespace Tide
