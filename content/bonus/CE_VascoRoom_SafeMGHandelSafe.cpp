/*
 * Places the dial from its scene node and passes presses and the end of its movement to the
 * mini-game.
 */
#include "content/bonus/CE_VascoRoom_SafeMGHandelSafe.h"

#include "scenes/SceneNodeRecord.h"

namespace Tide {

CE_VascoRoom_SafeMG::HandelSafe::HandelSafe(CE_VascoRoom_SafeMG* owner, const SceneNodeRecord& node)
    : AnimSprite(owner), m_owner(owner) {
    mTypeTag = L"CE_VascoRoom_SafeMG::HandelSafe";
    SetPosition(node.x, node.y);
    SetSize(node.width, node.height);
    SetImage(node.imageId);
    SetLayer(kLayer);
    SetMouseListener(this);
}

void CE_VascoRoom_SafeMG::HandelSafe::OnMouseDown(BaseGameObj* /*obj*/, float x, float y, int button,
                                                  int clicks) {
    // Every press is passed on; the flag is true just for a single left click.
    m_owner->OnDialPressed(button == 0 && clicks == 1, x, y);
}

// Any finished move counts as the slide out, so do not move the dial for another purpose.
void CE_VascoRoom_SafeMG::HandelSafe::OnMoveFinished() {
    AnimSprite::OnMoveFinished();
    m_owner->OnDialSlidOut();
}

} // namespace Tide
