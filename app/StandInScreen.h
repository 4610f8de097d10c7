#pragma once
#include "core/Color.h"
#include "framework/Widget.h"

#include <string>

namespace Tide {

class QuenApp;

// The stand-in that a screen of a subsystem not yet built derives from: a full-window panel in the
// screen's own colour that tells which screen it is, so that the flow between screens runs and can
// be watched. A stand-in that leads back to the main menu does so on a click or Escape, as the
// real screen's back button would.
class StandInScreen : public Widget {
public:
    StandInScreen(QuenApp* app, const std::wstring& name, const Color& color, bool backToMenu);
    ~StandInScreen() override;

    const std::wstring& GetScreenName() const { return mScreenName; }
    QuenApp* GetApp() const { return mApp; }

    void Draw(Graphics& g) override;
    void OnMouseDown(int x, int y, int button, int clicks) override;
    void KeyDown(int key) override;

protected:
    // Sets the main menu as the next screen with the fade-in and asks the game to close this one;
    // once only, and nothing while no game is registered.
    void BackToMainMenu();

    QuenApp* mApp;
    std::wstring mScreenName;
    Color mPanelColor;
    bool mBackToMenu;
    bool mLeaving = false;
};

} // namespace Tide
