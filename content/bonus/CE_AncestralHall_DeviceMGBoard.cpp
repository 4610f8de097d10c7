/*
 * Keeps the horse and the cells of the device together and runs the operations that touch all of
 * them: saving, loading, marking, clearing and fading. The marks live in the cells and the
 * position in the horse; the board holds only pointers and gathers the marks on demand. A pointer
 * turns null once the scene has deleted its object, so every loop tests for null.
 */
#include "content/bonus/CE_AncestralHall_DeviceMGBoard.h"

#include "core/NamedValueStore.h"
#include "content/bonus/CE_AncestralHall_DeviceMGBoardCell.h"
#include "content/bonus/CE_AncestralHall_DeviceMGGameObj.h"
#include "engine/KLog.h"
#include "framework/EaseType.h"

namespace Tide {

using Device = CE_AncestralHall_DeviceMG;

Device::Board::Board(CE_AncestralHall_DeviceMG* owner) {
    m_horse = new GameObj(owner, this);
    // The loop order makes a cell's place in m_cells equal to its index, which FindCellByIndex
    // relies on: x 2, y 1 is pushed eighth and gets index 7.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            m_cells.push_back(new BoardCell(owner, y * kSize + x, x, y));
}

Device::Board::BoardCell* Device::Board::FindCell(int x, int y) const {
    return FindCellByIndex(CellIndex(x, y));
}

Device::Board::BoardCell* Device::Board::FindCellByIndex(int index) const {
    // CellIndex gives -1 for a place off the board, so FindCell ends here with null instead of
    // reading outside the vector.
    if (index < 0 || size_t(index) >= m_cells.size()) return nullptr;
    return m_cells[size_t(index)];
}

bool Device::Board::AreAllVisited() const {
    for (const BoardCell* cell : m_cells)
        if (cell != nullptr && !cell->IsVisited()) return false;
    return true;
}

Device::Marks Device::Board::GetMarks() const {
    Marks marks{};
    for (const BoardCell* cell : m_cells)
        if (cell != nullptr) marks[size_t(cell->GetIndex())] = cell->IsVisited();
    return marks;
}

void Device::Board::Save() const {
    for (const BoardCell* cell : m_cells)
        if (cell != nullptr) SetSceneBool(CellKey(cell->GetIndex()), cell->IsVisited());
    if (m_horse != nullptr) SetSceneInt(kHorseKey, EncodeHorse(m_horse->GetCellX(), m_horse->GetCellY()));
}

void Device::Board::Load() {
    for (BoardCell* cell : m_cells)
        if (cell != nullptr) cell->SetVisited(GetSceneBool(CellKey(cell->GetIndex()), false), 0.0f);
    if (m_horse == nullptr) return;
    const int saved = GetSceneInt(kHorseKey, 0);
    int x = 0, y = 0;
    if (!DecodeHorse(saved, x, y))
        logMessage(
            "CE_AncestralHall_DeviceMG::Board::Load : WARNING : the saved horse %d stands off the board; "
            "it goes to its start cell.",
            saved);
    // The horse moves after the marks are loaded because MoveTo marks the cell it lands on; the
    // loop above would otherwise overwrite that mark with the saved one.
    m_horse->MoveTo(x, y, 0.0f);
}

void Device::Board::VisitAll(float seconds) {
    for (BoardCell* cell : m_cells)
        if (cell != nullptr) cell->SetVisited(true, seconds);
    if (m_horse != nullptr) m_horse->MoveTo(kSkipX, kSkipY, seconds);
}

void Device::Board::ClearAll(float seconds) {
    for (BoardCell* cell : m_cells)
        if (cell != nullptr) cell->SetVisited(false, seconds);
    // This has to follow the clearing loop: MoveTo marks the start cell, and clearing afterwards
    // would leave the horse on an unmarked cell.
    if (m_horse != nullptr) m_horse->MoveTo(m_horse->GetStartX(), m_horse->GetStartY(), seconds);
}

void Device::Board::CreateMoveLights() {
    for (BoardCell* cell : m_cells)
        if (cell != nullptr) cell->CreateMoveLight();
}

void Device::Board::SetAllUnavailable(float seconds) {
    for (BoardCell* cell : m_cells)
        if (cell != nullptr) cell->SetAvailable(false, seconds);
}

void Device::Board::HideAll(float seconds) {
    for (BoardCell* cell : m_cells)
        if (cell != nullptr) cell->Hide(seconds);
    if (m_horse != nullptr) {
        m_horse->SetMouseEnabled(false);
        m_horse->FadeTo(0, seconds, Linear);
    }
}

void Device::Board::Forget(BaseGameObj* obj) {
    if (obj == static_cast<BaseGameObj*>(m_horse)) m_horse = nullptr;
    for (BoardCell*& cell : m_cells) {
        if (cell == nullptr) continue;
        // The slot is set to null, not erased, so the later cells keep their places and lookup by
        // index still holds.
        if (obj == static_cast<BaseGameObj*>(cell))
            cell = nullptr;
        else
            cell->Forget(obj);
    }
}

} // namespace Tide
