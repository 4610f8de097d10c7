#pragma once
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGame.h"

#include <array>

namespace Tide {

// The rules of the door's maze, apart from its pictures: a 10 x 10 grid of cells, the chip's cell
// and the twelve pearls. The chip steps to a neighbour cell unless the board ends there, the cell is a
// wall, or its own cell is a one-way cell closed that way; a pearl cell entered collects its pearl.
// The maze is solved with the chip on the exit cell and every pearl collected.
class CH1_CityEmbankment_DoloresDoorMiniGame::Maze {
public:
    // Cell types.
    enum CellType {
        kFree = 0,
        kWall = 1,
        kNoRight = 2,
        kNoLeft = 3,
        kNoUp = 4,
        kNoDown = 5,
        kPearl = 6,
        kExit = 7,
    };
    // Directions, numbered as the arrow buttons are.
    enum Direction { kLeft = 2, kRight = 3, kUp = 4, kDown = 5 };

    static constexpr int kSize = 10;
    static constexpr int kPearlCount = 12;
    static constexpr int kStartColumn = 4;
    static constexpr int kStartRow = 0;
    // Cell centres on the scene: x = first x + step x column, y = first y + step x row.
    static constexpr float kFirstX = 529.0f;
    static constexpr float kColumnStep = 60.3f;
    static constexpr float kFirstY = 43.0f;
    static constexpr float kRowStep = 60.0f;

    struct Cell {
        int index = 0;
        int column = 0;
        int row = 0;
        float x = 0.0f;
        float y = 0.0f;
        int type = kFree;
    };

    // Which way the chip may go from its cell.
    struct Ways {
        bool left = true;
        bool right = true;
        bool down = true;
        bool up = true;
    };

    // The maze of the door with the chip on its start cell and no pearl collected.
    Maze();

    // ---- Cells ----

    // The cell, or null outside the board.
    const Cell* GetCell(int column, int row) const;
    // Inside the board and no wall.
    bool IsOpenCell(int column, int row) const;
    // The pearl lying on the cell (0 .. 11), or -1.
    int PearlAt(int column, int row) const;
    int GetExitColumn() const { return m_exitColumn; }
    int GetExitRow() const { return m_exitRow; }
    // The neighbour cell one step towards `direction`; false for an unknown direction.
    static bool Neighbour(int direction, int& column, int& row);

    // ---- The chip ----

    int GetColumn() const { return m_column; }
    int GetRow() const { return m_row; }
    // Sets the chip on the cell and collects a pearl lying there; refused (false) outside the board
    // and on a wall.
    bool PlaceChip(int column, int row);
    // Whether the chip's own cell lets it leave towards `direction` (board and walls not counted).
    bool Leaves(int direction) const;
    // One step: refused (false) when the chip's cell is closed that way, or the neighbour is outside
    // or a wall.
    bool Move(int direction);
    // The ways the chip's cell itself leaves open, without looking at the neighbours.
    Ways CellWays() const;
    // The ways open from the chip's cell: closed by the cell's own type and by neighbours that are
    // outside the board or walls.
    Ways OpenWays() const;

    // ---- Pearls ----

    bool IsCollected(int pearl) const;
    void SetCollected(int pearl, bool collected);
    int CollectedCount() const;
    // Every pearl collected and the chip on the exit cell.
    bool IsSolved() const;
    // The pearl's cell.
    const Cell& PearlCell(int pearl) const {
        return m_cells[static_cast<size_t>(m_pearlCells[static_cast<size_t>(pearl)])];
    }

    // ---- Whole board ----

    // Every pearl collected, the chip on the exit cell.
    void CollectAll();
    // No pearl collected, the chip on its start cell.
    void ResetPieces();

private:
    std::array<Cell, kSize * kSize> m_cells{};
    std::array<int, kPearlCount> m_pearlCells{};
    std::array<bool, kPearlCount> m_collected{};
    int m_column = kStartColumn;
    int m_row = kStartRow;
    int m_exitColumn = 0;
    int m_exitRow = 0;
};

} // namespace Tide
