#include "tests/support/CryptBoxElevatorData.h"

namespace testsupport {

const std::vector<std::pair<int, bool>>& CryptBoxSolution() {
    // Drums 1 .. 3 and 4 .. 6 are two separate groups; in each, one up press of the middle drum
    // (5, 2) brings it to 2, then the drum it turns and last the one that drum turns.
    static const std::vector<std::pair<int, bool>> presses = {
        {2, false}, {3, false}, {3, false}, {1, false}, {1, false}, {1, false},
        {5, false}, {4, false}, {4, false}, {6, false}, {6, false}, {6, false},
    };
    return presses;
}

const std::string& ElevatorSolution() {
    static const std::string moves =
        "LLLDDDDDRRRRRRRRRRRRRUUUUURULUUUUULLLLLLLLLLDDRRDDDDLLLUULUULUULLDDDRRDDLDRDDLLDDDRR"
        "RRRRRRRRRRRRRRRUUULLUULLUURRURRUUUL";
    return moves;
}

int ElevatorDirection(char move) {
    switch (move) {
    case 'U':
        return 0;
    case 'D':
        return 1;
    case 'L':
        return 2;
    default:
        return 3;
    }
}

} // namespace testsupport
