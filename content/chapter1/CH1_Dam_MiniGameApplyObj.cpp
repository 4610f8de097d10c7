/*
 * Decides which inventory items the locked control box accepts and passes each accepted one to the
 * scene's PutIn.
 */
#include "content/chapter1/CH1_Dam_MiniGameApplyObj.h"

#include "hud/HoMsg.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"

namespace Tide {

CH1_Dam_MiniGame::ApplyObj::ApplyObj(CH1_Dam_MiniGame* owner) : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CH1_Dam_MiniGame::ApplyObj";
}

bool CH1_Dam_MiniGame::ApplyObj::IsPart(const std::wstring& item) const {
    if (item == kBattery || item == kPowerUnit) return true;
    if (item != kClamp) return false;
    // The clamp counts only with all its pieces.
    const int needed = GetRequiredItemCount(item);
    // A clamp that needs one piece at most passes without a look at the panel.
    if (needed <= 1) return true;
    auto* panel = dynamic_cast<InventoryPanel*>(m_game->GetInventoryPanel());
    // The test is equality: with 3 needed, a count of 2 is refused. Without an InventoryPanel the
    // cast gives null and the clamp is refused too.
    return panel != nullptr && panel->GetItemCount(item) == needed;
}

void CH1_Dam_MiniGame::ApplyObj::OnPartApplied(const std::wstring& item) {
    m_game->PutIn(item);
}

void CH1_Dam_MiniGame::ApplyObj::OnOtherItem(const std::wstring& item) {
    if (item == kUnchargedBattery)
        HoMsg::ShowWrongItem(kUnchargedText, 0.0f);
    else
        Tide::ApplyObj::OnOtherItem(item);
}

} // namespace Tide
