#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Tide {

// The achievements as (counter, threshold) pairs: 23 achievements over 17 counters. A counter is a
// profile int "Achieve-%03d" of save slot 2 of the current player, whatever slot is being played;
// it only ever grows by one. An achievement is earned the moment its counter equals its threshold.
class AchievementThresholds {
public:
    static constexpr int kCounterCount = 17;
    static constexpr int kAchievementSlot = 2;

    // The 23 pairs of the game, in their order.
    AchievementThresholds();

    void AddThreshold(int counter, int threshold);
    const std::vector<std::pair<int, int>>& GetPairs() const { return m_pairs; }
    // Adds one to the counter in save slot 2 (switching there and back) and reports whether the new
    // value equals a threshold of that counter; passing a threshold later never fires again.
    bool Advance(int counter);
    // True when a pair of the table has exactly this counter and threshold.
    bool IsThreshold(int counter, int value) const;

    // The counter's value in save slot 2 (0 when missing), read without changing anything.
    static int GetAchievementCounter(int counter);
    // The profile key of a counter: "Achieve-004".
    static std::wstring CounterKey(int counter);

private:
    std::vector<std::pair<int, int>> m_pairs;
};

} // namespace Tide
