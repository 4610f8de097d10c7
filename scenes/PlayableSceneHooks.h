#pragma once
#include "scenes/SceneNodeRecord.h"

#include <string>

namespace Tide {

class BaseGameObj;
class HoGameScene;

// What a playable scene needs of the parts of the game that are not in the scene framework: the
// HUD (message line, map, journal and pause-menu buttons, inventory lights), the hint database,
// the tutorial, the map and the collectibles, whose class lives with the extras. The game registers
// one implementation while it runs; every operation does nothing (or makes nothing) here, so the
// scene framework is built and tested on its own.
class PlayableSceneHooks {
public:
    virtual ~PlayableSceneHooks() = default;

    // The registered hooks; a do-nothing set while none is registered.
    static void Register(PlayableSceneHooks* hooks);
    static PlayableSceneHooks& Get();
    // Forgets `hooks` when they are the registered ones.
    static void Unregister(PlayableSceneHooks* hooks);

    // ---- Construction of a playable scene ----

    // Clears the hint system and rebuilds its database, transitions and first passages.
    virtual void RebuildHints() {}
    // Forgets the active tutorial steps.
    virtual void ClearTutorialSteps() {}
    // The HUD objects every playable scene carries; any may be missing.
    struct HudObjects {
        BaseGameObj* messageLine = nullptr;
        BaseGameObj* mapButton = nullptr;
        BaseGameObj* journalButton = nullptr;
        BaseGameObj* menuButton = nullptr;
    };
    // Makes the scene's HUD objects (message line, inventory lights, map, journal and pause-menu
    // buttons) queued in its HUD level. The scene owns what is returned and moves the buttons out of
    // view while a mini-game is replayed from the extras (save slot 3).
    virtual HudObjects CreateHud(HoGameScene& scene) {
        (void)scene;
        return HudObjects();
    }

    // ---- Loading and leaving ----

    // A location (not a mini-game) has loaded: it opens on the map.
    virtual void OnLocationLoaded(const std::string& sceneId) { (void)sceneId; }

    // ---- Objects ----

    // The object for a node whose class lives above the scene framework (the collectibles "Lily",
    // "LilyX" and "LilyM"), or null.
    virtual BaseGameObj* CreateNodeObject(HoGameScene& scene, const std::wstring& context,
                                          const SceneNodeRecord& node) {
        (void)scene, (void)context, (void)node;
        return nullptr;
    }

    // ---- HUD services ----

    // Shows a message-line text (a string-table key) after `delay` seconds.
    virtual void ShowMessageLine(const std::string& key, float delay) { (void)key, (void)delay; }

    // ---- What the scene's catchers ask of it ----

    // Opens or closes a passage of the hint graph.
    virtual void SetHintGraphEdge(const std::wstring& from, const std::wstring& to, bool open) {
        (void)from, (void)to, (void)open;
    }
    // No inventory item is held on the cursor.
    virtual bool IsHandEmpty() { return true; }
    // The inventory panel ignores the click it gets after the scene.
    virtual void SuppressNextInventoryClick() {}
};

} // namespace Tide
