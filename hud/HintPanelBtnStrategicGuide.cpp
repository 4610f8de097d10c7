/*
 * Puts the guide button into the HUD level and turns a single left click on it into a call of one
 * registered opener function. The opener is held outside the buttons and shared by them, so it
 * stays registered when a scene and its button go away. While none is registered, a click only
 * logs a message.
 */
#include "hud/HintPanelBtnStrategicGuide.h"

#include "engine/KLog.h"
#include "hud/InventoryItemKeys.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

// The static inside the function is set up on first use, so an opener can be registered before any
// button exists.
HintPanelBtn::StrategicGuide::GuideOpener& GuideOpenerSlot() {
    static HintPanelBtn::StrategicGuide::GuideOpener opener = nullptr;
    return opener;
}

} // namespace

void HintPanelBtn::StrategicGuide::SetGuideOpener(GuideOpener opener) {
    GuideOpenerSlot() = opener;
}

HintPanelBtn::StrategicGuide::GuideOpener HintPanelBtn::StrategicGuide::GetGuideOpener() {
    return GuideOpenerSlot();
}

HintPanelBtn::StrategicGuide::StrategicGuide(QuenScene* scene) : AnimSprite(scene), m_quenScene(scene) {
    mTypeTag = L"HintPanelBtn::StrategicGuide";
    SetImage(std::string(kImage));
    SetPosition(kX, kY);
    SetSize(kWidth, kHeight);
    SetLayer(0);
    scene->AddToRender(this, kHudLevel);
    SetMouseListener(this);
    SetClickable(true);
}

void HintPanelBtn::StrategicGuide::OnMouseEnter(BaseGameObj* /*obj*/) {
    SetHighlight(true);
}

void HintPanelBtn::StrategicGuide::OnMouseLeave(BaseGameObj* /*obj*/) {
    SetHighlight(false);
}

void HintPanelBtn::StrategicGuide::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button,
                                               int clicks) {
    // A press reported with clicks 2 stops here, so it does not call the opener again.
    if (button != 0 || clicks != 1) return;
    // With an item on the cursor the click is the panel's: it sends the item back.
    if (IsItemInHand(m_quenScene)) return;
    if (GuideOpenerSlot() == nullptr) {
        logMessage("Tide::HintPanelBtn::StrategicGuide::OnMouseDown : no strategy guide is registered; none "
                   "opens.");
        return;
    }
    GuideOpenerSlot()(*m_quenScene);
}

} // namespace Tide
