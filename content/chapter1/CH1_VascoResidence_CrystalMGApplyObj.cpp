/*
 * Passes the placing of the crystal on to the game scene, whose OnCrystalPlaced starts play and
 * removes this click area.
 */
#include "content/chapter1/CH1_VascoResidence_CrystalMGApplyObj.h"

namespace Tide {

CH1_VascoResidence_CrystalMG::ApplyObj::ApplyObj(CH1_VascoResidence_CrystalMG* owner)
    : ::Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CH1_VascoResidence_CrystalMG::ApplyObj";
}

void CH1_VascoResidence_CrystalMG::ApplyObj::OnPartApplied(const std::wstring& /*item*/) {
    m_game->OnCrystalPlaced();
}

} // namespace Tide
