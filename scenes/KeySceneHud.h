#pragma once
#include "core/FPoint.h"

#include <string>

namespace Tide {

class BaseGameObj;
class HintButtonBase;
class HintPanelBtn_listener;
class HoGameScene;
class InventoryPanelBase;
class InventoryPanelListener;
class KeySceneBase;

// What a location scene needs of the HUD and the hint system, which sit above the scene framework:
// its inventory panel and hint button, the pending hidden-object reward, the message line and the
// hint search. The game registers one implementation while it runs; here every operation makes
// nothing, finds nothing and does nothing, so locations are built and tested on their own (a
// location without a panel has an empty hand).
class KeySceneHud {
public:
    virtual ~KeySceneHud() = default;

    // The registered HUD; a do-nothing one while none is registered.
    static void Register(KeySceneHud* hud);
    static KeySceneHud& Get();
    // Forgets `hud` when it is the registered one.
    static void Unregister(KeySceneHud* hud);

    // ---- Made with the scene ----

    // The scene's inventory panel, a scene object of its HUD level that tells `listener` of its
    // items; null for none.
    virtual InventoryPanelBase* CreateInventoryPanel(KeySceneBase& scene, InventoryPanelListener* listener) {
        (void)scene, (void)listener;
        return nullptr;
    }
    // The scene's charged hint button (hint mode on), asking `listener` where to point; null for none.
    virtual BaseGameObj* CreateHintButton(KeySceneBase& scene, HintPanelBtn_listener* listener) {
        (void)scene, (void)listener;
        return nullptr;
    }
    // The hint button of a puzzle scene (hidden-object scenes, mini-games): hint mode asks `listener`
    // where to point, skip mode skips the game. `keyPrefix` goes before its profile keys (the empty
    // prefix shares the locations' charge). Null for none.
    virtual HintButtonBase* CreatePuzzleHintButton(HoGameScene& scene, HintPanelBtn_listener* listener,
                                                   bool hintMode, const std::wstring& keyPrefix) {
        (void)scene, (void)listener, (void)hintMode, (void)keyPrefix;
        return nullptr;
    }
    // Reopens a hidden-object reward that was not handed over yet, on this scene.
    virtual void ShowPendingHidenCompleteWindow(KeySceneBase& scene) { (void)scene; }
    // A hidden-object scene was completed: stores `itemId` as the pending reward and opens the
    // completion window on the scene.
    virtual void OpenHidenCompleteWindow(HoGameScene& scene, const std::string& itemId) {
        (void)scene, (void)itemId;
    }
    // Brings the map, journal and pause-menu buttons, with their parts, to the front of their layers.
    virtual void BringHudButtonsToFront(HoGameScene& scene) { (void)scene; }

    // ---- While it runs ----

    // Fades the message line out.
    virtual void HideMessageLine(HoGameScene& scene) { (void)scene; }
    // The first available hint of the location or of its open close-up, else the way toward the
    // nearest location that has one (`otherLocation` then set); writes the point to show. False when
    // there is none.
    virtual bool FindHint(const std::string& closeUpName, InventoryPanelBase* panel,
                          const std::string& location, bool& otherLocation, FPoint& point) {
        (void)closeUpName, (void)panel, (void)location, (void)otherLocation, (void)point;
        return false;
    }
};

} // namespace Tide
