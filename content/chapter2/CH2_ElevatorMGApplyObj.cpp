/*
 * Routes clicks on the shut panel to the game scene: the resistor goes to OnResistorApplied, an
 * empty hand brings up the locked text, and another item goes to the scene's SayWrongItem.
 */
#include "content/chapter2/CH2_ElevatorMGApplyObj.h"

#include "hud/HoMsg.h"

namespace Tide {

CH2_ElevatorMG::ApplyObj::ApplyObj(CH2_ElevatorMG* owner) : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CH2_ElevatorMG::ApplyObj";
}

bool CH2_ElevatorMG::ApplyObj::IsPart(const std::wstring& item) const {
    return item == kResistor;
}

void CH2_ElevatorMG::ApplyObj::OnPartApplied(const std::wstring& /*item*/) {
    m_game->OnResistorApplied();
}

void CH2_ElevatorMG::ApplyObj::OnEmptyHand() {
    HoMsg::ShowWrongItem(kLockedText, 0.0f);
}

void CH2_ElevatorMG::ApplyObj::OnOtherItem(const std::wstring& /*item*/) {
    m_game->SayWrongItem();
}

} // namespace Tide
