#pragma once
#include "core/FPoint.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MG.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGBall.h"

#include <array>
#include <vector>

namespace testsupport {

// The juke-box's ball table apart from any scene: the table's walls and those of its sixteen
// switchers (each switcher's shape placed on a plain object, as the switcher places itself), the
// switchers' states, and the ball's flight tick by tick by the game's own rules.
class JukeBoxTable {
public:
    using Game = Tide::CH1_CityEmbankmentJukeBox_MG;
    using Ball = Game::Ball;
    static constexpr int kSwitcherCount = 16;
    // A ball's lifetime in ticks (8 s at 100 ticks a second).
    static constexpr int kLifetimeTicks = 800;

    struct Result {
        Ball::Outcome outcome = Ball::kFlying;
        int ticks = 0;
        std::vector<int> hits;
        Tide::FPoint position;
    };

    // Every switcher in the state it is built with.
    JukeBoxTable();

    void SetState(int order, bool state);
    bool GetState(int order) const { return m_states[size_t(order)]; }
    const std::array<bool, kSwitcherCount>& GetStates() const { return m_states; }
    const Game::WallList& GetWalls() const { return m_walls; }
    // The switcher (its build order) a wall belongs to, -1 for the table's own walls.
    int SwitcherOfWall(int wallId) const;
    // Whether a wall belongs to its switcher's state-A set.
    bool IsWallOfStateA(int wallId) const;

    // A ball fired by a gun turned about `pivot` to the aim `aimIndex` (0 .. 6), flown until it is in
    // the pocket, lost, or `maxTicks` have passed (outcome kFlying).
    Result Fire(int aimIndex, Tide::FPoint pivot, int maxTicks = kLifetimeTicks) const;
    Result Fly(Tide::FPoint start, Tide::FPoint direction, int maxTicks) const;

    // The aim of the gun at an index.
    static float AimDegrees(int aimIndex);

private:
    Game::WallList m_walls;
    std::array<bool, kSwitcherCount> m_states{};
    std::vector<int> m_switcherOfWall;
    std::vector<bool> m_stateAWall;
};

// The sample tree's gun turns about the centre of its node.
inline constexpr Tide::FPoint kSampleGunPivot{440.0f, 575.0f};

// A shot that wins on the sample tree, found by searching the table's rules: the gun's aim and the
// switchers (by build order) that differ from the states they are built with.
struct JukeBoxShot {
    int aimIndex;
    std::vector<int> flipped;
};
extern const JukeBoxShot kJukeBoxWinningShot;

} // namespace testsupport
