/*
 * Takes the two coats of arms as parts that fit and passes each applied one on to the scene's
 * InsertCoat.
 */
#include "content/bonus/CE_AquapolisCenter_AtlantisMGApplyObj.h"

#include "core/NamedValueStore.h"

namespace Tide {

CE_AquapolisCenter_AtlantisMG::ApplyObj::ApplyObj(CE_AquapolisCenter_AtlantisMG* owner)
    : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CE_AquapolisCenter_AtlantisMG::ApplyObj";
    // An absent key reads as false, so on a first visit both pictures are hidden.
    if (!GetSceneBool(kLeftKey, false)) owner->HideObject(kCoat1Picture, 0.0f, 0.0f);
    if (!GetSceneBool(kRightKey, false)) owner->HideObject(kCoat2Picture, 0.0f, 0.0f);
}

bool CE_AquapolisCenter_AtlantisMG::ApplyObj::IsPart(const std::wstring& item) const {
    return item == kCoat1 || item == kCoat2;
}

void CE_AquapolisCenter_AtlantisMG::ApplyObj::OnPartApplied(const std::wstring& item) {
    m_game->InsertCoat(item);
}

} // namespace Tide
