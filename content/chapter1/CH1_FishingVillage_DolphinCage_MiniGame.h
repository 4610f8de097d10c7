#pragma once
#include "core/FPoint.h"
#include "content/shared/ApplyObj.h"
#include "framework/AnimSprite.h"
#include "scenes/MgToolButtonListener.h"
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <string>
#include <vector>

namespace Tide {

class MgToolButtonExt;
class QuenScene;
class VertexAnimObj;

// The lock of the dolphin's cage in the fishing village: a board of 7 x 5 cells with round chips,
// one of them the dolphin's, and 24 pistons around it, one at each end of every row and column, each
// worked by its own button. A piston pushes the chips of its lane toward the far side as far as
// there is room, then withdraws. The dolphin's chip must first stop on the key cell, where it takes
// the key, and then, with the key, on the door cell; the cage opens and the player is back in the
// village. The lock stays shut until the yellow stone is put into it. The board is saved after every
// piston move.
class CH1_FishingVillage_DolphinCage_MiniGame : public MiniGameSceneBase, public MgToolButtonListener {
public:
    class ApplyObj;
    class Piston;
    class Fishka;

    static constexpr const char* kSceneId = "CH1-FishingVillage-DolphinCageMG";
    static constexpr const char* kParentId = "CH1-FishingVillage";
    static constexpr const wchar_t* kStoneItem = L"CH1-YELLOW-STONE";

    // ---- The board ----

    static constexpr int kColumns = 9;
    static constexpr int kRows = 7;
    static constexpr int kPistonCount = 24;
    // Cell states.
    static constexpr int kEmpty = 0;
    static constexpr int kFrame = 1;
    static constexpr int kChip = 2;
    static constexpr int kDolphin = 3;
    static constexpr int kHead = 9;
    // Push directions.
    static constexpr int kPushRight = 1;
    static constexpr int kPushUp = 2;
    static constexpr int kPushLeft = 3;
    static constexpr int kPushDown = 4;
    // The key cell and the door cell (column, row).
    static constexpr int kKeyColumn = 7;
    static constexpr int kKeyRow = 2;
    static constexpr int kDoorColumn = 3;
    static constexpr int kDoorRow = 1;

    // Cells by [column][row].
    using Grid = std::array<std::array<int, kRows>, kColumns>;

    // One piston: its push direction, its lane (column or row), the first cell its head steps into
    // (row or column), its picture and its place at rest.
    struct PistonPlace {
        int direction;
        int lane;
        int firstEntry;
        const char* image;
        float width;
        float height;
        float restX;
        float restY;
    };

    static Grid StartGrid();
    static bool IsPlayCell(int column, int row);
    // The screen centre of a playing cell.
    static FPoint CellPosition(int column, int row);
    static PistonPlace PistonAt(int id);
    // The cell (column, row) of a lane at `entry` (a row for vertical lanes, a column for others).
    static void LaneCell(const PistonPlace& piston, int entry, int& column, int& row);
    // +1 or -1: the way a piston's entry moves ahead.
    static int AheadStep(int direction);
    // One step of a piston whose head is to enter the lane at `entry`: an empty cell takes the head
    // (1); a chip is shoved with the chips before the first empty cell ahead one cell on and the head
    // takes its cell (2); otherwise nothing changes (0: a chip with no room, or the lane's end).
    static int PushStep(Grid& grid, const PistonPlace& piston, int entry);
    // A whole push of piston `id`, the head withdrawn at its end; false when nothing changed.
    static bool Push(Grid& grid, int id);
    // Where the dolphin's chip stands, false when none does.
    static bool FindDolphin(const Grid& grid, int& column, int& row);
    // A saved cell value as the board can hold it: frame cells are frame; anything unknown in a
    // playing cell goes back to the start value.
    static int SaneCell(int column, int row, int value);

    explicit CH1_FishingVillage_DolphinCage_MiniGame(TideAppBase* app);
    ~CH1_FishingVillage_DolphinCage_MiniGame() override;
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;
    void OnToolButtonAction(int id, MgToolButtonExt* button) override;
    void DeleteObject(BaseGameObj* obj) override;

    // ---- The game ----

    // A button was pressed: its piston starts to push.
    void OnToolButton(int id);
    void PushLane(Piston* piston, int lane, int buttonId, float speed);
    // The piston's move has ended.
    void OnPistonMoved(Piston* piston);
    void SaveBoard();
    void LoadBoard();
    void CheckKeyAndDoor();
    void Win();
    // The stone is in: the lock opens for play.
    void OnStonePut();

    const Grid& GetGrid() const { return m_grid; }
    bool HasKey() const { return m_keyHeld; }
    Piston* GetPiston(int id) const;
    Fishka* GetChip(int column, int row) const;
    MgToolButtonExt* GetButton(int id) const;
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    VertexAnimObj* GetChainVao() const { return m_chainVao; }
    VertexAnimObj* GetCoverVao() const { return m_coverVao; }

private:
    void BuildChips();
    void RemoveChips();
    void ClearHeads();
    void RebuildBoard();
    void AttachKeyToDolphin();

    Grid m_grid{};
    std::array<std::array<FPoint, kRows>, kColumns> m_layout{};
    std::array<std::array<Fishka*, kRows>, kColumns> m_chips{};
    std::array<Piston*, kPistonCount> m_pistons{};
    std::array<MgToolButtonExt*, kPistonCount> m_buttons{};
    VertexAnimObj* m_chainVao = nullptr;
    VertexAnimObj* m_coverVao = nullptr;
    ApplyObj* m_applyObj = nullptr;
    bool m_keyHeld = false;
};

// ---- Pieces ----

// The click area over the shut lock: only the yellow stone fits; anything else, an empty hand too,
// is told to try something else.
class CH1_FishingVillage_DolphinCage_MiniGame::ApplyObj : public Tide::ApplyObj {
public:
    explicit ApplyObj(CH1_FishingVillage_DolphinCage_MiniGame* owner);

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;
    void OnEmptyHand() override;

private:
    CH1_FishingVillage_DolphinCage_MiniGame* m_game;
};

// One piston: pushes its lane one cell per move.
class CH1_FishingVillage_DolphinCage_MiniGame::Piston : public AnimSprite {
public:
    Piston(CH1_FishingVillage_DolphinCage_MiniGame* owner, const PistonPlace& place);

    void OnMoveFinished() override;

    const PistonPlace& GetPlace() const { return m_place; }
    int direction;
    int lane;
    int entry;
    int buttonId = -1;
    bool pushing = false;
    bool retracting = false;

private:
    CH1_FishingVillage_DolphinCage_MiniGame* m_owner;
    PistonPlace m_place;
};

// One chip on the board (the dolphin's has its own picture).
class CH1_FishingVillage_DolphinCage_MiniGame::Fishka : public AnimSprite {
public:
    Fishka(CH1_FishingVillage_DolphinCage_MiniGame* owner, int column, int row, bool dolphin);

    bool IsDolphin() const { return m_dolphin; }

private:
    bool m_dolphin;
};

} // namespace Tide
