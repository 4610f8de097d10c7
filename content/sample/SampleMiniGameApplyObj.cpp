/*
 * Answers the outcomes of a click on the locked machine that the base class has sorted out: the
 * gear is used up and the game told, while an empty hand or another item only brings up a message
 * line.
 */
#include "content/sample/SampleMiniGameApplyObj.h"

#include "hud/HoMsg.h"
#include "scenes/InventoryPanelBase.h"

namespace Tide {

SampleMiniGame::ApplyObj::ApplyObj(SampleMiniGame* owner) : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"SampleMiniGame::ApplyObj";
}

bool SampleMiniGame::ApplyObj::IsPart(const std::wstring& item) const {
    return item == kGearItem;
}

void SampleMiniGame::ApplyObj::OnPartApplied(const std::wstring& /*item*/) {
    if (InventoryPanelBase* panel = m_game->GetInventoryPanel()) panel->ConsumeHandItem();
    m_game->OnGearFitted();
    // Comes last: while the area lies over the board, the switches under it get no click.
    Remove();
}

void SampleMiniGame::ApplyObj::OnEmptyHand() {
    HoMsg::ShowWrongItem(SampleMiniGame::kMissingPartText, 0.0f);
}

void SampleMiniGame::ApplyObj::OnOtherItem(const std::wstring& /*item*/) {
    // The click is not taken: the panel sends the item back.
    HoMsg::ShowText(SampleMiniGame::kWrongItemText, 0.0f);
}

} // namespace Tide
