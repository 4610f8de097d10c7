/*
 * Moves a piece between its home and the board and keeps the bubbles in step with it. MoveToCell
 * is the one way to change place: it updates the piece's cell, the lit rays, the occupied flag and
 * the flight together, and dropping, solving, loading and returning home all go through it. The
 * rays are worked out anew from type and cell each time, on the board's current level. A press on
 * a placed piece sends it home, while a press on one at home gives it to the dragger.
 */
#include "content/bonus/CE_AquapolisCenter_AtlantisMGGameObj.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoard.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoardCell.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGFakeDraggerObj.h"
#include "engine/KLog.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "menus/SceneObjectHelpers.h"

namespace Tide {

namespace {

constexpr float kTakeOffTime = 0.3f;

} // namespace

CE_AquapolisCenter_AtlantisMG::GameObj::GameObj(CE_AquapolisCenter_AtlantisMG* scene, Board* board, int id)
    : AnimSprite(scene), m_scene(scene), m_board(board), m_id(id),
      m_homeX(id >= 0 && id < kPieces ? kHomeX[id] : kHomeX[0]), m_homeY(kHomeY) {
    mTypeTag = L"CE_AquapolisCenter_AtlantisMG::GameObj";
    scene->AddToRender(this, 0);
    Place(kLayer, m_homeX, m_homeY, kWidth, kHeight);
    // Gives the piece a valid picture until Board::SetLevel assigns the level's type.
    SetType(0);
    m_glow = new AnimSprite(scene);
    scene->AddToRender(m_glow, 0);
    m_glow->Place(kGlowLayer, m_homeX, m_homeY, kGlowWidth, kGlowHeight);
    SetSpriteImage(m_glow, kPieceGlowImage);
    m_glow->mAdditive = true;
    // The glow goes with its piece and fades with it.
    m_glow->SetInheritAlphaOnly(true);
    m_glow->AttachTo(this, false, false, true, true, 0.0f, 0.0f);
    SetMouseListener(this);
    SetClickable(true);
}

void CE_AquapolisCenter_AtlantisMG::GameObj::SetType(int type) {
    m_type = type;
    SetImage(StrFormat(kPieceImageFormat, type));
    m_directions = Directions(type);
}

void CE_AquapolisCenter_AtlantisMG::GameObj::SetSolution(int col, int row) {
    m_solutionCol = col;
    m_solutionRow = row;
}

// ---- Cells and rays ----

void CE_AquapolisCenter_AtlantisMG::GameObj::GoTo(float x, float y, float time) {
    // Below a millisecond the piece jumps. A flight still running has to be stopped first, or it
    // would pull the piece away from its new position.
    if (time < 0.001f) {
        StopFlight();
        SetPosition(x, y);
        return;
    }
    MoveToEased(Linear, time, x, y);
}

void CE_AquapolisCenter_AtlantisMG::GameObj::StopFlight() {
    mEaseRunning = false;
}

void CE_AquapolisCenter_AtlantisMG::GameObj::MoveToCell(int col, int row, float time) {
    // A -1 in either coordinate means home.
    if (col != -1 && row != -1) {
        m_placed = true;
        m_col = col;
        m_row = row;
        // LightRays reads m_col and m_row, so they are set before it. The bubbles light and the
        // cell is taken at the start of the flight, not on landing.
        LightRays();
        if (Board::BoardCell* cell = m_board->GetCell(col, row)) {
            GoTo(cell->GetX(), cell->GetY(), time);
            cell->SetOccupied(true);
        }
        return;
    }
    m_placed = false;
    // ClearRays and the GetCell below still need the old cell, so m_col and m_row are reset last.
    // For a piece already at home both find nothing and only the flight remains.
    ClearRays();
    GoTo(m_homeX, m_homeY, time);
    if (Board::BoardCell* cell = m_board->GetCell(m_col, m_row)) cell->SetOccupied(false);
    m_col = -1;
    m_row = -1;
}

void CE_AquapolisCenter_AtlantisMG::GameObj::LightRays() {
    const std::vector<Board::BoardCell*>& cells = m_board->GetCells(m_board->GetLevel());
    // The index needs no range check: RayCells counts in LevelCells of the same level, from which
    // the board built this list. The slot itself may be null after a deletion.
    for (int index : RayCells(m_board->GetLevel(), m_type, m_col, m_row))
        if (Board::BoardCell* cell = cells[size_t(index)]) cell->SetLit(true);
}

void CE_AquapolisCenter_AtlantisMG::GameObj::ClearRays() {
    if (m_col == -1 && m_row == -1) return;
    const std::vector<Board::BoardCell*>& cells = m_board->GetCells(m_board->GetLevel());
    // Cells do not count how many rays cross them. A bubble lit by pieces 0 and 1 goes dark when
    // piece 0 leaves, until RelightOthers lets piece 1 light it again.
    for (int index : RayCells(m_board->GetLevel(), m_type, m_col, m_row))
        if (Board::BoardCell* cell = cells[size_t(index)]) cell->SetLit(false);
}

void CE_AquapolisCenter_AtlantisMG::GameObj::PreviewRays(int col, int row) {
    const std::vector<Board::BoardCell*>& cells = m_board->GetCells(m_board->GetLevel());
    for (int index : RayCells(m_board->GetLevel(), m_type, col, row)) {
        Board::BoardCell* cell = cells[size_t(index)];
        // Only the preview flag is set, so a piece still in the hand cannot make IsLevelLit true.
        if (cell != nullptr && !cell->IsLit()) cell->SetPreview(255, true);
    }
}

void CE_AquapolisCenter_AtlantisMG::GameObj::Relight() {
    // Moving to its own cell lights the rays again; the zero time also ends a flight under way and
    // puts the piece on its cell.
    if (m_placed) MoveToCell(m_col, m_row, 0.0f);
}

void CE_AquapolisCenter_AtlantisMG::GameObj::MoveToSolution(float time) {
    MoveToCell(m_solutionCol, m_solutionRow, time);
}

void CE_AquapolisCenter_AtlantisMG::GameObj::MoveHome(float time) {
    MoveToCell(-1, -1, time);
}

// ---- Saving ----

void CE_AquapolisCenter_AtlantisMG::GameObj::Save() const {
    // For example, cell (3, 2) is saved as 3 * 256 + 2 = 770.
    SetSceneInt(PieceKey(m_id), m_col == -1 && m_row == -1 ? kHomeValue : PackCell(m_col, m_row));
}

bool CE_AquapolisCenter_AtlantisMG::GameObj::Load() {
    // A missing value reads as 0, which means cell (0, 0) and has to pass the same test as a saved
    // one.
    const int value = GetSceneInt(PieceKey(m_id), 0);
    const auto [col, row] = UnpackCell(value);
    bool sound = value >= 0 && value <= kHomeValue;
    // 770 unpacks to (3, 2) and needs a free cell there. 65535 gives (-1, -1) and skips the test;
    // so does a value with just one byte of 255, such as 65282 for (-1, 2), which also counts as
    // home.
    if (sound && col != -1 && row != -1) {
        const Board::BoardCell* cell = m_board->GetCell(col, row);
        sound = cell != nullptr && !cell->IsOccupied();
    }
    if (!sound) {
        logMessage(
            "CE_AquapolisCenter_AtlantisMG::GameObj::Load : WARNING : piece %d is saved on %d, no free "
            "cell of level %d; it starts at home.",
            m_id, value, m_board->GetLevel());
        // The piece only goes home here; the false result makes Board::Load save the repaired
        // board.
        MoveToCell(-1, -1, 0.0f);
        return false;
    }
    MoveToCell(col, row, 0.0f);
    return true;
}

// ---- Mouse ----

void CE_AquapolisCenter_AtlantisMG::GameObj::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/,
                                                         int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    if (m_placed) {
        MoveToCell(-1, -1, kTakeOffTime);
        // Has to follow the move home, which has just darkened the shared bubbles. Saving comes
        // after both, when the piece's cell is already (-1, -1).
        m_board->RelightOthers(this);
        Save();
    } else if (FakeDraggerObj* dragger = m_scene->GetDragger()) {
        dragger->SetDragged(true, this);
    }
    PlaySound(kTakeSound);
}

void CE_AquapolisCenter_AtlantisMG::GameObj::OnMouseEnter(BaseGameObj* /*obj*/) {
    SetHighlight(true);
}

void CE_AquapolisCenter_AtlantisMG::GameObj::OnMouseLeave(BaseGameObj* /*obj*/) {
    SetHighlight(false);
}

} // namespace Tide
