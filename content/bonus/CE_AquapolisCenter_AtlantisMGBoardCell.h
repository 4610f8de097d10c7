#pragma once
#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoard.h"
#include "framework/AnimSprite.h"

namespace Tide {

// One bubble of a level: its grid place, whether a piece's ray lights it and whether a piece stands on
// it. Its blue glow (a child sprite in front of it) shows while it is lit or previewed. It takes no
// mouse input.
class CE_AquapolisCenter_AtlantisMG::Board::BoardCell : public AnimSprite {
public:
    static constexpr float kSize = 74.0f;
    static constexpr int kLayer = 17;
    static constexpr float kGlowWidth = 104.0f;
    static constexpr float kGlowHeight = 102.0f;
    static constexpr int kGlowLayer = 13;

    // Queued in the scene's world level with its glow, both transparent until the level shows.
    BoardCell(CE_AquapolisCenter_AtlantisMG* scene, int col, int row, float x, float y);

    void SetLit(bool on);
    // The glow at `alpha` while previewed (a lit cell keeps its glow); off: back to what the lit flag
    // says.
    void SetPreview(int alpha, bool on);
    // Fades the cell in (`visible`) or out and its glow out, over `time`.
    void Show(bool visible, float time);

    int GetCol() const { return m_col; }
    int GetRow() const { return m_row; }
    bool IsLit() const { return m_lit; }
    bool IsOccupied() const { return m_occupied; }
    void SetOccupied(bool occupied) { m_occupied = occupied; }
    bool IsPreviewed() const { return m_preview; }
    AnimSprite* GetHighlight() const { return m_highlight; }
    void ForgetHighlight() { m_highlight = nullptr; }

private:
    int m_col;
    int m_row;
    bool m_lit = false;
    bool m_occupied = false;
    bool m_preview = false;
    AnimSprite* m_highlight = nullptr;
};

} // namespace Tide
