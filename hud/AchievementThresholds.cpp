#include "hud/AchievementThresholds.h"

#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"

#include <cstdio>

namespace Tide {

namespace {

// The pairs of the game in their order; tiers are the position among the pairs of one counter.
constexpr std::pair<int, int> kGamePairs[] = {
    {0, 1},  {1, 1}, {2, 1}, {3, 1}, {4, 1},  {4, 3},  {4, 5},  {4, 10}, {5, 1},  {6, 1},  {6, 3},  {6, 5},
    {6, 10}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1},
};

// Runs `work` with save slot 2 current, and brings the slot that was current back afterwards.
template <class Work> auto InAchievementSlot(Work work) {
    const int previous = Profile::GetInstance()->GetSaveSlot();
    if (previous == AchievementThresholds::kAchievementSlot) return work();
    SetSaveSlot(AchievementThresholds::kAchievementSlot);
    auto result = work();
    SetSaveSlot(previous);
    return result;
}

} // namespace

AchievementThresholds::AchievementThresholds() {
    for (const auto& [counter, threshold] : kGamePairs)
        AddThreshold(counter, threshold);
}

void AchievementThresholds::AddThreshold(int counter, int threshold) {
    m_pairs.emplace_back(counter, threshold);
}

bool AchievementThresholds::IsThreshold(int counter, int value) const {
    for (const auto& [c, threshold] : m_pairs)
        if (c == counter && threshold == value) return true;
    return false;
}

bool AchievementThresholds::Advance(int counter) {
    const int value = InAchievementSlot([counter] {
        const int next = GetProfileInt(CounterKey(counter), 0) + 1;
        SetProfileInt(CounterKey(counter), next);
        // Saved here: the counter must reach the slot-2 file even when nothing switches slots.
        Profile::GetInstance()->Save();
        return next;
    });
    return IsThreshold(counter, value);
}

int AchievementThresholds::GetAchievementCounter(int counter) {
    return InAchievementSlot([counter] { return GetProfileInt(CounterKey(counter), 0); });
}

std::wstring AchievementThresholds::CounterKey(int counter) {
    wchar_t key[32];
    std::swprintf(key, 32, L"Achieve-%03d", counter);
    return key;
}

} // namespace Tide
