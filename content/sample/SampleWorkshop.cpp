/*
 * Runs a locked box whose lasting state is one profile bool: the scene's start and the unlocking
 * both draw the box from it through ShowBox. A click on the lock compares the item in hand with
 * the key and, on a match, uses it up, stores the bool, fades the pictures over and activates the
 * map button.
 */
#include "content/sample/SampleWorkshop.h"

#include "core/NamedValueStore.h"
#include "hud/HoMsg.h"
#include "hud/MapBtn.h"
#include "scenes/InventoryPanelBase.h"

namespace Tide {

SampleWorkshop::SampleWorkshop(TideAppBase* app) : KeySceneBase(app, kBackSceneId, true) {}

QuenScene* SampleWorkshop::Create(TideAppBase* app) {
    return new SampleWorkshop(app);
}

bool SampleWorkshop::IsBoxOpened() {
    return GetProfileBool(kOpenedKey, false);
}

void SampleWorkshop::InitScene() {
    KeySceneBase::InitScene();
    ShowBox(0.0f);
}

// Takes the look from the profile alone, so a caller that changes the state must store it first.
void SampleWorkshop::ShowBox(float fadeTime) {
    if (IsBoxOpened()) {
        HideObject(kLockedBox, fadeTime, 0.0f);
        ShowObject(kOpenBox, fadeTime, 0.0f);
    } else {
        ShowObject(kLockedBox, fadeTime, 0.0f);
        HideObject(kOpenBox, fadeTime, 0.0f);
    }
}

void SampleWorkshop::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    if (name != kLockCatcher) return;
    InventoryPanelBase* panel = GetInventoryPanel();
    // Without a panel the hand counts as empty, so past the early return below the panel is known
    // to exist.
    const std::wstring held = panel != nullptr ? panel->GetHandItem() : std::wstring(L"NOTHING");
    if (held == L"NOTHING") {
        HoMsg::ShowText(IsBoxOpened() ? kAlreadyOpenText : kLockedText, 0.0f);
        return;
    }
    // The key's id is narrow and the hand item wide; copying character by character is enough for
    // a plain ASCII id.
    const std::string key = kKeyItem;
    // Once the box is open even the key counts as a wrong item, so the opening can't run twice.
    if (IsBoxOpened() || held != std::wstring(key.begin(), key.end())) {
        // The click is not taken: the panel sends the item back.
        HoMsg::ShowWrongItem(kWrongItemText, 0.0f);
        return;
    }
    // The state first, then the look.
    panel->ConsumeHandItem();
    SetProfileBool(kOpenedKey, true);
    ShowBox(kOpenFadeSeconds);
    HoMsg::ShowText(kOpenedText, 0.0f);
    // The box held the map: the compass unlocks and opens it from now on, in every scene.
    if (auto* compass = dynamic_cast<MapBtn*>(GetHud().mapButton)) compass->Activate();
}

void SampleWorkshop::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    if (name == kJarCatcher && IsHandEmpty()) HoMsg::ShowText(kJarText, 0.0f);
}

} // namespace Tide
