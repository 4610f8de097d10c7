/*
 * Carries one piece from its home to a bubble or back. A press on a piece at home calls
 * SetDragged, which turns the mouse input on; drag events then move the piece and refresh the
 * preview, and the release hands it to MoveToCell and posts the drop check. The piece in hand
 * occupies no cell, so the search for a free one sees only the other pieces.
 */
#include "content/bonus/CE_AquapolisCenter_AtlantisMGFakeDraggerObj.h"

#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoard.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoardCell.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGGameObj.h"
#include "framework/SoundEffectTable.h"

#include <algorithm>

namespace Tide {

namespace {

constexpr float kDropTime = 0.3f;
// The drop is checked once the piece has landed.
constexpr float kDropCheckDelay = 0.4f;

} // namespace

CE_AquapolisCenter_AtlantisMG::FakeDraggerObj::FakeDraggerObj(CE_AquapolisCenter_AtlantisMG* scene)
    : BaseGameObj(scene), m_scene(scene) {
    mTypeTag = L"CE_AquapolisCenter_AtlantisMG::FakeDraggerObj";
    scene->AddToRender(this, 0);
    Place(kLayer, kX, kY, kWidth, kHeight);
    SetMouseListener(this);
    SetClickable(true);
    SetMouseEnabled(false);
}

void CE_AquapolisCenter_AtlantisMG::FakeDraggerObj::Draw(Graphics& /*g*/) {}

void CE_AquapolisCenter_AtlantisMG::FakeDraggerObj::Forget(BaseGameObj* obj) {
    // With nothing held, later drag and release events return at once and do not touch the deleted
    // piece.
    if (obj == static_cast<BaseGameObj*>(m_held)) m_held = nullptr;
}

void CE_AquapolisCenter_AtlantisMG::FakeDraggerObj::SetDragged(bool enable, GameObj* piece) {
    m_held = piece;
    // A piece caught on its way home follows the pointer from where it is.
    if (m_held != nullptr) m_held->StopFlight();
    SetMouseEnabled(enable);
}

void CE_AquapolisCenter_AtlantisMG::FakeDraggerObj::OnMouseDrag(BaseGameObj* /*obj*/, float x, float y) {
    if (m_held == nullptr) return;
    // A pointer at y = 700 holds the piece at 660, and the preview below works from that height
    // too.
    y = std::min(y, kLowestY);
    m_held->SetPosition(x, y);
    if (++m_dragCount <= kPreviewEvery) return;
    m_dragCount = 0;
    Board* board = m_scene->GetBoard();
    if (board == nullptr) return;
    const FPoint local = WorldToLocal(x, y);
    if (InDropArea(local.x, local.y)) {
        Board::BoardCell* cell = board->FindNearestFreeCell(m_held->GetX(), m_held->GetY());
        // The old preview goes before the new one is drawn, or the rays of every cell passed on
        // the way would stay glowing.
        board->ClearPreview();
        if (cell != nullptr) m_held->PreviewRays(cell->GetCol(), cell->GetRow());
    } else {
        board->ClearPreview();
    }
}

void CE_AquapolisCenter_AtlantisMG::FakeDraggerObj::OnMouseUp(BaseGameObj* /*obj*/, float x, float y,
                                                              int button, int /*clicks*/) {
    if (m_held == nullptr || button != 0) return;
    m_dragCount = 0;
    const FPoint local = WorldToLocal(x, y);
    m_scene->SetGuiLevel(1);
    Board* board = m_scene->GetBoard();
    Board::BoardCell* cell = nullptr;
    if (board != nullptr && InDropArea(local.x, local.y)) {
        board->ClearPreview();
        // The search starts from the piece's centre, as in the preview, so the piece lands on the
        // cell last shown for that position.
        cell = board->FindNearestFreeCell(m_held->GetX(), m_held->GetY());
        if (cell != nullptr) {
            PlaySound(kDropSound);
            m_held->MoveToCell(cell->GetCol(), cell->GetRow(), kDropTime);
        }
    }
    // Null stands for a missing board, a release outside the drop area and a board with no free
    // cell; in each case the piece flies home.
    if (cell == nullptr) {
        m_held->MoveToCell(-1, -1, kDropTime);
        if (board != nullptr) board->ClearPreview();
    }
    // Posted after a miss as well. The flight takes 0.3 s, so the check comes about 0.1 s after
    // the landing.
    m_scene->PostSceneEvent(kEventDropCheck, kDropCheckDelay);
    // Letting go comes last because the moves above need m_held; with a null piece SetDragged does
    // not stop the flight just started.
    SetDragged(false, nullptr);
}

} // namespace Tide
