/*
 * Sorts an item used on the locked board into crown parts, blueprint or neither, and picks its
 * reply by the saved kPartsInKey flag.
 */
#include "content/bonus/CE_TempleRuinsMGApplyObj.h"

#include "core/NamedValueStore.h"
#include "hud/HoMsg.h"

namespace Tide {

CE_TempleRuinsMG::ApplyObj::ApplyObj(CE_TempleRuinsMG* owner) : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CE_TempleRuinsMG::ApplyObj";
}

bool CE_TempleRuinsMG::ApplyObj::IsPart(const std::wstring& item) const {
    return (item == kCrownParts && m_game->HoldsFullCrown()) || item == kBlueprint;
}

void CE_TempleRuinsMG::ApplyObj::OnPartApplied(const std::wstring& item) {
    if (item == kCrownParts) {
        m_game->InsertParts();
        // The line is chosen from kPartsInKey, so this call has to follow InsertParts to ask for
        // the blueprint rather than the parts.
        OnEmptyHand();
        return;
    }
    if (GetSceneBool(kPartsInKey, false))
        m_game->InsertBlueprint();
    else
        HoMsg::ShowWrongItem(kBlueprintTooEarlyText, 0.0f);
}

void CE_TempleRuinsMG::ApplyObj::OnEmptyHand() {
    HoMsg::ShowWrongItem(GetSceneBool(kPartsInKey, false) ? kNeedBlueprintText : kNeedPartsText, 0.0f);
}

} // namespace Tide
