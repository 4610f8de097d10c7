#pragma once
#include "scenes/KeySceneHud.h"
#include "scenes/PlayableSceneHooks.h"

namespace Tide {

// The player HUD as the scene framework meets it: each location gets its inventory panel, each
// playable scene its message line and pause-menu button, and the message-line requests of the
// scenes reach the line. It registers itself with both hook points for its lifetime; the game makes
// one for the whole run (parts still to come - map, journal - keep the do-nothing
// answers of the hook points until they are added here).
class PlayerHud : public KeySceneHud, public PlayableSceneHooks {
public:
    PlayerHud();
    ~PlayerHud() override;
    PlayerHud(const PlayerHud&) = delete;
    PlayerHud& operator=(const PlayerHud&) = delete;

    // ---- Locations ----

    InventoryPanelBase* CreateInventoryPanel(KeySceneBase& scene, InventoryPanelListener* listener) override;
    // The location's charged hint button, sharing the one charge of every location.
    BaseGameObj* CreateHintButton(KeySceneBase& scene, HintPanelBtn_listener* listener) override;
    void BringHudButtonsToFront(HoGameScene& scene) override;
    void HideMessageLine(HoGameScene& scene) override;
    // The hidden-object reward: opened at completion, reopened in the next location.
    void ShowPendingHidenCompleteWindow(KeySceneBase& scene) override;
    void OpenHidenCompleteWindow(HoGameScene& scene, const std::string& itemId) override;
    HintButtonBase* CreatePuzzleHintButton(HoGameScene& scene, HintPanelBtn_listener* listener, bool hintMode,
                                           const std::wstring& keyPrefix) override;
    // The hint search of the registered hint service (SceneHintService).
    bool FindHint(const std::string& closeUpName, InventoryPanelBase* panel, const std::string& location,
                  bool& otherLocation, FPoint& point) override;

    // ---- Playable scenes ----

    void ClearTutorialSteps() override;
    // The hint service rebuilds its objects and passages; passages of catchers reach it.
    void RebuildHints() override;
    void SetHintGraphEdge(const std::wstring& from, const std::wstring& to, bool open) override;
    HudObjects CreateHud(HoGameScene& scene) override;
    void OnLocationLoaded(const std::string& sceneId) override;
    void ShowMessageLine(const std::string& key, float delay) override;
};

} // namespace Tide
