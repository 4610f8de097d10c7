// The ancient city's and the city square's part of the sample tree: their message-line texts, their
// sound effects and the music of the city square's two cut-scenes. Their scenes are the descriptions
// bonus-ancient-city.txt and bonus-city-square.txt.
#include "tools/SamplePart.h"

#include "tests/support/SoundFixtures.h"

#include <string>
#include <utility>

namespace sampledata {

namespace {

struct CitySquareText {
    const char* key;
    const char* text;
};

const CitySquareText kCityTexts[] = {
    {"BB_CE-ANCIENTCITY_USE_LUMINARE_EMPTY_CLICK", "The fish dart away from my hands. A light might lure them."},
    {"BB_CE-ANCIENTCITY_WALL_OPEN_CU", "Paintings of the old city. A piece of the wall is missing."},
    {"BB_CE-ANCIENTCITY_TABLE_OPEN_CU", "A Borean's hologram flickers over the tablet."},
    {"BB_CE-ANCIENTCITY_WALL_USE_PART_EMPTY_CLICK", "Something must fill this gap in the wall."},
    {"BB_CE-ANCIENTCITY_TABLE_USE_JEWELS_EMPTY_CLICK", "The hollows in the tablet are shaped for gems."},
    {"BB_CE_CITY_SQUARE_USE_PORTABLE_RADIO", "The kraken will not let me near. A loud noise might drive it off."},
    {"BB_CE_CITY_SQUARE_STATUE_CANT_ACCESS", "The kraken guards the statue."},
    {"BB_CE_CITY_SQUARE_USE_CROWN", "The statue's head is bare. It once wore a crown."},
    {"BB_CE_CITY_SQUARE_OPEN_CU_STATUE", "The king of Aquapolis, waiting for his crown."},
};

const char* const kCitySounds[] = {
    "CE-AncientCity/catch_fish",
    "CE-AncientCity/insert_rock_uw",
    "CE-AncientCity/rock_move_uw",
    "CE-AncientCity/gem_stone_create",
    "CE-CitySquare/click_stone_rock_statue_uw",
    "CE-CitySquare/insert_crown",
};

// The music of the kraken's and of the final cut-scene: path and tone.
const std::pair<const char*, double> kCityTracks[] = {
    {"res/sounds/music/ambients2/CE_Final_part1.ogg", 262.0},
    {"res/sounds/music/ambients2/CE_Final_part2.ogg", 294.0},
};

} // namespace

void AddBonusAncientCityAndSquare(SamplePartFiles& out) {
    for (const CitySquareText& t : kCityTexts)
        out.strings += std::string("    <Text id=\"") + t.key + "\">" + t.text + "</Text>\n";
    double hz = 640.0;
    for (const char* sound : kCitySounds) {
        out.sounds.emplace_back(sound, hz);
        hz += 31.0;
    }
    const int rate = 22050;
    for (const auto& [path, tone] : kCityTracks)
        out.files.emplace_back(
            path, testsupport::encodeOgg(testsupport::sine(rate / 2, 1, rate, tone, 5000), 1, rate));
}

} // namespace sampledata
