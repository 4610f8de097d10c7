#pragma once
#include "content/bonus/CE_Cleft_PortableRadioMG.h"
#include "framework/Sprite.h"

namespace Tide {

// One cell of the radio's grid: its column and row and whether a present stone covers it. The board
// owns it; it is never added to the scene.
class CE_Cleft_PortableRadioMG::Cell : public Sprite {
public:
    Cell(CE_Cleft_PortableRadioMG* scene, int col, int row);

    int GetCol() const { return m_col; }
    int GetRow() const { return m_row; }
    bool IsFree() const { return m_free; }
    void SetFree(bool free) { m_free = free; }

private:
    int m_col;
    int m_row;
    bool m_free = true;
};

} // namespace Tide
