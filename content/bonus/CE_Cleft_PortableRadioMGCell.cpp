/*
 * Fixes a cell's grid place and its rectangle around the centre from CellToPos; covering is set
 * later by the board's UpdateCells.
 */
#include "content/bonus/CE_Cleft_PortableRadioMGCell.h"

namespace Tide {

CE_Cleft_PortableRadioMG::Cell::Cell(CE_Cleft_PortableRadioMG* scene, int col, int row)
    : Sprite(scene), m_col(col), m_row(row) {
    mTypeTag = L"CE_Cleft_PortableRadioMG::Cell";
    const FPoint centre = CellToPos(col, row);
    SetPosition(centre.x, centre.y);
    SetSize(kCellWidth, kCellHeight);
}

} // namespace Tide
