/*
 * Turns clicks on the closed doors into scene calls: a tablet in hand goes to PlaceTablet, and
 * OpenDoors follows once all three are marked as used.
 */
#include "content/chapter3/CH3_AquapolisCenterMGTabletsApplyObj.h"

#include "hud/HoMsg.h"

namespace Tide {

CH3_AquapolisCenterMGTablets::ApplyObj::ApplyObj(CH3_AquapolisCenterMGTablets* owner)
    : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CH3_AquapolisCenterMGTablets::ApplyObj";
}

void CH3_AquapolisCenterMGTablets::ApplyObj::OnMouseDown(BaseGameObj* obj, float x, float y, int button,
                                                         int clicks) {
    if (button != 0 || clicks != 1 || IsRemoved()) return;
    Tide::ApplyObj::OnMouseDown(obj, x, y, button, clicks);
    // Checked after the base class has handled the click, so a tablet set by this click counts.
    // OpenDoors removes this object, so keep the call last.
    if (IsTabletUsed(1) && IsTabletUsed(2) && IsTabletUsed(3)) m_game->OpenDoors();
}

bool CH3_AquapolisCenterMGTablets::ApplyObj::IsPart(const std::wstring& item) const {
    return item == kTablet1 || item == kTablet2 || item == kTablet3;
}

void CH3_AquapolisCenterMGTablets::ApplyObj::OnPartApplied(const std::wstring& item) {
    m_game->PlaceTablet(item);
}

void CH3_AquapolisCenterMGTablets::ApplyObj::OnEmptyHand() {
    HoMsg::ShowText(kOtherItemText, 0.0f);
}

void CH3_AquapolisCenterMGTablets::ApplyObj::OnOtherItem(const std::wstring& /*item*/) {}

} // namespace Tide
