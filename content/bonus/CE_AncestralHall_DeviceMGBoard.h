#pragma once
#include "content/bonus/CE_AncestralHall_DeviceMG.h"

#include <vector>

namespace Tide {

// The device's board: the sea horse and the 25 cells, made row by row (y outer, x inner), so that a
// cell's index is y * 5 + x. It belongs to the scene, which deletes it; the horse and the cells are
// scene objects that the scene deletes.
class CE_AncestralHall_DeviceMG::Board {
public:
    class BoardCell;

    explicit Board(CE_AncestralHall_DeviceMG* owner);

    BoardCell* FindCell(int x, int y) const;
    BoardCell* FindCellByIndex(int index) const;
    bool AreAllVisited() const;
    // Every cell writes its mark, the horse its cell.
    void Save() const;
    // Every cell takes its saved mark; the horse goes to its saved cell (0, 0 when none is saved) at
    // once, which marks that cell.
    void Load();
    // Every cell marked, the horse on 3, 3: the picture of a skipped game.
    void VisitAll(float seconds);
    // Every mark cleared, the horse back on its start cell, which is marked again.
    void ClearAll(float seconds);
    void CreateMoveLights();
    void SetAllUnavailable(float seconds);
    // The cells and the horse fade out; nothing takes the mouse.
    void HideAll(float seconds);

    GameObj* GetHorse() const { return m_horse; }
    const std::vector<BoardCell*>& GetCells() const { return m_cells; }
    CE_AncestralHall_DeviceMG::Marks GetMarks() const;
    // The scene deletes one of the board's objects: the board forgets it.
    void Forget(BaseGameObj* obj);

private:
    GameObj* m_horse = nullptr;
    std::vector<BoardCell*> m_cells;
};

} // namespace Tide
