/*
 * Keeps the angles of three sources' rings and works out from them how far each source's beam
 * gets. The constant tables are copied into m_sources once, and Click, SetAngle, Solve and
 * ResetToStart afterwards change nothing but ring angles. The answers are computed on demand:
 * SameAngle compares whole degrees, IsAtTarget and IsAtPassAngle build on it, and TraceBeam and
 * the alignment checks build on those. No result is cached, so a caller has to ask again after a
 * turn.
 */
#include "content/chapter1/CH1_VascoResidence_CrystalMGRings.h"

#include <cmath>

namespace Tide {

namespace {

using Rings = CH1_VascoResidence_CrystalMG::Rings;

struct RingRow {
    float start;
    FPoint stop;
    std::vector<float> passAngles;
    bool hasDeflection;
    float deflection;
};

struct SourceRow {
    FPoint exit, a, b, c;
    bool hasC;
    RingRow rings[Rings::kRingsPerSource];
};

// 0 violet, 1 green, 2 orange; the rings in the order the beam meets them.
const SourceRow kSourceRows[Rings::kSources] = {
    {{861.0f, 142.0f},
     {811.0f, 175.0f},
     {785.0f, 193.5f},
     {},
     false,
     {{60.0f, {983.0f, 142.0f}, {}, false, 0.0f},
      {90.0f, {955.0f, 142.0f}, {210.0f}, false, 0.0f},
      {30.0f, {919.0f, 142.0f}, {120.0f, 210.0f, 0.0f}, true, 0.0f}}},
    {{637.0f, 482.0f},
     {636.0f, 420.0f},
     {636.0f, 393.0f},
     {636.0f, 361.0f},
     true,
     {{120.0f, {513.0f, 481.0f}, {630.0f}, false, 0.0f},
      {-30.0f, {547.0f, 481.0f}, {270.0f}, true, 0.0f},
      {60.0f, {573.0f, 481.0f}, {270.0f, 0.0f}, true, 0.0f}}},
    {{411.0f, 140.0f},
     {463.0f, 177.0f},
     {492.0f, 196.0f},
     {},
     false,
     {{30.0f, {315.0f, 220.0f}, {}, false, 0.0f},
      {90.0f, {340.0f, 198.0f}, {660.0f}, false, 0.0f},
      {-90.0f, {369.0f, 175.0f}, {510.0f, 0.0f}, true, 720.0f}}},
};

// A click on the first ring turns the second with it.
const std::pair<Rings::RingId, Rings::RingId> kLinks[] = {
    {{0, 0}, {2, 1}}, {{0, 2}, {1, 0}}, {{1, 0}, {2, 2}},
    {{1, 1}, {0, 1}}, {{2, 1}, {0, 2}}, {{2, 2}, {1, 2}},
};

int WholeDegrees(float angle) {
    return static_cast<int>(std::trunc(angle)) % 360;
}

} // namespace

// The target is not in the table, so it keeps the default kTarget. The links are stored one way:
// {0,0} lists {2,1}, but {2,1} lists {0,2} and not {0,0}.
Rings::Rings() {
    for (int s = 0; s < kSources; ++s) {
        const SourceRow& row = kSourceRows[s];
        Source& source = m_sources[static_cast<size_t>(s)];
        source.exit = row.exit;
        source.trailA = row.a;
        source.trailB = row.b;
        source.trailC = row.c;
        source.hasC = row.hasC;
        for (int r = 0; r < kRingsPerSource; ++r) {
            const RingRow& ringRow = row.rings[r];
            Ring& ring = RingAt(s, r);
            ring.start = ringRow.start;
            ring.angle = ringRow.start;
            ring.stop = ringRow.stop;
            ring.passAngles = ringRow.passAngles;
            ring.hasDeflection = ringRow.hasDeflection;
            ring.deflection = ringRow.deflection;
        }
    }
    for (const auto& [from, to] : kLinks)
        RingAt(from.source, from.ring).linked.push_back(to);
}

bool Rings::SameAngle(float a, float b) {
    return WholeDegrees(a) == WholeDegrees(b);
}

bool Rings::IsValid(int source, int ring) {
    return source >= 0 && source < kSources && ring >= 0 && ring < kRingsPerSource;
}

// No range check here or in the queries built on it; indices from outside must pass IsValid first.
// SetAngle and Click do that themselves.
const Rings::Ring& Rings::GetRing(int source, int ring) const {
    return m_sources[static_cast<size_t>(source)].rings[static_cast<size_t>(ring)];
}

// Sets this ring alone; its linked rings stay where they are.
void Rings::SetAngle(int source, int ring, float angle) {
    if (IsValid(source, ring)) RingAt(source, ring).angle = angle;
}

std::vector<Rings::RingId> Rings::Click(int source, int ring) {
    if (!IsValid(source, ring)) return {};
    // The list is complete before anything turns, and only the clicked ring's own links enter it.
    // Clicking {0,0} turns {2,1} too, but not {0,2}, which {2,1} would turn if it were clicked
    // itself.
    std::vector<RingId> turned{{source, ring}};
    for (const RingId& linked : GetRing(source, ring).linked)
        turned.push_back(linked);
    for (const RingId& id : turned)
        RingAt(id.source, id.ring).angle += kTurnDegrees;
    return turned;
}

bool Rings::IsAtTarget(int source, int ring) const {
    const Ring& r = GetRing(source, ring);
    return SameAngle(r.angle, r.target);
}

bool Rings::IsAtPassAngle(int source, int ring) const {
    const Ring& r = GetRing(source, ring);
    for (float pass : r.passAngles)
        if (SameAngle(r.angle, pass)) return true;
    return false;
}

bool Rings::IsAligned(int source) const {
    for (int r = 0; r < kRingsPerSource; ++r)
        if (!IsAtTarget(source, r)) return false;
    return true;
}

bool Rings::AllAligned() const {
    for (int s = 0; s < kSources; ++s)
        if (!IsAligned(s)) return false;
    return true;
}

Rings::Beam Rings::TraceBeam(int source) const {
    const Source& src = GetSource(source);
    Beam beam;
    beam.end = src.exit;
    bool passed = true;
    for (int r = 0; r < kRingsPerSource; ++r) {
        // Source 0 at its start has the first ring at 60, which is neither its target nor a pass
        // angle, so the beam ends at once at that ring's stop, (983, 142).
        if (IsAtPassAngle(source, r) || IsAtTarget(source, r)) continue;
        beam.end = GetRing(source, r).stop;
        passed = false;
        break;
    }
    const int last = kRingsPerSource - 1;
    // Passing is not enough for a trail: the last ring must stand at one of its listed pass
    // angles. In the table 0 is among them for the last ring of each source, so an aligned source
    // meets this condition too and the trail has to be cleared below.
    beam.trail = passed && IsAtPassAngle(source, last);
    beam.aligned = IsAligned(source);
    if (beam.aligned) beam.trail = false;
    if (beam.trail) {
        const Ring& lastRing = GetRing(source, last);
        const Ring& middle = GetRing(source, last - 1);
        // With source 1's first ring at 270, a last ring at 270 gives A; a last ring at 0 matches
        // its deflection and leaves the choice to the middle ring, 270 giving B and 0 giving C.
        // Only source 1 has a middle deflection, and it is also the only one with a C point.
        // Source 2's deflection of 720 compares as 0.
        if (!lastRing.hasDeflection || !SameAngle(lastRing.deflection, lastRing.angle))
            beam.trailEnd = src.trailA;
        else if (middle.hasDeflection && SameAngle(middle.deflection, middle.angle))
            beam.trailEnd = src.trailC;
        else
            beam.trailEnd = src.trailB;
    }
    return beam;
}

// Angles are overwritten, not turned, so full turns made by clicking are dropped and links play no
// part.
void Rings::Solve() {
    for (Source& source : m_sources)
        for (Ring& ring : source.rings)
            ring.angle = ring.target;
}

void Rings::ResetToStart() {
    for (Source& source : m_sources)
        for (Ring& ring : source.rings)
            ring.angle = ring.start;
}

} // namespace Tide
