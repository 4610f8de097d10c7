/*
 * Shows one bubble and turns its lit and preview flags into the alpha of a separate glow sprite.
 * Being lit outranks a preview, and the occupied flag has no picture; it only steers the search
 * for a free cell.
 */
#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoardCell.h"

#include "framework/EaseType.h"
#include "menus/SceneObjectHelpers.h"

namespace Tide {

CE_AquapolisCenter_AtlantisMG::Board::BoardCell::BoardCell(CE_AquapolisCenter_AtlantisMG* scene, int col,
                                                           int row, float x, float y)
    : AnimSprite(scene), m_col(col), m_row(row) {
    mTypeTag = L"CE_AquapolisCenter_AtlantisMG::Board::BoardCell";
    scene->AddToRender(this, 0);
    Place(kLayer, x, y, kSize, kSize);
    SetSpriteImage(this, kBubbleImage);
    SetAlpha(0);
    m_highlight = new AnimSprite(scene);
    scene->AddToRender(m_highlight, 0);
    m_highlight->Place(kGlowLayer, x, y, kGlowWidth, kGlowHeight);
    SetSpriteImage(m_highlight, kBubbleGlowImage);
    m_highlight->mAdditive = true;
    m_highlight->SetAlpha(0);
    // The glow keeps its own alpha: it shows the cell's state, not its fade.
    m_highlight->AttachTo(this, false, false, false, true, 0.0f, 0.0f);
}

void CE_AquapolisCenter_AtlantisMG::Board::BoardCell::SetLit(bool on) {
    m_lit = on;
    // At once, and over any fade of the glow still under way.
    if (m_highlight != nullptr) m_highlight->FadeTo(on || m_preview ? 255 : 0, 0.0f, Linear);
}

void CE_AquapolisCenter_AtlantisMG::Board::BoardCell::SetPreview(int alpha, bool on) {
    m_preview = on;
    // The glow of a lit cell is left alone, so ClearPreview can run over the whole board without
    // darkening the rays of placed pieces.
    if (m_highlight != nullptr && !m_lit) m_highlight->FadeTo(on ? alpha : 0, 0.0f, Linear);
}

void CE_AquapolisCenter_AtlantisMG::Board::BoardCell::Show(bool visible, float time) {
    // The lit flag survives this fade, but the glow returns only with another SetLit(true). Rays
    // must therefore be lit after the level is shown, as Board::Load does.
    if (m_highlight != nullptr) m_highlight->FadeTo(0, time, Linear);
    FadeTo(visible ? 255 : 0, time, Linear);
}

} // namespace Tide
