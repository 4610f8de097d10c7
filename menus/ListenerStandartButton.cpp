#include "menus/ListenerStandartButton.h"

#include "framework/BaseGameObj.h"
#include "framework/SoundEffectTable.h"
#include "framework/Text.h"
#include "menus/ButtonWithText.h"

namespace Tide {

namespace {

constexpr float kStandartLightFade = 0.2f;

void LightStandart(ButtonWithText* button, bool on) {
    if (button->GetLight() != nullptr) button->GetLight()->FadeTo(on ? 255 : 0, kStandartLightFade, 0);
}

} // namespace

void ListenerStandartButton::OnMouseDown(BaseGameObj* obj, float, float, int button, int clicks) {
    if (obj == nullptr || button != 0 || clicks != 1 || obj->mDisabled) return;
    auto* captioned = dynamic_cast<ButtonWithText*>(obj);
    if (captioned == nullptr) {
        OnButtonClick(obj);
        return;
    }
    // The pressed look hides the picture until the hover ends. Pointer moves are routed only every
    // second time, so a quick press can come before any move told the button the pointer is on it:
    // the press counts as the hover, or nothing would show the picture again when the window opened
    // by this press takes the input (the new GUI level releases only hovered objects).
    obj->mHovered = true;
    captioned->SetVisible(false);
    LightStandart(captioned, false);
    if (ignoreClicks) return;
    PlaySound("misc/click");
    OnButtonClick(obj);
}

void ListenerStandartButton::OnMouseUp(BaseGameObj* obj, float, float, int, int) {
    auto* captioned = dynamic_cast<ButtonWithText*>(obj);
    if (captioned == nullptr || obj->mDisabled) return;
    captioned->SetVisible(true);
    LightStandart(captioned, true);
}

void ListenerStandartButton::OnMouseEnter(BaseGameObj* obj) {
    auto* captioned = dynamic_cast<ButtonWithText*>(obj);
    if (captioned == nullptr || obj->mDisabled) return;
    captioned->SetVisible(true);
    LightStandart(captioned, true);
    PlaySound("misc/cursor");
}

void ListenerStandartButton::OnMouseLeave(BaseGameObj* obj) {
    auto* captioned = dynamic_cast<ButtonWithText*>(obj);
    if (captioned == nullptr || obj->mDisabled) return;
    captioned->SetVisible(true);
    LightStandart(captioned, false);
}

void ListenerStandartButton::DisableButton(BaseGameObj* obj) {
    if (obj == nullptr) return;
    obj->mDisabled = true;
    if (auto* captioned = dynamic_cast<ButtonWithText*>(obj)) {
        captioned->SetImage(std::string("IMAGE_profileBtn_no"), 0);
        captioned->GetCaption()->SetColor(128, 128, 128, 255);
    }
}

void ListenerStandartButton::EnableButton(BaseGameObj* obj) {
    if (obj == nullptr) return;
    obj->mDisabled = false;
    if (auto* captioned = dynamic_cast<ButtonWithText*>(obj)) {
        captioned->SetImage(std::string("IMAGE_profileBtn"), 0);
        captioned->RestoreCaptionColor();
    }
}

} // namespace Tide
