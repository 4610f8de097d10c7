/*
 * Turns mouse events on a window's buttons into picture changes, sounds and a call to
 * OnButtonClick, which a derived class overrides. The picture follows the pointer through enter,
 * press, release and leave. These handlers skip a disabled object, so its greyed picture stays
 * until EnableButton.
 */
#include "menus/ListenerBaseButton.h"

#include "framework/BaseGameObj.h"
#include "framework/SoundEffectTable.h"
#include "framework/Text.h"
#include "menus/ButtonWithText.h"

namespace Tide {

namespace {

enum Cel { kBaseCelNormal = 0, kBaseCelHover = 1, kBaseCelPressed = 2, kBaseCelDisabled = 3 };

void SetCelOf(BaseGameObj* obj, int cel) {
    // An object that is not a Sprite has no cel to change and is passed over, yet its clicks still
    // count.
    if (auto* sprite = dynamic_cast<Sprite*>(obj)) sprite->SetCel(cel);
}

} // namespace

void ListenerBaseButton::OnMouseDown(BaseGameObj* obj, float, float, int button, int clicks) {
    // The second press of a double click arrives with clicks at 2 and is dropped, so a fast double
    // click acts once.
    if (obj == nullptr || button != 0 || clicks != 1 || obj->mDisabled) return;
    SetCelOf(obj, kBaseCelPressed);
    if (ignoreClicks) return;
    if (dynamic_cast<ButtonWithText*>(obj) != nullptr) PlaySound("misc/click");
    OnButtonClick(obj);
}

void ListenerBaseButton::OnMouseUp(BaseGameObj* obj, float, float, int, int) {
    if (obj == nullptr || obj->mDisabled) return;
    // Back to hover and not to normal, as the pointer is taken to be still over the button.
    SetCelOf(obj, kBaseCelHover);
}

void ListenerBaseButton::OnMouseEnter(BaseGameObj* obj) {
    if (obj == nullptr || obj->mDisabled) return;
    SetCelOf(obj, kBaseCelHover);
    if (dynamic_cast<ButtonWithText*>(obj) != nullptr) PlaySound("misc/cursor");
}

void ListenerBaseButton::OnMouseLeave(BaseGameObj* obj) {
    if (obj == nullptr || obj->mDisabled) return;
    SetCelOf(obj, kBaseCelNormal);
}

void ListenerBaseButton::DisableButton(BaseGameObj* obj) {
    if (obj == nullptr) return;
    obj->mDisabled = true;
    SetCelOf(obj, kBaseCelDisabled);
    if (auto* button = dynamic_cast<ButtonWithText*>(obj))
        button->SetImage(std::string("IMAGE_profileBtn_no"), 0);
}

void ListenerBaseButton::EnableButton(BaseGameObj* obj) {
    if (obj == nullptr) return;
    obj->mDisabled = false;
    SetCelOf(obj, kBaseCelNormal);
    if (auto* button = dynamic_cast<ButtonWithText*>(obj)) {
        button->SetImage(std::string("IMAGE_profileBtn"), 0);
        // Undoes any greying of the caption along with the picture.
        button->RestoreCaptionColor();
    }
}

} // namespace Tide
