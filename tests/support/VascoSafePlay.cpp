/*
 * Turns the safe's two puzzles into mouse input and gives names to its clickable parts. For the
 * dial, mouse angles become scene points, then window points, then one drag per turn. For the
 * chips, a board becomes a list of slot exchanges, computed without touching the game.
 */
#include "tests/support/VascoSafePlay.h"

#include "content/bonus/CE_VascoRoom_SafeMGApplyObj.h"
#include "content/bonus/CE_VascoRoom_SafeMGChip.h"
#include "content/bonus/CE_VascoRoom_SafeMGHandelSafe.h"
#include "tests/support/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace testsupport {

using Safe = Tide::CE_VascoRoom_SafeMG;

namespace {

// Both points of a drag lie on rays from the dial's centre, so these distances do not alter the
// angles; the grab radius has to stay small enough for the press to hit the dial.
constexpr float kGrabRadius = 35.0f;
constexpr float kReleaseRadius = 130.0f;
constexpr int kDragSteps = 6;

} // namespace

const std::vector<DialTurn>& SafeCodeTurns() {
    // Release minus grab gives steps of 315, 90, 90 and 225 degrees. Each turn builds on the angle
    // the one before it left, so their order matters.
    static const std::vector<DialTurn> turns = {
        {0.0f, 315.0f}, {0.0f, 90.0f}, {0.0f, 90.0f}, {90.0f, 315.0f}};
    return turns;
}

float DialAfter(float start, const std::vector<DialTurn>& turns) {
    float angle = start;
    for (const DialTurn& turn : turns)
        angle = Safe::TurnedAngle(angle, turn.release, turn.grab);
    return angle;
}

// Angle 0 gives (x, y + radius) and angle 90 gives (x - radius, y).
std::pair<float, float> PointAtDialAngle(float x, float y, float angle, float radius) {
    const double radians = double(angle) * 3.14159265358979323846 / 180.0;
    return {x - radius * float(std::sin(radians)), y + radius * float(std::cos(radians))};
}

// False without any mouse event if there is no dial or a point cannot be mapped to the window;
// otherwise the drag is followed by one tick.
bool TurnDial(ScriptedPlayer& player, Safe& safe, const DialTurn& turn, int button) {
    Safe::HandelSafe* dial = safe.GetDial();
    if (dial == nullptr) return false;
    const auto [gx, gy] = PointAtDialAngle(dial->GetX(), dial->GetY(), turn.grab, kGrabRadius);
    const auto [rx, ry] = PointAtDialAngle(dial->GetX(), dial->GetY(), turn.release, kReleaseRadius);
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    if (!player.SceneToWindow(gx, gy, false, fromX, fromY) || !player.SceneToWindow(rx, ry, false, toX, toY))
        return false;
    player.DragWindow(fromX, fromY, toX, toY, kDragSteps, button);
    return player.WaitTicks(1);
}

std::vector<std::pair<int, int>> SafeChipSwaps(std::vector<int> cells) {
    std::vector<int> sorted = cells;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(cells.size());
    std::iota(expected.begin(), expected.end(), 0);
    // A board with a duplicate or a missing cell has no way home, and the search below would not
    // find every slot's cell.
    if (sorted != expected) return {};
    std::vector<std::pair<int, int>> swaps;
    // Slots before `slot` are settled, so the holder always lies further on. The board {2, 0, 1}
    // gives (0, 1), which makes it {0, 2, 1}, then (1, 2), which brings it home.
    for (int slot = 0; slot < int(cells.size()); ++slot) {
        if (cells[size_t(slot)] == slot) continue;
        const int holder = int(std::find(cells.begin(), cells.end(), slot) - cells.begin());
        swaps.emplace_back(slot, holder);
        std::swap(cells[size_t(slot)], cells[size_t(holder)]);
    }
    return swaps;
}

Tide::BaseGameObj* FindSafePart(Safe& safe, const std::string& name) {
    if (name == "apply") return safe.GetApplyObj();
    if (name == "dial") return safe.GetDial();
    if (name == "lever") return safe.FindObject(Safe::kLeverNode);
    if (name == "crown") return safe.FindObject(Safe::kCrownNode);
    // The number is a position on the board, not a chip's identity; a slot outside the board gives
    // null.
    if (name.rfind("chip:", 0) == 0) {
        const int slot = std::atoi(name.c_str() + 5);
        const auto& chips = safe.GetChips();
        return slot >= 0 && size_t(slot) < chips.size() ? chips[size_t(slot)] : nullptr;
    }
    return nullptr;
}

} // namespace testsupport
