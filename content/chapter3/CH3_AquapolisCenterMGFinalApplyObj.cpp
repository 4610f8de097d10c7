/*
 * Sorts what the player does at the locked board: only the sceptre counts as a fitting part and
 * leads to the scene's UseScepter, an empty hand brings up the hint text, and another item gets
 * the scene's wrong-item reply.
 */
#include "content/chapter3/CH3_AquapolisCenterMGFinalApplyObj.h"

#include "hud/HoMsg.h"

namespace Tide {

CH3_AquapolisCenterMGFinal::ApplyObj::ApplyObj(CH3_AquapolisCenterMGFinal* owner)
    : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CH3_AquapolisCenterMGFinal::ApplyObj";
}

bool CH3_AquapolisCenterMGFinal::ApplyObj::IsPart(const std::wstring& item) const {
    return item == kScepter;
}

void CH3_AquapolisCenterMGFinal::ApplyObj::OnPartApplied(const std::wstring& /*item*/) {
    m_game->UseScepter();
}

void CH3_AquapolisCenterMGFinal::ApplyObj::OnEmptyHand() {
    HoMsg::ShowText(kUseScepterText, 0.0f);
}

void CH3_AquapolisCenterMGFinal::ApplyObj::OnOtherItem(const std::wstring& /*item*/) {
    m_game->SayWrongItem();
}

} // namespace Tide
