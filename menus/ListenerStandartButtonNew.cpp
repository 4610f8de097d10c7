/*
 * Turns mouse events on a ButtonWithText into light fades, sounds and an OnButtonClick call, and
 * passes presses on other objects straight to OnButtonClick. Disabled objects get no reaction.
 */
#include "menus/ListenerStandartButtonNew.h"

#include "framework/BaseGameObj.h"
#include "framework/SoundEffectTable.h"
#include "menus/ButtonWithText.h"

namespace Tide {

namespace {

constexpr float kStandartNewLightFade = 0.2f;

void LightStandartNew(ButtonWithText* button, bool on) {
    if (button->GetLight() != nullptr) button->GetLight()->FadeTo(on ? 255 : 0, kStandartNewLightFade, 0);
}

} // namespace

void ListenerStandartButtonNew::OnMouseDown(BaseGameObj* obj, float, float, int button, int clicks) {
    // The press count must be exactly 1, so a double click does not call OnButtonClick a second
    // time.
    if (obj == nullptr || button != 0 || clicks != 1 || obj->mDisabled) return;
    auto* captioned = dynamic_cast<ButtonWithText*>(obj);
    if (captioned == nullptr) {
        OnButtonClick(obj);
        return;
    }
    captioned->SetVisible(true);
    // The look changes before ignoreClicks is checked. Since release does nothing, the light comes
    // back only with the next OnMouseEnter.
    LightStandartNew(captioned, false);
    if (ignoreClicks) return;
    PlaySound("misc/click");
    OnButtonClick(obj);
}

void ListenerStandartButtonNew::OnMouseUp(BaseGameObj*, float, float, int, int) {}

void ListenerStandartButtonNew::OnMouseEnter(BaseGameObj* obj) {
    auto* captioned = dynamic_cast<ButtonWithText*>(obj);
    if (captioned == nullptr || obj->mDisabled) return;
    LightStandartNew(captioned, true);
    PlaySound("misc/cursor");
}

void ListenerStandartButtonNew::OnMouseLeave(BaseGameObj* obj) {
    auto* captioned = dynamic_cast<ButtonWithText*>(obj);
    if (captioned == nullptr || obj->mDisabled) return;
    LightStandartNew(captioned, false);
}

} // namespace Tide
