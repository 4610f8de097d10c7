#pragma once
#include "framework/AnimSprite.h"
#include "framework/LeftClickListener.h"

#include <string>

namespace Tide {

class CloseUpLoaderBase;
class HoGameScene;
class ObjScene;

// An item lying in a scene or close-up: clicked with an empty hand it fades out and flies into the
// inventory, and the scene remembers it ("Inventory_" + the object's name) so that it never shows
// again there. The item id comes from the object's name ("inv_<id>_o"). In a playable scene it
// carries a glint point at its centre, tagged with its context name (empty for the scene's own
// objects, the close-up id in a close-up). It is its own mouse listener and blocks the mouse.
class PickUpObject : public AnimSprite, public LeftClickListener {
public:
    // The timer that checks, once the object is in the scene, whether it was taken before.
    static constexpr int kTimerCheckTaken = 0;
    static constexpr float kFadeOutSeconds = 0.25f;
    static constexpr float kCursorHotspotX = 28.0f;
    static constexpr float kCursorHotspotY = 29.0f;

    PickUpObject(ObjScene* scene, const std::wstring& contextName);
    ~PickUpObject() override;

    // ---- BaseGameObj ----

    void Remove() override;
    void OnTimer(int id) override;
    void OnAddedToRender() override;

    // ---- Mouse ----

    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnLeftButtonDown(BaseGameObj* obj, float x, float y) override;

    // ---- Glint point ----

    // Adds the glint point at the object's centre in a playable scene; clears the removed flag.
    void RegisterGlint();
    // Removes the glint point; sets the removed flag, so the taken-check does not add it again.
    void UnregisterGlint();
    bool IsGlintRemoved() const { return m_glintRemoved; }

    // ---- State ----

    const std::wstring& GetContextName() const { return m_contextName; }
    // The scene-scoped flag that says the item was taken: "Inventory_" + the object's name.
    std::string GetTakenKey() const;
    // The inventory item this object gives ("inv_<id>_o" gives <id>).
    std::wstring GetItemId() const;

private:
    HoGameScene* PlayableScene() const;
    // The open close-up that holds this object, or null for an object of the scene.
    CloseUpLoaderBase* OwningCloseUp() const;
    // Its shadow partner "<a>_<b>_s" among its neighbours, or null.
    BaseGameObj* FindShadow() const;
    void SetSceneCursor(const wchar_t* name);

    std::wstring m_contextName;
    bool m_glintRemoved = false;
};

} // namespace Tide
