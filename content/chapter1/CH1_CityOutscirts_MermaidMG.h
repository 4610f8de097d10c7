#pragma once
#include "core/FPoint.h"
#include "content/shared/ApplyObj.h"
#include "framework/AnimSprite.h"
#include "scenes/MgToolButtonListener.h"
#include "scenes/MiniGameSceneBase.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Tide {

class MgToolButtonExt;
class QuenScene;

// The mermaid's elevator in the city outskirts. The machine stays locked until the mermaid figure is
// put on its mounting; the platform then rises and the sorting puzzle opens: twelve gems of three
// colours lie in three vertical shafts (columns 0, 5 and 10 of a 7 x 11 grid), split by a corridor
// (row 3) in which a claw carriage rides. Its four buttons ride it left or right to the next shaft,
// turn its claws up or down, and throw: the carriage reaches into the half-shaft its claws point at,
// takes the nearest gem or puts the carried one on the farthest free cell, and rides back. Each shaft
// must end with one colour: blue left, green in the middle, violet right. The board, the carriage and
// its load are saved after every ride, so a visit goes on where the last one stopped.
class CH1_CityOutscirts_MermaidMG : public MiniGameSceneBase, public MgToolButtonListener {
public:
    class ApplyObj;
    class Cell;
    class Gem;
    class Elevator;
    class Board;

    static constexpr const char* kSceneId = "CH1-CityOutscirts-MermaidMG";
    static constexpr const char* kParentId = "CH1-CityOutskirts";
    static constexpr const wchar_t* kMermaidItem = L"CH1-MERMAID";

    // ---- The grid ----

    static constexpr int kRows = 7;
    static constexpr int kColumns = 11;
    static constexpr int kCorridorRow = 3;
    static constexpr int kGemCount = 12;
    // Cell types.
    static constexpr int kFree = 9;
    static constexpr int kOccupied = 10;
    // Gem colours.
    static constexpr int kViolet = 11;
    static constexpr int kBlue = 12;
    static constexpr int kGreen = 13;
    // Where the claws point.
    static constexpr int kClawsDown = 14;
    static constexpr int kClawsUp = 15;
    // Ride sides of the left and right buttons.
    static constexpr int kLeft = 3;
    static constexpr int kRight = 4;

    // The screen centre of a grid point.
    static FPoint GridPosition(int row, int column);
    // Whether the cell lies in a shaft or the corridor (every other cell is wall).
    static bool IsPlayCell(int row, int column);
    // The shaft column a corridor ride ends at from `column` to `side`, or -1 when the carriage stands
    // at the board's edge on that side.
    static int RideTarget(int column, int side);
    // The cell type at (row, column); -1 outside the grid.
    using CellTypeAt = std::function<int(int row, int column)>;
    // How many free cells the carriage on (row, column) can ride past in the direction `step` (+1 down,
    // -1 up), counted from the cell `reach` rows away: it stops at a missing or taken cell, at the
    // corridor unless it starts there, and at the board's edge. 0 on the edge row itself.
    static int CountFree(const CellTypeAt& typeAt, int row, int column, int reach, int step);
    // The colour of the gem at (row, column), 0 when none.
    using GemColourAt = std::function<int(int row, int column)>;
    // Every half-shaft holds two gems of its shaft's colour, the inner one on row 1 or 5.
    static bool IsSorted(const GemColourAt& colourAt);
    // The colour each shaft must end with.
    static int ShaftColour(int column);

    // One gem of the starting layout.
    struct GemPlace {
        int column;
        int row;
        int colour;
    };
    static const std::array<GemPlace, kGemCount>& InitialLayout();

    // The board's rules without pictures or timing: the same moves as the buttons, each run to its
    // end (a throw includes the ride back). Used to check a line of play and to plan one.
    struct Layout {
        struct Spot {
            int row = 0;
            int column = 0;
            int colour = kGreen;
        };
        enum Outcome { kMoved, kBlocked, kNothing };

        std::array<Spot, kGemCount> gems{};
        int elevatorColumn = 5;
        int elevatorRow = kCorridorRow;
        int direction = kClawsDown;
        // Index of the carried gem, -1 when none (it keeps the cell it was taken from).
        int carried = -1;
        // Set at the end of a ride when the board is sorted.
        bool won = false;

        static Layout Initial(int direction = kClawsDown);
        int TypeAt(int row, int column) const;
        int ColourAt(int row, int column) const;
        int GemAt(int row, int column) const;
        Outcome Ride(int side);
        Outcome Turn();
        Outcome Throw();
        // A key of the whole state, for searches.
        std::string Key() const;

    private:
        void EndRide();
    };

    explicit CH1_CityOutscirts_MermaidMG(TideAppBase* app);
    ~CH1_CityOutscirts_MermaidMG() override;
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnToolButtonAction(int id, MgToolButtonExt* button) override;

    // ---- The game ----

    void Win();
    void PlaceSolution();
    void SaveBoard();
    void LoadBoard();
    void RestorePlatform();
    // The figure is on its mounting: the board is built and the platform starts to rise.
    void OnMermaidMounted();

    Board* GetBoard() const { return m_board; }
    ApplyObj* GetApplyObj() const { return m_applyObj; }
    MgToolButtonExt* GetButton(const std::string& name) const;
    BaseGameObj* GetDarkOverlay() const { return m_overlay; }
    // The board as its objects stand now (the carriage's load included).
    Layout Snapshot() const;

private:
    void MakeBoard();
    void RemoveBoard();

    Board* m_board = nullptr;
    ApplyObj* m_applyObj = nullptr;
    BaseGameObj* m_overlay = nullptr;
    std::vector<MgToolButtonExt*> m_buttons;
    std::vector<Gem*> m_skipGems;
};

// ---- Pieces ----

// The click area over the locked machine: only the mermaid figure fits.
class CH1_CityOutscirts_MermaidMG::ApplyObj : public Tide::ApplyObj {
public:
    explicit ApplyObj(CH1_CityOutscirts_MermaidMG* owner);

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;

private:
    CH1_CityOutscirts_MermaidMG* m_game;
};

// One cell of the grid: free, or taken by a gem or a wall. Never drawn.
class CH1_CityOutscirts_MermaidMG::Cell : public BaseGameObj {
public:
    explicit Cell(ObjScene* scene) : BaseGameObj(scene) {}
    void Draw(Graphics& g) override { (void)g; }

    int type = kFree;
};

// A gem with its shadow.
class CH1_CityOutscirts_MermaidMG::Gem : public AnimSprite {
public:
    Gem(CH1_CityOutscirts_MermaidMG* owner, int row, int column, int colour, int index);

    void SetCell(int row, int column);
    int GetRow() const { return m_row; }
    int GetColumn() const { return m_column; }
    int GetColour() const { return m_colour; }
    int GetIndex() const { return m_index; }
    AnimSprite* GetShadow() const { return m_shadow; }

private:
    int m_row;
    int m_column;
    int m_colour;
    int m_index;
    AnimSprite* m_shadow = nullptr;
};

// The claw carriage: rides along the corridor and into the half-shafts, takes and puts gems.
class CH1_CityOutscirts_MermaidMG::Elevator : public AnimSprite {
public:
    enum Timer { kTimerShadow = 0, kTimerRideBack = 99, kTimerHold = 102, kTimerLet = 103 };

    explicit Elevator(CH1_CityOutscirts_MermaidMG* owner);

    void OnMoveFinished() override;
    void OnTimer(int id) override;

    void MoveAlongRow(int side);
    void MoveDown(int reach);
    void MoveUp(int reach);
    void Act();
    void Catch();
    void Release();
    void Flip(float seconds);
    void AttachShadow();
    // Takes `gem` on the claws at once (a saved load).
    void Hold(Gem* gem);
    // Puts the elevator at its cell.
    void PlaceAt(int row, int column);
    // Lets the load go without a move (the board is taken away).
    void DropLoad();

    int GetRow() const { return m_row; }
    int GetColumn() const { return m_column; }
    int GetDirection() const { return m_direction; }
    bool IsCarrying() const { return m_carrying; }
    Gem* GetCarried() const { return m_carried; }
    BaseGameObj* GetLight() const { return m_light; }

private:
    void Ride(int reach, int step);
    BaseGameObj* LightFor(int colour) const;
    int TypeAt(int row, int column) const;

    CH1_CityOutscirts_MermaidMG* m_owner;
    bool m_carrying = false;
    bool m_return = false;
    AnimSprite* m_leftClaw = nullptr;
    AnimSprite* m_rightClaw = nullptr;
    int m_column = 5;
    int m_row = kCorridorRow;
    int m_direction = kClawsDown;
    Gem* m_carried = nullptr;
    BaseGameObj* m_light = nullptr;
    BaseGameObj* m_greenLight = nullptr;
    BaseGameObj* m_blueLight = nullptr;
    BaseGameObj* m_violetLight = nullptr;
};

// The grid of cells, the gems in index order and the carriage. Never drawn.
class CH1_CityOutscirts_MermaidMG::Board : public AnimSprite {
public:
    explicit Board(CH1_CityOutscirts_MermaidMG* owner);
    ~Board() override;
    void Draw(Graphics& g) override { (void)g; }

    Cell* CellAt(int column, int row) const;
    Gem* GemAt(int row, int column) const;
    Gem* GemByIndex(int index) const;
    void BuildInitialLayout();
    void CheckWin();
    void AddGem(Gem* gem) { m_gems.push_back(gem); }

    const std::vector<Gem*>& GetGems() const { return m_gems; }
    Elevator* GetElevator() const { return m_elevator; }

private:
    CH1_CityOutscirts_MermaidMG* m_owner;
    std::vector<Gem*> m_gems;
    std::vector<std::vector<Cell*>> m_cells;
    Elevator* m_elevator = nullptr;
};

} // namespace Tide
