#pragma once
#include "hud/AchievementThresholds.h"
#include "scenes/DynamicHidenScene.h"

namespace testsupport {

// The achievement of the step searches finished without a hint: how many there were so far, and
// whether the achievement's pop-up comes up in the location when the count reaches `count`.
inline int StepSearchesWithoutHint() {
    return Tide::AchievementThresholds::GetAchievementCounter(Tide::DynamicHidenScene::kAchievementCounter);
}

inline bool StepSearchPopupAt(int count) {
    return Tide::AchievementThresholds().IsThreshold(Tide::DynamicHidenScene::kAchievementCounter, count);
}

} // namespace testsupport
