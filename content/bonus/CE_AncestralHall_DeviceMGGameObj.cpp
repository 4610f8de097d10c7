/*
 * Moves the sea horse over the board and finds its possible jumps. The horse keeps only its cell;
 * the marks are fetched from the board each time, so ShowMoves and HasMoves work on the current
 * state. MoveTo is the one place where the horse's cell changes, and it marks the new cell in the
 * same call.
 */
#include "content/bonus/CE_AncestralHall_DeviceMGGameObj.h"

#include "content/bonus/CE_AncestralHall_DeviceMGBoard.h"
#include "content/bonus/CE_AncestralHall_DeviceMGBoardCell.h"
#include "framework/EaseType.h"
#include "scenes/NodeSprite.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

namespace {

constexpr float kCursorHotspotX = 28.0f;
constexpr float kCursorHotspotY = 29.0f;
constexpr float kCursorSize = 64.0f;

} // namespace

using Horse = CE_AncestralHall_DeviceMG::GameObj;

Horse::GameObj(CE_AncestralHall_DeviceMG* owner, Board* board)
    : AnimSprite(owner), m_owner(owner), m_board(board) {
    mTypeTag = L"CE_AncestralHall_DeviceMG::GameObj";
    SetMouseListener(this);
    SetClickable(true);
}

void Horse::TakeNode(const SceneNodeRecord& node) {
    m_hasNode = true;
    NodeSprite::Dress(this, node);
}

void Horse::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    ShowMoves(m_x, m_y, CE_AncestralHall_DeviceMG::kTargetsSeconds);
}

void Horse::OnMouseEnter(BaseGameObj* /*obj*/) {
    m_owner->SetCursor(L"ANIM_CURSOR_WORK", kCursorHotspotX, kCursorHotspotY, kCursorSize, kCursorSize);
    SetHighlight(true);
}

void Horse::OnMouseLeave(BaseGameObj* /*obj*/) {
    m_owner->SetCursor(L"ANIM_CURSOR_ARROW", kCursorHotspotX, kCursorHotspotY, kCursorSize, kCursorSize);
    SetHighlight(false);
}

void Horse::MoveTo(int x, int y, float seconds) {
    Board::BoardCell* cell = m_board->FindCell(x, y);
    if (cell == nullptr) return;
    m_x = x;
    m_y = y;
    // The mark and the new cell are set before the glide ends, so a check made meanwhile already
    // counts the landing cell as used.
    cell->SetVisited(true, seconds);
    if (seconds > 0.0f) {
        MoveToEased(Linear, seconds, cell->GetX(), cell->GetY());
    } else {
        MoveToEased(Linear, 0.0f, cell->GetX(), cell->GetY());
        SetPosition(cell->GetX(), cell->GetY());
    }
}

void Horse::ShowMoves(int x, int y, float seconds) {
    // From 0, 0 with only that cell marked, the jumps (2, 1) and (1, 2) stay on the board and
    // light cells 7 and 11. Cells lit by an earlier call are not put out here.
    for (int index : CE_AncestralHall_DeviceMG::Targets(m_board->GetMarks(), x, y))
        if (Board::BoardCell* cell = m_board->FindCellByIndex(index)) cell->SetAvailable(true, seconds);
}

bool Horse::HasMoves() const {
    return !CE_AncestralHall_DeviceMG::Targets(m_board->GetMarks(), m_x, m_y).empty();
}

} // namespace Tide
