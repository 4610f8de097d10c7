#pragma once

namespace Tide {

// The three kinds of collectibles hidden in the game scenes, by their scene-file node type.
enum LilyKind : int {
    kLilyTurtleSymbol = 0,  // "LilyX", counted in "lily_count"
    kLilySeaInhabitant = 1, // "Lily", counted in "SeaInhabitant_count"
    kLilyMoneyShell = 2,    // "LilyM", its worth added to "Money_count"
};

} // namespace Tide
