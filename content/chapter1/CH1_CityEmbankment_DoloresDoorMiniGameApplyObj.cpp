/*
 * Tells the shared apply logic which inventory items this door still accepts and passes each
 * applied part on to the mini-game.
 */
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGameApplyObj.h"

namespace Tide {

CH1_CityEmbankment_DoloresDoorMiniGame::ApplyObj::ApplyObj(CH1_CityEmbankment_DoloresDoorMiniGame* owner)
    : ::Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CH1_CityEmbankment_DoloresDoorMiniGame::ApplyObj";
}

bool CH1_CityEmbankment_DoloresDoorMiniGame::ApplyObj::IsPart(const std::wstring& item) const {
    if (item == kYellowPart) return !IsPartPlaced(true);
    if (item == kVioletPart) return !IsPartPlaced(false);
    return false;
}

void CH1_CityEmbankment_DoloresDoorMiniGame::ApplyObj::OnPartApplied(const std::wstring& item) {
    // With only two parts, any item other than the yellow one is reported as the violet one.
    m_game->OnPartPlaced(item == kYellowPart);
}

} // namespace Tide
