/*
 * Ties the carried object to a key scene: it hides the inventory panel on picking up and shows it
 * again on a hit or on arriving home, and it locks the object while the player's hand holds
 * something. Whether a scene is a mini-game and how misses are forgiven come from two program-wide
 * function pointers, both null until set.
 */
#include "scenes/DreamInteractiveObjExt.h"

#include "scenes/InventoryPanelBase.h"
#include "scenes/KeySceneBase.h"

namespace Tide {

namespace {

DreamInteractiveObjExt::SceneQuery& MiniGameQuery() {
    static DreamInteractiveObjExt::SceneQuery query = nullptr;
    return query;
}

DreamInteractiveObjExt::SceneAction& MissForgiver() {
    static DreamInteractiveObjExt::SceneAction forgive = nullptr;
    return forgive;
}

} // namespace

DreamInteractiveObjExt::DreamInteractiveObjExt(ObjScene* scene, AnimSprite* source, BaseGameObj* target,
                                               DreamInteractiveObjListener* listener)
    : DreamInteractiveObj(scene, source, target, listener) {
    mTypeTag = L"DreamInteractiveObjExt";
}

void DreamInteractiveObjExt::SetMiniGameQuery(SceneQuery query) {
    MiniGameQuery() = query;
}

void DreamInteractiveObjExt::SetMissForgiver(SceneAction forgive) {
    MissForgiver() = forgive;
}

bool DreamInteractiveObjExt::IsLocked() {
    auto* keyScene = dynamic_cast<KeySceneBase*>(mScene);
    // In a scene that is no key scene the object is not locked by this class.
    return keyScene != nullptr && !keyScene->IsHandEmpty();
}

bool DreamInteractiveObjExt::HidesPanel() const {
    if (dynamic_cast<KeySceneBase*>(mScene) == nullptr) return false;
    SceneQuery isMiniGame = MiniGameQuery();
    // Without a query set, each key scene counts as an ordinary one and its panel is hidden.
    return isMiniGame == nullptr || !isMiniGame(mScene);
}

void DreamInteractiveObjExt::ShowPanel(bool show) {
    if (!HidesPanel()) return;
    // HidesPanel has already proved that the scene is a key scene, so this cast cannot give null.
    InventoryPanelBase* panel = dynamic_cast<KeySceneBase*>(mScene)->GetInventoryPanel();
    if (panel == nullptr) return;
    if (show)
        panel->Show();
    else
        panel->Hide();
}

void DreamInteractiveObjExt::OnPicked() {
    ShowPanel(false);
}

void DreamInteractiveObjExt::OnDropped() {
    ShowPanel(true);
}

void DreamInteractiveObjExt::OnReturned() {
    // A missed drop does not call OnDropped, so the panel comes back here, after the flight home.
    ShowPanel(true);
}

void DreamInteractiveObjExt::OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) {
    DreamInteractiveObj::OnMouseDown(obj, x, y, button, clicks);
    SceneAction forgive = MissForgiver();
    // Tested after the base class has handled the click, so it covers the click that picked the
    // object up and a drop that hit, which leaves the state held; a miss has already moved on to
    // returning.
    if (m_state == kHeld && forgive != nullptr) forgive(mScene);
}

} // namespace Tide
