/*
 * Feeds the two sea horses into the locked device: the constructor hides each panel-with-horse
 * picture whose horse is not yet saved as put in, and an accepted horse is handed to the owner's
 * InsertHorse.
 */
#include "content/bonus/CE_AncestralHall_DeviceMGApplyObj.h"

#include "core/NamedValueStore.h"

namespace Tide {

CE_AncestralHall_DeviceMG::ApplyObj::ApplyObj(CE_AncestralHall_DeviceMG* owner)
    : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CE_AncestralHall_DeviceMG::ApplyObj";
    if (!GetSceneBool(kLeftInsertedKey, false)) owner->HideObject(kLeftWithHorse, 0.0f, 0.0f);
    if (!GetSceneBool(kRightInsertedKey, false)) owner->HideObject(kRightWithHorse, 0.0f, 0.0f);
}

bool CE_AncestralHall_DeviceMG::ApplyObj::IsPart(const std::wstring& item) const {
    return item == kLeftHorse || item == kRightHorse;
}

void CE_AncestralHall_DeviceMG::ApplyObj::OnPartApplied(const std::wstring& item) {
    // IsPart admits two items, so false here means the right-hand horse.
    m_game->InsertHorse(item == kLeftHorse);
}

} // namespace Tide
