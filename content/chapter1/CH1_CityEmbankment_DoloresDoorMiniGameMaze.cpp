/*
 * Holds the rules of the maze without any drawing: a text layout is turned into cells, and the
 * chip's cell and the pearl flags are the state that changes. A step is tested twice, first by
 * Leaves for the cell being left, then by PlaceChip for the cell being entered, which also takes a
 * pearl lying there. OpenWays joins both tests to tell which arrows can be used now. IsSolved
 * reads the same state and stores nothing.
 */
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGameMaze.h"

namespace Tide {

namespace {

using Maze = CH1_CityEmbankment_DoloresDoorMiniGame::Maze;

// The maze, rows top to bottom: "." free, "#" wall, "2" .. "5" one-way cells, "G" a pearl, "T" the
// exit.
constexpr const char* kLayout[Maze::kSize] = {
    "G.4#..#2..", //
    ".#.24#G4#G", //
    "2.55G.4...", //
    "5..4###.5#", //
    "2.G.5.G3.#", //
    ".G##.#.#G#", //
    ".#G.G#.#.#", //
    "5.4.52..3G", //
    ".###..#..4", //
    ".T..G3#24#", //
};

int TypeOf(char c) {
    switch (c) {
    case '#':
        return Maze::kWall;
    case '2':
        return Maze::kNoRight;
    case '3':
        return Maze::kNoLeft;
    case '4':
        return Maze::kNoUp;
    case '5':
        return Maze::kNoDown;
    case 'G':
        return Maze::kPearl;
    case 'T':
        return Maze::kExit;
    // "." ends up here, and so would any mistyped character, as a free cell.
    default:
        return Maze::kFree;
    }
}

} // namespace

CH1_CityEmbankment_DoloresDoorMiniGame::Maze::Maze() {
    int pearl = 0;
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            Cell& cell = m_cells[static_cast<size_t>(row * kSize + column)];
            cell.index = row * kSize + column;
            cell.column = column;
            cell.row = row;
            cell.x = kFirstX + kColumnStep * static_cast<float>(column);
            cell.y = kFirstY + kRowStep * static_cast<float>(row);
            cell.type = TypeOf(kLayout[row][column]);
            // Pearls are numbered row by row from the left: column 0, row 0 is pearl 0, and column
            // 6, row 1 (index 16) is pearl 1. Saved games use these numbers, so moving a "G" in
            // the layout can change which pearl a stored flag means.
            if (cell.type == kPearl && pearl < kPearlCount)
                m_pearlCells[static_cast<size_t>(pearl++)] = cell.index;
            if (cell.type == kExit) {
                m_exitColumn = column;
                m_exitRow = row;
            }
        }
}

// ---- Cells ----

const CH1_CityEmbankment_DoloresDoorMiniGame::Maze::Cell*
CH1_CityEmbankment_DoloresDoorMiniGame::Maze::GetCell(int column, int row) const {
    if (column < 0 || column >= kSize || row < 0 || row >= kSize) return nullptr;
    return &m_cells[static_cast<size_t>(row * kSize + column)];
}

bool CH1_CityEmbankment_DoloresDoorMiniGame::Maze::IsOpenCell(int column, int row) const {
    const Cell* cell = GetCell(column, row);
    return cell != nullptr && cell->type != kWall;
}

int CH1_CityEmbankment_DoloresDoorMiniGame::Maze::PearlAt(int column, int row) const {
    const Cell* cell = GetCell(column, row);
    if (cell == nullptr) return -1;
    for (int pearl = 0; pearl < kPearlCount; ++pearl)
        if (m_pearlCells[static_cast<size_t>(pearl)] == cell->index) return pearl;
    return -1;
}

// Does no range check: a step left from column 0 gives -1, which GetCell later turns into null. An
// unknown direction leaves both values alone.
bool CH1_CityEmbankment_DoloresDoorMiniGame::Maze::Neighbour(int direction, int& column, int& row) {
    switch (direction) {
    case kLeft:
        --column;
        return true;
    case kRight:
        ++column;
        return true;
    case kUp:
        --row;
        return true;
    case kDown:
        ++row;
        return true;
    default:
        return false;
    }
}

// ---- The chip ----

bool CH1_CityEmbankment_DoloresDoorMiniGame::Maze::PlaceChip(int column, int row) {
    // A refused cell changes neither the position nor a flag.
    if (!IsOpenCell(column, row)) return false;
    m_column = column;
    m_row = row;
    const int pearl = PearlAt(column, row);
    if (pearl >= 0) m_collected[static_cast<size_t>(pearl)] = true;
    return true;
}

bool CH1_CityEmbankment_DoloresDoorMiniGame::Maze::Leaves(int direction) const {
    // Asks only whether the chip's own cell lets it out that way; a wall or the edge beyond is not
    // considered.
    const Ways ways = CellWays();
    switch (direction) {
    case kLeft:
        return ways.left;
    case kRight:
        return ways.right;
    case kUp:
        return ways.up;
    case kDown:
        return ways.down;
    default:
        return false;
    }
}

bool CH1_CityEmbankment_DoloresDoorMiniGame::Maze::Move(int direction) {
    if (!Leaves(direction)) return false;
    int column = m_column, row = m_row;
    Neighbour(direction, column, row);
    return PlaceChip(column, row);
}

CH1_CityEmbankment_DoloresDoorMiniGame::Maze::Ways
CH1_CityEmbankment_DoloresDoorMiniGame::Maze::CellWays() const {
    Ways ways;
    // The chip must stand on the board, as the cell is used without a null check. A one-way cell
    // limits leaving, not entering: from column 4, row 1 the chip can go left onto the "2" at
    // column 3, but not back to the right.
    switch (GetCell(m_column, m_row)->type) {
    case kNoRight:
        ways.right = false;
        break;
    case kNoLeft:
        ways.left = false;
        break;
    case kNoUp:
        ways.up = false;
        break;
    case kNoDown:
        ways.down = false;
        break;
    default:
        break;
    }
    return ways;
}

CH1_CityEmbankment_DoloresDoorMiniGame::Maze::Ways
CH1_CityEmbankment_DoloresDoorMiniGame::Maze::OpenWays() const {
    Ways ways = CellWays();
    // On the "2" at column 3, row 1, right is closed by the cell itself and up by the wall above,
    // so left and down remain.
    ways.left = ways.left && IsOpenCell(m_column - 1, m_row);
    ways.right = ways.right && IsOpenCell(m_column + 1, m_row);
    ways.up = ways.up && IsOpenCell(m_column, m_row - 1);
    ways.down = ways.down && IsOpenCell(m_column, m_row + 1);
    return ways;
}

// ---- Pearls ----

bool CH1_CityEmbankment_DoloresDoorMiniGame::Maze::IsCollected(int pearl) const {
    return pearl >= 0 && pearl < kPearlCount && m_collected[static_cast<size_t>(pearl)];
}

void CH1_CityEmbankment_DoloresDoorMiniGame::Maze::SetCollected(int pearl, bool collected) {
    // Numbers out of range are ignored. The chip's cell plays no part, so Load can restore flags
    // in any order.
    if (pearl >= 0 && pearl < kPearlCount) m_collected[static_cast<size_t>(pearl)] = collected;
}

int CH1_CityEmbankment_DoloresDoorMiniGame::Maze::CollectedCount() const {
    int count = 0;
    for (bool collected : m_collected)
        count += collected ? 1 : 0;
    return count;
}

bool CH1_CityEmbankment_DoloresDoorMiniGame::Maze::IsSolved() const {
    // Reaching the exit with eleven pearls does not count; the chip can leave it again, fetch the
    // last one and return.
    return m_column == m_exitColumn && m_row == m_exitRow && CollectedCount() == kPearlCount;
}

// ---- Whole board ----

void CH1_CityEmbankment_DoloresDoorMiniGame::Maze::CollectAll() {
    // Both whole-board changes write the state directly, without the checks of PlaceChip.
    m_collected.fill(true);
    m_column = m_exitColumn;
    m_row = m_exitRow;
}

void CH1_CityEmbankment_DoloresDoorMiniGame::Maze::ResetPieces() {
    // As the chip is not placed through PlaceChip, no pearl is taken by the reset itself.
    m_collected.fill(false);
    m_column = kStartColumn;
    m_row = kStartRow;
}

} // namespace Tide
