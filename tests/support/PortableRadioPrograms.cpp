/*
 * Finds step programs that clear the radio's wall, by searching over the game's own rules rather
 * than a copy of them. RadioProgramFor looks for the shortest way to one stone, and RadioSolution
 * calls it stone by stone, backing out of orders that get stuck. The answer for the whole wall is
 * kept as a table at the end, so it must be found anew if the rules or the layout change.
 */
#include "tests/support/PortableRadioPrograms.h"

#include <array>
#include <deque>
#include <functional>
#include <map>

namespace testsupport {

using Radio = Tide::CE_Cleft_PortableRadioMG;

RadioProgram RadioProgramFor(const Radio::Presence& present, int id) {
    // The range test comes first, so the index id - 1 is never taken for an id outside 1 to
    // kStones.
    if (id < 1 || id > Radio::kStones || !present[size_t(id - 1)] || !Radio::IsUnblocked(present, id))
        return {};
    const Radio::FreeGrid free = Radio::FreeCells(present);
    // Breadth first over the claw's cells; the way to each cell kept as the steps that reach it.
    std::map<std::pair<int, int>, RadioProgram> ways;
    std::deque<std::pair<int, int>> open;
    ways[{Radio::kStartColumn, Radio::kStartRow}] = {};
    open.emplace_back(Radio::kStartColumn, Radio::kStartRow);
    while (!open.empty()) {
        const auto [col, row] = open.front();
        open.pop_front();
        const RadioProgram way = ways[{col, row}];
        // Cells leave the queue in order of distance, so the first one from which the grab works
        // gives the shortest program. The claw must be directly above the stone, hence row + 1.
        if (Radio::CanStep(Radio::kGrab, col, row, free) && Radio::StoneAt(present, col, row + 1) == id) {
            RadioProgram program = way;
            program.push_back(Radio::kGrab);
            return program;
        }
        // With eight steps allowed, a way of six moves may grow to seven, which the grab brings to
        // eight; a way of seven stops here.
        if (int(way.size()) + 1 >= Radio::kMaxSteps) continue; // no room left for a move and the grab
        for (int type : {Radio::kLeft, Radio::kRight, Radio::kDown}) {
            if (!Radio::CanStep(type, col, row, free)) continue;
            // The comparisons count as 0 or 1: from column 3, right gives 4 and left gives 2,
            // while down adds one to the row.
            const std::pair<int, int> next{col + (type == Radio::kRight) - (type == Radio::kLeft),
                                           row + (type == Radio::kDown)};
            // The first way to reach a cell is already a shortest one, so it is not replaced.
            if (ways.count(next) != 0) continue;
            RadioProgram longer = way;
            longer.push_back(type);
            ways[next] = longer;
            open.push_back(next);
        }
    }
    return {};
}

std::vector<RadioProgram> RadioSolution(const Radio::Presence& present) {
    // Whether a wall can be cleared depends only on the stones left, not on the order that led
    // there, so each failed wall is searched once.
    std::map<Radio::Presence, bool> deadEnds;
    std::vector<RadioProgram> programs;
    std::function<bool(const Radio::Presence&)> solve = [&](const Radio::Presence& wall) -> bool {
        bool any = false;
        for (bool p : wall)
            any = any || p;
        // A bare wall ends the recursion as a success and adds no program.
        if (!any) return true;
        if (deadEnds.count(wall) != 0) return false;
        for (int id = 1; id <= Radio::kStones; ++id) {
            const RadioProgram program = RadioProgramFor(wall, id);
            if (program.empty()) continue;
            Radio::Presence after = wall;
            const Radio::Outcome outcome = Radio::RunRules(program, after);
            if (!outcome.lifted || outcome.grabbed != id) continue;
            // The program is added before the deeper search and removed if that fails, so the list
            // always matches the current path.
            programs.push_back(program);
            if (solve(after)) return true;
            programs.pop_back();
        }
        deadEnds[wall] = true;
        return false;
    };
    if (!solve(present)) return {};
    return programs;
}

namespace {
constexpr int kL = Radio::kLeft;
constexpr int kR = Radio::kRight;
constexpr int kD = Radio::kDown;
constexpr int kG = Radio::kGrab;
} // namespace

// Found by RadioSolution on the whole wall.
const std::vector<RadioProgram> kRadioWinningPrograms = {
    {kR, kR, kG},
    {kD, kG},
    {kL, kG},
    {kR, kR, kR, kD, kG},
    {kL, kL, kD, kG},
    {kR, kD, kD, kG},
    {kR, kR, kR, kD, kD, kD, kG},
    {kL, kD, kD, kD, kG},
    {kL, kL, kL, kL, kD, kD, kG},
    {kL, kL, kD, kD, kD, kD, kG},
    {kD, kD, kD, kD, kG},
};
// Entry i names the stone that program i lifts: the fourth program, three rights, down and grab,
// takes stone 4.
const std::vector<int> kRadioProgramStones = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

} // namespace testsupport
