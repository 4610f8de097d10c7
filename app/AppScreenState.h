#pragma once

namespace Tide {

// The top-level screen the game application opens at its next screen change. Screens that close
// set it (with or without the fade-in request) and then ask the application to change the screen.
enum AppScreenState {
    kScreenGame = 0, // the scene manager creates its pending scene
    kScreenMainMenu = 1,
    kScreenContinue = 2, // the current player's game at the scene stored in the profile
    kScreenCredits = 4,
    kScreenAchievements = 5,
    kScreenAquarium = 6,
    kScreenDolphin = 7,
};

} // namespace Tide
