#pragma once
#include "core/FPoint.h"

#include <span>
#include <string>
#include <vector>

namespace Tide {

// The map of passages between scenes that the hint system walks when the next useful action lies in
// another scene. Its nodes are the scene ids the scene registry lists; its directed edges are
// passages, open or closed, kept as flags in the player's profile; every passage has an arrow point:
// where the player clicks in the source scene to go to the target (a teleport or the way back).
//
// The graph has no state of its own: everything lives in the profile's named values
//   "HINT_GRAPH|<from>|<to>"                  1 open, 0 or missing closed
//   "HINT_GRAPH_TRANSITION_X|<from>|<to>"     arrow point, 0 when missing
//   "HINT_GRAPH_TRANSITION_Y|<from>|<to>"
// (the profile store lower-cases keys, so scene ids match without regard to case).
class HintGraph {
public:
    // The arrow point AddTransition gives to the way back.
    static constexpr float kReturnPointX = 752.94f;
    static constexpr float kReturnPointY = 654.0f;

    // One write of BuildTransitions: the arrow point from -> to, and when `withReturn` the default
    // return point to -> from as well.
    struct TransitionRow {
        const wchar_t* from;
        const wchar_t* to;
        float x;
        float y;
        bool withReturn;
    };
    // One call of OpenInitialPassages: the passage a -> b, and when `bothWays` b -> a as well.
    struct PassageRow {
        const wchar_t* a;
        const wchar_t* b;
        bool bothWays;
    };

    // ---- Passages ----

    static void Open(const std::wstring& from, const std::wstring& to);
    static void Close(const std::wstring& from, const std::wstring& to);
    static bool IsOpen(const std::wstring& from, const std::wstring& to);
    // Open(a, b), then Open(b, a).
    static void OpenBothWays(const std::wstring& a, const std::wstring& b);

    // ---- Arrow points ----

    static void SetTransitionPoint(const std::wstring& from, const std::wstring& to, float x, float y);
    // (0, 0) for a passage without a point.
    static FPoint GetTransitionPoint(const std::wstring& from, const std::wstring& to);
    // The point from -> to, and the default return point to -> from.
    static void AddTransition(const std::wstring& from, const std::wstring& to, float x, float y);

    // ---- Builders ----
    // Both run at every construction of a game scene, after the hint database is rebuilt.

    // Writes every arrow point of the game (TransitionRows, in order).
    static void BuildTransitions();
    // Opens the passages open at the start of a game (InitialPassageRows, in order).
    static void OpenInitialPassages();
    static std::span<const TransitionRow> TransitionRows();
    static std::span<const PassageRow> InitialPassageRows();

    // ---- Path finder ----

    // The shortest chain of open passages from `from` to `to` over the scene registry's ids
    // (ascending byte order; among equal chains the one found first wins): true with the arrow point
    // of its first passage. False, with `point` untouched, when no chain exists, when `to` is no
    // registered scene, and when `from` equals `to`. Without a scene manager there is no scene list
    // and the answer is false.
    static bool FindFirstStep(const std::wstring& from, const std::wstring& to, FPoint& point);
    // The same over the given scene list (in the order to try the neighbours).
    static bool FindFirstStep(const std::vector<std::wstring>& sceneIds, const std::wstring& from,
                              const std::wstring& to, FPoint& point);
};

} // namespace Tide
