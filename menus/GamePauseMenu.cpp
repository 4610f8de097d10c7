/*
 * Builds the pause menu over a running scene, handles its four buttons and hands control back to
 * the scene. The constructor stops the scene's input and raises the GUI level, remembering the old
 * one for Close. Presses arrive through ButtonListener and end in OnButton, while the answer to
 * the leave question arrives through QuestionListener. Options and the question fade the menu out
 * without removing it, so that their callbacks can fade it in again. Once m_closing is set,
 * OnButton does nothing more.
 */
#include "menus/GamePauseMenu.h"

#include "core/CommandLine.h"
#include "framework/Text.h"
#include "hud/GameMenuBtn.h"
#include "hud/SetSceneInputEnabled.h"
#include "menus/ButtonWithText.h"
#include "menus/DialogHelpers.h"
#include "menus/GoToMainMenu.h"
#include "menus/HelpDlg.h"
#include "menus/ListenerStandartButton.h"
#include "menus/SettingsScene.h"
#include "menus/YesNoDlg.h"
#include "menus/YesNoDlgListener.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

constexpr float kPauseFade = 0.25f;
// The scene's level comes back just after the menu has gone.
constexpr float kLevelBackDelay = 0.26f;
// One above the menu's own level 1, so the windows opened from the menu take the mouse instead of
// it.
constexpr int kOverMenuLevel = 2;
constexpr int kMainMenuQuestionId = 1;

} // namespace

// ---- Listener parts ----

class GamePauseMenu::ButtonListener : public ListenerStandartButton {
public:
    explicit ButtonListener(GamePauseMenu& menu) : m_menu(menu) {}
    void OnButtonClick(BaseGameObj* obj) override { m_menu.OnButton(obj); }

private:
    // The menu owns this listener, so the reference stays valid as long as the listener exists.
    GamePauseMenu& m_menu;
};

class GamePauseMenu::QuestionListener : public YesNoDlgListener {
public:
    explicit QuestionListener(GamePauseMenu& menu) : m_menu(menu) {}
    void OnYesNo(int /*id*/, bool yes) override { m_menu.OnMainMenuAnswer(yes); }

private:
    GamePauseMenu& m_menu;
};

// ---- Opening ----

GamePauseMenu::GamePauseMenu(QuenScene* scene)
    : AnimSprite(scene), m_quenScene(scene), m_buttonListener(std::make_unique<ButtonListener>(*this)),
      m_questionListener(std::make_unique<QuestionListener>(*this)) {
    mTypeTag = L"GamePauseMenu";
    // The menu's texts stand still: they draw at whole pixels.
    const bool snap = Text::GetPixelSnapDefault();
    // This default is shared by all texts, so the old value is saved first and put back at the end
    // of the constructor. Texts created in between pick up the snapping.
    Text::SetPixelSnapDefault(true);

    SetSceneInputEnabled(scene, false);
    // Read before the level is changed; Close could not restore the scene's level otherwise.
    m_previousGuiLevel = scene->GetGuiLevel();
    scene->SetGuiLevel(kGuiLevel);

    m_cover = new AnimSprite(scene);
    scene->AddToRender(m_cover, kGuiLevel);
    m_cover->SetImage(std::string("IMAGE_FG_BLACK"), 0);
    m_cover->SetPosition(640.0f, 384.0f);
    m_cover->SetSize(1280.0f, 768.0f);
    m_cover->SetAlpha(0);
    // 128 of 255 dims the scene to about half instead of blacking it out.
    m_cover->FadeTo(128, kPauseFade, 0);

    SetImage(std::string("IMAGE_options_menuback"), 0);
    SetPosition(569.0f, 356.0f);
    SetSize(470.0f, 536.0f);
    SetAlpha(0);
    scene->AddToRender(this, kGuiLevel);

    AddDialogText(scene, kGuiLevel, this, 635.0f, 246.0f, L"TT_MENU");

    ObjMouseListener* listener = m_buttonListener.get();
    m_continueButton =
        AddDialogButton(this, 634.0f, 320.0f, listener, L"TT_CONTINUE", 0, kButtonMenu, kGuiLevel);
    m_optionsButton =
        AddDialogButton(this, 634.0f, 382.0f, listener, L"TT_OPTIONS", 0, kButtonMenu, kGuiLevel);
    m_helpButton = AddDialogButton(this, 634.0f, 446.0f, listener, L"TT_HELP", 0, kButtonMenu, kGuiLevel);
    m_mainMenuButton =
        AddDialogButton(this, 634.0f, 513.0f, listener, L"TT_P_MAIN_MENU", 0, kButtonMenu, kGuiLevel);

    // The options button stays in its place but is disabled, so its listener drops presses on it.
    // The overlay picture is laid over the same point, 634, 382.
    if (!IsOptionsMenuButtonEnabled()) {
        m_buttonListener->DisableButton(m_optionsButton);
        auto* overlay = new AnimSprite(scene);
        scene->AddToRender(overlay, kGuiLevel);
        overlay->SetImage(std::string("IMAGE_MenuGame_no-options_f"), 0);
        overlay->SetPosition(634.0f, 382.0f);
        overlay->SetSize(174.0f, 36.0f);
        const FPoint at = WorldToLocal(634.0f, 382.0f);
        overlay->AttachTo(this, true, true, true, true, at.x, at.y);
    }

    FadeTo(255, kPauseFade, 0);
    Text::SetPixelSnapDefault(snap);
}

// Defined here, where both listener classes are complete; the unique_ptr members could not delete
// them from the header, which only declares them.
GamePauseMenu::~GamePauseMenu() = default;

void GamePauseMenu::Open(QuenScene& scene) {
    new GamePauseMenu(&scene);
}

// ---- Buttons ----

void GamePauseMenu::OnButton(BaseGameObj* button) {
    if (button == nullptr || m_closing) return;
    if (button == m_continueButton) {
        Close();
    } else if (button == m_optionsButton) {
        FadeTo(0, kPauseFade, 0);
        // The menu passes itself as the settings listener; OnSettingsClosed then fades it back in.
        new SettingsScene(m_quenScene, kOverMenuLevel, false, this);
    } else if (button == m_helpButton) {
        // Help opens one level above the current one, so 2 while the menu holds level 1. The menu
        // is not faded here, so no callback is needed.
        new HelpDlg(m_quenScene, m_quenScene->GetGuiLevel() + 1, L"TT_HELP", L"", L"TT_OK");
    } else if (button == m_mainMenuButton) {
        FadeTo(0, kPauseFade, 0);
        new YesNoDlg(m_quenScene, kOverMenuLevel, kMainMenuQuestionId, m_questionListener.get(),
                     L"DLG_GAME_CAPTION", L"DLG_GO_TO_MAIN_MENU", L"TT_YES", L"TT_NO");
    }
}

void GamePauseMenu::OnSettingsClosed() {
    FadeTo(255, kPauseFade, 0);
}

void GamePauseMenu::OnMainMenuAnswer(bool yes) {
    if (yes) {
        // The scene leaves; its input stays off.
        m_closing = true;
        // Stops the click sound and the call to OnButton for presses made while the scene is
        // leaving.
        m_buttonListener->ignoreClicks = true;
        GoToMainMenu(m_quenScene);
    } else {
        FadeTo(255, kPauseFade, 0);
    }
}

// ---- Closing ----

void GamePauseMenu::Close() {
    m_closing = true;
    m_buttonListener->ignoreClicks = true;
    FadeTo(0, kPauseFade, 0);
    RemoveAfter(kPauseFade);
    m_cover->FadeTo(0, kPauseFade, 0);
    m_cover->RemoveAfter(kPauseFade);
    // The scene runs this delay, not the menu, which is removed at 0.25 s, 0.01 s before the level
    // returns.
    m_quenScene->SetGuiLevelDelayed(m_previousGuiLevel, kLevelBackDelay);
    SetSceneInputEnabled(m_quenScene, true);
}

} // namespace Tide
