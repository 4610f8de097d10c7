/*
 * Models the gem puzzle without the game and searches for winning clicks. PlayFinalGemClick runs
 * one click's chain as a queue of timed landings; FinalGemClicksClear replays a whole list, with
 * or without jitter; Search tries clicks depth first and accepts a list only if it survives the
 * jittered replays. Boards are passed by value or const reference, so a branch of the search never
 * disturbs its parent.
 */
#include "tests/support/FinalGemSolver.h"

#include <cmath>
#include <queue>
#include <random>
#include <set>

namespace testsupport {

using Tide::CH3_AquapolisCenterMGFinal;

namespace {

struct Flight {
    double time;
    int order;
    int sender;
    int direction;
    int target;
    int index; // the flight's number, for the jitter
    // With std::greater this puts the earliest landing on top of the queue; on equal times the
    // flight launched first lands first, which keeps the result repeatable.
    bool operator>(const Flight& other) const {
        return time != other.time ? time > other.time : order > other.order;
    }
};

double TravelSteps(int from, int to) {
    const double dx = CH3_AquapolisCenterMGFinal::CellX(to) - CH3_AquapolisCenterMGFinal::CellX(from);
    const double dy = CH3_AquapolisCenterMGFinal::CellY(to) - CH3_AquapolisCenterMGFinal::CellY(from);
    return std::sqrt(dx * dx + dy * dy) / CH3_AquapolisCenterMGFinal::kDropSpeed + 1.0;
}

} // namespace

FinalGemBoard PlayFinalGemClick(FinalGemBoard board, int cell, const std::function<double(int)>& jitter) {
    std::priority_queue<Flight, std::vector<Flight>, std::greater<>> flights;
    int order = 0;
    int index = 0;
    // The flight's number goes to jitter before it is incremented, so numbering starts at 0 for
    // each click.
    auto fly = [&](double now, int sender, int direction, int from, int target) {
        const double extra = jitter ? jitter(index) : 0.0;
        flights.push({now + TravelSteps(from, target) + extra, order++, sender, direction, target, index++});
    };
    auto raise = [&](int c, double now) {
        int& grade = board[size_t(c)];
        if (!CH3_AquapolisCenterMGFinal::IsGemGrade(grade)) return;
        // A gem at grade 4 becomes 5 and keeps that value as its burst mark. It is marked before
        // its neighbours are looked up, and all its drops leave at the same moment.
        ++grade;
        if (grade <= CH3_AquapolisCenterMGFinal::kTopGrade) return;
        for (int direction = 0; direction < CH3_AquapolisCenterMGFinal::kDirections; ++direction) {
            const int n = CH3_AquapolisCenterMGFinal::FindNeighbour(board, c, direction);
            if (n >= 0) fly(now, c, direction, c, n);
        }
    };
    if (cell < 0 || cell >= CH3_AquapolisCenterMGFinal::kCells) return board;
    raise(cell, 0.0);
    while (!flights.empty()) {
        const Flight f = flights.top();
        flights.pop();
        // The target burst while this drop was in the air. The search for the next gem starts
        // again from the sender on the current board, but the new leg is timed from the burst
        // cell, starting at the arrival time.
        if (board[size_t(f.target)] > CH3_AquapolisCenterMGFinal::kTopGrade) {
            const int next = CH3_AquapolisCenterMGFinal::FindNeighbour(board, f.sender, f.direction);
            if (next >= 0) fly(f.time, f.sender, f.direction, f.target, next);
            continue;
        }
        raise(f.target, f.time);
    }
    return board;
}

bool FinalGemClicksClear(int level, const std::vector<int>& clicks, int jitterRuns) {
    if (int(clicks.size()) > CH3_AquapolisCenterMGFinal::LevelDrops(level)) return false;
    // Run 0 is the plain replay, so 24 jitter runs mean 25 replays. The seed depends only on run
    // and level, which makes a failure reproducible.
    for (int run = 0; run <= jitterRuns; ++run) {
        std::mt19937 random(unsigned(run * 7919 + level));
        std::uniform_real_distribution<double> spread(-2.0, 2.0);
        std::function<double(int)> jitter;
        if (run > 0) jitter = [&](int) { return spread(random); };
        FinalGemBoard board = CH3_AquapolisCenterMGFinal::LevelBoard(level);
        for (int cell : clicks) {
            // Checked against the board as it stands after the earlier clicks, so clicking a gem
            // that has already burst rejects the list.
            if (cell < 0 || cell >= CH3_AquapolisCenterMGFinal::kCells ||
                !CH3_AquapolisCenterMGFinal::IsGemGrade(board[size_t(cell)]))
                return false;
            board = PlayFinalGemClick(board, cell, jitter);
        }
        if (!CH3_AquapolisCenterMGFinal::IsClear(board)) return false;
    }
    return true;
}

namespace {

bool Search(int level, const FinalGemBoard& board, int dropsLeft, std::vector<int>& clicks,
            std::set<std::pair<FinalGemBoard, int>>& seen) {
    // Comes before the drop count, so a board cleared with the very last drop still counts.
    if (CH3_AquapolisCenterMGFinal::IsClear(board)) return FinalGemClicksClear(level, clicks, 24);
    // The same board with the same number of drops left is explored once, whichever order of
    // clicks led to it.
    if (dropsLeft == 0 || !seen.insert({board, dropsLeft}).second) return false;
    // Gems about to burst first: they clear the most.
    for (int grade = CH3_AquapolisCenterMGFinal::kTopGrade; grade >= 1; --grade) {
        for (int cell = 0; cell < CH3_AquapolisCenterMGFinal::kCells; ++cell) {
            if (board[size_t(cell)] != grade) continue;
            clicks.push_back(cell);
            // On success the clicks stay in the list as the answer; otherwise the last one is
            // taken back before the next cell is tried.
            if (Search(level, PlayFinalGemClick(board, cell), dropsLeft - 1, clicks, seen)) return true;
            clicks.pop_back();
        }
    }
    return false;
}

} // namespace

std::optional<std::vector<int>> SolveFinalGemBoard(int level) {
    std::vector<int> clicks;
    std::set<std::pair<FinalGemBoard, int>> seen;
    if (Search(level, CH3_AquapolisCenterMGFinal::LevelBoard(level),
               CH3_AquapolisCenterMGFinal::LevelDrops(level), clicks, seen))
        return clicks;
    return std::nullopt;
}

// Found by SolveFinalGemBoard (FinalGemRules.TheKeptClicksAreWhatTheSearchFinds checks them).
const std::array<std::vector<int>, CH3_AquapolisCenterMGFinal::kLevels> kFinalGemSolution = {{
    {0, 9, 9, 9},
    {1, 17, 23, 21, 21, 21},
    {8},
    {0, 12, 15, 3, 26},
}};

} // namespace testsupport
