#pragma once

namespace Tide {

// Told when a congratulation pop-up has closed, with the achievement counter it showed.
class AchievementsCongratulationLst {
public:
    virtual ~AchievementsCongratulationLst() = default;
    virtual void OnCongratulationClosed(int counter) = 0;
};

} // namespace Tide
