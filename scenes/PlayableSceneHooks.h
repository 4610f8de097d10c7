#pragma once
#include "scenes/SceneNodeRecord.h"

#include <string>

namespace Tide {

class AnimSprite;
class BaseGameObj;
class HoGameScene;

// What a playable scene needs of the parts of the game that are not in the scene framework: the
// HUD (message line, map, journal and pause-menu buttons, inventory lights), the hint database,
// the tutorial, the map, the vertex-animation groups, the scene objects whose classes
// live elsewhere (collectibles, movies, vertex animations, particle effects, light maps, image
// players, foreground branches) and their named operations. The game registers one implementation
// while it runs; every operation does nothing (or makes nothing) here, so the scene framework is
// built and tested on its own.
class PlayableSceneHooks {
public:
    // Named operations on objects whose classes are provided through here.
    enum NamedOperation {
        kPlayMovie,
        kPlayVao,
        kShowVaoFirstFrame,
        kShowVaoLastFrame,
        kStartParticleEffect,
        kPlayImagePlayer,
        kShowImagePlayerLastFrame,
    };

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

    // Adds or releases a vertex-animation group read from `folder`.
    virtual void AddVaoGroup(const std::wstring& group, const std::wstring& folder) {
        (void)group, (void)folder;
    }
    virtual void ReleaseVaoGroup(const std::wstring& group) { (void)group; }
    // A location (not a mini-game) has loaded: it opens on the map.
    virtual void OnLocationLoaded(const std::string& sceneId) { (void)sceneId; }
    // The ambient dust of InitScene: the effect "dust_micro_in" in world layer 7, looping, advanced
    // by 10 s so that it is already spread when the scene is first drawn; null when there is none.
    virtual BaseGameObj* CreateDustEffect(HoGameScene& scene) {
        (void)scene;
        return nullptr;
    }

    // ---- Objects and their operations ----

    // The object for a node whose class lives outside the scene framework's own factory, or null.
    virtual BaseGameObj* CreateNodeObject(HoGameScene& scene, const std::wstring& context,
                                          const SceneNodeRecord& node) {
        (void)scene, (void)context, (void)node;
        return nullptr;
    }
    // Performs a named operation on an object made through CreateNodeObject; false when the object
    // is not of the operation's class.
    virtual bool RunNamedOperation(NamedOperation operation, BaseGameObj* obj, float value) {
        (void)operation, (void)obj, (void)value;
        return false;
    }
    // Whether the object is a cross-fade light map; LinkCrossFade gives it its two images and starts it.
    virtual bool IsCrossFade(BaseGameObj* obj) {
        (void)obj;
        return false;
    }
    virtual void LinkCrossFade(BaseGameObj* crossFade, AnimSprite* first, AnimSprite* second) {
        (void)crossFade, (void)first, (void)second;
    }

    // ---- HUD services ----

    // Shows a message-line text (a string-table key) after `delay` seconds.
    virtual void ShowMessageLine(const std::string& key, float delay) { (void)key, (void)delay; }

    // ---- What the scene's catchers ask of it ----

    // A looping hint particle effect of the scene, or null.
    virtual BaseGameObj* CreateHintParticle(HoGameScene& scene, const std::string& effect, int layer,
                                            int renderGroup) {
        (void)scene, (void)effect, (void)layer, (void)renderGroup;
        return nullptr;
    }
    virtual void SetHintParticleRunning(BaseGameObj* particle, bool running) {
        (void)particle, (void)running;
    }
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
