#pragma once
#include "app/StandInScreen.h"

namespace Tide {

// The loading screen shown after the intro movie. When it is done it opens the main menu with a
// fade-in through the application's screen change.
// This is the least form until the menus are built: it is done at its first tick.
class LoadingScene : public StandInScreen {
public:
    explicit LoadingScene(QuenApp* app);
    ~LoadingScene() override;

    void Update() override;

    bool IsDone() const { return mDone; }

private:
    bool mDone = false;
};

} // namespace Tide
