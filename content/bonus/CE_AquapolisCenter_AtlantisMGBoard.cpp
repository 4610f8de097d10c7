/*
 * Keeps the state of play: which level is on, which bubbles belong to it and where the three
 * pieces stand. SetLevel switches bubbles, piece types and lights together; lookups by place or
 * distance then go through the static rules, whose indices also address the cell lists here.
 * Lighting and occupancy live in the cells and are changed by the pieces as they move. Load has to
 * set the level before the pieces, because they check themselves against its cells.
 */
#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoard.h"

#include "core/NamedValueStore.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoardCell.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGGameObj.h"
#include "engine/KLog.h"
#include "framework/EaseType.h"

namespace Tide {

namespace {

// GetCells returns a reference, so the answer for a level out of range must outlive the call.
const std::vector<CE_AquapolisCenter_AtlantisMG::Board::BoardCell*> kNoCells;

} // namespace

CE_AquapolisCenter_AtlantisMG::Board::Board(CE_AquapolisCenter_AtlantisMG* scene) : m_scene(scene) {
    // The order of LevelCells is kept, so an index from CellIndex, RayCells or NearestFreeCell
    // picks the same bubble in m_levels.
    for (int level = 0; level < kLevels; ++level)
        for (const CellSpec& spec : LevelCells(level))
            m_levels[size_t(level)].push_back(new BoardCell(scene, spec.col, spec.row, spec.x, spec.y));
    // The pieces store the board's pointer while it is still being built; their constructor must
    // not call the board.
    for (int id = 0; id < kPieces; ++id)
        m_pieces[size_t(id)] = new GameObj(scene, this, id);
    for (int level = 0; level < kLevels; ++level)
        m_lights[size_t(level)] = scene->FindObject(kLevelLights[level]);
}

const std::vector<CE_AquapolisCenter_AtlantisMG::Board::BoardCell*>&
CE_AquapolisCenter_AtlantisMG::Board::GetCells(int level) const {
    return level >= 0 && level < kLevels ? m_levels[size_t(level)] : kNoCells;
}

// Slots are set to null and never erased, since erasing one would shift the indices shared with
// LevelCells; that is why the loops here test for null. The glows are reached through their cell
// or piece, so a deleted owner must be forgotten before the next call reads it.
void CE_AquapolisCenter_AtlantisMG::Board::Forget(BaseGameObj* obj) {
    for (auto& cells : m_levels)
        for (BoardCell*& cell : cells) {
            if (cell == nullptr) continue;
            if (obj == static_cast<BaseGameObj*>(cell))
                cell = nullptr;
            else if (obj == static_cast<BaseGameObj*>(cell->GetHighlight()))
                cell->ForgetHighlight();
        }
    for (GameObj*& piece : m_pieces) {
        if (piece == nullptr) continue;
        if (obj == static_cast<BaseGameObj*>(piece))
            piece = nullptr;
        else if (obj == static_cast<BaseGameObj*>(piece->GetGlow()))
            piece->ForgetGlow();
    }
    for (BaseGameObj*& light : m_lights)
        if (obj == light) light = nullptr;
}

// ---- Levels ----

void CE_AquapolisCenter_AtlantisMG::Board::SetLevel(int level, float time) {
    // Only pictures, types and solutions change here; the lit and occupied flags of the cells stay
    // as they are.
    m_level = level;
    for (int l = 0; l < kLevels; ++l)
        for (BoardCell* cell : m_levels[size_t(l)])
            if (cell != nullptr) cell->Show(l == level, time);
    for (int id = 0; id < kPieces; ++id) {
        GameObj* piece = m_pieces[size_t(id)];
        if (piece == nullptr) continue;
        const PieceSetup setup = LevelSetup(level, id);
        piece->SetType(setup.type);
        piece->SetSolution(setup.col, setup.row);
    }
    // A light stands for a finished level: on level 2 the lights 0 and 1 are up and light 2 is
    // still dark, and on level 0 all three are.
    for (int l = 0; l < kLevels; ++l)
        if (BaseGameObj* light = m_lights[size_t(l)]) light->FadeTo(l < level ? 255 : 0, time, Linear);
}

// The pieces get half the time, so with 1 s for the fade they are home after 0.5 s. The level is
// not checked against kLevels, so the caller has to handle the end of the last level itself.
void CE_AquapolisCenter_AtlantisMG::Board::NextLevel(float time) {
    SetLevel(m_level + 1, time);
    ReturnPiecesHome(time * 0.5f);
}

// ---- Cells ----

CE_AquapolisCenter_AtlantisMG::Board::BoardCell*
CE_AquapolisCenter_AtlantisMG::Board::GetCell(int col, int row) const {
    // CellIndex gives -1 for a place without a cell, which covers the home place (-1, -1) too;
    // callers rely on the null.
    const int index = CellIndex(m_level, col, row);
    const std::vector<BoardCell*>& cells = GetCells(m_level);
    return index >= 0 && size_t(index) < cells.size() ? cells[size_t(index)] : nullptr;
}

CE_AquapolisCenter_AtlantisMG::Board::BoardCell*
CE_AquapolisCenter_AtlantisMG::Board::FindNearestFreeCell(float x, float y) const {
    const std::vector<BoardCell*>& cells = GetCells(m_level);
    // The marks are in table order, as NearestFreeCell expects. A deleted cell counts as occupied,
    // so it cannot win the search and hide a free cell farther off.
    std::vector<bool> occupied;
    for (const BoardCell* cell : cells)
        occupied.push_back(cell == nullptr || cell->IsOccupied());
    const int index = NearestFreeCell(m_level, x, y, occupied);
    return index >= 0 && size_t(index) < cells.size() ? cells[size_t(index)] : nullptr;
}

void CE_AquapolisCenter_AtlantisMG::Board::ClearPreview() {
    for (auto& cells : m_levels)
        for (BoardCell* cell : cells)
            if (cell != nullptr) cell->SetPreview(0, false);
}

bool CE_AquapolisCenter_AtlantisMG::Board::IsLevelLit() const {
    const std::vector<BoardCell*>& cells = GetCells(m_level);
    // Without this test a level with no cells would pass as fully lit.
    if (cells.empty()) return false;
    for (const BoardCell* cell : cells)
        if (cell == nullptr || !cell->IsLit()) return false;
    return true;
}

// ---- Pieces ----

void CE_AquapolisCenter_AtlantisMG::Board::SolveLevel(float time) {
    for (GameObj* piece : m_pieces)
        if (piece != nullptr) piece->MoveToSolution(time);
}

void CE_AquapolisCenter_AtlantisMG::Board::ResetLevel(float time) {
    // All levels are cleared, not just the current one, because the pieces only reach cells of the
    // current level when they go home.
    for (auto& cells : m_levels)
        for (BoardCell* cell : cells) {
            if (cell == nullptr) continue;
            cell->SetPreview(0, false);
            cell->SetLit(false);
            cell->SetOccupied(false);
        }
    for (GameObj* piece : m_pieces)
        if (piece != nullptr) piece->MoveHome(time);
}

void CE_AquapolisCenter_AtlantisMG::Board::ReturnPiecesHome(float time) {
    for (GameObj* piece : m_pieces)
        if (piece != nullptr) piece->MoveToCell(-1, -1, time);
}

void CE_AquapolisCenter_AtlantisMG::Board::FadeOut(float time) {
    for (GameObj* piece : m_pieces)
        if (piece != nullptr) piece->FadeTo(0, time, Linear);
    for (BoardCell* cell : GetCells(m_level))
        if (cell != nullptr) cell->FadeTo(0, time, Linear);
}

// Needed after a piece has left the board: it darkens its whole rays, including bubbles that
// another piece still lights. Call it once that piece's rays are cleared, or they are switched off
// again.
void CE_AquapolisCenter_AtlantisMG::Board::RelightOthers(GameObj* piece) {
    for (GameObj* other : m_pieces)
        if (other != nullptr && other != piece && other->IsPlaced()) other->Relight();
}

// ---- Saving ----

void CE_AquapolisCenter_AtlantisMG::Board::Save() const {
    SetSceneInt(kLevelKey, m_level);
    for (const GameObj* piece : m_pieces)
        if (piece != nullptr) piece->Save();
}

void CE_AquapolisCenter_AtlantisMG::Board::Load() {
    int level = GetSceneInt(kLevelKey, 0);
    bool repaired = false;
    if (level < 0 || level >= kLevels) {
        logMessage(
            "CE_AquapolisCenter_AtlantisMG::Board::Load : WARNING : the saved level %d is not one of the "
            "game's %d; the game goes on at the first.",
            level, kLevels);
        level = 0;
        repaired = true;
    }
    // This comes first: a piece's Load looks its cell up on the current level and lights rays by
    // the type set here.
    SetLevel(level, 0.0f);
    // Pieces load in order of id, so of two saved on one cell the first keeps it and the second
    // goes home. A failure does not stop the loop; the others are still loaded.
    for (GameObj* piece : m_pieces)
        if (piece != nullptr && !piece->Load()) repaired = true;
    if (repaired) Save();
}

} // namespace Tide
