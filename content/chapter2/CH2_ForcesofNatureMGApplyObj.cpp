/*
 * Passes clicks and applied figurines on to the mini-game. The base class handles the click first;
 * then the scene is asked whether all the figurines are in, so the latch check isn't tied to a
 * figurine being applied.
 */
#include "content/chapter2/CH2_ForcesofNatureMGApplyObj.h"

namespace Tide {

CH2_ForcesofNatureMG::ApplyObj::ApplyObj(CH2_ForcesofNatureMG* owner) : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CH2_ForcesofNatureMG::ApplyObj";
}

void CH2_ForcesofNatureMG::ApplyObj::OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) {
    if (button != 0 || clicks != 1 || IsRemoved()) return;
    Tide::ApplyObj::OnMouseDown(obj, x, y, button, clicks);
    if (m_game->AllFiguresIn()) m_game->OpenLatch();
}

bool CH2_ForcesofNatureMG::ApplyObj::IsPart(const std::wstring& item) const {
    return item == kGoldMan || item == kSilverMan || item == kCopperMan;
}

void CH2_ForcesofNatureMG::ApplyObj::OnPartApplied(const std::wstring& item) {
    m_game->PutIn(item);
}

} // namespace Tide
