/*
 * Takes presses on the lock area, lets only allowed parts through to the game's PutIn, and then
 * asks the game whether it can start.
 */
#include "content/chapter2/CH2_WhistleMGApplyObj.h"

#include "core/NamedValueStore.h"

namespace Tide {

CH2_WhistleMG::ApplyObj::ApplyObj(CH2_WhistleMG* owner) : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CH2_WhistleMG::ApplyObj";
}

void CH2_WhistleMG::ApplyObj::OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) {
    if (button != 0 || clicks != 1 || IsRemoved()) return;
    Tide::ApplyObj::OnMouseDown(obj, x, y, button, clicks);
    // Comes after the base handling, so a part applied during this press already counts.
    m_game->StartIfReady();
}

bool CH2_WhistleMG::ApplyObj::IsPart(const std::wstring& item) const {
    if (item == kSphere) return true;
    if (item == kChisel || item == kStaff) return GetSceneBool(kDoorKey, false);
    return false;
}

void CH2_WhistleMG::ApplyObj::OnPartApplied(const std::wstring& item) {
    m_game->PutIn(item);
}

} // namespace Tide
