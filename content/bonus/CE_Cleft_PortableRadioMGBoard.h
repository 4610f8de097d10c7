#pragma once
#include "content/bonus/CE_Cleft_PortableRadioMG.h"
#include "framework/BaseGameObj.h"

#include <memory>
#include <vector>

namespace Tide {

// The radio's wall and program: the 54 cells (which the board owns), the claw, the eleven stones in
// id order and the steps of the program, oldest first. Not drawn and not in the scene: the scene owns
// it; the claw, the stones and the step icons are the scene's objects.
class CE_Cleft_PortableRadioMG::Board : public BaseGameObj {
public:
    // Each step icon stands this far right of the one added after it.
    static constexpr float kStepSpacing = 107.0f;
    static constexpr float kEditLock = 0.5f;
    static constexpr float kEmptyRunLock = 1.0f;
    static constexpr float kAbortLock = 1.0f;
    static constexpr float kDropDelay = 0.3f;
    static constexpr float kClearDelay = 0.5f;
    static constexpr float kLeaveAfterWin = 4.0f;
    static constexpr float kResetSeconds = 1.0f;

    // Builds the cells row by row, the claw at the start cell with open black tongs and the stones
    // in id order, all present.
    explicit Board(CE_Cleft_PortableRadioMG* scene);
    ~Board() override;

    // ---- The program ----

    void AddAction(int type);
    void RemoveLastAction();
    void Run();
    void ExecuteNextAction();
    void DropFirstAction();
    void ClearActions();
    void ShowActionErrors();

    // ---- The wall ----

    void UpdateCells();
    // The present stone covering the cell, or null.
    Stone* GetStoneAt(int col, int row) const;
    bool IsStoneFree(const Stone* stone) const;
    void CheckWin();
    void SaveStones();
    void LoadStones();
    void Reset();
    void SolveAll();

    // ---- State ----

    Elevator* GetClaw() const { return m_claw; }
    const std::vector<Stone*>& GetStones() const { return m_stones; }
    const std::vector<Action*>& GetActions() const { return m_actions; }
    const std::vector<std::unique_ptr<Cell>>& GetCells() const { return m_cells; }
    Cell* GetCell(int col, int row) const;
    FreeGrid GetFreeGrid() const;
    Presence GetPresence() const;
    bool HasGrab() const;
    // The scene deletes one of the board's objects.
    void Forget(BaseGameObj* obj);

private:
    // Every step icon glides to its place in the row over `seconds`: the newest at the left end.
    void LineUpActions(float seconds);

    CE_Cleft_PortableRadioMG* m_owner;
    std::vector<std::unique_ptr<Cell>> m_cells;
    Elevator* m_claw = nullptr;
    std::vector<Stone*> m_stones;
    std::vector<Action*> m_actions;
};

} // namespace Tide
