/*
 * Decides which item the closed gate takes next from one saved flag: the glass ball until it has
 * been used, the sea grass afterwards.
 */
#include "content/chapter3/CH3_AquapolisEntranceMGApplyObj.h"

#include "hud/HoMsg.h"

namespace Tide {

CH3_AquapolisEntranceMG::ApplyObj::ApplyObj(CH3_AquapolisEntranceMG* owner)
    : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CH3_AquapolisEntranceMG::ApplyObj";
}

bool CH3_AquapolisEntranceMG::ApplyObj::IsPart(const std::wstring& item) const {
    return IsGlassBallUsed() ? item == kSeaGrass : item == kGlassBall;
}

// Whatever is not the ball counts as grass here, so IsPart must have checked the item first.
void CH3_AquapolisEntranceMG::ApplyObj::OnPartApplied(const std::wstring& item) {
    if (item == kGlassBall)
        m_game->UseGlassBall();
    else
        m_game->UseSeaGrass();
}

void CH3_AquapolisEntranceMG::ApplyObj::OnEmptyHand() {
    HoMsg::ShowWrongItem(IsGlassBallUsed() ? kAddGrassText : kAddBallText, 0.0f);
}

} // namespace Tide
