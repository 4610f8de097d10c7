#pragma once
#include "content/chapter1/CH1_VaskoRoomBilliards_MGPhysics.h"

#include <cstdint>
#include <vector>

namespace testsupport {

// The billiards of the antagonist's room as a player wins it: the seed that fixes the house's shots,
// and for each round the drags that win it against that seed. A drag presses the red ball at `ball`
// (its index in the table's ball list at that turn), pulls it and lets go at the scene point
// (pointerX, pointerY): the ball runs the other way. The rounds are played by the table's own rules
// (the scene's Physics) without a scene, as the game plays them from the same drags.
struct BilliardsDrag {
    int ball;
    int pointerX;
    int pointerY;
};

inline constexpr uint32_t kBilliardsSeed = 11;

// The kept drags of round `level` (0, 1, 2).
const std::vector<BilliardsDrag>& BilliardsWinningDrags(int level);

struct BilliardsRoundPlay {
    Tide::CH1_VaskoRoomBilliards_MG::Physics::Outcome outcome =
        Tide::CH1_VaskoRoomBilliards_MG::Physics::kContinue;
    int dragsUsed = 0;
    // A drag that named no playable red ball, or a pull too short to fire.
    bool badDrag = false;
};

// Plays round `level` from its layout with the seeded house (which opens the third round) and the
// given drags, each answered by the house, until the round ends or the drags run out.
BilliardsRoundPlay SimulateBilliardsRound(int level, const std::vector<BilliardsDrag>& drags,
                                          uint32_t seed = kBilliardsSeed);

// Looks for drags that win round `level`: each turn the drag (any red ball, any direction at full
// pull) that leaves the fewest yellow and the most red balls after the house's answer. Empty when
// none wins within `maxTurns`.
std::vector<BilliardsDrag> SearchBilliardsRound(int level, int maxTurns, uint32_t seed = kBilliardsSeed);

// Where a press on the ball's centre must land: on the table, clear of every other ball's picture and
// of the interface at the bottom of the screen, inside the 4:3 window.
bool IsPressable(const std::vector<Tide::CH1_VaskoRoomBilliards_MG::Physics::Body*>& balls, size_t index);

} // namespace testsupport
