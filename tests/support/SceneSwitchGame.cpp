/*
 * Carries out a screen change in order: a playable scene releases its resources, the manager hears
 * of the closing and may open the next scene, then the old screen goes.
 */
#include "tests/support/SceneSwitchGame.h"

#include "app/AppScreenState.h"
#include "app/TideAppBase.h"
#include "framework/WidgetManager.h"
#include "scenes/HoGameScene.h"
#include "scenes/SceneManager.h"

namespace testsupport {

void SceneSwitchGame::ChangeScreen(Tide::Widget* closing) {
    RecordingGameApp::ChangeScreen(closing);
    ++switches;
    lastClosing = closing;
    if (auto* playable = dynamic_cast<Tide::HoGameScene*>(closing)) playable->ReleaseSceneVaos();
    if (m_manager != nullptr) {
        m_manager->OnScreenClosing(closing);
        if (screenState == Tide::kScreenGame) m_manager->CreatePendingScene();
    }
    // A null screen still counts as a switch above.
    if (closing != nullptr) {
        if (Tide::WidgetManager* widgets = m_app.GetWidgetManager()) widgets->RemoveWidget(closing);
        m_app.SafeDeleteWidget(closing);
    }
}

} // namespace testsupport
