#include "framework/BaseButtonListener.h"

#include "framework/Sprite.h"

namespace Tide {

namespace {
constexpr int kCelReleased = 1;
constexpr int kCelPressed = 2;
} // namespace

void BaseButtonListener::OnLeftButtonDown(BaseGameObj* obj, float, float) {
    if (obj == nullptr || obj->mDisabled) return;
    if (auto* sprite = dynamic_cast<Sprite*>(obj)) sprite->SetCel(kCelPressed);
    // The click happens on the press, not on the release.
    if (!mClickSuppressed) OnButtonClick(obj);
}

void BaseButtonListener::OnLeftButtonUp(BaseGameObj* obj, float, float) {
    if (obj == nullptr || obj->mDisabled) return;
    if (auto* sprite = dynamic_cast<Sprite*>(obj)) sprite->SetCel(kCelReleased);
}

} // namespace Tide
