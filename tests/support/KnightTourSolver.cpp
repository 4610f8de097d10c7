/*
 * Searches for click paths through the device's own Targets and AllMarked, so each path obeys the
 * rules the game plays by. One search goes depth first on a single board with undo and finds a
 * tour; the other goes breadth first on copied boards and finds a shortest way to get stuck.
 * Neither changes the caller's marks.
 */
#include "tests/support/KnightTourSolver.h"

#include <algorithm>
#include <deque>

namespace testsupport {

namespace {

using Device = Tide::CE_AncestralHall_DeviceMG;

std::pair<int, int> CellOf(int index) {
    return {index % Device::kSize, index / Device::kSize};
}

// Depth first, the targets with the fewest onward jumps tried first.
bool Extend(Device::Marks& marks, int hx, int hy, std::vector<std::pair<int, int>>& path) {
    if (Device::AllMarked(marks)) return true;
    std::vector<int> targets = Device::Targets(marks, hx, hy);
    // Ties keep the order of Targets, so the same board gives the same tour each time.
    std::stable_sort(targets.begin(), targets.end(), [&](int a, int b) {
        const auto [ax, ay] = CellOf(a);
        const auto [bx, by] = CellOf(b);
        return Device::Targets(marks, ax, ay).size() < Device::Targets(marks, bx, by).size();
    });
    for (int target : targets) {
        const auto [x, y] = CellOf(target);
        marks[size_t(target)] = true;
        path.emplace_back(x, y);
        if (Extend(marks, x, y, path)) return true;
        // A failed branch takes back its cell and its mark, so the next target starts from the
        // same board.
        path.pop_back();
        marks[size_t(target)] = false;
    }
    return false;
}

} // namespace

std::vector<std::pair<int, int>> KnightTour(const Device::Marks& marks, int hx, int hy) {
    Device::Marks board = marks;
    std::vector<std::pair<int, int>> path;
    if (!Extend(board, hx, hy, path)) path.clear();
    return path;
}

std::vector<std::pair<int, int>> KnightDeadEnd(const Device::Marks& marks, int hx, int hy) {
    struct Node {
        Device::Marks marks;
        int x, y;
        std::vector<std::pair<int, int>> path;
    };
    std::deque<Node> open{{marks, hx, hy, {}}};
    while (!open.empty()) {
        Node node = std::move(open.front());
        open.pop_front();
        const std::vector<int> targets = Device::Targets(node.marks, node.x, node.y);
        // Paths leave the queue in order of length, so the first stuck one is a shortest; a start
        // already stuck yields nothing.
        if (!node.path.empty() && targets.empty() && !Device::AllMarked(node.marks)) return node.path;
        for (int target : targets) {
            Node next = node;
            const auto [x, y] = CellOf(target);
            next.marks[size_t(target)] = true;
            next.x = x;
            next.y = y;
            next.path.emplace_back(x, y);
            open.push_back(std::move(next));
        }
    }
    return {};
}

} // namespace testsupport
