/*
 * Builds a tile's picture from its scene node and reports a single left click to the scene by list
 * position. Whether the tile can be taken is not checked here.
 */
#include "content/chapter2/CH2_ForcesofNatureMGFishka.h"

#include "scenes/SceneNodeRecord.h"

namespace Tide {

CH2_ForcesofNatureMG::Fishka::Fishka(CH2_ForcesofNatureMG* owner, const SceneNodeRecord& node, int index)
    : AnimSprite(owner), m_owner(owner), m_index(index) {
    mTypeTag = L"CH2_ForcesofNatureMG::Fishka";
    SetPosition(node.x, node.y);
    SetSize(node.width, node.height);
    SetImage(node.imageId);
    SetMouseListener(this);
    SetClickable(true);
}

void CH2_ForcesofNatureMG::Fishka::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button,
                                               int clicks) {
    if (button != 0 || clicks != 1) return;
    m_owner->OnTileClicked(m_index);
}

} // namespace Tide
