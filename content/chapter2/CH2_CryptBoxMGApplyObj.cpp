/*
 * Accepts the cylinder alone as the fitting item and passes its use to the game, which opens the
 * box; an empty hand gets the locked text instead.
 */
#include "content/chapter2/CH2_CryptBoxMGApplyObj.h"

#include "hud/HoMsg.h"

namespace Tide {

CH2_CryptBoxMG::ApplyObj::ApplyObj(CH2_CryptBoxMG* owner) : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CH2_CryptBoxMG::ApplyObj";
}

bool CH2_CryptBoxMG::ApplyObj::IsPart(const std::wstring& item) const {
    return item == kCylinder;
}

void CH2_CryptBoxMG::ApplyObj::OnPartApplied(const std::wstring& /*item*/) {
    m_game->OnCylinderApplied();
}

void CH2_CryptBoxMG::ApplyObj::OnEmptyHand() {
    HoMsg::ShowWrongItem(kLockedText, 0.0f);
}

} // namespace Tide
