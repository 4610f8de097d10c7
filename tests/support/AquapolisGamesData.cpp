/*
 * Works out the picks that sort the cube machine's figures and holds the fixed move list for the
 * tablet doors.
 */
#include "tests/support/AquapolisGamesData.h"

#include <algorithm>

namespace testsupport {

// For slots {2, 0, 1} the picks are (0, 1), giving {0, 2, 1}, then (1, 2), giving {0, 1, 2}. A
// figure that is not found is skipped.
std::vector<std::pair<int, int>> CubeSolution(std::vector<int> slots) {
    std::vector<std::pair<int, int>> picks;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] == int(i)) continue;
        const auto at = std::find(slots.begin(), slots.end(), int(i));
        if (at == slots.end()) continue;
        picks.emplace_back(int(i), int(at - slots.begin()));
        std::swap(slots[i], *at);
    }
    return picks;
}

const std::vector<int> kTabletsSolution = {9, 12, 15, 16, 13, 14, 10, 8,  7,  3, 4, 5, 3,  9,  12, 13, 14, 10,
                                           7, 6,  5,  3,  9,  12, 13, 14, 10, 7, 3, 9, 12, 16, 13, 12, 9,  1};

} // namespace testsupport
