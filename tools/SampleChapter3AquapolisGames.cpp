// The part of the sample tree for the Aquapolis centre's cube machine and tablet doors: their rules
// texts, the cage the cube machine gives, and the sounds of both games.
#include "tools/SamplePart.h"

namespace sampledata {

void AddChapter3AquapolisGames(SamplePartFiles& out) {
    out.strings +=
        R"(    <Text id="CH3_AQUAPOLIS_CENTER_MG_CUBE_DESCRIPTION">Bring every figure back to its own cell. Pick two figures of the same kind and they exchange their cells. Three figures never move.</Text>
    <Text id="CH3_AQUAPOLIS_CENTER_MG_TABLETS_DESCRIPTION">Set every medal on the cell its symbol asks for. Pick a medal, then the empty place beside it, and the medal moves there.</Text>
)";
    double hz = 540.0;
    for (const char* name :
         {"CH3-AquapolisCenter/select_mg", "CH3-AquapolisCenter/move_mg", "CH3-AquapolisCenter/mg_win_block",
          "CH3-AquapolisCenter/insert_put_stone_on_rock", "CH3-AquapolisCenter/click_stone_rock_statue",
          "CH3-AquapolisCenter/insert_medal_2", "CH3-AquapolisCenter/open_mg",
          "CH3-AquapolisCenter/click_medal", "CH3-AquapolisCenter/move_medal"}) {
        out.sounds.emplace_back(name, hz);
        hz += 20.0;
    }
}

} // namespace sampledata
