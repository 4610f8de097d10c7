/*
 * Accepts the cod liver oil on the corroded gun and hands control to the scene's UseOil; a click
 * with an empty hand shows the locked line instead.
 */
#include "content/chapter3/CH3_WharfMG_HarpoonApplyObj.h"

#include "hud/HoMsg.h"

namespace Tide {

CH3_WharfMG_Harpoon::ApplyObj::ApplyObj(CH3_WharfMG_Harpoon* owner) : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CH3_WharfMG_Harpoon::ApplyObj";
    SetPosition(kX, kY);
    SetSize(kWidth, kHeight);
}

bool CH3_WharfMG_Harpoon::ApplyObj::IsPart(const std::wstring& item) const {
    return item == kOil;
}

void CH3_WharfMG_Harpoon::ApplyObj::OnPartApplied(const std::wstring& /*item*/) {
    m_game->UseOil();
}

void CH3_WharfMG_Harpoon::ApplyObj::OnEmptyHand() {
    HoMsg::ShowWrongItem(kLockedText, 0.0f);
}

} // namespace Tide
