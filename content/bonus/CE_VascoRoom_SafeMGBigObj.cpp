/*
 * Forwards the mouse to the mini-game while the dial is turned: each drag passes its position to
 * OnDialDragged, and a release calls OnDialReleased.
 */
#include "content/bonus/CE_VascoRoom_SafeMGBigObj.h"

namespace Tide {

CE_VascoRoom_SafeMG::BigObj::BigObj(CE_VascoRoom_SafeMG* owner) : AnimSprite(owner), m_game(owner) {
    mTypeTag = L"CE_VascoRoom_SafeMG::BigObj";
    SetLayer(0);
    owner->AddToRender(this, 0);
    SetPosition(kX, kY);
    SetSize(kWidth, kHeight);
    SetMouseListener(this);
    mMouseBlocker = false;
}

// Overridden with an empty body so that the area takes mouse events without drawing.
void CE_VascoRoom_SafeMG::BigObj::Draw(Graphics& /*g*/) {}

void CE_VascoRoom_SafeMG::BigObj::OnMouseDrag(BaseGameObj* /*obj*/, float x, float y) {
    m_game->OnDialDragged(x, y);
}

void CE_VascoRoom_SafeMG::BigObj::OnMouseUp(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int /*button*/,
                                            int /*clicks*/) {
    m_game->OnDialReleased();
}

} // namespace Tide
