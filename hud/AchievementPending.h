#pragma once
#include <string>

namespace Tide {

// The congratulation pop-ups waiting to open, per achievement counter, in the current save slot:
// - the state: 0 nothing pending, 1 open in any scene, 2 open only in the location it was earned in;
// - the tier: how many pop-ups of the counter have opened, which is the tier the next one shows;
// - the scene: for state 2, the location name where it was earned.
enum PendingCongratulation {
    kNoCongratulation = 0,
    kCongratulationAnyScene = 1,
    kCongratulationThisScene = 2
};

int GetPendingCongratulationState(int counter);
void SetPendingCongratulationState(int counter, int state);
int GetPendingCongratulationTier(int counter);
void SetPendingCongratulationTier(int counter, int tier);
std::wstring GetPendingCongratulationScene(int counter);
void SetPendingCongratulationScene(int counter, const std::wstring& scene);

} // namespace Tide
