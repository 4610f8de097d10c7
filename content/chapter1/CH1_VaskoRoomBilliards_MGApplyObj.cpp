/*
 * Accepts only the item equal to kBallItem; once it is applied, the scene is told first and the
 * click area then removes itself.
 */
#include "content/chapter1/CH1_VaskoRoomBilliards_MGApplyObj.h"

namespace Tide {

CH1_VaskoRoomBilliards_MG::ApplyObj::ApplyObj(CH1_VaskoRoomBilliards_MG* owner)
    : ::Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CH1_VaskoRoomBilliards_MG::ApplyObj";
}

bool CH1_VaskoRoomBilliards_MG::ApplyObj::IsPart(const std::wstring& item) const {
    return item == kBallItem;
}

void CH1_VaskoRoomBilliards_MG::ApplyObj::OnPartApplied(const std::wstring& /*item*/) {
    m_game->OnBallApplied();
    Remove();
}

} // namespace Tide
