/*
 * Builds one wall stone from its table row, keeping the row's position as its home point before
 * placing it and adding it to rendering.
 */
#include "content/bonus/CE_Cleft_PortableRadioMGStone.h"

namespace Tide {

CE_Cleft_PortableRadioMG::Stone::Stone(CE_Cleft_PortableRadioMG* scene, const StoneInfo& info)
    : Sprite(scene), m_id(info.id), m_cells(info.cells), m_blockers(info.blockers), m_homeX(info.x),
      m_homeY(info.y) {
    mTypeTag = L"CE_Cleft_PortableRadioMG::Stone";
    SetImage(std::string(info.picture));
    Place(kLayer, info.x, info.y, info.width, info.height);
    scene->AddToRender(this, 0);
}

} // namespace Tide
