#pragma once
#include "framework/AnimSprite.h"
#include "menus/SettingsListener.h"

#include <memory>

namespace Tide {

class BaseGameObj;
class QuenScene;

// The in-game menu the HUD's menu button opens over a playable scene: continue, options (the
// settings window), help (the help page) and back to the main menu after a question. While it is
// open the scene's own input and its hint button's recharge stop; continue gives them back, leaving
// for the main menu does not. The menu removes itself; the opener keeps no pointer.
class GamePauseMenu : public AnimSprite, public SettingsListener {
public:
    static constexpr int kGuiLevel = 1;

    explicit GamePauseMenu(QuenScene* scene);
    ~GamePauseMenu() override;

    // The opener the HUD's menu button calls.
    static void Open(QuenScene& scene);

    void OnSettingsClosed() override;

    // A press on one of the four buttons.
    void OnButton(BaseGameObj* button);
    // The answer to the main-menu question.
    void OnMainMenuAnswer(bool yes);

    AnimSprite* GetContinueButton() const { return m_continueButton; }
    AnimSprite* GetOptionsButton() const { return m_optionsButton; }
    AnimSprite* GetHelpButton() const { return m_helpButton; }
    AnimSprite* GetMainMenuButton() const { return m_mainMenuButton; }
    AnimSprite* GetCover() const { return m_cover; }
    int GetPreviousGuiLevel() const { return m_previousGuiLevel; }
    bool IsClosing() const { return m_closing; }

private:
    class ButtonListener;
    class QuestionListener;

    void Close();

    QuenScene* m_quenScene = nullptr;
    int m_previousGuiLevel = 0;
    AnimSprite* m_cover = nullptr;
    AnimSprite* m_continueButton = nullptr;
    AnimSprite* m_optionsButton = nullptr;
    AnimSprite* m_helpButton = nullptr;
    AnimSprite* m_mainMenuButton = nullptr;
    bool m_closing = false;
    std::unique_ptr<ButtonListener> m_buttonListener;
    std::unique_ptr<QuestionListener> m_questionListener;
};

} // namespace Tide
