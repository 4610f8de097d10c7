// The slope's and the second shore's part of the sample tree: the lines their places speak, the
// sounds they play and the music under the dolphin's coming. Their pictures, close-ups and ways are
// the scene descriptions chapter2-slope.txt and chapter2-shore2.txt.
#include "tests/support/SoundFixtures.h"
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

// Texts, effects and music are added in turn, each to its own list of out. The slope's entries
// come before the second shore's in both the texts and the effects.
void AddChapter2Slope(SamplePartFiles& out) {
    out.strings +=
        "    <Text id=\"CH2_SLOPE_BUSH_CU_OPEN\">A thick bush. Something glints between its roots.</Text>\n"
        "    <Text id=\"CH2_SLOPE_BUSH_CU_INS_MACHETE\">The branches are too tough to break by hand. I need "
        "a blade.</Text>\n"
        "    <Text id=\"CH2_SLOPE_BEAR_CU_OPEN\">A bear cub. It is holding something shiny.</Text>\n"
        "    <Text id=\"CH2_SLOPE_BEAR_CU_INS_HONEYCOMB\">It growls at me. Maybe something sweet would "
        "calm it.</Text>\n"
        "    <Text id=\"CH2_SLOPE_GLACIER_CU_OPEN\">The glacier leads down to the sea.</Text>\n"
        "    <Text id=\"CH2_SLOPE_GLACIER_CU_NEED_ICE_BOOTS\">The ice is too slippery. I would need boots "
        "for climbing.</Text>\n"
        "    <Text id=\"CH2_SLOPE_STAUE_CU_OPEN\">An old statue with four empty sockets.</Text>\n"
        "    <Text id=\"CH2_SLOPE_STAUE_CU_NEED_INS_RUNES\">Four sockets in the stone. Something must be "
        "set into them.</Text>\n"
        "    <Text id=\"BB_CH2_SHORE2_USE_WHISTLE\">The dolphin is far away. It would hear a "
        "whistle.</Text>\n"
        "    <Text id=\"BB_CH2_SHORE2_PANTHEON_WALL\">Old carvings, worn by the wind.</Text>\n"
        "    <Text id=\"BB_CH2_SHORE2_CU_PANTHEON\">Someone has left things here.</Text>\n"
        "    <Text id=\"BB_CH2_SHORE2_CU_WATER_OPEN\">Clear fresh water.</Text>\n"
        "    <Text id=\"BB_CH2_SHORE2_CU_WATER_ADD_BOWLER\">I could carry this water in something.</Text>\n";

    // Fifteen sounds in steps of 25 Hz run from 300 to 650 Hz. The second shore's five begin at
    // 550 Hz with the whistle.
    double hz = 300.0;
    for (const char* sound :
         {"CH2-Slope/machete_branch", "CH2-Slope/click_branch", "CH2-Slope/footstep_ice",
          "CH2-Slope/click_ice", "CH2-Slope/bear_eat", "CH2-Slope/click_bear",
          "CH2-Slope/insert_medal_in_stone", "CH2-Slope/statue_move", "CH2-Slope/click_stone_rock_statue",
          "CH2-Slope/closeup_bear", "CH2-Shore2/whistle", "CH2-Shore2/water_collect", "CH2-Shore2/waves_loop",
          "CH2-Shore2/water_stream_loop", "CH2-Shore2/water_stream_closeup"}) {
        out.sounds.emplace_back(sound, hz);
        hz += 25.0;
    }

    // The music under the dolphin's coming, played once.
    const int rate = 22050;
    // The track has a fixed tone of 520 Hz, which falls between the effects' steps of 500 and 525
    // Hz, so it matches none of them and does not move when the effect list changes. As many
    // samples as the rate make it one second long.
    out.files.emplace_back("res/sounds/music/ambients2/dolphin_shore2.ogg",
                           testsupport::encodeOgg(testsupport::sine(rate, 1, rate, 520.0, 5000), 1, rate));
}

} // namespace sampledata
