/*
 * Searches for a winning placement by brute force, asking the game's own rules about each choice
 * of three cells. The last piece's cell changes fastest, and the first placement that lights the
 * level is returned, so the answer is the same on each run.
 */
#include "tests/support/AtlantisSolver.h"

namespace testsupport {

using Game = Tide::CE_AquapolisCenter_AtlantisMG;

std::vector<Game::Placement> AtlantisSolution(int level) {
    const std::vector<Game::CellSpec>& cells = Game::LevelCells(level);
    const size_t n = cells.size();
    int types[Game::kPieces];
    for (int piece = 0; piece < Game::kPieces; ++piece)
        types[piece] = Game::LevelSetup(level, piece).type;
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b)
            for (size_t c = 0; c < n; ++c) {
                // With fewer than three cells no choice passes this test, and the result is empty.
                if (a == b || b == c || a == c) continue;
                const std::vector<Game::Placement> placements = {
                    {types[0], cells[a].col, cells[a].row},
                    {types[1], cells[b].col, cells[b].row},
                    {types[2], cells[c].col, cells[c].row},
                };
                if (Game::LightsWholeLevel(level, placements)) return placements;
            }
    return {};
}

} // namespace testsupport
