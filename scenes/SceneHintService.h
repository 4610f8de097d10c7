#pragma once
#include "core/FPoint.h"

#include <string>

namespace Tide {

class InventoryPanelBase;

// What playable scenes ask of the hint service, which sits above the scene framework and the HUD:
// the rebuild at every construction of a game scene, the hint search of the hint button and the
// passages that teleport catchers open and close. The game registers its service while it runs;
// with none registered (the scene framework built and tested on its own) the answers are: nothing
// rebuilt, no hint, no passage changed.
class SceneHintService {
public:
    virtual ~SceneHintService() = default;

    // The registered service; a do-nothing one while none is registered.
    static void Register(SceneHintService* service);
    static SceneHintService& Get();
    // Forgets `service` when it is the registered one.
    static void Unregister(SceneHintService* service);
    // Whether a service other than the do-nothing one is registered.
    static bool IsRegistered();

    // Throws the hint objects away and builds them again, with the passages' arrow points and the
    // passages open at the start of a game.
    virtual void RebuildHints() {}
    // The first available hint of the scene `sceneId` (or of its open close-up `closeUpName`, empty
    // when none is open), judged with the items of `panel` (null: none held); else the way toward
    // the scene of the lowest available hint that open passages reach (`otherLocation` set). Writes
    // the point to show; false, with `point` untouched, when there is none.
    virtual bool FindHint(const std::string& closeUpName, InventoryPanelBase* panel,
                          const std::wstring& sceneId, FPoint& point, bool& otherLocation) {
        (void)closeUpName, (void)panel, (void)sceneId, (void)point, (void)otherLocation;
        return false;
    }
    // Opens or closes the passage from -> to.
    virtual void SetPassage(const std::wstring& from, const std::wstring& to, bool open) {
        (void)from, (void)to, (void)open;
    }
};

} // namespace Tide
