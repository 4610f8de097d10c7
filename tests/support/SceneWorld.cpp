/*
 * Plays scenes in a started application whose widget manager holds the SceneManager. Enter asks
 * for a scene and runs frames until SwitchPending is false and another scene is current. The
 * manager is made on first use and kept for later calls.
 */
#include "tests/support/SceneWorld.h"

#include "app/AppScreenState.h"
#include "framework/WidgetManager.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneManager.h"
#include "scenes/XmlScene.h"

namespace testsupport {

SceneWorld::SceneWorld(const std::string& tag, int width, int height)
    : m_game(tag, width, height), m_switch(m_game.app()) {
    // ChangeScreen creates the manager's pending scene in this state alone.
    m_switch.screenState = Tide::kScreenGame;
}

SceneWorld::~SceneWorld() {
    if (!m_game.ok()) return;
    // Every screen still up (the manager, the scene, fade overlays) goes with the world.
    if (Tide::WidgetManager* widgets = app().GetWidgetManager()) widgets->RemoveAllWidgets(true, false);
    // Flushes queued deletions while the application still exists; members are destroyed after
    // this body.
    app().DeleteQueuedWidgets();
    m_switch.SetManager(nullptr);
}

Tide::SceneManager& SceneWorld::StartManager() {
    if (m_manager == nullptr) {
        m_manager = new Tide::SceneManager();
        m_manager->Resize(0, 0, 0, 0);
        // This class keeps a plain pointer and never deletes the manager itself; the destructor
        // clears it out through the widget manager.
        app().GetWidgetManager()->AddWidget(m_manager);
        m_switch.SetManager(m_manager);
    }
    return *m_manager;
}

void SceneWorld::Frame() {
    app().AdvanceClock(Tide::TideAppBase::kFixedStepMs);
    app().RunFrame();
}

Tide::QuenScene* SceneWorld::Current() const {
    return m_manager != nullptr ? m_manager->GetCurrentScene() : nullptr;
}

bool SceneWorld::SwitchPending() const {
    if (m_manager == nullptr) return false;
    Tide::QuenScene* current = m_manager->GetCurrentScene();
    // A countdown of 0 is still pending; a negative one means none is running.
    return m_manager->GetCountdown() >= 0 || (current != nullptr && current->IsClosing());
}

Tide::QuenScene* SceneWorld::Enter(const std::string& id, int maxFrames) {
    // Taken before the request, so that the old scene, still current for some frames, is not
    // mistaken for the new one.
    Tide::QuenScene* from = Current();
    StartManager().RequestSceneChange(id, 0.0f);
    return WaitForSwitch(from, maxFrames);
}

Tide::QuenScene* SceneWorld::WaitForSwitch(const Tide::QuenScene* from, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Frame();
        Tide::QuenScene* current = Current();
        if (current != nullptr && current != from && !SwitchPending()) return current;
    }
    return nullptr;
}

std::unique_ptr<ScriptedPlayer> SceneWorld::PlayerFor(Tide::QuenScene& scene) {
    // For a scene that is not an XmlScene, each lookup gives null. The lambda keeps a plain
    // pointer, so the player must not look names up after the scene is gone.
    auto* fileScene = dynamic_cast<Tide::XmlScene*>(&scene);
    return std::make_unique<ScriptedPlayer>(app(), scene, [fileScene](const std::string& name) {
        return fileScene != nullptr ? fileScene->FindObject(name) : nullptr;
    });
}

} // namespace testsupport
