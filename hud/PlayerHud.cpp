/*
 * Connects the scene framework's hook points to the concrete HUD classes. Construction registers
 * the object with both hook points and installs the journal link, the popup maker and the tutorial
 * callbacks; destruction takes them all back. In between, the virtual calls arriving here either
 * make a HUD object or are passed on to the hint service, the message line, the tutorial or the
 * map tables. The class has no data members, so the objects it makes are known only to whoever
 * receives them.
 */
#include "hud/PlayerHud.h"

#include "hud/AchievementsViewSistem.h"
#include "hud/GameMenuBtn.h"
#include "hud/HidenCompleteWindow.h"
#include "hud/HintPanelBtn.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalBtn.h"
#include "hud/MapBtn.h"
#include "hud/MapLocationTable.h"
#include "hud/MapScene.h"
#include "scenes/HardMode.h"
#include "scenes/HoGameScene.h"
#include "scenes/KeySceneBase.h"
#include "scenes/SceneHintService.h"
#include "scenes/Tutorial.h"

namespace Tide {

PlayerHud::PlayerHud() {
    KeySceneHud::Register(this);
    PlayableSceneHooks::Register(this);
    MapScene::ConnectJournal();
    ScenePopupViewer::SetMaker(&AchievementsViewSistem::Make);
    HintPanelBtn::SetTutorialGate(&Tutorial::LetHintButtonAct);
    HardMode::SetTutorialSkipper(&Tutorial::SkipTutorial);
}

// Undoes each step of the constructor, so neither hook point keeps a pointer to a destroyed
// object. A step added to one needs its counterpart in the other.
PlayerHud::~PlayerHud() {
    KeySceneHud::Unregister(this);
    PlayableSceneHooks::Unregister(this);
    MapScene::DisconnectJournal();
    ScenePopupViewer::SetMaker(nullptr);
    HintPanelBtn::SetTutorialGate(nullptr);
    HardMode::SetTutorialSkipper(nullptr);
}

// ---- Tutorial ----

void PlayerHud::ClearTutorialSteps() {
    Tutorial::ClearActiveSteps();
}

// ---- Locations ----

InventoryPanelBase* PlayerHud::CreateInventoryPanel(KeySceneBase& scene, InventoryPanelListener* listener) {
    auto* panel = new InventoryPanel(&scene);
    panel->AddListener(listener);
    return panel;
}

BaseGameObj* PlayerHud::CreateHintButton(KeySceneBase& scene, HintPanelBtn_listener* listener) {
    return new HintPanelBtn(&scene, L"", true, listener);
}

void PlayerHud::BringHudButtonsToFront(HoGameScene& scene) {
    // A dynamic_cast of null gives null, so a scene without one of these buttons, or with another
    // type in its slot, simply skips it.
    if (auto* button = dynamic_cast<GameMenuBtn*>(scene.GetHud().menuButton)) button->BringToFront();
    if (auto* button = dynamic_cast<JournalBtn*>(scene.GetHud().journalButton)) button->BringToFront();
    if (auto* button = dynamic_cast<MapBtn*>(scene.GetHud().mapButton)) button->BringToFront();
}

HintButtonBase* PlayerHud::CreatePuzzleHintButton(HoGameScene& scene, HintPanelBtn_listener* listener,
                                                  bool hintMode, const std::wstring& keyPrefix) {
    return new HintPanelBtn(&scene, keyPrefix, hintMode, listener);
}

void PlayerHud::ShowPendingHidenCompleteWindow(KeySceneBase& scene) {
    // The Tide:: qualifier is required: unqualified, the name would find this method itself and
    // recurse without end. The same holds for OpenHidenCompleteWindow below.
    Tide::ShowPendingHidenCompleteWindow(scene);
}

void PlayerHud::OpenHidenCompleteWindow(HoGameScene& scene, const std::string& itemId) {
    Tide::OpenHidenCompleteWindow(scene, itemId);
}

bool PlayerHud::FindHint(const std::string& closeUpName, InventoryPanelBase* panel,
                         const std::string& location, bool& otherLocation, FPoint& point) {
    // The service takes point before otherLocation, the reverse of this method's own order. The
    // location is widened character by character, which suits plain ASCII names but does not
    // decode UTF-8.
    return SceneHintService::Get().FindHint(
        closeUpName, panel, std::wstring(location.begin(), location.end()), point, otherLocation);
}

void PlayerHud::HideMessageLine(HoGameScene& /*scene*/) {
    HoMsg::Hide();
}

// ---- Playable scenes ----

void PlayerHud::RebuildHints() {
    SceneHintService::Get().RebuildHints();
}

void PlayerHud::SetHintGraphEdge(const std::wstring& from, const std::wstring& to, bool open) {
    SceneHintService::Get().SetPassage(from, to, open);
}

PlayableSceneHooks::HudObjects PlayerHud::CreateHud(HoGameScene& scene) {
    HudObjects hud;
    hud.messageLine = new HoMsg(&scene);
    hud.menuButton = new GameMenuBtn(&scene);
    hud.journalButton = new JournalBtn(&scene);
    hud.mapButton = new MapBtn(&scene);
    return hud;
}

// A visited location opens on the map. The tables are normally built when a game starts; a scene
// entered before that (a test, the developer's scene switch) builds them here.
void PlayerHud::OnLocationLoaded(const std::string& sceneId) {
    if (MapLocationOrder().empty()) BuildMapLocationTables();
    SetMapStateForScene(sceneId, kMapOpen);
}

void PlayerHud::ShowMessageLine(const std::string& key, float delay) {
    // Widens the key one character at a time, so keys have to be ASCII.
    HoMsg::ShowText(std::wstring(key.begin(), key.end()), delay);
}

} // namespace Tide
