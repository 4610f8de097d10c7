#pragma once

namespace Tide {

class Widget;

// What the loading screen asks of the application when it leads straight into the game instead of
// the main menu: drop the splash widget, then enter the current scene in place of the loading
// screen. The third operation is not used by the game.
class LoadingFakeWidgetListener {
public:
    virtual ~LoadingFakeWidgetListener() = default;
    virtual void RemoveSplashWidget() = 0;
    virtual void EnterCurrentScene(Widget* loadingScreen) = 0;
    virtual void LoadingFakeWidgetUnused(int, int) {}
};

} // namespace Tide
