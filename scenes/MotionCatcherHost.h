#pragma once
#include <string>

namespace Tide {

class BaseGameObj;

// What catchers need of the playable scene they live in, beyond the scene base: its glint points,
// its hint particles, the hint graph, the inventory hand, its close-ups, its ambient sound and the
// way back to the main menu. A scene that offers these implements this interface; catchers find it
// on their scene and do without it in a scene that does not. Every operation does nothing here.
class MotionCatcherHost {
public:
    virtual ~MotionCatcherHost() = default;

    // ---- Hints ----

    // A glint point named `name` at a scene point, sparkling only in `context` (empty: the scene).
    virtual void AddGlintPoint(const std::wstring& name, float x, float y, const std::wstring& context) {
        (void)name, (void)x, (void)y, (void)context;
    }
    virtual void RemoveGlintPoint(const std::wstring& name) { (void)name; }
    // A looping hint particle effect made for the scene in a layer and render group, or none.
    virtual BaseGameObj* CreateHintParticle(const std::string& effect, int layer, int renderGroup) {
        (void)effect, (void)layer, (void)renderGroup;
        return nullptr;
    }
    virtual void SetHintParticleRunning(BaseGameObj* particle, bool running) {
        (void)particle, (void)running;
    }
    // Opens or closes the passage between two scenes in the hint graph.
    virtual void OpenHintGraphEdge(const std::wstring& from, const std::wstring& to) { (void)from, (void)to; }
    virtual void CloseHintGraphEdge(const std::wstring& from, const std::wstring& to) {
        (void)from, (void)to;
    }

    // ---- Clicks and the inventory ----

    // A catcher took the click: a hidden-object scene does not count it as a miss.
    virtual void OnCatcherHit() {}
    // Whether no inventory item is held on the cursor.
    virtual bool IsHandEmpty() const { return true; }
    // The inventory panel, which gets the same click after the scene, ignores it.
    virtual void SuppressNextInventoryClick() {}

    // ---- Close-ups and leaving ----

    // Told before a close-up opens, then asked to open it.
    virtual void OnCloseUpOpening(const std::wstring& closeUpId) { (void)closeUpId; }
    virtual void OpenCloseUp(const std::string& frameType, const std::string& closeUpId, int layer,
                             int renderGroup, bool noFrame) {
        (void)frameType, (void)closeUpId, (void)layer, (void)renderGroup, (void)noFrame;
    }
    virtual void StopAmbient() {}
    virtual void GoToMainMenu() {}
};

} // namespace Tide
