/*
 * Runs the ball's flight without a scene. The constructor gathers the fixed walls and every
 * switcher's walls in one list, with two vectors beside it, looked up by wall id, for the owner
 * and the state-A set. SetState turns walls on and off through them, and Fire and Fly step the
 * ball over the list.
 */
#include "tests/support/JukeBoxTable.h"

#include "core/GeometryHelpers.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGGun.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGSwitcher.h"
#include "framework/BaseGameObj.h"

namespace testsupport {

using Tide::CH1_CityEmbankmentJukeBox_MG;
using Tide::FPoint;

// ---- The table ----

JukeBoxTable::JukeBoxTable() {
    Game::AppendFixedWalls(m_walls);
    m_switcherOfWall.assign(m_walls.size(), -1);
    m_stateAWall.assign(m_walls.size(), false);
    uint32_t random = Game::kRandomSeed;
    for (int order = 0; order < kSwitcherCount; ++order) {
        const Game::SwitcherRow& row = Game::kSwitcherRows[size_t(order)];
        Tide::BaseGameObj body(nullptr);
        std::vector<int> a, b;
        Game::Switcher::AddShapeWalls(body, row.kind, row.orientation, row.x, row.y, m_walls, a, b);
        // resize fills only the new entries, so just the walls this shape added get its order:
        // growing from 20 to 26 walls marks 20 to 25.
        m_switcherOfWall.resize(m_walls.size(), order);
        m_stateAWall.resize(m_walls.size(), false);
        for (int id : a)
            m_stateAWall[size_t(id)] = true;
        // Comes after the state-A marks, which SetState reads. The draws are handed out in build
        // order, so another loop order would give other start states.
        SetState(order, (Game::NextRandom(random) & 1) != 0);
    }
}

void JukeBoxTable::SetState(int order, bool state) {
    m_states[size_t(order)] = state;
    // With `state` true the switcher's state-A walls are on and its others off; false swaps them.
    // Fixed walls have owner -1 and stay as they are.
    for (Tide::WallSegment& wall : m_walls)
        if (m_switcherOfWall[size_t(wall.id)] == order) wall.enabled = m_stateAWall[size_t(wall.id)] == state;
}

int JukeBoxTable::SwitcherOfWall(int wallId) const {
    return wallId >= 0 && size_t(wallId) < m_switcherOfWall.size() ? m_switcherOfWall[size_t(wallId)] : -1;
}

bool JukeBoxTable::IsWallOfStateA(int wallId) const {
    return wallId >= 0 && size_t(wallId) < m_stateAWall.size() && m_stateAWall[size_t(wallId)];
}

float JukeBoxTable::AimDegrees(int aimIndex) {
    // Index 0 is the unturned gun and has no table entry, so index 4 reads kGunAngles[3].
    return aimIndex == 0 ? 0.0f : Game::kGunAngles[size_t(aimIndex - 1)];
}

JukeBoxTable::Result JukeBoxTable::Fire(int aimIndex, FPoint pivot, int maxTicks) const {
    FPoint direction;
    const FPoint start = Game::Gun::Muzzle(pivot, AimDegrees(aimIndex), direction);
    return Fly(start, direction, maxTicks);
}

JukeBoxTable::Result JukeBoxTable::Fly(FPoint start, FPoint direction, int maxTicks) const {
    Ball::Flight flight;
    flight.position = start;
    flight.velocity = Tide::NormalizeVector2(direction.x, direction.y);
    Result result;
    while (result.ticks < maxTicks) {
        int bounces = 0;
        // Counted before the move, so the tick that ends the flight is included.
        ++result.ticks;
        result.outcome = Ball::Advance(m_walls, flight, bounces);
        if (result.outcome != Ball::kFlying) break;
    }
    result.hits = flight.hits;
    result.position = flight.position;
    return result;
}

// ---- The winning shot ----

const JukeBoxShot kJukeBoxWinningShot{4, {0, 4, 10}};

} // namespace testsupport
