/*
 * Turns a use of the safe's click area into a call on the mini-game: kPaperItem is accepted and
 * ends in OnPaperApplied, while an empty hand just gets a text.
 */
#include "content/bonus/CE_VascoRoom_SafeMGApplyObj.h"

#include "hud/HoMsg.h"

namespace Tide {

CE_VascoRoom_SafeMG::ApplyObj::ApplyObj(CE_VascoRoom_SafeMG* owner) : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CE_VascoRoom_SafeMG::ApplyObj";
}

bool CE_VascoRoom_SafeMG::ApplyObj::IsPart(const std::wstring& item) const {
    return item == kPaperItem;
}

void CE_VascoRoom_SafeMG::ApplyObj::OnPartApplied(const std::wstring& /*item*/) {
    m_game->OnPaperApplied();
}

void CE_VascoRoom_SafeMG::ApplyObj::OnEmptyHand() {
    HoMsg::ShowWrongItem(kEmptyHandText, 0.0f);
}

} // namespace Tide
