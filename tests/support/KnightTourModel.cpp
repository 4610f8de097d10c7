/*
 * Models a knight's tour on a board of 5 by 5 cells, numbered y * 5 + x. Jump accepts only cells
 * that Targets lists, marks the landing cell and reports a win, a further jump or a fresh start.
 * The two kept lists are jumps from the starting corner, one to the win and one to a dead end.
 */
#include "tests/support/KnightTourModel.h"

#include <algorithm>

namespace testsupport {

namespace {

constexpr int kSize = 5;
constexpr std::pair<int, int> kJumps[] = {{2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}, {2, -1}};

bool OnBoard(int x, int y) {
    return x >= 0 && y >= 0 && x < kSize && y < kSize;
}

} // namespace

KnightTourModel::KnightTourModel() : KnightTourModel(MarksOf({0}), 0, 0) {}

KnightTourModel::KnightTourModel(const Marks& marks, int hx, int hy) : m_marks(marks), m_x(hx), m_y(hy) {}

std::vector<int> KnightTourModel::Targets() const {
    std::vector<int> targets;
    for (const auto& [dx, dy] : kJumps) {
        const int x = m_x + dx, y = m_y + dy;
        if (OnBoard(x, y) && !m_marks[size_t(y * kSize + x)]) targets.push_back(y * kSize + x);
    }
    return targets;
}

KnightTourModel::Move KnightTourModel::Jump(int x, int y) {
    const std::vector<int> targets = Targets();
    // The board test is needed besides the search: 5, 0 is off the board but has number 5, the
    // same as cell 0, 1.
    if (!OnBoard(x, y) || std::find(targets.begin(), targets.end(), y * kSize + x) == targets.end())
        return Move::kRefused;
    m_marks[size_t(y * kSize + x)] = true;
    m_x = x;
    m_y = y;
    // Tested before the targets, because a full board has none left either and would otherwise be
    // started over.
    if (std::all_of(m_marks.begin(), m_marks.end(), [](bool marked) { return marked; })) return Move::kWon;
    if (!Targets().empty()) return Move::kJumped;
    *this = KnightTourModel();
    return Move::kStartedOver;
}

KnightTourModel::Marks KnightTourModel::MarksOf(const std::vector<int>& cells) {
    Marks marks{};
    for (int cell : cells)
        marks[size_t(cell)] = true;
    return marks;
}

const std::vector<KnightTourModel::Cell>& KnightTourModel::KeptTour() {
    // These 24 jumps and the corner marked at the start make up all 25 cells.
    static const std::vector<Cell> tour = {{2, 1}, {4, 0}, {3, 2}, {4, 4}, {2, 3}, {0, 4}, {1, 2}, {3, 3},
                                           {1, 4}, {0, 2}, {1, 0}, {3, 1}, {4, 3}, {2, 4}, {0, 3}, {1, 1},
                                           {3, 0}, {4, 2}, {3, 4}, {1, 3}, {0, 1}, {2, 2}, {4, 1}, {2, 0}};
    return tour;
}

const std::vector<KnightTourModel::Cell>& KnightTourModel::KeptDeadEnd() {
    // From 4, 0 the horse reaches 2, 1 and 3, 2 only, both marked by then.
    static const std::vector<Cell> deadEnd = {{2, 1}, {1, 3}, {3, 2}, {4, 0}};
    return deadEnd;
}

} // namespace testsupport
